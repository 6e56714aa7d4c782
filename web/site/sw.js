// The offline copy: every file of the site is cached on the first visit, and the game
// then starts from the cache with no network. A new build has a new version (written in
// by the build: a hash of the site's files), which replaces the old copy in one go.
'use strict';
const VERSION = '@SITE_VERSION@';
const FILES = ['./', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'icons/icon-192.png',
  'icons/icon-512.png', 'night_shift.js', 'night_shift.wasm', 'night_shift.data'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== VERSION).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The cache first (the game's files of this version never change), the network for the rest.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((hit) => hit || fetch(event.request)));
});
