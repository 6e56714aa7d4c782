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

// A page at the phone's viewport that collects console errors and uncaught exceptions.
async function openPage(browser, address) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  page.problems = [];
  page.lines = [];
  page.on('console', (m) => {
    page.lines.push(m.text());
    if (m.type() === 'error') page.problems.push(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => page.problems.push(`uncaught: ${e.message}`));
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

// Share of the canvas's pixels that differ from its most common colour (0: blank).
async function pictureVariety(page) {
  const shot = await page.screenshot({ encoding: 'base64', type: 'png' });
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    let n = 0;
    for (let i = 0; i < px.length; i += 4 * 7) {  // every seventh pixel is plenty
      const key = (px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3);
      counts.set(key, (counts.get(key) || 0) + 1);
      ++n;
    }
    return 1 - Math.max(...counts.values()) / n;
  }, shot);
}

module.exports = { root, site, phone, serve, launch, openPage, waitForLine, tap, pictureVariety };
