// The page's servers under hostile requests: `make run-web`'s server
// (platform/web/serve.mjs, as its own process) and the tests' server answer
// each with 400 or 404, never with a file outside the folder, and go on
// serving the page.
import { spawn } from 'node:child_process';
import { mkdtemp, mkdir, rm, writeFile } from 'node:fs/promises';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'PASS' : 'FAIL'}: ${what}`);
  if (!ok) failures += 1;
}

// The request sent as raw bytes, on a connection of its own; the status of
// the answer ('' when the connection ended without one) and its body.
function ask(port, requestLine) {
  return new Promise((resolve) => {
    const socket = connect(port, '127.0.0.1');
    const chunks = [];
    socket.on('data', (chunk) => chunks.push(chunk));
    const done = () => {
      const text = Buffer.concat(chunks).toString('latin1');
      const status = /^HTTP\/1\.[01] (\d{3})/.exec(text);
      resolve({ status: status ? status[1] : '', body: text.slice(text.indexOf('\r\n\r\n') + 4) });
    };
    socket.on('end', done);
    socket.on('error', done);
    socket.write(Buffer.from(`${requestLine}\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`, 'latin1'));
  });
}

// A page's folder with a secret beside it.
const work = await mkdtemp(path.join(tmpdir(), 'kombi-serve-'));
const folder = path.join(work, 'page');
await mkdir(path.join(folder, 'sub'), { recursive: true });
await writeFile(path.join(folder, 'index.html'), '<p>the page</p>\n');
await writeFile(path.join(folder, 'sub', 'kombi.js'), '// the script\n');
await writeFile(path.join(work, 'secret.txt'), 'SECRET\n');

const hostile = [
  'GET /%E0%A4%A HTTP/1.1',
  'GET /%ZZ HTTP/1.1',
  'GET /% HTTP/1.1',
  'GET /../secret.txt HTTP/1.1',
  'GET /sub/../../secret.txt HTTP/1.1',
  'GET /%2e%2e/secret.txt HTTP/1.1',
  'GET /..%2fsecret.txt HTTP/1.1',
  'GET /sub%2f..%2f..%2fsecret.txt HTTP/1.1',
  'GET /..%5csecret.txt HTTP/1.1',
  `GET ${work}/secret.txt HTTP/1.1`,
  `GET /${work}/secret.txt HTTP/1.1`,
  `GET //${work.slice(1)}/secret.txt HTTP/1.1`,
  'GET http://127.0.0.1/index.html HTTP/1.1',
  'GET * HTTP/1.1',
  'GET /index.html%00 HTTP/1.1',
  'GET /%00/../secret.txt HTTP/1.1',
  'GET /index\0.html HTTP/1.1',
  `GET /${'a'.repeat(10000)} HTTP/1.1`,
  `GET /${'%2e%2e/'.repeat(3000)}secret.txt HTTP/1.1`,
  `GET /${'a'.repeat(100000)} HTTP/1.1`,
  'GET /sub HTTP/1.1',
  'POST /index.html HTTP/1.1',
  'this is no HTTP',
];

async function attack(name, port, alive) {
  for (const request of hostile) {
    const shown = JSON.stringify(request.length > 60 ? `${request.slice(0, 60)}…` : request);
    const { status, body } = await ask(port, request);
    const refused = request.startsWith('POST') ? status === '405' : status === '400' || status === '404';
    check(refused && !body.includes('SECRET'), `${name}: ${shown} answered ${status || 'nothing'}`);
    check(alive(), `${name}: still running after ${shown}`);
  }
  for (const [target, wanted] of [['/', 'the page'], ['/index.html?x=%E0', 'the page'], ['/sub/kombi.js', 'script']]) {
    const { status, body } = await ask(port, `GET ${target} HTTP/1.1`);
    check(status === '200' && body.includes(wanted), `${name}: ${target} still served (${status || 'nothing'})`);
  }
}

// `make run-web`'s server, as its own process.
const child = spawn(process.execPath, [path.join(here, '../../platform/web/serve.mjs'), folder],
  { env: { ...process.env, PORT: '0' }, stdio: ['ignore', 'pipe', 'inherit'] });
let exited = false;
child.on('exit', () => { exited = true; });
const address = await new Promise((resolve) => {
  let said = '';
  child.stdout.on('data', (chunk) => {
    said += chunk;
    const found = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(said);
    if (found) resolve(Number(found[1]));
  });
  child.on('exit', () => resolve(0));
});
check(address > 0, 'serve.mjs says its address');
if (address > 0) await attack('serve.mjs', address, () => !exited);
child.kill();

// The tests' server, in this process.
const tests = await serve(folder);
await attack('the tests\' server', Number(new URL(tests.url).port), () => true);
tests.close();

await rm(work, { recursive: true, force: true });
console.log(failures === 0 ? 'all passed' : `${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
