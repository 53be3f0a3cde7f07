// What a stepper of LCS's run shows, as the browser tests read it: its
// position, its step's words and stack, its table's cells, the line of LCS
// a frame runs and the calls on a chosen cell; and the keys that move it.
// Shared by stepper.test.mjs and whole_run.test.mjs.
import assert from 'node:assert/strict';

import {atPosition, facts, positionOf, stepperTable} from './browser.mjs';

const Kind = facts.step.kinds;
const Part = facts.frame.parts;
const Branch = facts.frame.branches;

export const position = positionOf;

// Presses key with the focus on the stepper's play button, and waits
// for the position it should reach.
export async function press(page, root, key, to) {
  await page.locator(`${root} .stepper-controls button:nth-of-type(2)`).focus();
  await page.keyboard.press(key);
  await atPosition(page, root, to);
}

// Everything the stepper in root shows: its text and its table's cells,
// their marks included.
export async function screen(page, root) {
  const shown =
      await page.locator(root).evaluate((r) => ({
                                          where: r.querySelector('.stepper-where').textContent,
                                          slider: r.querySelector('input[type="range"]').value,
                                          stack: r.querySelector('.steps-stack')?.textContent,
                                          line: r.querySelector('.steps-source .runs')?.textContent,
                                        }));
  return {...shown, cells: (await stepperTable(page, root)).cells };
}

// What a step did, as a stepper's words say it: its kind and cell, the
// depth a call goes to, the value the others write or find; null for the
// words that are not said.
const StepWords = [
  [Kind.call, /A call into \w+ on \[(\d+)\]\[(\d+)\], ([\d,]+) frames? deep\./, 'depth'],
  [Kind.return, /The call on \[(\d+)\]\[(\d+)\] wrote (-?\d+) there and returned it\./, 'value'],
  [Kind.reuse, /The call on \[(\d+)\]\[(\d+)\] found (-?\d+) there, computed before/, 'value'],
  [Kind.fill, /Cell \[(\d+)\]\[(\d+)\] filled with (-?\d+)\./, 'value'],
];
function stepSaid(words) {
  const said = StepWords.flatMap(([kind, pattern, what]) => {
    const found = words.match(pattern);
    if (!found) return [];
    const [i, j, n] = found.slice(1).map((t) => Number(t.replace(/,/g, '')));
    return [
      { kind, i, j, depth: what === 'depth' ? n - 1 : null, value: what === 'value' ? n : null }
    ];
  });
  return said.length === 1 ? said[0] : null;
}
// A natively recorded step ([kind, i, j, depth, value, ...]) as stepSaid
// reads its words.
export const nativeStepSaid = ([kind, i, j, depth, value]) => ({
  kind,
  i,
  j,
  depth: kind === Kind.call ? depth : null,
  value: kind === Kind.call ? null : value
});

// A frame as the stack says it, [i, j, branch, part], each as facts.json
// numbers them; NaN where its words name no one branch or part.
function frameSaid(words) {
  const [i, j] = (words.match(/^\w+ on \[(\d+)\]\[(\d+)\]: /) ?? [null, NaN, NaN]).slice(1);
  const one = (patterns) => {
    const found = Object.keys(patterns).filter((k) => patterns[k].test(words));
    return found.length === 1 ? Number(found[0]) : NaN;
  };
  return [Number(i), Number(j), one(branchText), one(partText)];
}

// The stack of the stepper in root as its frames' words say it (frameSaid),
// or null where it has no stack.
export async function shownFrames(page, root) {
  const words = await page.locator(root).evaluate(
      (r) => r.querySelector('.steps-stack') &&
          [...r.querySelectorAll('.steps-stack li:not(.none)')].map((li) => li.textContent));
  return words && words.map(frameSaid);
}

// What step the stepper in root says it is at (stepSaid), and its stack
// (shownFrames) and marked line.
export async function shownStep(page, root) {
  const shown = await page.locator(root).evaluate(
      (r) => ({
        where: r.querySelector('.stepper-where').textContent,
        frames: r.querySelector('.steps-stack') &&
            [...r.querySelectorAll('.steps-stack li:not(.none)')].map((li) => li.textContent),
        stackItems: r.querySelectorAll('.steps-stack li:not(.none)').length,
        top: r.querySelector('.steps-stack li:last-child')?.textContent,
        line: r.querySelector('.steps-source .runs')?.textContent ?? null,
        waiting: [...r.querySelectorAll('.steps-source .waits')].map((li) => li.textContent),
        // Each frame's line as the stack names it, by its text in the source.
        frameLines: [...r.querySelectorAll('.steps-stack li:not(.none)')].map((li) => {
          const n = Number(li.textContent.match(/\(line (\d+)\)$/)[1]);
          return r
              .querySelector(`.steps-source li:nth-child(${
                  n - Number(r.querySelector('.steps-source').start) + 1})`)
              .textContent;
        }),
      }));
  return {
    ...shown,
    words: shown.frames,
    step: stepSaid(shown.where),
    frames: shown.frames && shown.frames.map(frameSaid)
  };
}

