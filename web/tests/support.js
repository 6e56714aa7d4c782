// What the browser tests share: the built site served on 127.0.0.1, Debian's chromium
// headless on SwiftShader (no GPU), a phone's landscape viewport with touch, and a few
// looks into the page and the game.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..', '..');
const site = process.env.GAME_WEB_SITE || path.join(root, 'build-web', 'site');
const phone = { width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true, isLandscape: true };

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// A plain static server, as any would serve the site: no special headers.
function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const rel = decodeURIComponent(url.pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(site, path.normalize(rel));
    if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch (e) { /* next */ }
  }
  throw new Error('no chromium on PATH (scripts/test installs Debian\'s chromium)');
}

// A browser with a profile of its own; `profile` keeps it across launches (a restart).
async function launch(profile) {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-default-apps', '--autoplay-policy=user-gesture-required',
    // The tests hide the page themselves; chromium must not slow a page it thinks is behind others.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];
  // Chromium refuses to start as root with its sandbox; a normal user keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const userDataDir = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'night-shift-chromium-'));
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir,
    defaultViewport: phone, protocolTimeout: 120000 });
  return { browser, userDataDir };
}

// A page at the phone's viewport that collects console errors and uncaught exceptions;
// `prepare(page)` runs before it loads (a script for the new document).
async function openPage(browser, address, prepare) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  page.problems = [];
  page.lines = [];
  page.on('console', (m) => {
    page.lines.push(m.text());
    if (m.type() === 'error') page.problems.push(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => page.problems.push(`uncaught: ${e.message}`));
  if (prepare) await prepare(page);
  await page.goto(address, { waitUntil: 'load' });
  return page;
}

// Waits until the game's log says `text` (the page prints each line to the console).
async function waitForLine(page, pattern, timeoutMs = 60000) {
  const start = Date.now();
  while (Date.now() - start < timeoutMs) {
    const hit = page.lines.find((l) => pattern.test(l));
    if (hit) return hit;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`no line like ${pattern} in ${timeoutMs} ms; last lines:\n${page.lines.slice(-15).join('\n')}`);
}

// The first tap of a player: it starts the sound and lets the page go full screen.
async function tap(page, x = phone.width / 2, y = phone.height / 2) {
  await page.touchscreen.tap(x, y);
}

// Pictures of the page, compared in the page: "variety", the share of the pixels that
// differ from the most common colour (0: blank); "change", the share that differ between
// two pictures (0: the same). Every seventh pixel is plenty.
async function comparePictures(page, how, ...shots) {
  return page.evaluate(async (kind, pictures) => {
    const read = async (b64) => {
      const img = new Image();
      img.src = `data:image/png;base64,${b64}`;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, c.width, c.height).data;
    };
    const [p, q] = await Promise.all(pictures.map(read));
    let hits = 0;
    let n = 0;
    const counts = new Map();
    for (let i = 0; i < p.length; i += 4 * 7, ++n) {
      if (kind === 'change') {
        if (Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]) > 24) ++hits;
      } else {
        const key = (p[i] >> 3) << 10 | (p[i + 1] >> 3) << 5 | (p[i + 2] >> 3);
        counts.set(key, (counts.get(key) || 0) + 1);
      }
    }
    return kind === 'change' ? hits / n : 1 - Math.max(...counts.values()) / n;
  }, how, shots);
}
const screenshot = (page) => page.screenshot({ encoding: 'base64', type: 'png' });
const pictureVariety = async (page) => comparePictures(page, 'variety', await screenshot(page));
const pictureChange = (page, before, after) => comparePictures(page, 'change', before, after);

// C's hexadecimal floats as replays write them (%a: 0x1.04p+8).
function hexFloat(text) {
  const m = /^(-?)0x([0-9a-f]+)(?:\.([0-9a-f]*))?p([+-]\d+)$/i.exec(text);
  if (!m) return Number(text);
  const fraction = m[3] || '';
  const mantissa = parseInt(m[2] + fraction, 16) / 16 ** fraction.length;
  return (m[1] ? -1 : 1) * mantissa * 2 ** Number(m[4]);
}

// A replay's frames as steps: the events fed before a frame (as their text: "td 1 x y"),
// then that frame and the quiet ones after it; and its header and end lines by word.
function readReplay(text) {
  const lines = text.split('\n');
  const header = {};
  const steps = [];
  let inFrames = false;
  for (const line of lines) {
    const [word, ...rest] = line.split(' ');
    if (!inFrames) {
      if (word === 'frames') inFrames = true;
      else header[word] = rest.join(' ');
      continue;
    }
    if (word === 'd') continue;  // only the length of the frames that follow
    if (word === 'e') steps.push({ events: rest.join(' ').split('|'), frames: 1 });
    else if (word === 'f') steps.push({ events: [], frames: 1 });
    else if (word === 'w') {
      if (steps.length) steps[steps.length - 1].frames += Number(rest[0]);
      else steps.push({ events: [], frames: Number(rest[0]) });
    } else if (word === 'end') header.end = rest.join(' ');
    else break;
  }
  return { header, steps };
}

// The fingers of a replay's events: [{kind: 'td'|'tm'|'tu', finger, x, y}] in order.
function fingersOf(replay) {
  const out = [];
  for (const step of replay.steps)
    for (const e of step.events) {
      const [kind, finger, x, y] = e.split(' ');
      if (kind === 'td' || kind === 'tm' || kind === 'tu') out.push({ kind, finger: Number(finger), x: hexFloat(x), y: hexFloat(y) });
    }
  return out;
}

// A touch screen under the page, through the browser's own input (CDP), as a phone's
// fingers: each finger pressed, moved and lifted on its own, the others held still.
class Fingers {
  constructor(client) {
    this.client = client;
    this.down = new Map();  // our finger -> {x, y, id}
    this.nextId = 1;
  }
  points() { return [...this.down.values()]; }
  async press(finger, x, y) {
    this.down.set(finger, { x, y, id: this.nextId++ });
    await this.client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
  }
  async move(finger, x, y) {
    const p = this.down.get(finger);
    if (!p) return;
    p.x = x;
    p.y = y;
    await this.client.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: this.points() });
  }
  async lift(finger) {
    if (!this.down.delete(finger)) return;
    await this.client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: this.points() });
  }
  // The browser took every touch away (a system gesture, the finger off the page).
  async cancel() {
    this.down.clear();
    await this.client.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
  }
}

// The page held its frames from the start (window.gameFrameBudget = 0): runs n of them.
async function runFrames(page, n) {
  await page.evaluate((k) => { Module.frameBudget += k; }, n);
  await page.waitForFunction(() => Module.frameBudget === 0, { polling: 'raf', timeout: 120000 });
}

// What the game has recorded so far (every windowed run records), as a replay's text.
async function recordingOf(page) {
  return page.evaluate(() => {
    if (Module.ccall('night_shift_save_replay', 'number', ['string'], ['/page.replay']) !== 0) return null;
    return Module.FS.readFile('/page.replay', { encoding: 'utf8' });
  });
}

module.exports = { root, site, phone, serve, launch, openPage, waitForLine, tap, pictureVariety, pictureChange,
  screenshot, hexFloat, readReplay,
  fingersOf, Fingers, runFrames, recordingOf };
