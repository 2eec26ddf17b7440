// What the player does, as the bytes an xterm sends: keys from the keyboard
// (a hidden text box takes them, so that a phone's soft keyboard types into
// it too), pastes, the mouse on the picture in xterm's mouse reports, taps
// and long presses on a touch screen, and the on-screen pad's keys.
'use strict';

var KombiInput = (function () {
  // Keys by their names in keyboard events, as xterm sends them; a key with
  // a modifier sends CSI 1;m final or CSI n;m ~. Esc alone is the one key
  // whose byte also begins every other key's sequence: a key that comes
  // behind it before the program has read it (a busy machine) would be
  // taken for Alt with that key. The page knows it is a key of its own and
  // sends it as one, in the form CSI 27 u (with a modifier CSI 27;m u).
  const escapeKey = '\x1b[27u';
  const keys = {
    ArrowUp: '\x1b[A', ArrowDown: '\x1b[B', ArrowRight: '\x1b[C', ArrowLeft: '\x1b[D',
    Home: '\x1b[H', End: '\x1b[F', Insert: '\x1b[2~', Delete: '\x1b[3~', PageUp: '\x1b[5~', PageDown: '\x1b[6~',
    F1: '\x1bOP', F2: '\x1bOQ', F3: '\x1bOR', F4: '\x1bOS', F5: '\x1b[15~', F6: '\x1b[17~', F7: '\x1b[18~',
    F8: '\x1b[19~', F9: '\x1b[20~', F10: '\x1b[21~', F11: '\x1b[23~', F12: '\x1b[24~',
    Enter: '\r', Escape: escapeKey, Backspace: '\x7f', Tab: '\t',
  };
  const longPressMs = 500;
  const chooseClickMs = 120;

  function withModifiers(sequence, modifier) {
    if (modifier === 1) return sequence;
    let match = /^\x1b\[([A-H])$/.exec(sequence) || /^\x1bO([P-S])$/.exec(sequence);
    if (match) return `\x1b[1;${modifier}${match[1]}`;
    match = /^\x1b\[(\d+)([~u])$/.exec(sequence);
    if (match) return `\x1b[${match[1]};${modifier}${match[2]}`;
    return sequence;
  }

  // The bytes of a key event, or null for one the text box is to take.
  function keyBytes(event) {
    const modifier = 1 + (event.shiftKey ? 1 : 0) + (event.altKey ? 2 : 0) + (event.ctrlKey ? 4 : 0);
    if (event.key === 'Tab' && event.shiftKey) return '\x1b[Z';
    if (keys[event.key]) {
      const sequence = withModifiers(keys[event.key], modifier);
      return event.altKey && sequence.length === 1 ? '\x1b' + sequence : sequence;
    }
    if (event.key.length !== 1 || event.metaKey) return null;
    if (event.ctrlKey && !event.altKey) {
      const code = event.key.toUpperCase().charCodeAt(0);
      if (code === 0x5b) return escapeKey;  // Ctrl+[ is Esc
      if (code >= 0x40 && code <= 0x5f) return String.fromCharCode(code & 0x1f);
      if (event.key === ' ') return '\0';
      return null;
    }
    if (event.altKey && !event.ctrlKey) return '\x1b' + event.key;
    return event.ctrlKey ? null : event.key;
  }

  function Input({ screen, canvas, keyBox, send }) {
    this.screen = screen;
    this.canvas = canvas;
    this.keyBox = keyBox;
    this.send = send;
    this.lastTap = null;
    this.press = null;
    keyBox.addEventListener('keydown', (event) => this.keyDown(event));
    keyBox.addEventListener('input', (event) => this.typed(event));
    keyBox.addEventListener('compositionend', (event) => this.typedText(event.data));
    keyBox.addEventListener('paste', (event) => this.paste(event));
    canvas.addEventListener('pointerdown', (event) => this.pointerDown(event));
    canvas.addEventListener('pointermove', (event) => this.pointerMove(event));
    canvas.addEventListener('pointerup', (event) => this.pointerUp(event));
    canvas.addEventListener('pointercancel', (event) => this.pointerUp(event));
    // A right click belongs to the program, not to the page's menu.
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  Input.prototype.keyDown = function (event) {
    if (event.isComposing) return;
    const bytes = keyBytes(event);
    if (bytes === null) return;
    event.preventDefault();
    this.send(bytes);
  };

  // What a soft keyboard types arrives as input, not as keys.
  Input.prototype.typed = function (event) {
    if (event.isComposing) return;
    if (event.inputType === 'deleteContentBackward') this.send('\x7f');
    else if (event.inputType === 'insertLineBreak') this.send('\r');
    else if (event.data) this.typedText(event.data);
    this.keyBox.value = '';
  };

  Input.prototype.typedText = function (text) {
    if (text) this.send(text.replace(/\n/g, '\r'));
    this.keyBox.value = '';
  };

  // A paste is marked as one, so that what it holds is typed as text.
  Input.prototype.paste = function (event) {
    event.preventDefault();
    const text = (event.clipboardData && event.clipboardData.getData('text/plain')) || '';
    if (text) this.send('\x1b[200~' + text.replace(/\r?\n/g, '\r').replace(/\x1b\[201~/g, '') + '\x1b[201~');
  };

  // The pad's keys.
  Input.prototype.key = function (name) { this.send(keys[name]); };

  // --- the mouse and the touch screen ----------------------------------------

  Input.prototype.cellOf = function (event) {
    const box = this.canvas.getBoundingClientRect();
    const col = Math.floor((event.clientX - box.left) / box.width * 80);
    const row = Math.floor((event.clientY - box.top) / box.height * 25);
    return { col: Math.max(0, Math.min(79, col)), row: Math.max(0, Math.min(24, row)) };
  };

  Input.prototype.report = function (button, cell, pressed) {
    const mouse = this.screen.mouse;
    if (!mouse.press && !mouse.drag) return;
    if (mouse.sgr) {
      this.send(`\x1b[<${button};${cell.col + 1};${cell.row + 1}${pressed ? 'M' : 'm'}`);
    } else {
      const code = pressed ? button : 3;
      this.send('\x1b[M' + String.fromCharCode(32 + code, 33 + cell.col, 33 + cell.row));
    }
  };

  Input.prototype.pointerDown = function (event) {
    if (event.pointerType === 'touch' || event.pointerType === 'pen') return this.touchDown(event);
    if (event.button !== 0 && event.button !== 2 && event.button !== 1) return;
    const button = event.button === 2 ? 2 : event.button === 1 ? 1 : 0;
    this.canvas.setPointerCapture(event.pointerId);
    this.press = { button, cell: this.cellOf(event) };
    this.report(button, this.press.cell, true);
  };

  Input.prototype.pointerMove = function (event) {
    if (!this.press || event.pointerType === 'touch' || event.pointerType === 'pen') return;
    const cell = this.cellOf(event);
    if (cell.col === this.press.cell.col && cell.row === this.press.cell.row) return;
    this.press.cell = cell;
    if (this.screen.mouse.drag) this.report(32 + this.press.button, cell, true);
  };

  Input.prototype.pointerUp = function (event) {
    if (event.pointerType === 'touch' || event.pointerType === 'pen') return this.touchUp(event);
    if (!this.press) return;
    this.report(this.press.button, this.cellOf(event), false);
    this.press = null;
  };

  // A tap on the bar (a highlight, see KombiScreen) that the last tap was on
  // too chooses.
  Input.prototype.onTheBar = function (cell) {
    const last = this.lastTap;
    if (!last || last.row !== cell.row) return false;
    const bar = this.screen.highlightAt(cell.row, cell.col);
    return bar !== null && bar.from <= last.col && last.col <= bar.to;
  };

  // A tap is a left click; a tap on the bar that the last tap moved, or a
  // long press, is a right click: it chooses.
  Input.prototype.touchDown = function (event) {
    event.preventDefault();
    const cell = this.cellOf(event);
    const choosing = this.onTheBar(cell);
    const touch = { id: event.pointerId, cell, button: choosing ? 2 : 0, long: null };
    this.touch = touch;
    this.report(touch.button, cell, true);
    if (!choosing) {
      touch.long = setTimeout(() => {
        // Held: the left button goes up, the right one chooses.
        touch.long = null;
        this.report(0, cell, false);
        touch.button = 2;
        this.report(2, cell, true);
      }, longPressMs);
    }
  };

  Input.prototype.touchUp = function (event) {
    const touch = this.touch;
    if (!touch || touch.id !== event.pointerId) return;
    this.touch = null;
    if (touch.long) clearTimeout(touch.long);
    const cell = touch.cell;
    if (touch.button === 2) {
      // A right click the program can see: the button stays down a moment.
      setTimeout(() => this.report(2, cell, false), chooseClickMs);
      this.lastTap = null;
      return;
    }
    this.report(0, cell, false);
    this.lastTap = cell;
  };

  return Input;
})();