// The cells' values and counts the stepper in root shows: a cell that
// shows no value, or · (never reached, once the run has ended), is
// unwritten, one with no count computed 0 times.
export const shownTable = async (page, root) =>
    (await stepperTable(page, root))
        .cells.map(
            ({
              text,
              count
            }) => [text === '' || text === '·' ? facts.unwritten : Number(text), Number(count)]);

// The table and counts after all steps, replayed from the native steps
// onto cells (as an earlier call returned them, to replay on from there;
// by default the table before any step), which it changes and returns.
export function nativeTable(steps, x, y, cells = null) {
  const columns = Buffer.byteLength(y) + 1;
  cells ??=
      Array.from({ length: (Buffer.byteLength(x) + 1) * columns }, () => [facts.unwritten, 0]);
  for (const [kind, i, j, , value] of steps)
    if (kind === Kind.return || kind === Kind.fill) {
      cells[i * columns + j][0] = value;
      cells[i * columns + j][1]++;
    }
  return cells;
}

// The function each way's calls call, and the source file it is in.
export const Called = {
  plain: 'LCS',
  memoised: 'LCS_Memoised'
};
export const WayFunction = {
  plain: {name: 'LCS', file: 'LCSDC/LCSDC.cpp'},
  memoised: {name: 'LCS_Memoised', file: 'explorer/src/LCSWays.cpp'},
  rows: {name: 'LCS_RowByRow', file: 'explorer/src/LCSWays.cpp'},
};

// The line of a way's function that a frame in this branch and part runs,
// by its text.
export function lineFor([, , branch, part], way = 'plain') {
  const f = Called[way] ?? assert.fail(`no way ${way}`);
  const byPart = {
    [Part.entered]: new RegExp(String.raw`^int ${f}\(`),
    [Part.diagonal]: new RegExp(String.raw`= ${f}\(X, Y, i - 1, j - 1, Table\) \+ 1;`),
    [Part.a]: new RegExp(String.raw`int A = ${f}\(X, Y, i - 1, j, Table\);`),
    [Part.b]: new RegExp(String.raw`int B = ${f}\(X, Y, i, j - 1, Table\);`),
    // Inside the check of the table, indented below it.
    [Part.reusing]: /^ {4}return Table->Data\[i\]\[j\];$/,
  };
  if (part in byPart) return byPart[part];
  return {
    [Branch.empty]: /Table->Data\[i\]\[j\] = 0;/,
    [Branch.match]: new RegExp(String.raw`= ${f}\(X, Y, i - 1, j - 1, Table\) \+ 1;`),
    [Branch.twoCalls]: /= A > B \? A : B;/
  }[branch];
}

// The line of LCS_RowByRow that fills cell [i][j] of x against y (strings),
// by its text: the branch found from the bytes here.
export function fillLineFor(i, j, x, y) {
  const [a, b] = [Buffer.from(x), Buffer.from(y)];
  if (i === 0 || j === 0) return /Table->Data\[i\]\[j\] = 0;/;
  if (a[i - 1] === b[j - 1]) return /= Table->Data\[i - 1\]\[j - 1\] \+ 1;/;
  return /= A > B \? A : B;/;
}

