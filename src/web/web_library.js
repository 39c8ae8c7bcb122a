// The browser's side of the web edge (passed to emcc with --js-library): the canvas, key and
// touch events, the waits that hand the thread to the browser, and Web Audio. Each function is
// headed by the C signature it serves (src/web/web_page.hpp).

mergeInto(LibraryManager.library, {
  // Everything the page's edge keeps between calls.
  $webEdge: {
    device: 0,
    canvas: null,
    context: null,
    wake: null,       // resolves the pending web_wait, if any
    audio: null,      // the AudioContext, made on the first key or touch
    audioTimer: null,
    soundStarted: false,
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
    const modifiers = (e) =>
        (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0);
    // The page's audio, made (or resumed) the first time it is wanted; null without Web Audio.
    edge.openAudio = () => {
      if (!edge.audio) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return null;
        edge.audio = edge.hook.audio = new Context();
      }
      if (edge.audio.state === 'suspended') edge.audio.resume();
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
    // True while tones are still being handed to Web Audio.
    edge.hook.sounding = () => edge.audioTimer !== null;
    window.addEventListener('keydown', (e) => {
      if (e.isComposing) return;
      if (edge.key(e.key, modifiers(e))) e.preventDefault();
    }, true);
    const touched = () => {
      _web_touch_event(edge.device);
      if (edge.wake) edge.wake(1);
      player_acted(true);
    };
    // Each of these lets sound start, and starts the program again after its end.
    window.addEventListener('pointerdown', touched, true);
    window.addEventListener('touchend', touched, true);
  },

  // void web_draw(const std::uint32_t* pixels, int x, int y, int width, int height)
  web_draw__deps: ['$webEdge'],
  web_draw: function (pixels, x, y, width, height) {
    const edge = webEdge;
    const w = edge.canvas.width, h = edge.canvas.height;
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h);
    edge.context.putImageData(image, 0, 0, x, y, width, height);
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
    const buffer = audio.createBuffer(1, frames, audio.sampleRate);
    const data = HEAPF32.slice(samples >> 2, (samples >> 2) + frames);
    buffer.copyToChannel(data, 0);
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.start(start / audio.sampleRate);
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
    if (edge.audioTimer !== null) return;
    edge.audioTimer = setTimeout(() => {
      edge.audioTimer = null;
      _web_pump_audio(edge.device);
    }, milliseconds);
  },

  // void web_show_end(const char* report)
  web_show_end: function (report) {
    const end = document.getElementById('einde');
    document.getElementById('melding').textContent = UTF8ToString(report);
    end.hidden = false;
    window.dispatchEvent(new Event('resize'));
  },

  // void web_hide_end()
  web_hide_end: function () {
    document.getElementById('einde').hidden = true;
    window.dispatchEvent(new Event('resize'));
  },
});
