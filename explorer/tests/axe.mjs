// axe-core, as the lockfile pins it, run on a page as the reader has it:
// every rule, every impact. Its script goes into the page as text, which
// works on a page opened from the file system; it reads the styles from the
// page as laid out, since a file:// page may not fetch its own stylesheet.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';

import {env} from './browser.mjs';

const axeSource =
    readFileSync(createRequire(env.PLAYWRIGHT).resolve('axe-core/axe.min.js'), 'utf8');

// Fails, naming each rule and the elements, if axe finds any violation on
// the page as it now is.
export async function assertAccessible(page, what) {
  if (!(await page.evaluate(() => typeof window.axe === 'object')))
    await page.addScriptTag({ content: axeSource });
  const violations = await page.evaluate(
      async () => (await window.axe.run(document, { resultTypes: ['violations'], preload: false }))
                      .violations.map(
                          (v) => `${v.id} (${v.impact}): ${
                              v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
  assert.deepEqual(violations, [], `axe-core on ${what}`);
}
