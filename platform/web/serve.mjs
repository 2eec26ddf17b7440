// Serves a page's folder on 127.0.0.1, as any static file server would, and
// prints its address: `make run-web`. PORT chooses the port (8080 unless
// set; a free one when that is taken).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';

const folder = path.resolve(process.argv[2] || '.');
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm' };

const server = createServer(async (request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  const file = path.join(folder, name.endsWith('/') ? name + 'index.html' : name);
  try {
    if (!file.startsWith(folder + path.sep)) throw new Error('outside the folder');
    const body = await readFile(file);
    response.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
    response.end(body);
  } catch {
    response.writeHead(404, { 'content-type': 'text/plain' });
    response.end('not found\n');
  }
});

function listen(port) {
  server.once('error', (error) => {
    if (error.code === 'EADDRINUSE' && port !== 0) listen(0);
    else throw error;
  });
  server.listen(port, '127.0.0.1', () => {
    console.log(`kombi in a page: http://127.0.0.1:${server.address().port}/  (Ctrl+C ends the server)`);
  });
}
listen(Number(process.env.PORT || 8080));
