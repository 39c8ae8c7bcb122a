// The page's set-up: the program's quiet module, the screen's words and the sound switch.
'use strict';

// Whatever the program or its runtime would print goes nowhere: only the game is on the page
// (loader.js says it when the program cannot be loaded).
var Module = {print: () => {}, printErr: () => {}};

// The screen's size and the key buttons: page_fit.js.

// For those who do not see the screen: the screen's words in the page (a menu as a list, a
// page of text as paragraphs) and, in a polite live region, what each key changed; the program
// sends them (web_say). And the sound switch, remembered between visits. The canvas itself is
// left out of the accessibility tree: its words are here.
window.sommenPage = (function () {
  const kMenu = 0, kText = 1, kRevised = 3;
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

  function element(tag, text) {
    const made = document.createElement(tag);
    made.textContent = text;
    return made;
  }

  // Everything said while the program runs on counts as one announcement, and it is one node:
  // a reader given several paragraphs at once may say them in any order. Once it has had time
  // to be spoken it goes, so that reading the page through does not say it again.
  const kSpokenMs = 2000;
  let pending = null;
  let clearing = null;
  function announce(lines) {
    if (pending === null) {
      pending = [];
      queueMicrotask(() => {
        news.replaceChildren(element('p', pending.join('\n')));
        pending = null;
        clearTimeout(clearing);
        clearing = setTimeout(() => news.replaceChildren(), kSpokenMs);
      });
    }
    pending.push(...lines);
  }

  return {
    // A console::Speech: a screen's (kind 0 a menu, 1 a text), a change's (2) or a text's again
    // after its screen changed (3, not said: its change is); lines end in '\n'.
    say(kind, text) {
      const lines = text.split('\n').slice(0, -1);
      if (kind === kMenu || kind === kText || kind === kRevised) {
        const heading = element('h2', lines[0]);
        if (kind === kMenu) {
          const list = document.createElement('ul');
          for (const entry of lines.slice(1)) list.appendChild(element('li', entry));
          screen.replaceChildren(heading, list);
        } else {
          screen.replaceChildren(heading, ...lines.slice(1).map((line) => element('p', line)));
        }
      }
      if (kind !== kRevised) announce(lines);
      // For the page's other parts that show the screen's words (a phone's keys and texts).
      window.dispatchEvent(new CustomEvent('sommen-say', {detail: {kind, lines}}));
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
