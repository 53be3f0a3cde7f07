// The three ways' runs on the page, step by step, against the same runs
// recorded natively (steps_oracle): a run as deep as 64-byte strings go, and
// LCSDemo's own, near the stepper's bound of calls, at a spread of its
// steps. What each step says is parsed from the words the reader reads: the
// depth a call is at, the cell a fill filled, whether a memoised call read
// the table or wrote it.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {
  atPosition,
  derived,
  facts,
  longCheapPairs,
  nativeRun,
  numberIn,
  open,
  recordSteps,
  stepsReady,
  text,
  useBrowser
} from './browser.mjs';

useBrowser();

const native = nativeRun;
const Kind = facts.step.kinds;
const F = facts.step.fields;


// What the stepper in root says of step p: its words.
async function says(page, root, p) {
  await page.locator(`${root} input[type="range"]`).fill(String(p));
  await atPosition(page, root, p);
  return text(page, `${root} .stepper-where`);
}

// What a step's words say it was: [kind, i, j, depth (frames, 1 for the
// outermost) or null].
function parsed(words) {
  let found =
      words.match(/A call into LCS(?:_Memoised)? on \[(\d+)\]\[(\d+)\], ([\d,]+) frames? deep\./);
  if (found) return [Kind.call, Number(found[1]), Number(found[2]), numberIn(found[3], /(.*)/)];
  found = words.match(/The call on \[(\d+)\]\[(\d+)\] wrote (\d+) there/);
  if (found) return [Kind.return, Number(found[1]), Number(found[2]), null];
  found = words.match(/The call on \[(\d+)\]\[(\d+)\] found (\d+) there, computed before/);
  if (found) return [Kind.reuse, Number(found[1]), Number(found[2]), null];
  found = words.match(/Cell \[(\d+)\]\[(\d+)\] filled with (\d+)\./);
  return [Kind.fill, Number(found[1]), Number(found[2]), null];
}
const expected = (step) =>
    [step[F.kind], step[F.i], step[F.j], step[F.kind] === Kind.call ? step[F.depth] + 1 : null];

describe('runs against the native recording', () => {
  test(
      'a deep run: its steps say the depth, cell and kind the native run has, down to 65 frames',
      async () => {
        const page = await open('?section=steps');
        await stepsReady(page);
        // 64 bytes against themselves: the diagonal alone, a frame deeper each call.
        const [x, y] = longCheapPairs().find(([a, b]) => a === b && a.length === 64);
        await recordSteps(page, x, y);
        for (const [root, way] of [['#steps-main', 'plain'], ['#steps-way-memoised', 'memoised']]) {
          const run = native(way, x, y);
          assert.ok(
              Math.max(...run.steps.map((s) => s[F.depth])) >= 64,
              `${way}: the run goes 65 frames deep`);
          for (let k = 0; k < run.steps.length; k += 3)
            assert.deepEqual(
                parsed(await says(page, root, k + 1)), expected(run.steps[k]),
                `${way}, step ${k + 1}`);
        }
        await page.close();
      });

  test(
      "near the bound, LCSDemo's own run: the plain run's steps, " +
          "and each way's fill order, are the native run's",
      async () => {
        const page = await open('?section=steps');
        await stepsReady(page);
        // The run the page opens on, within the stepper's bound of calls and
        // close to it.
        const { x, y } = derived.lcsDemo;
        const plain = native('plain', x, y, [0]);
        const calls = plain.steps.filter((s) => s[F.kind] === Kind.call).length;
        assert.ok(
            calls > facts.stepsMaxCalls / 4 && calls <= facts.stepsMaxCalls, `${calls} calls`);
        for (const [root, way] of [
                 ['#steps-main', 'plain'], ['#steps-way-memoised', 'memoised'],
                 ['#steps-way-rows', 'rows']]) {
          const run = way === 'plain' ? plain : native(way, x, y);
          const every = Math.max(1, Math.floor(run.steps.length / 120));
          for (let k = 0; k < run.steps.length; k += every)
            assert.deepEqual(
                parsed(await says(page, root, k + 1)), expected(run.steps[k]),
                `${way}, step ${k + 1}`);
        }
        await page.close();
      });
});
