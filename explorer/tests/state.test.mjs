// What the page shows stays true to what is on screen: a result or a run
// beside other inputs is named as the earlier inputs', links are offered only
// where they lead somewhere, every run makes a history entry, counts are
// exact, words agree in number, and the keys keep working at either end of a
// run. Each test reads the page as the reader reads it.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {
  atPosition,
  derived,
  facts,
  listOp,
  nativeRun,
  numberIn,
  open,
  openSteps,
  oracleJson,
  pageLCS,
  pageList,
  programShown,
  recordSteps,
  shownBytes,
  stepsReady,
  text,
  untilPlaying,
  useBrowser
} from './browser.mjs';

useBrowser();

const address = (page) => new URL(page.url()).searchParams;


// The calls the plain recursion makes from [|x|][|y|] on strings with no
// byte in common, counted independently: a call on an empty prefix makes
// no more; any other makes one on the cell above and one on its left.
function callsWithNothingInCommon(m, n) {
  const calls = Array.from({ length: m + 1 }, () => Array(n + 1).fill(1n));
  for (let i = 1; i <= m; i++)
    for (let j = 1; j <= n; j++) calls[i][j] = 1n + calls[i - 1][j] + calls[i][j - 1];
  return calls[m][n];
}

describe('results beside other inputs', () => {
  test(
      'an LCS result edited away leaves no "Done" beside the new ' +
          'strings, and names the strings it was for',
      async () => {
        const page = await open('?section=lcs');
        await page.locator('#lcs-result').waitFor();
        assert.match(await text(page, '#lcs-message'), /^Done: LCS = \d+/);
        await page.getByLabel('X, the rows').fill('GOOD MORNING!');
        const message = await text(page, '#lcs-message');
        assert.doesNotMatch(message, /Done/);
        assert.match(message, /“GOOD MORNING\.” and “GUTEN MORGEN\.”/);
        assert.equal(await page.locator('#lcs-result').isVisible(), false);
        await page.close();
      });

  test('a sum edited away leaves no "Done" beside the new n', async () => {
    const page = await open('?section=sum');
    await page.locator('#sum-result').waitFor();
    await page.getByLabel(/^n,/).fill('54');
    const message = await text(page, '#sum-message');
    assert.doesNotMatch(message, /Done/);
    assert.match(message, /RecurrenceSum\(Data, 55\)/);
    assert.equal(await page.locator('#sum-result').isVisible(), false);
    await page.close();
  });

  test(
      'strings typed into the stepper but not recorded are not paired with its run in the address',
      async () => {
        const page = await openSteps('');
        await page.locator('#steps-main input[type="range"]').fill('58');
        await page.waitForFunction(() => new URLSearchParams(location.search).get('step') === '58');
        await page.getByLabel('Rows, X').fill('GOOD M');
        await page.locator('#steps-main input[type="range"]').fill('57');
        await page.waitForFunction(() => new URLSearchParams(location.search).get('step') === '57');
        assert.equal(
            address(page).get('sx'), null,
            "the address keeps the recorded X, LCSDemo's, the default");
        assert.match(
            await text(page, '#steps-shown'), /“GOOD MORNING\.” and “GUTEN MORGEN\.”/);
        const shown = await text(page, '#steps-main .stepper-where');
        const again = await open(page.url().slice(page.url().indexOf('?')));
        await stepsReady(again);
        assert.equal(await text(again, '#steps-main .stepper-where'), shown);
        await again.close();
        await page.close();
      });

  test(
      'a refused n in the sum stepper names the run it leaves, and ' +
          'the address still reopens that run',
      async () => {
        const page = await openSteps('&sn=5');
        await page.getByLabel('Elements summed, n').fill('0');
        await page.getByRole('button', { name: 'Step the sum' }).click();
        assert.match(
            await text(page, '#steps-sum-message'),
            /Nothing was run\. The stepper shows the run for n = 5\./);
        assert.equal(address(page).get('sn'), '5');
        assert.equal(numberIn(await text(page, '#steps-sum .stepper-where'), /of (\d+):/), 10);
        await page.close();
      });
});

