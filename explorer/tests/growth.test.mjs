// The stepper's growth figures as the reader finds them, in headless
// Chromium (browser.mjs has the setting): the map's words on every pair of
// prefixes (what a pointer held over a pair shows), its shades as a
// screenshot has them, and the chart's table,
// against LCS as compiled natively on each pair (its calls counted, the
// oracle's lcs) and the memoised and row-by-row runs recorded natively on
// each (steps_oracle.cpp), the map's shades and the chart's lines by them; on 64-byte strings,
// whose calls exceed what a double holds, against the recursion's rule worked here in BigInt; the
// mark and its words against the main stepper's step as the native run has
// it; and the saved pictures read back. Each test waits for the state it
// reads: the step the stepper shows, the words' pair, the download.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {describe, test} from 'node:test';

import {facts, nativeRun, openSteps, oracleJson, slideTo, useBrowser} from './browser.mjs';
import {pngPixels} from './png.mjs';

useBrowser();

const Kind = facts.step.kinds;
const count = (text) => BigInt(text.replace(/,/g, ''));

// The map's squares, decoded and scrolled into view where they stay: the
// parts above them may still change their height as they come into view.
async function settledMap(page) {
  const picture = page.locator('#steps-growth-map image.cells');
  await picture.evaluate(async (image) => {
    await image.decode();
    const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
    let was = '';
    for (;;) {
      image.scrollIntoView({ block: 'center' });
      await frame();
      await frame();
      const box = JSON.stringify(image.getBoundingClientRect());
      if (box === was) return;
      was = box;
    }
  });
  return picture;
}

// What the map says of pairs (each [a, b], by default every pair of x and
// y), as a pointer held over each one finds it: { 'a,b': { plain, memoised,
// filled } } read off the words its square's title shows, and the pair
// those words name.
async function mapFigures(page, x, y, pairs = prefixPairs(x, y)) {
  const picture = await settledMap(page);
  const [rows, columns] = [Buffer.byteLength(x) + 1, Buffer.byteLength(y) + 1];
  const figures = {};
  const title = page.locator('#steps-growth-map image.cells title');
  let words = await title.textContent();
  for (const [a, b] of pairs) {
    // Forced: over one square the mark lies above the picture.
    const { width, height } = await picture.boundingBox();
    await picture.hover({
      position: { x: ((b + 0.5) * width) / columns, y: ((a + 0.5) * height) / rows },
      force: true
    });
    // The page answers a move at its next frame: the words change, since
    // each names its pair.
    await page.waitForFunction(
        ([before]) =>
            document.querySelector('#steps-growth-map image.cells title').textContent !== before,
        [words]);
    words = await title.textContent();
    const found = words.match(new RegExp(
        String.raw`^\[(\d+)\]\[(\d+)\]: the plain recursion ([\d,]+) calls?, ` +
        String.raw`memoised ([\d,]+) calls?, row by row ([\d,]+) cells? filled$`));
    assert.ok(found, `the words on a pair: ${words}`);
    assert.equal(`${found[1]},${found[2]}`, `${a},${b}`, 'the words name the pair pointed at');
    figures[`${a},${b}`] = {
      plain: count(found[3]),
      memoised: count(found[4]),
      filled: count(found[5])
    };
  }
  return figures;
}

// The colour the map shows in the middle of each pair's square, as a
// screenshot of it has it: { 'a,b': [r, g, b] }.
async function mapShades(page, x, y) {
  const picture = await settledMap(page);
  const png = pngPixels(await page.screenshot({ clip: await picture.boundingBox() }));
  const [rows, columns] = [Buffer.byteLength(x) + 1, Buffer.byteLength(y) + 1];
  return Object.fromEntries(prefixPairs(x, y).map(([a, b]) => {
    const at = png.channels *
        (Math.floor(((a + 0.5) * png.height) / rows) * png.width +
         Math.floor(((b + 0.5) * png.width) / columns));
    return [`${a},${b}`, [...png.pixels.subarray(at, at + 3)]];
  }));
}

