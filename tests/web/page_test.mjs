// The pack, examples/hello and examples/roster in a page, in headless Chromium: each case
// loads a page from its build folder on a loopback port, types into it as a
// user would and reads the page's terminal back cell by cell.
//   node tests/web/page_test.mjs CASE     (menu, venda, best_list, mouse, retrace, errors, hello, roster,
//                                          fatal, touch, offline, reader, frame)
// KOMBI_WEB_PAGES names the folder of the pages, KOMBI_MEMORY_SCREENS the
// program that shows the memory machine's picture of the same moment.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { serve, launch, open, cells, waitForText, screenText, hangBound, pageState, until } from './browser.mjs';

const pages = process.env.KOMBI_WEB_PAGES;
const memoryScreens = process.env.KOMBI_MEMORY_SCREENS;
const which = process.argv[2];

// The memory machine's picture of a moment: 25 rows of text, 25 rows of
// attributes. A moment of examples/roster is the keys pressed to reach it.
function memoryPicture(moment) {
  const args = Array.isArray(moment) ? ['roster', ...moment] : [moment];
  return JSON.parse(execFileSync(memoryScreens, args, { encoding: 'utf8' }));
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
// background. The picture comes at the display's pace, the text perhaps
// before the last attributes: the test waits until the page shows it.
async function assertSamePicture(page, moment) {
  const want = memoryPicture(moment);
  const got = await until(() => cells(page), (seen) => differences(want, seen).length === 0);
  const wrong = differences(want, got);
  assert.deepEqual(wrong.slice(0, 12), [], `the page differs from the memory machine at "${moment}" ` +
    `in ${wrong.length} cells; the page shows:\n${got.text.join('\n')}`);
}

// Keys typed one after the other; the page keeps them, in order, until the
// program takes them.
async function press(page, ...keys) {
  for (const key of keys) {
    if (key.length === 1) await page.keyboard.type(key);
    else await page.keyboard.press(key);
  }
}

// Keys typed ahead: every key of the list is in the page before the program
// has its next turn, as when a busy machine lets the program wait. Each is a
// key of its own all the same.
async function typeAhead(page, ...keys) {
  await page.evaluate((names) => {
    const box = document.getElementById('keys');
    for (const key of names) box.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
  }, keys);
}

async function panelText(page) {
  await page.waitForSelector('#panel:not([hidden])', { timeout: hangBound })
    .catch(async () => assert.fail(`the page did not say that the program ended:\n${await pageState(page)}`));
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
// yes (the question opens on "Nein"), the reckoning, the best list, no to
// another game, yes to the way back.
const vendaToItsEndAndBack = ['x', 'a', 'Enter', 'ArrowUp', 'Enter', 'ArrowLeft', 'Enter', 'Enter', 'Enter',
  'ArrowRight', 'Enter', 'Enter'];

// --- the page on a phone, offline and read aloud ---------------------------------

// Where a cell of the screen is on the page.
async function cellCentre(page, row, col) {
  const box = await page.$eval('#screen', (screen) => {
    const r = screen.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  return { x: box.x + (col + 0.5) * box.width / 80, y: box.y + (row + 0.5) * box.height / 25 };
}

// The row and first column of text on the screen.
async function find(page, text) {
  const rows = (await cells(page)).text;
  const row = rows.findIndex((line) => line.includes(text));
  assert.ok(row >= 0, `"${text}" is not on the screen:\n${rows.join('\n')}`);
  return { row, col: rows[row].indexOf(text) };
}

async function tapCell(page, row, col) {
  const { x, y } = await cellCentre(page, row, col);
  await page.touchscreen.tap(x, y);
}

// Taps a key of the on-screen pad.
async function tapPad(page, ...keys) {
  for (const key of keys) {
    const box = await page.$eval(`#pad [data-key="${key}"]`, (button) => {
      const r = button.getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    });
    await page.touchscreen.tap(box.x, box.y);
  }
}

// The whole picture on the page, in 4:3, and the pad beside or below it,
// covering nothing of it.
async function assertLaidOut(page, width, height) {
  const { screen, pad } = await page.evaluate(() => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    return { screen: box(document.getElementById('screen')), pad: box(document.getElementById('pad')) };
  });
  assert.ok(screen.left >= 0 && screen.top >= 0 && screen.right <= width + 0.5 && screen.bottom <= height + 0.5,
    `the picture lies outside the window: ${JSON.stringify(screen)}`);
  assert.ok(Math.abs(screen.width / screen.height - 4 / 3) < 0.02, `the picture is not 4:3: ${JSON.stringify(screen)}`);
  assert.ok(Math.max(screen.width / width, screen.height / height) > 0.6, 'the picture is not as large as it can be');
  assert.ok(pad.width > 0 && pad.height > 0, 'no pad on a touch screen');
  if (width > height) assert.ok(pad.left >= screen.right - 0.5, `the pad is not beside the picture: ${JSON.stringify(pad)}`);
  else assert.ok(pad.top >= screen.bottom - 0.5, `the pad is not below the picture: ${JSON.stringify(pad)}`);
}

// Waits until the row of the cell shows the menu's bar (white on black) there.
async function waitForBar(page, row, col) {
  await page.waitForFunction((at) => (Module.kombi.screen.attributes[at] & 0x70) === 0,
    { timeout: hangBound, polling: 50 }, row * 80 + col)
    .catch(async () => assert.fail(`no bar at row ${row + 1} col ${col + 1}:\n${await pageState(page)}`));
}

// The accessibility tree's texts, one a node.
async function accessibleTexts(page) {
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const texts = [];
  const walk = (node) => {
    if (node.name) texts.push(node.name);
    for (const child of node.children || []) walk(child);
  };
  if (tree) walk(tree);
  return texts;
}

const cases = {
  // The title screen and the menu as the memory machine draws them; Esc
  // ends, the page says so, and starts again; Enter starts DÜKAT 7000,
  // whose title the tab takes, and a reload then asks first.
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
    // A reload during a game asks first; kept, the game goes on.
    const asked = new Promise((resolve) => page.once('dialog', async (dialog) => {
      await dialog.dismiss();
      resolve(dialog.type());
    }));
    const reloaded = page.waitForNavigation({ waitUntil: 'load', timeout: 0 }).then(() => 'a reload without a word');
    await page.evaluate(() => setTimeout(() => location.reload(), 0));
    assert.equal(await Promise.race([asked, reloaded]), 'beforeunload');
    await waitForText(page, 'Eine Taste, und es geht los.');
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

  // VENDA played to its end keeps its result in the page's storage: after a
  // reload the harbour menu's best list shows it; DÜKAT 7000 keeps its own.
  async best_list(browser, server) {
    const { page, messages } = await open(browser, server.url + 'page/');
    await waitForText(page, '<Ende>');
    await press(page, 'ArrowDown', 'Enter');
    await waitForText(page, 'Eine Taste, und es geht los.');
    await press(page, 'x', 'U', 't', 'e', 'Enter', 'ArrowUp', 'Enter', 'ArrowLeft', 'Enter', 'Enter');
    await waitForText(page, ' 1. Ute');
    assert.match(await page.evaluate(() => window.localStorage.getItem('kombi/venda.lst')),
      /^kombi-bestenliste 1\n800 \d{4}-\d\d-\d\d Ute\nende\n$/);
    // The list, no to another game, back to the launcher; then the reload.
    await press(page, 'Enter', 'ArrowRight', 'Enter', 'Enter');
    await waitForText(page, '[ Spiele ]');
    await page.reload({ waitUntil: 'load' });
    await waitForText(page, '<Ende>');
    await press(page, 'ArrowDown', 'Enter');
    await waitForText(page, 'Eine Taste, und es geht los.');
    await press(page, 'x', 'Enter');
    await waitForText(page, 'Bestenliste');
    await press(page, 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter');
    await waitForText(page, '[ Bestenliste VENDA ]');
    assert.match(await screenText(page), / 1\. Ute +800 Taler/, 'the list did not survive the reload');
    // DÜKAT 7000 keeps a list of its own. The reload during VENDA asks first.
    page.once('dialog', (dialog) => dialog.accept());
    await page.reload({ waitUntil: 'load' });
    await waitForText(page, '<Ende>');
    await press(page, 'Enter');
    await waitForText(page, 'Eine Taste, und es geht los.');
    await press(page, 'x', 'U', 't', 'e', 'Enter', 'ArrowUp', 'Enter', 'ArrowLeft', 'Enter');
    await waitForText(page, '7.000 Taler → 7.000 Taler: ±0 %');
    await press(page, 'Enter');
    await waitForText(page, '[ Bestenliste DÜKAT 7000 ]');
    assert.match(await screenText(page), / 1\. Ute +7\.000 Taler/);
    assert.match(await page.evaluate(() => window.localStorage.getItem('kombi/duekat.lst')), /^kombi-bestenliste 1\n7000 /);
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
    // <Ende> asks whether the game is to end while the button is still
    // held, and that held button does not answer the question.
    await page.mouse.down({ button: 'right' });
    await waitForText(page, 'Das Spiel beenden?')
      .catch((error) => assert.fail(`the right click chose nothing: ${error.message}`));
    await page.mouse.up({ button: 'right' });
    // Left moves the question's bar from "Nein" to "Ja": once it has, the
    // program has taken the release before it too.
    await press(page, 'ArrowLeft');
    const asked = () => page.evaluate(() => ({
      question: Array.from({ length: 25 }, (_, y) => Module.kombi.screen.text(y)).join('\n').includes('Das Spiel beenden?'),
      bar: Module.kombi.screen.highlights().map((run) => run.text),
    }));
    const seen = await until(asked, (state) => !state.question || state.bar.includes('Ja'));
    assert.ok(seen.question, 'the held right button answered the question');
    assert.ok(seen.bar.includes('Ja'), `Left did not move the question's bar: ${JSON.stringify(seen.bar)}`);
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
      // Started again, the same error: the heap the same after the second
      // and the third.
      const heaps = [];
      for (let again = 0; again < 3; again++) {
        await page.click('#again');
        await page.waitForFunction(() => {
          const rows = Array.from({ length: 25 }, (_, y) => Module.kombi.screen.text(y)).join('\n');
          return rows.includes('<Ende>') && !rows.includes('pgm-ctr');
        }, { timeout: hangBound, polling: 50 });
        await press(page, 'ArrowDown', 'Enter');
        await panelText(page);
        heaps.push(await heapInUse(page));
      }
      assert.equal(heaps[2], heaps[1], `the heap grew from error to error: ${heaps.join(', ')} bytes`);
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

  // examples/roster, every newer service, each screen the memory machine's
  // after the same keys, each step's keys typed ahead at once (Esc among
  // them): the form, the list box, the check list, the radio list, after the
  // gauge, the text view a page on; then End.
  async roster(browser, server) {
    const { page, messages } = await open(browser, server.url + 'roster/');
    await waitForText(page, 'Delete a name');
    const steps = [
      ['Enter', 'K', 'a', 'i', 'Tab', '0', '7', '1'],
      ['Enter', 'ArrowDown', 'Enter'],
      ['Escape', 'ArrowDown', 'Enter', ' '],
      ['Enter', 'ArrowDown', 'Enter', 'ArrowDown', ' '],
      ['Enter', 'ArrowDown', 'Enter', 'ArrowDown', 'Enter', 'PageDown'],
    ];
    const pressed = [];
    await assertSamePicture(page, pressed);
    for (const step of steps) {
      await typeAhead(page, ...step);
      pressed.push(...step);
      await assertSamePicture(page, [...pressed]);
    }
    await press(page, 'Escape', 'ArrowDown', 'Enter');
    assert.match(await panelText(page), /roster ist zu Ende\./);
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
    await page.waitForSelector('#panel.fatal:not([hidden])', { timeout: hangBound });
    assert.match(await page.$eval('#panel', (panel) => panel.innerText), /mit einem Fehler stehen geblieben/);
  },
  // On a touch screen, upright and turned: the launcher into VENDA by the
  // pad (its menu takes no mouse), the name typed on the soft keyboard,
  // <Ende> chosen by two taps, "no more" by a long press, the way back by
  // the pad.
  async touch(browser, server) {
    for (const [width, height] of [[390, 844], [844, 390]]) {
      const page = await browser.newPage();
      const messages = [];
      page.on('pageerror', (error) => messages.push(`pageerror: ${error.message}`));
      await page.setViewport({ width, height, hasTouch: true, isMobile: true });
      await page.goto(server.url + 'page/', { waitUntil: 'load' });
      await waitForText(page, '<Ende>');
      await assertLaidOut(page, width, height);
      // A turn of the phone and back: the picture and the pad follow.
      for (const [w, h] of [[height, width], [width, height]]) {
        await page.setViewport({ width: w, height: h, hasTouch: true, isMobile: true });
        await page.waitForFunction((landscape) => document.getElementById('page').classList.contains('landscape') ===
          landscape, { timeout: hangBound }, w > h);
        await assertLaidOut(page, w, h);
      }
      await tapPad(page, 'ArrowDown', 'Enter');
      await waitForText(page, 'Eine Taste, und es geht los.');
      assert.equal(await page.title(), 'VENDA');
      await tapPad(page, 'Enter');
      // The name box asks for text: the soft keyboard may come.
      await page.waitForFunction(() => Module.kombi.screen.cursorVisible, { timeout: hangBound });
      assert.deepEqual(await page.evaluate(() => [document.activeElement.id, document.activeElement.inputMode]),
        ['keys', 'text'], 'the name box does not bring the soft keyboard');
      for (const letter of 'xa') await page.keyboard.sendCharacter(letter);
      await tapPad(page, 'Enter');
      await waitForText(page, '<Ende>');
      assert.equal(await page.evaluate(() => document.activeElement.inputMode), 'none',
        'the soft keyboard stays after the box');
      const end = await find(page, '<Ende>');
      await tapCell(page, end.row, end.col + 1);
      await waitForBar(page, end.row, end.col + 1);
      await tapCell(page, end.row, end.col + 4);
      await waitForText(page, 'Das Spiel beenden?')
        .catch((error) => assert.fail(`the second tap chose nothing: ${error.message}`));
      // Yes (the question opens on "Nein"), the reckoning, the best list,
      // then the question of another game.
      await tapPad(page, 'ArrowLeft', 'Enter', 'Enter', 'Enter');
      await waitForText(page, 'Noch ein Spiel?');
      const no = await find(page, 'Nein');
      const { x, y } = await cellCentre(page, no.row, no.col + 1);
      await page.touchscreen.touchStart(x, y);
      await page.waitForFunction(() => !Array.from({ length: 25 }, (_, y) => Module.kombi.screen.text(y)).join('')
        .includes('Noch ein Spiel?'), { timeout: hangBound, polling: 50 })
        .catch(async () => assert.fail(`the long press chose nothing:\n${await screenText(page)}`));
      await page.touchscreen.touchEnd();
      await tapPad(page, 'Enter');
      await waitForText(page, '[ Spiele ]');
      assert.equal(await page.title(), 'kombi');
      assert.deepEqual(messages, []);
      await page.close();
    }
  },

  // After the first visit the page starts and plays without a network.
  async offline(browser, server) {
    const { page } = await open(browser, server.url + 'page/');
    await waitForText(page, '<Ende>');
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.ready;
      const kept = await caches.open('kombi-kombi');
      return registration.active !== null && (await kept.keys()).length >= 10;
    }, { timeout: hangBound, polling: 100 });
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await waitForText(page, '<Ende>');
    await assertSamePicture(page, 'menu');
    await press(page, 'ArrowDown', 'Enter');
    await waitForText(page, 'Eine Taste, und es geht los.');
    await press(page, ...vendaToItsEndAndBack);
    await waitForText(page, '[ Spiele ]');
    // What a home screen needs: the manifest and its icons.
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    assert.equal(manifest.lang, 'de');
    assert.ok(manifest.icons.some((icon) => icon.sizes === '512x512'));
  },

  // A screen reader finds the menu's items and the highlighted one, in
  // German, and follows the bar; the switch takes it all away and back.
  async reader(browser, server) {
    const { page, messages } = await open(browser, server.url + 'page/');
    await waitForText(page, '<Ende>');
    assert.equal(await page.$eval('html', (html) => html.lang), 'de');
    const treeHas = async (wanted) => {
      const texts = await until(() => accessibleTexts(page), (seen) => wanted.every((text) => seen.includes(text)));
      for (const text of wanted) {
        assert.ok(texts.includes(text), `the accessibility tree lacks "${text}": ${JSON.stringify(texts)}`);
      }
      return texts;
    };
    await treeHas(['DÜKAT 7000 : Ein Aktienspiel', 'VENDA : Ein Händlerspiel', '<Ende>',
      'Gewählt: DÜKAT 7000 : Ein Aktienspiel', 'Vorlesen: an']);
    // Read after a blank screen, as when the opening animation is read in
    // the middle: the title and the bar came at once, and the bar is said.
    const said = await page.evaluate(() => {
      const reader = Module.kombi.reader;
      reader.previous = { codes: new Uint8Array(2000).fill(0x20), attributes: new Uint8Array(2000).fill(0x07) };
      reader.shownVersion = -1;
      reader.said = '';
      reader.read();
      return document.getElementById('reader-said').innerText;
    });
    assert.match(said, /Gewählt: DÜKAT 7000 : Ein Aktienspiel$/);
    await press(page, 'ArrowDown');
    await treeHas(['Gewählt: VENDA : Ein Händlerspiel']);
    assert.equal(await page.$eval('#reader-said', (live) => live.getAttribute('aria-live')), 'polite');
    await page.click('#reader-switch');
    const texts = await treeHas(['Vorlesen: aus']);
    assert.ok(!texts.includes('<Ende>'), 'the switch left the screen\'s text');
    await page.click('#reader-switch');
    await treeHas(['<Ende>']);
    // The keys still go to the program after a click anywhere on the page.
    await page.mouse.click(5, 5);
    await press(page, 'ArrowDown');
    await treeHas(['Gewählt: <Ende>']);
    // A new screen is said as it comes.
    await press(page, 'ArrowUp', 'Enter');
    await waitForText(page, 'Eine Taste, und es geht los.');
    await treeHas(['Willkommen im Kontor!']);
    assert.match(await page.$eval('#reader-said', (live) => live.innerText), /Willkommen im Kontor!/);
    assertQuietConsole(messages);
  },

  // The PC's double frame drawn pixel by pixel: corners and sides meet,
  // the lines run on across the cells' ninth columns; and blinking text.
  async frame(browser, server) {
    const { page, messages } = await open(browser, server.url + 'page/');
    await waitForText(page, '<Ende>');
    await assertSamePicture(page, 'menu');
    const seams = await page.evaluate(() => {
      const canvas = Module.kombi.canvas;
      const screen = Module.kombi.screen;
      canvas.draw();
      const pixels = canvas.context.getImageData(0, 0, 720, 400).data;
      // Does the pixel (x 0-8, y 0-15) of a cell differ from its background?
      const lit = (row, col, x, y) => {
        const at = ((row * 16 + y) * 720 + col * 9 + x) * 4;
        const bg = canvas.colours[screen.attributes[row * 80 + col] >> 4 & 7];
        return (pixels[at] | pixels[at + 1] << 8 | pixels[at + 2] << 16) !== (bg & 0xffffff);
      };
      const column = (row, col, x) => Array.from({ length: 16 }, (_, y) => (lit(row, col, x, y) ? 1 : 0)).join('');
      const line = (row, col, y) => Array.from({ length: 9 }, (_, x) => (lit(row, col, x, y) ? 1 : 0)).join('');
      // Across: the left cell's ninth column, the right cell's first. Down:
      // the upper cell's last row, the lower cell's first.
      const across = (row, col) => ({ at: `${row},${col}`, left: column(row, col, 8), right: column(row, col + 1, 0) });
      const down = (row, col) => ({ at: `${row},${col}`, upper: line(row, col, 15), lower: line(row + 1, col, 0) });
      const box = { top: 1, bottom: 4, left: 2, right: 78 };
      return {
        corners: [box.top, box.bottom].map((row) => screen.text(row)[box.left] + screen.text(row)[box.right]).join(''),
        across: [across(box.top, box.left), across(box.top, box.left + 1), across(box.top, box.right - 1),
          across(box.bottom, box.left), across(box.bottom, box.right - 1)],
        down: [down(box.top, box.left), down(box.top + 1, box.left), down(box.bottom - 1, box.left),
          down(box.top, box.right), down(box.bottom - 1, box.right)],
      };
    });
    assert.equal(seams.corners, '╔╗╚╝');
    for (const seam of seams.across) {
      assert.match(seam.left, /1.*1/, `no double line at ${seam.at}`);
      assert.equal(seam.left, seam.right, `the lines do not meet across the cells at ${seam.at}`);
    }
    for (const seam of seams.down) {
      assert.match(seam.upper, /1.*1/, `no double line at ${seam.at}`);
      assert.equal(seam.upper, seam.lower, `the lines do not meet down the cells at ${seam.at}`);
    }
    // Blinking text: a cell in blue with white text that blinks shows its
    // letter in one phase and its background alone in the other.
    const phases = await page.evaluate(() => {
      const canvas = Module.kombi.canvas;
      Module.kombi.screen.write(new TextEncoder().encode('\x1b[25;1H\x1b[5;97;44mX'));
      const colours = (on) => {
        canvas.blinkOn = on;
        canvas.shownCodes.fill(-1);
        canvas.draw();
        // The picture as it was put on the canvas (a second read back would
        // make the browser warn).
        const pixels = canvas.image.data;
        const seen = new Set();
        for (let y = 24 * 16; y < 400; y++) {
          for (let at = y * 720 * 4; at < (y * 720 + 9) * 4; at += 4) {
            seen.add(`${pixels[at]},${pixels[at + 1]},${pixels[at + 2]}`);
          }
        }
        return [...seen].sort();
      };
      return { on: colours(true), off: colours(false) };
    });
    assert.deepEqual(phases, { on: ['0,0,170', '255,255,255'], off: ['0,0,170'] });
    assertQuietConsole(messages);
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
