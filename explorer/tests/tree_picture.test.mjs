// The call tree's picture in headless Chromium (browser.mjs has the
// setting), against the runs recorded natively (steps_oracle.cpp): its
// words, as the reader reads them, say the calls so far, drawn or folded
// into a count; merged by cell, its cells and edges are the memoised run's
// calls and reads, in the order it makes them; a click on the current
// call's node, found by its ring in the canvas's pixels, goes to that
// call's step and chooses its cell. Each test waits for the state it reads.
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import {describe, test} from 'node:test';

import {assertAccessible} from './axe.mjs';
import {
  atPosition,
  env,
  facts,
  nativeRun,
  openSteps,
  recordSteps,
  slideTo,
  useBrowser
} from './browser.mjs';
import {pngPixels} from './png.mjs';

useBrowser();

const Kind = facts.step.kinds;
const main = '#steps-main';
const picture = `${main} .tree-picture`;

// Opens the picture's words, and merges it or not, as a reader does.
async function setPicture(page, merged) {
  const words = page.locator(`${picture} details`);
  if (!(await words.evaluate((d) => d.open))) await words.locator('summary').click();
  await page.locator(picture)
      .getByRole('checkbox', { name: /Merge the calls on each cell/})
      .setChecked(merged);
}

// What the picture's words say: the summary's figures, and merged, the
// cells in the order named and each edge, [from, to, how].
async function pictureWords(page) {
  const words = page.locator(`${picture} details`);
  const summary = await words.locator('p').first().textContent();
  const number = (pattern) => {
    const found = summary.match(pattern);
    return found ? Number(found[1].replace(/,/g, '')) : null;
  };
  const cellsText = (await words.locator('p').nth(1).textContent()) ?? '';
  const cell = /\[(\d+)\]\[(\d+)\]/g;
  const edges = (await words.locator('ol li').allTextContents()).map((text) => {
    const found = text.match(new RegExp(
        String.raw`^\[(\d+)\]\[(\d+)\] (calls|reads) \[(\d+)\]\[(\d+)\]` +
        String.raw`(, which it computes| from the table)$`));
    assert.ok(found, `an edge in words: "${text}"`);
    assert.equal(
        found[3] === 'calls', found[6] === ', which it computes',
        `"${text}": a call it computes, or a read`);
    return [
      [+found[1], +found[2]], [+found[4], +found[5]], found[3] === 'calls' ? 'computes' : 'reads'
    ];
  });
  return {
    summary,
    drawn: number(/^Drawn: ([\d,]+) calls?/),
    soFar: number(/of the ([\d,]+) calls? so far/),
    folded: number(/([\d,]+) calls? inside them in all/) ?? 0,
    cells: [...cellsText.matchAll(cell)].map((m) => [+m[1], +m[2]]),
    merged: {
      cells: number(/memoised way makes them: ([\d,]+) cells?/),
      computes: number(/([\d,]+) calls? it computes/),
      reads: number(/([\d,]+) reads? of the table/)
    },
    edges,
  };
}

// The memoised run recorded natively: the cells it computes, in the order
// it calls them, and each call but the first as [caller's cell, its cell,
// computes or reads], in call order.
function memoisedGraph(x, y) {
  const { steps } = nativeRun('memoised', x, y);
  const cellOf = (k) => [steps[k][1], steps[k][2]];
  const how = new Map();  // call step to what its call did
  for (const [kind, , , , , call] of steps)
    if (kind === Kind.return || kind === Kind.reuse)
      how.set(call, kind === Kind.return ? 'computes' : 'reads');
  const calls = steps.map((step, k) => k).filter((k) => steps[k][0] === Kind.call);
  return {
    calls,
    cells: calls.filter((k) => how.get(k) === 'computes').map(cellOf),
    edges: calls.filter((k) => steps[k][5] >= 0)
               .map((k) => [cellOf(steps[k][5]), cellOf(k), how.get(k)]),
  };
}

// The plain run recorded natively: its call steps, and the cells they are
// on (its stacks left out: a long run's are too many to print).
function plainCalls(x, y) {
  const { steps } = nativeRun('plain', x, y, [0]);
  return {
    count: steps.length,
    calls: steps.flatMap(
        ([kind, i, j], k) => (kind === Kind.call ? [{ step: k, cell: `${i},${j}` }] : []))
  };
}

const pairs = [['ABCBDAB', 'BDCABA'], ['kitten', 'sitting'], ['GOOD', 'GUTEN'], ['née', 'éne']];

