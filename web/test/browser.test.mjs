// Plays the web build in Debian's Chromium (headless, software WebGL2) and checks what a player
// would see: the page starts the engine and its first scene, taps, drags and keys reach the game
// (a second finger does not break the drag), sound waits for the first tap; then a player's first
// visit: the main menu of level 1, a tap on the road starts the run, a drag steers, the rider rides
// to the finish and wins, Next pays the coins and opens level 2 (the advertisement asked for on
// the way held back by the ads SDK's rules, a session's first minutes), and a reload comes back to level 2 with that balance; the player's files survive a reload, and a
// screenshot of the main menu is saved. The run vibrates the phone through navigator.vibrate
// (vibration on by default) and keeps the screen awake until it ends. Then, in a visit of its own:
// the page is installable (manifest, icons, Chromium's own check), its offline copy lets it
// reload with the network off and play level 1 (with vibration switched off: no vibration), and
// the download is within its budget; a next build's worker then replaces the offline copy.
// Wins left at once by a navigation away and back, or by a closed and reopened tab, come back
// on the next level with the run's coins. Browsers set to Japanese and to German open the game
// on a main menu in that language (a screenshot of each is saved beside the first).
//
// Usage: node web/test/browser.test.mjs [WEB_BUILD_DIR] [SCREENSHOT_FILE]
// Exits 77 (skipped) when the browser or the web build is not there.
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const source = resolve(here, '..', '..');
const build = resolve(process.argv[2] || join(source, 'build-web'));
const shot = resolve(process.argv[3] || join(build, 'web-test', 'screenshot.png'));
const browserPath = process.env.PENDLOW_CHROMIUM || '/usr/bin/chromium';

function skip(why) {
  console.log(`web.browser: skipped: ${why}`);
  process.exit(77);
}
if (!existsSync(browserPath)) skip(`no Chromium at ${browserPath} (scripts/setup.sh installs it)`);
if (!existsSync(join(build, 'pendlow.html'))) skip(`no web build in ${build} (scripts/test.sh builds it when emscripten is installed)`);

let chromium;
// Colours in a screenshot, counted on a coarse grid: a drawn frame has many, an empty page one.
const countColours = (png) => page.evaluate(async (data) => {
  const img = new Image();
  img.src = `data:image/png;base64,${data}`;
  await img.decode();
  const c = document.createElement('canvas');
  c.width = img.width; c.height = img.height;
  const g = c.getContext('2d');
  g.drawImage(img, 0, 0);
  const px = g.getImageData(0, 0, c.width, c.height).data;
  const set = new Set();
  for (let i = 0; i < px.length; i += 4 * 7) set.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
  return set.size;
}, png.toString('base64'));

// What the page asks of the phone, kept for the test to read: vibrations and the screen's wake
// lock (headless Chromium has neither a vibrator nor a screen that sleeps).
function watchDevice() {
  window.pendlowDevice = { vibrations: [], wakeLock: [] };
  Object.defineProperty(navigator, 'vibrate', { configurable: true, value: (pattern) => { window.pendlowDevice.vibrations.push(pattern); return true; } });
  Object.defineProperty(navigator, 'wakeLock', { configurable: true, value: { request: async (type) => {
    const lock = new EventTarget();
    lock.release = async () => { window.pendlowDevice.wakeLock.push('release'); lock.dispatchEvent(new Event('release')); };
    window.pendlowDevice.wakeLock.push(`request ${type}`);
    return lock;
  } } });
}
const device = (p) => p.evaluate(() => window.pendlowDevice);

try {
  ({ chromium } = await import('playwright-core'));
} catch {
  skip('playwright-core is not installed (scripts/setup.sh runs npm ci in web/test)');
}

const firstScene = JSON.parse(readFileSync(join(source, 'resources', 'ProjectSettings.json'), 'utf8')).firstScene;
const WIDTH = 540, HEIGHT = 960;

// ---- the page and its console -------------------------------------------------------------------
const lines = [];
const waiters = [];
function onLine(text) {
  lines.push(text);
  if (process.env.PENDLOW_WEB_TEST_VERBOSE) console.log(`  page: ${text}`);
  for (const w of [...waiters]) if (w.re.test(text)) { waiters.splice(waiters.indexOf(w), 1); w.ok(text); }
}
/// Resolves with the first console line from `from` on that matches; fails after `ms`.
function waitForLine(re, { from = 0, ms = 30000 } = {}) {
  const seen = lines.slice(from).find((l) => re.test(l));
  if (seen) return Promise.resolve(seen);
  return new Promise((ok, fail) => {
    const w = { re, ok };
    waiters.push(w);
    setTimeout(() => {
      if (waiters.includes(w)) { waiters.splice(waiters.indexOf(w), 1); fail(new Error(`no console line matching ${re} within ${ms} ms`)); }
    }, ms);
  });
}
const has = (re, from = 0) => lines.slice(from).some((l) => re.test(l));
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}
async function step(what, fn) {
  try {
    await fn();
  } catch (e) {
    check(false, `${what}: ${e.message}`);
    throw e;
  }
}

