// The stepper in headless Chromium (browser.mjs has the setting): what it
// shows at each step against the same runs recorded natively from the same
// C++ (steps_oracle.cpp), and the program's own LCS (the oracle). Each test
// waits for the state it reads: the section marks each finished recording
// in its data-recorded, and each stepper its position in data-position.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { describe, test } from 'node:test';

import { assertAccessible } from './axe.mjs';
import { data, env, expected, facts, hexOf, nativeRun, open, openSteps, oracleJson, recordSteps, text, useBrowser } from './browser.mjs';

useBrowser();

const native = nativeRun;
const Kind = facts.step.kinds;
const Part = facts.frame.parts;
const Branch = facts.frame.branches;
const main = '#steps-main';
const way = (name) => `#steps-way-${name}`;

// Seeded, so that a failure repeats.
function random(seed) {
  let s = seed;
  return (n) => ((s = (s * 1103515245 + 12345) % 2147483648) % n);
}
const randomString = (next, length, alphabet) => Array.from({ length }, () => alphabet[next(alphabet.length)]).join('');


const position = async (page, root) => Number(await data(page, root, 'position'));

// Presses key with the focus on the stepper's play button, and waits
// for the position it should reach.
async function press(page, root, key, to) {
  await page.locator(`${root} .stepper-controls button:nth-of-type(2)`).focus();
  await page.keyboard.press(key);
  await page.waitForFunction(([r, p]) => document.querySelector(r).dataset.position === String(p), [root, to]);
}

// Everything the stepper in root shows: its text and its table's cells,
// their marks included.
const screen = (page, root) =>
  page.locator(root).evaluate((r) => ({
    where: r.querySelector('.stepper-where').textContent,
    slider: r.querySelector('input[type="range"]').value,
    cells: [...r.querySelectorAll('td')].map((td) => [td.textContent, td.className, td.title]),
    stack: r.querySelector('.steps-stack')?.textContent,
    line: r.querySelector('.steps-source .runs')?.textContent,
  }));

// What step the stepper in root says it is at, and its stack and marked line.
const shownStep = (page, root) =>
  page.locator(root).evaluate((r) => {
    const d = r.querySelector('.stepper-where').dataset;
    return {
      step: [d.kind, d.i, d.j, d.depth, d.value].map(Number),
      frames: JSON.parse(r.querySelector('.steps-stack')?.dataset.frames ?? 'null'),
      stackItems: r.querySelectorAll('.steps-stack li:not(.none)').length,
      top: r.querySelector('.steps-stack li:last-child')?.textContent,
      line: r.querySelector('.steps-source .runs')?.textContent ?? null,
      waiting: [...r.querySelectorAll('.steps-source .waits')].map((li) => li.textContent),
      // Each frame's line as the stack names it, by its text in the source.
      frameLines: [...r.querySelectorAll('.steps-stack li:not(.none)')].map((li) => {
        const n = Number(li.textContent.match(/\(line (\d+)\)$/)[1]);
        return r.querySelector(`.steps-source li:nth-child(${n - Number(r.querySelector('.steps-source').start) + 1})`).textContent;
      }),
    };
  });

// The cells' values and counts the stepper in root shows.
const shownTable = (page, root) =>
  page.locator(`${root} tbody td`).evaluateAll((tds) => tds.map((td) => [Number(td.dataset.value), Number(td.dataset.count)]));

// The table and counts after all steps, replayed from the native steps.
function nativeTable(steps, x, y) {
  const columns = Buffer.byteLength(y) + 1;
  const cells = Array.from({ length: (Buffer.byteLength(x) + 1) * columns }, () => [facts.unwritten, 0]);
  for (const [kind, i, j, , value] of steps)
    if (kind === Kind.return || kind === Kind.fill) {
      cells[i * columns + j][0] = value;
      cells[i * columns + j][1]++;
    }
  return cells;
}

