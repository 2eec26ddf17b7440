// What the page's tests share: a static server for a page's folder on a
// loopback port, headless Chromium through puppeteer-core, and the page's
// screen read back cell by cell.
import { mkdtemp, rm } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { serveFolder } from '../../platform/web/static_server.mjs';

// Serves folder on 127.0.0.1 at a free port, as `make run-web` serves it.
export async function serve(folder) {
  const server = await serveFolder(folder);
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

export function chromiumPath() {
  if (process.env.KOMBI_CHROMIUM) return process.env.KOMBI_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':').concat(['/usr/bin'])) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no Chromium found (install Debian\'s chromium)');
}

// Headless Chromium with a fresh profile; nothing of it reaches the network.
export async function launch() {
  const profile = await mkdtemp(path.join(tmpdir(), 'kombi-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
    pipe: true, protocolTimeout: 60000 });
  return {
    browser,
    async close() {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// Opens the page; every console message, page error, failed request and
// request outside the page's own server is kept.
export async function open(browser, url, { width = 900, height = 700 } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  const messages = [];
  page.on('console', (message) => messages.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => messages.push(`pageerror: ${error.message}`));
  page.on('requestfailed', (request) => messages.push(`requestfailed: ${request.url()}`));
  // Everything the page loads comes from its own folder.
  const origin = new URL(url).origin;
  page.on('request', (request) => {
    if (!request.url().startsWith(origin) && !request.url().startsWith('data:')) {
      messages.push(`request elsewhere: ${request.url()}`);
    }
  });
  await page.goto(url, { waitUntil: 'load' });
  return { page, messages };
}

// The page's screen: text rows and, for each cell, the colours as DOS
// colour numbers (text 0-15, background 0-7), read from the page's cells.
export async function cells(page) {
  return page.evaluate(() => {
    const screen = Module.kombi.screen;
    const text = [];
    const colours = [];
    for (let y = 0; y < 25; y++) {
      const row = screen.text(y);
      text.push(row);
      const rowColours = [];
      for (let x = 0; x < 80; x++) {
        const attribute = screen.attributes[y * 80 + x];
        rowColours.push({ fg: attribute & 0x0f, bg: attribute >> 4 & 0x07, blank: row[x] === ' ' });
      }
      colours.push(rowColours);
    }
    return { text, colours };
  });
}

// The tests wait for what the page shows, never for a time. The bound of a
// wait is there only to report a hang, and leaves a busy machine room.
export const hangBound = 60000;

// What the page shows, for a failure's report: the screen and the panel.
export async function pageState(page) {
  return page.evaluate(() => {
    const rows = typeof Module !== 'undefined' && Module.kombi && Module.kombi.screen
      ? Array.from({ length: 25 }, (_, y) => Module.kombi.screen.text(y)).join('\n') : '(no screen)';
    const panel = document.getElementById('panel');
    return `${rows}\npanel: ${panel && !panel.hidden ? panel.innerText : '(hidden)'}`;
  }).catch((error) => `(the page cannot be read: ${error.message})`);
}

// Waits until the screen's text holds what; a hang fails with the page's state.
export async function waitForText(page, what, timeout = hangBound) {
  await page.waitForFunction((wanted) => {
    if (typeof Module === 'undefined' || !Module.kombi || !Module.kombi.screen) return false;
    for (let y = 0; y < 25; y++) {
      if (Module.kombi.screen.text(y).includes(wanted)) return true;
    }
    return false;
  }, { timeout, polling: 50 }, what).catch(async (error) => {
    throw new Error(`"${what}" did not come (${error.message}); the page shows:\n${await pageState(page)}`);
  });
}

// Reads with look until done says the state has come, and gives its last
// reading; the caller asserts on it.
export async function until(look, done) {
  const bound = Date.now() + hangBound;
  let seen = await look();
  while (!done(seen) && Date.now() < bound) {
    await new Promise((resolve) => setTimeout(resolve, 100));
    seen = await look();
  }
  return seen;
}

export async function screenText(page) {
  return (await cells(page)).text.join('\n');
}
