// The page's set-up: the program's quiet module, the screen's words and the sound switch.
'use strict';

// Whatever the program or its runtime would print goes nowhere: only the game is on the page
// (loader.js says it when the program cannot be loaded).
var Module = {print: () => {}, printErr: () => {}};

// The screen's size and the key buttons: page_fit.js.

// For those who do not see the screen: the screen's words in the page and, in a polite live
// region, what each key changed; the program sends them (web_say). What waits on the screen is
// a control a screen reader hands the keys to by itself, and the focus rests on it: a menu is
// a list box of its entries, the square a grid of its cells with the cursor as the active cell,
// the abort question an alert dialog with its answers' buttons in a toolbar, a page of the
// instructions a document in an application. And the sound
// switch, remembered between visits. The canvas itself is left out of the accessibility tree:
// its words are here.
window.sommenPage = (function () {
  const kMenu = 0, kText = 1, kRevised = 3;
  // What waits (console::Speech::Role).
  const kRoleMenu = 1, kRoleBoard = 2, kRoleQuestion = 3, kRoleFinished = 4, kRolePages = 5;
  const kSoundKey = 'sommen-raster-geluid';

  const style = document.createElement('style');
  style.textContent =
      '.sommen-woorden { position: absolute; width: 1px; height: 1px; margin: -1px;' +
      ' padding: 0; border: 0; overflow: hidden; clip: rect(0 0 0 0); clip-path: inset(50%);' +
      ' white-space: nowrap; }' +
      '#geluid { position: fixed; top: 0.5em; right: 0.5em; font: 14px sans-serif;' +
      ' color: #aaa; background: #000; border: 1px solid #555; border-radius: 0.3em;' +
      ' padding: 0.3em 0.6em; }' +
      '#geluid[aria-pressed="false"] { text-decoration: line-through; color: #777; }' +
      '#geluid:focus-visible { outline: 2px solid #5555ff; }' +
      '#nieuws { white-space: pre-line; }' +
      // The control that has the keys is out of sight: while the keyboard is used, the screen
      // shows where they go, by a line over its edge, the picture itself untouched.
      'body.sommen-toetsenbord main:has(#woorden :focus) #scherm {' +
      ' outline: 2px solid #5555ff; outline-offset: -2px; }' +
      '@media (pointer: coarse) { #geluid { font-size: 16px; padding: 0.7em 1em; } }';
  document.head.appendChild(style);

  const canvas = document.getElementById('scherm');
  canvas.setAttribute('aria-hidden', 'true');
  const screen = document.createElement('section');
  screen.id = 'woorden';
  screen.className = 'sommen-woorden';
  screen.setAttribute('aria-label', 'Het scherm');
  const news = document.createElement('div');
  news.id = 'nieuws';
  news.className = 'sommen-woorden';
  news.setAttribute('aria-live', 'polite');
  const sound = document.createElement('button');
  sound.id = 'geluid';
  sound.type = 'button';
  sound.textContent = 'Geluid';
  canvas.after(screen, news, sound);

  // A click or a tap on the screen, or beside it, leaves the keys where they were: with the
  // control that waits.
  document.querySelector('main').addEventListener('mousedown', (e) => {
    if (!e.target.closest('button')) e.preventDefault();
  });
  // The keyboard in use, or a pointer: whether the focus is shown (as :focus-visible tells, but
  // also for a focus that stayed where it was when the keyboard came back).
  window.addEventListener('keydown', () => document.body.classList.add('sommen-toetsenbord'),
                          true);
  window.addEventListener('pointerdown',
                          () => document.body.classList.remove('sommen-toetsenbord'), true);

  function stored() {
    try {
      return window.localStorage.getItem(kSoundKey);
    } catch (e) {
      return null;  // no storage (a private window, a file): the sound is on
    }
  }
  let soundOn = stored() !== 'uit';
  let soundChanged = null;
  sound.setAttribute('aria-pressed', String(soundOn));
  sound.addEventListener('click', () => {
    soundOn = !soundOn;
    sound.setAttribute('aria-pressed', String(soundOn));
    try {
      window.localStorage.setItem(kSoundKey, soundOn ? 'aan' : 'uit');
    } catch (e) {
      // Not remembered, but switched all the same.
    }
    if (soundChanged) soundChanged(soundOn);
  });

  function element(tag, text, attributes) {
    const made = document.createElement(tag);
    if (text !== undefined) made.textContent = text;
    for (const [name, value] of Object.entries(attributes || {})) made.setAttribute(name, value);
    return made;
  }

  // The controls, each made once and kept while its kind of screen stays, so that a screen
  // reader hears of a new focus only where the kind of screen changed.
  const heading = (text) => element('h2', text, {id: 'woorden-kop'});
  const menu = element('div', undefined,
                       {role: 'listbox', tabindex: '0', 'aria-labelledby': 'woorden-kop'});
  // An instruction page: its text a document, in a control that takes every key, the one
  // role that screen readers (NVDA and JAWS) leave in their focus mode for PgUp and PgDn, their
  // own in browse mode; the document in it is read in their browse mode all the same.
  const pageText = element('div', undefined, {role: 'document'});
  const pages = element('div', undefined,
                        {role: 'application', tabindex: '0', 'aria-labelledby': 'woorden-kop'});
  pages.append(pageText);
  // The question's answers are buttons, the safe one focused: screen readers leave their
  // focus mode on a dialog or a button of its own, but not in a toolbar.
  const question = element('div', undefined, {
    role: 'alertdialog', 'aria-modal': 'true', 'aria-labelledby': 'woorden-vraag'
  });
  const asked = element('p', '', {id: 'woorden-vraag'});
  const answers = element('div', undefined, {role: 'toolbar'});
  const answer = (text, key) => {
    const button = element('button', text, {type: 'button', 'data-antwoord': key});
    button.addEventListener('click', () => {
      if (window.sommenRaster && window.sommenRaster.press) window.sommenRaster.press(key);
    });
    return button;
  };
  const no = answer('Nee (N)', 'n');
  answers.append(answer('Ja (J)', 'j'), no);
  question.append(asked, answers);
  const grid = element('div', undefined, {role: 'grid', tabindex: '0'});

  // The square (console::Square, the 'sommen-square' event's detail) as the grid's rows: each
  // row's cells, then its running total against its target as the row's header; below them
  // each column's, as the columns' headers, and the diagonal's. So a cell's row and column
  // are where they stand on the screen, as its name says them.
  let square = null;
  const total = (name, running, target) => `${name}: ${running} van ${target}`;
  function cellName(r, c) {
    const digit = square.digits[(r - 1) * square.n + c - 1];
    return `Rij ${r}, kolom ${c}: ${digit > 0 ? digit : 'leeg'}`;
  }
  function showSquare() {
    if (!square) {
      grid.replaceChildren();
      grid.removeAttribute('aria-activedescendant');
      return;
    }
    const n = square.n;
    grid.setAttribute('aria-rowcount', String(n + 1));
    grid.setAttribute('aria-colcount', String(n + 1));
    if (grid.children.length !== n + 1) {
      const rows = [];
      for (let r = 1; r <= n + 1; ++r) {
        const row = element('div', undefined, {role: 'row', 'aria-rowindex': String(r)});
        for (let c = 1; c <= n + 1; ++c) {
          row.appendChild(element('div', '', {role: 'gridcell', 'aria-colindex': String(c)}));
          if (r <= n && c <= n) row.lastChild.id = `vak-${r}-${c}`;
        }
        rows.push(row);
      }
      grid.replaceChildren(...rows);
    }
    // In place, so that the active cell stays the node it was.
    const set = (r, c, text) => {
      const cell = grid.children[r - 1].children[c - 1];
      if (cell.textContent !== text) cell.textContent = text;
    };
    for (let r = 1; r <= n; ++r) {
      for (let c = 1; c <= n; ++c) set(r, c, cellName(r, c));
      set(r, n + 1, total(`Rij ${r}`, square.rowTotals[r - 1], square.rowTargets[r - 1]));
    }
    for (let c = 1; c <= n; ++c) {
      set(n + 1, c, total(`Kolom ${c}`, square.columnTotals[c - 1], square.columnTargets[c - 1]));
    }
    set(n + 1, n + 1, total('Diagonaal', square.diagonalTotal, square.diagonalTarget));
    if (square.cursorRow > 0) {
      grid.setAttribute('aria-activedescendant', `vak-${square.cursorRow}-${square.cursorColumn}`);
    } else {
      grid.removeAttribute('aria-activedescendant');
    }
  }
  window.addEventListener('sommen-square', (e) => {
    square = e.detail;
    showSquare();
  });

  // The screen's words become `children`; a node already there stays where it is, so that a
  // control that has the focus keeps it, and a screen reader hears nothing of it again.
  function place(children) {
    const kept = new Set(children);
    for (const old of [...screen.children]) {
      if (!kept.has(old)) old.remove();
    }
    let at = screen.firstChild;
    for (const child of children) {
      if (child === at) {
        at = at.nextSibling;
      } else {
        screen.insertBefore(child, at);
      }
    }
  }

  // A menu's entries as the list box's options, changed in place, each its one text: the first
  // stays the node it was, the active one, so that a menu after a menu (or after the loading
  // line) brings the screen reader no new focus, only the announcement of its words; nor are
  // the focused option's children changed, which would make Orca forget where the focus is.
  function showEntries(entries) {
    entries.forEach((entry, k) => {
      let option = menu.children[k];
      if (!option) {
        option = menu.appendChild(element('div', entry, {role: 'option', id: `keuze-${k + 1}`}));
      }
      if (option.firstChild.data !== entry) option.firstChild.data = entry;
      option.setAttribute('aria-selected', String(k === 0));
    });
    while (menu.children.length > entries.length) menu.lastChild.remove();
    menu.setAttribute('aria-activedescendant', 'keuze-1');
  }

  // The screen's words in the page, with the control of what waits, which then has the focus.
  function showScreen(kind, role, lines) {
    const paragraphs = (from) => from.map((line) => element('p', line));
    let waiting = null;
    if (kind === kMenu) {
      showEntries(lines.slice(1));
      menu.removeAttribute('aria-label');
      menu.setAttribute('aria-labelledby', 'woorden-kop');
      place([heading(lines[0]), menu]);
      waiting = menu;
    } else if (role === kRolePages) {
      pageText.replaceChildren(heading(lines[0]), ...paragraphs(lines.slice(1)));
      place([pages]);
      waiting = pages;
    } else if (role === kRoleBoard || role === kRoleFinished || role === kRoleQuestion) {
      grid.setAttribute('aria-label', lines[0]);
      if (role === kRoleQuestion) {
        // The board's words, then the question in its dialog.
        asked.textContent = lines[lines.length - 1];
        place([heading(lines[0]), ...paragraphs(lines.slice(1, -1)), grid, question]);
        waiting = no;
      } else {
        place([heading(lines[0]), ...paragraphs(lines.slice(1)), grid]);
        waiting = grid;
      }
    } else {
      place([heading(lines[0]), ...paragraphs(lines.slice(1))]);
    }
    if (waiting && document.activeElement !== waiting) waiting.focus({preventScroll: true});
  }

  // Everything said while the program runs on counts as one announcement, and it is one node:
  // a reader given several paragraphs at once may say them in any order. Once it has had time
  // to be spoken it goes, so that reading the page through does not say it again.
  const kSpokenMs = 2000;
  let pending = null;
  let clearing = null;
  // What the focus says by itself is left out, not said again: the name of the cell the cursor
  // moved to (the grid's new active cell), which leaves of the cell's line its running totals.
  let activeBefore = null;  // the grid's active cell when the words before were said
  function unsaid(lines) {
    let out = lines;
    const active =
        document.activeElement === grid ? grid.getAttribute('aria-activedescendant') : null;
    const moved = active && activeBefore && active !== activeBefore;
    activeBefore = active;
    const cell = moved && document.getElementById(active);
    if (cell) {
      const name = cell.textContent + '.';
      out = out.map((line) => line.startsWith(name) ? line.slice(name.length).trim() : line)
                .filter((line) => line);
    }
    return out;
  }
  function announce(lines) {
    if (pending === null) {
      pending = [];
      queueMicrotask(() => {
        const said = unsaid(pending);
        pending = null;
        if (!said.length) return;
        news.replaceChildren(element('p', said.join('\n')));
        clearTimeout(clearing);
        clearing = setTimeout(() => news.replaceChildren(), kSpokenMs);
      });
    }
    pending.push(...lines);
  }

  // Until the program's first screen the focus already rests where its main menu comes, on the
  // list box, its one entry the loading line, which becomes the menu's first: a screen reader
  // that finds a control focused when the page has loaded goes to its focus mode at once, and
  // the control stays the same through the load. One that finds none reads the page aloud from
  // the top, and stays in its browse mode for a control focused meanwhile (Orca does), keeping
  // the player's first keys for itself; and so does Orca for a second focus that comes while
  // it is still busy with the load, passing over the first.
  menu.setAttribute('aria-label', document.title);
  showEntries(['Laden…']);
  place([menu]);
  menu.focus({preventScroll: true});

  return {
    // A console::Speech: a screen's (kind 0 a menu, 1 a text), a change's (2) or a text's again
    // after its screen changed (3, not said: its change is); lines end in '\n'. `role` is what
    // waits on the screen (console::Speech::Role; 0 for a change).
    say(kind, text, role) {
      const lines = text.split('\n').slice(0, -1);
      if (kind === kMenu || kind === kText || kind === kRevised) showScreen(kind, role, lines);
      if (kind !== kRevised) announce(lines);
      // For the page's other parts that show the screen's words (a phone's keys and texts).
      window.dispatchEvent(new CustomEvent('sommen-say', {detail: {kind, lines, role}}));
    },
    // The program could not be loaded: no menu is to come.
    failed() {
      if (menu.getAttribute('aria-label')) place([]);
    },
    // The program has ended: the screen's words are the notice's, and its lines are said.
    ended(lines) {
      screen.replaceChildren(...lines.map((line) => element('p', line)));
      announce(lines);
    },
    // A key the screen does not read: its click says so, or where the sound is off, words.
    refused() {
      if (!soundOn) announce(['Deze toets doet hier niets.']);
    },
    soundOn: () => soundOn,
    // `listener(on)` after each switch.
    onSoundChange(listener) {
      soundChanged = listener;
    },
  };
})();