// What a frame's words ([i, j, branch, part], as the stack names them) say
// beyond its branch and part: the cells named, in order, its own first;
// the bytes compared, [index, text] of X's then Y's; and the value said,
// A's, or the one written or found. Each against the native run's, table
// (nativeTable's) as it stands at that step, x and y its strings.
export function assertFrameWords(words, [i, j, branch, part], table, x, y, at) {
  const columns = Buffer.byteLength(y) + 1;
  const valueAt = (a, b) => table[a * columns + b][0];
  const cellsOf = {
    [Part.entered]: [],
    [Part.diagonal]: [[i - 1, j - 1]],
    [Part.a]: [[i - 1, j]],
    [Part.b]: [[i, j - 1]],
    [Part.returning]: [[i, j]],
    [Part.reusing]: [[i, j]],
  };
  const said = words.replace(/ \(line \d+\)$/, '');
  assert.deepEqual(
      [...said.matchAll(/\[(\d+)\]\[(\d+)\]/g)].map((m) => [Number(m[1]), Number(m[2])]),
      [[i, j], ...cellsOf[part]], `${at}: the cells named in "${said}"`);
  // A byte's text is its character where it is a printable one.
  const textOf = (bytes, k) =>
      (bytes[k] > 0x20 && bytes[k] < 0x7f ? String.fromCharCode(bytes[k]) : null);
  const [bx, by] = [Buffer.from(x), Buffer.from(y)];
  const compared = said.match(/X\[(\d+)\] (?:= Y\[(\d+)\] = (.+?)|(.+?) ≠ Y\[(\d+)\] (.+?)): /);
  if (branch === Branch.empty) assert.equal(compared, null, `${at}: no bytes compared`);
  else {
    const [, xk, yMatched, both, xText, yk, yText] = compared;
    const shown = [[Number(xk), both ?? xText], [Number(yMatched ?? yk), both ?? yText]];
    const wanted = [[i - 1, textOf(bx, i - 1)], [j - 1, textOf(by, j - 1)]];
    shown.forEach(([k, text], n) => {
      assert.equal(k, wanted[n][0], `${at}: the byte compared, in "${said}"`);
      if (wanted[n][1] !== null) assert.equal(text, wanted[n][1], `${at}: its character`);
    });
  }
  const value = said.match(/A = (-?\d+);|writes (-?\d+) into|computed: returns (-?\d+)$/);
  const valueCell = { [Part.b]: [i - 1, j], [Part.returning]: [i, j], [Part.reusing]: [
                       i, j
                     ] }[part];
  assert.deepEqual(
      value && Number(value.slice(1).find((v) => v !== undefined)),
      valueCell ? valueAt(...valueCell) : null, `${at}: the value in "${said}"`);
}

