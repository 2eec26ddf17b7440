// The page around a program on the web machine: its screen (KombiScreen,
// drawn by KombiCanvas), the bytes typed into it, the waits that suspend the
// program until input or a timer comes, the bell, the panel that tells that
// the program has ended, and a fatal error shown on the page. The program's
// module (Emscripten's script and wasm file) finds all of it as Module.kombi.
// The program's wasm file is fetched and compiled while its script loads.
'use strict';

var Module = (function () {
  const body = document.body;
  const page = document.getElementById('page');
  const canvasElement = document.getElementById('screen');
  const panel = document.getElementById('panel');
  const panelText = document.getElementById('panel-text');
  const panelDetail = document.getElementById('panel-detail');
  const again = document.getElementById('again');
  const keyBox = document.getElementById('keys');
  const program = body.dataset.program;
  const titles = JSON.parse(body.dataset.titles || '{}');

  let failed = false;
  let accepting = true;  // typed bytes are kept for the program
  function showPanel(text, detail, fatal) {
    panel.hidden = false;
    panel.classList.toggle('fatal', fatal);
    panelText.textContent = text;
    panelDetail.textContent = detail || '';
  }
  // Whatever goes wrong is said on the page, never in the console alone.
  function fatal(what) {
    if (failed) return;
    failed = true;
    accepting = false;
    again.hidden = true;
    showPanel('Das Programm ist mit einem Fehler stehen geblieben und kann nicht weiterlaufen.', String(what), true);
  }
  window.addEventListener('error', (event) => fatal(event.message || event.error));
  window.addEventListener('unhandledrejection', (event) => fatal(event.reason));
  if (typeof WebAssembly !== 'object') {
    fatal('Dieser Browser kann kein WebAssembly ausführen.');
    return {};
  }
  // The wasm file, fetched and compiled at once, beside the program's script.
  let wasmModule = null;
  const compiled = WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(fetch(program + '.wasm', { credentials: 'same-origin' }))
    : fetch(program + '.wasm').then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes));
  compiled.catch(() => {});

  // What is typed waits here until the program takes it.
  const encoder = new TextEncoder();
  let queue = [];
  let queued = 0;
  let waiter = null;
  function arrive(bytes) {
    if (!accepting || bytes.length === 0) return;
    queue.push(bytes);
    queued += bytes.length;
    if (waiter) {
      const woken = waiter;
      waiter = null;
      clearTimeout(woken.timer);
      Promise.resolve().then(() => woken.wakeUp(1));
    }
  }
  const send = (text) => arrive(encoder.encode(text));

  const screen = new KombiScreen(send);
  const canvas = new KombiCanvas(canvasElement, screen);
  const input = new KombiInput({ screen, canvas: canvasElement, keyBox, send });
  const layout = new KombiLayout({ page, canvas: canvasElement, pad: document.getElementById('pad'),
    bar: document.getElementById('bar') });
  const reader = new KombiReader({ screen, lines: document.getElementById('reader-lines'),
    said: document.getElementById('reader-said'), region: document.getElementById('reader'),
    toggle: document.getElementById('reader-switch') });
  layout.onFit = () => canvas.schedule();
  canvas.schedule();

  // The keys go to the program wherever the page is clicked; on a touch
  // screen the soft keyboard comes only while a box asks for text (the
  // program shows the text cursor then), or when the pad's key asks for it.
  let softKeyboard = false;
  function focusKeys() {
    keyBox.inputMode = layout.touch && !softKeyboard && !screen.cursorVisible ? 'none' : 'text';
    if (document.activeElement !== keyBox) keyBox.focus({ preventScroll: true });
  }
  document.addEventListener('pointerup', (event) => {
    if (!event.target.closest('button')) focusKeys();
  });
  document.addEventListener('click', (event) => {
    if (!event.target.closest('button')) focusKeys();
  });
  let cursorShown = false;
  screen.onChange(() => {
    if (screen.cursorVisible === cursorShown) return;
    cursorShown = screen.cursorVisible;
    if (!layout.touch) return;
    keyBox.blur();
    focusKeys();
  });
  focusKeys();

  // The pad: its keys act on press, and never take the focus.
  for (const button of document.querySelectorAll('#pad [data-key]')) {
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      input.key(button.dataset.key);
    });
    button.addEventListener('click', (event) => {
      // A click from the keyboard or a screen reader, not from a pointer.
      if (event.detail === 0) input.key(button.dataset.key);
    });
  }
  document.getElementById('keyboard').addEventListener('click', () => {
    softKeyboard = !softKeyboard;
    keyBox.blur();
    focusKeys();
  });
  const fullscreen = document.getElementById('fullscreen');
  if (KombiLayout.fullscreenAvailable()) {
    fullscreen.hidden = false;
    fullscreen.addEventListener('click', () => {
      KombiLayout.toggleFullscreen();
      focusKeys();
    });
  }

  // The PC's speaker: about 800 Hz for a quarter of a second.
  let audio = null;
  screen.bell = () => {
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 800;
      volume.gain.value = 0.05;
      tone.connect(volume).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.25);
    } catch (e) {
      // No sound in this page: the bell stays silent.
    }
  };

  // A game running: leaving the page asks first.
  let running = null;
  window.addEventListener('beforeunload', (event) => {
    if (!running || running === program) return undefined;
    event.preventDefault();
    event.returnValue = '';
    return '';
  });

  let restart = null;
  again.addEventListener('click', () => {
    if (!restart) return;
    const go = restart;
    restart = null;
    panel.hidden = true;
    again.hidden = true;
    screen.reset();
    accepting = true;
    focusKeys();
    go();
  });

  const kombi = {
    screen,
    canvas,
    reader,
    layout,
    write(bytes) { screen.write(bytes); },
    inputWaiting() { return queued > 0; },
    waitForInput(timeoutMs, wakeUp) {
      if (queued > 0) return wakeUp(1);
      waiter = { wakeUp, timer: timeoutMs >= 0 ? setTimeout(() => { waiter = null; wakeUp(0); }, timeoutMs) : 0 };
    },
    readInput(size) {
      const out = new Uint8Array(Math.min(size, queued));
      let filled = 0;
      while (filled < out.length) {
        const first = queue[0];
        const take = Math.min(first.length, out.length - filled);
        out.set(first.subarray(0, take), filled);
        filled += take;
        if (take === first.length) queue.shift(); else queue[0] = first.subarray(take);
      }
      queued -= filled;
      return out;
    },
    dropInput() { queue = []; queued = 0; },
    programStarted(name) {
      running = name || program;
      document.title = titles[running] || running;
    },
    showEnd(status, explanation) {
      accepting = false;
      running = null;
      kombi.dropInput();
      const name = document.title;
      showPanel(status === 0 ? name + ' ist zu Ende.' : name + ' ist mit dem Status ' + status + ' zu Ende gegangen.',
                explanation.trim(), status !== 0);
      again.hidden = false;
      again.focus();
    },
    waitForRestart(wakeUp) { restart = wakeUp; },
  };

  // Once the page has come, it keeps itself for playing without a network.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', () => navigator.serviceWorker.register('kombi-offline.js').catch(() => {}));
  }

  showPanel('Wird geladen …', '', false);
  let started = false;
  if (location.protocol === 'file:') {
    fatal('Diese Seite muss von einem Webserver kommen: ein Browser lässt eine als Datei geöffnete Seite ihr ' +
          'Programm nicht laden. Den Ordner ausliefern (make run-web oder ein beliebiger Server für statische ' +
          'Dateien) und seine Adresse öffnen.');
  } else {
    // A program that neither starts nor fails in this time did not load.
    setTimeout(() => { if (!started) fatal('Das Programm ist nicht geladen worden.'); }, 30000);
  }
  return {
    kombi,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => fatal(what),
    instantiateWasm(imports, receive) {
      compiled.then((module) => { wasmModule = module; return WebAssembly.instantiate(module, imports); })
        .then((instance) => receive(instance, wasmModule))
        .catch((error) => fatal('Das Programm ist nicht geladen worden: ' + error));
      return {};
    },
    onRuntimeInitialized: () => {
      started = true;
      if (!failed) panel.hidden = true;
    },
  };
})();
