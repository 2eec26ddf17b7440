// How soon the page is usable, and what it loads, beside xterm.js alone
// writing the same screen: each page opened afresh in headless Chromium
// (no cache, no service worker), over loopback and over a link throttled to
// 10 Mbit/s with 40 ms of latency (the browser's own network emulation),
// served compressed as a web server would (gzip over http). The menu is
// usable once the launcher waits for its first key with the menu on the
// screen; xterm.js's screen once it has written and drawn the launcher's
// bytes up to that moment. The median of several runs.
//   node bench/web_start_bench.mjs BUILD/web/page
import { mkdtemp, writeFile, copyFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch } from '../tests/web/browser.mjs';

const folder = path.resolve(process.argv[2] || 'build-web/page');
const runs = Number(process.env.KOMBI_BENCH_RUNS || 5);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const xtermFolder = path.join(root, 'node_modules', '@xterm', 'xterm');
const links = [
  { name: 'loopback', conditions: null },
  { name: '10 Mbit/s, 40 ms', conditions: { offline: false, latency: 40, downloadThroughput: 10e6 / 8,
    uploadThroughput: 10e6 / 8 } },
];

// Before the page's scripts: the bytes the program writes are kept, and the
// moment it first waits for a key with the menu on the screen.
function watchThePage() {
  let module;
  window.kombiBench = { written: [], usableMs: null };
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      const kombi = value && value.kombi;
      if (!kombi || kombi.benchWatched) return;
      kombi.benchWatched = true;
      const write = kombi.write;
      kombi.write = (bytes) => {
        window.kombiBench.written.push(Array.from(bytes));
        write(bytes);
      };
      const wait = kombi.waitForInput;
      kombi.waitForInput = (timeout, wakeUp) => {
        if (window.kombiBench.usableMs === null && timeout < 0) {
          const rows = Array.from({ length: 25 }, (_, y) => kombi.screen.text(y)).join('');
          if (rows.includes('<Ende>')) window.kombiBench.usableMs = performance.now();
        }
        return wait(timeout, wakeUp);
      };
    },
  });
}

async function measure(browser, url, link, ready) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const client = await page.createCDPSession();
  await client.send('Network.enable');
  await client.send('Network.setCacheDisabled', { cacheDisabled: true });
  await client.send('Network.setBypassServiceWorker', { bypass: true });
  if (link.conditions) await client.send('Network.emulateNetworkConditions', link.conditions);
  const loaded = new Map();
  const sizes = new Map();
  client.on('Network.responseReceived', (event) => sizes.set(event.requestId, event.response.url));
  client.on('Network.loadingFinished', (event) => {
    const url = sizes.get(event.requestId);
    if (url) loaded.set(path.basename(new URL(url).pathname) || 'index.html', event.encodedDataLength);
  });
  await page.evaluateOnNewDocument(watchThePage);
  await page.goto(url, { waitUntil: 'load' });
  const usableMs = await ready(page);
  // What the page loads after it is usable (the service worker's copies
  // are not asked for here) is counted too.
  await new Promise((resolve) => setTimeout(resolve, 200));
  const result = { usableMs, loaded, page };
  result.close = () => context.close();
  return result;
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// xterm.js alone: its script and style, and a page that writes the bytes.
async function xtermPage(bytes) {
  const dir = await mkdtemp(path.join(tmpdir(), 'kombi-xterm-'));
  await copyFile(path.join(xtermFolder, 'lib', 'xterm.js'), path.join(dir, 'xterm.js'));
  await copyFile(path.join(xtermFolder, 'css', 'xterm.css'), path.join(dir, 'xterm.css'));
  await writeFile(path.join(dir, 'index.html'), `<!doctype html>
<html lang="de"><head><meta charset="utf-8"><title>xterm.js</title>
<link rel="stylesheet" href="xterm.css"></head><body><div id="screen"></div>
<script src="xterm.js"></script>
<script>
const bytes = new Uint8Array(${JSON.stringify(bytes)});
const terminal = new Terminal({ cols: 80, rows: 25, scrollback: 0, fontSize: 16 });
terminal.open(document.getElementById('screen'));
window.kombiBench = { usableMs: null };
terminal.write(bytes, () => requestAnimationFrame(() => { window.kombiBench.usableMs = performance.now(); }));
</script></body></html>
`);
  return dir;
}

const waitUsable = async (page) => {
  await page.waitForFunction(() => window.kombiBench && window.kombiBench.usableMs !== null,
    { timeout: 60000, polling: 20 });
  return page.evaluate(() => window.kombiBench.usableMs);
};

const chromium = await launch();
const ours = await serve(folder);
let theirsFolder = null;
let theirs = null;
try {
  // The launcher's bytes up to its menu, as the page received them.
  const first = await measure(chromium.browser, ours.url, links[0], waitUsable);
  const written = await first.page.evaluate(() => window.kombiBench.written.flat());
  await first.close();
  theirsFolder = await xtermPage(written);
  theirs = await serve(theirsFolder);
  console.log(`the launcher's screen up to its menu: ${written.length} bytes of the presenter's`);

  const bytes = {};
  for (const link of links) {
    const times = { page: [], xterm: [] };
    for (let run = 0; run < runs; run++) {
      for (const [which, server] of [['page', ours], ['xterm', theirs]]) {
        const result = await measure(chromium.browser, server.url, link, waitUsable);
        times[which].push(result.usableMs);
        if (!bytes[which]) bytes[which] = result.loaded;
        await result.close();
      }
    }
    const page = median(times.page);
    const xterm = median(times.xterm);
    console.log(`${link.name.padEnd(17)} menu usable after ${page.toFixed(0).padStart(5)} ms, ` +
      `xterm.js alone ${xterm.toFixed(0).padStart(5)} ms: ${(page / xterm).toFixed(2)}x ` +
      `(medians of ${runs}; page ${times.page.map((t) => t.toFixed(0)).join(' ')}, ` +
      `xterm.js ${times.xterm.map((t) => t.toFixed(0)).join(' ')})`);
  }
  const total = (loaded) => [...loaded.values()].reduce((sum, n) => sum + n, 0);
  for (const which of ['page', 'xterm']) {
    const list = [...bytes[which]].sort().map(([name, n]) => `${name} ${n}`).join(', ');
    console.log(`${which === 'page' ? 'the page' : 'xterm.js alone'} loads ${total(bytes[which])} bytes ` +
      `over the wire (gzip, with headers): ${list}`);
  }
  console.log(`bytes: the page ${(total(bytes.page) / total(bytes.xterm)).toFixed(2)}x xterm.js alone`);
} finally {
  await chromium.close();
  ours.close();
  if (theirs) theirs.close();
  if (theirsFolder) await rm(theirsFolder, { recursive: true, force: true });
}
