// A frame's variables and the moves to a step, in headless Chromium
// (browser.mjs has the setting), against the runs recorded natively
// (steps_oracle.cpp) and RecurrenceSum run natively (the oracle): what each
// variable of a chosen frame is said to hold at a step, and where Step out,
// Next computation and a click on a cell land. Each test waits for the
// state it reads: the step each stepper's slider and words show.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {assertAccessible} from './axe.mjs';
import {
  atPosition,
  derived,
  facts,
  nativeRun,
  numberIn,
  openSteps,
  oracleJson,
  recordSteps,
  slideTo,
  stepperCell,
  text,
  useBrowser
} from './browser.mjs';
import {Called, position} from './stepper_reading.mjs';

useBrowser();

// Waits until the stack of the stepper in root has its frame k chosen: the
// k-th of the list's options the one selected.
const frameChosen = (page, root, k) => page.waitForFunction(
    ([r, f]) => [...document.querySelectorAll(`${r} .steps-stack [role="option"]`)].findIndex(
                    (li) => li.getAttribute('aria-selected') === 'true') === f,
    [root, k]);

const Kind = facts.step.kinds;
const F = facts.step.fields;
const Branch = facts.frame.branches;
const main = '#steps-main';
const way = (name) => `#steps-way-${name}`;



// The native run's calls (called, the name of the function they call):
// each with its caller (the latest call before it
// one frame less deep, still open), its own calls in order, and the step
// it ends at with its value; and the calls open during each step.
function native(wayName, x, y) {
  const run = nativeRun(wayName, x, y);
  const calls = new Map();
  const callOf = [];
  const openCalls = [];
  run.steps.forEach(([kind, i, j], k) => {
    if (kind === Kind.fill) return;
    if (kind === Kind.call) {
      const parent = openCalls.at(-1) ?? null;
      calls.set(k, { step: k, i, j, parent, children: [], end: null, value: null, reused: false });
      if (parent !== null) calls.get(parent).children.push(k);
      openCalls.push(k);
      callOf[k] = k;
      assert.equal(run.stacks[k].length, openCalls.length, 'the stack holds the open calls');
    } else {
      const c = calls.get(openCalls.pop());
      Object.assign(c, { end: k, value: run.steps[k][4], reused: kind === Kind.reuse });
      callOf[k] = c.step;
    }
  });
  const pathAt = (p) => {
    const path = [];
    for (let c = p ? calls.get(callOf[p - 1]) : null; c;
         c = c.parent === null ? null : calls.get(c.parent))
      path.unshift(c);
    return path;
  };
  return {...run, calls, pathAt, called: Called[wayName] };
}

// The variables shown, as { name: value } from the list's terms, and its title.
const shownVars = (page, root) => page.locator(root).evaluate((r) => {
  const terms = [...r.querySelectorAll('.frame-vars dt')];
  return {
    title: r.querySelector('.frame-vars').previousElementSibling.textContent,
    vars: Object.fromEntries(terms.map((dt) => [dt.textContent, dt.nextElementSibling.textContent]))
  };
});

const chooseFrame = (page, root, f) => page.locator(`${root} .steps-stack li`).nth(f).click();

// A value as the variables say it: a number, or what they say instead.
const valueOf = (said) => (/^-?[\d,]+$/.test(said) ? Number(said.replace(/,/g, '')) : said);