// The line of LCS that a frame in this branch and part runs, by its text.
function lineFor([, , branch, part]) {
  const byPart = {
    [Part.entered]: /^int LCS\(/,
    [Part.diagonal]: /= LCS\(X, Y, i - 1, j - 1, Table\) \+ 1;/,
    [Part.a]: /int A = LCS\(X, Y, i - 1, j, Table\);/,
    [Part.b]: /int B = LCS\(X, Y, i, j - 1, Table\);/,
  };
  if (part in byPart) return byPart[part];
  return { [Branch.empty]: /Table->Data\[i\]\[j\] = 0;/, [Branch.match]: /= LCS\(X, Y, i - 1, j - 1, Table\) \+ 1;/, [Branch.twoCalls]: /= A > B \? A : B;/ }[branch];
}
// How the stack names a branch and a part.
const branchText = {
  [Branch.empty]: /an empty prefix/,
  [Branch.match]: /X\[\d+\] = Y\[\d+\] = .*: the diagonal plus 1/,
  [Branch.twoCalls]: /X\[\d+\] .* ≠ Y\[\d+\] .*: the two calls and their larger/,
};
const partText = {
  [Part.entered]: /just called/,
  [Part.diagonal]: /in its call on \[/,
  [Part.a]: /in A = LCS on \[/,
  [Part.b]: /in B = LCS on \[/,
  [Part.returning]: /writes \d+ into \[\d+\]\[\d+\] and returns it/,
  [Part.reusing]: /finds .* computed/,
};

describe('LCS, step by step', () => {
  const next = random(21);
  const pairs = [
    ['ABCD', 'ABCD'], // identical: the diagonal only
    ['ABC', 'XYZ'], // sharing nothing: every cell
    ['', 'AB'],
    ['née', 'éne'], // bytes of 0x80 and above, as UTF-8
    ...Array.from({ length: 4 }, () => [randomString(next, 2 + next(3), 'ABC'), randomString(next, 2 + next(3), 'ABC')]),
  ];
  test('each step, its stack and its line are those of the run recorded natively', async () => {
    const page = await openSteps();
    for (const [x, y] of pairs) {
      const what = `"${x}" against "${y}"`;
      await recordSteps(page, x, y);
      const run = native('plain', x, y);
      assert.equal(await page.locator(`${main} input[type="range"]`).getAttribute('max'), String(run.steps.length), `${what}: the slider spans the run`);
      assert.equal(await position(page, main), 0);
      for (let k = 0; k < run.steps.length; k++) {
        await press(page, main, 'ArrowRight', k + 1);
        const shown = await shownStep(page, main);
        const at = `${what}, step ${k + 1}`;
        // The page shows a step's kind, cell, depth and value; its parent
        // shows as the stack.
        assert.deepEqual(shown.step, run.steps[k].slice(0, 5), at);
        assert.deepEqual(shown.frames, run.stacks[k], `${at}: the stack`);
        assert.equal(shown.stackItems, run.stacks[k].length, `${at}: the stack shown`);
        const top = run.stacks[k].at(-1);
        if (top) {
          assert.match(shown.line, lineFor(top), `${at}: the line marked`);
          assert.match(shown.top, branchText[top[2]], `${at}: the top frame's branch`);
          assert.match(shown.top, partText[top[3]], `${at}: the top frame's part`);
        } else assert.equal(shown.line, null, `${at}: no line runs`);
        run.stacks[k].forEach((frame, f) => assert.match(shown.frameLines[f], lineFor(frame), `${at}: frame ${f}'s line`));
        // The lines marked as waiting are those of the frames around the
        // innermost: each marked line is one of theirs, and each of theirs marked.
        const waiting = run.stacks[k].slice(0, -1).map(lineFor);
        for (const l of shown.waiting) assert.ok(waiting.some((r) => r.test(l)), `${at}: ${l} marked as waiting`);
        for (const r of waiting) assert.ok(shown.waiting.some((l) => r.test(l)), `${at}: ${r} not marked as waiting`);
      }
      assert.equal(await page.getByRole('button', { name: 'Step forward' }).first().isDisabled(), true, `${what}: the last step`);
      assert.deepEqual(await shownTable(page, main), nativeTable(run.steps, x, y), `${what}: the table at the end`);
    }
    await page.close();
  });

  test('going to step k, then k + 10, then back to k, shows what going to k directly shows', async () => {
    const page = await openSteps();
    const count = Number(await page.locator(`${main} input[type="range"]`).getAttribute('max'));
    assert.ok(count > 300, 'the starting pair makes a few hundred steps');
    for (const root of [main, way('memoised'), way('rows')]) {
      const slider = page.locator(`${root} input[type="range"]`);
      const last = Number(await slider.getAttribute('max'));
      for (const k of [0, 7, Math.floor(last / 2), last - 10]) {
        await slider.fill(String(k));
        const direct = await screen(page, root);
        for (let m = 1; m <= 10; m++) await press(page, root, 'ArrowRight', k + m);
        assert.notDeepEqual(await screen(page, root), direct, `${root}: ten steps on, something changed`);
        for (let m = 9; m >= 0; m--) await press(page, root, 'ArrowLeft', k + m);
        assert.deepEqual(await screen(page, root), direct, `${root} at step ${k}`);
      }
    }
    // And a link to a step opens it as it was reached.
    await page.locator(`${main} input[type="range"]`).fill('123');
    const shown = await screen(page, main);
    await page.waitForFunction(() => new URLSearchParams(location.search).get('step') === '123');
    const again = await open(page.url().slice(page.url().indexOf('?')));
    await again.locator('#steps[data-ready="true"]').waitFor({ state: 'attached' });
    assert.deepEqual(await screen(again, main), shown);
    await again.close();
    await page.close();
  });

  test('the keyboard works the stepper: buttons, keys and the slider', async () => {
    const page = await openSteps();
    await press(page, main, 'ArrowRight', 1);
    await press(page, main, 'ArrowRight', 2);
    await press(page, main, 'ArrowLeft', 1);
    const count = Number(await page.locator(`${main} input[type="range"]`).getAttribute('max'));
    await press(page, main, 'End', count);
    await press(page, main, 'Home', 0);
    // The forward button by Enter and by Space, once focused by Tab from
    // the play button.
    await page.getByRole('button', { name: 'Play' }).first().focus();
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('steps-main').dataset.position === '1');
    await page.keyboard.press('Space');
    await page.waitForFunction(() => document.getElementById('steps-main').dataset.position === '2');
    // The slider by its arrow keys.
    await page.locator(`${main} input[type="range"]`).focus();
    await page.keyboard.press('ArrowRight');
    await page.waitForFunction(() => document.getElementById('steps-main').dataset.position === '3');
    // P plays and pauses; play goes on by itself.
    await page.getByRole('button', { name: 'Play' }).first().focus();
    await page.keyboard.press('p');
    await page.waitForFunction(() => Number(document.getElementById('steps-main').dataset.position) > 5);
    assert.equal(await data(page, main, 'playing'), 'true');
    await page.keyboard.press('p');
    assert.equal(await data(page, main, 'playing'), 'false');
    const paused = await position(page, main);
    await page.keyboard.press('ArrowLeft');
    await page.waitForFunction((p) => document.getElementById('steps-main').dataset.position === String(p - 1), paused);
    assert.match((await text(page, '#steps')).replace(/\s+/g, ' '), /← and → step back and forward/);
    await page.close();
  });

  test('no motion where the reader asks for reduced motion, and play still steps', async () => {
    const page = await openSteps();
    const transition = () => page.locator(`${main} tbody td`).first().evaluate((td) => getComputedStyle(td).transitionDuration);
    await press(page, main, 'ArrowRight', 1);
    assert.notEqual(await transition(), '0s');
    await page.emulateMedia({ reducedMotion: 'reduce' });
    await press(page, main, 'ArrowRight', 2);
    assert.equal(await transition(), '0s');
    await page.getByRole('button', { name: 'Play' }).first().click();
    await page.waitForFunction(() => Number(document.getElementById('steps-main').dataset.position) > 4);
    await page.getByRole('button', { name: 'Pause' }).first().click();
    await page.close();
  });

  test('over the bound: the page says so, and links to the full run', async () => {
    const page = await openSteps();
    const x = 'A'.repeat(8);
    const y = 'B'.repeat(8);
    assert.deepEqual(native('plain', x, y), { over: true });
    await recordSteps(page, x, y);
    assert.match(await text(page, '#steps-message'), /These strings make 25,739 calls .* over the stepper's bound of 20,000/);
    assert.equal(await page.locator(main).isHidden(), true);
    assert.equal(await page.locator('#steps-trace').isHidden(), true);
    // The two other ways still step.
    const memoised = native('memoised', x, y);
    assert.equal(await page.locator(`${way('memoised')} input[type="range"]`).getAttribute('max'), String(memoised.steps.length));
    await page.getByRole('link', { name: 'Run them in full in the LCS section' }).click();
    await page.waitForSelector('body[data-ready="true"]');
    assert.equal(await page.getByRole('tab', { name: 'LCS on your strings' }).getAttribute('aria-selected'), 'true');
    assert.equal(await page.getByLabel('X, the rows').inputValue(), x);
    assert.equal(await page.getByLabel('Y, the columns').inputValue(), y);
    await page.waitForFunction(() => document.getElementById('lcs-summary').dataset.counted === '25739');
    await page.close();
  });

  test('strings the stepper can\'t take: a clear message, and the last run still steps', async () => {
    const page = await openSteps();
    await press(page, main, 'ArrowRight', 1);
    const was = await screen(page, main);
    await page.getByLabel('Rows, X').fill('A'.repeat(65));
    await page.getByRole('button', { name: 'Record and step' }).click();
    await page.waitForFunction(() => document.getElementById('steps-message').classList.contains('error'));
    assert.match(await text(page, '#steps-message'), /X is 65 bytes long; the stepper takes strings of up to 64 bytes/);
    assert.deepEqual(await screen(page, main), was);
    await press(page, main, 'ArrowRight', 2);
    await press(page, main, 'ArrowLeft', 1);
    assert.deepEqual(await screen(page, main), was);
    await page.close();
  });

  test('the LCS section links to the stepper on its strings', async () => {
    const page = await open('?section=lcs');
    await page.getByLabel('X, the rows').fill('kitten');
    await page.getByLabel('Y, the columns').fill('sitting');
    await page.getByRole('link', { name: /Watch the recursion run on these strings/ }).click();
    await page.waitForSelector('#steps[data-ready="true"]');
    assert.equal(await page.getByLabel('Rows, X').inputValue(), 'kitten');
    assert.equal(await page.getByLabel('Columns, Y').inputValue(), 'sitting');
    const count = native('plain', 'kitten', 'sitting').steps.length;
    assert.equal(await page.locator(`${main} input[type="range"]`).getAttribute('max'), String(count));
    await page.close();
  });
});

describe('the subsequence itself', () => {
  test('for random pairs, a subsequence of both strings, as long as LCS says, its path marked', async () => {
    const page = await openSteps();
    const next = random(7);
    const isSubsequence = (s, of) => {
      let at = 0;
      for (const b of s) {
        at = of.indexOf(b, at);
        if (at < 0) return false;
        at++;
      }
      return true;
    };
    for (let round = 0; round < 12; round++) {
      const x = randomString(next, next(9), 'ABCDé ');
      const y = randomString(next, next(9), 'ABCDé ');
      if (native('plain', x, y).over) continue;
      await recordSteps(page, x, y);
      const what = `"${x}" against "${y}"`;
      const bytes = Buffer.from(await data(page, '#steps-subsequence', 'bytes'), 'hex');
      const [lcs] = oracleJson('lcs', x, y);
      assert.equal(bytes.length, lcs.value, `${what}: as long as LCS says`);
      assert.ok(isSubsequence(bytes, Buffer.from(x)) && isSubsequence(bytes, Buffer.from(y)), `${what}: a subsequence of both`);
      assert.equal(hexOf(bytes), native('plain', x, y).trace.bytes, what);
      // At the last step, the path is marked in the table.
      await page.getByRole('button', { name: 'Go to the last step, its path marked' }).click();
      const columns = Buffer.byteLength(y) + 1;
      const marked = await page.locator(`${main} tbody td`).evaluateAll((tds) => tds.flatMap((td, k) => (td.classList.contains('path') ? [k] : [])));
      const path = native('plain', x, y).trace.path.map(([i, j]) => i * columns + j).sort((a, b) => a - b);
      assert.deepEqual(marked, path, `${what}: the path`);
    }
    await page.close();
  });
});

describe('the same strings three ways', () => {
  test('each way\'s steps, calls and counts are the native ones, and the table each leaves', async () => {
    const page = await openSteps();
    for (const [x, y] of [['GOOD', 'GUTEN'], ['ABCBDAB', 'BDCABA'], ['AAAAAA', 'BBBBBB'], ['naïve', 'nävï']]) {
      await recordSteps(page, x, y);
      for (const name of ['plain', 'memoised', 'rows']) {
        const what = `"${x}" against "${y}", ${name}`;
        const run = native(name, x, y);
        const root = way(name);
        const count = run.steps.length;
        assert.equal(await page.locator(`${root} input[type="range"]`).getAttribute('max'), String(count), what);
        await press(page, root, 'End', count);
        const table = nativeTable(run.steps, x, y);
        assert.deepEqual(await shownTable(page, root), table, what);
        const calls = run.steps.filter(([kind]) => kind === Kind.call).length;
        const computed = table.reduce((sum, [, n]) => sum + n, 0);
        const summary = (await text(page, `${root}-summary`)).replaceAll(',', '');
        if (name !== 'rows') assert.match(summary, new RegExp(`\\b${calls} calls`), what);
        assert.match(summary, new RegExp(`\\b${computed} computations`), what);
      }
    }
    await page.close();
  });
});

describe('RecurrenceSum, step by step', () => {
  test('the stack grows to n frames, then unwinds, each return adding its first element, to SumDemo\'s sum', async () => {
    const page = await openSteps();
    const root = '#steps-sum';
    const [, sum] = expected('SumDemo').toString('latin1').match(/^Sum:(-?\d+)$/m);
    const count = Number(await page.locator(`${root} input[type="range"]`).getAttribute('max'));
    const n = count / 2;
    const depth = async () => Number(await data(page, `${root} .steps-stack`, 'depth'));
    for (let p = 1; p <= n; p++) {
      await press(page, root, 'ArrowRight', p);
      assert.equal(await depth(), p, `step ${p}: the stack grows`);
    }
    let handedUp = null;
    for (let p = n + 1; p <= count; p++) {
      await press(page, root, 'ArrowRight', p);
      assert.equal(await depth(), count - p + 1, `step ${p}: the stack unwinds`);
      const where = await page.locator(`${root} .stepper-where`).evaluate((e) => ({ ...e.dataset }));
      const [result, first] = [Number(where.result), Number(where.first)];
      if (handedUp === null) assert.equal(where.tail, '', 'the last call adds nothing');
      else assert.equal(Number(where.tail), handedUp, `step ${p}: TailSum is what the call inside returned`);
      assert.equal(result, ((handedUp ?? 0) + first) | 0, `step ${p}: TailSum + Data[0]`);
      assert.match(await text(page, `${root} .returning`), handedUp === null ? /returns Data\[0\] = / : /returns TailSum \+ Data\[0\] = [\d,]+ \+ [\d,]+ = [\d,]+$/);
      handedUp = result;
    }
    assert.equal(String(handedUp), sum, "the outermost call returns SumDemo's sum");
    // n of the reader's: 3 elements, 6 steps.
    await page.getByLabel('Elements summed, n').fill('3');
    await page.getByRole('button', { name: 'Step the sum' }).click();
    await page.waitForFunction(() => document.querySelector('#steps-sum input[type="range"]').max === '6');
    await page.close();
  });
});

describe('the stepper as its readers see it', () => {
  test('no axe-core violation with the stepper showing, mid-run', async () => {
    const page = await openSteps('&step=60');
    await assertAccessible(page, 'the stepper at step 60');
    await page.close();
  });

  test('the table and stack saved as SVG and as PNG hold what the page shows', async () => {
    const page = await openSteps('&step=60');
    const save = async (name) => {
      const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name }).click()]);
      return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
    };
    const svg = await save('Save the table and stack as SVG');
    assert.equal(svg.name, 'lcs-step-60.svg');
    const text = svg.bytes.toString('utf8');
    const unescape = (t) => t.replaceAll('&lt;', '<').replaceAll('&gt;', '>').replaceAll('&quot;', '"').replaceAll('&amp;', '&');
    const texts = (kind) => Object.fromEntries([...text.matchAll(new RegExp(`<text class="${kind}" data-cell="(\\d+)"[^>]*>([^<]*)</text>`, 'g'))].map((m) => [m[1], unescape(m[2])]));
    const [values, counts] = [texts('value'), texts('count')];
    const cells = await page.locator(`${main} tbody td`).evaluateAll((tds) => tds.map((td) => [td.firstChild.textContent, td.lastChild.textContent]));
    assert.ok(cells.some(([v]) => v !== ''), 'cells written by step 60');
    cells.forEach(([value, count], k) => {
      assert.equal(values[k] ?? '', value, `cell ${k}'s value`);
      assert.equal(counts[k] ?? '', count, `cell ${k}'s count`);
    });
    const lines = [...text.matchAll(/<text class="line"[^>]*>([^<]*)<\/text>/g)].map((m) => unescape(m[1]));
    const stack = await page.locator(`${main} .steps-stack li`).allTextContents();
    assert.deepEqual(lines, [await page.locator(`${main} .stepper-where`).textContent(), ...stack.map((t, k) => `${k}. ${t}`)]);
    // The PNG: a picture of the SVG's size.
    const png = await save('Save them as PNG');
    assert.equal(png.name, 'lcs-step-60.png');
    assert.equal(png.bytes.subarray(1, 4).toString('latin1'), 'PNG');
    const [, width, height] = text.match(/<svg [^>]*width="(\d+)" height="(\d+)"/);
    assert.deepEqual([png.bytes.readUInt32BE(16), png.bytes.readUInt32BE(20)], [Number(width), Number(height)]);
    await page.close();
  });

  test('at 320 and 375 px the section is no wider than the screen; screenshots mid-run', async () => {
    mkdirSync(env.SCREENSHOTS, { recursive: true });
    for (const width of [320, 375, 1280]) {
      const page = await openSteps('&step=60&ways=40,30,17', width);
      await page.waitForFunction(() => document.getElementById('steps-main').dataset.position === '60');
      const { scrollWidth, clientWidth } = await page.evaluate(() => ({ scrollWidth: document.documentElement.scrollWidth, clientWidth: document.documentElement.clientWidth }));
      assert.ok(scrollWidth <= clientWidth, `at ${width} px the page is ${scrollWidth} px wide`);
      if (width !== 320) await page.screenshot({ path: `${env.SCREENSHOTS}/stepper-${width}.png`, fullPage: true });
      await page.close();
    }
  });
});
