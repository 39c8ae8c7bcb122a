// The browser's side of the web edge (passed to emcc with --js-library): the canvas, key and
// touch events, the waits that hand the thread to the browser, and Web Audio. Each function is
// headed by the C signature it serves (src/web/web_library.hpp).

mergeInto(LibraryManager.library, {
  // Everything the page's edge keeps between calls.
  $webEdge: {
    device: 0,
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

  // void web_attach(void* device)
  web_attach__deps: ['$webEdge'],
  web_attach: function (device) {
    const edge = webEdge;
    edge.device = device;
    edge.canvas = document.getElementById('scherm');
    edge.context = edge.canvas.getContext('2d', {alpha: false});
    edge.hook = window.sommenRaster = window.sommenRaster || {};
    edge.sources = new Set();
    // The page's words and its sound switch (page.js); a page without them plays all the same.
    const page = window.sommenPage || null;
    edge.soundOn = () => !page || page.soundOn();
    const modifiers = (e) =>
        (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0);
    // The page's audio, made the first time it is wanted and woken from its rest each time it
    // is wanted again; null without Web Audio. The browser may hold it until the player's next
    // key or touch: the speaker hears when it runs.
    edge.openAudio = () => {
      if (!edge.audio) {
        if (!edge.soundOn()) return null;  // switched off: no AudioContext at all
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return null;
        const audio = edge.audio = edge.hook.audio = new Context();
        audio.onstatechange = () => {
          if (audio.state !== 'running') {
            // Stopped by the browser under a tone: what was scheduled would sound late.
            for (const source of edge.sources) source.stop();
            edge.sources.clear();
            return;
          }
          // A rest asked for while it was waking up.
          if (!edge.audioWanted) return void audio.suspend();
          setTimeout(() => _web_start_sound(edge.device), 0);
        };
      }
      const resting = !edge.audioWanted;
      edge.audioWanted = true;
      if (resting || edge.audio.state !== 'running') edge.audio.resume();
      return edge.audio;
    };
    // Sound may start once the player has pressed or touched something. Making the audio
    // takes the browser a while: after a key it comes once the program's answer is on screen.
    // Some phones' browsers allow it only during the touch itself.
    const player_acted = (touch) => {
      if (touch || edge.audio) edge.openAudio();
      if (!edge.soundStarted) {
        edge.soundStarted = true;
        setTimeout(() => _web_start_sound(edge.device), 0);
      }
    };
    // The same path for a key typed and a key button touched.
    edge.key = (name, bits) => {
      const stack = stackSave();
      const taken = _web_key_event(edge.device, allocateUTF8OnStack(name), bits);
      stackRestore(stack);
      if (edge.wake) edge.wake(1);
      player_acted(false);
      return taken !== 0;
    };
    edge.hook.press = (name) => edge.key(name, 0);
    // Pointing at the screen (page_fit.js): a gesture (1 click, 2 wheel up, 3 wheel down) on
    // the cell at row, column.
    edge.hook.point = (gesture, row, column) => {
      _web_pointer_event(edge.device, gesture, row, column);
      if (edge.wake) edge.wake(1);
    };
    // True while the page's audio is busy: tones still being handed to Web Audio, or the
    // silence before the audio rests.
    edge.hook.sounding = () => edge.audioTimer !== null;
    window.addEventListener('keydown', (e) => {
      if (e.isComposing) return;
      // After the end, only a key pressed after the notice showed starts the program again, not
      // the repeat of one held since before it.
      if (edge.ended && e.repeat) return void e.preventDefault();
      if (edge.key(e.key, modifiers(e))) e.preventDefault();
    }, true);
    // Switched on, the sound may start at once: the switch is the player's own act.
    if (page) {
      page.onSoundChange((on) => {
        if (!on) return;
        edge.soundStarted = true;
        _web_start_sound(edge.device);
      });
    }
    // Reduced motion asked for, or no longer: the picture is drawn again steady, or blinking.
    const motion = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)')
                                     : null;
    if (motion) {
      edge.steady = motion.matches;
      motion.addEventListener('change', () => {
        edge.steady = motion.matches;
        if (edge.wake) edge.wake(0);
      });
    }
    // The sound switch and the buttons' switch are the page's own, not touches for the program.
    const on_switch = (e) =>
        e.target && e.target.closest && e.target.closest('#geluid, #toetsen');
    // A touch or a click beginning: it starts the program again after its end.
    window.addEventListener('pointerdown', (e) => {
      if (on_switch(e)) return;
      _web_touch_event(edge.device);
      if (edge.wake) edge.wake(1);
      player_acted(true);
    }, true);
    // The end of a touch lets sound start too (some phones' browsers allow it only then), but
    // never restarts: the finger that tapped "9" lifts after the end notice shows.
    window.addEventListener('touchend', (e) => {
      if (!on_switch(e)) player_acted(true);
    }, true);
  },

  // void web_draw(const std::uint32_t* pixels, int x, int y, int width, int height)
  web_draw__deps: ['$webEdge'],
  web_draw: function (pixels, x, y, width, height) {
    const edge = webEdge;
    const w = 720, h = 400;  // the page's own pixels, whatever the canvas's size
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h);
    // Where the page scales the screen (page_fit.js), it draws; else the canvas is the page.
    if (window.sommenFit) {
      window.sommenFit.draw(image, x, y, width, height);
    } else {
      edge.context.putImageData(image, 0, 0, x, y, width, height);
    }
    const now = performance.now();
    if (edge.hook.firstFrame === undefined) {
      edge.hook.firstFrame = now;
      window.dispatchEvent(new Event('sommen-raster-frame'));  // loader.js: loading is over
    }
    edge.hook.lastDraw = now;
    edge.hook.draws = (edge.hook.draws || 0) + 1;
  },

  // int web_wait(double timeout_ms): 1 when a key or a touch woke it, 0 at the time-out.
  web_wait__deps: ['$webEdge'],
  web_wait: function (timeout) {
    const edge = webEdge;
    // When the program first waits for the player, its first screen is complete.
    if (edge.hook.ready === undefined) edge.hook.ready = edge.hook.lastDraw;
    edge.hook.waits = (edge.hook.waits || 0) + 1;
    return Asyncify.handleSleep((wakeUp) => {
      let timer = null;
      edge.wake = (why) => {
        edge.wake = null;
        if (timer !== null) clearTimeout(timer);
        // Out of the event handler, so that the key's own handling ends first.
        setTimeout(() => wakeUp(why), 0);
      };
      if (timeout >= 0) timer = setTimeout(() => edge.wake(0), Math.ceil(timeout));
    });
  },

  // void web_sleep(double milliseconds)
  web_sleep: function (milliseconds) {
    return Asyncify.handleSleep((wakeUp) => setTimeout(wakeUp, Math.ceil(milliseconds)));
  },

  // int web_start_audio(): the sample rate, or 0 where the browser has no Web Audio.
  web_start_audio__deps: ['$webEdge'],
  web_start_audio: function () {
    const audio = webEdge.openAudio();
    return audio ? audio.sampleRate : 0;
  },

  // int web_audio_running(): 1 while the audio clock runs for the page.
  web_audio_running__deps: ['$webEdge'],
  web_audio_running: function () {
    const edge = webEdge;
    return edge.audio && edge.audioWanted && edge.audio.state === 'running' ? 1 : 0;
  },

  // void web_rest_audio(): the browser's audio thread stops until the audio is wanted again.
  web_rest_audio__deps: ['$webEdge'],
  web_rest_audio: function () {
    const edge = webEdge;
    if (!edge.audio || !edge.audioWanted) return;
    edge.audioWanted = false;
    edge.audio.suspend();
  },

  // double web_audio_frame(): the audio clock in samples.
  web_audio_frame__deps: ['$webEdge'],
  web_audio_frame: function () {
    const audio = webEdge.audio;
    return audio ? Math.floor(audio.currentTime * audio.sampleRate) : 0;
  },

  // void web_queue_samples(const float* samples, int frames, double start_frame)
  web_queue_samples__deps: ['$webEdge'],
  web_queue_samples: function (samples, frames, start) {
    const edge = webEdge, audio = edge.audio;
    if (!edge.soundOn()) return;  // switched off while playing: the tones go on in silence
    const buffer = audio.createBuffer(1, frames, audio.sampleRate);
    const data = HEAPF32.slice(samples >> 2, (samples >> 2) + frames);
    buffer.copyToChannel(data, 0);
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.start(start / audio.sampleRate);
    edge.sources.add(source);
    source.onended = () => edge.sources.delete(source);
    // The last few scheduled, where a test has asked for them (window.sommenRaster.scheduled).
    const scheduled = edge.hook.scheduled;
    if (scheduled) {
      scheduled.push({start: start, rate: audio.sampleRate, samples: data});
      if (scheduled.length > 64) scheduled.shift();
    }
  },

  // void web_call_back_audio(int milliseconds)
  web_call_back_audio__deps: ['$webEdge'],
  web_call_back_audio: function (milliseconds) {
    const edge = webEdge;
    // One timer, for the earliest call asked for: the next slice of a tone comes before the
    // rest after the last one.
    const due = performance.now() + milliseconds;
    if (edge.audioTimer !== null) {
      if (edge.audioDue <= due) return;
      clearTimeout(edge.audioTimer);
    }
    edge.audioDue = due;
    edge.audioTimer = setTimeout(() => {
      edge.audioTimer = null;
      _web_pump_audio(edge.device);
    }, milliseconds);
  },

  // void web_show_end(const char* report)
  web_show_end__deps: ['$webEdge'],
  web_show_end: function (report) {
    webEdge.ended = true;
    const end = document.getElementById('einde');
    document.getElementById('melding').textContent = UTF8ToString(report);
    end.hidden = false;
    if (window.sommenPage) {
      const lines = end.innerText.split('\n').map((line) => line.trim()).filter((line) => line);
      window.sommenPage.ended(lines);
    }
    window.dispatchEvent(new Event('resize'));
  },

  // void web_say(int kind, const char* lines)
  web_say: function (kind, lines) {
    if (window.sommenPage) window.sommenPage.say(kind, UTF8ToString(lines));
  },

  // void web_keys_read(const char* names)
  web_keys_read__deps: ['$webEdge'],
  web_keys_read: function (names) {
    const read = UTF8ToString(names).split(' ').filter((name) => name);
    webEdge.hook.keysRead = read;
    if (window.sommenFit) window.sommenFit.keysRead(read);
  },

  // int web_steady(): 1 while the page is to show the cursor steady.
  web_steady__deps: ['$webEdge'],
  web_steady: function () {
    return webEdge.steady ? 1 : 0;
  },

  // void web_hide_end()
  web_hide_end__deps: ['$webEdge'],
  web_hide_end: function () {
    webEdge.ended = false;
    document.getElementById('einde').hidden = true;
    window.dispatchEvent(new Event('resize'));
  },
});
