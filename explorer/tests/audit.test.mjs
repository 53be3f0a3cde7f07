// Lighthouse on the page served locally (audit.mjs): accessibility, best
// practices and search engines' checks at 100; performance, which depends
// on the machine's load, only reported.
import assert from 'node:assert/strict';
import {dirname} from 'node:path';
import {test} from 'node:test';

import {audit} from './audit.mjs';

test('the page scores 100 in every category that does not depend on timing', async (t) => {
  const { scores, problems, metrics } = await audit(dirname(process.env.EXPLORER_PAGE));
  t.diagnostic(`performance ${scores.performance} (first contentful paint ${
      metrics.firstPaint}, largest ${metrics.largestPaint})`);
  for (const category of ['accessibility', 'best-practices', 'seo'])
    assert.equal(scores[category], 100, `${category}: ${problems[category].join('; ')}`);
});
