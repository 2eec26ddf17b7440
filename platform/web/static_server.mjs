// A static file server for a page's folder, as `make run-web` and the page's
// tests serve it. Whatever a request holds, it is answered and the server
// goes on serving: a target that is no path (a bad % escape, a NUL, a form
// other than "/..."), one too long, or anything a client sends that is no
// HTTP at all gets 400; a name outside the folder ("..", an escaped slash)
// or not there gets 404; a method other than GET and HEAD gets 405. What it
// serves goes compressed where the browser takes it (brotli, else gzip), as
// a web server set up for the page would serve it.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { brotliCompressSync, gzipSync } from 'node:zlib';

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json' };
const compressions = [['br', brotliCompressSync], ['gzip', gzipSync]];

// The body as the request takes it, and its encoding (null: as it is).
function encoded(file, body, accepts) {
  if (path.extname(file) === '.png') return { encoding: null, body };
  const compression = compressions.find(([name]) => accepts.includes(name));
  return compression ? { encoding: compression[0], body: compression[1](body) } : { encoding: null, body };
}

// The longest request target taken; a page's own names are short.
const mostTargetLength = 2048;

// The file a request target names inside folder (an absolute path), or the
// status that answers it.
export function resolveTarget(folder, target) {
  if (typeof target !== 'string' || !target.startsWith('/') || target.length > mostTargetLength) {
    return { status: 400 };
  }
  const pathPart = target.split(/[?#]/, 1)[0];
  let name;
  try {
    name = decodeURIComponent(pathPart);
  } catch {
    return { status: 400 };
  }
  if (name.includes('\0')) return { status: 400 };
  const segments = name.split('/');
  if (segments.some((segment) => segment === '..' || segment.includes('\\'))) return { status: 404 };
  const file = path.resolve(folder, '.' + (name.endsWith('/') ? name + 'index.html' : name));
  if (!file.startsWith(folder + path.sep)) return { status: 404 };
  return { status: 200, file };
}

function answer(response, status, text) {
  response.writeHead(status, { 'content-type': 'text/plain; charset=utf-8', 'content-length': text.length });
  response.end(text);
}

// A server for folder, not yet listening.
export function folderServer(folder) {
  const root = path.resolve(folder);
  const server = createServer(async (request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') return answer(response, 405, 'not allowed\n');
    const { status, file } = resolveTarget(root, request.url);
    if (status !== 200) return answer(response, status, status === 400 ? 'bad request\n' : 'not found\n');
    let body;
    try {
      body = await readFile(file);
    } catch {
      return answer(response, 404, 'not found\n');
    }
    const { encoding, body: sent } = encoded(file, body, String(request.headers['accept-encoding'] || ''));
    const headers = { 'content-type': types[path.extname(file)] || 'application/octet-stream',
      'content-length': sent.length };
    if (encoding) headers['content-encoding'] = encoding;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : sent);
  });
  // What the HTTP parser itself refuses (a NUL or a space in the target,
  // headers too long, no HTTP): 400, and this connection ends.
  server.on('clientError', (error, socket) => {
    if (socket.writable && !socket.destroyed) {
      socket.end('HTTP/1.1 400 Bad Request\r\nconnection: close\r\ncontent-length: 0\r\n\r\n');
    } else {
      socket.destroy();
    }
  });
  return server;
}

// Serves folder on 127.0.0.1 at port (0: a free one); resolves once it
// listens.
export function serveFolder(folder, port = 0) {
  const server = folderServer(folder);
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      server.off('error', reject);
      resolve(server);
    });
  });
}
