// The harness's own check (browser.mjs): a test whose page logged an error
// fails, and so does the file as its browser closes, while a test whose page
// logged nothing passes. harness/logs_error.mjs runs in a child process.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

test('useBrowser() fails a test, and its file, whose page logged an error', () => {
  const file = fileURLToPath(new URL('harness/logs_error.mjs', import.meta.url));
  // The child runs as a test run of its own, not as part of this one.
  const { NODE_TEST_CONTEXT, ...env } = process.env;
  const run = spawnSync(process.execPath, ['--test', '--test-reporter=tap', file], { encoding: 'utf8', env });
  const output = run.stdout + run.stderr;
  assert.notEqual(run.status, 0, output);
  assert.match(output, /^not ok \d+ - a page that logs an error$/m, output);
  assert.match(output, /^ok \d+ - a page that logs nothing$/m, output);
  assert.match(output, /the test's pages logged errors/, output);
  assert.match(output, /\bthe pages logged errors/, output);
  assert.match(output, /an error logged on purpose/, output);
});
