// The screen's size and place on the page (the PC monitor's 4:3 picture or square pixels), the
// key buttons for fingers beside or below it, a phone's magnified view of the square, and
// pointing at the screen.
'use strict';

window.sommenFit = (function () {
  const kWidth = 720, kHeight = 400, kColumns = 80, kRows = 25;
  const kCellWidth = kWidth / kColumns, kCellHeight = kHeight / kRows;
  const kMonitorShape = 4 / 3;
  const kPixelsKey = 'sommen-raster-pixels', kPadKey = 'sommen-raster-toetsen';
  const kSquare = 'vierkant', kMonitor = '4:3';
  const kButton = 48;     // CSS pixels, the smallest a key button is, either way
  const kLargest = 80;    // and the largest, on a tall screen
  const kGap = 4;         // between keys
  const kEdge = 4;        // from the screen's edges on a phone
  const kBlockGap = 8;    // upright, between the digits and the arrows
  const kSpace = 6;       // between the picture, the keys and the switches
  // Upright, what the keys take below the picture at the least (their four rows, the row of
  // switches, the spaces): index.html's style sheet leaves the picture the rest.
  const kUprightKeys = 4 * kButton + 3 * kGap + kSpace + kButton + kSpace + kEdge;
  // Lying down: the keys' sides, two keys wide on the left, three on the right, closer to
  // the picture than to the edge; larger on a tablet. As index.html's style sheet counts them.
  const kLying = {phone: {key: kButton, gap: kGap, edge: kEdge, inner: 2},
                  tablet: {key: 64, gap: 6, edge: 12, inner: 8}};
  const kTabletHeight = 600;  // lying this high or more: a tablet
  const kPhoneWidth = 600;    // upright narrower than this: a phone, which magnifies the square
  const kLyingRows = 6;
  // The message bar's text, which stays in view beside the magnified square: row 24 inside
  // the bar's frame.
  const kMessageRow = 24, kMessageFirst = 3, kMessageLast = 77;
  // The screen frame's interior, where the instructions' pages stand.
  const kInteriorTop = 3, kInteriorBottom = 22, kInteriorLeft = 5, kInteriorWidth = 71;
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
    body.sommen-fit #lupe { position: absolute; overflow: hidden; }
    body.sommen-fit #scherm { position: absolute; inset: auto; margin: 0; image-rendering: auto;
      touch-action: pinch-zoom; }
    body.sommen-fit.vierkant #scherm, body.sommen-fit.scherp #scherm,
      body.sommen-fit.scherp #balk { image-rendering: pixelated; }
    #balk { position: absolute; display: none; }
    body.vergroot #balk { display: block; }
    body.sommen-fit #einde, body.sommen-fit #fout { position: absolute; left: 0; right: 0;
      margin: 0; }
    body.sommen-fit #knoppen { display: block; margin: 0; max-width: none; }
    #knoppen button { position: absolute; display: none; box-sizing: border-box; margin: 0;
      padding: 0 0.3em; font: 16px sans-serif; line-height: 1.15; white-space: normal;
      overflow: hidden; color: #fff; background: #0000aa; border: 1px solid #5555ff;
      border-radius: 0.3em; touch-action: manipulation; }
    #knoppen button.getoond { display: block; }
    #knoppen button:active { background: #5555ff; }
    #toetsen { position: fixed; left: 0.5em; top: 0.5em; font: 14px sans-serif; color: #aaa;
      background: #000; border: 1px solid #555; border-radius: 0.3em; padding: 0.3em 0.6em; }
    #toetsen:focus-visible, #heel:focus-visible { outline: 2px solid #5555ff; }
    @media (any-pointer: coarse) { #toetsen { font-size: 16px; min-height: 48px; } }
    @media (orientation: portrait) { #toetsen { top: auto; bottom: 0.5em; } }
    #heel { display: none; }
    body.met-toetsen #toetsen, body.met-toetsen #geluid, body.met-toetsen #heel {
      position: fixed; box-sizing: border-box; min-width: ${kButton}px; min-height: ${kButton}px;
      margin: 0; padding: 0 0.6em; font: 16px sans-serif; white-space: nowrap; color: #aaa;
      background: #000;
      border: 1px solid #555; border-radius: 0.3em; right: auto; bottom: auto; }
    body.met-toetsen.vergrootbaar #heel { display: block; }
    body.met-toetsen:not(.loopt) #toetsen, body.met-toetsen:not(.loopt) #geluid {
      visibility: hidden; }
    #heel[aria-pressed="true"] { color: #fff; border-color: #aaa; }
    #lezen { position: absolute; display: none; box-sizing: border-box; overflow-y: auto;
      margin: 0; padding: 0.2em 0.6em; font: 16px/1.35 sans-serif; touch-action: pan-y pinch-zoom;
      -webkit-user-select: text; user-select: text; }
    #lezen p { margin: 0.5em 0; padding: 0 0.2em; }
    body.lezen #lezen { display: block; }
    body.lezen #lupe { visibility: hidden; }`;
  document.head.appendChild(style);
  document.body.classList.add('sommen-fit');

  const canvas = document.getElementById('scherm');
  const context = canvas.getContext('2d', {alpha: false});
  // The canvas in a frame of its own, which shows all of it, or on a phone only the square's
  // part, magnified: the same pixels, never drawn twice.
  const lens = document.createElement('div');
  lens.id = 'lupe';
  canvas.before(lens);
  lens.appendChild(canvas);
  // Beside the magnified square, the message bar's text: the canvas's own pixels of it.
  const bar = document.createElement('canvas');
  bar.id = 'balk';
  bar.setAttribute('aria-hidden', 'true');
  bar.width = (kMessageLast - kMessageFirst + 1) * kCellWidth;
  bar.height = kCellHeight;
  lens.after(bar);
  const barContext = bar.getContext('2d', {alpha: false});
  // On an upright phone, the instructions' pages as text that it can read: their own words in
  // their own colours, from the program's page, reflowed. Screen readers have them from
  // page.js already.
  const reading = document.createElement('div');
  reading.id = 'lezen';
  reading.setAttribute('aria-hidden', 'true');
  bar.after(reading);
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
  function copyBar() {
    barContext.imageSmoothingEnabled = false;
    barContext.drawImage(source, (kMessageFirst - 1) * kCellWidth, (kMessageRow - 1) * kCellHeight,
                         bar.width / barScale.x, bar.height / barScale.y, 0, 0, bar.width,
                         bar.height);
  }
  let barScale = {x: 1, y: 1};

  // The key buttons, each by its name for the key events the keyboard sends, and where it
  // goes: upright in four rows of six (the digits left, the arrows right, the worded keys
  // under the arrows), lying down in six rows on either side (the digits left, in two columns).
  // Keys that share a place are never read by the same screen.
  const keys = [
    // key, text, label, upright [row, column, span], lying [side, row, column, span]
    ['1', '1', null, [0, 0, 1], [0, 0, 0, 1]], ['2', '2', null, [0, 1, 1], [0, 0, 1, 1]],
    ['3', '3', null, [0, 2, 1], [0, 1, 0, 1]], ['4', '4', null, [1, 0, 1], [0, 1, 1, 1]],
    ['5', '5', null, [1, 1, 1], [0, 2, 0, 1]], ['6', '6', null, [1, 2, 1], [0, 2, 1, 1]],
    ['7', '7', null, [2, 0, 1], [0, 3, 0, 1]], ['8', '8', null, [2, 1, 1], [0, 3, 1, 1]],
    ['9', '9', null, [2, 2, 1], [0, 4, 0, 1]], ['0', '0', null, [3, 0, 3], [0, 4, 1, 1]],
    ['ArrowUp', '↑', 'Omhoog', [0, 4, 1], [1, 0, 1, 1]],
    ['ArrowLeft', '←', 'Links', [1, 3, 1], [1, 1, 0, 1]],
    ['ArrowDown', '↓', 'Omlaag', [1, 4, 1], [1, 1, 1, 1]],
    ['ArrowRight', '→', 'Rechts', [1, 5, 1], [1, 1, 2, 1]],
    ['PageUp', 'Vorige pagina (PgUp)', null, [0, 3, 3], [1, 0, 0, 3]],
    ['PageDown', 'Volgende pagina (PgDn)', null, [1, 3, 3], [1, 1, 0, 3]],
    ['F1', 'Oplossing (F1)', null, [2, 3, 3], [1, 2, 0, 3]],
    ['j', 'Ja (J)', null, [2, 3, 3], [1, 2, 0, 3]],
    ['Escape', 'Afbreken (Esc)', null, [3, 3, 3], [1, 3, 0, 3]],
    ['n', 'Nee (N)', null, [3, 3, 3], [1, 3, 0, 3]],
  ];
  const pad = document.getElementById('knoppen');
  const buttons = [];
  for (const [key, text, label, upright, lying] of keys) {
    const made = document.createElement('button');
    made.type = 'button';
    made.dataset.key = key;
    made.textContent = text;
    made.hidden = true;
    if (label) made.setAttribute('aria-label', label);
    // Never the focus: the keyboard's Enter and space bar must not press it again.
    made.tabIndex = -1;
    made.addEventListener('mousedown', (e) => e.preventDefault());
    // `click`: a finger, a mouse, voice control and switch access all give one.
    made.addEventListener('click', () => {
      if (window.sommenRaster && window.sommenRaster.press) window.sommenRaster.press(key);
    });
    made.sommen = {text, label, upright, lying};
    buttons.push(made);
  }
  pad.replaceChildren(...buttons);
  pad.hidden = false;

  // Shown wherever any pointer is coarse (a touch screen, also beside a mouse), or when asked
  // for with the small switch, which is remembered.
  const coarse = window.matchMedia ? window.matchMedia('(any-pointer: coarse)') : null;
  function switchButton(id, text) {
    const made = document.createElement('button');
    made.id = id;
    made.type = 'button';
    made.textContent = text;
    document.querySelector('main').appendChild(made);
    return made;
  }
  const toggle = switchButton('toetsen', 'Toetsen');
  // On a phone, the whole PC screen instead of the magnified square, and back.
  const whole = switchButton('heel', 'Heel scherm');
  whole.setAttribute('aria-pressed', 'false');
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
  let wholeWanted = false;
  whole.addEventListener('click', () => {
    wholeWanted = !wholeWanted;
    whole.setAttribute('aria-pressed', String(wholeWanted));
    fit();
  });

  // Only the keys the screen reads (none before the program first asks for any); Esc by what
  // it does there. In a menu, its keys carry its entries' words, one below the other.
  let read = null;
  let menuLines = [];
  let menu = null;  // key name to its entry's line, while a menu waits
  window.addEventListener('sommen-say', (e) => {
    if (e.detail.kind === 0) menuLines = e.detail.lines.slice(1);
    else if (e.detail.kind === 1) menuLines = [];
  });
  function keysRead(names) {
    read = new Set(names);
    const entries = new Map();
    // "1. Sommen-raster spelen": the key 1, "Sommen-raster spelen"; the way back by its key.
    for (const line of menuLines) {
      const found = /^(\d|Esc)\. (.+)$/.exec(line);
      if (found && found[1] === 'Esc') entries.set('Escape', 'Terug (Esc)');
      else if (found) entries.set(found[1], found[2]);
    }
    menu = names.length > 0 && names.every((name) => entries.has(name)) ? entries : null;
    for (const b of buttons) {
      b.hidden = !read.has(b.dataset.key);
      const key = b.dataset.key;
      let text = b.sommen.text;
      if (menu && menu.has(key)) text = menu.get(key);
      else if (key === 'Escape' && !read.has('ArrowUp')) text = 'Terug (Esc)';
      b.textContent = text;
      if (b.sommen.label && !(menu && menu.has(key))) b.setAttribute('aria-label', b.sommen.label);
      else b.removeAttribute('aria-label');
    }
    document.body.classList.add('loopt');
    fit();
  }

  // The square as the game has it (console::Square, from web_library.js), or null.
  let board = null;
  window.addEventListener('sommen-square', (e) => {
    const before = board;
    board = e.detail;
    // Only a square coming or going, or moving, changes the page's layout.
    if (!before !== !board || (before && board && (before.top !== board.top ||
        before.left !== board.left || before.bottom !== board.bottom ||
        before.right !== board.right))) {
      fit();
    }
  });

  // The safe area's insets (a notch, rounded corners), which the keys keep out of.
  const insetProbe = document.createElement('div');
  insetProbe.style.cssText = 'position: fixed; visibility: hidden; pointer-events: none;' +
      ' padding: env(safe-area-inset-top, 0px) env(safe-area-inset-right, 0px)' +
      ' env(safe-area-inset-bottom, 0px) env(safe-area-inset-left, 0px);';
  document.body.appendChild(insetProbe);
  function insets() {
    const s = getComputedStyle(insetProbe);
    return {top: parseFloat(s.paddingTop) || 0, right: parseFloat(s.paddingRight) || 0,
            bottom: parseFloat(s.paddingBottom) || 0, left: parseFloat(s.paddingLeft) || 0};
  }

  function place(element, x, y, width, height) {
    element.style.left = x + 'px';
    element.style.top = y + 'px';
    if (width !== undefined) element.style.width = width + 'px';
    if (height !== undefined) element.style.height = height + 'px';
  }

  // A page pixel's height to its width as the picture shows it.
  function pixelShape() {
    return square ? 1 : kWidth / kMonitorShape / kHeight;
  }

  function showCanvas(scale, smooth) {
    document.body.classList.toggle('scherp', !smooth);
    if (canvas.width !== kWidth * scale) {
      canvasScale = scale;
      canvas.width = kWidth * scale;
      canvas.height = kHeight * scale;
      copy(0, 0, kWidth, kHeight);
    }
  }

  // The screen in a room of `width` x `height` CSS pixels at `left`, `top`: its size and place,
  // on whole device pixels.
  function fitScreen(left, top, width, height) {
    const ratio = window.devicePixelRatio || 1;
    let w, h, scale;
    if (square) {
      // A whole number of device pixels to each of the page's; where not even one fits (a
      // phone), as large as fits.
      const fits = Math.min(width * ratio / kWidth, height * ratio / kHeight);
      const times = fits >= 1 ? Math.floor(fits) : fits;
      w = Math.round(kWidth * times);
      h = Math.round(kHeight * times);
      scale = Math.max(1, Math.floor(fits));
    } else {
      // As index.html's style sheet places it before this script runs, to the layout's own
      // rounding, so that the screen never moves once the game starts.
      w = Math.min(width, height * kMonitorShape) * ratio;
      h = w / kMonitorShape;
      // Repeated by a whole number, at least to the final size; the browser then scales it
      // smoothly down: sharp bilinear.
      scale = Math.min(kMostCanvasScale,
                       Math.max(1, Math.ceil(Math.max(w / kWidth, h / kHeight))));
    }
    let x = left * ratio + (width * ratio - w) / 2;
    let y = top * ratio + (height * ratio - h) / 2;
    if (square) {
      x = Math.round(x);  // on whole device pixels
      y = Math.round(y);
    }
    showCanvas(scale, true);
    place(lens, x / ratio, y / ratio, w / ratio, h / ratio);
    place(canvas, 0, 0, w / ratio, h / ratio);
    return {x: x / ratio, y: y / ratio, width: w / ratio, height: h / ratio};
  }

  // The part of the screen that holds the square, its targets and its running totals,
  // magnified in a room of `width` x `height` at `left`, `top`, the message bar's text below
  // it: a whole number of device pixels to each of the page's where two or more fit, else as
  // large as fits. The room's top part it takes, its box.
  function magnify(left, top, width, height) {
    const ratio = window.devicePixelRatio || 1;
    const shape = pixelShape();
    // The message bar's text across the room.
    const barWidth = bar.width / barScale.x;
    let bx = width * ratio / barWidth, sharpBar = bx >= 2;
    if (sharpBar) bx = Math.floor(bx);
    const by = sharpBar ? Math.round(bx * shape) : bx * shape;
    const barHeight = kCellHeight * by / ratio;
    const room = height - barHeight - kGap;
    const x0 = (board.left - 1) * kCellWidth, x1 = board.right * kCellWidth;
    const y0 = (board.top - 1) * kCellHeight, y1 = board.bottom * kCellHeight;
    let sx = 0, sy = 0;
    for (let k = Math.floor(width * ratio / (x1 - x0)); k >= 2 && !sx; --k) {
      const ky = Math.round(k * shape);
      if ((y1 - y0) * ky <= room * ratio) [sx, sy] = [k, ky];
    }
    const sharp = sx > 0;
    if (!sharp) {
      sx = Math.min(width * ratio / (x1 - x0), room * ratio / ((y1 - y0) * shape));
      sy = sx * shape;
    }
    const w = (x1 - x0) * sx, h = (y1 - y0) * sy;
    const x = Math.round(left * ratio + (width * ratio - w) / 2), y = Math.round(top * ratio);
    showCanvas(sharp ? 1 : Math.min(kMostCanvasScale, Math.ceil(Math.max(sx, sy))), !sharp);
    place(lens, x / ratio, y / ratio, w / ratio, h / ratio);
    place(canvas, -x0 * sx / ratio, -y0 * sy / ratio, kWidth * sx / ratio, kHeight * sy / ratio);
    // The bar: sharp too where it can be, else its pixels repeated and scaled down smoothly.
    const wantBar = sharpBar ? {x: 1, y: 1} : {x: Math.ceil(bx), y: Math.ceil(by)};
    if (wantBar.x !== barScale.x || wantBar.y !== barScale.y) {
      barScale = wantBar;
      bar.width = barWidth * wantBar.x;
      bar.height = kCellHeight * wantBar.y;
    }
    copyBar();
    const barX = Math.round(left * ratio + (width * ratio - barWidth * bx) / 2) / ratio;
    place(bar, barX, (y + h) / ratio + kGap, barWidth * bx / ratio, barHeight);
    return {x: x / ratio, y: y / ratio, width: w / ratio, height: h / ratio};
  }

  // A colour pair as the screen has it where its letters stand out enough for text (4.5 to 1);
  // else black or white on its background, whichever stands out more (the PC's white on light
  // grey does not).
  function luminance(colour) {
    const [r, g, b] = [1, 3, 5].map((at) => {
      const c = parseInt(colour.slice(at, at + 2), 16) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  }
  function contrast(a, b) {
    const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
    return (x + 0.05) / (y + 0.05);
  }
  function readableOn(fg, bg) {
    const kLeast = 4.5;
    if (contrast(fg, bg) >= kLeast) return fg;
    return contrast('#000000', bg) >= contrast('#ffffff', bg) ? '#000000' : '#ffffff';
  }

  // The frame's interior, row by row: rows next to each other make a paragraph, a blank row
  // ends it; each paragraph in runs of one colour pair.
  function fillReading() {
    const page = window.sommenRaster && window.sommenRaster.cells ? window.sommenRaster.cells()
                                                                  : null;
    if (!page) return;
    const paragraphs = [];
    let current = null;
    const backgrounds = new Map();
    for (let r = kInteriorTop; r <= kInteriorBottom; ++r) {
      const cells = page.rows[r - 1].slice(kInteriorLeft - 1, kInteriorLeft - 1 + kInteriorWidth);
      for (const [, , bg] of cells) backgrounds.set(bg, (backgrounds.get(bg) || 0) + 1);
      let first = 0, last = cells.length;
      while (first < last && cells[first][0] === ' ') ++first;
      while (last > first && cells[last - 1][0] === ' ') --last;
      if (first === last) {
        current = null;
        continue;
      }
      if (current) current.push(null);  // the end of a row: a space
      else paragraphs.push(current = []);
      current.push(...cells.slice(first, last));
    }
    const panel = [...backgrounds].sort((a, b) => b[1] - a[1])[0];
    reading.style.backgroundColor = panel ? page.colours[panel[0]] : '';
    reading.replaceChildren(...paragraphs.map((cells) => {
      const made = document.createElement('p');
      let run = null, pair = '';
      for (const cell of cells) {
        if (cell === null) {
          run.textContent += ' ';
          continue;
        }
        const [glyph, fg, bg] = cell;
        if (!run || pair !== fg + ' ' + bg) {
          run = document.createElement('span');
          run.style.color = readableOn(page.colours[fg], page.colours[bg]);
          run.style.backgroundColor = page.colours[bg];
          made.appendChild(run);
          pair = fg + ' ' + bg;
        }
        run.textContent += glyph;
      }
      return made;
    }));
  }
  // Once the program has shown the page it has just told the words of.
  let readingDue = false;
  function refreshReading() {
    if (readingDue) return;
    readingDue = true;
    setTimeout(() => {
      readingDue = false;
      if (document.body.classList.contains('lezen')) fillReading();
    }, 0);
  }
  window.addEventListener('sommen-say', (e) => {
    if (e.detail.kind !== 2) refreshReading();
  });

  // The switches' own width: their words', at least a key's.
  function natural(element) {
    element.style.width = '';
    return Math.max(kButton, element.offsetWidth);
  }

  function layOutSwitches(placed) {
    const sound = document.getElementById('geluid');
    for (const [element, at] of [[toggle, placed.toggle], [sound, placed.sound],
                                 [whole, placed.whole]]) {
      if (!element) continue;
      if (!at) {
        for (const side of ['left', 'top', 'width', 'height']) element.style[side] = '';
        continue;
      }
      place(element, at.x, at.y, at.width, at.height);
    }
  }

  function fit() {
    document.body.classList.toggle('vierkant', square);
    const shown = padShown();
    document.body.classList.toggle('met-toetsen', shown);
    toggle.setAttribute('aria-pressed', String(shown));
    // The layout viewport: on a phone also while something is wider than it.
    const width = document.documentElement.clientWidth || window.innerWidth;
    const height = document.documentElement.clientHeight || window.innerHeight;
    const safe = insets();
    const notices = [document.getElementById('einde'), document.getElementById('fout')]
        .filter((n) => n && !n.hidden);
    let below = 0;
    for (const n of notices) below += n.offsetHeight + kSpace;
    const landscape = width > height;  // as CSS's orientation tells them apart
    // After the end, any key or touch starts the program again: no key stands for anything.
    const ended = notices.some((n) => n.id === 'einde');
    const showing = buttons.filter((b) => shown && read && !ended && !b.hidden);
    for (const b of buttons) b.classList.toggle('getoond', showing.includes(b));
    // The pager: it turns pages and moves nothing.
    const pager = !!read && !menu && !read.has('ArrowUp') &&
                  (read.has('PageUp') || read.has('PageDown'));
    const phone = shown && !landscape && width < kPhoneWidth;
    const magnifiable = phone && (board !== null || pager);
    document.body.classList.toggle('vergrootbaar', magnifiable);
    // The abort question's box stands over the square and beside it: the whole screen, so
    // that it is read whole.
    const asking = !!read && read.has('j') && read.has('n');
    const magnified = magnifiable && board !== null && !asking && !wholeWanted;
    document.body.classList.toggle('vergroot', magnified);
    const readable = magnifiable && pager && !wholeWanted;
    if (readable && !document.body.classList.contains('lezen')) refreshReading();
    document.body.classList.toggle('lezen', readable);
    const top = safe.top, bottom = height - safe.bottom;
    const left = safe.left, right = width - safe.right;
    let at;
    const switches = {};
    if (!shown) {
      at = fitScreen(0, 0, width, Math.max(height - below, 1));
    } else if (landscape) {
      const size = height - safe.top - safe.bottom >= kTabletHeight ? kLying.tablet
                                                                    : kLying.phone;
      const {key, gap, edge, inner} = size;
      const leftSide = edge + 2 * key + gap + inner;
      const rightSide = inner + 3 * key + 2 * gap + edge;
      at = fitScreen(left + leftSide, top, Math.max(right - left - leftSide - rightSide, 1),
                     Math.max(bottom - top - below, 1));
      const rows = kLyingRows * key + (kLyingRows - 1) * gap;
      const y0 = top + Math.max(edge, (bottom - top - rows) / 2);
      const sides = [left + edge, right - edge - 3 * key - 2 * gap];
      const cell = (side, row, column, span) => ({
        x: sides[side] + column * (key + gap), y: y0 + row * (key + gap),
        width: span * key + (span - 1) * gap, height: key});
      if (menu) {
        // The menu's keys, one below the other on the right; where they are more than the
        // rows there, their first half on the left.
        const onLeft = showing.length > kLyingRows - 1 ? Math.ceil(showing.length / 2) : 0;
        showing.forEach((b, i) => {
          const c = i < onLeft ? cell(0, i, 0, 2) : cell(1, i - onLeft, 0, 3);
          place(b, c.x, c.y, c.width, c.height);
        });
      } else {
        for (const b of showing) {
          const c = cell(...b.sommen.lying);
          place(b, c.x, c.y, c.width, c.height);
        }
      }
      switches.sound = cell(0, kLyingRows - 1, 0, 2);
      switches.toggle = cell(1, kLyingRows - 1, 0, 3);
    } else {
      // Upright: the picture across the top, the switches along the bottom and the keys just
      // above them, where a thumb reaches.
      const across = right - left;
      const tablet = width >= kPhoneWidth;
      const keyWidth = Math.min(kLargest, Math.max(kButton,
          Math.floor((across - 2 * kEdge - 4 * kGap - kBlockGap) / 6)));
      const pictureRoom = Math.min(across / (square ? kWidth / kHeight : kMonitorShape),
                                   bottom - top - kUprightKeys - below);
      const keyHeight = tablet ? Math.max(kButton, Math.min(keyWidth,
          Math.floor((bottom - top - pictureRoom - kUprightKeys + 4 * kButton) / 4))) : kButton;
      const switchTop = bottom - kEdge - kButton;
      const keysHeight = 4 * keyHeight + 3 * kGap;
      const keysTop = switchTop - kSpace - keysHeight;
      const keysWidth = 6 * keyWidth + 4 * kGap + kBlockGap;
      const x0 = left + (across - keysWidth) / 2;
      if (magnified) {
        at = magnify(left, top, across, keysTop - kSpace - top);
      } else {
        at = fitScreen(left, top, across, Math.max(pictureRoom, 1));
      }
      if (readable) {
        // The pages' few keys in rows of two above the switches, Esc last, and the text in all
        // the room above them.
        const keys = [...showing.filter((b) => b.dataset.key !== 'Escape'),
                      ...showing.filter((b) => b.dataset.key === 'Escape')];
        const rows = Math.ceil(keys.length / 2);
        const y0 = switchTop - kSpace - rows * kButton - (rows - 1) * kGap;
        keys.forEach((b, i) => {
          const row = Math.floor(i / 2), inRow = Math.min(2, keys.length - 2 * row);
          const w = (keysWidth - (inRow - 1) * kGap) / inRow;
          place(b, x0 + (i % 2) * (w + kGap), y0 + row * (kButton + kGap), w, kButton);
        });
        place(reading, left, top, across, y0 - kSpace - top);
      } else if (menu) {
        // The menu's keys in a column above the switches, as wide as the keys' rows; in more
        // columns only where the room below the picture holds too few rows.
        const roomTop = at.y + at.height + kSpace + below;
        const fits = Math.max(1, Math.floor((switchTop - kSpace - roomTop + kGap) /
                                            (kButton + kGap)));
        const columns = Math.ceil(showing.length / fits);
        const rows = Math.ceil(showing.length / columns);
        const w = (keysWidth - (columns - 1) * kGap) / columns;
        const y0 = switchTop - kSpace - rows * kButton - (rows - 1) * kGap;
        showing.forEach((b, i) => {
          const column = Math.floor(i / rows), row = i % rows;
          place(b, x0 + column * (w + kGap), y0 + row * (kButton + kGap), w, kButton);
        });
      } else {
        for (const b of showing) {
          const [row, column, span] = b.sommen.upright;
          const x = x0 + column * (keyWidth + kGap) + (column >= 3 ? kBlockGap : 0);
          place(b, x, keysTop + row * (keyHeight + kGap), span * keyWidth + (span - 1) * kGap,
                keyHeight);
        }
      }
      const sound = document.getElementById('geluid');
      switches.toggle = {x: left + kEdge, y: switchTop, width: natural(toggle), height: kButton};
      if (sound) {
        const w = natural(sound);
        switches.sound = {x: right - kEdge - w, y: switchTop, width: w, height: kButton};
      }
      if (magnifiable) {
        const w = natural(whole);
        switches.whole = {x: left + (across - w) / 2, y: switchTop, width: w, height: kButton};
      }
    }
    layOutSwitches(shown ? switches : {});
    let y = at.y + at.height + kSpace;
    if (magnified) y += bar.offsetHeight + kGap;
    for (const n of notices) {
      n.style.top = y + 'px';
      y += n.offsetHeight + kSpace;
    }
    if (window.sommenRaster) window.sommenRaster.placed = at;
  }

  // Pointing at the screen: a click or a tap on a cell, the wheel, a swipe across. On the
  // square while its cursor shows, a tap anywhere on a cell, its frame's halves included,
  // chooses that cell: the game's own place for it is the cell's middle three columns.
  function cellAt(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    const u = (clientX - box.left) / box.width * kColumns;
    const v = (clientY - box.top) / box.height * kRows;
    const column = Math.floor(u) + 1, row = Math.floor(v) + 1;
    if (column < 1 || column > kColumns || row < 1 || row > kRows) return null;
    if (board && board.cursorRow > 0) {
      const n = board.n, rows = board.cellRows, columns = board.cellColumns;
      // On the screen's cells' own scale: a cell's middle at its digit's, 4 columns and 2
      // rows apart, the square's outer frame included.
      if (u >= columns[0] - 3 && u < columns[n - 1] + 2 && v >= rows[0] - 2 &&
          v < rows[n - 1] + 1) {
        const c = Math.min(n - 1, Math.max(0, Math.round((u - (columns[0] - 0.5)) / 4)));
        const r = Math.min(n - 1, Math.max(0, Math.round((v - (rows[0] - 0.5)) / 2)));
        return {row: rows[r], column: columns[c]};
      }
    }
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
  // makes it a pinch, which turns nothing (and zooms the page, as a pinch does).
  // On the instructions' text, the swipe turns the page shown beneath it.
  function swipes(element, where) {
    let touchStart = null;
    element.addEventListener('touchstart', (e) => {
      const t = e.changedTouches[0];
      touchStart = e.touches.length === 1 && t ?
          {id: t.identifier, x: t.clientX, y: t.clientY} : null;
    }, {passive: true});
    element.addEventListener('touchcancel', () => { touchStart = null; }, {passive: true});
    element.addEventListener('touchend', (e) => {
      const t = touchStart && [...e.changedTouches].find((c) => c.identifier === touchStart.id);
      if (!t || e.touches.length > 0) return;
      const dx = t.clientX - touchStart.x, dy = t.clientY - touchStart.y;
      // A swipe to the left turns to the next page, as the wheel turned down does.
      if (Math.abs(dx) >= kSwipe && Math.abs(dx) > 2 * Math.abs(dy)) {
        point(dx < 0 ? kWheelDown : kWheelUp, ...where(touchStart));
      }
      touchStart = null;
    }, {passive: true});
  }
  // A place on the text as the same place on the screen beneath: a tap on its right half
  // turns the page as one on the screen's does.
  function beneath(x, y) {
    const box = canvas.getBoundingClientRect(), panel = reading.getBoundingClientRect();
    return [box.left + (x - panel.left) / panel.width * box.width,
            box.top + (y - panel.top) / panel.height * box.height];
  }
  swipes(canvas, (start) => [start.x, start.y]);
  swipes(reading, (start) => beneath(start.x, start.y));
  reading.addEventListener('click', (e) => point(kClick, ...beneath(e.clientX, e.clientY)));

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
      if (y < kMessageRow * kCellHeight && y + height > (kMessageRow - 1) * kCellHeight) copyBar();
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
