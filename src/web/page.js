// The page's set-up: the screen scaled to fit, the key buttons, and the program's quiet module.
'use strict';

// Whatever the program or its runtime would print goes nowhere: only the game is on the page.
var Module = {print: () => {}, printErr: () => {}};

(function () {
  const kWidth = 720, kHeight = 400;
  const canvas = document.getElementById('scherm');
  const below = [document.getElementById('einde'), document.getElementById('knoppen')];

  // A whole number of device pixels to each of the page's pixels, as large as fits; on a screen
  // narrower than the page, as wide as the screen.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    let room = window.innerHeight;
    for (const element of below) room -= element.offsetHeight ? element.offsetHeight + 16 : 0;
    const fits = Math.min(window.innerWidth * ratio / kWidth, room * ratio / kHeight);
    const scale = fits >= 1 ? Math.floor(fits) : Math.min(1, window.innerWidth * ratio / kWidth);
    canvas.style.width = kWidth * scale / ratio + 'px';
    canvas.style.height = kHeight * scale / ratio + 'px';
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
