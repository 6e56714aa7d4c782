// The page around the game (night_shift.js, emscripten's output): the canvas, the save
// kept in the browser's storage, "tap to start", the pause when the page is hidden, a lost
// picture, the service worker. Everything the game itself does is in the wasm; this file
// only does what a page must.
'use strict';

(function () {
  const russian = (navigator.language || '').toLowerCase().startsWith('ru');
  const say = (en, ru) => (russian ? ru : en);
  const cover = document.getElementById('cover');
  const coverText = document.getElementById('cover-text');
  const notice = document.getElementById('notice');
  const canvas = document.getElementById('canvas');
  document.documentElement.lang = russian ? 'ru' : 'en';

  // The canvas's pixels: SDL multiplies the page's size by the device pixel ratio. A phone
  // at 2.6 or 3 would give millions of pixels for text a ratio of 2 already shows sharp
  // (and the 3D picture is drawn at a share of the canvas that the quality level chooses).
  // A software rasterizer (SwiftShader, where a browser has no usable GPU) is bound by its
  // fill rate: one pixel per CSS pixel there, as the desktop build treats llvmpipe apart.
  function softwareRenderer() {
    try {
      const gl = document.createElement('canvas').getContext('webgl2');
      if (!gl) return false;
      const info = gl.getExtension('WEBGL_debug_renderer_info');
      const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
      const lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return /SwiftShader|llvmpipe|softpipe|Software/i.test(name);
    } catch (e) {
      return false;
    }
  }
  const kMaxPixelRatio = softwareRenderer() ? 1 : 2;
  const deviceRatio = window.devicePixelRatio || 1;
  Object.defineProperty(window, 'devicePixelRatio', { get: () => Math.min(deviceRatio, kMaxPixelRatio) });

  function showCover(text, onTap) {
    coverText.textContent = text;
    cover.hidden = false;
    cover.onclick = null;
    cover.onpointerdown = (e) => { e.preventDefault(); onTap(); };
  }
  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  // The screen's rounded corners and notch: the browser gives them to CSS only
  // (env(safe-area-inset-*), with viewport-fit=cover). A probe padded by them measures
  // them in CSS pixels whenever they change (the phone turned); the game reads
  // Module.safeAreaInsets every frame (engine/platform/web/safe_area_page.cpp).
  const probe = document.createElement('div');
  probe.id = 'safe-area-probe';
  document.body.appendChild(probe);
  function measureSafeArea() {
    const style = getComputedStyle(probe);
    const px = (side) => Math.max(0, parseFloat(style[`padding${side}`]) || 0);
    Module.safeAreaInsets = { left: px('Left'), top: px('Top'), right: px('Right'), bottom: px('Bottom') };
  }
  if (window.ResizeObserver) new ResizeObserver(measureSafeArea).observe(probe, { box: 'border-box' });
  window.addEventListener('resize', measureSafeArea);

  // The game's own arguments from the address: ?args=--scene%205 (tests, links to a scene).
  const args = new URLSearchParams(location.search).get('args');

  // The save: emscripten's IndexedDB file system at /persistent, where the game keeps its
  // save folder (XDG_DATA_HOME). Read before the game starts; written back after each
  // stored write (the game calls saveWritten) and when the page is hidden or closed.
  let storageKept = true;
  let syncing = false;
  let syncAgain = false;
  let fileErrors = 0;
  const kFileErrorTries = 5;
  function syncSave() {
    if (!storageKept) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      // A file error is a file gone while the sync ran (SQLite's journal of a write that
      // came meanwhile): that write asks for its own sync, and a few more tries settle it.
      // Anything else is the browser's storage refusing.
      if (err && !(err.errno && ++fileErrors <= kFileErrorTries)) refuseStorage(err);
      if (err && storageKept) syncAgain = true;
      if (!err) fileErrors = 0;
      if (syncAgain) { syncAgain = false; syncSave(); }
      else if (!err) Module.saveSynced = (Module.saveSynced || 0) + 1;
    });
  }
  function refuseStorage(why) {
    if (!storageKept) return;
    storageKept = false;
    console.warn('storage refused, progress is not kept:', why && (why.message || why));
    showNotice(say('This browser keeps no storage for the game: progress is not kept.',
      'Браузер не даёт игре хранилища: прогресс не сохраняется.'));
  }

  window.Module = {
    canvas,
    arguments: args ? args.split(' ').filter(Boolean) : [],
    print: (text) => console.log(text),
    printErr: (text) => {
      if (text.startsWith('[error]')) console.error(text);
      else if (text.startsWith('[warn]')) console.warn(text);
      else console.log(text);
    },
    saveWritten: syncSave,
    // Whoever opened the page may hold the game's frames from the start (the browser
    // tests step it; engine/platform/web/window_loop_frames.cpp).
    frameBudget: window.gameFrameBudget,
    preRun: [() => {
      const FS = Module.FS;
      // Files handed to the game by whoever opened the page (the browser tests: a replay).
      for (const [name, text] of Object.entries(window.gameFiles || {})) FS.writeFile(name, text);
      FS.mkdir('/persistent');
      Module.ENV.XDG_DATA_HOME = '/persistent';
      let idb = null;
      try { idb = window.indexedDB; } catch (e) { idb = null; }
      if (!idb) { refuseStorage('no IndexedDB'); return; }
      FS.mount(Module.IDBFS, {}, '/persistent');
      Module.addRunDependency('save');
      FS.syncfs(true, (err) => {
        if (err) refuseStorage(err);
        Module.removeRunDependency('save');
      });
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    }],
    onRuntimeInitialized: () => { Module.started = true; },
  };
  measureSafeArea();

  // Browsers start sound only after a gesture: until the first tap or key the page says so.
  // SDL resumes its audio context on that gesture; the page asks for full screen and
  // landscape there too, where the browser allows it.
  let started = false;
  function start() {
    if (started) return;
    started = true;
    cover.hidden = true;
    const el = document.documentElement;
    const full = el.requestFullscreen ? el.requestFullscreen({ navigationUI: 'hide' }) : null;
    Promise.resolve(full)
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch(() => {});
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state !== 'running') audio.resume().catch(() => {});
    canvas.focus();
  }
  showCover(say('Tap to start', 'Нажмите, чтобы начать'), start);
  window.addEventListener('keydown', start, { once: true });

  // Hidden (another tab, the phone locked): the sound stops at once; the game's own pause
  // panel is up when the page shows again, and only the player's tap resumes the night.
  document.addEventListener('visibilitychange', () => {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (document.visibilityState === 'hidden') {
      if (audio) audio.suspend().catch(() => {});
      syncSave();
    } else if (audio && started) {
      audio.resume().catch(() => {});
    }
  });
  window.addEventListener('pagehide', syncSave);

  // The browser takes touches away (touchcancel: a system gesture, a finger slid off the
  // page). SDL ends them as lifted fingers, so nothing they held stays held, but it also
  // tries to cancel the event, which the browser refuses with a console error: SDL is
  // handed the same touches as a touchend instead.
  canvas.addEventListener('touchcancel', (e) => {
    e.stopImmediatePropagation();
    canvas.dispatchEvent(new TouchEvent('touchend', { changedTouches: [...e.changedTouches], touches: [...e.touches],
      targetTouches: [...e.targetTouches], bubbles: true, cancelable: true }));
  }, { capture: true });

  // A phone may take the GPU back: the game's textures and buffers are gone with it.
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    if (Module.pauseMainLoop) Module.pauseMainLoop();
    showCover(say('The picture was lost. Tap to reload.', 'Изображение потеряно. Нажмите, чтобы перезагрузить.'),
      () => location.reload());
  });

  window.addEventListener('error', (e) => showNotice(say('The game stopped: ', 'Игра остановилась: ') + e.message));

  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('no offline copy:', e.message));
})();
