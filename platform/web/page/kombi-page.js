// The page around a program on the web machine: the terminal it shows its
// screen in (xterm.js), the bytes typed into it, the waits that suspend the
// program until input or a timer comes, the bell, the panel that tells that
// the program has ended, and a fatal error shown on the page. The program's
// module (Emscripten's script and wasm file) finds all of it as Module.kombi.
'use strict';

var Module = (function () {
  const screen = document.getElementById('screen');
  const panel = document.getElementById('panel');
  const panelText = document.getElementById('panel-text');
  const panelDetail = document.getElementById('panel-detail');
  const again = document.getElementById('again');

  // The VGA text palette, in the terminal's ANSI order.
  const vga = {
    black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
    blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
    brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
    brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
  };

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
    showPanel('The program stopped with an error and cannot go on.', String(what), true);
  }
  window.addEventListener('error', (event) => fatal(event.message || event.error));
  window.addEventListener('unhandledrejection', (event) => fatal(event.reason));
  if (typeof WebAssembly !== 'object' || typeof Terminal !== 'function') {
    fatal(typeof Terminal !== 'function' ? 'The terminal (xterm.js) did not load.'
                                         : 'This browser cannot run WebAssembly.');
    return {};
  }

  const terminal = new Terminal({
    cols: 80, rows: 25, scrollback: 0, cursorBlink: false, cursorStyle: 'underline',
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    fontSize: 16, lineHeight: 1, letterSpacing: 0, theme: Object.assign({ background: '#000000',
    foreground: '#aaaaaa', cursor: '#aaaaaa' }, vga), allowTransparency: false,
  });
  terminal.open(screen);
  terminal.focus();
  // A right click belongs to the program, not to the page's menu.
  screen.addEventListener('contextmenu', (event) => event.preventDefault());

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
  terminal.onData((text) => arrive(encoder.encode(text)));
  terminal.onBinary((text) => arrive(Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xff)));

  // The PC's speaker: about 800 Hz for a quarter of a second.
  let audio = null;
  terminal.onBell(() => {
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
  });

  let restart = null;
  again.addEventListener('click', () => {
    if (!restart) return;
    const go = restart;
    restart = null;
    panel.hidden = true;
    again.hidden = true;
    terminal.reset();
    accepting = true;
    terminal.focus();
    go();
  });

  const kombi = {
    terminal,
    write(bytes) { terminal.write(bytes); },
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
    programStarted(name) { if (name) document.title = name; },
    showEnd(status, explanation) {
      accepting = false;
      kombi.dropInput();
      const name = document.title;
      showPanel(status === 0 ? name + ' has ended.' : name + ' has ended with status ' + status + '.',
                explanation.trim(), status !== 0);
      again.hidden = false;
      again.focus();
    },
    waitForRestart(wakeUp) { restart = wakeUp; },
  };

  showPanel('Loading…', '', false);
  let started = false;
  if (location.protocol === 'file:') {
    fatal('This page must come from a web server: a browser does not let a page opened as a file load its ' +
          'program. Serve the folder (make run-web, or any static file server) and open its address.');
  } else {
    // A program that neither starts nor fails in this time did not load.
    setTimeout(() => { if (!started) fatal('The program did not load.'); }, 30000);
  }
  return {
    kombi,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => fatal(what),
    onRuntimeInitialized: () => {
      started = true;
      if (!failed) panel.hidden = true;
    },
  };
})();
