// PNG pictures read back by the browser tests: a screenshot's, a saved
// picture's or a page's canvas's pixels, decoded here.
import assert from 'node:assert/strict';
import {inflateSync} from 'node:zlib';

// A PNG's pixels, decoded here rather than by the browser that drew them:
// { width, height, channels, pixels }, channels bytes a pixel, row by row.
// Takes what Chromium's screenshots are, 8 bits a channel, RGB or RGBA, not
// interlaced, and fails on any other.
export function pngPixels(png) {
  assert.equal(png.subarray(0, 8).toString('hex'), '89504e470d0a1a0a', 'a PNG signature');
  let width = 0, height = 0, channels = 0;
  const compressed = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      [width, height] = [body.readUInt32BE(0), body.readUInt32BE(4)];
      const [depth, colour, , , interlace] = body.subarray(8);
      assert.ok(
          depth === 8 && (colour === 2 || colour === 6) && interlace === 0,
          `a PNG of depth ${depth}, colour type ${colour}, interlace ${interlace}`);
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') compressed.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  assert.equal(raw.length, (stride + 1) * height, 'the PNG\'s rows');
  const pixels = Buffer.alloc(stride * height);
  // Each row is filtered against the byte to its left (a), above (b) and
  // above-left (c), 0 beyond the image.
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const k = y * stride + x;
      const a = x >= channels ? pixels[k - channels] : 0;
      const b = y > 0 ? pixels[k - stride] : 0;
      const c = x >= channels && y > 0 ? pixels[k - stride - channels] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a :
          Math.abs(p - b) <= Math.abs(p - c)                                                 ? b :
                                                                                               c;
      const predicted = [0, a, b, (a + b) >> 1, paeth][filter];
      assert.notEqual(predicted, undefined, `row ${y}: filter ${filter}`);
      pixels[k] = (raw[y * (stride + 1) + 1 + x] + predicted) & 255;
    }
  }
  return { width, height, channels, pixels };
}
