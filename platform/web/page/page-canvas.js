// The screen drawn as the PC's VGA draws its text mode: 720 x 400 pixels,
// cells of 9 x 16 from the 8 x 16 font, the ninth column of the line
// characters (0xC0-0xDF) a copy of the eighth so that lines join, the
// sixteen colours of the PC's palette, blinking text and the cursor at the
// PC's pace. The picture is shown on the page's canvas at the size the page
// gives it: first enlarged to the largest whole multiple that fits, pixel
// for pixel, then smoothly by what is left, so that it stays sharp at any
// size and a shade's fine pattern shows no stripes.
'use strict';

var KombiCanvas = (function () {
  const cellWidth = 9;
  const cellHeight = 16;
  const width = 80 * cellWidth;
  const height = 25 * cellHeight;
  // The PC's text palette, as red, green, blue.
  const palette = [
    0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
    0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
  ];
  // The VGA's frame is 1/70 s; text blinks every 32 frames, the cursor
  // every 16.
  const frameMs = 1000 / 70.086;
  const blinkMs = 16 * frameMs;
  const cursorMs = 8 * frameMs;

  function decodeFont() {
    const bits = atob(kombiFont.glyphs);
    const font = new Uint8Array(bits.length);
    for (let i = 0; i < bits.length; i++) font[i] = bits.charCodeAt(i);
    return font;
  }

  function Canvas(element, screen) {
    this.element = element;
    this.source = document.createElement('canvas');
    this.source.width = width;
    this.source.height = height;
    this.context = this.source.getContext('2d', { alpha: false });
    this.enlarged = document.createElement('canvas');
    this.shown = element.getContext('2d', { alpha: false });
    this.size = { width: 0, height: 0 };
    this.image = this.context.createImageData(width, height);
    this.pixels = new Uint32Array(this.image.data.buffer);
    // Colours as the canvas's bytes (red first in memory).
    this.colours = palette.map((rgb) => 0xff000000 | (rgb & 0xff) << 16 | (rgb & 0xff00) | rgb >> 16);
    this.font = decodeFont();
    this.screen = screen;
    this.shownCodes = new Int16Array(2000).fill(-1);
    this.shownAttributes = new Int16Array(2000).fill(-1);
    this.blinkOn = true;
    this.cursorOn = true;
    this.cursorAt = -1;
    this.blinkingCells = 0;
    this.scheduled = false;
    this.tick = this.tick.bind(this);
    screen.onChange(() => this.schedule());
    this.schedule();
    setInterval(() => this.blink(), cursorMs);
  }

  Canvas.prototype.blink = function () {
    const now = performance.now();
    const blinkOn = Math.floor(now / blinkMs) % 2 === 0;
    const cursorOn = Math.floor(now / cursorMs) % 2 === 0;
    if (blinkOn === this.blinkOn && cursorOn === this.cursorOn) return;
    const blinking = blinkOn !== this.blinkOn && this.blinkingCells > 0;
    this.blinkOn = blinkOn;
    this.cursorOn = cursorOn;
    // Nothing blinks and no cursor shows: nothing to draw.
    if (!blinking && this.cursorAt < 0) return;
    // Only the cells that blink are drawn again, and the cursor's.
    if (blinking) {
      const attributes = this.screen.attributes;
      for (let i = 0; i < 2000; i++) if (attributes[i] & 0x80) this.shownCodes[i] = -1;
    }
    if (this.cursorAt >= 0) this.shownCodes[this.cursorAt] = -1;
    this.schedule();
  };

  Canvas.prototype.schedule = function () {
    if (this.scheduled) return;
    this.scheduled = true;
    requestAnimationFrame(this.tick);
  };

  Canvas.prototype.tick = function () {
    this.scheduled = false;
    const resized = this.resized();
    if (this.draw() || resized) this.show();
  };

  // The page's canvas as many pixels as the device shows in its place.
  Canvas.prototype.resized = function () {
    const box = this.element.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(box.width * ratio));
    const h = Math.max(1, Math.round(box.height * ratio));
    if (w === this.size.width && h === this.size.height) return false;
    this.size = { width: w, height: h };
    this.element.width = w;
    this.element.height = h;
    this.enlarged.width = width * Math.max(1, Math.floor(w / width));
    this.enlarged.height = height * Math.max(1, Math.floor(h / height));
    return true;
  };

  Canvas.prototype.show = function () {
    const enlarged = this.enlarged.getContext('2d', { alpha: false });
    enlarged.imageSmoothingEnabled = false;
    enlarged.drawImage(this.source, 0, 0, this.enlarged.width, this.enlarged.height);
    this.shown.imageSmoothingEnabled = true;
    this.shown.imageSmoothingQuality = 'high';
    this.shown.drawImage(this.enlarged, 0, 0, this.size.width, this.size.height);
  };

  // Draws what changed since the last picture; true when anything did.
  Canvas.prototype.draw = function () {
    const screen = this.screen;
    const cursorAt = screen.cursorVisible ? screen.row * 80 + screen.col : -1;
    if (cursorAt !== this.cursorAt) {
      if (this.cursorAt >= 0) this.shownCodes[this.cursorAt] = -1;
      if (cursorAt >= 0) this.shownCodes[cursorAt] = -1;
      this.cursorAt = cursorAt;
    }
    let top = 25;
    let bottom = -1;
    let blinkingCells = 0;
    for (let i = 0; i < 2000; i++) {
      const code = screen.codes[i];
      const attribute = screen.attributes[i];
      if (attribute & 0x80) blinkingCells++;
      if (code === this.shownCodes[i] && attribute === this.shownAttributes[i]) continue;
      this.shownCodes[i] = code;
      this.shownAttributes[i] = attribute;
      this.cell(i, code, attribute, i === cursorAt);
      const row = Math.floor(i / 80);
      top = Math.min(top, row);
      bottom = Math.max(bottom, row);
    }
    this.blinkingCells = blinkingCells;
    if (bottom < 0) return false;
    this.context.putImageData(this.image, 0, 0, 0, top * cellHeight, width, (bottom - top + 1) * cellHeight);
    return true;
  };

  Canvas.prototype.cell = function (index, code, attribute, cursor) {
    const fg = this.colours[attribute & 0x0f];
    const bg = this.colours[attribute >> 4 & 0x07];
    const hidden = (attribute & 0x80) !== 0 && !this.blinkOn;
    const lineCharacter = code >= 0xc0 && code <= 0xdf;
    const x0 = (index % 80) * cellWidth;
    let at = Math.floor(index / 80) * cellHeight * width + x0;
    const glyph = code * 16;
    for (let y = 0; y < cellHeight; y++, at += width) {
      let bits = hidden ? 0 : this.font[glyph + y];
      // The cursor: the last two lines, or the whole cell for a block one.
      if (cursor && this.cursorOn && (this.screen.cursorBlock || y >= 14)) bits = 0xff;
      for (let x = 0; x < 8; x++) this.pixels[at + x] = bits & (0x80 >> x) ? fg : bg;
      const ninth = lineCharacter && (bits & 1) !== 0;
      this.pixels[at + 8] = ninth || (cursor && this.cursorOn && bits === 0xff) ? fg : bg;
    }
  };

  return Canvas;
})();
