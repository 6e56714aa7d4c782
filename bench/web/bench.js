// The browser build's figures, in the headless chromium of the browser suite (SwiftShader,
// no GPU), at a phone's landscape viewport (915x412 CSS px, device scale 2.6):
//   - frames per second in each scene: median and slowest 1% of 1,000 animation frames
//     (the game runs one frame per animation frame; headless chromium paces them at 60);
//   - the first drawn menu frame after the page's load began: cold (a new profile) and warm
//     (the same profile again: the service worker's copy and the compiled wasm);
//   - the site's download, gzip -9 as a static server would send it, and the wasm alone;
//   - the wasm memory over a night (the office night to its end on a coarse fixed step):
//     its peak and where it stood at the night's first and last quarter.
//
//   taskset -c 0,1 node bench/web/bench.js        (after bash scripts/web --build-only)
// Pin it to two cores: chromium's every process inherits the set.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const s = require('../../web/tests/support.js');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const withArgs = (address, args) => `${address}?args=${encodeURIComponent(args)}`;

// Intervals between 1,000 animation frames after the scene has settled, as fps.
async function frameRates(page) {
  const ms = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const tick = (t) => {
      times.push(t);
      if (times.length <= 1000) requestAnimationFrame(tick);
      else resolve(times.slice(1).map((x, i) => x - times[i]));
    };
    requestAnimationFrame(tick);
  }));
  const sorted = [...ms].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  const slowest1 = sorted[Math.floor(sorted.length * 0.99)];
  return { median: 1000 / median, slowest1: 1000 / slowest1 };
}

async function firstFrameMs(browser, address) {
  const page = await browser.newPage();
  await page.setViewport(s.phone);
  const start = Date.now();
  const drawn = new Promise((resolve) => page.on('console', (m) => {
    if (/^first frame drawn/.test(m.text())) resolve(Date.now() - start);
  }));
  await page.goto(withArgs(address, '--print-fps'), { waitUntil: 'load' });
  const ms = await drawn;
  await page.close();
  return ms;
}

function siteSize() {
  let raw = 0;
  let gz = 0;
  let wasm = { raw: 0, gz: 0 };
  const walk = (dir) => {
    for (const f of fs.readdirSync(dir)) {
      const p = path.join(dir, f);
      if (fs.statSync(p).isDirectory()) { walk(p); continue; }
      const bytes = fs.readFileSync(p);
      const packed = zlib.gzipSync(bytes, { level: 9 }).length;
      raw += bytes.length;
      gz += packed;
      if (f.endsWith('.wasm')) wasm = { raw: bytes.length, gz: packed };
    }
  };
  walk(s.site);
  return { raw, gz, wasm };
}

async function nightMemory(browser, address) {
  const page = await s.openPage(browser, withArgs(address, '--scene 1 --fixed-step 0.5'));
  await s.waitForLine(page, /audio: SDL output/);
  await s.tap(page);
  const samples = [];
  const start = Date.now();
  // No input: the night ends in a death of hunger after about 213 s of game time, some 430
  // frames on this step (under 10 s at 60 fps), then the jumpscare and the menu: 30 s
  // of samples hold all of it.
  while (Date.now() - start < 30000) {
    samples.push(await page.evaluate(() => Module.HEAP8.length));
    await sleep(250);
  }
  await page.close();
  const q = (f) => samples[Math.min(samples.length - 1, Math.floor(samples.length * f))];
  return { peak: Math.max(...samples), firstQuarter: q(0.25), lastQuarter: q(0.75), samples: samples.length };
}

(async () => {
  const server = await s.serve();
  const address = `http://127.0.0.1:${server.address().port}/`;
  const mb = (b) => (b / 1e6).toFixed(2);
  const size = siteSize();
  console.log(`site download: ${mb(size.gz)} MB gzip -9 (${mb(size.raw)} MB raw); wasm ${mb(size.wasm.gz)} MB gzip (${mb(size.wasm.raw)} MB raw)`);

  const { browser, userDataDir } = await s.launch();
  const cold = await firstFrameMs(browser, address);
  await browser.close();
  const again = await s.launch(userDataDir);
  const warm = await firstFrameMs(again.browser, address);
  console.log(`first menu frame after the load began: ${cold} ms cold, ${warm} ms warm`);

  for (const [scene, name] of [[0, 'menu'], [1, 'office night'], [5, 'village night'], [6, 'rooms night']]) {
    const page = await s.openPage(again.browser, withArgs(address, `--scene ${scene}`));
    await s.waitForLine(page, /audio: SDL output/);
    await s.tap(page);
    await sleep(3000);
    const r = await frameRates(page);
    console.log(`${name}: ${r.median.toFixed(1)} fps median, ${r.slowest1.toFixed(1)} fps slowest 1% (1,000 frames)`);
    await page.close();
  }
  const memory = await nightMemory(again.browser, address);
  console.log(`wasm memory over the office night: peak ${mb(memory.peak)} MB; ${mb(memory.firstQuarter)} MB at a quarter, ` +
    `${mb(memory.lastQuarter)} MB at three quarters (${memory.samples} samples)`);
  await again.browser.close();
  server.close();
})().catch((e) => { console.error(e); process.exit(1); });
