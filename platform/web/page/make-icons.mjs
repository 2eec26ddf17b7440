// Writes icon-192.png and icon-512.png, the page's icon (icon.svg) for a
// home screen, without anything but node:
//   node platform/web/page/make-icons.mjs platform/web/page
// The picture is icon.svg's: a blue field, a grey frame and a yellow K.
import { writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';
import path from 'node:path';

const blue = [0x00, 0x00, 0xaa];
const grey = [0xaa, 0xaa, 0xaa];
const yellow = [0xff, 0xff, 0x55];

// The colour at (x, y) of the 48 x 48 picture.
function colourAt(x, y) {
  const inFrame = x >= 6 && x < 42 && y >= 6 && y < 42 && !(x >= 9 && x < 39 && y >= 9 && y < 39);
  if (inFrame) return grey;
  const stem = x >= 17 && x < 21 && y >= 14 && y < 34;
  const upper = y >= 14 && y < 24 && Math.abs(x - (33 - (y - 14) * 12 / 10)) < 2.6 && x >= 21;
  const lower = y >= 23 && y < 34 && Math.abs(x - (23 + (y - 23) * 8 / 11)) < 2.6 && x >= 21;
  return stem || upper || lower ? yellow : blue;
}

function crc32(bytes) {
  let crc = ~0;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; k++) crc = crc >>> 1 ^ (crc & 1 ? 0xedb88320 : 0);
  }
  return ~crc >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'ascii');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

function png(size) {
  const rows = [];
  for (let y = 0; y < size; y++) {
    const row = Buffer.alloc(1 + size * 3);
    for (let x = 0; x < size; x++) {
      const colour = colourAt(Math.floor(x * 48 / size), Math.floor(y * 48 / size));
      row.set(colour, 1 + x * 3);
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits a channel
  header[9] = 2;  // red, green, blue
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(Buffer.concat(rows), { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

const folder = process.argv[2] || '.';
for (const size of [192, 512]) writeFileSync(path.join(folder, `icon-${size}.png`), png(size));
