// The page shows only what is true of what is on screen now: no result
// beside other inputs, a cancelled run's worker ended, a key that agrees
// with the cells, the sum refused exactly where RecurrenceSum would
// overflow, and words that say what happened. Each test reads what the
// reader reads, and ends with axe-core on the page as it is left.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {resolve} from 'node:path';
import {describe, test} from 'node:test';

import {assertAccessible} from './axe.mjs';
import {
  env,
  gridTable,
  listDemoAt,
  listOp,
  open,
  oracleJson,
  pageLCS,
  text,
  useBrowser
} from './browser.mjs';

useBrowser();

const number = (s) => Number(s.replace(/,/g, ''));
// The sum's summary: n, the result, and the recursion's depth and its noun.
const SumSummary = new RegExp(
    String.raw`^RecurrenceSum\(Data, (\d+)\) = (-?[\d,]+)\. ` +
    String.raw`The recursion went ([\d,]+) (frames?) deep`);
const resultShown = (page) => page.locator('#lcs-result').isVisible();
const summaryValue = async (page) =>
    Number((await text(page, '#lcs-summary')).match(/^LCS = (\d+)\./)[1]);

// Starts a run long enough to be stopped, and waits until it is under way.
async function startLongRun(page) {
  await page.getByLabel('X, the rows').fill('A'.repeat(17));
  await page.getByLabel('Y, the columns').fill('B'.repeat(17));
  await page.getByRole('button', { name: 'Run LCS' }).click();
  await page.waitForFunction(() => Number(document.getElementById('lcs-progress').value) > 0);
}

