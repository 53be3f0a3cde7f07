// The stepper's saved pictures read back, in headless Chromium (browser.mjs
// has the setting). The table's PNG against a screenshot of the page's own
// table at the same step, cell by cell: each cell's background and the ring
// where the current cell's outline lies, found through the DOM's boxes on
// the page and through the saved SVG's grid in the picture; the page's
// colours are in turn those of the native run's state at that step
// (steps_oracle.cpp). The call tree's SVG against the page's tree, and its
// PNG against the page's tree drawn, node by node. Each PNG is also the
// browser's own drawing of the SVG the same step saves. Every PNG, saved or
// a screenshot, is decoded in node (pngPixels), not by the browser that drew
// it. Each test waits for the state it reads: the step the stepper shows,
// the download, no animation running.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {describe, test} from 'node:test';

import {
  cellSelector,
  facts,
  nativeRun,
  open,
  openSteps,
  pageLCS,
  recordSteps,
  showPicture,
  slideTo,
  stepperTable,
  treeItems,
  useBrowser
} from './browser.mjs';
import {pngPixels} from './png.mjs';
import {attributesOf, savedLegend, savedTreeNodes, tableInks} from './stepper_reading.mjs';

// A PNG's pixels (pngPixels), 4 bytes a pixel whatever its channels.
function decodePng(bytes) {
  const { width, height, channels, pixels } = pngPixels(bytes);
  const rgba = Buffer.alloc(width * height * 4, 255);
  for (let k = 0; k < width * height; k++) pixels.copy(rgba, 4 * k, channels * k, channels * k + 3);
  return { width, height, rgba };
}

useBrowser();

const main = '#steps-main';
const Kind = facts.step.kinds;
// How far a colour may stray, per channel, between two drawings of it: a
// screenshot's compositing and a canvas may round a colour differently.
const Tolerance = 3;
const near = (a, b) => a.every((v, k) => Math.abs(v - b[k]) <= Tolerance);
const hex = (c) => '#' + c.map((v) => v.toString(16).padStart(2, '0')).join('');
const rgbOf = (text) => [1, 3, 5].map((k) => parseInt(text.slice(k, k + 2), 16));
// Each NAME tag of the SVG text, as its attributes.
const tags = (svg, name) => [...svg.matchAll(new RegExp(`<${name} ([^>]*?)/?>`, 'g'))].map(
    (m) => attributesOf(m[1]));

// The file the button called name saves, as its bytes.
async function saved(page, name) {
  const [download] = await Promise.all(
      [page.waitForEvent('download'), page.getByRole('button', { name, exact: true }).click()]);
  return readFileSync(await download.path());
}

// The stylesheet's colours, as the stepper resolves them, as [r, g, b].
const inks = async (page) => Object.fromEntries(
    Object.entries(await tableInks(page, main)).map(([name, value]) => [name, rgbOf(value)]));

// The commonest colour among image's pixels in box whose centres pass
// keep(x, y): a region's background, which its text covers less of than it
// leaves bare.
function commonest(image, box, keep) {
  const counts = new Map();
  for (let y = Math.max(0, Math.floor(box.y)); y < Math.min(image.height, box.y + box.height); y++)
    for (let x = Math.max(0, Math.floor(box.x)); x < Math.min(image.width, box.x + box.width);
         x++) {
      if (!keep(x + 0.5, y + 0.5)) continue;
      const colour = image.rgba.readUIntBE((y * image.width + x) * 4, 3);
      counts.set(colour, (counts.get(colour) ?? 0) + 1);
    }
  assert.ok(
      counts.size > 0,
      `no pixel of ${JSON.stringify(box)} in a picture of ${image.width} × ${image.height}`);
  const [colour] = [...counts].reduce((a, b) => (b[1] > a[1] ? b : a));
  return [colour >> 16, (colour >> 8) & 255, colour & 255];
}

