// LCSDemo's own run, the run the stepper opens on, stepped whole in
// headless Chromium against the same run recorded natively
// (steps_oracle.cpp): a run of over a million steps, read across its
// length; and the widest tables the stepper takes, read cell by cell.
// Each test waits for the state it reads: the step each stepper's slider
// and words show.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {
  atPosition,
  derived,
  facts,
  longCheapPairs,
  nativeRun,
  openSteps,
  recordSteps,
  slideTo,
  stepperTable,
  text,
  useBrowser
} from './browser.mjs';
import {
  lineFor,
  nativeCallsOn,
  nativeStepSaid,
  nativeTable,
  position,
  press,
  shownCellCalls,
  shownStep,
  shownTable,
  tableInks
} from './stepper_reading.mjs';

useBrowser();

const native = nativeRun;
const Kind = facts.step.kinds;
const F = facts.step.fields;
const main = '#steps-main';

describe("LCSDemo's own run", () => {
  test(
      "LCSDemo's own run, whole: the page opens on it, and steps " +
          "across it, reached by the slider, forwards and backwards, " +
          "are the native run's",
      async () => {
        const page = await openSteps();
        const { x, y } = derived.lcsDemo;
        assert.equal(await page.getByLabel('Rows, X').inputValue(), x);
        assert.equal(await page.getByLabel('Columns, Y').inputValue(), y);
        const { steps } = native('plain', x, y, [0]);
        const count = steps.length;
        assert.equal(
            await page.locator(`${main} input[type="range"]`).getAttribute('max'), String(count),
            'the slider spans the whole run');
        // The steps read: the first and the last, the deepest call's, each
        // cell's last computation, and a spread between, each also stepped
        // to from the step before and back.
        const deepest =
            steps.reduce((best, s, k) => (s[F.depth] > steps[best][F.depth] ? k : best), 0);
        const lastOfCell = new Map();
        steps.forEach(
            (s, k) => s[F.kind] === Kind.return && lastOfCell.set(`${s[F.i]},${s[F.j]}`, k));
        const stepped = [
          0, deepest, ...Array.from({ length: 12 }, (_, n) => Math.floor(((n + 1) * count) / 13)),
          count - 1
        ];
        const sample = [...new Set([...stepped, ...lastOfCell.values()])].sort((a, b) => a - b);
        const run = native('plain', x, y, sample.flatMap((k) => [k - 1, k]).filter((k) => k >= 0));
        const callsBy = [0];
        run.steps.forEach((s, k) => callsBy.push(callsBy[k] + (s[F.kind] === Kind.call)));
        const check = async (k, how) => {
          const shown = await shownStep(page, main);
          const at = `step ${k + 1}, ${how}`;
          assert.deepEqual(shown.step, nativeStepSaid(run.steps[k]), at);
          assert.deepEqual(shown.frames, run.stacks[k], `${at}: the stack`);
          assert.equal(shown.stackItems, run.stacks[k].length, `${at}: the stack shown`);
          assert.match(shown.line, lineFor(run.stacks[k].at(-1)), `${at}: the line marked`);
          const note = (await text(page, `${main} .tree-note`)).replace(/(\d),(?=\d)/g, '$1');
          assert.match(
              note,
              new RegExp(
                  `^${callsBy[k + 1]} calls? so far, of ${callsBy[count]} calls in the run[.;]`),
              `${at}: the tree's counts`);
        };
        // The table after the first p steps, replayed natively as p grows.
        let table = nativeTable([], x, y);
        let replayed = 0;
        const tableAt = (p) => {
          table = nativeTable(run.steps.slice(replayed, p), x, y, table);
          replayed = p;
          return table;
        };
        for (const k of sample) {
          await slideTo(page, main, k + 1);
          await check(k, 'by the slider');
          assert.deepEqual(
              await shownTable(page, main), tableAt(k + 1), `step ${k + 1}: the table`);
          if (k === 0 || !stepped.includes(k)) continue;
          await press(page, main, 'ArrowLeft', k);
          await check(k - 1, 'backwards');
          await press(page, main, 'ArrowRight', k + 1);
          await check(k, 'forwards');
        }
        assert.deepEqual(
            await shownTable(page, main), nativeTable(run.steps, x, y), 'the table at the end');
        // Jumps back, the whole table in view: no cell keeps what a later step
        // wrote.
        for (const k of [stepped[7], deepest, 0]) {
          await slideTo(page, main, k + 1);
          assert.deepEqual(
              await shownTable(page, main), nativeTable(run.steps.slice(0, k + 1), x, y),
              `step ${k + 1}, jumped back to: the table`);
        }
        await page.close();
      });
});