// The chart's table: for each a, [a, plain, memoised, filled].
const chartTable = (page) =>
    page.locator('#steps-growth-table tbody tr')
        .evaluateAll(
            (rows) => rows.map((tr) => [...tr.children].slice(0, 4).map((c) => c.textContent)));

// The map shades each pair by the plain recursion's calls on it, along a
// scale dark to light whose key runs from 1 call to the most on any pair:
// one count, one colour; more calls, no darker; the fewest darkest and the
// most lightest of all.
async function shadedByPlainCalls(page, figures, x, y) {
  const ends =
      await page.locator('#steps-growth-map text')
          .evaluateAll(
              (texts) => texts.map((t) => t.textContent).filter((t) => /^[\d,]+ calls?$/.test(t)));
  const most = Object.values(figures).reduce((m, { plain }) => (plain > m ? plain : m), 1n);
  assert.deepEqual(
      ends.map((t) => count(t.split(' ')[0])), [1n, most],
      "the key's ends: 1 call and the most on any pair");
  const light = ([r, g, b]) => 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const shades = Object.entries(await mapShades(page, x, y))
                     .map(([pair, rgb]) => ({ pair, calls: figures[pair].plain, rgb }))
                     .sort(
                         (p, q) =>
                             (p.calls < q.calls     ? -1 :
                                  p.calls > q.calls ? 1 :
                                                      0));
  shades.slice(1).forEach((q, k) => {
    const p = shades[k];
    if (p.calls === q.calls)
      assert.deepEqual(q.rgb, p.rgb, `[${p.pair}] and [${q.pair}], ${p.calls} calls each`);
    else
      assert.ok(
          light(q.rgb) >= light(p.rgb) - 1,
          `[${q.pair}], ${q.calls} calls, no darker than [${p.pair}], ${p.calls}`);
  });
  const key = (await page.locator('#steps-growth-map stop')
                   .evaluateAll((stops) => stops.map((s) => getComputedStyle(s).stopColor)))
                  .map((c) => c.match(/\d+/g).map(Number));
  if (most > 1n)
    assert.deepEqual(
        [shades[0].rgb, shades[shades.length - 1].rgb], [key[0], key[key.length - 1]],
        "the fewest calls at the key's dark end, the most at its light end");
}

// The chart's three lines against the figures along X's prefixes against
// the whole of Y: the k-th point of each at a = k, left to right, the same
// across the lines; and one vertical scale for all, each point higher than
// any of a tenth fewer calls or cells and level with any of as many.
async function chartLines(page, figures, x, y) {
  // Each line named by the legend: the words beside the one key drawn as
  // the line is.
  const named = await page.locator('#steps-growth-chart').evaluate((chart) => {
    const look = (e) => `${getComputedStyle(e).stroke} ${getComputedStyle(e).strokeDasharray}`;
    const keys = [...chart.querySelectorAll('line:not(.mark)')];
    const texts = [...chart.querySelectorAll('text')];
    return [...chart.querySelectorAll('polyline')].map((p) => {
      const key = keys.filter((k) => look(k) === look(p));
      const [ky, kx] = key.length === 1 ? [key[0].y1, key[0].x2].map((a) => a.baseVal.value) : [];
      const beside = texts.filter((t) => {
        const box = t.getBBox();
        return box.y <= ky && ky <= box.y + box.height && box.x >= kx;
      });
      return [
        beside.length === 1 ? beside[0].textContent : null,
        p.getAttribute('points').split(' ').map((xy) => xy.split(',').map(Number))
      ];
    });
  });
  const wayOf = (words) =>
      (/^the plain recursion\b/.test(words) ? 'plain' :
           /^memoised\b/.test(words)        ? 'memoised' :
           /^row by row\b/.test(words)      ? 'filled' :
                                              words);
  const lines = named.map(([words, at]) => [wayOf(words), at]);
  assert.deepEqual(lines.map(([way]) => way).sort(), ['filled', 'memoised', 'plain']);
  const points = lines.flatMap(([way, at]) => {
    assert.equal(at.length, x.length + 1, `the ${way} line's points, one for each a`);
    return at.map(([px, py], a) => ({ way, a, px, py, n: figures[`${a},${y.length}`][way] }));
  });
  for (const p of points) {
    const level = points.filter((q) => q.a === p.a);
    assert.ok(
        level.every((q) => Math.abs(q.px - p.px) < 0.01),
        `the lines at a = ${p.a} one above another`);
    if (p.a > 0)
      assert.ok(
          p.px > points.find((q) => q.way === p.way && q.a === p.a - 1).px,
          `a = ${p.a} right of a = ${p.a - 1}`);
    for (const q of points)
      if (q.n === p.n)
        assert.ok(
            Math.abs(q.py - p.py) < 0.11,
            `${p.way} at ${p.a} and ${q.way} at ${q.a}, ${p.n} each, level`);
      else if (10n * q.n > 11n * p.n)
        assert.ok(q.py < p.py, `${q.way} at ${q.a}, ${q.n}, above ${p.way} at ${p.a}, ${p.n}`);
  }
}