// What box (in the image's pixels, fractional) shows: its background, the
// commonest colour well inside it; its ring, the commonest along the
// middle third of each side at the depth where an outline of width w,
// drawn inside its edges, lies; and that ring's sides (left, right, top,
// bottom), each side's own commonest there.
function looks(image, box, w) {
  const depths = (x, y) => [x - box.x, box.x + box.width - x, y - box.y, box.y + box.height - y];
  const middle = (u, from, size) => u > from + size / 3 && u < from + (2 * size) / 3;
  const onRing = (d) => d > w / 2 - 0.5 && d <= w / 2 + 0.5;
  const onSide = (side, x, y) => onRing(depths(x, y)[side]) &&
      (side < 2 ? middle(y, box.y, box.height) : middle(x, box.x, box.width));
  return {
    background: commonest(image, box, (x, y) => Math.min(...depths(x, y)) > w + 2),
    ring: commonest(image, box, (x, y) => [0, 1, 2, 3].some((side) => onSide(side, x, y))),
    sides: [0, 1, 2, 3].map((side) => commonest(image, box, (x, y) => onSide(side, x, y))),
  };
}

const sameLooks = (a, b, what) => {
  assert.ok(
      near(a.background, b.background),
      `${what}: the background ${hex(a.background)}, not ${hex(b.background)}`);
  assert.ok(near(a.ring, b.ring), `${what}: the ring ${hex(a.ring)}, not ${hex(b.ring)}`);
};
// A table cell's looks against b's, its ring side by side: a cell's
// square has nothing of its neighbours' along its ring, as a tree's row may.
const sameCellLooks = (a, b, what) => {
  sameLooks(a, b, what);
  b.sides.forEach(
      (side, k) => assert.ok(
          near(a.sides[k], side),
          `${what}: the ring's ${['left', 'right', 'top', 'bottom'][k]} ${hex(a.sides[k])}, not ${
              hex(side)}`));
};
// A ring of one colour, as looks() has it.
const ringOf = (colour) => ({ ring: colour, sides: [colour, colour, colour, colour] });

// The pixels of image in box whose centres pass keep(x, y) (from the
// box's corner), each as [r, g, b].
function* pixelsIn(image, box, keep) {
  for (let y = Math.max(0, Math.floor(box.y)); y < Math.min(image.height, box.y + box.height); y++)
    for (let x = Math.max(0, Math.floor(box.x)); x < Math.min(image.width, box.x + box.width); x++)
      if (keep(x + 0.5 - box.x, y + 0.5 - box.y))
        yield [...image.rgba.subarray((y * image.width + x) * 4, (y * image.width + x) * 4 + 3)];
}

// Whether any pixel of image in box whose centre passes keep(x, y) (from
// the box's corner) is colour, or, given the background it is drawn on,
// at least half way from that to colour: a text's pixels, which its
// smoothed edges blend into its background.
function shows(image, box, keep, colour, background = colour) {
  const inked = (pixel) => pixel.every(
      (v, c) => Math.abs(v - colour[c]) <= Math.abs(background[c] - colour[c]) / 2 + Tolerance);
  for (const pixel of pixelsIn(image, box, keep))
    if (inked(pixel)) return true;
  return false;
}

// A colour's lightness, as the eye weighs its channels; and the least of
// the pixels of image in box whose centres pass keep(x, y).
const light = ([r, g, b]) => 0.2126 * r + 0.7152 * g + 0.0722 * b;
const darkest = (image, box, keep) => Math.min(...[...pixelsIn(image, box, keep)].map(light));

// Whether a cell's square, box, shows a line in colour along its right and
// its bottom edge, [right, bottom]: within a pixel of the edge either way,
// as the canvas puts each cell's edges on whole pixels and the page's box
// may lie between them.
function linesAt(image, box, colour) {
  const [w, h] = [box.width, box.height];
  const grown = {...box, width: w + 1, height: h + 1 };
  const third = (u, size) => u > size / 3 && u < (2 * size) / 3;
  const edge = (d) => d > -1 && d < 1.5;
  return [
    shows(image, grown, (x, y) => edge(w - x) && third(y, h), colour),
    shows(image, grown, (x, y) => edge(h - y) && third(x, w), colour)
  ];
}