// Asserts that the variables shown for frame f at p are the native run's.
function assertVars(shown, run, x, y, p, f, what) {
  const at = `${what}, position ${p}, frame ${f}`;
  const c = run.pathAt(p)[f];
  const { vars } = shown;
  assert.match(
      shown.title,
      new RegExp(`^The variables of ${run.called} on \\[${c.i}\\]\\[${c.j}\\], frame ${f + 1}\\b`),
      at);
  assert.deepEqual([valueOf(vars.i), valueOf(vars.j)], [c.i, c.j], `${at}: i and j`);
  const [bx, by] = [Buffer.from(x), Buffer.from(y)];
  for (const [name, bytes, k] of [['X[i − 1]', bx, c.i - 1], ['Y[j − 1]', by, c.j - 1]]) {
    if (c.i === 0 || c.j === 0) {
      assert.match(vars[name], /^not read/, `${at}: ${name}`);
      continue;
    }
    const byte = vars[name].match(/byte 0x([0-9A-F]{2})\b/);
    assert.ok(byte, `${at}: ${name}'s byte, in two hex digits: ${vars[name]}`);
    assert.equal(parseInt(byte[1], 16), bytes[k], `${at}: ${name}'s byte`);
    const character = vars[name].match(/^‘(.)’/u);
    if (bytes[k] > 0x20 && bytes[k] < 0x7f)
      assert.equal(character[1], String.fromCharCode(bytes[k]), `${at}: ${name}'s character`);
  }
  const branch = run.stacks[p - 1][f][2];
  const returned = (k) => {
    const child = k === undefined ? null : run.calls.get(k);
    return child && child.end !== null && child.end < p ? child.value : null;
  };
  const expectValue = (said, k, name) => {
    const value = returned(k);
    if (value === null) assert.match(said, /^not yet/, `${at}: ${name} not known yet`);
    else assert.equal(valueOf(said), value, `${at}: ${name}`);
  };
  // A call that reads the table computes nothing once it has read it.
  const computes = !(c.reused && c.end < p);
  if (branch === Branch.twoCalls && computes) {
    expectValue(vars.A, c.children[0], 'A');
    expectValue(vars.B, c.children[1], 'B');
  } else assert.deepEqual([vars.A, vars.B], [undefined, undefined], `${at}: no A or B`);
  const diagonal = vars[`${run.called} on [${c.i - 1}][${c.j - 1}]`];
  if (branch === Branch.match && computes) expectValue(diagonal, c.children[0], 'the diagonal');
  else assert.equal(diagonal, undefined, `${at}: no diagonal`);
  const written = vars[`Written into [${c.i}][${c.j}]`];
  if (c.end === null || c.end >= p) assert.match(written, /^not yet/, `${at}: nothing written yet`);
  else if (c.reused)
    assert.equal(
        valueOf(written.match(/read (-?\d+) from the table/)[1]), c.value,
        `${at}: read from the table`);
  else assert.equal(valueOf(written), c.value, `${at}: the value written`);
  return branch;
}

