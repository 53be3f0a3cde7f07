// The count scale (page/colours.js), without a browser.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {gradient, inkOn, logScale, shade} from '../../page/colours.js';

const palette = ['#000000', '#ff8000', '#ffffff'];

test('shade runs along the palette, clamped at its ends', () => {
  for (const [t, rgb] of [
           [0, [0, 0, 0]], [0.25, [128, 64, 0]], [0.5, [255, 128, 0]], [1, [255, 255, 255]],
           [-1, [0, 0, 0]], [2, [255, 255, 255]]])
    assert.deepEqual(shade(palette, t), rgb, String(t));
});

// WCAG 2's contrast ratio of two colours, from their relative luminance.
// The sRGB curve's knee is the sRGB standard's 0.04045, not WCAG's 0.03928:
// no 8-bit level lies between them (10/255 is below both, 11/255 above).
const luminance = (rgb) =>
    rgb.map((v) => v / 255)
        .map((c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4))
        .reduce((sum, c, k) => sum + [0.2126, 0.7152, 0.0722][k] * c, 0);
const contrast = (a, b) => {
  const [light, dark] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (light + 0.05) / (dark + 0.05);
};
const [black, white] = [[0, 0, 0], [255, 255, 255]];

test('the ink is whichever of black and white contrasts more', () => {
  assert.ok(Math.abs(contrast(white, black) - 21) < 1e-9);
  assert.equal(inkOn(black), '#ffffff');
  assert.equal(inkOn(white), '#000000');
  assert.equal(inkOn([0, 0, 255]), '#ffffff');
  assert.equal(inkOn([255, 255, 0]), '#000000');
  // Each level as a grey and as each primary alone: the greys cross from
  // white ink to black mid-way, and a primary's dark channels still count.
  for (let v = 0; v < 256; v++)
    for (const colour of [[v, v, v], [v, 0, 0], [0, v, 0], [0, 0, v]])
      assert.equal(
          inkOn(colour), contrast(colour, black) > contrast(colour, white) ? '#000000' : '#ffffff',
          `${colour}`);
});

test('the log scale puts 1 at 0 and the most at 1', () => {
  assert.equal(logScale(1, 100), 0);
  assert.equal(logScale(100, 100), 1);
  assert.equal(logScale(10, 100), 0.5);
  assert.equal(logScale(1, 1), 0);
  assert.equal(gradient(palette), 'linear-gradient(to right, #000000, #ff8000, #ffffff)');
});
