// Lighthouse on the page served locally (audit.mjs): accessibility, best
// practices and search engines' checks at 100; performance, which depends
// on the machine's load, only reported. Its first visit: nothing shifts
// once painted, and the main module is asked for only after that paint.
import assert from 'node:assert/strict';
import {dirname} from 'node:path';
import {test} from 'node:test';

import {audit} from './audit.mjs';

test('the page scores 100 in every category that does not depend on timing', async (t) => {
  const { scores, problems, metrics } = await audit(dirname(process.env.EXPLORER_PAGE));
  const ms = (t) => `${t?.toFixed(2)} ms`;
  t.diagnostic(`performance ${scores.performance} (first contentful paint ${
      metrics.firstPaint}, largest ${metrics.largestPaint}); painted at ${
      ms(metrics.paintedAt)}, core.js asked for at ${ms(metrics.askedAt)}`);
  for (const category of ['accessibility', 'best-practices', 'seo'])
    assert.equal(scores[category], 100, `${category}: ${problems[category].join('; ')}`);
  assert.equal(metrics.layoutShift, 0, 'the layout shifted');
  assert.ok(metrics.askedAt !== undefined, 'core.js was never asked for');
  assert.ok(
      metrics.askedAt >= metrics.paintedAt,
      `core.js asked for at ${ms(metrics.askedAt)}, before the first paint at ${
          ms(metrics.paintedAt)}`);
});
