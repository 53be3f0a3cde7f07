// The count scale (page/colours.js), without a browser.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { gradient, inkOn, logScale, shade } from '../../page/colours.js';

const palette = ['#000000', '#ff8000', '#ffffff'];

test('shade runs along the palette, clamped at its ends', () => {
  for (const [t, rgb] of [[0, [0, 0, 0]], [0.25, [128, 64, 0]], [0.5, [255, 128, 0]], [1, [255, 255, 255]], [-1, [0, 0, 0]], [2, [255, 255, 255]]])
    assert.deepEqual(shade(palette, t), rgb, String(t));
});

test('the ink is whichever of black and white contrasts more', () => {
  assert.equal(inkOn([0, 0, 0]), '#ffffff');
  assert.equal(inkOn([255, 255, 255]), '#000000');
  assert.equal(inkOn([0, 0, 255]), '#ffffff');
  assert.equal(inkOn([255, 255, 0]), '#000000');
});

test('the log scale puts 1 at 0 and the most at 1', () => {
  assert.equal(logScale(1, 100), 0);
  assert.equal(logScale(100, 100), 1);
  assert.equal(logScale(10, 100), 0.5);
  assert.equal(logScale(1, 1), 0);
  assert.equal(gradient(palette), 'linear-gradient(to right, #000000, #ff8000, #ffffff)');
});
