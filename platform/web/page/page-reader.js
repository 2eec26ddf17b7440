// What the screen shows, for a screen reader: the screen's text, a line a
// row, and a live region that says what changes: the lines that came new
// (a box that opened, a number that changed) and what is highlighted (the
// bar of a menu). A switch turns it off (and on again); while it is off
// nothing of it is in the page's accessibility tree.
'use strict';

var KombiReader = (function () {
  const settleMs = 150;  // a picture drawn in pieces is read once it stands
  const mostLinesSaid = 12;

  function Reader({ screen, lines, said, region, toggle }) {
    this.screen = screen;
    this.lines = lines;
    this.liveRegion = said;
    this.region = region;
    this.toggle = toggle;
    this.timer = 0;
    this.shownVersion = -1;
    this.previous = null;  // the cells the last reading found
    this.said = '';
    const rows = [];
    for (let y = 0; y < 25; y++) {
      const row = document.createElement('div');
      lines.appendChild(row);
      rows.push(row);
    }
    this.rows = rows;
    let on = true;
    try {
      on = localStorage.getItem('kombi-reader') !== 'off';
    } catch (e) {
      // No storage: the switch starts on.
    }
    toggle.addEventListener('click', () => this.switchTo(!this.on));
    screen.onChange(() => this.schedule());
    this.switchTo(on);
  }

  Reader.prototype.switchTo = function (on) {
    this.on = on;
    this.region.hidden = !on;
    this.toggle.setAttribute('aria-pressed', String(on));
    this.toggle.textContent = on ? 'Vorlesen: an' : 'Vorlesen: aus';
    try {
      localStorage.setItem('kombi-reader', on ? 'on' : 'off');
    } catch (e) {
      // Not kept.
    }
    if (on) this.schedule();
  };

  Reader.prototype.schedule = function () {
    if (!this.on) return;
    clearTimeout(this.timer);
    this.timer = setTimeout(() => this.read(), settleMs);
  };

  Reader.prototype.read = function () {
    const screen = this.screen;
    if (screen.version === this.shownVersion) return;
    this.shownVersion = screen.version;
    const news = [];
    for (let y = 0; y < 25; y++) {
      // Shades and frames say nothing.
      const text = screen.text(y).replace(/[░▒▓█▄▀▌▐│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌]/g, ' ')
        .replace(/\s+/g, ' ').trim();
      if (this.rows[y].textContent === text) continue;
      this.rows[y].textContent = text;
      if (text) news.push(text);
    }
    const bar = this.highlighted();
    const chosen = bar ? 'Gewählt: ' + bar.text : '';
    if (news.length > 0 || chosen !== this.said) {
      this.said = chosen;
      const lines = news.slice(0, mostLinesSaid).filter((line) => line !== (bar && bar.text));
      if (chosen) lines.push(chosen);
      this.liveRegion.replaceChildren(...lines.map((line) => {
        const said = document.createElement('p');
        said.textContent = line;
        return said;
      }));
    }
    this.previous = { codes: screen.codes.slice(), attributes: screen.attributes.slice() };
  };

  // The highlight that moved (its cells changed colour but kept their text:
  // the bar of a menu), the lowest such; else the one said before, where it
  // still stands; else the lowest on the screen.
  Reader.prototype.highlighted = function () {
    const screen = this.screen;
    const runs = screen.highlights();
    if (runs.length === 0) return null;
    const previous = this.previous;
    if (previous) {
      const moved = runs.filter((run) => {
        let recoloured = false;
        for (let at = run.row * 80 + run.from; at <= run.row * 80 + run.to; at++) {
          if (previous.codes[at] !== screen.codes[at]) return false;
          if (previous.attributes[at] !== screen.attributes[at]) recoloured = true;
        }
        return recoloured;
      });
      if (moved.length > 0) return moved[moved.length - 1];
      const stayed = runs.find((run) => 'Gewählt: ' + run.text === this.said);
      if (stayed) return stayed;
    }
    return runs[runs.length - 1];
  };

  return Reader;
})();
