// After the web build links: names this build's files by a version made from their contents,
// writes that version into the page and the offline worker, and puts the manifest and icons
// beside the page, with the privacy page the settings open. Usage: node web/pwa.mjs BUILD_DIR
import { createHash } from 'node:crypto';
import { copyFileSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const web = dirname(fileURLToPath(import.meta.url));
const build = resolve(process.argv[2] || 'build-web');

// What a player's browser fetches, and so what the offline copy holds.
export const SHIPPED = ['pendlow.html', 'pendlow.js', 'pendlow.wasm', 'pendlow.data',
  'sw.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'privacy.html'];

const assets = { 'manifest.webmanifest': join(web, 'manifest.webmanifest'),
  'icon-192.png': join(web, 'icons', 'icon-192.png'), 'icon-512.png': join(web, 'icons', 'icon-512.png'),
  'privacy.html': join(web, '..', 'resources', 'Pages', 'privacy.html') };
for (const [name, from] of Object.entries(assets)) copyFileSync(from, join(build, name));

const hash = createHash('sha256');
for (const name of ['pendlow.js', 'pendlow.wasm', 'pendlow.data', ...Object.keys(assets)]) hash.update(readFileSync(join(build, name)));
hash.update(readFileSync(join(web, 'sw.js')));
const version = hash.digest('hex').slice(0, 16);

// The page as linked says "@PENDLOW_VERSION@"; a page written by an earlier run of this script
// has that run's version, which is replaced the same way.
const pagePath = join(build, 'pendlow.html');
const page = readFileSync(pagePath, 'utf8')
  .replace(/src="pendlow\.js"/, 'src="pendlow.js?v=@PENDLOW_VERSION@"')
  .replace(/\?v=[0-9a-f]{16}"/g, '?v=@PENDLOW_VERSION@"')
  .replace(/pendlowVersion = '[0-9a-f]{16}'/, "pendlowVersion = '@PENDLOW_VERSION@'")
  .replaceAll('@PENDLOW_VERSION@', version);
writeFileSync(pagePath, page);
const kept = ['./', 'pendlow.html', ...['pendlow.js', 'pendlow.wasm', 'pendlow.data'].map((f) => `${f}?v=${version}`),
  ...Object.keys(assets)];
const worker = readFileSync(join(web, 'sw.js'), 'utf8')
  .replaceAll('@PENDLOW_VERSION@', version)
  .replace('@PENDLOW_FILES@', JSON.stringify(kept));
writeFileSync(join(build, 'sw.js'), worker);
console.log(`web: version ${version}; the page's files: ${SHIPPED.join(' ')}`);
