// How fast the web build reaches the player: cold starts (a fresh browser profile each, nothing
// cached) in headless Chromium on localhost, timed from the navigation to the first frame the
// game draws ("Web: scene ... running") and to the main menu ("GameController: level 1 ready").
// Usage: node web/test/startup.mjs [WEB_BUILD_DIR] [STARTS]     (default build-web, 5)
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from '../serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const build = resolve(process.argv[2] || join(here, '..', '..', 'build-web'));
const starts = Number(process.argv[3] || 5);
const isRoot = typeof process.getuid === 'function' && process.getuid() === 0;
const server = await startServer(build, 0);
const url = `http://127.0.0.1:${server.address().port}/pendlow.html`;

const firstFrame = [], menu = [];
for (let i = 0; i < starts; ++i) {
  const dir = mkdtempSync(join(tmpdir(), 'pendlow-startup-'));
  const ctx = await chromium.launchPersistentContext(dir, {
    executablePath: process.env.PENDLOW_CHROMIUM || '/usr/bin/chromium', headless: true, chromiumSandbox: !isRoot,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run'],
    viewport: { width: 540, height: 960 }, deviceScaleFactor: 1, hasTouch: true,
  });
  const page = ctx.pages()[0] || (await ctx.newPage());
  const seen = {};
  let t0 = 0;
  const done = new Promise((ok) => page.on('console', (m) => {
    const t = Date.now() - t0;
    if (!seen.frame && /^Web: scene '.*' running$/.test(m.text())) seen.frame = t;
    if (!seen.menu && /^GameController: level \d+ ready/.test(m.text())) { seen.menu = t; ok(); }
  }));
  t0 = Date.now();
  await page.goto(url);
  let timer;
  await Promise.race([done, new Promise((ok) => { timer = setTimeout(ok, 60000); })]);
  clearTimeout(timer);  // a pending timer would hold the script for its whole minute
  firstFrame.push(seen.frame ?? NaN);
  menu.push(seen.menu ?? NaN);
  console.log(`start ${i + 1}: first frame ${seen.frame} ms, menu ${seen.menu} ms`);
  await ctx.close();
  rmSync(dir, { recursive: true, force: true });
}
server.close();
const summary = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return `min ${s[0]} ms, median ${s[Math.floor(s.length / 2)]} ms, max ${s[s.length - 1]} ms`;
};
console.log(`first frame: ${summary(firstFrame)}`);
console.log(`main menu:   ${summary(menu)}`);
