// The browser tests' PNG decoder (../png.mjs), without a browser: pictures
// made here, each row filtered by one of the five filters a PNG may use,
// decode to the pixels they were made from; what it does not take fails.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {deflateSync} from 'node:zlib';

import {pngPixels} from '../png.mjs';

// A PNG chunk: its length, type, body and (unchecked by the decoder) CRC.
function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  return Buffer.concat([head, body, Buffer.alloc(4)]);
}

// Row y of pixels (channels bytes a pixel, width wide) filtered by filter:
// each byte less its prediction from the bytes left (a), above (b) and
// above-left (c) of it, as the PNG specification defines them.
function filtered(pixels, width, channels, y, filter) {
  const stride = width * channels;
  const at = (x, row) => (x >= 0 && row >= 0 ? pixels[row * stride + x] : 0);
  const row = Buffer.alloc(stride + 1);
  row[0] = filter;
  for (let x = 0; x < stride; x++) {
    const [a, b, c] = [at(x - channels, y), at(x, y - 1), at(x - channels, y - 1)];
    const p = a + b - c;
    const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
    const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    const predicted = [0, a, b, (a + b) >> 1, paeth][filter];
    row[x + 1] = (pixels[y * stride + x] - predicted) & 255;
  }
  return row;
}

// A PNG of the pixels, row y filtered by filters[y].
function png(pixels, width, height, channels, filters, { depth = 8, interlace = 0 } = {}) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([depth, channels === 4 ? 6 : 2, 0, 0, interlace], 8);
  const rows = filters.map((filter, y) => filtered(pixels, width, channels, y, filter));
  return Buffer.concat([
    Buffer.from('89504e470d0a1a0a', 'hex'), chunk('IHDR', header),
    chunk('IDAT', deflateSync(Buffer.concat(rows))), chunk('IEND', Buffer.alloc(0))
  ]);
}

// Bytes that make every filter's prediction matter: neighbours that
// differ, values near 0 and 255 so that the sums wrap.
function pixelsOf(width, height, channels) {
  return Buffer.from(Array.from(
      { length: width * height * channels }, (_, k) => (k * 97 + ((k * k) % 13) * 31 + 250) % 256));
}

test('each filter, RGB and RGBA, decodes to the pixels the PNG was made of', () => {
  for (const channels of [3, 4])
    for (const filters of [[0, 1, 2, 3, 4], [4, 3, 2, 1, 0], [2, 2, 4, 4, 3]]) {
      const [width, height] = [7, filters.length];
      const pixels = pixelsOf(width, height, channels);
      const decoded = pngPixels(png(pixels, width, height, channels, filters));
      assert.deepEqual(
          {...decoded, pixels: [...decoded.pixels] },
          { width, height, channels, pixels: [...pixels] },
          `${channels} channels, filters ${filters}`);
    }
});

test('what it does not take fails: not a PNG, 16 bits, interlaced, a filter past 4', () => {
  const pixels = pixelsOf(2, 2, 3);
  assert.throws(() => pngPixels(Buffer.from('not a PNG at all')), /signature/);
  assert.throws(() => pngPixels(png(pixels, 2, 2, 3, [0, 0], { depth: 16 })), /depth 16/);
  assert.throws(() => pngPixels(png(pixels, 2, 2, 3, [0, 0], { interlace: 1 })), /interlace 1/);
  const bad = png(pixels, 2, 2, 3, [0, 0]);
  const rows = Buffer.concat([filtered(pixels, 2, 3, 0, 0), filtered(pixels, 2, 3, 1, 0)]);
  rows[7] = 5;  // the second row's filter
  const idat = chunk('IDAT', deflateSync(rows));
  const start = bad.indexOf('IDAT', 0, 'latin1') - 4;
  const end = start + 12 + bad.readUInt32BE(start);
  assert.throws(
      () => pngPixels(Buffer.concat([bad.subarray(0, start), idat, bad.subarray(end)])),
      /filter 5/);
});
