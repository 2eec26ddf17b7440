// The pictures of the page in the README, taken by the tests' browser: the
// launcher's menu in the whole page at a desktop's sizes and at a phone's,
// upright and turned, with the touch screen's pad. `make pictures` takes
// them anew: PNG itself at 1280 x 800, and beside it PNG's name with
// -1920x1080, -390x844 and -844x390.
//   node tests/web/picture.mjs PAGE_FOLDER PNG
import path from 'node:path';
import { serve, launch, waitForText } from './browser.mjs';

const [folder, picture] = process.argv.slice(2);
const sizes = [
  { width: 1280, height: 800, touch: false, file: picture },
  { width: 1920, height: 1080, touch: false },
  { width: 390, height: 844, touch: true },
  { width: 844, height: 390, touch: true },
];
const server = await serve(path.resolve(folder));
const chromium = await launch();
try {
  for (const size of sizes) {
    const file = size.file || picture.replace(/\.png$/, `-${size.width}x${size.height}.png`);
    const page = await chromium.browser.newPage();
    await page.setViewport({ width: size.width, height: size.height, hasTouch: size.touch, isMobile: size.touch });
    await page.goto(server.url, { waitUntil: 'load' });
    await waitForText(page, '<Ende>');
    // The picture drawn as it stands, with the cursor and the blinking in
    // their first phase.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await page.screenshot({ path: file });
    console.log(`${file}: the page's menu at ${size.width} x ${size.height}`);
    await page.close();
  }
} finally {
  await chromium.close();
  server.close();
}
