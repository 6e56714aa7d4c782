// The browser build in Debian's chromium, headless on SwiftShader, at a phone's landscape
// viewport with touch: what a player of the page sees, hears and keeps.
//   node --test web/tests/        (after bash scripts/web --build-only)
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test, before, after } = require('node:test');
const s = require('./support.js');

let server;
let address;
before(async () => {
  assert.ok(fs.existsSync(path.join(s.site, 'night_shift.wasm')), `no site in ${s.site}: bash scripts/web --build-only`);
  server = await s.serve();
  address = `http://127.0.0.1:${server.address().port}/`;
});
after(() => server && server.close());

const withArgs = (args) => `${address}?args=${encodeURIComponent(args)}`;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// The menu has drawn once its texts are up: the frame shows far more than one colour.
async function waitForPicture(page, least = 0.05, timeoutMs = 30000) {
  const start = Date.now();
  let variety = 0;
  while (Date.now() - start < timeoutMs) {
    variety = await s.pictureVariety(page);
    if (variety > least) return variety;
    await sleep(250);
  }
  throw new Error(`the picture stayed blank (variety ${variety.toFixed(3)})`);
}

test('the menu loads with no error, draws, and its sound starts at the first tap', async () => {
  const { browser } = await s.launch();
  try {
    const page = await s.openPage(browser, address);
    await s.waitForLine(page, /audio: SDL output/);
    assert.equal(await page.$eval('#cover', (e) => !e.hidden), true, '"tap to start" is shown');
    assert.match(await page.$eval('#cover-text', (e) => e.textContent), /Tap to start/);
    await waitForPicture(page);
    // (Headless chromium lets a page's audio run before any gesture, so only the after is checked.)
    await s.tap(page);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 10000 });
    assert.equal(await page.$eval('#cover', (e) => e.hidden), true);
    const canvas = await page.$eval('canvas', (c) => [c.width, c.height, c.clientWidth, c.clientHeight]);
    assert.deepEqual(canvas.slice(2), [s.phone.width, s.phone.height], 'the canvas fills the page');
    // SwiftShader: one pixel per CSS pixel (a GPU would have twice as many each way).
    assert.deepEqual(canvas.slice(0, 2), [s.phone.width, s.phone.height], 'at the software rasterizer\'s pixel ratio');
    await sleep(500);
    assert.deepEqual(page.problems, []);
  } finally {
    await browser.close();
  }
});

test('the page says "tap to start" in the browser\'s language', async () => {
  const { browser } = await s.launch();
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'language', { get: () => 'ru-RU' }));
    await page.goto(address, { waitUntil: 'load' });
    assert.match(await page.$eval('#cover-text', (e) => e.textContent), /Нажмите/);
  } finally {
    await browser.close();
  }
});

// Every scene of the table, as the menu's buttons open them.
for (const [scene, name] of [[1, 'office night'], [2, 'custom night'], [3, 'first night'], [4, 'ending'],
  [5, 'village night'], [6, 'rooms night'], [90, 'arena']]) {
  test(`the ${name} (scene ${scene}) opens with a picture`, async () => {
    const { browser } = await s.launch();
    try {
      const page = await s.openPage(browser, withArgs(`--scene ${scene}`));
      await s.waitForLine(page, /audio: SDL output/);
      await s.tap(page);
      await sleep(1500);
      const variety = await waitForPicture(page, 0.02);
      assert.ok(variety > 0.02, `variety ${variety}`);
      assert.deepEqual(page.problems, []);
    } finally {
      await browser.close();
    }
  });
}

test('a replay recorded on the desktop ends in the page as it ends there', async () => {
  const replay = fs.readFileSync(path.join(s.root, 'tests', 'replays', 'village-input-seed3.replay'), 'utf8');
  const { browser } = await s.launch();
  try {
    const page = await browser.newPage();
    page.lines = [];
    page.on('console', (m) => page.lines.push(m.text()));
    await page.evaluateOnNewDocument((text) => { window.gameFiles = { '/village.replay': text }; }, replay);
    await page.goto(withArgs('--headless --replay /village.replay --report json'), { waitUntil: 'load' });
    const line = await s.waitForLine(page, /^replay (matches|differs)/, 90000);
    // The recorded end is the replay's own 'end <scene> <frame> <why>' line: the page must
    // reach that very frame, whatever the replay kept today holds.
    const [, scene, frame] = replay.match(/^end (\d+) (\d+) /m);
    assert.match(line, new RegExp(`^replay matches: scene ${scene} won the night at frame ${frame},`));
    const end = JSON.parse(page.lines.find((l) => l.startsWith('{')));
    assert.equal(end.outcome, 'won');
  } finally {
    await browser.close();
  }
});