const prefixPairs = (x, y) => Array.from(
    { length: (x.length + 1) * (y.length + 1) },
    (_, k) => [Math.floor(k / (y.length + 1)), k % (y.length + 1)]);

// Each way's work on X's first a bytes against Y's first b, natively.
function nativeFigures(x, y) {
  const pairs = prefixPairs(x, y);
  const plain = oracleJson('lcs', ...pairs.flatMap(([a, b]) => [x.slice(0, a), y.slice(0, b)]));
  const calls = (run, kind) => BigInt(run.steps.filter((s) => s[0] === kind).length);
  return Object.fromEntries(pairs.map(
      ([a, b], k) =>
          [`${a},${b}`,
           {
             plain: BigInt(plain[k].counted),
             memoised: calls(nativeRun('memoised', x.slice(0, a), y.slice(0, b), [0]), Kind.call),
             filled: calls(nativeRun('rows', x.slice(0, a), y.slice(0, b)), Kind.fill),
           },
  ]));
}

// The plain recursion's calls from each cell [a][b] by its rule, which are
// its calls on X's first a bytes against Y's first b: BigInts, row by row.
function callsByRule(x, y) {
  const C = Array.from({ length: x.length + 1 }, () => new Array(y.length + 1).fill(1n));
  for (let i = 1; i <= x.length; i++)
    for (let j = 1; j <= y.length; j++)
      C[i][j] = 1n + (x[i - 1] === y[j - 1] ? C[i - 1][j - 1] : C[i - 1][j] + C[i][j - 1]);
  return C;
}

describe('the growth figures on every pair of prefixes', () => {
  // ASCII, so that a prefix in bytes is one in characters for the oracles;
  // on AGGTAB and GXTXAYB a pair of prefixes makes more calls than the whole.
  const pairs = [
    ['GOOD MORNING.', 'GUTEN MORGEN.'],
    ['ABCBDAB', 'BDCABA'],
    ['AGGTAB', 'GXTXAYB'],
    ['AAAA', 'AAAAAAA'],
    ['XYZ', ''],
  ];
  for (const [x, y] of pairs)
    test(`on “${x}” and “${y}”, against the native runs`, async () => {
      const page = await openSteps(`&sx=${encodeURIComponent(x)}&sy=${encodeURIComponent(y)}`);
      const shown = await mapFigures(page, x, y);
      const native = nativeFigures(x, y);
      assert.deepEqual(shown, native);
      await shadedByPlainCalls(page, native, x, y);
      await chartLines(page, native, x, y);
      const column = y.length;
      assert.deepEqual(await chartTable(page), Array.from({ length: x.length + 1 }, (_, a) => {
        const { plain, memoised, filled } = native[`${a},${column}`];
        return [String(a), plain, memoised, filled].map((n) => Number(n).toLocaleString('en-US'));
      }), "the chart's table: X's prefixes against the whole of Y");
    });

  test('on 64-byte strings, exact beyond 2^53, against the rule', async () => {
    const [x, y] = ['ab'.repeat(32), 'cd'.repeat(16) + 'ba'.repeat(16)];
    const page = await openSteps(`&sx=${x}&sy=${y}`);
    // The last row and column, the diagonal, and every seventh pair.
    const pairs =
        prefixPairs(x, y).filter(([a, b], k) => a === 64 || b === 64 || a === b || k % 7 === 0);
    const shown = await mapFigures(page, x, y, pairs);
    const C = callsByRule(x, y);
    assert.ok(C[64][64] > 2n ** 53n, 'a count a double cannot hold');
    for (const [a, b] of pairs) assert.equal(shown[`${a},${b}`].plain, C[a][b], `[${a}][${b}]`);
  });
});

