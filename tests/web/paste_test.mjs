// A paste far larger than any field into VENDA's name box in the page, in
// headless Chromium: the module's memory stays as it was, the game shows
// the keys it takes while the rest of the paste still waits, and the Enter
// at its end gives the harbour.
//   node tests/web/paste_test.mjs      (KOMBI_WEB_PAGES names the pages' folder)
import assert from 'node:assert/strict';
import path from 'node:path';
import { serve, launch, open, waitForText, screenText } from './browser.mjs';

const pasteBytes = 8 << 20;

const server = await serve(path.resolve(process.env.KOMBI_WEB_PAGES));
const chromium = await launch();
let failed = false;
try {
  const { page, messages } = await open(chromium.browser, server.url + 'page/');
  await waitForText(page, '<Ende>');
  for (const key of ['ArrowDown', 'Enter']) await page.keyboard.press(key);
  await waitForText(page, 'Eine Taste, und es geht los.');
  await page.keyboard.type('x');
  await waitForText(page, 'Wie heißt du?');
  const memory = () => page.evaluate(() => Module.HEAPU8.buffer.byteLength);
  const before = await memory();

  // Pasted as a user pastes: into the page's key box, from the clipboard.
  await page.evaluate((size) => {
    const data = new DataTransfer();
    data.setData('text/plain', 'ab'.repeat(size / 2 - 1) + 'a\r');
    document.getElementById('keys').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true,
      cancelable: true }));
  }, pasteBytes);
  // While most of the paste still waits in the page, the name box shows
  // what the game took of it.
  await page.waitForFunction(() => {
    let shown = false;
    for (let y = 0; y < 25; y++) shown ||= Module.kombi.screen.text(y).includes('abababab');
    return shown && Module.kombi.inputWaiting();
  }, { timeout: 60000, polling: 20 }).catch(async () => assert.fail(
    `the page showed nothing of the paste while it drained:\n${await screenText(page)}`));

  await waitForText(page, '<Ende>', 100000);
  const after = await memory();
  assert.ok(after <= before + (1 << 20),
    `a paste of ${pasteBytes} bytes grew the module's memory from ${before} to ${after} bytes`);
  assert.deepEqual(messages, [], 'the page said something in its console');
  console.log('web.paste: passed');
} catch (error) {
  failed = true;
  console.error(`web.paste: FAILED\n${error.stack || error}`);
} finally {
  await chromium.close();
  server.close();
}
process.exit(failed ? 1 : 0);