// A cell's square on the page, as the reader sees it painted: the line
// along its right and bottom edges, the table's outer edges too, but on
// the current cell, whose outline covers them; its value in the
// middle, its count in the lower right corner, the byte it adds in the
// upper left, each in its ink where its words say it has them (read, as
// gridTable reads them, in cell), and none where they say it has none;
// background, the colour seen in its middle.
function assertPainted(shot, box, cell, background, ink, what) {
  const marks = cell.marks.split(' ');
  const path = marks.includes('path');
  const lined = !marks.includes('current');
  assert.deepEqual(
      linesAt(shot, box, ink.line), [lined, lined],
      `${what}: the lines at its right and bottom in ${hex(ink.line)}`);
  const [w, h] = [box.width, box.height];
  const text = path ? ink.paper : ink.ink;
  // Each part's place, clear of the others' and of the cell's edges, which
  // may hold a pixel of a neighbour's.
  const clear = (x, y) => Math.min(x, y, w - x, h - y) > 1.5;
  const parts = [
    // A cell never reached shows a dot, too small to be sure of a whole pixel.
    [
      'value', cell.text === '·' ? null : cell.text !== '',
      (x, y) => Math.abs(x - w / 2) < w / 4 && Math.abs(y - h / 2) < h / 4, text
    ],
    [
      'count', cell.count !== '', (x, y) => clear(x, y) && x > 0.6 * w && y > 0.7 * h,
      path ? ink.paper : ink.muted
    ],
    [
      'byte it adds', cell.adds !== undefined, (x, y) => clear(x, y) && x < w / 3 && y < h / 3, text
    ],
  ];
  for (const [part, has, where, colour] of parts)
    if (has !== null)
      assert.equal(
          shows(shot, box, where, colour, background), has,
          `${what}: its ${part} painted in ${hex(colour)}: ${has}`);
}

// The page's boxes in the selector's elements under root, once root is in
// the middle of the screen; each box is the element's in the viewport, with
// whether the element itself shows at its corners and centre, nothing
// (such as the line that runs, kept at the top) drawn over it. A corner is
// tried 2 px in, clear of the pixel a hit test may give a neighbour on a
// fractional edge.
const boxesIn = (page, root, selector) => page.locator(root).evaluate((r, s) => {
  r.scrollIntoView({ block: 'center' });
  return [...r.querySelectorAll(s)].map((e) => {
    const { x, y, width, height } = e.getBoundingClientRect();
    const points = [
      [x + width / 2, y + height / 2], [x + 2, y + 2], [x + width - 2, y + 2],
      [x + 2, y + height - 2], [x + width - 2, y + height - 2]
    ];
    return {
      box: { x, y, width, height },
      marks: e.className,
      shows: points.every(([px, py]) => e.contains(document.elementFromPoint(px, py)))
    };
  });
}, selector);

// Every pixel of the PNG against the browser's own drawing of the SVG text.
async function drawsSvg(png, svg, what) {
  const [width, height] = ['width', 'height'].map((name) => Number(tags(svg, 'svg')[0][name]));
  assert.deepEqual([png.width, png.height], [width, height], `${what}: the PNG at the SVG's size`);
  const picture = await showPicture(svg, width, height);
  const drawn = decodePng(await picture.screenshot({ clip: { x: 0, y: 0, width, height } }));
  await picture.close();
  const strays = (k) => [0, 1, 2].some(
      (c) => Math.abs(png.rgba[4 * k + c] - drawn.rgba[4 * k + c]) > Tolerance);
  for (let k = 0; k < width * height; k++) {
    if (!strays(k)) continue;
    const [a, b] = [png.rgba, drawn.rgba].map((rgba) => [...rgba.subarray(4 * k, 4 * k + 3)]);
    assert.fail(`${what}: pixel (${k % width}, ${Math.floor(k / width)}) is ${hex(a)} in the PNG, ${
        hex(b)} in the SVG drawn`);
  }
}

// Each cell's state at position p of the native run, row by row: 'path'
// (the traced path, at the last step), 'on-stack' (its call open),
// 'written', or '' (not yet written), the first that holds; and the
// current step's cell.
function nativeState(run, p, rows, columns) {
  const state = Array(rows * columns).fill('');
  run.steps.slice(0, p).forEach(
      ([kind, i, j]) => kind === Kind.return && (state[i * columns + j] = 'written'));
  for (const [i, j] of run.stacks[p - 1]) state[i * columns + j] = 'on-stack';
  if (p === run.steps.length)
    for (const [i, j] of run.trace.path) state[i * columns + j] = 'path';
  const [, i, j] = run.steps[p - 1];
  return { state, current: i * columns + j };
}