describe('a frame\'s variables', () => {
  test(
      'for each frame chosen on the stack, the native run\'s ' +
          'arguments, bytes, A, B and the value written, at steps ' +
          'forwards and back',
      async () => {
        const page = await openSteps();
        const branches = new Set();
        let known = 0;
        for (const [x, y, wayName, root] of [
                 ['GOOD', 'GUTEN', 'plain', main], ['née', 'éne', 'plain', main],
                 // A byte below 0x10: its value still in two hex digits.
                 ['\tA', 'A\t', 'plain', main],
                 ['ABCBDAB', 'BDCABA', 'memoised', way('memoised')]]) {
          const what = `"${x}" against "${y}", ${wayName}`;
          await recordSteps(page, x, y);
          const run = native(wayName, x, y);
          const count = run.steps.length;
          for (const p
                   of [1, 5, Math.floor(count / 3), Math.floor(count / 2) + 1, count - 2, count,
                       Math.floor(count / 3) - 1]) {
            await slideTo(page, root, p);
            const frames = run.pathAt(p).length;
            // The innermost shows by itself; each other once chosen.
            branches.add(assertVars(await shownVars(page, root), run, x, y, p, frames - 1, what));
            for (let f = 0; f < frames; f++) {
              await chooseFrame(page, root, f);
              await frameChosen(page, root, f);
              const shown = await shownVars(page, root);
              assertVars(shown, run, x, y, p, f, what);
              known += Object.values(shown.vars).filter((v) => /^-?\d+$/.test(v)).length;
            }
          }
        }
        assert.deepEqual([...branches].sort(), Object.values(Branch).sort(), 'every branch seen');
        assert.ok(known > 50, 'values known');
        await page.close();
      });

  test(
      'the chosen frame stays chosen while it is open, by keyboard ' +
          'too; once it returns, the innermost shows',
      async () => {
        const page = await openSteps();
        const [x, y] = ['ABCA', 'ACBB'];
        await recordSteps(page, x, y);
        const run = native('plain', x, y);
        // The first position where the stack is deepest.
        const depths = Array.from({ length: run.steps.length + 1 }, (_, q) => run.pathAt(q).length);
        const p = depths.indexOf(Math.max(...depths));
        await slideTo(page, main, p);
        const path = run.pathAt(p);
        assert.ok(path.length >= 3, 'a deep stack');
        await page.locator(`${main} .steps-stack`).focus();
        for (let k = 0; k < path.length - 1; k++) await page.keyboard.press('ArrowUp');
        await frameChosen(page, main, 0);
        assert.equal(
            await page.locator(`${main} .steps-stack`).getAttribute('aria-activedescendant'),
            await page.locator(`${main} .steps-stack li.chosen`).getAttribute('id'));
        await page.keyboard.press('ArrowDown');
        assertVars(await shownVars(page, main), run, x, y, p, 1, 'chosen by ↓');
        // Stepping on: frame 1 stays chosen while its call is open.
        const chosen = path[1];
        for (let q = p + 1; q <= chosen.end + 1; q++) {
          await page.keyboard.press('ArrowRight');
          await atPosition(page, main, q);
          const frames = run.pathAt(q);
          const f = frames.includes(chosen) ? 1 : frames.length - 1;
          assertVars(await shownVars(page, main), run, x, y, q, f, `stepped to ${q}`);
        }
        assert.equal(
            await page.evaluate(() => document.activeElement.classList.contains('steps-stack')),
            true, 'the focus stays on the stack');
        await page.close();
      });

  test(
      'on a stack deeper than its box, the frame chosen, by ↑ and ↓ ' +
          'or kept while stepping, is in the box\'s view; the box ' +
          'stays where it is while it shows that frame',
      async () => {
        const page = await openSteps();
        // Equal strings: each call makes one, down the diagonal.
        const x = 'A'.repeat(24);
        await recordSteps(page, x, x);
        const run = native('plain', x, x);
        const depths = Array.from({ length: run.steps.length + 1 }, (_, q) => run.pathAt(q).length);
        const p = depths.indexOf(Math.max(...depths));
        await slideTo(page, main, p);
        const stack = page.locator(`${main} .steps-stack`);
        // The chosen frame's place in the box's view, and the box's scroll.
        const seen = () => stack.evaluate((list) => {
          const [item, box] = [list.querySelector('li.chosen'), list.getBoundingClientRect()];
          const row = item.getBoundingClientRect();
          const [upper, lower] =
              [box.top + list.clientTop, box.top + list.clientTop + list.clientHeight];
          return {
            inside: row.top >= upper - 1 && row.bottom <= lower + 1,
            scroll: list.scrollTop,
            tall: list.scrollHeight > list.clientHeight
          };
        });
        assert.ok((await seen()).tall, 'the stack is taller than its box');
        await stack.focus();
        // Up to the outermost frame and down to the innermost, a frame a
        // press; up again to the second; then on, a step a press, the calls
        // inside it returning, it kept chosen.
        const frames = run.pathAt(p).length;
        const moves = [
          ...Array(frames - 1).fill(['ArrowUp', -1]), ...Array(frames - 1).fill(['ArrowDown', 1]),
          ...Array(frames - 2).fill(['ArrowUp', -1]), ...Array(3).fill(['ArrowRight', 0])
        ];
        let [f, q, before] = [frames - 1, p, await seen()];
        for (const [key, by] of moves) {
          // Clear of its edges, as a box scrolled by whole pixels may
          // not quite show it.
          const wasInside = await stack.evaluate((list, k) => {
            const [item, box] = [list.children[k], list.getBoundingClientRect()];
            const row = item.getBoundingClientRect();
            return row.top >= box.top + list.clientTop + 1 &&
                row.bottom <= box.top + list.clientTop + list.clientHeight - 1;
          }, f + by);
          await page.keyboard.press(key);
          [f, q] = [f + by, q + (by ? 0 : 1)];
          await atPosition(page, main, q);
          await frameChosen(page, main, f);
          const now = await seen();
          assert.ok(now.inside, `${key} to frame ${f} at step ${q}: the frame in the box's view`);
          if (!by) assert.equal(f, 1, `step ${q}: the frame kept chosen`);
          // A step unwinds the stack, and its box with it.
          if (wasInside && by)
            assert.equal(now.scroll, before.scroll, `${key} to frame ${f}: the box as it was`);
          before = now;
        }
        await page.close();
      });

  test(
      'a stack is a list box while it holds frames: the chosen ' +
          'frame alone selected, and its active descendant, an id no ' +
          'other stack\'s frame has; with no frame, none, and a click ' +
          'on its words chooses nothing, nor ↓ on it',
      async () => {
        const page = await openSteps();
        const [x, y] = ['ABCA', 'ACBB'];
        await recordSteps(page, x, y);
        const roots = [main, way('plain'), way('memoised')];
        const run = native('plain', x, y);
        const p = Math.floor(run.steps.length / 2);
        for (const root of roots) await slideTo(page, root, p);
        // Each stack as a reader's assistive technology has it.
        const stacks = () => page.evaluate(
            (rs) => rs.map((r) => {
              const list = document.querySelector(`${r} .steps-stack`);
              const active = list.getAttribute('aria-activedescendant');
              return {
                role: list.getAttribute('role'),
                active,
                activeInside: active !== null && list.contains(document.getElementById(active)),
                options: [...list.querySelectorAll('li[role="option"]')].map(
                    (li) => ({
                      id: li.id,
                      selected: li.getAttribute('aria-selected'),
                      chosen: li.classList.contains('chosen')
                    })),
              };
            }),
            roots);
        const frames = run.pathAt(p).length;
        assert.ok(frames >= 2, 'frames to choose from');
        for (const f of [0, frames - 1, 1, 0]) {
          await chooseFrame(page, main, f);
          await frameChosen(page, main, f);
          const shown = await stacks();
          const ids = shown.flatMap((stack) => stack.options.map((o) => o.id));
          assert.ok(
              ids.every(Boolean) && new Set(ids).size === ids.length,
              `frame ${f}: each frame's id set, and no two alike: ${ids}`);
          for (const [k, stack] of shown.entries()) {
            assert.equal(stack.role, 'listbox', `${roots[k]}: a list box`);
            assert.ok(
                stack.activeInside, `${roots[k]}: its active descendant one of its own frames`);
            const chosen = stack.options.findIndex((o) => o.chosen);
            assert.equal(
                stack.active, stack.options[chosen].id,
                `${roots[k]}: the chosen frame the active descendant`);
            assert.deepEqual(
                stack.options.map((o) => o.selected),
                stack.options.map((o, n) => String(n === chosen)),
                `${roots[k]}: the chosen frame alone selected`);
          }
          assert.equal(shown[0].options.findIndex((o) => o.chosen), f, 'the frame clicked, chosen');
        }
        await slideTo(page, main, 0);
        const empty = async (what) => {
          const [stack] = await stacks();
          assert.deepEqual(
              [stack.role, stack.active, stack.options.length], [null, null, 0],
              `${what}: no list box, no frame`);
        };
        await empty('at step 0');
        await page.locator(`${main} .steps-stack li`).first().click();
        await empty('its words clicked');
        // ↓ there is the page's own: it scrolls the page, as on any text.
        const top = await page.evaluate(() => window.scrollY);
        await page.locator(`${main} .steps-stack`).focus();
        await page.keyboard.press('ArrowDown');
        await page.waitForFunction((y) => window.scrollY > y, top);
        await empty('↓ pressed');
        await page.close();
      });

  test(
      'the sum: SizeOfData, Data[0], TailSum and what each frame ' +
          'returns are the native RecurrenceSum\'s on SumDemo\'s array',
      async () => {
        const page = await openSteps();
        const root = '#steps-sum';
        const values = Array.from({ length: derived.sumDemo.size }, (_, k) => k + 1);
        for (const n of [derived.sumDemo.count, 1, 4]) {
          await page.getByLabel('Elements summed, n').fill(String(n));
          await page.getByRole('button', { name: 'Step the sum' }).click();
          await page.waitForFunction(
              ([r, c]) => document.querySelector(`${r} input[type="range"]`).max === String(c),
              [root, 2 * n]);
          const [{ tails }] = oracleJson('sum', String(n), ...values.map(String));
          for (const p of [1, n, n + 1, Math.floor(1.5 * n) + 1, 2 * n - 1, 2 * n]) {
            if (p < 1 || p > 2 * n) continue;
            await slideTo(page, root, p);
            const open = p <= n ? p : 2 * n - p + 1;
            for (const k of [0, Math.floor(open / 2), open - 1]) {
              await chooseFrame(page, root, k);
              await frameChosen(page, root, k);
              const { title, vars } = await shownVars(page, root);
              const at = `n = ${n}, position ${p}, frame ${k}`;
              assert.match(
                  title,
                  new RegExp(`RecurrenceSum\\(Data \\+ ${k}, ${n - k}\\), frame ${k + 1}\\b`), at);
              assert.equal(valueOf(vars.SizeOfData), n - k, at);
              assert.equal(valueOf(vars['Data[0]']), values[k], at);
              // The call on Data + m returns at step 2n - m - 1.
              const returnedBy = (m) => p >= 2 * n - m;
              if (n - k === 1) assert.match(vars.TailSum, /^none: one element/, at);
              else if (returnedBy(k + 1))
                assert.equal(valueOf(vars.TailSum), tails[k + 1], `${at}: TailSum`);
              else assert.match(vars.TailSum, /^not yet/, at);
              if (returnedBy(k)) assert.equal(valueOf(vars.Returned), tails[k], `${at}: returned`);
              else assert.equal(vars.Returned, 'not yet', at);
            }
          }
        }
        await page.close();
      });
});

