// The screen's size and place on the page (the PC monitor's 4:3 picture or square pixels), the
// key buttons for fingers beside or below it, and pointing at the screen.
'use strict';

window.sommenFit = (function () {
  const kWidth = 720, kHeight = 400, kColumns = 80, kRows = 25;
  const kMonitorShape = 4 / 3;
  const kPixelsKey = 'sommen-raster-pixels', kPadKey = 'sommen-raster-toetsen';
  const kSquare = 'vierkant', kMonitor = '4:3';
  const kButton = 48;     // CSS pixels, the smallest a key button is (at least 44 for a finger)
  const kLargest = 80;    // and the largest, on a tall screen
  const kGap = 6, kMargin = 8, kTightGap = 4;
  const kWordRows = 3;  // the pager's: Vorige pagina, Volgende pagina, Terug
  // Canvas pixels per page pixel at most in the 4:3 picture (a 4K screen needs 6).
  const kMostCanvasScale = 6;
  // A swipe: this far across, more across than down.
  const kSwipe = 50;
  const kWheelStep = 100;  // pixels of wheel per page turned
  const kClick = 1, kWheelUp = 2, kWheelDown = 3;

  function stored(key) {
    try {
      return window.localStorage.getItem(key);
    } catch (e) {
      return null;  // no storage (a private window, a file): the defaults
    }
  }
  function store(key, value) {
    try {
      window.localStorage.setItem(key, value);
    } catch (e) {
      // Not remembered, but in force all the same.
    }
  }

  // Square pixels or the 4:3 picture: the URL's ?pixels=vierkant (or =4:3) sets it and is
  // remembered; otherwise what was chosen last, else the 4:3 picture.
  const asked = new URLSearchParams(window.location.search).get('pixels');
  if (asked === kSquare || asked === kMonitor) store(kPixelsKey, asked);
  let square = (asked || stored(kPixelsKey)) === kSquare;

  const style = document.createElement('style');
  style.textContent = `
    body.sommen-fit { display: block; }
    body.sommen-fit #scherm { position: absolute; inset: auto; margin: 0; image-rendering: auto;
      touch-action: none; }
    body.sommen-fit.vierkant #scherm { image-rendering: pixelated; }
    body.sommen-fit #einde, body.sommen-fit #fout { position: absolute; left: 0; right: 0;
      margin: 0; }
    body.sommen-fit #knoppen { display: block; margin: 0; max-width: none; }
    .sommen-groep { position: absolute; display: none; gap: ${kGap}px; }
    body.met-toetsen .sommen-groep { display: grid; }
    .sommen-groep button { min-width: ${kButton}px; min-height: ${kButton}px; margin: 0;
      padding: 0 0.3em; font: 16px sans-serif; color: #fff; background: #0000aa;
      border: 1px solid #5555ff; border-radius: 0.3em; touch-action: manipulation; }
    .sommen-groep button:active { background: #5555ff; }
    .sommen-groep button[hidden] { visibility: hidden; display: block; }
    .sommen-woorden-knoppen button[hidden] { display: none; }
    .sommen-woorden-knoppen { grid-auto-flow: row; }
    #toetsen { position: fixed; left: 0.5em; top: 0.5em; font: 14px sans-serif; color: #aaa;
      background: #000; border: 1px solid #555; border-radius: 0.3em; padding: 0.3em 0.6em; }
    #toetsen:focus-visible { outline: 2px solid #5555ff; }
    @media (any-pointer: coarse) { #toetsen { font-size: 16px; min-height: 44px; } }
    @media (orientation: portrait) { #toetsen { top: auto; bottom: 0.5em; } }`;
  document.head.appendChild(style);
  document.body.classList.add('sommen-fit');

  const canvas = document.getElementById('scherm');
  const context = canvas.getContext('2d', {alpha: false});
  // The page's own 720 x 400 pixels, drawn by the program; the canvas shows them scaled.
  const source = document.createElement('canvas');
  source.width = kWidth;
  source.height = kHeight;
  const sourceContext = source.getContext('2d', {alpha: false});
  let canvasScale = 1;

  function copy(x, y, width, height) {
    context.imageSmoothingEnabled = false;
    context.drawImage(source, x, y, width, height, x * canvasScale, y * canvasScale,
                      width * canvasScale, height * canvasScale);
  }

  // The key buttons: a digit pad, a cross of arrows, and the keys with a meaning of their own,
  // each by its name for the key events the keyboard sends.
  const pad = document.getElementById('knoppen');
  const digits = ['1', '2', '3', '4', '5', '6', '7', '8', '9', '', '0', ''];
  const cross = [['', ''], ['ArrowUp', '↑', 'Omhoog'], ['', ''], ['ArrowLeft', '←', 'Links'],
                 ['', ''], ['ArrowRight', '→', 'Rechts'], ['', ''], ['ArrowDown', '↓', 'Omlaag'],
                 ['', '']];
  const worded = [['F1', 'Oplossing (F1)'], ['Escape', 'Afbreken (Esc)'], ['j', 'Ja (J)'],
                  ['n', 'Nee (N)'], ['PageUp', 'Vorige pagina (PgUp)'],
                  ['PageDown', 'Volgende pagina (PgDn)']];
  const buttons = [];
  function button(key, text, label) {
    const made = document.createElement('button');
    made.type = 'button';
    if (!key) {
      made.hidden = true;
      made.setAttribute('aria-hidden', 'true');
      made.tabIndex = -1;
      return made;
    }
    made.dataset.key = key;
    made.textContent = text;
    if (label) made.setAttribute('aria-label', label);
    // Never the focus: the keyboard's Enter and space bar must not press it again.
    made.tabIndex = -1;
    made.addEventListener('mousedown', (e) => e.preventDefault());
    // `click`: a finger, a mouse, voice control and switch access all give one.
    made.addEventListener('click', () => {
      if (window.sommenRaster && window.sommenRaster.press) window.sommenRaster.press(key);
    });
    buttons.push(made);
    return made;
  }
  function group(name, columns, items) {
    const made = document.createElement('div');
    made.className = 'sommen-groep ' + name;
    made.style.gridTemplateColumns = `repeat(${columns}, auto)`;
    for (const item of items) made.appendChild(item);
    return made;
  }
  const digitGroup = group('sommen-cijfers', 3, digits.map((d) => button(d, d)));
  const crossGroup = group('sommen-pijlen', 3, cross.map(([k, t, l]) => button(k, t, l)));
  const wordGroup = group('sommen-woorden-knoppen', 1, worded.map(([k, t]) => button(k, t)));
  const groups = [digitGroup, crossGroup, wordGroup];
  pad.replaceChildren(...groups);
  pad.hidden = false;

  // Shown wherever any pointer is coarse (a touch screen, also beside a mouse), or when asked
  // for with the small switch, which is remembered.
  const coarse = window.matchMedia ? window.matchMedia('(any-pointer: coarse)') : null;
  const toggle = document.createElement('button');
  toggle.id = 'toetsen';
  toggle.type = 'button';
  toggle.textContent = 'Toetsen';
  document.querySelector('main').appendChild(toggle);
  let padChoice = stored(kPadKey);  // 'aan', 'uit' or null: as the pointer decides
  function padShown() {
    if (padChoice === 'aan') return true;
    if (padChoice === 'uit') return false;
    return !!(coarse && coarse.matches);
  }
  toggle.addEventListener('click', () => {
    padChoice = padShown() ? 'uit' : 'aan';
    store(kPadKey, padChoice);
    fit();
  });

  // Only the keys the screen reads; Esc by what it does there.
  let read = null;
  function keysRead(names) {
    read = new Set(names);
    for (const b of buttons) b.hidden = !read.has(b.dataset.key);
    const esc = buttons.find((b) => b.dataset.key === 'Escape');
    if (esc) esc.textContent = read.has('ArrowUp') ? 'Afbreken (Esc)' : 'Terug (Esc)';
    fit();
  }

  function place(element, x, y) {
    element.style.left = x + 'px';
    element.style.top = y + 'px';
  }

  // The screen in a room of `width` x `height` CSS pixels at `left`, `top`: its size and place,
  // on whole device pixels.
  function fitScreen(left, top, width, height) {
    const ratio = window.devicePixelRatio || 1;
    let w, h;
    if (square) {
      // A whole number of device pixels to each of the page's; where not even one fits (a
      // phone), as large as fits.
      const fits = Math.min(width * ratio / kWidth, height * ratio / kHeight);
      const scale = fits >= 1 ? Math.floor(fits) : fits;
      w = Math.round(kWidth * scale);
      h = Math.round(kHeight * scale);
      canvasScale = Math.max(1, Math.floor(fits));
    } else {
      // As index.html's style sheet places it before this script runs, to the layout's own
      // rounding, so that the screen never moves once the game starts.
      w = Math.min(width, height * kMonitorShape) * ratio;
      h = w / kMonitorShape;
      // Repeated by a whole number, at least to the final size; the browser then scales it
      // smoothly down: sharp bilinear.
      canvasScale = Math.min(kMostCanvasScale,
                             Math.max(1, Math.ceil(Math.max(w / kWidth, h / kHeight))));
    }
    let x = left * ratio + (width * ratio - w) / 2;
    let y = top * ratio + (height * ratio - h) / 2;
    if (square) {
      x = Math.round(x);  // on whole device pixels
      y = Math.round(y);
    }
    if (canvas.width !== kWidth * canvasScale) {
      canvas.width = kWidth * canvasScale;
      canvas.height = kHeight * canvasScale;
      copy(0, 0, kWidth, kHeight);
    }
    canvas.style.left = x / ratio + 'px';
    canvas.style.top = y / ratio + 'px';
    canvas.style.width = w / ratio + 'px';
    canvas.style.height = h / ratio + 'px';
    return {x: x / ratio, y: y / ratio, width: w / ratio, height: h / ratio};
  }

  function groupSize(g) {
    return {width: g.offsetWidth, height: g.offsetHeight};
  }

  function fit() {
    document.body.classList.toggle('vierkant', square);
    const shown = padShown();
    document.body.classList.toggle('met-toetsen', shown);
    toggle.setAttribute('aria-pressed', String(shown));
    // The layout viewport: on a phone also while something is wider than it.
    const width = document.documentElement.clientWidth || window.innerWidth;
    const height = document.documentElement.clientHeight || window.innerHeight;
    const notices = [document.getElementById('einde'), document.getElementById('fout')]
        .filter((n) => n && !n.hidden);
    let below = 0;
    for (const n of notices) below += n.offsetHeight + kMargin;
    const landscape = width > height;  // as CSS's orientation tells them apart
    let room;
    if (!shown) {
      room = {x: 0, y: 0, width: width, height: height - below};
    } else if (landscape) {
      // Beside the screen: the digits on the left, the arrows and the worded keys on the right,
      // so that the screen keeps the full height.
      // Packed close: on a phone lying down every pixel across is the screen's height. Three
      // buttons wide, as index.html's style sheet counts them.
      for (const g of groups) g.style.gap = kTightGap + 'px';
      for (const b of buttons) b.style.minWidth = b.style.minHeight = kButton + 'px';
      const side = 3 * kButton + 4 * kTightGap;
      wordGroup.style.width = side - 2 * kTightGap + 'px';
      room = {x: side, y: 0, width: width - 2 * side, height: height - below};
      const digitsSize = groupSize(digitGroup);
      place(digitGroup, kTightGap, Math.max(kTightGap, (height - digitsSize.height) / 2));
      // Placed as though the most worded keys any screen reads showed, so that nothing moves
      // when a screen shows fewer.
      const crossSize = groupSize(crossGroup);
      const stack = crossSize.height + kWordRows * (kButton + kTightGap);
      const top = Math.max(kTightGap, (height - stack) / 2);
      place(crossGroup, width - side + kTightGap, top);
      place(wordGroup, width - side + kTightGap, top + crossSize.height + kTightGap);
    } else {
      // Below the screen, which takes the full width: the keys as large as the room allows.
      const key = Math.max(kButton, Math.min(kLargest,
          Math.floor((width - 2 * kMargin - 3 * kGap) / 6 - kGap)));
      for (const g of groups) g.style.gap = kGap + 'px';
      for (const b of buttons) b.style.minWidth = b.style.minHeight = key + 'px';
      const screenHeight = square ? width * kHeight / kWidth : width / kMonitorShape;
      const padTop = screenHeight + kMargin;
      room = {x: 0, y: 0, width: width, height: screenHeight};
      const digitsSize = groupSize(digitGroup), crossSize = groupSize(crossGroup);
      const across = digitsSize.width + 3 * kGap + crossSize.width;
      const start = Math.max(kMargin, (width - across) / 2);
      place(digitGroup, start, padTop + below);
      place(crossGroup, start + digitsSize.width + 3 * kGap, padTop + below);
      wordGroup.style.width = crossSize.width + 'px';
      place(wordGroup, start + digitsSize.width + 3 * kGap,
            padTop + below + crossSize.height + kGap);
    }
    const at = fitScreen(room.x, room.y, Math.max(room.width, 1), Math.max(room.height, 1));
    let y = at.y + at.height + kMargin;
    for (const n of notices) {
      n.style.top = y + 'px';
      y += n.offsetHeight + kMargin;
    }
    if (window.sommenRaster) window.sommenRaster.placed = at;
  }

  // Pointing at the screen: a click or a tap on a cell, the wheel, a swipe across.
  function cellAt(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    const column = Math.floor((clientX - box.left) / box.width * kColumns) + 1;
    const row = Math.floor((clientY - box.top) / box.height * kRows) + 1;
    if (column < 1 || column > kColumns || row < 1 || row > kRows) return null;
    return {row: row, column: column};
  }
  function point(gesture, clientX, clientY) {
    const cell = cellAt(clientX, clientY);
    if (cell && window.sommenRaster && window.sommenRaster.point) {
      window.sommenRaster.point(gesture, cell.row, cell.column);
    }
  }
  canvas.addEventListener('click', (e) => point(kClick, e.clientX, e.clientY));
  let wheeled = 0;
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    // Lines or pages turn one page each; pixels (a touchpad) add up to a page's worth.
    wheeled += e.deltaMode === 0 ? e.deltaY : Math.sign(e.deltaY) * kWheelStep;
    while (Math.abs(wheeled) >= kWheelStep) {
      point(wheeled < 0 ? kWheelUp : kWheelDown, e.clientX, e.clientY);
      wheeled -= Math.sign(wheeled) * kWheelStep;
    }
  }, {passive: false});
  // A swipe is one finger, down and up again with no other on the screen: a second finger
  // makes it a pinch, which turns nothing.
  let touchStart = null;
  canvas.addEventListener('touchstart', (e) => {
    const t = e.changedTouches[0];
    touchStart = e.touches.length === 1 && t ?
        {id: t.identifier, x: t.clientX, y: t.clientY} : null;
  }, {passive: true});
  canvas.addEventListener('touchcancel', () => { touchStart = null; }, {passive: true});
  canvas.addEventListener('touchend', (e) => {
    const t = touchStart && [...e.changedTouches].find((c) => c.identifier === touchStart.id);
    if (!t || e.touches.length > 0) return;
    const dx = t.clientX - touchStart.x, dy = t.clientY - touchStart.y;
    // A swipe to the left turns to the next page, as the wheel turned down does.
    if (Math.abs(dx) >= kSwipe && Math.abs(dx) > 2 * Math.abs(dy)) {
      point(dx < 0 ? kWheelDown : kWheelUp, touchStart.x, touchStart.y);
    }
    touchStart = null;
  }, {passive: true});

  window.addEventListener('resize', fit);
  if (coarse && coarse.addEventListener) coarse.addEventListener('change', fit);
  // The device pixel ratio changes with the browser's zoom: fit again.
  function watchRatio() {
    if (!window.matchMedia) return;
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener('change', () => {
      fit();
      watchRatio();
    }, {once: true});
  }
  watchRatio();
  fit();

  return {
    // The program's picture changed in this rectangle of `image` (the page's 720 x 400).
    draw(image, x, y, width, height) {
      sourceContext.putImageData(image, 0, 0, x, y, width, height);
      copy(x, y, width, height);
    },
    keysRead: keysRead,
    fit: fit,
    // Square pixels on (true) or the 4:3 picture, remembered.
    setSquare(on) {
      square = !!on;
      store(kPixelsKey, square ? kSquare : kMonitor);
      fit();
    },
    canvasScale: () => canvasScale,
  };
})();
