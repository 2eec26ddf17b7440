// The pack and examples/hello in a page, in headless Chromium: each case
// loads a page from its build folder on a loopback port, types into it as a
// user would and reads the page's terminal back cell by cell.
//   node tests/web/page_test.mjs CASE     (menu, venda, mouse, retrace, errors, hello, fatal)
// KOMBI_WEB_PAGES names the folder of the pages, KOMBI_MEMORY_SCREENS the
// program that shows the memory machine's picture of the same moment.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { serve, launch, open, cells, waitForText, screenText } from './browser.mjs';

const pages = process.env.KOMBI_WEB_PAGES;
const memoryScreens = process.env.KOMBI_MEMORY_SCREENS;
const which = process.argv[2];

// The memory machine's picture of a moment: 25 rows of text, 25 rows of attributes.
function memoryPicture(moment) {
  return JSON.parse(execFileSync(memoryScreens, [moment], { encoding: 'utf8' }));
}

// The cells that differ from the memory machine's picture.
function differences(want, got) {
  const wrong = [];
  for (let y = 0; y < 25; y++) {
    const glyphs = Array.from(want.text[y]);
    for (let x = 0; x < 80; x++) {
      const attribute = parseInt(want.attributes[y].substr(2 * x, 2), 16);
      const glyph = glyphs[x];
      const shown = Array.from(got.text[y])[x];
      const colours = got.colours[y][x];
      const blank = glyph === ' ';
      const fg = attribute & 0x0f;
      const bg = (attribute >> 4) & 0x07;
      if (shown !== glyph || colours.bg !== bg || (!blank && colours.fg !== fg)) {
        wrong.push(`row ${y + 1} col ${x + 1}: want "${glyph}" ${fg}/${bg}, shown "${shown}" ${colours.fg}/${colours.bg}`);
      }
    }
  }
  return wrong;
}

// Every cell the same glyph in the same colours; a blank shows only its
// background. The text may be there before the last attributes (the bar is
// drawn cell by cell at the display's pace, slower on a busy machine): the
// page has a few seconds to show the whole picture.
async function assertSamePicture(page, moment) {
  const want = memoryPicture(moment);
  const deadline = Date.now() + 5000;
  let got = await cells(page);
  let wrong = differences(want, got);
  while (wrong.length > 0 && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 100));
    got = await cells(page);
    wrong = differences(want, got);
  }
  assert.deepEqual(wrong.slice(0, 12), [], `the page differs from the memory machine at "${moment}" ` +
    `in ${wrong.length} cells; the page shows:\n${got.text.join('\n')}`);
}

async function press(page, ...keys) {
  for (const key of keys) {
    if (key.length === 1) await page.keyboard.type(key);
    else await page.keyboard.press(key);
    await new Promise((resolve) => setTimeout(resolve, 60));
  }
}

async function panelText(page) {
  await page.waitForSelector('#panel:not([hidden])', { timeout: 30000 });
  return page.$eval('#panel', (panel) => panel.innerText);
}

// The console, less what the page itself reports: nothing at all.
function assertQuietConsole(messages) {
  assert.deepEqual(messages, [], 'the page said something in its console');
}

async function heapInUse(page) {
  return page.evaluate(() => Module._kombi_web_heap_in_use());
}

// Started from the menu: VENDA's welcome, a name, <Ende> in the harbour,
// yes (the question opens on "Nein"), the reckoning, no to another game,
// yes to the way back.
const vendaToItsEndAndBack = ['x', 'a', 'Enter', 'ArrowUp', 'Enter', 'ArrowLeft', 'Enter', 'Enter', 'ArrowRight',
  'Enter', 'Enter'];

