// The picture as large as the window lets it be, in the PC's 4:3, on load,
// on every change of the window's size and on a turn of the phone; on a
// touch screen the pad goes below it (portrait) or beside it (landscape),
// and the bar of buttons goes into the pad.
'use strict';

var KombiLayout = (function () {
  const aspect = 4 / 3;
  const padLeast = 150;  // the pad's least height (portrait) or width (landscape)

  function Layout({ page, canvas, pad, bar }) {
    this.page = page;
    this.canvas = canvas;
    this.pad = pad;
    this.bar = bar;
    this.touch = false;
    const fit = () => this.fit();
    window.addEventListener('resize', fit);
    window.addEventListener('orientationchange', fit);
    document.addEventListener('fullscreenchange', fit);
    const coarse = window.matchMedia('(any-pointer: coarse)');
    coarse.addEventListener('change', () => this.useTouch(coarse.matches));
    this.useTouch(coarse.matches || navigator.maxTouchPoints > 0);
  }

  // A touch screen shows the pad.
  Layout.prototype.useTouch = function (touch) {
    this.touch = touch;
    this.pad.hidden = !touch;
    if (touch) this.pad.appendChild(this.bar);
    else this.pad.after(this.bar);
    this.fit();
  };

  Layout.prototype.fit = function () {
    const width = document.documentElement.clientWidth;
    const height = document.documentElement.clientHeight;
    const landscape = width > height;
    this.page.classList.toggle('landscape', landscape);
    this.page.classList.toggle('touch', this.touch);
    // The bar of buttons takes its room beside the pad, or below the picture.
    let room = { width, height };
    if (this.touch) {
      if (landscape) room.width -= padLeast;
      else room.height -= padLeast;
    } else {
      room.height -= this.bar.offsetHeight;
    }
    let pictureWidth = Math.min(room.width, room.height * aspect);
    pictureWidth = Math.max(160, Math.floor(pictureWidth));
    const pictureHeight = Math.floor(pictureWidth / aspect);
    this.canvas.style.width = pictureWidth + 'px';
    this.canvas.style.height = pictureHeight + 'px';
    if (this.onFit) this.onFit();
    if (this.touch) {
      if (landscape) {
        this.pad.style.width = Math.max(padLeast, width - pictureWidth) + 'px';
        this.pad.style.height = height + 'px';
      } else {
        this.pad.style.width = width + 'px';
        this.pad.style.height = Math.max(padLeast, height - pictureHeight) + 'px';
      }
    }
  };

  Layout.fullscreenAvailable = function () {
    return Boolean(document.fullscreenEnabled && document.documentElement.requestFullscreen);
  };

  Layout.toggleFullscreen = function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
  };

  return Layout;
})();