// How the stack names a branch and a part.
export const branchText = {
  [Branch.empty]: /an empty prefix/,
  [Branch.match]: /X\[\d+\] = Y\[\d+\] = .*: the diagonal plus 1/,
  [Branch.twoCalls]: /X\[\d+\] .* ≠ Y\[\d+\] .*: the two calls and their larger/,
};
export const partText = {
  [Part.entered]: /just called/,
  [Part.diagonal]: /in its call on \[/,
  [Part.a]: /in A = LCS(_Memoised)? on \[/,
  [Part.b]: /in B = LCS(_Memoised)? on \[/,
  [Part.returning]: /writes \d+ into \[\d+\]\[\d+\] and returns it/,
  [Part.reusing]: /finds .* computed/,
};

// The calls on cell [i][j] in a natively recorded run, in call order: each
// one's call step, return step, the calls in its subtree (its own
// included), its value, and the computation of the cell it is (0 for a
// read of the table).
export function nativeCallsOn(steps, i, j) {
  const ends = new Map();
  for (const [k, [kind, , , , , parent]] of steps.entries())
    if (kind === Kind.return || kind === Kind.reuse) ends.set(parent, k);
  const callsBefore = [0];
  for (const [kind] of steps) callsBefore.push(callsBefore.at(-1) + (kind === Kind.call));
  let computations = 0;
  return steps.flatMap(([kind, si, sj], k) => {
    if (kind !== Kind.call || si !== i || sj !== j) return [];
    const end = ends.get(k);
    const read = steps[end][0] === Kind.reuse;
    return [{
      call: k,
      end,
      calls: callsBefore[end + 1] - callsBefore[k],
      value: steps[end][4],
      computation: read ? 0 : ++computations
    }];
  });
}

// The summary of the panel of the calls on the chosen cell, and an item of
// its list.
const CellCallsSummary = new RegExp(
    String.raw`^The run makes ([\d,]+) calls? on (\[\d+\]\[\d+\]): (.*?)\. .*` +
    String.raw`All of them, with the calls inside them, make ([\d,]+) calls?, ` +
    String.raw`([\d.]+) % of the run's ([\d,]+)\.$`);
const CellCallsItem = new RegExp(
    String.raw`^Step ([\d,]+): (computation ([\d,]+)|a read of the table), ` +
    String.raw`([\d,]+) calls? in its subtree; (.*)$`);

// What the panel of the calls on the chosen cell says, parsed.
export async function shownCellCalls(page, root) {
  const panel = page.locator(`${root} .cell-calls`);
  const summary = await panel.locator('.cell-calls-summary').textContent();
  const none = summary.match(/^The run makes no call on (\[\d+\]\[\d+\])\.$/);
  if (none) return { cell: none[1], calls: 0, items: await panel.locator('li').allTextContents() };
  const [, calls, cell, what, total, share, runCalls] =
      summary.match(CellCallsSummary) ?? assert.fail(summary);
  const n = (t) => Number(t.replaceAll(',', ''));
  const items = (await panel.locator('li').allTextContents()).map((t) => {
    const [, step, kind, k, size, stands] = t.match(CellCallsItem) ?? assert.fail(t);
    return {
      call: n(step) - 1,
      computation: kind.startsWith('computation') ? n(k) : 0,
      calls: n(size),
      stands
    };
  });
  const start = Number(await panel.locator('ol').getAttribute('start'));
  return {
    title: await panel.locator('.pane-title').textContent(),
    summary,
    calls: n(calls),
    cell,
    what,
    total: n(total),
    share: Number(share),
    runCalls: n(runCalls),
    items,
    start
  };
}

// The stylesheet's colours for a stepper's table, as the stepper in root
// resolves them: { paper, written, 'on-stack', accent }, each #rrggbb.
export const tableInks = (page, root) => page.locator(root).evaluate((r) => {
  const style = getComputedStyle(r);
  return Object.fromEntries([
    'paper', 'written', 'on-stack', 'accent', 'ink', 'muted', 'line', 'chosen'
  ].map((name) => [name, style.getPropertyValue(`--${name}`).trim()]));
});

// A saved picture's text (SVG) with its entities written out, and each
// attribute of a tag as written.
export const unescapeXml = (t) => t.replaceAll('&lt;', '<')
                                      .replaceAll('&gt;', '>')
                                      .replaceAll('&quot;', '"')
                                      .replaceAll('&amp;', '&');
export const attributesOf = (tag) => Object.fromEntries(
    [...tag.matchAll(/([\w-]+)="([^"]*)"/g)].map(([, name, value]) => [name, unescapeXml(value)]));

// The texts of a class a stepper's saved table (SVG text) writes in its
// cells, by each cell's place, row by row, as a string: a text is in the
// cell whose square holds it, the squares' rows and columns as drawn.
export function savedCellTexts(svg, kind) {
  const square = new RegExp(
      String.raw`<rect x="[^"]*" y="[^"]*" width="[^"]*" height="[^"]*" ` +
          String.raw`fill="(?!none")[^"]*" stroke="[^"]*"/>`,
      'g');
  const squares = [...svg.matchAll(square)].map(
      ([tag]) => ['x', 'y', 'width', 'height'].map((name) => Number(attributesOf(tag)[name])));
  const [xs, ys] = [0, 1].map((c) => [...new Set(squares.map((s) => s[c]))].sort((a, b) => a - b));
  const cellOf = (x, y) => {
    const s = squares.find(([sx, sy, w, h]) => sx <= x && x <= sx + w && sy <= y && y <= sy + h);
    return s ? ys.indexOf(s[1]) * xs.length + xs.indexOf(s[0]) : -1;
  };
  return Object.fromEntries([
    ...svg.matchAll(new RegExp(`<text class="${kind}" ([^>]*)>([^<]*)</text>`, 'g'))
  ].map(([, tag, words]) => {
    const { x, y } = attributesOf(tag);
    return [String(cellOf(Number(x), Number(y))), unescapeXml(words)];
  }));
}

// What each mark of a saved table is, in its legend's words.
const LegendWords = [
  ['written', /^a cell written/],
  ['on-stack', /call is open/],
  ['current', /^outlined/],
  ['path', /^the traced path/],
  ['count', /^the small figure/],
];
// The legend of a stepper's saved table: each key's square (its
// attributes), by the mark the words on its row explain; words that
// explain none are kept as they are.
export function savedLegend(svg) {
  const keys =
      [...svg.matchAll(/<rect class="key" ([^>]*?)\/>/g)].map(([, tag]) => attributesOf(tag));
  return Object.fromEntries(
      [...svg.matchAll(/<text class="legend" ([^>]*)>([^<]*)<\/text>/g)].map(([, tag, text]) => {
        const words = unescapeXml(text);
        const y = Number(attributesOf(tag).y);
        const key = keys.filter((k) => Number(k.y) <= y && y <= Number(k.y) + Number(k.height));
        const [name] = LegendWords.find(([, said]) => said.test(words)) ?? [words];
        return [name, key.length === 1 ? key[0] : null];
      }));
}

// The nodes of a saved call tree (SVG text), in order: each one's level,
// by its indent among the nodes' (the least the first), its words, and
// the tint or outline behind it (a rect's attributes), if any.
export function savedTreeNodes(svg) {
  const nodes =
      [...svg.matchAll(/(?:<rect ([^>]*)\/>\n)?<text class="node" ([^>]*)>([^<]*)<\/text>/g)].map(
          ([, rect, tag, words]) => ({
            rect: rect && attributesOf(rect),
            ...attributesOf(tag),
            words: unescapeXml(words)
          }));
  const indents = [...new Set(nodes.map((n) => Number(n.x)))].sort((a, b) => a - b);
  return nodes.map((n) => ({...n, level: indents.indexOf(Number(n.x)) + 1 }));
}
