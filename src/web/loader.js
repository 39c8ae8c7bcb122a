// The program's loading: "Laden…" and how much of the .wasm has come, until its first frame; the
// .wasm fetched here so that every way loading can fail is told in words with a button to try
// again, and once the game runs, its files kept by the service worker for playing offline.
'use strict';

(function () {
  const kWasm = 'sommen-raster.wasm';
  const kScript = 'sommen-raster.js';
  // A link that sends nothing for this long has stalled; a slow one that keeps sending is waited
  // for, however long the whole file takes.
  const kPatienceMs = 15000;
  // The .wasm's size, written here by the build (finish_site.py): the bytes that come are
  // counted after the server's compression is undone, so its Content-Length cannot say.
  const kWasmBytes = 0;

  const Module = window.Module = window.Module || {print: () => {}, printErr: () => {}};
  const loading = document.getElementById('laden');
  const failure = document.getElementById('fout');
  const failureText = document.getElementById('fout-tekst');
  const retry = document.getElementById('opnieuw');
  const progress = document.getElementById('voortgang');
  let state = 'loading';  // then 'failed' or 'running'
  let retryAction = null;
  let attempts = 0;
  let compiled = null;    // the WebAssembly.Module once fetched and compiled
  let program = null;     // what the program's .js hands over: {imports, receive}

  // Not an Error: the text is what the page says, with nothing of the browser's own wording.
  function Failure(text) {
    this.text = text;
  }

  function fail(text, again) {
    if (state !== 'loading') return;
    state = 'failed';
    loading.hidden = true;
    failureText.textContent = text;
    retryAction = again;
    retry.hidden = !again;
    failure.hidden = false;
    if (window.sommenPage) window.sommenPage.failed();
    if (again) retry.focus();
  }

  retry.addEventListener('click', () => {
    const again = retryAction;
    retryAction = null;
    failure.hidden = true;
    loading.hidden = false;
    state = 'loading';
    again();
  });

  // Told in steps of ten, so that a screen reader (the line is a status) is not kept talking;
  // the bar below shows every piece.
  function showProgress(received) {
    if (!kWasmBytes) return;
    loading.style.setProperty('--deel', String(Math.min(1, received / kWasmBytes)));
    const tenths = Math.min(10, Math.floor(received / kWasmBytes * 10));
    progress.textContent = `${tenths * 10} %`;
  }

  const reload = () => window.location.reload();
  const slow = (file) => `Het laden van ${file} kwam 15 seconden lang niet verder: de ` +
      'verbinding staat stil.';
  const lost = (file) => `Het bestand ${file} kon niet worden opgehaald: het netwerk gaf geen ` +
      'antwoord of de verbinding viel weg.';
  const refused = (file, response) => `De server gaf het bestand ${file} niet (HTTP ` +
      `${response.status}${response.statusText ? ' ' + response.statusText : ''}).`;

  // A response's body, read as it comes: each piece counts as a sign of life and as progress.
  async function body(response, alive) {
    if (!response.body) return response.arrayBuffer();
    const reader = response.body.getReader();
    const pieces = [];
    let received = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      pieces.push(value);
      received += value.length;
      alive(received);
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const piece of pieces) {
      bytes.set(piece, at);
      at += piece.length;
    }
    return bytes;
  }

  // The .wasm's bytes as the server sends them now, compiled; a Failure that says why not.
  async function fetchModule() {
    attempts += 1;
    const controller = new AbortController();
    let timer = 0;
    const alive = (received) => {
      clearTimeout(timer);
      timer = setTimeout(() => controller.abort(), kPatienceMs);
      showProgress(received);
      waitForScript();
    };
    alive(0);
    // The first time it is the preloaded copy; after a failure, the server's again, past the
    // service worker's kept copy (which may be the damaged one).
    const again = attempts > 1;
    let bytes;
    try {
      const response = await fetch(again ? `${kWasm}?poging=${attempts}` : kWasm, {
        credentials: 'same-origin',
        signal: controller.signal,
        cache: again ? 'no-store' : 'default',
      });
      if (!response.ok) throw new Failure(refused(kWasm, response));
      bytes = await body(response, alive);
    } catch (e) {
      if (e instanceof Failure) throw e;
      throw new Failure(controller.signal.aborted ? slow(kWasm) : lost(kWasm));
    } finally {
      clearTimeout(timer);
    }
    try {
      return await WebAssembly.compile(bytes);
    } catch (e) {
      throw new Failure(`Het bestand ${kWasm} is beschadigd: het is onvolledig of geen ` +
                        'WebAssembly, en de browser kan het niet lezen.');
    }
  }

  function loadWasm() {
    fetchModule().then((module) => {
      compiled = module;
      if (program) start();
    }, (e) => fail(e.text, loadWasm));
  }

  // "Laden…" is painted before the program draws, however fast it comes: the page's first
  // paint is then its text, never a black canvas alone.
  const painted = document.visibilityState === 'hidden' ? Promise.resolve() :
      new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

  function start() {
    painted.then(() => WebAssembly.instantiate(compiled, program.imports)).then(
        (instance) => program.receive(instance),
        () => fail(`De bestanden ${kScript} en ${kWasm} horen niet bij elkaar (de ene is van ` +
                   'een oudere versie dan de andere).', reload));
  }

  // The program's .js asks for its instance here instead of fetching the .wasm itself.
  Module.instantiateWasm = (imports, receive) => {
    program = {imports: imports, receive: receive};
    if (compiled) start();
    return {};
  };
  Module.onAbort = () => {
    if (state === 'running') state = 'loading';
    fail('Het spel is onverwacht gestopt.', reload);
  };

  // The program's .js could not be run: say whether the server or the network kept it.
  function scriptMissing() {
    fetch(kScript, {cache: 'no-store'}).then(
        (response) => fail(response.ok ? `Het bestand ${kScript} kon niet worden uitgevoerd.`
                                       : refused(kScript, response), reload),
        () => fail(lost(kScript), reload));
  }

  // The .js has stalled once nothing at all has come for a while: while the .wasm's bytes
  // come, the link still works, and the .js shares it.
  let patience = 0;
  function waitForScript() {
    clearTimeout(patience);
    patience = setTimeout(() => {
      if (!program) fail(slow(kScript), reload);
    }, kPatienceMs);
  }
  waitForScript();

  window.addEventListener('sommen-raster-frame', () => {
    clearTimeout(patience);
    state = 'running';
    loading.hidden = true;
    failure.hidden = true;
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('service-worker.js').catch(() => {});
    }
  }, {once: true});

  if (window.location.protocol === 'file:') {
    fail('Deze pagina is als bestand geopend (file://), en zo mag de browser het spel niet ' +
         'laden. Open haar via een webserver, bijvoorbeeld met make serve.', null);
  } else if (typeof WebAssembly !== 'object') {
    fail('Deze browser kan het spel niet spelen: hij kent geen WebAssembly, of het staat uit. ' +
         'Open de pagina in een andere of nieuwere browser.', null);
  } else {
    loadWasm();
    // The deferred .js has run (or failed to) by now; if it ran, it asked for its instance.
    document.addEventListener('DOMContentLoaded', () => {
      if (!program) scriptMissing();
    });
  }
})();