// The pair the mark and its words stand at: { words (the pair the words
// name), mapped (the pair whose square the map's mark outlines) }.
async function marked(page, size) {
  const words = await page.locator('#steps-growth-words').textContent();
  const found = words.match(new RegExp(
      String.raw`^At \[(\d+)\]\[(\d+)\], X's first (\d+) bytes? against Y's first (\d+): ` +
      String.raw`the plain recursion makes ([\d,]+) calls?, the memoised way ([\d,]+) calls?, ` +
      String.raw`and row by row fills ([\d,]+) cells?\.`));
  assert.ok(found, `the mark's words: ${words}`);
  assert.deepEqual([found[3], found[4]], [found[1], found[2]], 'the pair in brackets and in bytes');
  // The squares whose middles the mark's outline holds.
  const mapped = await page.locator('#steps-growth-map').evaluate((svg, [rows, columns]) => {
    const mark = svg.querySelector('.mark').getBoundingClientRect();
    const box = svg.querySelector('image.cells').getBoundingClientRect();
    const inside = [];
    for (let a = 0; a < rows; a++)
      for (let b = 0; b < columns; b++) {
        const [cx, cy] =
            [box.x + ((b + 0.5) * box.width) / columns, box.y + ((a + 0.5) * box.height) / rows];
        if (cx > mark.left && cx < mark.right && cy > mark.top && cy < mark.bottom)
          inside.push(`${a},${b}`);
      }
    return inside;
  }, size);
  // What one byte more of each string did: { X: [byte, from, times], Y: ... }.
  const grew = {};
  for (const m of words.matchAll(
           /(X|Y)'s byte (\d+), added to \[(\d+)\]\[(\d+)\], multiplied them by ([\d,.]+)[;.]/g))
    grew[m[1]] = [Number(m[2]), `${m[3]},${m[4]}`, Number(m[5].replace(/,/g, ''))];
  return {
    words: `${found[1]},${found[2]}`,
    mapped,
    figures: [5, 6, 7].map((k) => count(found[k])),
    grew
  };
}

test("the mark follows the main stepper's step, as the native run has it", async () => {
  const [x, y] = ['GOOD MOR', 'GUTEN MO'];
  const page = await openSteps(`&sx=${encodeURIComponent(x)}&sy=${encodeURIComponent(y)}`);
  const run = nativeRun('plain', x, y, [0]);
  const native = nativeFigures(x, y);
  const last = run.steps.length;
  // The whole strings before the first step; then the cell of each step's call.
  const wants = [
    [0, `${x.length},${y.length}`],
    ...[1, 2, 3, Math.floor(last / 3), Math.floor(last / 2), last - 1, last].map(
        (p) => [p, `${run.steps[p - 1][1]},${run.steps[p - 1][2]}`])
  ];
  for (const [p, pair] of wants) {
    await slideTo(page, '#steps-main', p);
    await page.waitForFunction((want) => {
      const said = document.getElementById('steps-growth-words')
                       .textContent.match(/^At \[(\d+)\]\[(\d+)\], /);
      return said && `${said[1]},${said[2]}` === want;
    }, pair);
    const at = await marked(page, [x.length + 1, y.length + 1]);
    assert.equal(at.words, pair, `the words at step ${p}`);
    assert.deepEqual(at.mapped, [pair], `the map's mark at step ${p}`);
    const [lineX, markX] = await page.locator('#steps-growth-chart')
                               .evaluate(
                                   (svg, a) =>
                                       [Number(svg.querySelector('polyline')
                                                   .getAttribute('points')
                                                   .split(' ')[a]
                                                   .split(',')[0]),
                                        Number(svg.querySelector('.mark').getAttribute('x1'))],
                                   Number(pair.split(',')[0]));
    assert.ok(
        Math.abs(lineX - markX) < 0.01, `the chart's mark at a = ${pair.split(',')[0]}, step ${p}`);
    const { plain, memoised, filled } = native[pair];
    assert.deepEqual(at.figures, [plain, memoised, filled], `the figures said at step ${p}`);
    const [i, j] = pair.split(',').map(Number);
    for (const [string, byte, from] of [['X', i, `${i - 1},${j}`], ['Y', j, `${i},${j - 1}`]]) {
      if (byte === 0) {
        assert.equal(at.grew[string], undefined, `no byte of ${string} added at step ${p}`);
        continue;
      }
      const [said, saidFrom, ratio] = at.grew[string] ?? [];
      assert.deepEqual([said, saidFrom], [byte, from], `${string}'s byte added at step ${p}`);
      assert.ok(
          Math.abs(ratio - Number(plain) / Number(native[from].plain)) <= 0.05 + 1e-9,
          `${string}'s byte ${byte} multiplied the calls by ${ratio} at step ${p}: ${plain} from ${
              native[from].plain}`);
    }
  }
});

// The saved pictures: the map's SVG holds the page's squares in the page's
// colours and its mark where the page's is, and its PNG, at the SVG's size,
// each square's centre in that square's colour; the chart's, its three
// lines, every colour written in.
test('the map and the chart saved as SVG and PNG', async () => {
  const page = await openSteps('&sx=ABCAB&sy=BACB');
  await slideTo(page, '#steps-main', 5);
  const saved = async (name) => {
    const [download] = await Promise.all(
        [page.waitForEvent('download'), page.getByRole('button', { name, exact: true }).click()]);
    return readFileSync(await download.path());
  };
  const rgb = (colour) => colour.match(/\d+/g).map(Number);
  const squares = (svg) => Object.fromEntries([
    ...svg.matchAll(/<rect [^>]*fill="(rgb\([^"]+\))"[^>]*><title>\[(\d+)\]\[(\d+)\]: /g)
  ].map((m) => [`${m[2]},${m[3]}`, rgb(m[1])]));
  const onPage = await mapShades(page, 'ABCAB', 'BACB');
  for (const [what, button] of [
           ['map', 'Save the map as SVG'], ['chart', 'Save the chart as SVG']]) {
    const svg = (await saved(button)).toString();
    assert.doesNotMatch(svg, /var\(--/, `the ${what}'s colours written in`);
    if (what === 'map') {
      assert.deepEqual(squares(svg), onPage, "the map's squares in the page's colours");
      assert.match(
          svg,
          new RegExp(`class="mark"[^>]*transform="${
              (await page.locator('#steps-growth-map .mark').getAttribute('transform'))
                  .replace(/[()]/g, '\\$&')}"`),
          "the map's mark where the page's is");
    } else {
      assert.equal([...svg.matchAll(/<polyline /g)].length, 3, 'three ways, three lines');
    }
  }
  const svg = (await saved('Save the map as SVG')).toString();
  const png = pngPixels(await saved('Save the map as PNG'));
  const [width, height] = ['width', 'height'].map(
      (name) => Number(svg.match(new RegExp(`<svg[^>]* ${name}="(\\d+)"`))[1]));
  assert.deepEqual([png.width, png.height], [width, height], 'the PNG at the SVG\'s size');
  for (const m of svg.matchAll(new RegExp(
           String.raw`<rect x="([\d.]+)" y="([\d.]+)" width="([\d.]+)" height="[\d.]+" ` +
               String.raw`fill="rgb\((\d+), ?(\d+), ?(\d+)\)"><title>\[(\d+)\]\[(\d+)\]: `,
           'g'))) {
    const [x, y, size] = [1, 2, 3].map((k) => Number(m[k]));
    const at = png.channels * (Math.floor(y + size / 2) * png.width + Math.floor(x + size / 2));
    assert.deepEqual(
        [...png.pixels.subarray(at, at + 3)], [4, 5, 6].map((k) => Number(m[k])),
        `the PNG's square [${m[7]}][${m[8]}]`);
  }
});
