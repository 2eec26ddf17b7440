// The page's screen: 80 x 25 cells of code page 437, each a character and a
// PC attribute (text colour 0-15, background 0-7, blink), written by the
// escape sequences the terminal machine's presenter sends: cursor moves,
// colours by the sixteen ANSI numbers, erase and repeat, the cursor's
// visibility and shape, the mouse modes. A device-attributes request is
// answered as a VT100 would, once all before it is on the screen.
'use strict';

var KombiScreen = (function () {
  const columns = 80;
  const rows = 25;
  // ANSI colour numbers 0-7 to the PC's.
  const dosOfAnsi = [0, 4, 2, 6, 1, 5, 3, 7];

  function codeTable() {
    const table = new Map();
    Array.from(kombiFont.characters).forEach((character, code) => {
      if (!table.has(character)) table.set(character, code);
    });
    table.set(' ', 0x20);
    return table;
  }

  function Screen(answer) {
    this.answer = answer;  // bytes the terminal sends back
    this.codes = new Uint8Array(columns * rows).fill(0x20);
    this.attributes = new Uint8Array(columns * rows).fill(0x07);
    this.codeOf = codeTable();
    this.decoder = new TextDecoder();
    this.changed = true;
    this.version = 0;  // counts the writes that changed something
    this.listeners = [];
    this.reset();
  }

  Screen.prototype.reset = function () {
    this.codes.fill(0x20);
    this.attributes.fill(0x07);
    this.row = 0;
    this.col = 0;
    this.wrapPending = false;
    this.pen = { fg: 7, bg: 0, blink: false, reverse: false };
    this.cursorVisible = true;
    this.cursorBlock = false;
    this.mouse = { press: false, drag: false, sgr: false };
    this.last = 0x20;
    this.state = 'text';
    this.sequence = '';
    this.touch();
  };

  Screen.prototype.onChange = function (listener) { this.listeners.push(listener); };

  Screen.prototype.touch = function () {
    this.changed = true;
    this.version++;
  };

  Screen.prototype.attribute = function () {
    const pen = this.pen;
    let fg = pen.fg;
    let bg = pen.bg;
    if (pen.reverse) [fg, bg] = [bg & 7, fg & 7];
    return (pen.blink ? 0x80 : 0) | (bg & 7) << 4 | fg;
  };

  Screen.prototype.put = function (code) {
    if (this.wrapPending) {
      this.wrapPending = false;
      this.col = 0;
      this.lineFeed();
    }
    const at = this.row * columns + this.col;
    this.codes[at] = code;
    this.attributes[at] = this.attribute();
    this.last = code;
    if (this.col === columns - 1) this.wrapPending = true; else this.col++;
  };

  Screen.prototype.lineFeed = function () {
    if (this.row < rows - 1) {
      this.row++;
      return;
    }
    this.codes.copyWithin(0, columns);
    this.attributes.copyWithin(0, columns);
    this.erase(columns * (rows - 1), columns);
  };

  Screen.prototype.erase = function (from, count) {
    const end = Math.min(from + count, columns * rows);
    this.codes.fill(0x20, from, end);
    this.attributes.fill(this.attribute() & 0x70 | 0x07, from, end);
  };

  Screen.prototype.moveTo = function (row, col) {
    this.row = Math.max(0, Math.min(rows - 1, row));
    this.col = Math.max(0, Math.min(columns - 1, col));
    this.wrapPending = false;
  };

  Screen.prototype.write = function (bytes) {
    const text = this.decoder.decode(bytes, { stream: true });
    for (const character of text) this.take(character);
    this.touch();
    for (const listener of this.listeners) listener();
  };

  Screen.prototype.take = function (character) {
    if (this.state === 'escape') {
      this.state = 'text';
      if (character === '[') {
        this.state = 'csi';
        this.sequence = '';
      } else if (character === 'D') {
        const col = this.col;
        this.lineFeed();
        this.moveTo(this.row, col);
      } else if (character === 'c') {
        this.reset();
      } else if ('()*+'.includes(character)) {
        this.state = 'charset';  // a character set chosen: all is shown as code page 437
      } else if (character === ']') {
        this.state = 'string';
      }
      return;
    }
    if (this.state === 'charset') {
      this.state = 'text';
      return;
    }
    if (this.state === 'string') {
      // An operating system command, to its BEL or ST: nothing to show.
      if (character === '\x07') this.state = 'text';
      else if (character === '\x1b') this.state = 'escape';
      return;
    }
    if (this.state === 'csi') {
      if (character >= '@' && character <= '~') {
        this.state = 'text';
        this.control(this.sequence, character);
      } else {
        this.sequence += character;
      }
      return;
    }
    switch (character) {
      case '\x1b': this.state = 'escape'; return;
      case '\r': this.moveTo(this.row, 0); return;
      case '\n': this.wrapPending = false; this.lineFeed(); this.col = 0; return;
      case '\b': this.moveTo(this.row, this.col - 1); return;
      case '\x07': if (this.bell) this.bell(); return;
      default: break;
    }
    if (character < ' ') return;
    const code = this.codeOf.get(character);
    this.put(code === undefined ? 0x3f : code);
  };

  Screen.prototype.control = function (sequence, final) {
    const isPrivate = sequence.startsWith('?');
    const space = sequence.endsWith(' ');
    const numbers = sequence.replace(/[? ]/g, '').split(';').map((n) => (n === '' ? 0 : Number(n)));
    const n = Math.max(1, numbers[0] || 0);
    if (isPrivate) {
      if (final === 'h' || final === 'l') this.mode(numbers, final === 'h');
      return;
    }
    if (space) {
      if (final === 'q') this.cursorBlock = numbers[0] <= 2;
      return;
    }
    switch (final) {
      case 'H': case 'f': this.moveTo((numbers[0] || 1) - 1, (numbers[1] || 1) - 1); break;
      case 'A': this.moveTo(this.row - n, this.col); break;
      case 'B': this.moveTo(this.row + n, this.col); break;
      case 'C': this.moveTo(this.row, this.col + n); break;
      case 'D': this.moveTo(this.row, this.col - n); break;
      case 'G': this.moveTo(this.row, n - 1); break;
      case 'd': this.moveTo(n - 1, this.col); break;
      case 'X': this.erase(this.row * columns + this.col, Math.min(n, columns - this.col)); break;
      case 'b': for (let i = 0; i < n; i++) this.put(this.last); break;
      case 'J':
        if (numbers[0] === 2) this.erase(0, columns * rows);
        else if (numbers[0] === 0) this.erase(this.row * columns + this.col, columns * rows);
        break;
      case 'K': this.erase(this.row * columns + this.col, columns - this.col); break;
      case 'm': this.rendition(numbers); break;
      case 'c': if (numbers[0] === 0) this.answer('\x1b[?1;2c'); break;
      default: break;
    }
  };

  Screen.prototype.mode = function (numbers, on) {
    for (const number of numbers) {
      if (number === 25) this.cursorVisible = on;
      else if (number === 1000) this.mouse.press = on;
      else if (number === 1002) this.mouse.drag = on;
      else if (number === 1006) this.mouse.sgr = on;
    }
  };

  Screen.prototype.rendition = function (numbers) {
    const pen = this.pen;
    for (const n of numbers) {
      if (n === 0) Object.assign(pen, { fg: 7, bg: 0, blink: false, reverse: false });
      else if (n === 5) pen.blink = true;
      else if (n === 25) pen.blink = false;
      else if (n === 7) pen.reverse = true;
      else if (n === 27) pen.reverse = false;
      else if (n >= 30 && n <= 37) pen.fg = dosOfAnsi[n - 30];
      else if (n >= 90 && n <= 97) pen.fg = 8 | dosOfAnsi[n - 90];
      else if (n === 39) pen.fg = 7;
      else if (n >= 40 && n <= 47) pen.bg = dosOfAnsi[n - 40];
      else if (n >= 100 && n <= 107) pen.bg = dosOfAnsi[n - 100];
      else if (n === 49) pen.bg = 0;
    }
  };

  // Row y's text, a character a cell.
  Screen.prototype.text = function (y) {
    let line = '';
    for (let x = 0; x < columns; x++) line += kombiFont.characters[this.codes[y * columns + x]] || ' ';
    return line.replace(/[\0\u00a0]/g, ' ');
  };

  // The runs of cells on one background, with text and no frame in them,
  // that stand out from what is on either side (a bar in a menu, a title in
  // a box): on each side a cell of another background, the same on both.
  // Each is { row, from, to, text }.
  Screen.prototype.highlights = function () {
    const found = [];
    for (let row = 0; row < rows; row++) {
      const base = row * columns;
      for (let from = 1; from < columns - 1;) {
        const background = this.attributes[base + from] & 0x70;
        let to = from;
        while (to + 1 < columns - 1 && (this.attributes[base + to + 1] & 0x70) === background) to++;
        const left = this.attributes[base + from - 1] & 0x70;
        const right = this.attributes[base + to + 1] & 0x70;
        const text = this.text(row).slice(from, to + 1).trim();
        if (left === right && left !== background && /[0-9A-Za-zÄÖÜäöüß]/.test(text) &&
            !/[\u2500-\u257f]/.test(text)) {
          found.push({ row, from, to, text });
        }
        from = to + 1;
      }
    }
    return found;
  };

  // The highlight at a cell, or null.
  Screen.prototype.highlightAt = function (row, col) {
    return this.highlights().find((run) => run.row === row && run.from <= col && col <= run.to) || null;
  };

  return Screen;
})();