describe('a result beside other inputs', () => {
  test(
      'typing in X hides the table of the strings before; typing them back shows it again',
      async () => {
        const page = await open('?section=lcs');
        await pageLCS(page, 'AB', 'BA');
        assert.equal(await resultShown(page), true);
        await page.getByLabel('X, the rows').fill('ABC');
        assert.equal(await resultShown(page), false);
        await page.getByLabel('X, the rows').fill('AB');
        assert.equal(await resultShown(page), true);
        assert.equal(await summaryValue(page), oracleJson('lcs', 'AB', 'BA')[0].value);
        await assertAccessible(page, 'LCS with a result');
        await page.close();
      });

  test('a refused run leaves no table of the strings before', async () => {
    const page = await open('?section=lcs');
    await pageLCS(page, 'AB', 'BA');
    await page.getByLabel('X, the rows').fill('A'.repeat(30));
    await page.getByLabel('Y, the columns').fill('B'.repeat(30));
    await page.getByRole('button', { name: 'Run LCS' }).click();
    assert.match(await text(page, '#lcs-message'), /^Refused: /);
    assert.equal(await resultShown(page), false);
    await assertAccessible(page, 'LCS refused');
    await page.close();
  });

  test(
      'editing X while LCS runs stops the run; the next run shows the new strings\' table',
      async () => {
        const page = await open('?section=lcs');
        await pageLCS(page, 'AB', 'BA');
        const [worker] = page.workers();
        const closed = worker.waitForEvent('close');
        await startLongRun(page);
        await page.getByLabel('X, the rows').fill('kitten');
        await page.getByLabel('Y, the columns').fill('sitting');
        await closed;
        assert.match(await text(page, '#lcs-message'), /^Stopped: X or Y changed while LCS ran/);
        assert.equal(await resultShown(page), false);
        assert.equal(await page.getByRole('button', { name: 'Run LCS' }).isEnabled(), true);
        const shown = await pageLCS(page, 'kitten', 'sitting');
        assert.equal(shown.value, oracleJson('lcs', 'kitten', 'sitting')[0].value);
        assert.equal(await resultShown(page), true);
        assert.equal(await summaryValue(page), shown.value);
        await page.close();
      });

  test(
      'a run cancelled on other strings leaves no table; on the ' +
          'same strings, it says whose the table is',
      async () => {
        const page = await open('?section=lcs');
        await pageLCS(page, 'AB', 'BA');
        await startLongRun(page);
        await page.getByRole('button', { name: 'Cancel' }).click();
        assert.match(await text(page, '#lcs-message'), /^Cancelled after about [\d,]+ calls\.$/);
        assert.equal(await resultShown(page), false);
        // The same strings once more: their table, from the run before, stays,
        // and the message says so.
        await pageLCS(page, 'A'.repeat(16), 'B'.repeat(16));
        await page.getByRole('button', { name: 'Run LCS' }).click();
        await page.waitForFunction(() => Number(document.getElementById('lcs-progress').value) > 0);
        await page.getByRole('button', { name: 'Cancel' }).click();
        assert.match(
            await text(page, '#lcs-message'),
            /The table below is an earlier run's on the same strings\.$/);
        assert.equal(await resultShown(page), true);
        await page.close();
      });

  test('editing the sum\'s array or n hides the chain of the array before', async () => {
    const page = await open('?section=sum');
    await page.locator('#sum-result').waitFor();
    for (const label of [/^The array/, /^n,/]) {
      const field = page.getByLabel(label);
      const was = await field.inputValue();
      await field.fill(was + '1');
      assert.equal(await page.locator('#sum-result').isVisible(), false, String(label));
      await field.fill(was);
      assert.equal(await page.locator('#sum-result').isVisible(), true, String(label));
    }
    await page.close();
  });
});

describe('Cancel', () => {
  test('ends the worker that ran LCS, and a new run gets a worker of its own', async () => {
    const page = await open('?section=lcs');
    await page.locator('#lcs-result').waitFor();
    const [worker] = page.workers();
    assert.ok(worker, 'the first run\'s worker');
    const closed = worker.waitForEvent('close');
    await startLongRun(page);
    await page.getByRole('button', { name: 'Cancel' }).click();
    await closed;
    assert.ok(!page.workers().includes(worker), 'the cancelled worker is gone');
    const shown = await pageLCS(page, 'AB', 'BA');
    assert.equal(shown.counted, oracleJson('lcs', 'AB', 'BA')[0].counted);
    assert.equal(page.workers().length, 1);
    await page.close();
  });
});

describe('the colour key', () => {
  // The palette as the figure defines it: its stops and colours.
  const palette = [
    ...readFileSync(resolve(env.EXPECTED, '../../figures/palette.gp'), 'utf8')
        .matchAll(/([\d.]+) '#([0-9a-fA-F]{6})'/g)
  ].map(([, at, colour]) => ({
          at: Number(at),
          rgb: [0, 2, 4].map((k) => parseInt(colour.slice(k, k + 2), 16))
        }));
  const along = (t) => {
    const k = Math.max(palette.findIndex((stop) => stop.at >= t), 1);
    const [a, b] = [palette[k - 1], palette[k]];
    const f = (t - a.at) / (b.at - a.at);
    return a.rgb.map((v, i) => v + (b.rgb[i] - v) * f);
  };

  // Each pair: the ticks the key must read. Every cell computed a tick's
  // number of times has the colour under that tick.
  for (const [x, y, ticks] of [
           ['HELLO', 'HELLO', ['1']],
           ['AB', 'CD', ['1', '2']],
           ['GOOD MORNING.', 'GUTEN MORGEN.', ['1', '317', '100,484']],
  ])
    test(
        `${x} against ${y}: the ticks read ${ticks.join(', ')}, each where its cells' colour is`,
        async () => {
          const page = await open('?section=lcs');
          await pageLCS(page, x, y);
          const key = await page.evaluate(() => {
            const gradient = document.querySelector('#lcs-key .gradient').getBoundingClientRect();
            const ticks = [...document.querySelectorAll('#lcs-key .ticks span')].map((span) => {
              const box = span.getBoundingClientRect();
              return {
                text: span.textContent,
                t: (box.left + box.width / 2 - gradient.left) / gradient.width
              };
            });
            return { ticks };
          });
          key.cells = (await gridTable(page, '#lcs-grid-box', { colours: true }))
                          .cells.filter((cell) => cell.marks !== 'unreached')
                          .map((cell) => ({
                                 times: cell.words.match(/computed ([\d,]+) time/)[1],
                                 rgb: cell.background.match(/\d+/g).map(Number)
                               }));
          assert.deepEqual(key.ticks.map((tick) => tick.text), ticks);
          for (const tick of key.ticks) {
            const expected = along(Math.min(Math.max(tick.t, 0), 1));
            const cells = key.cells.filter((cell) => cell.times === tick.text);
            // The ends of the scale are counts that cells have; a tick between
            // may name a count that none has.
            if (tick === key.ticks[0] || tick === key.ticks[key.ticks.length - 1])
              assert.ok(cells.length > 0, `cells computed ${tick.text} times`);
            for (const cell of cells)
              assert.ok(
                  cell.rgb.every((v, i) => Math.abs(v - expected[i]) <= 8),
                  `a cell computed ${tick.text} times is rgb(${cell.rgb}), the key there rgb(${
                      expected.map(Math.round)})`);
          }
          await assertAccessible(page, `the key for ${x} and ${y}`);
          await page.close();
        });
});

describe('the sum at the edge of int', () => {
  // Refused exactly where one of RecurrenceSum's sums, from the last
  // element back, falls outside int: the call, the element and its tail's
  // sum, computed here exactly.
  const firstOverflow = (values) => {
    let tail = BigInt(values[values.length - 1]);
    for (let k = values.length - 2; k >= 0; k--) {
      const sum = tail + BigInt(values[k]);
      if (sum < -(2n ** 31n) || sum >= 2n ** 31n) return { k, tail, sum };
      tail = sum;
    }
    return null;
  };
  const arrays = [
    [-2147483648],
    [2147483647, -1],
    [1073741824, 1073741823],
    [2147483647, 1, -1],
    [-2147483648, 1, -1],
    [-5, 3, 0, -7],
    [42],
    [1073741824, 1073741824],
    [-2147483648, -1],
    [-1, 1, 2147483647],
    [5, -2147483648, -1, 2],
  ];
  const sumPage = async (page, values) => {
    await page.getByLabel(/^The array/).fill(values.join(' '));
    await page.getByLabel(/^n,/).fill(String(values.length));
    await page.getByRole('button', { name: 'Sum' }).click();
    await page.waitForFunction(
        () => /^(Done|RecurrenceSum|.*Nothing was run)/.test(
            document.getElementById('sum-message').textContent));
  };
  test(
      'each array is summed as the native RecurrenceSum sums it, ' +
          'or refused naming the call that would overflow',
      async () => {
        const page = await open('?section=sum');
        for (const values of arrays) {
          await sumPage(page, values);
          const over = firstOverflow(values);
          const what = values.join(' ');
          if (over) {
            const message = await text(page, '#sum-message');
            const n = values.length;
            const say = (v) => Number(v).toLocaleString('en-US');
            assert.ok(
                message.startsWith(`RecurrenceSum(Data + ${over.k}, ${n - over.k}) would add Data[${
                    over.k}] = ${say(values[over.k])} to its tail's sum, ${
                    say(over.tail)}, giving ${say(over.sum)}: outside the int`),
                `${what}: ${message}`);
            assert.equal(await page.locator('#sum-result').isVisible(), false, what);
            continue;
          }
          const [native] = oracleJson('sum', String(values.length), ...values.map(String));
          const summary = await text(page, '#sum-summary');
          const [, n, result, depth, noun] = summary.match(SumSummary);
          assert.equal(Number(n), values.length, what);
          assert.equal(number(result), native.result, what);
          assert.equal(number(depth), values.length, what);
          assert.equal(noun, values.length === 1 ? 'frame' : 'frames', what);
          const chain = await page.locator('#sum-chain li').allTextContents();
          chain.forEach((line, k) => {
            const [, offset, size, sum] =
                line.match(/^RecurrenceSum\(Data \+ (\d+), (\d+)\) = (-?[\d,]+)/);
            assert.equal(Number(offset), k, what);
            assert.equal(Number(size), values.length - k, what);
            assert.equal(number(sum), native.tails[k], `${what}, call ${k}`);
          });
        }
        await assertAccessible(page, 'the sum, refused');
        await page.close();
      });
});

describe('words', () => {
  test('one call, one byte, one element: each in the singular', async () => {
    const page = await open('?section=lcs');
    await pageLCS(page, '', 'A');
    assert.equal(
        await text(page, '#lcs-estimate'),
        'These strings will cost 1 call into LCS (by the recursion\'s rule).');
    assert.match(
        await text(page, '#lcs-summary'), /^LCS = 0\. The recursion made 1 call into LCS,/);
    assert.equal(await text(page, '#lcs-y-bytes'), '1 byte');
    assert.match(await text(page, '#lcs-message'), /^Done: LCS = 0, in 1 call\.$/);
    await page.getByRole('tab', { name: 'The sum' }).click();
    await page.getByLabel(/^The array/).fill('7');
    await page.getByLabel(/^n,/).fill('2');
    await page.getByRole('button', { name: 'Sum' }).click();
    assert.match(await text(page, '#sum-message'), /which has 1 element\./);
    await page.getByLabel(/^n,/).fill('1');
    await page.getByRole('button', { name: 'Sum' }).click();
    assert.match(await text(page, '#sum-summary'), /went 1 frame deep/);
    await page.close();
  });

  test('a lookup that finds no node says nothing of relinking', async () => {
    const page = await open('?section=list');
    await listOp(page, 'lookup:9');
    assert.equal(
        await text(page, '#list-message'),
        'DLL_GetNodeAt(List, 9) gives NULL: there is no node at position 9 in a list of 5 nodes.');
    await page.close();
  });

  test(
      'ListDemo stepped: a node just made or just unlinked is ' +
          'drawn apart, so each step shows its change',
      async () => {
        const page = await open('?section=list');
        await page.getByRole('button', { name: 'Start ListDemo' }).click();
        const steps = [];
        for (let step = 1;; step++) {
          if (await listDemoAt(page, step)) break;
          steps.push({
            message: await text(page, '#step-message'),
            drawn: await page.locator('#step-drawing').getAttribute('aria-label')
          });
          await page.getByRole('button', { name: 'Next step' }).click();
        }
        assert.deepEqual(steps.slice(0, 2), [
          {
            message: 'Step 1: DLL_CreateNode(0) made a node holding 0.',
            drawn: 'List is NULL: the list is empty; detached: a node holding 0'
          },
          {
            message: 'Step 2: DLL_AppendNode(&List, the node holding 0) linked it in at the tail.',
            drawn: 'List → 0'
          },
        ]);
        const changing = steps.filter(
            (s) => /^Step \d+: DLL_(CreateNode|RemoveNode|DestroyNode)/.test(s.message));
        assert.ok(changing.length > 10);
        for (const s of changing) {
          const before = steps[steps.indexOf(s) - 1];
          if (before) assert.notEqual(s.drawn, before.drawn, s.message);
        }
        const unlinked = steps.find((s) => s.message.includes('DLL_RemoveNode'));
        assert.match(unlinked.drawn, /; detached: a node holding 0$/);
        assert.match(
            await text(page, '#step-message'), /after [\d,]+ calls into the list module\.$/);
        await assertAccessible(page, 'the list after ListDemo\'s stepped run');
        await page.close();
      });
});
