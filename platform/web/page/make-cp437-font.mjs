// Writes cp437-font.js, the page's glyphs, from GNU Unifont's hex file (the
// Debian package unifont has it in /usr/share/unifont/unifont.hex):
//   node platform/web/page/make-cp437-font.mjs unifont.hex > platform/web/page/cp437-font.js
// Each of the 256 characters of code page 437 becomes 16 bytes, the top row
// first, the leftmost pixel in the highest bit; 0 and 255 are blank, as on
// the PC.
import { readFileSync } from 'node:fs';

const cp437 = Array.from('\0☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼ !"#$%&\'()*+,-./0123456789:;<=>?@' +
  'ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~⌂ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ' +
  'áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0');
if (cp437.length !== 256) throw new Error('the table of code page 437 is not 256 characters long');

const glyphs = new Map();
for (const line of readFileSync(process.argv[2], 'latin1').split('\n')) {
  const [code, bits] = line.split(':');
  if (bits && bits.length === 32) glyphs.set(parseInt(code, 16), bits);
}
const font = Buffer.alloc(256 * 16);
for (let i = 1; i < 255; i++) {
  const bits = glyphs.get(cp437[i].codePointAt(0));
  if (!bits) throw new Error(`no 8 x 16 glyph for ${cp437[i]}`);
  Buffer.from(bits, 'hex').copy(font, i * 16);
}
process.stdout.write(`// The 256 characters of code page 437 as the page draws them, 8 x 16 pixels
// each (16 bytes a glyph, the top row first, the leftmost pixel in the
// highest bit), and the character each stands for.
//
// The glyphs are unaltered portions of GNU Unifont 15.0.01 (Roman Czyborra,
// Paul Hardy and others), under the GNU General Public License, version 2 or
// later, with the GNU font embedding exception: "As a special exception, if
// you create a document which uses this font, and embed this font or
// unaltered portions of this font into the document, this font does not by
// itself cause the resulting document to be covered by the GNU General Public
// License." Made by make-cp437-font.mjs.
'use strict';
var kombiFont = {
  glyphs: '${font.toString('base64')}',
  characters: ${JSON.stringify(cp437.join(''))},
};
`);
