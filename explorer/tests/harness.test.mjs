// The harness's own check (browser.mjs): a test whose page logged an error
// fails, and so does the file as its browser closes, while a test whose page
// logged nothing passes. harness/logs_error.mjs runs in a child process.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {open, readerLocale, readerTimeZone, useBrowser} from './browser.mjs';

useBrowser();

test('useBrowser() fails a test, and its file, whose page logged an error', () => {
  const file = fileURLToPath(new URL('harness/logs_error.mjs', import.meta.url));
  // The child runs as a test run of its own, not as part of this one.
  const env = {...process.env };
  delete env.NODE_TEST_CONTEXT;
  const run = spawnSync(
      process.execPath, ['--test', '--test-reporter=tap', file], { encoding: 'utf8', env });
  const output = run.stdout + run.stderr;
  assert.notEqual(run.status, 0, output);
  assert.match(output, /^not ok \d+ - a page that logs an error$/m, output);
  assert.match(output, /^ok \d+ - a page that logs nothing$/m, output);
  assert.match(output, /the test's pages logged errors/, output);
  assert.match(output, /\bthe pages logged errors/, output);
  assert.match(output, /an error logged on purpose/, output);
});

// The browser runs as the reader's settings say, so that a test run as a
// reader elsewhere is one: the page's default language, number format and
// time zone are those asked for.
test('the page runs with the reader\'s language and time zone, where they are given', async () => {
  const page = await open();
  const seen = await page.evaluate(() => ({
                                     language: navigator.language,
                                     numbers: new Intl.NumberFormat().resolvedOptions().locale,
                                     grouped: (20000.5).toLocaleString(),
                                     zone: Intl.DateTimeFormat().resolvedOptions().timeZone,
                                   }));
  if (readerLocale) {
    assert.equal(seen.language, readerLocale, JSON.stringify(seen));
    assert.equal(seen.numbers, readerLocale, JSON.stringify(seen));
  }
  if (readerTimeZone) assert.equal(seen.zone, readerTimeZone, JSON.stringify(seen));
  if (readerLocale === 'de-DE') assert.equal(seen.grouped, '20.000,5');
});