describe('history', () => {
  test('Back and Forward across program runs show each run again', async () => {
    const page = await open('?section=programs');
    const run = async (name) => {
      await page.getByRole('button', { name: `Run ${name}` }).click();
      await programShown(page, name);
    };
    const shows = async (name) => {
      await page.waitForFunction(
          (n) => new URLSearchParams(location.search).get('program') === n, name);
      assert.match(
          await text(page, '#program-status'), new RegExp(`^${name} exited with status 0`));
    };
    await run('ListDemo');
    await run('SumDemo');
    await page.goBack();
    await shows('ListDemo');
    assert.match(await text(page, '#program-output'), /^List\[0\]/);
    await page.goForward();
    await shows('SumDemo');
    assert.match(await text(page, '#program-output'), /^Sum:/);
    await page.close();
  });

  test('Record and step and Step the sum each make an entry that Back returns from', async () => {
    const page = await openSteps('');
    await recordSteps(page, 'AB', 'BA');
    await page.getByLabel('Elements summed, n').fill('3');
    await page.getByRole('button', { name: 'Step the sum' }).click();
    await page.waitForFunction(() => new URLSearchParams(location.search).get('sn') === '3');
    await page.goBack();
    await page.waitForFunction(() => new URLSearchParams(location.search).get('sn') === null);
    assert.equal(numberIn(await text(page, '#steps-sum .stepper-where'), /of (\d+):/), 110);
    assert.equal(address(page).get('sx'), 'AB');
    await page.goBack();
    await page.waitForFunction(() => new URLSearchParams(location.search).get('sx') === null);
    await page.waitForFunction(
        (x) => document.getElementById('steps-x').value === x, derived.lcsDemo.x);
    assert.equal(
        await page.getByRole('tab', { name: 'Watch it run' }).getAttribute('aria-selected'),
        'true');
    const [{ counted }] = oracleJson('lcs', derived.lcsDemo.x, derived.lcsDemo.y);
    assert.equal(numberIn(await text(page, '#steps-message'), /^Recorded ([\d,]+) calls/), counted);
    await page.close();
  });
});

describe('the list in the address', () => {
  test(
      'a reload shows the list the operations left, Back the list ' +
          'before the last, and a link to an empty list an empty one',
      async () => {
        const page = await open('?section=list');
        await listOp(page, 'append:-2147483648');
        await listOp(page, 'remove:0');
        const left = (await pageList(page)).values;
        assert.deepEqual(left, [1, 2, 3, 4, -2147483648], 'the operations ran');
        await page.reload();
        await page.waitForSelector('body:not([aria-busy])');
        assert.deepEqual((await pageList(page)).values, left, 'reloaded');
        await page.goBack();
        await page.waitForFunction(
            () => new URLSearchParams(location.search).get('list') === '0,1,2,3,4,-2147483648');
        assert.deepEqual((await pageList(page)).values, [0, 1, 2, 3, 4, -2147483648], 'Back');
        await page.close();
        const empty = await open('?section=list&list=');
        assert.deepEqual((await pageList(empty)).values, [], 'an empty list');
        assert.match(
            await empty.locator('#list-drawing').getAttribute('aria-label'), /the list is empty/);
        await empty.close();
      });
});

