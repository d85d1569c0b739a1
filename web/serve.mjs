// Serves the web build's download on 127.0.0.1 only (a phone or a desktop browser on this machine).
// Usage: node web/serve.mjs [BUILD_DIR] [PORT]     (defaults: build-web, 8080; PORT 0 picks one)
// Only the files a player downloads are served: those in BUILD_DIR/dist (the page, its script, the
// wasm, the packed resources, icons), never through a symbolic link and never outside that folder:
// the path is checked part by part before it is opened, and the file opened is checked to lie in
// the folder after, so a folder swapped for a link in between serves nothing.
// Requests must name this machine (Host 127.0.0.1 or localhost), so a page elsewhere cannot reach
// the server through a name that merely points here.
import { createServer } from 'node:http';
import { open, lstat, readlink, realpath } from 'node:fs/promises';
import { constants } from 'node:fs';
import { resolve, sep, extname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

const HOSTS = new Set(['127.0.0.1', 'localhost']);

class Refusal extends Error {
  constructor(status, text) {
    super(text);
    this.status = status;
  }
}

// The host a request names, without its port; null when the header is missing or not one we know.
function hostOf(header, port) {
  if (!header) return null;
  const m = /^([A-Za-z0-9.-]+)(?::(\d+))?$/.exec(header);
  if (!m) return null;
  if (m[2] !== undefined && Number(m[2]) !== port) return null;
  return m[1].toLowerCase();
}

// The file a path names inside `base`, checked part by part: no part may be a symbolic link.
async function fileFor(base, pathname) {
  let path;
  try {
    path = decodeURIComponent(pathname);
  } catch {
    throw new Refusal(400, 'bad address');
  }
  if (path.includes('\0') || path.includes('\\')) throw new Refusal(400, 'bad address');
  if (path === '/') path = '/pendlow.html';
  const file = resolve(base, '.' + path);
  if (!inside(base, file)) throw new Refusal(404, 'not found');
  let at = base;
  for (const part of relative(base, file).split(sep)) {
    at = join(at, part);
    let info;
    try {
      info = await lstat(at);
    } catch {
      throw new Refusal(404, 'not found');
    }
    if (info.isSymbolicLink()) throw new Refusal(404, 'not found');
  }
  return file;
}

// Where the opened file really lies: the system's own name for the open file, or, where the system
// has none, the real path of the name, if it is still the file opened.
async function placeOf(handle, file) {
  try {
    return await readlink(`/proc/self/fd/${handle.fd}`);
  } catch {
    const real = await realpath(file);
    const [now, opened] = await Promise.all([lstat(real), handle.stat()]);
    if (now.dev !== opened.dev || now.ino !== opened.ino) throw new Refusal(404, 'not found');
    return real;
  }
}

const inside = (base, path) => path.startsWith(base + sep);

export async function startServer(buildDir, port = 0) {
  // The folder itself may lie below a link (a build folder elsewhere): its real place is the root.
  const base = await realpath(join(resolve(buildDir), 'dist')).catch(() => resolve(buildDir, 'dist'));
  let listening = port;
  const server = createServer(async (req, res) => {
    try {
      if (!HOSTS.has(hostOf(req.headers.host, listening))) throw new Refusal(403, 'this server answers only 127.0.0.1 and localhost');
      if (req.method !== 'GET' && req.method !== 'HEAD') throw new Refusal(405, 'only GET and HEAD');
      const url = new URL(req.url, 'http://127.0.0.1');
      const file = await fileFor(base, url.pathname);
      let handle;
      try {
        handle = await open(file, constants.O_RDONLY | constants.O_NOFOLLOW);
      } catch {
        throw new Refusal(404, 'not found');
      }
      try {
        const info = await handle.stat();
        if (!info.isFile()) throw new Refusal(404, 'not found');
        if (!inside(base, await placeOf(handle, file).catch(() => ''))) throw new Refusal(404, 'not found');
        const body = await handle.readFile();
        res.writeHead(200, {
          'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
          'Content-Length': body.length,
          // A file asked for by its build's version ("?v=...") never changes; anything else may.
          'Cache-Control': url.searchParams.has('v') ? 'public, max-age=31536000, immutable' : 'no-cache',
          'X-Content-Type-Options': 'nosniff',
        });
        res.end(req.method === 'HEAD' ? undefined : body);
      } finally {
        await handle.close();
      }
    } catch (e) {
      const status = e instanceof Refusal ? e.status : 500;
      res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' });
      res.end((e instanceof Refusal ? e.message : 'server error') + '\n');
    }
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => {
      listening = server.address().port;
      ok(server);
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] ?? 8080);
  const server = await startServer(root, port);
  console.log(`Pendlow: http://127.0.0.1:${server.address().port}/pendlow.html (serving ${join(resolve(root), 'dist')}; Ctrl+C stops)`);
}