const cases = {
  // The title screen and the menu as the memory machine draws them; Esc
  // ends, the page says so, and starts again; Enter starts DÜKAT 7000.
  async menu(browser, server) {
    const { page, messages } = await open(browser, server.url + 'page/');
    await waitForText(page, '<Ende>');
    await assertSamePicture(page, 'menu');
    await press(page, 'Escape');
    assert.match(await panelText(page), /kombi ist zu Ende\./);
    await assertSamePicture(page, 'ended');
    assert.equal(await page.title(), 'kombi');
    await page.click('#again');
    await waitForText(page, '<Ende>');
    await assertSamePicture(page, 'menu');
    assert.equal(await page.$eval('#panel', (panel) => panel.hidden), true);
    // The first item starts DÜKAT 7000 from "dükat".
    await press(page, 'Enter');
    await waitForText(page, 'Eine Taste, und es geht los.');
    assert.equal(await page.title(), 'DÜKAT 7000');
    assertQuietConsole(messages);
  },

  // Down, Enter: VENDA in place of the launcher, played to its end and back,
  // three times, the heap the same after the second trip and the third.
  async venda(browser, server) {
    const { page, messages } = await open(browser, server.url + 'page/');
    await waitForText(page, '<Ende>');
    const heaps = [];
    for (let trip = 0; trip < 3; trip++) {
      await press(page, 'ArrowDown', 'Enter');
      await waitForText(page, 'Eine Taste, und es geht los.');
      assert.equal(await page.title(), 'VENDA');
      if (trip === 0) await assertSamePicture(page, 'venda');
      await press(page, ...vendaToItsEndAndBack);
      await waitForText(page, '[ Spiele ]');
      assert.equal(await page.title(), 'kombi');
      heaps.push(await heapInUse(page));
    }
    assert.equal(heaps[2], heaps[1], `the heap grew from trip to trip: ${heaps.join(', ')} bytes`);
    await press(page, 'Escape');
    assert.match(await panelText(page), /kombi ist zu Ende\./);
    assertQuietConsole(messages);
  },

  // A program that waits for bit 3 of the status port sees it come each frame.
  async retrace(browser, server) {
    const { page, messages } = await open(browser, server.url + 'variants/#retrace');
    await waitForText(page, 'retrace: ');
    assert.match((await cells(page)).text[1], /retrace: 10 frames/);
    assertQuietConsole(messages);
  },

  // A right click on an item of VENDA's harbour menu chooses it.
  async mouse(browser, server) {
    const { page, messages } = await open(browser, server.url + 'page/');
    await waitForText(page, '<Ende>');
    await press(page, 'ArrowDown', 'Enter');
    await waitForText(page, 'Eine Taste, und es geht los.');
    await press(page, 'x', 'a', 'Enter');
    await waitForText(page, '<Ende>');
    const { text } = await cells(page);
    const row = text.findIndex((line) => line.includes('<Ende>'));
    const col = Array.from(text[row]).join('').indexOf('<Ende>') + 2;
    const box = await page.$eval('#screen', (screen) => {
      const r = screen.getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    const x = box.x + (col + 0.5) * (box.width / 80);
    const y = box.y + (row + 0.5) * (box.height / 25);
    await page.mouse.move(x, y);
    await page.mouse.down({ button: 'right' });
    await new Promise((resolve) => setTimeout(resolve, 150));
    await page.mouse.up({ button: 'right' });
    // <Ende> asks whether the game is to end, and the held button that chose
    // it does not answer the question.
    await waitForText(page, 'Das Spiel beenden?', 10000)
      .catch(async () => assert.fail(`the right click chose nothing:\n${await screenText(page)}`));
    await new Promise((resolve) => setTimeout(resolve, 400));
    assert.match(await screenText(page), /Das Spiel beenden\?/, 'the released right button answered the question');
    assertQuietConsole(messages);
  },

  // The launcher's failures: the report on the page's screen, and the page
  // explains it.
  async errors(browser, server) {
    const table = [
      { variant: 'no-venda', number: 76, words: /error 76, path not found: there is no directory "venda" in \/pack/ },
      { variant: 'no-program', number: 53, words: /error 53, file not found: there is no program "venda" in \/pack\/venda/ },
      { variant: 'not-a-program', number: 75, words: /error 75, the program cannot be started: the program "venda" in \/pack\/venda cannot be started/ },
    ];
    for (const { variant, number, words } of table) {
      const { page, messages } = await open(browser, `${server.url}variants/#${variant}`);
      await waitForText(page, '<Ende>');
      await press(page, 'ArrowDown', 'Enter');
      await waitForText(page, `Error ${number} at pgm-ctr: LAUNCH`);
      if (number === 76) await assertSamePicture(page, 'error76');
      const said = await panelText(page);
      assert.match(said, new RegExp(`kombi ist mit dem Status ${number} zu Ende gegangen\\.`));
      assert.match(said, words);
      assertQuietConsole(messages);
      await page.close();
    }
  },

  // examples/hello built for the page answers its input box.
  async hello(browser, server) {
    const { page, messages } = await open(browser, server.url + 'hello/');
    await waitForText(page, 'What is your name?');
    await press(page, 'A', 'd', 'a', 'Enter');
    await waitForText(page, 'Hello, Ada!');
    await press(page, 'x');
    assert.match(await panelText(page), /hello ist zu Ende\./);
    assertQuietConsole(messages);
  },

  // A page whose program cannot load shows why, on the page.
  async fatal(browser, server) {
    const page = await browser.newPage();
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (request.url().endsWith('.wasm')) request.respond({ status: 404, body: '' });
      else request.continue();
    });
    await page.goto(server.url + 'page/', { waitUntil: 'load' });
    await page.waitForSelector('#panel.fatal:not([hidden])', { timeout: 15000 });
    assert.match(await page.$eval('#panel', (panel) => panel.innerText), /mit einem Fehler stehen geblieben/);
  },
};

if (!cases[which]) {
  console.error(`page_test: no such case "${which}" (${Object.keys(cases).join(', ')})`);
  process.exit(2);
}
const server = await serve(path.resolve(pages));
const chromium = await launch();
let failed = false;
try {
  await cases[which](chromium.browser, server);
  console.log(`web.${which}: passed`);
} catch (error) {
  failed = true;
  console.error(`web.${which}: FAILED\n${error.stack || error}`);
} finally {
  await chromium.close();
  server.close();
}
process.exit(failed ? 1 : 0);
