// The picture of the page in the README, taken by the tests' browser: the
// launcher's menu in the page's terminal. `make pictures` takes it anew.
//   node tests/web/picture.mjs PAGE_FOLDER PNG
import path from 'node:path';
import { serve, launch, open, waitForText } from './browser.mjs';

const [folder, picture] = process.argv.slice(2);
const server = await serve(path.resolve(folder));
const chromium = await launch();
try {
  const { page } = await open(chromium.browser, server.url, { width: 860, height: 560 });
  await waitForText(page, '<Ende>');
  await new Promise((resolve) => setTimeout(resolve, 300));
  const screen = await page.$('#screen');
  await screen.screenshot({ path: picture });
  console.log(`${picture}: the page's menu`);
} finally {
  await chromium.close();
  server.close();
}