// What the page's tree shows of each of its rows (items, as treeItems reads
// them), in order, as looks() sees them in screenshots: the tree's box
// scrolled, down and across as a reader scrolls it, until each row has
// shown whole in its view.
async function treeRowsShown(page, items) {
  const shown = Array(items.length);
  const index = new Map(items.map((item, k) => [item.id, k]));
  for (let next = 0; next < items.length;) {
    const rows = await page.locator(`${main} .tree-scroll`).evaluate(async (box, item) => {
      box.scrollIntoView({ block: 'center' });
      const frame = () => new Promise((done) => requestAnimationFrame(() => done()));
      // A pixel to spare: the row's place is rounded.
      box.scrollTop = item.top - 1;
      await frame();
      const outer = box.getBoundingClientRect();
      const [left, top] = [outer.left + box.clientLeft, outer.top + box.clientTop];
      const start = document.getElementById(item.id).firstElementChild.getBoundingClientRect().left;
      box.scrollLeft += start - left - 1;
      await frame();
      const [right, bottom] = [
        Math.min(left + box.clientWidth, innerWidth), Math.min(top + box.clientHeight, innerHeight)
      ];
      return [...box.querySelectorAll('[role="treeitem"]')].map((li) => {
        const row = li.firstElementChild;
        const r = row.getBoundingClientRect();
        // Half a pixel to spare: the box's client size is rounded.
        const whole = r.left >= left - 0.5 && r.right <= right + 0.5 && r.top >= top - 0.5 &&
            r.bottom <= bottom + 0.5;
        return {
          id: li.id,
          box: { x: r.x, y: r.y, width: r.width, height: r.height },
          whole: whole &&
              row.contains(document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2))
        };
      });
    }, items[next]);
    const own = rows.find((row) => row.id === items[next].id);
    assert.ok(own?.whole, `the tree's row ${next} scrolled into its view: ${JSON.stringify(own)}`);
    const shot = decodePng(await page.screenshot());
    for (const row of rows) {
      const k = index.get(row.id);
      if (row.whole && k !== undefined && !shown[k]) shown[k] = looks(shot, row.box, 2);
    }
    while (next < items.length && shown[next]) next++;
  }
  return shown;
}

