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

// ---- Played by fingers: the browser's own touches (CDP), at the phone's viewport ----

// A page whose game waits for the test to run its frames (s.runFrames), past its
// "tap to start"; with the scene, seed and frame length of a run to play exactly.
async function steppedPage(browser, args) {
  const page = await s.openPage(browser, withArgs(args),
    (p) => p.evaluateOnNewDocument(() => { window.gameFrameBudget = 0; }));
  // The game's window is open (SDL sizes the canvas to the page as it takes its events);
  // no frame has run yet.
  await page.waitForFunction(() => {
    const c = document.querySelector('canvas');
    return Module.started && c.width === Math.round(c.clientWidth * window.devicePixelRatio);
  }, { timeout: 60000 });
  await s.tap(page);  // on the cover: it goes, and the canvas takes the fingers from now on
  await page.waitForFunction(() => document.getElementById('cover').hidden);
  const ratio = await page.$eval('canvas', (c) => c.width / c.clientWidth);
  return { page, fingers: new s.Fingers(await page.createCDPSession()), ratio };
}

// A touch run kept in tests/replays/ given to the page as real touches, each before the
// frame it was recorded before, with the recorded frame length: the page must hear the
// same fingers at the same places and reach the same end at the same frame.
async function playTouchesInPage(file) {
  const kept = s.readReplay(fs.readFileSync(path.join(s.root, 'tests', 'replays', file), 'utf8'));
  assert.deepEqual(kept.header.screen.split(' ').map(s.hexFloat), [s.phone.width, s.phone.height],
    `${file} is laid out on the phone's screen`);
  const { browser } = await s.launch();
  try {
    const { page, fingers, ratio } = await steppedPage(browser,
      `--scene ${kept.header.scene} --seed ${kept.header.seed} --fixed-step ${1 / 60}`);
    for (const { events, frames } of kept.steps) {
      for (const e of events) {
        const [kind, finger, x, y] = e.split(' ');
        const at = [s.hexFloat(x) / ratio, s.hexFloat(y) / ratio];
        if (kind === 'td') await fingers.press(finger, ...at);
        else if (kind === 'tm') await fingers.move(finger, ...at);
        else if (kind === 'tu') await fingers.lift(finger);
        else assert.fail(`${file}: ${e} is not a finger`);
      }
      await s.runFrames(page, frames);
    }
    const heard = s.readReplay(await s.recordingOf(page));
    const near = (a, b) => a.kind === b.kind && Math.abs(a.x - b.x) < 0.01 && Math.abs(a.y - b.y) < 0.01;
    const got = s.fingersOf(heard);
    const want = s.fingersOf(kept);
    assert.equal(got.length, want.length, 'every finger event reached the game');
    const wrong = got.findIndex((g, i) => !near(g, want[i]));
    assert.equal(wrong, -1, wrong < 0 ? '' : `event ${wrong}: ${JSON.stringify(got[wrong])}, kept ${JSON.stringify(want[wrong])}`);
    assert.equal(heard.header.end, kept.header.end, 'the same end at the same frame');
    assert.deepEqual(page.problems, []);
    return heard;
  } finally {
    await browser.close();
  }
}

test('the rooms night played by fingers in the page reaches its door and wins there', async () => {
  const heard = await playTouchesInPage('touch-rooms-phone-seed3.replay');
  assert.match(heard.header.end, /^6 \d+ won%20the%20night$/);
});