describe('the call tree as a picture, against the native runs', () => {
  test(
      'merged by cell, its cells and edges are the memoised run\'s calls and reads, ' +
          'in its order; before the end, as far as the plain run has reached',
      async () => {
        const page = await openSteps();
        for (const [x, y] of pairs) {
          const what = `"${x}" against "${y}"`;
          await recordSteps(page, x, y);
          const memo = memoisedGraph(x, y);
          const plain = plainCalls(x, y);
          await setPicture(page, true);
          assert.ok(
              memo.edges.some(([, , how]) => how === 'reads'),
              `${what}: the memoised run reads the table`);
          for (const p
                   of [1, Math.floor(plain.count / 5), Math.floor(plain.count / 2), plain.count]) {
            await slideTo(page, main, p);
            const words = await pictureWords(page);
            // The cells the plain run has called by p, each once.
            const reached = new Set(plain.calls.filter((c) => c.step < p).map((c) => c.cell)).size;
            assert.equal(
                words.cells.length, reached, `${what}, position ${p}: a node a cell called so far`);
            assert.deepEqual(
                words.cells, memo.cells.slice(0, reached),
                `${what}, position ${p}: the cells, as the memoised run first calls them`);
            assert.deepEqual(
                words.edges, memo.edges.slice(0, words.edges.length),
                `${what}, position ${p}: the edges, as the memoised run makes them`);
            assert.deepEqual(
                words.merged, {
                  cells: reached,
                  computes: words.edges.filter((e) => e[2] === 'computes').length,
                  reads: words.edges.filter((e) => e[2] === 'reads').length
                },
                `${what}, position ${p}: the summary's figures`);
          }
          assert.equal(
              (await pictureWords(page)).edges.length, memo.edges.length,
              `${what}: at the end, every call the memoised run makes`);
        }
        await assertAccessible(page, 'the stepper with its picture merged and its words open');
        await page.close();
      });

  test(
      'every call so far is drawn or counted inside a folded node, ' +
          'on small runs and on one of nearly a million calls',
      async () => {
        const page = await openSteps();
        const big = [
          'A'.repeat(62) + 'BB',
          'A'.repeat(19) + 'C' +
              'A'.repeat(37) + 'C' +
              'A'.repeat(6)
        ];
        for (const [x, y] of [pairs[0], big]) {
          const what = `"${x}" against "${y}"`;
          await recordSteps(page, x, y);
          const plain = plainCalls(x, y);
          await setPicture(page, false);
          for (const p of [1, Math.floor(plain.count / 3), plain.count - 1, plain.count]) {
            await slideTo(page, main, p);
            const words = await pictureWords(page);
            const soFar = plain.calls.filter((c) => c.step < p).length;
            assert.equal(words.soFar, soFar, `${what}, position ${p}: the calls so far`);
            assert.equal(
                words.drawn + words.folded, soFar,
                `${what}, position ${p}: drawn or folded, each call once (${words.summary})`);
            if (x === big[0] && p > 1)
              assert.ok(
                  words.drawn < soFar / 100,
                  `${what}, position ${p}: a bounded part drawn (${words.summary})`);
          }
        }
        await page.close();
      });

  test(
      'a click on a node goes to its call\'s step and chooses its cell; ' +
          'the picture seen at phone and desktop width',
      async () => {
        mkdirSync(env.SCREENSHOTS, { recursive: true });
        for (const width of [375, 1280]) {
          const page = await openSteps('', width);
          const [x, y] = pairs[1];
          await recordSteps(page, x, y);
          const { steps } = nativeRun('plain', x, y);
          // A call deep in the run, and the step it returns at, where the
          // current call is that call again, ringed.
          const call = steps.findIndex(
              ([kind, , , depth], k) => kind === Kind.call && depth > 3 && k > steps.length / 2);
          const end =
              steps.findIndex(([kind, , , , , parent]) => kind !== Kind.call && parent === call);
          await slideTo(page, main, end + 1);
          const canvas = page.locator(`${picture} canvas`);
          await canvas.scrollIntoViewIfNeeded();
          await page.screenshot(
              { path: `${env.SCREENSHOTS}/tree-picture-${width}.png`, fullPage: false });
          const ring = ringOf(
              pngPixels(await canvas.screenshot()),
              await page.locator(picture).evaluate(
                  (e) => getComputedStyle(e).getPropertyValue('--accent').trim()));
          assert.ok(ring, `at ${width} px: the current call ringed in the picture`);
          await canvas.click({ position: ring });
          await atPosition(page, main, call + 1);
          const [i, j] = steps[call].slice(1, 3);
          assert.match(
              await page.locator(`${main} .cell-calls .pane-title`).textContent(),
              new RegExp(`^The calls on \\[${i}\\]\\[${j}\\], the cell chosen$`),
              `at ${width} px: its cell chosen`);
          await page.close();
        }
      });
});

// The middle of the pixels of colour (#rrggbb) in a PNG's pixels: the
// current call's ring, the one thing the plain picture draws in it; null
// where there are none.
function ringOf({ width, height, channels, pixels }, colour) {
  const rgb = [1, 3, 5].map((k) => parseInt(colour.slice(k, k + 2), 16));
  let [left, top, right, bottom] = [width, height, -1, -1];
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) {
      const at = (y * width + x) * channels;
      if (rgb.every((v, c) => Math.abs(pixels[at + c] - v) <= 8))
        [left, top, right, bottom] =
            [Math.min(left, x), Math.min(top, y), Math.max(right, x), Math.max(bottom, y)];
    }
  return right < 0 ? null : { x: (left + right) / 2, y: (top + bottom) / 2 };
}