// The first step at or after p of the native run that computes [i][j].
const nextComputation = (run, i, j, p) => run.steps.findIndex(
    ([kind, si, sj], k) =>
        k >= p && (kind === Kind.return || kind === Kind.fill) && si === i && sj === j);
// The step of the next call from step p on that computes [i][j], not
// reading it from the table: a call whose own return (its parent field
// names its call) is a return, not a reuse.
function nextComputingCall(run, i, j, p) {
  const computing =
      new Set(run.steps.filter(([kind]) => kind === Kind.return ).map((s) => s[F.parent]));
  return run.steps.findIndex(
      ([kind, si, sj], k) =>
          k >= p && kind === Kind.call && si === i && sj === j && computing.has(k));
}

describe('moves to a step the run names', () => {
  test(
      'Step out lands past the return of the innermost call yet to ' +
          'return, as the native run has it',
      async () => {
        const page = await openSteps();
        for (const [x, y, wayName, root] of [
                 ['GOOD', 'GUTEN', 'plain', main],
                 ['ABCBDAB', 'BDCABA', 'memoised', way('memoised')]]) {
          await recordSteps(page, x, y);
          const run = native(wayName, x, y);
          const count = run.steps.length;
          for (const p of [1, 2, 9, Math.floor(count / 3), Math.floor(count / 2), count - 3]) {
            await slideTo(page, root, p);
            const open = run.pathAt(p).filter((c) => c.end >= p).at(-1);
            await page.locator(root).getByRole('button', { name: 'Step out' }).click();
            await atPosition(page, root, open.end + 1);
            const where = await page.locator(`${root} .stepper-where`).textContent();
            const said = where.match(/The call on \[(\d+)\]\[(\d+)\] (?:wrote|found) (-?\d+)/);
            assert.deepEqual(
                said.slice(1).map(Number), [open.i, open.j, open.value], `${wayName}, from ${p}`);
          }
          for (const p of [0, count]) {
            await slideTo(page, root, p);
            assert.equal(
                await page.locator(root).getByRole('button', { name: 'Step out' }).isDisabled(),
                true, `nothing open at position ${p}`);
          }
        }
        await page.close();
      });

  test(
      'a cell clicked, and Next computation of this cell, run to ' +
          'the native run\'s next computation of it',
      async () => {
        const page = await openSteps();
        for (const [x, y, wayName, root] of [
                 ['GOOD', 'GUTEN', 'plain', main], ['GOOD', 'GUTEN', 'rows', way('rows')],
                 ['ABCA', 'ACBB', 'memoised', way('memoised')]]) {
          await recordSteps(page, x, y);
          const run = native(wayName, x, y);
          const count = run.steps.length;
          for (const [p, i, j] of [
                   [0, 1, 1], [Math.floor(count / 3), 1, 2], [Math.floor(count / 2), 2, 1],
                   [count - 1, Buffer.byteLength(x), Buffer.byteLength(y)], [count, 0, 0]]) {
            await slideTo(page, root, p);
            const next = nextComputation(run, i, j, p);
            await stepperCell(page, root, i, j).click();
            const at = `${wayName}, [${i}][${j}] from ${p}`;
            if (next < 0) {
              await page.waitForFunction(
                  (r) => document.querySelector(`${r} .move-note`).textContent !== '', root);
              assert.equal(await position(page, root), p, `${at}: stays`);
              assert.match(
                  await page.locator(`${root} .move-note`).textContent(),
                  new RegExp(`\\[${i}\\]\\[${j}\\] is not computed after step ${p}`));
              continue;
            }
            await atPosition(page, root, next + 1);
            const where = await page.locator(`${root} .stepper-where`).textContent();
            const cell = where.match(/(?:The call on|Cell) \[(\d+)\]\[(\d+)\]/);
            assert.deepEqual(
                [Number(cell[1]), Number(cell[2])], [i, j], `${at}: the step computes it`);
            assert.match(
                await stepperCell(page, root, i, j).getAttribute('aria-label'),
                /; the cell of the step just made\b/, `${at}: marked current`);
            // Next computation of this cell: the call that starts the one after,
            // for a recursion; for the table filled row by row, the next fill.
            const after = wayName === 'rows' ? nextComputation(run, i, j, next + 1) :
                                               nextComputingCall(run, i, j, next + 1);
            await page.locator(root)
                .getByRole('button', { name: 'Next computation of this cell' })
                .click();
            if (after < 0) {
              await page.waitForFunction(
                  (r) => document.querySelector(`${r} .move-note`).textContent !== '', root);
              assert.equal(await position(page, root), next + 1, `${at}: no computation after`);
            } else await atPosition(page, root, after + 1);
          }
        }
        await page.close();
      });

  test(
      'Next computation, pressed on a call, goes to the call that ' +
          'starts the next computation of its cell, numbered as the ' +
          'tree numbers them',
      async () => {
        const [x, y] = ['café', 'éclat'];
        const page = await openSteps('&' + new URLSearchParams({ sx: x, sy: y }));
        const run = native('plain', x, y);
        const calls = run.steps.flatMap(([kind], k) => (kind === Kind.call ? [k] : []));
        // Calls on one cell, each with a computation after it.
        for (const k
                 of [calls[Math.floor(calls.length / 3)], calls[Math.floor(calls.length / 2)],
                     776]) {
          const [kind, i, j] = run.steps[k];
          assert.equal(kind, Kind.call, `step ${k + 1} is a call`);
          await slideTo(page, main, k + 1);
          const next = nextComputingCall(run, i, j, k + 1);
          await page.locator(main)
              .getByRole('button', { name: 'Next computation of this cell' })
              .click();
          const at = `from the call at step ${k + 1} on [${i}][${j}]`;
          if (next < 0) {
            await page.waitForFunction(
                () => document.querySelector('#steps-main .move-note').textContent !== '');
            assert.equal(await position(page, main), k + 1, `${at}: stays`);
            continue;
          }
          await atPosition(page, main, next + 1);
          assert.notEqual(
              next, run.steps.findIndex((s, m) => m > k && s[F.parent] === k),
              `${at}: not its own return`);
          const before =
              calls.filter((c) => c < next && run.steps[c][1] === i && run.steps[c][2] === j)
                  .length;
          const note = await text(page, `${main} .move-note`);
          assert.equal(
              numberIn(note, /starts computation ([\d,]+) of/), before + 1, `${at}: ${note}`);
        }
        await page.close();
      });

  test(
      'by keyboard, a cell typed by its row and column runs to its ' +
          'next computation; a cell outside the table, nowhere',
      async () => {
        const page = await openSteps();
        const [x, y] = ['ABCA', 'ACBB'];
        await recordSteps(page, x, y);
        const run = native('plain', x, y);
        const p = Math.floor(run.steps.length / 3);
        await slideTo(page, main, p);
        const [i, j] = [3, 2];
        const next = nextComputation(run, i, j, p);
        assert.ok(next > p, 'computed after p');
        await page.locator(main).getByLabel("The cell's row, i").focus();
        await page.keyboard.type(String(i));
        await page.keyboard.press('ArrowLeft');  // the field's, not the stepper's
        await page.keyboard.press('Tab');
        await page.keyboard.type(String(j));
        assert.equal(await position(page, main), p, 'typing steps nothing');
        await page.keyboard.press('Enter');
        await atPosition(page, main, next + 1);
        assert.match(
            await page.locator(`${main} .stepper-where`).textContent(),
            new RegExp(`The call on \\[${i}\\]\\[${j}\\] wrote`));
        await page.locator(main)
            .getByLabel("The cell's row, i")
            .fill(String(Buffer.byteLength(x) + 1));
        await page.keyboard.press('Enter');
        await page.waitForFunction(
            (r) =>
                /^A cell is \[i\]\[j\]/.test(document.querySelector(`${r} .move-note`).textContent),
            main);
        assert.equal(await position(page, main), next + 1, 'it stays');
        await page.close();
      });

  test(
      'no axe-core violation with the variables, the moves and the sum\'s tree showing',
      async () => {
        const page = await openSteps('&step=60&sumstep=40');
        await atPosition(page, main, 60);
        await chooseFrame(page, main, 1);
        await chooseFrame(page, '#steps-sum', 3);
        await assertAccessible(page, 'the steppers with a frame chosen');
        await page.close();
      });
});
