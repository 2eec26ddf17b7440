// The web page at rest, in headless Chromium: the bytes it loads, the time
// from opening it to a usable menu, and the processor time the page's main
// thread spends in 3 s while the launcher waits at its menu, from the
// browser's own performance metrics, beside an empty page's.
//   node bench/web_idle_bench.mjs BUILD/web/page
import path from 'node:path';
import { serve, launch, waitForText } from '../tests/web/browser.mjs';

const folder = path.resolve(process.argv[2] || 'build-web/page');
const idleSeconds = 3;

const server = await serve(folder);
const chromium = await launch();
try {
  const page = await chromium.browser.newPage();
  const client = await page.createCDPSession();
  await client.send('Network.enable');
  await client.send('Performance.enable');
  const loaded = new Map();
  const urls = new Map();
  client.on('Network.responseReceived', (event) => urls.set(event.requestId, event.response.url));
  client.on('Network.loadingFinished', (event) => {
    const url = urls.get(event.requestId);
    if (url) loaded.set(path.basename(new URL(url).pathname) || 'index.html', event.encodedDataLength);
  });

  await page.goto(server.url, { waitUntil: 'load' });
  await waitForText(page, '<Ende>', 30000);
  // The menu is usable once the program waits for its first key.
  const usableMs = await page.evaluate(() => performance.now());
  await new Promise((resolve) => setTimeout(resolve, 500));

  const metrics = async () => Object.fromEntries((await client.send('Performance.getMetrics')).metrics
    .map((metric) => [metric.name, metric.value]));
  const before = await metrics();
  await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
  const after = await metrics();

  // The same 3 s of an empty page, for comparison: what the browser spends
  // on any page it holds open.
  const blank = await chromium.browser.newPage();
  const blankClient = await blank.createCDPSession();
  await blankClient.send('Performance.enable');
  await blank.goto('about:blank');
  const blankMetrics = async () => Object.fromEntries((await blankClient.send('Performance.getMetrics')).metrics
    .map((metric) => [metric.name, metric.value]));
  const blankBefore = await blankMetrics();
  await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
  const blankAfter = await blankMetrics();

  let total = 0;
  for (const [name, bytes] of [...loaded].sort()) {
    console.log(`loaded ${name.padEnd(16)} ${String(bytes).padStart(8)} bytes`);
    total += bytes;
  }
  console.log(`loaded in all            ${String(total).padStart(8)} bytes`);
  console.log(`menu usable after        ${usableMs.toFixed(0).padStart(8)} ms from opening the page`);
  for (const name of ['TaskDuration', 'ScriptDuration', 'LayoutDuration', 'RecalcStyleDuration']) {
    const ms = (after[name] - before[name]) * 1000;
    console.log(`idle ${idleSeconds} s: ${name.padEnd(19)} ${ms.toFixed(1).padStart(7)} ms ` +
      `(${((ms / (idleSeconds * 10))).toFixed(2)} % of the time)`);
  }
  const blankMs = (blankAfter.TaskDuration - blankBefore.TaskDuration) * 1000;
  console.log(`an empty page, 3 s: TaskDuration ${blankMs.toFixed(1).padStart(7)} ms`);
} finally {
  await chromium.close();
  server.close();
}