describe("LCSDemo's own run, a cell chosen", () => {
  test(
      'the calls on a cell typed by its row and column, their ' +
          'subtrees and what they make together, are the native ' +
          'run\'s, and its computations are gone to',
      async () => {
        const page = await openSteps();
        const { x, y } = derived.lcsDemo;
        const { steps } = native('plain', x, y, [0]);
        const runCalls = steps.filter(([kind]) => kind === Kind.call).length;
        for (const [i, j] of [[1, 1], [6, 7], [Buffer.byteLength(x), Buffer.byteLength(y)]]) {
          const calls = nativeCallsOn(steps, i, j);
          await slideTo(page, main, 0);
          await page.getByLabel("The cell's row, i, LCS's run").fill(String(i));
          await page.getByLabel("The cell's column, j, LCS's run").fill(String(j));
          await page.getByRole('button', { name: "Run until it is computed, LCS's run" }).click();
          const p = await position(page, main);
          assert.equal(p, calls[0].end + 1, `[${i}][${j}]: run until its first write`);
          const shown = await shownCellCalls(page, main);
          const what = `[${i}][${j}] at step ${p}`;
          assert.equal(shown.calls, calls.length, what);
          assert.equal(
              shown.total, calls.reduce((sum, c) => sum + c.calls, 0),
              `${what}: the calls they make`);
          assert.equal(shown.runCalls, runCalls, what);
          const listed = calls.slice(shown.start - 1, shown.start - 1 + shown.items.length);
          assert.ok(
              listed.some((c) => c.end === p - 1),
              `${what}: the calls listed are those around the step, ` +
                  'the first to write it among them');
          assert.deepEqual(
              shown.items.map((c) => [c.call, c.computation, c.calls]),
              listed.map((c) => [c.call, c.computation, c.calls]), what);
          // The last computation, from the end of the run back.
          await slideTo(page, main, steps.length);
          await page
              .getByRole('button', { name: "Previous computation of the chosen cell, LCS's run" })
              .click();
          await atPosition(page, main, calls.at(-1).call + 1);
        }
        await page.close();
      });
});

// What cell [i][j]'s words say: its value and its count so far, or that
// it is not written yet (value null).
function cellWords(title) {
  const m = title.match(
      /^\[(\d+)\]\[(\d+)\]: (?:(\d+), computed (\d+) times? so far|not written yet|never reached)/);
  assert.ok(m, `a cell's words: ${title}`);
  return {
    i: Number(m[1]),
    j: Number(m[2]),
    value: m[3] === undefined ? null : Number(m[3]),
    count: m[4] === undefined ? 0 : Number(m[4])
  };
}

describe('the widest tables', () => {
  test(
      '64 bytes against 64: every cell, as a reader scrolls to it, ' +
          'shows the native run\'s value, count and marks, and says ' +
          'them, and is painted in their colours, forwards, after jumps back and at the end',
      async () => {
        const [x, y] = longCheapPairs().find(
            ([a, b]) => a !== b && Buffer.byteLength(a) === 64 && Buffer.byteLength(b) === 64);
        const page = await openSteps();
        // No cell fades: what is painted is each step's own.
        await page.emulateMedia({ reducedMotion: 'reduce' });
        // As gridTable reads a colour off the canvas, rgb(r, g, b).
        const rgb = (hex) =>
            `rgb(${hex.slice(1).match(/../g).map((h) => parseInt(h, 16)).join(', ')})`;
        const ink = Object.fromEntries(
            Object.entries(await tableInks(page, main)).map(([name, hex]) => [name, rgb(hex)]));
        await recordSteps(page, x, y);
        const columns = Buffer.byteLength(y) + 1;
        for (const [wayName, root] of [['plain', main], ['memoised', '#steps-way-memoised']]) {
          const count = native(wayName, x, y, [0]).steps.length;
          // Forwards into the run, back to its start, a step on, to its end,
          // far back again, and the end: a cell left as a later step drew it
          // after a jump back shows here.
          const sample = [Math.floor(count / 2), 1, 2, count - 1, Math.floor(count / 3), count];
          const run = native(wayName, x, y, sample.map((p) => p - 1));
          for (const p of sample) {
            const at = `${wayName}, step ${p}`;
            if (p === (await position(page, root)) + 1) await press(page, root, 'ArrowRight', p);
            else await slideTo(page, root, p);
            const { cells } = await stepperTable(page, root, { colours: true });
            const table = nativeTable(run.steps.slice(0, p), x, y);
            const [, ci, cj] = run.steps[p - 1];
            const open = new Set(run.stacks[p - 1].map(([i, j]) => i * columns + j));
            cells.forEach((cell, k) => {
              const [value, computed] = table[k];
              const where = `${at}, [${Math.floor(k / columns)}][${k % columns}]`;
              const written = value !== facts.unwritten;
              assert.equal(
                  cell.text,
                  written         ? String(value) :
                      p === count ? '·' :
                                    '',
                  `${where}: its value`);
              assert.equal(cell.count, computed ? String(computed) : '', `${where}: its count`);
              const marks = cell.marks.split(' ');
              assert.equal(marks.includes('written'), written, `${where}: marked written`);
              assert.equal(marks.includes('on-stack'), open.has(k), `${where}: marked open`);
              assert.equal(
                  marks.includes('current'), k === ci * columns + cj, `${where}: marked current`);
              const background = marks.includes('path') ? ink.accent :
                  open.has(k)                           ? ink['on-stack'] :
                  written                               ? ink.written :
                                                          ink.paper;
              assert.deepEqual(
                  [cell.background, cell.ring],
                  [background, k === ci * columns + cj ? ink.accent : background],
                  `${where}: its colours`);
              const words = cellWords(cell.words);
              assert.deepEqual(
                  [words.i, words.j, words.value, words.count],
                  [Math.floor(k / columns), k % columns, written ? value : null, computed],
                  `${where}: its words`);
              if (!written)
                assert.match(
                    cell.words, p === count ? /never reached/ : /not written yet/,
                    `${where}: its words`);
            });
          }
        }
        await page.close();
      });
});