describe('links', () => {
  test(
      'the LCS section offers the stepper only for strings it can ' +
          'record, and takes them there without reloading',
      async () => {
        const page = await open('?section=lcs');
        await page.locator('#lcs-result').waitFor();
        const watch = page.getByRole('link', { name: /Watch the recursion run/});
        assert.equal(
            await watch.isVisible(), true, "LCSDemo's strings are within the stepper's bound");
        await page.getByLabel('X, the rows').fill('A'.repeat(11));
        await page.getByLabel('Y, the columns').fill('B'.repeat(11));
        assert.equal(
            await watch.isVisible(), false,
            'strings sharing nothing, 11 bytes each, make more calls than the stepper takes');
        assert.match(await text(page, '#lcs-watch-over'), /can't step them/);
        await page.getByLabel('X, the rows').fill('A'.repeat(17));
        await page.getByLabel('Y, the columns').fill('B'.repeat(17));
        assert.equal(await watch.isVisible(), false, 'nor strings of billions of calls');
        await page.getByLabel('X, the rows').fill('kitten');
        await page.getByLabel('Y, the columns').fill('sit');
        await page.evaluate(() => (window.notReloaded = true));
        await watch.click();
        await stepsReady(page);
        await page.waitForFunction(() => document.getElementById('steps-x').value === 'kitten');
        assert.equal(await page.evaluate(() => window.notReloaded), true);
        assert.match(await text(page, '#steps-message'), /^Recorded [\d,]+ calls/);
        assert.equal(await page.getByLabel('Columns, Y').inputValue(), 'sit');
        await page.close();
      });

  test("the stepper offers the full run only where the LCS section would run it", async () => {
    const page = await openSteps('');
    await recordSteps(page, 'A'.repeat(12), 'B'.repeat(12));
    assert.equal(await page.getByRole('link', { name: /Run them in full/}).count(), 1);
    await recordSteps(page, 'A'.repeat(30), 'B'.repeat(30));
    assert.equal(await page.getByRole('link', { name: /Run them in full/}).count(), 0);
    assert.match(await text(page, '#steps-message'), /over the LCS section's bound too/);
    await page.close();
  });
});

describe('numbers and words', () => {
  test('a count past 2^53 is shown exactly', async () => {
    const page = await open('?section=lcs');
    await page.locator('#lcs-result').waitFor();
    await page.getByLabel('X, the rows').fill('a'.repeat(40));
    await page.getByLabel('Y, the columns').fill('b'.repeat(40));
    const shown = (await text(page, '#lcs-estimate')).match(/cost ([\d,]+) calls/)[1];
    assert.equal(BigInt(shown.replace(/,/g, '')), callsWithNothingInCommon(40, 40));
    await page.close();
  });

  test(
      '"deep" counts the frames on the stack, in the LCS stepper as in the sum stepper',
      async () => {
        const page = await openSteps('');
        for (const [root, pattern] of [
                 ['#steps-main', /, ([\d,]+) frames? deep\./],
                 ['#steps-sum', /, ([\d,]+) frames? deep\./]]) {
          for (const k of [1, 2, 5]) {
            await page.locator(`${root} input[type="range"]`).fill(String(k));
            await atPosition(page, root, k);
            const where = await text(page, `${root} .stepper-where`);
            if (!/deep/.test(where)) continue;
            const frames = await page.locator(`${root} .steps-stack li:not(.none)`).count();
            assert.equal(numberIn(where, pattern), frames, `${root} at step ${k}: ${where}`);
            assert.match(where, frames === 1 ? /1 frame deep/ : /frames deep/);
          }
        }
        await page.close();
      });

  test('one byte, one call, one cell: each in the singular', async () => {
    const page = await open('?section=lcs');
    await page.getByLabel('X, the rows').fill('a');
    await page.getByLabel('Y, the columns').fill('');
    await pageLCS(page, 'a', '');
    assert.match(await text(page, '#lcs-bytes'), /X is 1 byte and Y 0 bytes\./);
    const steps = await openSteps('&sx=a&sy=');
    assert.match(
        await text(steps, '#steps-message'), /^Recorded 1 call into the compiled LCS, 2 steps,/);
    assert.match(
        await text(steps, '#steps-way-plain-summary'), /1 call, 1 computation on 1 of 2 cells\./);
    await steps.locator('#steps-main input[type="range"]').fill('2');
    await atPosition(steps, '#steps-main', 2);
    assert.match(
        await text(steps, '#steps-main .stepper-where'),
        /So far: 1 call, 1 computation of a cell\./);
    await steps.close();
    await page.close();
  });

  test(
      'a subsequence of bytes that are no whole character shows them in hex; an empty one says so',
      async () => {
        const page = await openSteps('');
        await recordSteps(page, '😀', '😁');
        const shown = await text(page, '#steps-subsequence');
        assert.doesNotMatch(shown, /�/);
        assert.deepEqual(shownBytes(shown), Buffer.from('😀').subarray(0, 3));
        await recordSteps(page, 'ab', 'cd');
        assert.match(await text(page, '#steps-subsequence'), /empty/);
        await page.close();
      });
});

describe('the sum', () => {
  test('n = 0 is summed, as RecurrenceSum sums no elements', async () => {
    const page = await open('?section=sum');
    await page.locator('#sum-result').waitFor();
    await page.getByLabel(/^n,/).fill('0');
    await page.getByRole('button', { name: 'Sum', exact: true }).click();
    await page.waitForFunction(
        () => /Data, 0\)/.test(document.getElementById('sum-summary').textContent));
    assert.match(await text(page, '#sum-message'), /^Done: RecurrenceSum\(Data, 0\) = 0,/);
    await page.close();
  });

  test(
      'a long chain shows its first and last calls, and the gap counts exactly those between',
      async () => {
        const page = await open('?section=sum');
        await page.locator('#sum-result').waitFor();
        for (const n of [12, 13, 55, 150]) {
          await page.getByLabel(/^n,/).fill(String(n));
          await page.getByRole('button', { name: 'Sum', exact: true }).click();
          await page.waitForFunction(
              (k) => document.getElementById('sum-summary')
                         .textContent.startsWith(`RecurrenceSum(Data, ${k})`),
              n);
          const items = await page.locator('#sum-chain li').allTextContents();
          const offsets = items.map((item) => item.match(/^RecurrenceSum\(Data \+ (\d+), (\d+)\)/))
                              .filter(Boolean)
                              .map(([, k, size]) => [Number(k), Number(size)]);
          for (const [k, size] of offsets)
            assert.equal(k + size, n, `n = ${n}: each call's tail ends at n`);
          const gap = items.map((item) => numberIn(item, /… ([\d,]+) more calls?/))
                          .find((g) => g !== null) ??
              0;
          assert.equal(
              offsets.length + gap, n, `n = ${n}: the calls shown and the gap's add up to n`);
          assert.deepEqual(
              offsets.map(([k]) => k),
              [...offsets.keys()].map(
                  (m) => (m < offsets.length / 2 || gap === 0 ? m : n - offsets.length + m)),
              `n = ${n}: the first and the last, in order`);
        }
        await page.close();
      });
});

describe('the stepper\'s words', () => {
  const native = (x, y) => nativeRun('plain', x, y);
  const Branch = facts.frame.branches;

  test(
      'each frame names X\'s and Y\'s bytes at its cell, A as the ' +
          'run left it, and the line it runs, marked for screen readers',
      async () => {
        const page = await openSteps('');
        for (const [x, y] of [['GOOD', 'GUTEN'], ['ab', 'ba']]) {
          await recordSteps(page, x, y);
          const run = native(x, y);
          const fields = facts.step.fields;
          for (let k = 0; k < run.steps.length; k += 3) {
            await page.locator('#steps-main input[type="range"]').fill(String(k + 1));
            await atPosition(page, '#steps-main', k + 1);
            const frames =
                await page.locator('#steps-main .steps-stack li:not(.none)').allTextContents();
            for (const [f, [i, j, branch]] of run.stacks[k].entries()) {
              const said = frames[f];
              const at = `"${x}"/"${y}" step ${k + 1}, frame ${f}: ${said}`;
              if (branch === Branch.match) {
                const [, a, b, c] = said.match(/X\[(\d+)\] = Y\[(\d+)\] = (\S+):/);
                assert.deepEqual(
                    [Number(a), Number(b), c, c], [i - 1, j - 1, x[i - 1], y[j - 1]], at);
              } else if (branch === Branch.twoCalls) {
                const [, a, c, b, d] = said.match(/X\[(\d+)\] (\S+) ≠ Y\[(\d+)\] (\S+):/);
                assert.deepEqual(
                    [Number(a), c, Number(b), d], [i - 1, x[i - 1], j - 1, y[j - 1]], at);
              }
              // A, once known, is what the call on the cell above returned last.
              const shownA = said.match(/A = (\d+); in B/);
              if (shownA) {
                const above = run.steps.slice(0, k + 1).findLast(
                    (s) => s[fields.i] === i - 1 && s[fields.j] === j &&
                        s[fields.kind] !== facts.step.kinds.call);
                assert.equal(Number(shownA[1]), above[fields.value], at);
              }
            }
            const current = await page.locator('#steps-main .steps-source [aria-current="step"]')
                                .allTextContents();
            const runs = await page.locator('#steps-main .steps-source .runs').allTextContents();
            assert.deepEqual(
                current, runs, `step ${k + 1}: the line marked current is the one that runs`);
          }
        }
        await page.close();
      });
});

describe('focus', () => {
  // Each stepper, by its root, and the position at its far end.
  const steppers =
      ['#steps-main', '#steps-way-plain', '#steps-way-memoised', '#steps-way-rows', '#steps-sum'];

  test(
      'a step button that disables itself at either end hands the ' +
          'focus on, and the keys go on working',
      async () => {
        const page = await openSteps('&sx=AB&sy=BA&sn=3');
        for (const root of steppers) {
          const last =
              Number(await page.locator(`${root} input[type="range"]`).getAttribute('max'));
          await page.locator(`${root} input[type="range"]`).fill(String(last - 1));
          await page.getByRole('button', { name: 'Step forward ▶' })
              .and(page.locator(`${root} button`))
              .click();
          await atPosition(page, root, last);
          assert.equal(
              await page.evaluate(
                  (r) => document.querySelector(r).contains(document.activeElement), root),
              true, `${root}: the focus stays in the stepper at its end`);
          // Which button has the focus, and which are disabled, in root.
          const buttons = () => page.evaluate(
              (r) => ({
                focused: document.activeElement.textContent,
                disabled: [...document.querySelectorAll(`${r} .stepper-controls button`)]
                              .filter((b) => b.disabled)
                              .map((b) => b.textContent),
              }),
              root);
          assert.deepEqual(
              await buttons(), { focused: '◀ Step back', disabled: ['Step forward ▶'] },
              `${root}: at its end`);
          // Straight from one end to the other, the focus goes to the button
          // the move enabled.
          await page.keyboard.press('Home');
          await atPosition(page, root, 0);
          assert.deepEqual(
              await buttons(), { focused: 'Step forward ▶', disabled: ['◀ Step back'] },
              `${root}: at its start, from its end`);
          await page.keyboard.press('End');
          await atPosition(page, root, last);
          assert.deepEqual(
              await buttons(), { focused: '◀ Step back', disabled: ['Step forward ▶'] },
              `${root}: at its end, from its start`);
          await page.keyboard.press('ArrowLeft');
          await atPosition(page, root, last - 1);
          await page.keyboard.press('Home');
          await atPosition(page, root, 0);
          await page.locator(`${root} input[type="range"]`).fill('1');
          await page.getByRole('button', { name: '◀ Step back' })
              .and(page.locator(`${root} button`))
              .click();
          await atPosition(page, root, 0);
          assert.equal(
              await page.evaluate(
                  (r) => document.querySelector(r).contains(document.activeElement), root),
              true, `${root}: the focus stays in the stepper at its start`);
          await page.keyboard.press('ArrowRight');
          await atPosition(page, root, 1);
        }
        await page.close();
      });

  test('P plays and pauses with the slider focused', async () => {
    const page = await openSteps('');
    await page.locator('#steps-main input[type="range"]').focus();
    await page.keyboard.press('p');
    await untilPlaying(page, '#steps-main', true);
    await page.keyboard.press('p');
    await untilPlaying(page, '#steps-main', false);
    await page.close();
  });
});