test('fingers reach the game where they land, and fingers taken off the page let go of the stick', async () => {
  const kept = s.readReplay(fs.readFileSync(path.join(s.root, 'tests', 'replays', 'touch-rooms-phone-seed3.replay'), 'utf8'));
  const stick = s.fingersOf(kept)[0];  // the thumb's first landing: the stick's centre
  const { browser } = await s.launch();
  try {
    const { page, fingers, ratio } = await steppedPage(browser, `--scene 6 --seed 3 --fixed-step ${1 / 60}`);
    const css = { x: stick.x / ratio, y: stick.y / ratio };
    const look = { x: 686, y: 124 };  // on the look field; whole CSS pixels, as a browser's touches are
    await fingers.press('thumb', css.x, css.y);
    await fingers.move('thumb', css.x, css.y - 40);  // pushed forward
    await s.runFrames(page, 30);
    await fingers.press('look', look.x, look.y);  // a second finger, on the look field
    await fingers.move('look', look.x + 25, look.y + 4);
    await s.runFrames(page, 10);
    const walking = [await s.screenshot(page)];
    await s.runFrames(page, 20);
    walking.push(await s.screenshot(page));
    await fingers.cancel();  // the browser takes both away
    await s.runFrames(page, 60);  // the walk slows to a stop
    const still = [await s.screenshot(page)];
    await s.runFrames(page, 60);
    still.push(await s.screenshot(page));
    const heard = s.fingersOf(s.readReplay(await s.recordingOf(page)));
    const at = (x, y) => ({ x: x * ratio, y: y * ratio });
    const want = [
      { kind: 'td', finger: 1, ...at(css.x, css.y) }, { kind: 'tm', finger: 1, ...at(css.x, css.y - 40) },
      { kind: 'td', finger: 2, ...at(look.x, look.y) }, { kind: 'tm', finger: 2, ...at(look.x + 25, look.y + 4) },
    ];
    assert.equal(heard.length, 6, JSON.stringify(heard));
    want.forEach((w, i) => {
      const h = heard[i];
      assert.ok(h.kind === w.kind && h.finger === w.finger && Math.abs(h.x - w.x) < 0.01 && Math.abs(h.y - w.y) < 0.01,
        `event ${i}: heard ${JSON.stringify(h)}, given ${JSON.stringify(w)}`);
    });
    assert.deepEqual(heard.slice(4).map((h) => h.kind), ['tu', 'tu'], 'both fingers ended');
    const moving = await s.pictureChange(page, ...walking);
    const after = await s.pictureChange(page, ...still);
    assert.ok(moving > 0.05, `walking while the thumb is held (${moving} of the picture changed)`);
    assert.ok(after < 0.002, `nothing moves once the fingers are gone (${after} of the picture changed)`);
    assert.deepEqual(page.problems, []);
  } finally {
    await browser.close();
  }
});

test('held upright, the phone shows the card to turn it and the night waits under it', async () => {
  const { browser } = await s.launch();
  try {
    const page = await s.openPage(browser, withArgs('--scene 5'));
    await s.waitForLine(page, /audio: SDL output/);
    await s.tap(page);
    await sleep(1000);
    const upright = { ...s.phone, width: s.phone.height, height: s.phone.width, isLandscape: false };
    await page.setViewport(upright);
    await s.waitForLine(page, /the screen is upright/);
    await sleep(500);
    const card = [await s.screenshot(page)];
    await sleep(1000);
    card.push(await s.screenshot(page));
    assert.ok(await s.pictureVariety(page) > 0.01, 'the card shows its phones and its words');
    assert.ok(await s.pictureChange(page, ...card) < 0.002, 'nothing moves under the card');
    page.lines.length = 0;
    await page.setViewport(s.phone);
    await s.waitForLine(page, /the screen is wide again: the game goes on/);
    await waitForPicture(page, 0.02);
    assert.deepEqual(page.problems, []);
  } finally {
    await browser.close();
  }
});

test('the page hands the screen\'s safe-area insets to the game', async () => {
  const { browser } = await s.launch();
  try {
    const page = await s.openPage(browser, withArgs('--scene 6'));
    await s.waitForLine(page, /audio: SDL output/);
    const client = await page.createCDPSession();
    // A notch on the left of a phone held in landscape, and its rounded corners.
    await client.send('Emulation.setSafeAreaInsetsOverride', { insets: { left: 47, right: 47, bottom: 21, top: 0 } });
    await s.waitForLine(page, /safe area is inset 47 0 47 21 px/);
    assert.deepEqual(page.problems, []);
  } finally {
    await browser.close();
  }
});
