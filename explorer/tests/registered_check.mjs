// Each test file in DIRECTORY (NAME.test.mjs) has its CTest test, PREFIX.NAME,
// which runs that file, in the build BUILD as ctest (CTEST) lists it; and the
// check finds a file left out, or its test running another file.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readdirSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

const { CTEST, BUILD, PREFIX, DIRECTORY } = process.env;
const files = readdirSync(DIRECTORY).filter((file) => file.endsWith('.test.mjs')).sort();
const listing = () =>
    JSON.parse(execFileSync(CTEST, ['--show-only=json-v1'], { cwd: BUILD, maxBuffer: 1 << 26 }))
        .tests;

// The files with no test of theirs among the tests listed.
function unregistered(tests) {
  return files.filter((file) => {
    const name = `${PREFIX}.${file.slice(0, -'.test.mjs'.length)}`;
    const found = tests.find((t) => t.name === name);
    return !found ||
        !(found.command ?? []).some((part) => path.resolve(part) === path.resolve(DIRECTORY, file));
  });
}

test(`each test file in ${DIRECTORY} has its test ${PREFIX}.NAME, which runs it`, () => {
  assert.ok(files.length > 0, `no test files in ${DIRECTORY}`);
  assert.deepEqual(unregistered(listing()), []);
});

test('a file whose test is left out, or runs another file, is found', () => {
  const tests = listing();
  for (const file of files) {
    const name = `${PREFIX}.${file.slice(0, -'.test.mjs'.length)}`;
    assert.deepEqual(unregistered(tests.filter((t) => t.name !== name)), [file]);
    const elsewhere = tests.map(
        (t) =>
            (t.name === name ?
                 {...t, command: t.command.map((part) => part.replace(file, 'another.test.mjs')) } :
                 t));
    assert.deepEqual(unregistered(elsewhere), [file]);
  }
});
