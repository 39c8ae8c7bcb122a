// The page's set-up: the screen scaled to fit, the key buttons, and the program's quiet module.
'use strict';

// Whatever the program or its runtime would print goes nowhere: only the game is on the page
// (loader.js says it when the program cannot be loaded).
var Module = {print: () => {}, printErr: () => {}};

(function () {
  const kWidth = 720, kHeight = 400;
  const canvas = document.getElementById('scherm');
  const below = [document.getElementById('einde'), document.getElementById('knoppen')];

  // A whole number of the window's pixels to each of the page's, as large as fits; where the
  // page does not fit at all (a phone's screen), as large as fits, pixels of any size.
  function fit() {
    let room = window.innerHeight;
    for (const element of below) room -= element.offsetHeight ? element.offsetHeight + 16 : 0;
    const fits = Math.min(window.innerWidth / kWidth, room / kHeight);
    const scale = fits >= 1 ? Math.floor(fits) : fits;
    canvas.style.width = kWidth * scale + 'px';
    canvas.style.height = kHeight * scale + 'px';
  }
  window.addEventListener('resize', fit);
  fit();

  // A button gives its key as the keyboard would; it never takes the focus, so the keyboard's
  // Enter and space bar never press it.
  for (const button of document.querySelectorAll('#knoppen button')) {
    button.tabIndex = -1;
    button.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      if (window.sommenRaster && window.sommenRaster.press) {
        window.sommenRaster.press(button.dataset.key);
      }
    });
  }
})();
