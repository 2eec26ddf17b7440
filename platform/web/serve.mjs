// Serves a page's folder on 127.0.0.1, as any static file server would, and
// prints its address: `make run-web`. PORT chooses the port (8080 unless
// set; a free one when that is taken).
import path from 'node:path';
import { serveFolder } from './static_server.mjs';

const folder = path.resolve(process.argv[2] || '.');

async function listen(port) {
  try {
    return await serveFolder(folder, port);
  } catch (error) {
    if (error.code === 'EADDRINUSE' && port !== 0) return listen(0);
    throw error;
  }
}
const server = await listen(Number(process.env.PORT || 8080));
console.log(`kombi in a page: http://127.0.0.1:${server.address().port}/  (Ctrl+C ends the server)`);