describe('the saved pictures read back', () => {
  test(
      "the table's PNG has, cell by cell, the colours a screenshot " +
          "of the page's table has, those of the native run's state; " +
          "its legend the page's colours",
      async () => {
        const [x, y] = ['ABCBDAB', 'BDCABA'];
        const [rows, columns] = [x.length + 1, y.length + 1];
        const run = nativeRun('plain', x, y);
        const page = await openSteps();
        // No cell fades: what the screenshot shows is each step's own.
        await page.emulateMedia({ reducedMotion: 'reduce' });
        await recordSteps(page, x, y);
        const ink = await inks(page);
        const colourOf = {
          '': ink.paper,
          written: ink.written,
          'on-stack': ink['on-stack'],
          path: ink.accent
        };
        const keysCompared = new Set();
        const statesSeen = new Set();
        for (const p of [1, 40, 200, run.steps.length]) {
          const what = `step ${p}`;
          await slideTo(page, main, p);
          const { state, current } = nativeState(run, p, rows, columns);
          const png = decodePng(await saved(page, 'Save them as PNG'));
          const svg = (await saved(page, 'Save the table and stack as SVG')).toString('utf8');
          const cells = await boxesIn(page, `${main} .steps-table-box`, '.grid-row .grid-cell');
          const shot = decodePng(await page.screenshot());
          assert.equal(cells.length, rows * columns, `${what}: the page's cells`);
          const words = (await stepperTable(page, main)).cells;

          // The page: each cell in the colour of its native state, the current
          // one outlined.
          const onPage = cells.map(({ box, shows }, k) => {
            assert.ok(shows, `${what}: cell ${k} shows on the screen`);
            const seen = looks(shot, box, 3);
            const where = `${what}, the page's [${Math.floor(k / columns)}][${k % columns}] (${
                state[k] || 'not written'}${k === current ? ', current' : ''})`;
            sameCellLooks(
                seen, {
                  background: colourOf[state[k]],
                  ...ringOf(k === current ? ink.accent : colourOf[state[k]])
                },
                where);
            assertPainted(shot, box, words[k], seen.background, ink, where);
            statesSeen.add(state[k]);
            return seen;
          });

          // The PNG: the grid the SVG draws, each cell at its row and column.
          const grid =
              tags(svg, 'rect')
                  .filter((r) => r.x !== undefined && r.class === undefined && r.fill !== 'none');
          assert.equal(grid.length, rows * columns, `${what}: the SVG's cells`);
          const size = Number(grid[0].width);
          assert.ok(
              grid.every((r) => Number(r.width) === size && Number(r.height) === size),
              `${what}: the SVG's cells square, of one size`);
          const [left, top] =
              ['x', 'y'].map((axis) => Math.min(...grid.map((r) => Number(r[axis]))));
          onPage.forEach((seen, k) => {
            const [i, j] = [Math.floor(k / columns), k % columns];
            sameCellLooks(
                looks(png, { x: left + j * size, y: top + i * size, width: size, height: size }, 3),
                seen, `${what}, the PNG's [${i}][${j}] against the page's`);
          });

          // The legend: each key in the colour of a cell the page so marks.
          const keys = Object.fromEntries(Object.entries(savedLegend(svg)).map(([name, r]) => {
            const grow = Number(r['stroke-width']) / 2;
            const box = {
              x: Number(r.x) - grow,
              y: Number(r.y) - grow,
              width: Number(r.width) + 2 * grow,
              height: Number(r.height) + 2 * grow
            };
            return [name, looks(png, box, Number(r['stroke-width']))];
          }));
          for (const name of ['written', 'on-stack', 'path']) {
            const k = state.indexOf(name);
            if (k < 0) continue;
            assert.ok(
                near(keys[name].background, onPage[k].background),
                `${what}: the legend's ${name} ${hex(keys[name].background)}, the page's ${
                    hex(onPage[k].background)}`);
            keysCompared.add(name);
          }
          sameCellLooks(
              {...keys.current, background: onPage[current].background }, onPage[current],
              `${what}: the legend's outline against the page's`);
          keysCompared.add('current');

          await drawsSvg(png, svg, what);
        }
        // The outermost frame chosen on the stack chooses its cell, the
        // last: ringed, inside its borders, in the chosen colour.
        await slideTo(page, main, 40);
        await page.locator(`${main} .steps-stack li`).first().click();
        const last = `${main} ${cellSelector(rows - 1, columns - 1)}`;
        await page.waitForFunction(
            (s) => /; the cell chosen\b/.test(document.querySelector(s).getAttribute('aria-label')),
            last);
        assert.doesNotMatch(
            await page.locator(last).getAttribute('aria-label'),
            /; the cell of the step just made\b/, 'the chosen cell is not the current one');
        const chosen =
            (await boxesIn(page, `${main} .steps-table-box`, '.grid-row .grid-cell')).at(-1);
        const { sides } = looks(decodePng(await page.screenshot()), chosen.box, 2);
        assert.deepEqual(
            sides.map(hex), ringOf(ink.chosen).sides.map(hex), 'the chosen cell ringed');
        assert.deepEqual(
            [...statesSeen].sort(), ['', 'on-stack', 'path', 'written'],
            'every state of a cell compared');
        assert.deepEqual(
            [...keysCompared].sort(), ['current', 'on-stack', 'path', 'written'],
            'every key compared');
        await page.close();
      });

  test(
      "the call tree's SVG draws the nodes the page's tree shows, " +
          "marked as it marks them, in its colours; its PNG has, node " +
          "by node, the colours of the page's tree drawn",
      async () => {
        const [x, y] = ['ABCBDAB', 'BDCABA'];
        const run = nativeRun('plain', x, y);
        const page = await openSteps();
        // No cell fades: what the screenshot shows is each step's own.
        await page.emulateMedia({ reducedMotion: 'reduce' });
        await recordSteps(page, x, y);
        const ink = await inks(page);
        const seen = new Set();
        const cellOf = (words) => words.match(/\[(\d+)\]\[(\d+)\]/).slice(1).map(Number);
        for (const [p, unfolded] of [[40, false], [200, true], [run.steps.length, true]]) {
          const what = `step ${p}${unfolded ? ', every call unfolded' : ''}`;
          await slideTo(page, main, p);
          if (unfolded) {
            await page.locator(main).getByRole('button', { name: 'Unfold all' }).click();
            await page.waitForFunction(
                () => !document.querySelector(
                    '#steps-main [role="treeitem"][aria-expanded="false"]'));
          }
          const png = decodePng(await saved(page, 'Save the call tree as PNG'));
          const svg = (await saved(page, 'Save the call tree as SVG')).toString('utf8');
          const read = await treeItems(page, main);
          const items = read.map((item) => ({
                                   level: item.level,
                                   marks: item.classes,
                                   words: [item.toggle, item.name].filter(Boolean).join(' '),
                                 }));
          // The SVG: each node the page's, with its words (its cell, its value
          // once returned, a repeat named), and behind it the marks the page
          // draws: a tint where the call is open, an outline where it is the
          // step's.
          const nodes = savedTreeNodes(svg);
          assert.deepEqual(
              nodes.map((n) => [n.level, n.words]), items.map((i) => [i.level, i.words]),
              `${what}: the SVG's nodes, each indented by its level`);
          nodes.forEach((node, k) => {
            const [open, current, repeat] =
                ['open', 'current', 'repeat'].map((mark) => items[k].marks.includes(mark));
            const where = `${what}, node ${k}, ${node.words}`;
            assert.equal(
                /, repeat: computation \d+ of \[/.test(node.words), repeat,
                `${where}: a repeat named as one`);
            assert.equal(
                node.rect !== undefined, open || current,
                `${where}: marked where the page marks it`);
            if (!node.rect) return;
            // Behind its own words: across its line, no other node's.
            const spans = (other) => Number(node.rect.y) < Number(other.y) &&
                Number(other.y) < Number(node.rect.y) + Number(node.rect.height);
            assert.deepEqual(
                nodes.filter(spans), [node], `${where}: the mark behind its words alone`);
            assert.ok(
                Number(node.rect.x) <= Number(node.x), `${where}: the mark from the words' left`);
            assert.equal(
                node.rect.fill.toLowerCase(), hex(open ? ink['on-stack'] : ink.paper),
                `${where}: its tint`);
            assert.equal(
                node.rect.stroke.toLowerCase(), current ? hex(ink.accent) : 'none',
                `${where}: its outline`);
          });
          // Those marks are the native run's: the open calls its stack's, the
          // outlined one its step's.
          const marked = (mark) =>
              nodes.filter((n, k) => items[k].marks.includes(mark)).map((n) => cellOf(n.words));
          assert.deepEqual(
              marked('open'), run.stacks[p - 1].map(([i, j]) => [i, j]),
              `${what}: the open calls, the native stack`);
          assert.deepEqual(
              marked('current'), [run.steps[p - 1].slice(1, 3)],
              `${what}: the outlined call, the native step's`);

          // The PNG: each node's line against the page's row. A marked node's
          // line is its mark's painted box (its rect grown by half its stroke);
          // an unmarked one's, a marked one's moved to its words.
          const marker = nodes.find((n) => n.rect);
          const lineOf = (node) => {
            const rect = node.rect ?? {
              ...marker.rect,
              x: Number(marker.rect.x) + Number(node.x) - Number(marker.x),
              y: Number(marker.rect.y) + Number(node.y) - Number(marker.y),
              width: Number(marker.rect.width) - Number(node.x) + Number(marker.x)
            };
            const grow = Number(rect['stroke-width']) / 2;
            return {
              x: Number(rect.x) - grow,
              y: Number(rect.y) - grow,
              width: Number(rect.width) + 2 * grow,
              height: Number(rect.height) + 2 * grow
            };
          };
          const onPage = await treeRowsShown(page, read);
          onPage.forEach((shown, k) => {
            const marks = items[k].marks;
            const tint = marks.includes('open') ? ink['on-stack'] : ink.paper;
            const where = `${what}, node ${k}, ${items[k].words}`;
            sameLooks(
                shown, { background: tint, ring: marks.includes('current') ? ink.accent : tint },
                `${where}, on the page`);
            sameLooks(
                looks(png, lineOf(nodes[k]), 2), shown, `${where}, the PNG's against the page's`);
            for (const mark of ['open', 'current', 'repeat'])
              if (marks.includes(mark)) seen.add(mark);
            if (!marks.includes('open')) seen.add('closed');
          });

          await drawsSvg(png, svg, what);
        }
        assert.deepEqual(
            [...seen].sort(), ['closed', 'current', 'open', 'repeat'],
            'nodes of every kind compared');
        await page.close();
      });
});

describe("the LCS section's table as painted", () => {
  test(
      'each cell as its words say: one never reached in its own grey with ' +
          'a dot in its ink; one computed, its value in black or white on a ' +
          'shade that moves one way with its count; white lines between',
      async () => {
        const page = await open('?section=lcs');
        const [x, y] = ['ABCBDAB', 'BDCABA'];
        const { cells, columns } = await pageLCS(page, x, y);
        const style = await page.locator('#lcs-grid-box').evaluate((box) => {
          const named = (name) => getComputedStyle(box).getPropertyValue(`--${name}`).trim();
          return {
            line: named('cell-line'),
            unreached: named('unreached'),
            dot: named('unreached-ink')
          };
        });
        const ink = Object.fromEntries(Object.entries(style).map(([k, v]) => [k, rgbOf(v)]));
        const boxes = await boxesIn(page, '#lcs-grid-box', '.grid-row .grid-cell');
        const shot = decodePng(await page.screenshot());
        assert.equal(boxes.length, cells.length, 'every cell drawn');
        assert.ok(cells.some((c) => c[2]) && cells.some((c) => !c[2]), 'cells of both kinds');
        const rows = cells.length / columns;
        const shades = [];
        boxes.forEach(({ box, shows: whole }, k) => {
          const [value, visits, unreached] = cells[k];
          const what = `[${Math.floor(k / columns)}][${k % columns}] (${
              unreached ? 'never reached' : `${value}, computed ${visits} times`})`;
          assert.ok(whole, `${what} shows on the screen`);
          const background = looks(shot, box, 3).background;
          const middle = (u, size) => Math.abs(u - size / 2) < size / 4;
          const centre = (x, y) => middle(x, box.width) && middle(y, box.height);
          if (unreached) {
            assert.ok(near(background, ink.unreached), `${what}: ${hex(background)}`);
            // Its dot: some pixels half way to its ink, none darker than it.
            assert.ok(shows(shot, box, centre, ink.dot, background), `${what}: its dot`);
            assert.ok(
                darkest(shot, box, centre) >= light(ink.dot) - Tolerance,
                `${what}: its dot darker than ${hex(ink.dot)}`);
          } else {
            const inks =
                [[0, 0, 0], [255, 255, 255]].filter((c) => shows(shot, box, centre, c, background));
            assert.equal(inks.length, 1, `${what}: its value in black or in white`);
            shades.push({ visits, background, what });
          }
          // The line along its right and bottom edges, where a cell is
          // beyond: past the table, the page is as white as the line.
          const beyond = [k % columns < columns - 1, k < (rows - 1) * columns];
          assert.deepEqual(
              linesAt(shot, box, ink.line).map((line, side) => beyond[side] && line), beyond,
              `${what}: the white lines at its right and bottom`);
        });
        // The shade by the count: the same for the same count, and one way
        // along the scale, lighter or darker, as the count grows.
        shades.sort((a, b) => a.visits - b.visits);
        const [least, most] = [shades[0], shades.at(-1)];
        assert.ok(most.visits > least.visits, 'counts of more than one size');
        const way = Math.sign(light(most.background) - light(least.background));
        assert.notEqual(way, 0, 'the least and most computed cells shaded apart');
        shades.slice(1).forEach((b, k) => {
          const a = shades[k];
          if (b.visits === a.visits)
            assert.ok(near(a.background, b.background), `${a.what} and ${b.what}: one shade`);
          else
            assert.ok(
                way * (light(b.background) - light(a.background)) >= -Tolerance,
                `${b.what}: ${hex(b.background)}, on the scale past ${a.what}'s ${
                    hex(a.background)}`);
        });
        await page.close();
      });
});
