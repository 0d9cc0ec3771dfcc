// The site's service worker: after one visit the game starts and plays with
// no network, and a new build never mixes with the one a player is on.
//
// The build fills in the site's files with the SHA-256 of each, and the
// build's name, a hash of them all: the same files give the same worker, and
// any changed file a new one, which the browser takes for an update.
'use strict';

const SiteFiles = [
@SITE_FILES@
];
const Build = '@SITE_BUILD@';

// Every build of this site in this folder names its cache with this prefix,
// and only those are ever deleted: other sites on the same host, and copies
// of the game in other folders, keep theirs.
const CachePrefix = 'snowcaster ' + self.registration.scope + ' ';
const CacheName = CachePrefix + Build;

const fileUrl = (name) => new URL(name, self.registration.scope).href;

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// The whole build, or nothing: a file the host sends that is not this
// build's (a host halfway through taking a new one, a stale proxy) fails the
// install, and the build a player has stays. The browser's own HTTP cache is
// passed by, for it may hold an older build's file. A file is kept as a
// response of its own, not the host's: a host that redirects index.html to
// the folder gives a redirected response, which a page may not be served.
async function keepBuild() {
  const cache = await caches.open(CacheName);
  try {
    for (const [name, digest] of SiteFiles) {
      const response = await fetch(fileUrl(name), { cache: 'reload' });
      if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
      const body = await response.arrayBuffer();
      if ((await sha256(body)) !== digest) throw new Error(name + ' is not of build ' + Build);
      const kept = new Response(body, { status: response.status, statusText: response.statusText,
                                        headers: response.headers });
      await cache.put(fileUrl(name), kept);
    }
  } catch (error) {
    await caches.delete(CacheName);
    throw error;
  }
}

self.addEventListener('install', (event) => event.waitUntil(keepBuild()));

// Active only once no page runs the build before (or the one page left asked
// for it at its start, below): no page ever runs files of two builds.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(CachePrefix) && name !== CacheName) await caches.delete(name);
    }
    // The first visit's page is taken on too, so its reload plays offline.
    await self.clients.claim();
  })());
});

// A page that starts while this build waits asks to be given it: granted
// when no other page of the site is open, which would still run the build
// before. The page then loads again, all of it from this build.
self.addEventListener('message', (event) => {
  if (event.data !== 'take') return;
  event.waitUntil((async () => {
    const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
    if (pages.every((page) => page.id === event.source.id)) await self.skipWaiting();
  })());
});

// The site's files from the cache, whatever the query (?level=N); the folder
// itself is its index.html. Everything else goes to the network untouched:
// it may be another site's, in a folder below this one.
const Served = new Map(SiteFiles.map(([name]) => [fileUrl(name), fileUrl(name)]));
Served.set(fileUrl('./'), fileUrl('index.html'));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  const file = Served.get(url.href);
  if (!file) return;
  event.respondWith((async () => {
    const cache = await caches.open(CacheName);
    return (await cache.match(file)) || fetch(request);
  })());
});