// ---- the installable page and its offline copy: a first visit of its own ----------------------
// A fresh browser profile opens the page once with the network; the page says when its offline
// copy is complete. The manifest, the icons and Chromium's installability check are read. Then,
// with vibration switched off and the network cut, the page reloads from its copy and plays
// level 1 to the end: the run keeps the screen awake and, the setting being off, never vibrates.
async function offlineVisit(launch) {
  const own = { lines: [], waiters: [] };
  const said = (text) => {
    own.lines.push(text);
    if (process.env.PENDLOW_WEB_TEST_VERBOSE) console.log(`  offline page: ${text}`);
    for (const w of [...own.waiters]) if (w.re.test(text)) { own.waiters.splice(own.waiters.indexOf(w), 1); w.ok(text); }
  };
  const waitFor = (re, { from = 0, ms = 30000 } = {}) => {
    const seen = own.lines.slice(from).find((l) => re.test(l));
    if (seen) return Promise.resolve(seen);
    return new Promise((ok, fail) => {
      const w = { re, ok };
      own.waiters.push(w);
      setTimeout(() => {
        if (own.waiters.includes(w)) { own.waiters.splice(own.waiters.indexOf(w), 1); fail(new Error(`offline visit: no console line matching ${re} within ${ms} ms`)); }
      }, ms);
    });
  };
  const dir = mkdtempSync(join(tmpdir(), 'pendlow-chromium-offline-'));
  // A copy of the page's files, served on a port of its own, so a next build can be faked by
  // changing the copy.
  const served = mkdtempSync(join(tmpdir(), 'pendlow-web-copy-'));
  const servedDist = join(served, 'dist');  // the server serves a build folder's dist/
  mkdirSync(servedDist);
  for (const f of ['pendlow.html', 'pendlow.js', 'pendlow.wasm', 'pendlow.data', 'sw.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'privacy.html'])
    copyFileSync(join(build, 'dist', f), join(servedDist, f));
  const copyServer = await startServer(served, 0);
  const pageUrl = `http://127.0.0.1:${copyServer.address().port}/pendlow.html`;
  const ctx = await launch(dir);
  try {
    await ctx.addInitScript(watchDevice);
    const p = ctx.pages()[0] || (await ctx.newPage());
    p.on('console', (m) => said(m.text()));
    p.on('pageerror', (e) => said(`page error: ${e.message}`));
    const session = await ctx.newCDPSession(p);
    const tapAt = async ({ x, y }) => {
      await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
      await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    };

    await step('the page installs its offline copy on the first visit', async () => {
      await p.goto(pageUrl);
      const kept = await waitFor(/^Web: the game is kept for offline play \(version [0-9a-f]+\)$/, { ms: 60000 });
      check(true, kept);
    });
    await step('the page is installable', async () => {
      const manifest = await p.evaluate(async () => {
        const link = document.querySelector('link[rel=manifest]');
        const m = await (await fetch(link.href)).json();
        const icons = [];
        for (const icon of m.icons) {
          const img = new Image();
          img.src = new URL(icon.src, link.href).href;
          await img.decode();
          icons.push(`${icon.sizes}=${img.naturalWidth}x${img.naturalHeight}`);
        }
        return { ...m, loaded: icons };
      });
      check(manifest.name && manifest.short_name && manifest.start_url && /^(standalone|fullscreen)$/.test(manifest.display) &&
        manifest.orientation === 'portrait' && manifest.theme_color && manifest.background_color,
        `the manifest names the game and how it opens (${manifest.short_name}, ${manifest.display}, ${manifest.orientation})`);
      check(manifest.loaded.includes('192x192=192x192') && manifest.loaded.includes('512x512=512x512'),
        `the 192 and 512 icons load at their sizes (${manifest.loaded.join(', ')})`);
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      check(installabilityErrors.length === 0,
        `Chromium finds the page installable (${installabilityErrors.map((e) => e.errorId).join(', ') || 'no errors'})`);
    });
    await step('with the network off and vibration off, the page reloads and plays level 1', async () => {
      // The setting is written as a later visit finds it, on a page of the same site with no game.
      await p.goto(new URL('/no-game-here', pageUrl).href);
      await p.evaluate(() => new Promise((ok, fail) => {
        const open = indexedDB.open('/data');
        open.onerror = () => fail(open.error);
        open.onsuccess = () => {
          const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
          const get = store.get('/data/prefs.json');
          get.onsuccess = () => {
            const prefs = get.result && get.result.contents ? JSON.parse(new TextDecoder().decode(get.result.contents)) : {};
            prefs.vibra = 0;
            store.put({ timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode(JSON.stringify(prefs)) }, '/data/prefs.json');
            store.transaction.oncomplete = () => ok();
          };
          get.onerror = () => fail(get.error);
        };
      }));
      await ctx.setOffline(true);
      const from = own.lines.length;
      await p.goto(pageUrl);
      const menu = await waitFor(/^GameController: level 1 ready, coins \d+$/, { from, ms: 60000 });
      check(true, `offline, the page starts from its copy and shows level 1 (${menu})`);
      const end = Date.now() + 20000;
      for (;;) {
        await tapAt({ x: 270, y: 640 });
        try {
          await waitFor(/^GameController: run started level 1 at /, { from, ms: 1500 });
          break;
        } catch (e) {
          if (Date.now() > end) throw e;
        }
      }
      const finished = await waitFor(/^GameController: run finished level 1 /, { from, ms: 90000 });
      check(true, `offline, level 1 is played to its end (${finished})`);
      const { vibrations, wakeLock } = await device(p);
      check(vibrations.length === 0, `with vibration off the phone does not vibrate (${JSON.stringify(vibrations)})`);
      check(wakeLock.join(', ') === 'request screen, release', `the run kept the screen awake until its end (${wakeLock.join(', ')})`);
      check(!own.lines.some((l) => /^error: |page error|Aborted/.test(l)), 'no errors in the offline visit');
      // The settings' privacy link opens the page beside the game's, kept offline with it.
      const privacy = await p.evaluate(async () => {
        const r = await fetch('privacy.html');
        return { ok: r.ok, text: await r.text() };
      });
      check(privacy.ok && /sends nothing anywhere/.test(privacy.text),
        `offline, the privacy page comes from the kept copy and says the game sends nothing (${privacy.ok ? 'found' : 'missing'})`);
    });
    await step('a new build replaces the offline copy on the next visit', async () => {
      // The next build's worker, as the server would send it: the same script with a new version.
      await ctx.setOffline(false);
      const next = 'feedc0defeedc0de';
      const sw = join(servedDist, 'sw.js');
      writeFileSync(sw, readFileSync(sw, 'utf8').replace(/const VERSION = '[0-9a-f]+'/, `const VERSION = '${next}'`));
      const after = await p.evaluate(async () => {
        const within = (promise, ms, what) => Promise.race([promise, new Promise((ok, fail) => setTimeout(() => fail(new Error(what)), ms))]);
        const reg = await navigator.serviceWorker.getRegistration();
        const changed = new Promise((ok) => navigator.serviceWorker.addEventListener('controllerchange', ok, { once: true }));
        await reg.update();
        await within(changed, 30000, 'the new worker never took over');
        const version = await within(new Promise((ok) => {
          const channel = new MessageChannel();
          channel.port1.onmessage = (e) => ok(e.data);
          navigator.serviceWorker.controller.postMessage('version', [channel.port2]);
        }), 10000, 'the worker does not answer');
        // The worker takes over as it starts activating and drops the old copy while it does.
        const kept = async () => (await caches.keys()).filter((k) => k.startsWith('pendlow-'));
        for (let i = 0; i < 100 && (await kept()).length > 1; ++i) await new Promise((ok) => setTimeout(ok, 100));
        return { version, caches: await kept() };
      });
      check(after.version === next && after.caches.join() === `pendlow-${next}`,
        `the new worker took over and the old copy is gone (${after.version}; ${after.caches.join(', ')})`);
    });
  } catch (e) {
    console.log('web.browser: the offline page said:');
    for (const l of own.lines.slice(-40)) console.log(`  ${l}`);
    throw e;
  } finally {
    await ctx.close().catch(() => {});
    copyServer.close();
    rmSync(dir, { recursive: true, force: true });
    rmSync(served, { recursive: true, force: true });
  }
}

// ---- a browser in another language: a visit of its own ---------------------------------------
// A fresh profile whose browser languages are `languages` (the player's order) opens the game:
// the game says which of its languages it speaks, builds level 1's main menu in it and draws it.
// `fonts`: the files the language fetches beside the page, which the offline copy then keeps.
async function languageVisit(languages, expected, fonts) {
  const own = [];
  const dir = mkdtempSync(join(tmpdir(), 'pendlow-chromium-lang-'));
  const ctx = await chromium.launchPersistentContext(dir, {
    executablePath: browserPath,
    headless: true,
    chromiumSandbox: !isRoot,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', `--lang=${languages[0]}`],
    locale: languages[0],
    viewport: { width: WIDTH, height: HEIGHT },
    deviceScaleFactor: 1,
    hasTouch: true,
  });
  try {
    // The languages a phone set up this way gives every page, in its order.
    await ctx.addInitScript((list) => {
      Object.defineProperty(navigator, 'languages', { configurable: true, get: () => list });
      Object.defineProperty(navigator, 'language', { configurable: true, get: () => list[0] });
    }, languages);
    const p = ctx.pages()[0] || (await ctx.newPage());
    const waitFor = (re, ms) => new Promise((ok, fail) => {
      const look = () => own.find((l) => re.test(l));
      if (look()) return ok(look());
      const timer = setTimeout(() => fail(new Error(`no console line matching ${re} within ${ms} ms`)), ms);
      p.on('console', () => { const l = look(); if (l) { clearTimeout(timer); ok(l); } });
    });
    p.on('console', (m) => own.push(m.text()));
    p.on('pageerror', (e) => own.push(`page error: ${e.message}`));
    const spoken = waitFor(/^Localization: the game speaks /, 60000);
    const menu = waitFor(/^GameController: level 1 ready, coins \d+$/, 60000);
    await p.goto(url);
    const said = await spoken;
    await menu;
    check(said.startsWith(`Localization: the game speaks ${expected} (`) && said.includes(languages[0]),
      `a browser in ${languages.join(', ')} gets the main menu in ${expected} (${said})`);
    await p.waitForTimeout(1500);  // the menu's first frames drawn
    const fetched = own.filter((l) => /^Web: fetched /.test(l)).map((l) => l.replace(/^.*\//, '')).sort();
    const fetchedFonts = fetched.filter((f) => f.endsWith('.otf'));
    check(fetchedFonts.join() === fonts.join() && fetched.includes(`${expected}.json`) && fetched.includes(`${expected}.hud.json`),
      `${expected} fetches its tables${fonts.length ? ' and ' + fonts.join(', ') : ''} beside the page (${fetched.join(', ')})`);
    if (fonts.length) {
      await waitFor(/^Web: the game is kept for offline play /, 60000);
      const kept = await p.evaluate(async (want) => {
        for (let i = 0; i < 100; ++i) {
          const names = [];
          for (const k of await caches.keys())
            for (const r of await (await caches.open(k)).keys()) names.push(new URL(r.url).pathname.slice(1));
          if (want.every((f) => names.includes(f))) return names.filter((n) => n.endsWith('.otf'));
          await new Promise((ok) => setTimeout(ok, 100));
        }
        return [];
      }, fonts);
      check(kept.length === fonts.length, `the offline copy keeps ${expected}'s fonts (${kept.join(', ')})`);
    }
    const file = shot.replace(/\.png$/, `-${expected}.png`);
    await p.screenshot({ path: file });
    check(!own.some((l) => /^error: |page error|Aborted|no text for term/.test(l)), `no errors and no missing texts in ${expected} (${file})`);
  } catch (e) {
    for (const l of own.slice(-30)) console.log(`  ${expected} page: ${l}`);
    throw e;
  } finally {
    await ctx.close().catch(() => {});
    rmSync(dir, { recursive: true, force: true });
  }
}

const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;
const server = await startServer(build, 0);
const url = `http://127.0.0.1:${server.address().port}/pendlow.html`;
const profile = mkdtempSync(join(tmpdir(), 'pendlow-chromium-'));
const launch = (dir) => chromium.launchPersistentContext(dir, {
  executablePath: browserPath,
  headless: true,
  chromiumSandbox: !isRoot, // Chromium's sandbox cannot run as root
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run'],
  viewport: { width: WIDTH, height: HEIGHT },
  deviceScaleFactor: 1,
  hasTouch: true,
});
const context = await launch(profile);
let page = context.pages()[0] || (await context.newPage());
page.on('console', (m) => onLine(m.text()));
page.on('pageerror', (e) => onLine(`page error: ${e.message}`));
const cdp = await context.newCDPSession(page);
const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
await context.addInitScript(watchDevice);

// The game's files as the browser keeps them (IndexedDB behind the "/data" folder).
const readKept = (name) => page.evaluate((path) => new Promise((ok, fail) => {
  const open = indexedDB.open('/data');
  open.onerror = () => fail(open.error);
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) return ok(null);
    const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(path);
    get.onsuccess = () => ok(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : null);
    get.onerror = () => fail(get.error);
  };
}), `/data/${name}`);
const writeKept = (name, text) => page.evaluate(([path, body]) => new Promise((ok, fail) => {
  const open = indexedDB.open('/data');
  open.onsuccess = () => {
    const tx = open.result.transaction('FILE_DATA', 'readwrite');
    tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode(body) }, path);
    tx.oncomplete = () => ok();
    tx.onerror = () => fail(tx.error);
  };
  open.onerror = () => fail(open.error);
}), [`/data/${name}`, text]);
// The page going to the background and back, as when the player switches apps.
const setHidden = (hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

// ---- leaving the page right after a win ----------------------------------------------------------
// Each time a level is won, the page is left as soon as the save of the finish line has reached
// the browser's storage, mostly before the result panel comes (the save at the finish line holds
// the next level and the run's coins): by a navigation to another page and back, and by closing
// the tab and opening the game again. The game comes back on the next level with the run's coins.
async function leavingKeepsProgress() {
  const ROAD = { x: 270, y: 640 };   // the road below the rider, page pixels from the top-left
  const menuLine = /^GameController: level (\d+) ready, coins (\d+)$/;
  const win = async () => {
    // The main menu of the page as last loaded.
    const loaded = lines.map((l) => l.startsWith('Web: kept files: ')).lastIndexOf(true);
    const menu = await waitForLine(menuLine, { from: Math.max(0, loaded), ms: 30000 });
    const [level, coins] = menu.match(menuLine).slice(1).map(Number);
    const from = lines.length;
    await page.mouse.click(ROAD.x, ROAD.y);
    const finished = await waitForLine(new RegExp(`^GameController: run finished level ${level} `), { from, ms: 60000 });
    check(/ win coins \d+ multiplier \d+ at /.test(finished), `level ${level} is won straight down the road (${finished})`);
    const [, earned, multiplier] = finished.match(/ coins (\d+) multiplier (\d+) /).map(Number);
    const expected = [level + 1, coins + earned * multiplier];
    const saved = await waitForLine(new RegExp(`^DatabaseLoader: progress saved: level ${expected[0]}, coins ${expected[1]}$`),
      { from, ms: 10000 });
    const savedAt = lines.indexOf(saved, from);
    const shownAt = lines.findIndex((l, i) => i >= from && /^GameController: result shown level /.test(l));
    check(shownAt < 0 || savedAt < shownAt, `level ${level}'s win is saved at the finish line, before its result panel (${saved})`);
    await waitForLine(/^Web: saved to the browser storage$/, { from: savedAt, ms: 10000 });
    return expected;
  };
  const cases = [
    ['a navigation to another page and back', async () => {
      await page.goto(new URL('/no-game-here', url).href);
      await page.goto(url);
    }],
    ['closing the tab and opening the game again', async () => {
      await page.close();
      page = await context.newPage();
      page.on('console', (m) => onLine(m.text()));
      page.on('pageerror', (e) => onLine(`page error: ${e.message}`));
      await page.goto(url);
    }],
  ];
  // Each case starts as a new player, on level 1 (the level won straight down the road): the page
  // goes away first, so its own save on leaving cannot write the old progress back.
  const freshPlayer = async () => {
    await page.goto('about:blank');
    const cdp = await context.newCDPSession(page);
    await cdp.send('Storage.clearDataForOrigin', { origin: new URL(url).origin, storageTypes: 'indexeddb' });
    await cdp.detach();
    const from = lines.length;
    await page.goto(url);
    await waitForLine(/^Web: kept files: \(none\)$/, { from, ms: 30000 });
  };
  for (const [how, leave] of cases) {
    await step(`the progress survives ${how}`, async () => {
      await freshPlayer();
      const [level, coins] = await win();
      const from = lines.length;
      await leave();
      const menu = await waitForLine(menuLine, { from, ms: 30000 });
      check(menu === `GameController: level ${level} ready, coins ${coins}`,
        `right after a win, ${how} comes back on level ${level} with ${coins} coins (${menu})`);
    });
  }
}

try {
  // ---- start ----------------------------------------------------------------------------------
  await step('the page starts the engine', async () => {
    await page.goto(url);
    await waitForLine(/^Web: kept files: \(none\)$/);
    const started = await waitForLine(/^Web: engine started on a \d+x\d+ WebGL2 canvas/);
    check(started.includes(`${WIDTH}x${HEIGHT}`), `the canvas fills the ${WIDTH}x${HEIGHT} portrait window (${started})`);
    await waitForLine(new RegExp(`^Web: scene '${firstScene}' running$`));
    check(true, `the first scene '${firstScene}' runs`);
  });
  check(!has(/^error: |page error|Aborted/), 'no errors while starting');

  // ---- sound waits for a gesture ----------------------------------------------------------------
  await waitForLine(/^Audio: (playing on |no sound device)/, { ms: 10000 }).catch(() => {});
  check(has(/^Audio: playing on /), 'the sound device opened');
  check(!has(/^Audio: sound on/), 'no sound before the first tap');

  // ---- a tap, a drag with a second finger, the mouse, the back key -------------------------------
  await step('a tap reaches the game', async () => {
    const from = lines.length;
    await touch('touchStart', [{ x: 100, y: 200, id: 1 }]);
    await touch('touchEnd', []);
    // Game pixels count from the bottom-left.
    await waitForLine(/^Web: finger down at 100 760$/, { from });
    await waitForLine(/^Web: finger up at 100 760$/, { from });
    check(true, 'a tap at (100, 200) from the top reaches the game at (100, 760) from the bottom');
    const on = await waitForLine(/^Audio: sound on after the first gesture \(\w+\)$/, { from, ms: 10000 });
    check(true, `sound comes on with the first tap (${on})`);
  });
  await step('a second finger does not break the drag', async () => {
    const from = lines.length;
    await touch('touchStart', [{ x: 270, y: 600, id: 1 }]);
    await touch('touchStart', [{ x: 270, y: 600, id: 1 }, { x: 400, y: 300, id: 2 }]);
    await touch('touchMove', [{ x: 300, y: 600, id: 1 }, { x: 420, y: 320, id: 2 }]);
    await touch('touchMove', [{ x: 350, y: 600, id: 1 }, { x: 440, y: 340, id: 2 }]);
    await touch('touchEnd', []);
    await waitForLine(/^Web: finger up at 350 360$/, { from });
    const downs = lines.slice(from).filter((l) => l.startsWith('Web: finger down')).length;
    const ups = lines.slice(from).filter((l) => l.startsWith('Web: finger up')).length;
    check(downs === 1 && ups === 1 && has(/^Web: finger down at 270 360$/, from),
      `the first finger is the game's one and the second is ignored (${downs} down, ${ups} up)`);
  });
  await step('the mouse drags like a finger', async () => {
    const from = lines.length;
    await page.mouse.move(200, 480);
    await page.mouse.down();
    await page.mouse.move(260, 480, { steps: 4 });
    await page.mouse.up();
    await waitForLine(/^Web: finger down at 200 480$/, { from });
    await waitForLine(/^Web: finger up at 260 480$/, { from });
    check(true, 'a mouse drag is a finger down, moves and up');
  });
  await step('Escape and the browser back button are the back key', async () => {
    let from = lines.length;
    await page.keyboard.press('Escape');
    await waitForLine(/^Web: back key$/, { from });
    from = lines.length;
    await page.goBack();
    await waitForLine(/^Web: back key$/, { from });
    check(page.url() === url, 'Escape and back reach the game, and back leaves the player on the page');
  });

  // ---- a run of level 1, from the main menu to the next level's ------------------------------------
  // The canvas is 540x960 and the interface's 1080x1920 layout is scaled to its width (0.5).
  // Positions below are page pixels from the top-left.
  const RUN_TAP = { x: 270, y: 640 };   // the road below the rider: no button there
  const NEXT = { x: 270, y: 480 + 230 };   // 460 units below the middle of the result panel
  const tap = async ({ x, y }) => {
    await touch('touchStart', [{ x, y, id: 1 }]);
    await touch('touchEnd', []);
  };
  // The game shows a screen a few frames before it takes touches (a loading screen fading, buttons
  // bouncing in), and a loaded machine stretches those frames: tap again, as a player would, until
  // the game says it has the tap, rather than guess a time.
  const tapUntil = async (point, re, { from, every = 1500, ms = 20000 } = {}) => {
    const end = Date.now() + ms;
    for (;;) {
      await tap(point);
      try {
        return await waitForLine(re, { from, ms: every });
      } catch (e) {
        if (Date.now() > end) throw e;
      }
    }
  };
  const ready = (level) => new RegExp(`^GameController: level ${level} ready, coins (\\d+)$`);
  const where = (line) => (line.match(/at \((-?[\d.]+), (-?[\d.]+), (-?[\d.]+)\)$/) || []).slice(1).map(Number);
  let coinsAtMenu = 0;
  let coinsAfterRun = 0;
  let started = '';
  let runLines = 0;
  await step('a fresh visit opens on the main menu of level 1', async () => {
    // The taps above may have started a run; a reload brings back the menu.
    const from = lines.length;
    await page.reload();
    const menu = await waitForLine(ready(1), { from, ms: 30000 });
    coinsAtMenu = Number(menu.match(ready(1))[1]);
    check(true, `level 1 is built and its main menu shown (${menu})`);
  });
  const runStart = Date.now();
  await step('a tap on the road starts level 1 and a drag steers the rider', async () => {
    const from = lines.length;
    runLines = from;
    // The finger stays down to steer: it is lifted and put down again only if the game missed it.
    const end = Date.now() + 20000;
    for (;;) {
      await touch('touchStart', [{ ...RUN_TAP, id: 1 }]);
      try {
        started = await waitForLine(/^GameController: run started level 1 at /, { from, ms: 1500 });
        break;
      } catch (e) {
        await touch('touchEnd', []);
        if (Date.now() > end) throw e;
      }
    }
    for (const x of [300, 340, 300, 240, 200, 240, 270])
      await touch('touchMove', [{ x, y: RUN_TAP.y, id: 1 }]);
    await touch('touchEnd', []);
    check(where(started).length === 3, `the run started (${started})`);
    check((await device(page)).wakeLock.includes('request screen'), 'the run keeps the screen awake');
  });
  await step('level 1 runs to the finish and is won', async () => {
    const finished = await waitForLine(/^GameController: run finished level 1 /, { from: runLines, ms: 60000 });
    check(/ win coins \d+ multiplier \d+ at /.test(finished), `level 1 is won (${finished})`);
    const [a, b] = [where(started), where(finished)];
    const moved = b.length === 3 ? Math.hypot(b[0] - a[0], b[2] - a[2]) : 0;
    check(moved > 20, `the rider went ${moved.toFixed(1)} units along the road in ${((Date.now() - runStart) / 1000).toFixed(1)} s`);
    const [, coins, multiplier] = finished.match(/ coins (\d+) multiplier (\d+) /).map(Number);
    coinsAfterRun = coinsAtMenu + coins * multiplier;
    const { vibrations, wakeLock } = await device(page);
    check(vibrations.length > 0, `the run vibrates the phone, vibration being on (${JSON.stringify(vibrations)})`);
    check(wakeLock.at(-1) === 'release', `the screen may sleep again after the run (${wakeLock.join(', ')})`);
  });
  await step('Next pays the coins and opens level 2', async () => {
    // The result panel's buttons bounce in; a tap before they settle is tried again.
    const from = lines.length;
    const menu = await tapUntil(NEXT, ready(2), { from, every: 2500 });
    check(menu === `GameController: level 2 ready, coins ${coinsAfterRun}`,
      `level 2's main menu shows the paid balance (${menu}; expected ${coinsAfterRun} coins)`);
  });
  await step('the advertisement asked for on the way is held back in the first minutes', async () => {
    const held = await waitForLine(/^ads: interstitial held back: the session's first minutes/, { from: runLines, ms: 10000 });
    check(!lines.slice(runLines).some((l) => /^ads: showing a test interstitial/.test(l)),
      `no interstitial after the first win (${held})`);
  });
  await step('the progress survives a reload', async () => {
    // Right after the win is paid, with the page never hidden: the save of the payment reaches
    // the browser storage on its own.
    const paid = await waitForLine(new RegExp(`^DatabaseLoader: progress saved: level 2, coins ${coinsAfterRun}$`),
      { from: runLines, ms: 10000 });
    await waitForLine(/^Web: saved to the browser storage$/, { from: lines.lastIndexOf(paid), ms: 10000 });
    const from = lines.length;
    await page.reload();
    const menu = await waitForLine(/^GameController: level \d+ ready, coins \d+$/, { from, ms: 30000 });
    check(menu === `GameController: level 2 ready, coins ${coinsAfterRun}`,
      `the reloaded game opens on level 2 with ${coinsAfterRun} coins (${menu})`);
  });
  await step('a screenshot of the main menu', async () => {
    await page.waitForTimeout(1000);
    const png = await page.screenshot({ path: shot });
    const colours = await countColours(png);
    // The menu over the road: a drawn frame, not an empty page.
    check(colours > 8, `screenshot ${shot} shows the main menu (${colours} colours)`);
  });

  // ---- progress kept ---------------------------------------------------------------------------
  await step('the game saves when the page is hidden', async () => {
    const from = lines.length;
    await setHidden(true);
    await waitForLine(/^Web: page hidden; the game pauses$/, { from });
    await waitForLine(/^Web: saved to the browser storage$/, { from, ms: 10000 });
    await setHidden(false);
    await waitForLine(/^Web: page shown; the game resumes$/, { from });
    check(true, 'hiding the page pauses the game and its save reaches the browser storage');
  });
  const saved = await readKept('data.dat');
  check(saved !== null && /"coin"/.test(saved), 'the progress record is in the browser storage');
  // Progress made in this visit: more coins than a new player has.
  const record = JSON.parse(saved);
  record.data.coin = 4321;
  await writeKept('data.dat', JSON.stringify(record));

  await step('a reload comes back with the kept progress', async () => {
    const from = lines.length;
    await page.reload();
    const kept = await waitForLine(/^Web: kept files: /, { from });
    check(/\bdata\.dat\b/.test(kept) && /\bprefs\.json\b/.test(kept), `the reloaded page finds the player's files (${kept})`);
    await waitForLine(new RegExp(`^Web: scene '${firstScene}' running$`), { from });
  });
  await step('the kept progress is what the game plays with', async () => {
    // Progress as a later visit finds it: more coins than a new player has. It is written while
    // no game runs (on a page of the same site), since leaving the game saves the game's own.
    await page.goto(new URL('/no-game-here', url).href);
    await page.waitForTimeout(500);
    const record = JSON.parse(await readKept('data.dat'));
    record.data.coin = 4321;
    await writeKept('data.dat', JSON.stringify(record));
    const from = lines.length;
    await page.goto(url);
    await waitForLine(new RegExp(`^Web: scene '${firstScene}' running$`), { from });
    const again = lines.length;
    await setHidden(true);
    await waitForLine(/^Web: saved to the browser storage$/, { from: again, ms: 10000 });
    await setHidden(false);
    const after = JSON.parse(await readKept('data.dat'));
    check(after.data.coin === 4321, `the game read the kept coins and saved them again (${after.data.coin})`);
  });

  await step('a damaged save does not stop the game', async () => {
    // The game refuses the file by throwing inside its code and catching it again: the page goes
    // on from the backup of the last good save rather than stopping.
    await page.goto(new URL('/no-game-here', url).href);
    await writeKept('data.dat', '{"data": {"coin": 12');
    const from = lines.length;
    await page.goto(url);
    const refused = await waitForLine(/^warning: DatabaseLoader: the save file cannot be read \(.*damaged/, { from });
    const menu = await waitForLine(/^GameController: level \d+ ready, coins \d+$/, { from, ms: 30000 });
    check(!has(/^error: |page error|Aborted/, from), `the damaged save is refused and the game goes on (${refused}; ${menu})`);
  });

  await leavingKeepsProgress();

  check(!has(/^error: |page error|Aborted/), 'no errors in the whole session');

  await step('a Japanese browser', () => languageVisit(['ja-JP', 'en-US'], 'ja', ['NotoSansCJKjp-Bold.otf', 'NotoSansCJKjp-Regular.otf']));
  await step('a German browser', () => languageVisit(['de-DE', 'de', 'en'], 'de', []));

  await offlineVisit(launch);
  await step('the download is within its budget', async () => {
    // The build's own size script, with its budget, over the files the page fetched.
    const { execFileSync } = await import('node:child_process');
    let out = '';
    try {
      out = execFileSync('sh', [join(source, 'web', 'sizes.sh'), build], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
      check(true, `the first download is within budget (${out.trim().split('\n').at(-1)})`);
    } catch (e) {
      check(false, `the first download is over budget: ${(e.stdout || '') + (e.stderr || '')}`);
    }
  });
} catch (e) {
  failures++;
  console.log(`web.browser: stopped: ${e.message}`);
} finally {
  if (failures) {
    console.log('web.browser: the page said:');
    for (const l of lines.slice(-60)) console.log(`  ${l}`);
    // Everything the page said, kept beside the screenshot for a failure that needs more.
    const log = join(dirname(shot), 'console.log');
    try {
      mkdirSync(dirname(log), { recursive: true });
      writeFileSync(log, lines.join('\n') + '\n');
      console.log(`web.browser: the whole console is in ${log}`);
    } catch {}
  }
  await context.close().catch(() => {});
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(failures ? `web.browser: ${failures} check(s) failed` : 'web.browser: all checks passed');
process.exit(failures ? 1 : 0);
