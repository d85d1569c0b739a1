// Plays the web build in Debian's Chromium (headless, software WebGL2) and checks what a player
// would see: the page starts the engine and its first scene, taps, drags and keys reach the game
// (a second finger does not break the drag), sound waits for the first tap, the player's files
// survive a reload, and a screenshot of the running game is saved.
//
// Usage: node web/test/browser.test.mjs [WEB_BUILD_DIR] [SCREENSHOT_FILE]
// Exits 77 (skipped) when the browser or the web build is not there.
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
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

const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;
const server = await startServer(build, 0);
const url = `http://127.0.0.1:${server.address().port}/pendlow.html`;
const profile = mkdtempSync(join(tmpdir(), 'pendlow-chromium-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: browserPath,
  headless: true,
  chromiumSandbox: !isRoot, // Chromium's sandbox cannot run as root
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run'],
  viewport: { width: WIDTH, height: HEIGHT },
  deviceScaleFactor: 1,
  hasTouch: true,
});
let page = context.pages()[0] || (await context.newPage());
page.on('console', (m) => onLine(m.text()));
page.on('pageerror', (e) => onLine(`page error: ${e.message}`));
const cdp = await context.newCDPSession(page);
const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });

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
  await page.waitForTimeout(500);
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
    await waitForLine(/^Audio: sound on after the first tap$/, { from, ms: 5000 });
    check(true, 'sound comes on with the first tap');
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

  // ---- the game's lead adds its checks here once the game's scenes exist: -------------------------
  // main menu shown, a tap starts level 1, a drag moves the rider, the run ends (see the report).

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

  // ---- screenshot --------------------------------------------------------------------------------
  // The first scene draws nothing yet; the renderer's sample scene shows the drawing works. When the
  // game's menu exists, take this picture of it instead.
  await step('a screenshot of the running game', async () => {
    const from = lines.length;
    await page.goto(`${url}?scene=Showcase`);
    await waitForLine(/^Web: scene 'Showcase' running$/, { from });
    await page.waitForTimeout(1500);
    const png = await page.screenshot({ path: shot });
    // The picture is the game's, not an empty page: count its colours.
    const colours = await page.evaluate(async (data) => {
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
    check(colours > 8, `screenshot ${shot} shows a drawn frame (${colours} colours)`);
  });
  check(!has(/^error: |page error|Aborted/), 'no errors in the whole session');
} catch (e) {
  failures++;
  console.log(`web.browser: stopped: ${e.message}`);
} finally {
  if (failures) {
    console.log('web.browser: the page said:');
    for (const l of lines.slice(-60)) console.log(`  ${l}`);
  }
  await context.close().catch(() => {});
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(failures ? `web.browser: ${failures} check(s) failed` : 'web.browser: all checks passed');
process.exit(failures ? 1 : 0);
