// Browser tests for harness.test.mjs to run in a child process: one whose
// page logs an error, which useBrowser() must fail, and one whose page logs
// nothing, which must pass.
import {test} from 'node:test';

import {open, useBrowser} from '../browser.mjs';

useBrowser();

test('a page that logs an error', async () => {
  const page = await open();
  await page.evaluate(() => console.error('an error logged on purpose'));
});

test('a page that logs nothing', async () => {
  await open();
});
