// The web server on a made-up build folder: it serves the files of dist/ and nothing else (not
// the build folder's own files, not through a link, not by climbing out, not while a folder of
// dist/ is being swapped for a link), and only to requests that name this machine.
import { mkdtempSync, mkdirSync, writeFileSync, symlinkSync, rmSync } from 'node:fs';
import { Worker } from 'node:worker_threads';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer } from '../serve.mjs';

const build = mkdtempSync(join(tmpdir(), 'pendlow-serve-'));
mkdirSync(join(build, 'dist', 'icons'), { recursive: true });
writeFileSync(join(build, 'dist', 'pendlow.html'), 'the page');
writeFileSync(join(build, 'dist', 'pendlow.wasm'), 'wasm');
writeFileSync(join(build, 'dist', 'icons', 'icon-192.png'), 'png');
writeFileSync(join(build, 'CMakeCache.txt'), 'local paths');
mkdirSync(join(build, 'headers'));
writeFileSync(join(build, 'headers', 'a.h'), 'a header');
symlinkSync(join(build, 'CMakeCache.txt'), join(build, 'dist', 'cache.txt'));
symlinkSync(join(build, 'headers'), join(build, 'dist', 'include'));
// A folder of dist/ and one outside it holding a file of the same name.
mkdirSync(join(build, 'dist', 'levels'));
writeFileSync(join(build, 'dist', 'levels', 'lvl_1.json'), 'inside');
mkdirSync(join(build, 'private'));
writeFileSync(join(build, 'private', 'lvl_1.json'), 'OUTSIDE');

const server = await startServer(build, 0);
const port = server.address().port;

function get(path, host = `127.0.0.1:${port}`, method = 'GET') {
  return new Promise((ok, fail) => {
    const req = request({ host: '127.0.0.1', port, path, method, headers: { Host: host } }, (res) => {
      let body = '';
      res.on('data', (c) => (body += c));
      res.on('end', () => ok({ status: res.statusCode, type: res.headers['content-type'], body }));
    });
    req.on('error', fail);
    req.end();
  });
}

const cases = [
  ['/', 200, 'the page'],
  ['/pendlow.html', 200, 'the page'],
  ['/icons/icon-192.png', 200, 'png'],
  ['/CMakeCache.txt', 404],
  ['/../CMakeCache.txt', 404],
  ['/%2e%2e/CMakeCache.txt', 404],
  ['/icons/..%2f..%2fCMakeCache.txt', 404],
  ['/cache.txt', 404],
  ['/include/a.h', 404],
  ['/icons', 404],
  ['/%00', 400],
  ['/%E0%A4%A', 400],
  ['/..%5cCMakeCache.txt', 400],
];
let failed = 0;
const check = (what, ok) => {
  if (!ok) failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
};
try {
  for (const [path, status, body] of cases) {
    const r = await get(path);
    check(`GET ${path} -> ${status}`, r.status === status && (body === undefined || r.body === body));
  }
  const wasm = await get('/pendlow.wasm');
  check('wasm is served as application/wasm', wasm.type === 'application/wasm');
  for (const host of [`localhost:${port}`, 'localhost', '127.0.0.1'])
    check(`Host ${host} is answered`, (await get('/', host)).status === 200);
  for (const host of ['evil.example', `evil.example:${port}`, `127.0.0.1:${port + 1}`, '127.0.0.1.evil.example', 'user@127.0.0.1'])
    check(`Host '${host}' is refused`, (await get('/', host)).status === 403);
  check('POST is refused', (await get('/', `127.0.0.1:${port}`, 'POST')).status === 405);

  // Another thread swaps dist/levels for a link to the folder outside and back, as fast as it can,
  // while requests for the file in it come in: each is answered from inside or not at all.
  const stopBuffer = new SharedArrayBuffer(4);
  const swapper = new Worker(
    `const { renameSync, symlinkSync, unlinkSync } = require('node:fs');
     const { workerData, parentPort } = require('node:worker_threads');
     const { dir, outside } = workerData;
     const flag = new Int32Array(workerData.stop);
     let swaps = 0;
     while (Atomics.load(flag, 0) === 0) {
       renameSync(dir, dir + '.real');
       symlinkSync(outside, dir);
       unlinkSync(dir);
       renameSync(dir + '.real', dir);
       swaps++;
     }
     parentPort.postMessage(swaps);`,
    { eval: true, workerData: { dir: join(build, 'dist', 'levels'), outside: join(build, 'private'), stop: stopBuffer } });
  const swapped = new Promise((ok, fail) => { swapper.once('message', ok); swapper.once('error', fail); });
  const served = { inside: 0, outside: 0, refused: 0 };
  const deadline = Date.now() + 8000;
  const client = async () => {
    for (let i = 0; i < 2500 && Date.now() < deadline; i++) {
      const r = await get('/levels/lvl_1.json');
      if (r.body === 'OUTSIDE') served.outside++;
      else if (r.status === 200 && r.body === 'inside') served.inside++;
      else served.refused++;
    }
  };
  await Promise.all(Array.from({ length: 8 }, client));
  Atomics.store(new Int32Array(stopBuffer), 0, 1);
  served.swaps = await swapped;
  console.log(`raced requests: ${JSON.stringify(served)}`);
  check('a folder swapped for a link is never served from outside dist/', served.outside === 0);
  check('the race was run with requests served from inside', served.inside > 0);
} finally {
  server.close();
  rmSync(build, { recursive: true, force: true });
}
if (failed) {
  console.log(`${failed} check(s) failed`);
  process.exit(1);
}
console.log('the server serves dist/ only, to this machine only');
