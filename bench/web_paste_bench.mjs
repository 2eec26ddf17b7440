// A paste of 10 MiB into VENDA's name box in the page, in headless
// Chromium, as paste_bench pastes it on the terminal machine: from the
// paste to the harbour's menu that follows the name (the paste ends in
// Enter), and the module's memory before and after. Compare with
// paste_bench's "name box" line (taken on the same machine at the same
// load); the goal is at most twice its time. Each run also says how many
// frames the page drew during the paste and how long its drawing took (the
// browser's own painting of them not counted). The last line is the median.
//   node bench/web_paste_bench.mjs BUILD/web/page [runs]
import path from 'node:path';
import { serve, launch, waitForText } from '../tests/web/browser.mjs';

const folder = path.resolve(process.argv[2] || 'build-web/page');
const runs = Number(process.argv[3] || 3);
const pasteBytes = 10 << 20;

const server = await serve(folder);
const chromium = await launch();
try {
  console.log(`VENDA's name box in the page: ${pasteBytes} bytes pasted (the last one Enter), until the harbour shows`);
  const times = [];
  for (let run = 1; run <= runs; run++) {
    const page = await chromium.browser.newPage();
    await page.goto(server.url, { waitUntil: 'load' });
    await waitForText(page, '<Ende>', 30000);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await waitForText(page, 'Eine Taste, und es geht los.', 30000);
    await page.keyboard.type('x');
    await waitForText(page, 'Wie heißt du?', 30000);
    const before = await page.evaluate(() => Module.HEAPU8.buffer.byteLength);
    const { ms, frames, drawingMs } = await page.evaluate(async (size) => {
      // The frames the page drew meanwhile, and the time its drawing took.
      const canvas = Module.kombi.canvas;
      const tick = canvas.tick;
      let frames = 0;
      let drawingMs = 0;
      canvas.tick = () => {
        const from = performance.now();
        tick();
        drawingMs += performance.now() - from;
        frames++;
      };
      const start = performance.now();
      const data = new DataTransfer();
      data.setData('text/plain', 'a'.repeat(size - 1) + '\r');
      document.getElementById('keys').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data,
        bubbles: true, cancelable: true }));
      const harbour = () => {
        for (let y = 0; y < 25; y++) if (Module.kombi.screen.text(y).includes('<Ende>')) return true;
        return false;
      };
      while (!harbour()) await new Promise((resolve) => setTimeout(resolve, 5));
      const ms = performance.now() - start;
      canvas.tick = tick;
      return { ms, frames, drawingMs };
    }, pasteBytes);
    times.push(ms);
    const after = await page.evaluate(() => Module.HEAPU8.buffer.byteLength);
    console.log(`name box, run ${run} ${ms.toFixed(1).padStart(10)} ms ${(ms * 1000 / pasteBytes).toFixed(2).padStart(8)} us per key` +
      `   memory ${before} -> ${after} bytes   ${frames} frames drawn in ${drawingMs.toFixed(1)} ms`);
    await page.close();
  }
  const median = times.sort((a, b) => a - b)[Math.floor(times.length / 2)];
  console.log(`name box, median ${median.toFixed(1).padStart(9)} ms ${(median * 1000 / pasteBytes).toFixed(2).padStart(8)} us per key`);
} finally {
  await chromium.close();
  server.close();
}
