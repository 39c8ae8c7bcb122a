// The browser's side of the web front end (passed to emcc with --js-library): the canvas, key and
// touch events, the waits that hand the thread to the browser, and Web Audio. Each function is
// headed by the C signature it serves (src/web/web_library.hpp).

mergeInto(LibraryManager.library, {
  // Everything the web front end keeps between calls.
  $webFrontEnd: {
    self: 0,          // the WebFrontEnd (its address) that the page's events go to
    canvas: null,
    context: null,
    wake: null,       // resolves the pending web_wait, if any
    audio: null,      // the AudioContext, made on the first key or touch
    audioWanted: false,  // false while the audio rests (or is on its way to rest)
    audioTimer: null,
    audioDue: 0,      // when audioTimer fires, on performance.now()
    sources: null,    // a Set: the scheduled samples that have not yet played out
    ended: false,     // the end notice shows
    soundStarted: false,
    steady: false,    // the player wants less motion: no blinking
    hook: null,       // window.sommenRaster: what tests and measurements read
  },

  // void web_attach(void* front_end)
  web_attach__deps: ['$webFrontEnd'],
  web_attach: function (frontEndAddress) {
    const frontEnd = webFrontEnd;
    frontEnd.self = frontEndAddress;
    frontEnd.canvas = document.getElementById('scherm');
    frontEnd.context = frontEnd.canvas.getContext('2d', {alpha: false});
    frontEnd.hook = window.sommenRaster = window.sommenRaster || {};
    frontEnd.sources = new Set();
    // The page's words and its sound switch (page.js); a page without them plays all the same.
    const page = window.sommenPage || null;
    frontEnd.soundOn = () => !page || page.soundOn();
    const modifiers = (e) =>
        (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0);
    // The page's audio, made the first time it is wanted and woken from its rest each time it
    // is wanted again; null without Web Audio. The browser may hold it until the player's next
    // key or touch: the speaker hears when it runs.
    frontEnd.openAudio = () => {
      if (!frontEnd.audio) {
        if (!frontEnd.soundOn()) return null;  // switched off: no AudioContext at all
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return null;
        const audio = frontEnd.audio = frontEnd.hook.audio = new Context();
        audio.onstatechange = () => {
          if (audio.state !== 'running') {
            // Stopped by the browser under a tone: what was scheduled would sound late.
            for (const source of frontEnd.sources) source.stop();
            frontEnd.sources.clear();
            return;
          }
          // A rest asked for while it was waking up.
          if (!frontEnd.audioWanted) return void audio.suspend();
          setTimeout(() => _web_start_sound(frontEnd.self), 0);
        };
      }
      const resting = !frontEnd.audioWanted;
      frontEnd.audioWanted = true;
      if (resting || frontEnd.audio.state !== 'running') frontEnd.audio.resume();
      return frontEnd.audio;
    };
    // Sound may start once the player has pressed or touched something. Making the audio
    // takes the browser a while: after a key it comes once the program's answer is on screen.
    // Some phones' browsers allow it only during the touch itself.
    const player_acted = (touch) => {
      if (touch || frontEnd.audio) frontEnd.openAudio();
      if (!frontEnd.soundStarted) {
        frontEnd.soundStarted = true;
        setTimeout(() => _web_start_sound(frontEnd.self), 0);
      }
    };
    // The same path for a key typed and a key button touched.
    frontEnd.key = (name, bits) => {
      const stack = stackSave();
      const taken = _web_key_event(frontEnd.self, allocateUTF8OnStack(name), bits);
      stackRestore(stack);
      if (frontEnd.wake) frontEnd.wake(1);
      player_acted(false);
      return taken !== 0;
    };
    frontEnd.hook.press = (name) => frontEnd.key(name, 0);
    // Pointing at the screen (page_fit.js): a gesture (1 click, 2 wheel up, 3 wheel down) on
    // the cell at row, column.
    frontEnd.hook.point = (gesture, row, column) => {
      _web_pointer_event(frontEnd.self, gesture, row, column);
      if (frontEnd.wake) frontEnd.wake(1);
    };
    // The page shown, as its glyphs and their colours: {colours: 16 CSS colours, rows: 25
    // rows of 80 cells [glyph, foreground, background]} (blinking aside).
    frontEnd.hook.cells = () => {
      const at = _web_page_cells(frontEnd.self) >> 2;
      const numbers = HEAP32.subarray(at, at + 16 + 25 * 80);
      const colours = Array.from(numbers.subarray(0, 16),
                                 (c) => '#' + c.toString(16).padStart(6, '0'));
      const rows = [];
      for (let r = 0; r < 25; ++r) {
        const row = [];
        for (let c = 0; c < 80; ++c) {
          const cell = numbers[16 + r * 80 + c];
          row.push([String.fromCodePoint(cell >> 8), cell & 15, (cell >> 4) & 7]);
        }
        rows.push(row);
      }
      return {colours, rows};
    };
    // True while the page's audio is busy: tones still being handed to Web Audio, or the
    // silence before the audio rests.
    frontEnd.hook.sounding = () => frontEnd.audioTimer !== null;
    // The sound switch and the buttons' switch are the page's own, not touches for the program,
    // and so are the abort question's answer buttons, which press their key when pressed.
    const on_switch = (e) =>
        e.target && e.target.closest && e.target.closest('#geluid, #toetsen, [data-antwoord]');
    window.addEventListener('keydown', (e) => {
      if (e.isComposing) return;
      // Space and Enter press a focused switch, as on any button.
      if ((e.key === ' ' || e.key === 'Enter') && on_switch(e)) return;
      // After the end, only a key pressed after the notice showed starts the program again, not
      // the repeat of one held since before it.
      if (frontEnd.ended && e.repeat) return void e.preventDefault();
      if (frontEnd.key(e.key, modifiers(e))) e.preventDefault();
    }, true);
    // Switched on, the sound may start at once: the switch is the player's own act.
    if (page) {
      page.onSoundChange((on) => {
        if (!on) return;
        frontEnd.soundStarted = true;
        _web_start_sound(frontEnd.self);
      });
    }
    // Reduced motion asked for, or no longer: the picture is drawn again steady, or blinking.
    const motion = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)')
                                     : null;
    if (motion) {
      frontEnd.steady = motion.matches;
      motion.addEventListener('change', () => {
        frontEnd.steady = motion.matches;
        if (frontEnd.wake) frontEnd.wake(0);
      });
    }
    // A touch or a click beginning: it starts the program again after its end.
    window.addEventListener('pointerdown', (e) => {
      if (on_switch(e)) return;
      _web_touch_event(frontEnd.self);
      if (frontEnd.wake) frontEnd.wake(1);
      player_acted(true);
    }, true);
    // The end of a touch lets sound start too (some phones' browsers allow it only then), but
    // never restarts: the finger that tapped "9" lifts after the end notice shows.
    window.addEventListener('touchend', (e) => {
      if (!on_switch(e)) player_acted(true);
    }, true);
  },

  // void web_draw(const std::uint32_t* pixels, int x, int y, int width, int height)
  web_draw__deps: ['$webFrontEnd'],
  web_draw: function (pixels, x, y, width, height) {
    const frontEnd = webFrontEnd;
    const w = 720, h = 400;  // the page's own pixels, whatever the canvas's size
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h);
    // Where the page scales the screen (page_fit.js), it draws; else the canvas is the page.
    if (window.sommenFit) {
      window.sommenFit.draw(image, x, y, width, height);
    } else {
      frontEnd.context.putImageData(image, 0, 0, x, y, width, height);
    }
    const now = performance.now();
    if (frontEnd.hook.firstFrame === undefined) {
      frontEnd.hook.firstFrame = now;
      window.dispatchEvent(new Event('sommen-raster-frame'));  // loader.js: loading is over
    }
    frontEnd.hook.lastDraw = now;
    frontEnd.hook.draws = (frontEnd.hook.draws || 0) + 1;
  },

  // int web_wait(double timeout_ms): 1 when a key or a touch woke it, 0 at the time-out.
  web_wait__deps: ['$webFrontEnd'],
  web_wait: function (timeout) {
    const frontEnd = webFrontEnd;
    // When the program first waits for the player, its first screen is complete.
    if (frontEnd.hook.ready === undefined) frontEnd.hook.ready = frontEnd.hook.lastDraw;
    frontEnd.hook.waits = (frontEnd.hook.waits || 0) + 1;
    return Asyncify.handleSleep((wakeUp) => {
      let timer = null;
      frontEnd.wake = (why) => {
        frontEnd.wake = null;
        if (timer !== null) clearTimeout(timer);
        // Out of the event handler, so that the key's own handling ends first.
        setTimeout(() => wakeUp(why), 0);
      };
      if (timeout >= 0) timer = setTimeout(() => frontEnd.wake(0), Math.ceil(timeout));
    });
  },

  // void web_sleep(double milliseconds)
  web_sleep: function (milliseconds) {
    return Asyncify.handleSleep((wakeUp) => setTimeout(wakeUp, Math.ceil(milliseconds)));
  },

  // int web_start_audio(): the sample rate, or 0 where the browser has no Web Audio.
  web_start_audio__deps: ['$webFrontEnd'],
  web_start_audio: function () {
    const audio = webFrontEnd.openAudio();
    return audio ? audio.sampleRate : 0;
  },

  // int web_audio_running(): 1 while the audio clock runs for the page.
  web_audio_running__deps: ['$webFrontEnd'],
  web_audio_running: function () {
    const frontEnd = webFrontEnd;
    return frontEnd.audio && frontEnd.audioWanted && frontEnd.audio.state === 'running' ? 1 : 0;
  },

  // void web_rest_audio(): the browser's audio thread stops until the audio is wanted again.
  web_rest_audio__deps: ['$webFrontEnd'],
  web_rest_audio: function () {
    const frontEnd = webFrontEnd;
    if (!frontEnd.audio || !frontEnd.audioWanted) return;
    frontEnd.audioWanted = false;
    frontEnd.audio.suspend();
  },

  // double web_audio_frame(): the audio clock in samples.
  web_audio_frame__deps: ['$webFrontEnd'],
  web_audio_frame: function () {
    const audio = webFrontEnd.audio;
    return audio ? Math.floor(audio.currentTime * audio.sampleRate) : 0;
  },

  // void web_queue_samples(const float* samples, int frames, double start_frame)
  web_queue_samples__deps: ['$webFrontEnd'],
  web_queue_samples: function (samples, frames, start) {
    const frontEnd = webFrontEnd, audio = frontEnd.audio;
    if (!frontEnd.soundOn()) return;  // switched off while playing: the tones go on in silence
    const buffer = audio.createBuffer(1, frames, audio.sampleRate);
    const data = HEAPF32.slice(samples >> 2, (samples >> 2) + frames);
    buffer.copyToChannel(data, 0);
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.start(start / audio.sampleRate);
    frontEnd.sources.add(source);
    source.onended = () => frontEnd.sources.delete(source);
    // The last few scheduled, where a test has asked for them (window.sommenRaster.scheduled).
    const scheduled = frontEnd.hook.scheduled;
    if (scheduled) {
      scheduled.push({start: start, rate: audio.sampleRate, samples: data});
      if (scheduled.length > 64) scheduled.shift();
    }
  },

  // void web_call_back_audio(int milliseconds)
  web_call_back_audio__deps: ['$webFrontEnd'],
  web_call_back_audio: function (milliseconds) {
    const frontEnd = webFrontEnd;
    // One timer, for the earliest call asked for: the next slice of a tone comes before the
    // rest after the last one.
    const due = performance.now() + milliseconds;
    if (frontEnd.audioTimer !== null) {
      if (frontEnd.audioDue <= due) return;
      clearTimeout(frontEnd.audioTimer);
    }
    frontEnd.audioDue = due;
    frontEnd.audioTimer = setTimeout(() => {
      frontEnd.audioTimer = null;
      _web_pump_audio(frontEnd.self);
    }, milliseconds);
  },

  // void web_show_end(const char* report)
  web_show_end__deps: ['$webFrontEnd'],
  web_show_end: function (report) {
    webFrontEnd.ended = true;
    const end = document.getElementById('einde');
    document.getElementById('melding').textContent = UTF8ToString(report);
    end.hidden = false;
    if (window.sommenPage) {
      const lines = end.innerText.split('\n').map((line) => line.trim()).filter((line) => line);
      window.sommenPage.ended(lines);
    }
    window.dispatchEvent(new Event('resize'));
  },

  // void web_say(int kind, int role, const char* lines)
  web_say: function (kind, role, lines) {
    if (window.sommenPage) window.sommenPage.say(kind, UTF8ToString(lines), role);
  },

  // void web_refused()
  web_refused: function () {
    if (window.sommenPage) window.sommenPage.refused();
  },

  // void web_keys_read(const char* names)
  web_keys_read__deps: ['$webFrontEnd'],
  web_keys_read: function (names) {
    const read = UTF8ToString(names).split(' ').filter((name) => name);
    webFrontEnd.hook.keysRead = read;
    if (window.sommenFit) window.sommenFit.keysRead(read);
  },

  // void web_square(const int* numbers, int count): the square as an object (see
  // web_library.hpp), or null, in window.sommenRaster.square and as a 'sommen-square' event
  // whose detail it is, for the page's parts that show the square in a form of their own.
  web_square__deps: ['$webFrontEnd'],
  web_square: function (numbers, count) {
    let square = null;
    if (count > 0) {
      const at = numbers >> 2;
      const all = Array.from(HEAP32.subarray(at, at + count));
      const n = all[0];
      let next = 9;
      const take = (length) => all.slice(next, (next += length));
      square = {
        n, top: all[1], left: all[2], bottom: all[3], right: all[4],
        cursorRow: all[5], cursorColumn: all[6], diagonalTarget: all[7], diagonalTotal: all[8],
        cellRows: take(n), cellColumns: take(n), rowTargets: take(n), columnTargets: take(n),
        rowTotals: take(n), columnTotals: take(n), digits: take(n * n),
      };
    }
    webFrontEnd.hook.square = square;
    window.dispatchEvent(new CustomEvent('sommen-square', {detail: square}));
  },

  // int web_steady(): 1 while the page is to show the cursor steady.
  web_steady__deps: ['$webFrontEnd'],
  web_steady: function () {
    return webFrontEnd.steady ? 1 : 0;
  },

  // void web_hide_end()
  web_hide_end__deps: ['$webFrontEnd'],
  web_hide_end: function () {
    webFrontEnd.ended = false;
    document.getElementById('einde').hidden = true;
    window.dispatchEvent(new Event('resize'));
  },
});