// A night lost to hunger counts a death in the save: the next night's report shows the
// count read back from the browser's storage.
async function playNightToDeath(browser) {
  const page = await s.openPage(browser, withArgs('--headless --scene 1 --seed 3 --report json'));
  const line = await s.waitForLine(page, /^\{"scene":1/, 90000);
  await page.waitForFunction(() => (Module.saveSynced || 0) > 0, { timeout: 10000 });
  return { page, end: JSON.parse(line) };
}

test('a save survives a reload and the browser killed', async () => {
  const { browser, userDataDir } = await s.launch();
  let second;
  try {
    const { page, end } = await playNightToDeath(browser);
    assert.equal(end.stored.deathCount, 1);
    await page.reload({ waitUntil: 'load' });
    page.lines.length = 0;
    const again = JSON.parse(await s.waitForLine(page, /^\{"scene":1/, 90000));
    assert.equal(again.stored.deathCount, 2, 'kept over a reload');
    await page.waitForFunction(() => (Module.saveSynced || 0) > 0, { timeout: 10000 });
  } finally {
    browser.process().kill('SIGKILL');  // no unload, no goodbye: as the phone kills a tab
  }
  second = await s.launch(userDataDir);
  try {
    const { end } = await playNightToDeath(second.browser);
    assert.equal(end.stored.deathCount, 3, 'kept over the browser killed');
  } finally {
    await second.browser.close();
  }
});

test('with storage refused the game plays on and says that progress is not kept', async () => {
  const { browser } = await s.launch();
  try {
    const page = await browser.newPage();
    await page.setViewport(s.phone);
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    await page.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', {
      get: () => { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); },
    }));
    await page.goto(address, { waitUntil: 'load' });
    await page.waitForSelector('#notice:not([hidden])', { timeout: 20000 });
    assert.match(await page.$eval('#notice', (e) => e.textContent), /progress is not kept/);
    await waitForPicture(page);
    await s.tap(page);
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
  }
});

test('hiding the page pauses the night and stops its sound', async () => {
  const { browser } = await s.launch();
  try {
    const page = await s.openPage(browser, withArgs('--scene 3'));
    await s.waitForLine(page, /audio: SDL output/);
    await s.tap(page);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 10000 });
    await sleep(1000);
    // What a tab switch or a locked phone does to the page.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'suspended', { timeout: 5000 });
    await s.waitForLine(page, /lost focus; the game pauses/, 10000);
    assert.deepEqual(page.problems, []);
  } finally {
    await browser.close();
  }
});

test('after one visit the game starts with no network', async () => {
  const { browser } = await s.launch();
  try {
    const page = await s.openPage(browser, address);
    await s.waitForLine(page, /audio: SDL output/);
    // The service worker has the whole site once its install is done.
    await page.waitForFunction(async () => {
      const reg = await navigator.serviceWorker.ready;
      return reg.active && reg.active.state === 'activated' && (await caches.keys()).length === 1;
    }, { timeout: 30000 });
    await page.setOfflineMode(true);
    page.lines.length = 0;
    await page.reload({ waitUntil: 'load' });
    await s.waitForLine(page, /audio: SDL output/);
    await waitForPicture(page);
    assert.deepEqual(page.problems, []);
  } finally {
    await browser.close();
  }
});

test('a lost picture is never a frozen frame: the page says to reload', async () => {
  const { browser } = await s.launch();
  try {
    const page = await s.openPage(browser, address);
    await s.waitForLine(page, /audio: SDL output/);
    await s.tap(page);
    await page.evaluate(() => document.querySelector('canvas').getContext('webgl2')
      .getExtension('WEBGL_lose_context').loseContext());
    await page.waitForSelector('#cover:not([hidden])', { timeout: 5000 });
    assert.match(await page.$eval('#cover-text', (e) => e.textContent), /Tap to reload/);
  } finally {
    await browser.close();
  }
});

test('the canvas follows the page when the phone turns', async () => {
  const { browser } = await s.launch();
  try {
    const page = await s.openPage(browser, address);
    await s.waitForLine(page, /audio: SDL output/);
    const portrait = { ...s.phone, width: s.phone.height, height: s.phone.width, isLandscape: false };
    await page.setViewport(portrait);
    await page.waitForFunction((w, h) => {
      const c = document.querySelector('canvas');
      return c.clientWidth === w && c.clientHeight === h && c.width === w && c.height === h;
    }, { timeout: 10000 }, portrait.width, portrait.height);
    await page.setViewport(s.phone);
    await page.waitForFunction((w, h) => document.querySelector('canvas').width === w &&
      document.querySelector('canvas').height === h, { timeout: 10000 }, s.phone.width, s.phone.height);
    assert.deepEqual(page.problems, []);
  } finally {
    await browser.close();
  }
});

// The other way round: a night recorded in the page plays on the desktop build to its end.
const desktopGame = path.join(s.root, 'build', 'app', 'night_shift');
test('a replay recorded in the page ends on the desktop as it ended there', { skip: !fs.existsSync(desktopGame) &&
  'no desktop build (scripts/test builds it first)' }, async () => {
  const { browser } = await s.launch();
  try {
    const page = await s.openPage(browser, withArgs('--headless --scene 5 --seed 7 --record /village.replay'));
    const end = await s.waitForLine(page, /^scene 5 /, 90000);
    const replay = await page.evaluate(() => Module.FS.readFile('/village.replay', { encoding: 'utf8' }));
    const file = path.join(fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'night-shift-')), 'page.replay');
    fs.writeFileSync(file, replay);
    const { execFileSync } = require('node:child_process');
    const out = execFileSync(desktopGame, ['--headless', '--replay', file], { encoding: 'utf8' });
    assert.match(out, /^replay matches: /m, out);
    assert.ok(out.includes(end.split('\n')[0]), `the desktop's end (${out.trim()}) is the page's (${end})`);
  } finally {
    await browser.close();
  }
});
