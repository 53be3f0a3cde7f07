// The list's operations shown link by link: the links each one wrote, marked
// in the drawings before and after it and said in words, are exactly those
// the native list module changes; DLL_GetNodeAt's walk visits the nodes the
// native list holds on the way to the position; and ListDemo's stepped run,
// stepped back, shows again exactly what it showed at that step.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {describe, test} from 'node:test';

import {assertAccessible} from './axe.mjs';
import {
  close,
  expected,
  listDemoAt,
  listDemoEnded,
  listDemoStep,
  listOp,
  numberIn,
  open,
  oracleJson,
  shownBytes,
  showPicture,
  text,
  useBrowser
} from './browser.mjs';
import {pngPixels} from './png.mjs';

useBrowser();

// The operations, each value a node holds unique, so that a node is named by
// its Data: appends, inserts in the middle and after the last node, removes
// of the head, a middle node, the last node and by a negative position, and
// operations that write no link.
const Ops = [
  'append:7', 'insert:2:3000', 'insert:6:11', 'remove:0', 'remove:3', 'remove:5', 'remove:-1',
  'lookup:2', 'lookup:-4', 'count', 'insert:-2:-9', 'lookup:9'
];

// The links that differ between two native states of the list, as
// "whose: was → now", nodes named by their Data. A node only after the
// operation was made by DLL_CreateNode, both links NULL; the node it unlinked
// is as the native DLL_RemoveNode left it.
function nativeWrites(before, after) {
  const named = (state, position) =>
      (position === null ? 'NULL' : String(state.nodes[position].data));
  const links = (state) => new Map(
      state.nodes.map((n) => [n.data, { prev: named(state, n.prev), next: named(state, n.next) }]));
  const was = links(before);
  const now = links(after);
  if (after.unlinked)
    now.set(
        after.unlinked.data,
        { prev: named(after, after.unlinked.prev), next: named(after, after.unlinked.next) });
  const writes = [];
  const head = (state) => (state.nodes.length ? String(state.nodes[0].data) : 'NULL');
  if (head(before) !== head(after)) writes.push(`Head: ${head(before)} → ${head(after)}`);
  for (const [data, links] of now) {
    const old = was.get(data) ?? { prev: 'NULL', next: 'NULL' };
    for (const [field, name] of [['prev', 'PrevNode'], ['next', 'NextNode']])
      if (old[field] !== links[field])
        writes.push(`${name} of ${data}: ${old[field]} → ${links[field]}`);
  }
  return writes.sort();
}

// A link said in words: the field (the head, or a node's, by its value and
// address), what it was and what it is now.
const Field =
    String.raw`(?:(Head)|(PrevNode|NextNode) of the node holding (-?\d+) \(at (0x[0-9a-f]+)\))`;
const Said = new RegExp(String.raw`^${Field}: was (.+), now (.+)\.$`);
const nodeName = (words) =>
    (words === 'NULL' ? 'NULL' : words.match(/^the node holding (-?\d+)$/)[1]);

// The links the page says the operation wrote, in the same form, and the
// links each drawing marks as written, named the same way by where they
// are drawn (markedLinks).
async function pageWrites(page) {
  const items = await page.locator('#list-changes li').allTextContents();
  const writes = items.map((item) => {
    const found = item.match(Said);
    assert.ok(found, `the words for a written link: ${item}`);
    const [, head, field, data, , was, now] = found;
    return `${head ? 'Head' : `${field} of ${data}`}: ${nodeName(was)} → ${nodeName(now)}`;
  });
  const inDrawing = async (svg) => {
    const found = await page.locator(svg).evaluate(markedLinks);
    assert.ok(
        found.every((m) => m.stands), `${svg}: each written link drawn apart from the others`);
    return found.map((m) => m.link).sort();
  };
  return {
    said: writes.sort(),
    before: await inDrawing('#list-before'),
    after: await inDrawing('#list-drawing'),
    whose: writes.map((w) => w.split(':')[0]).sort(),
    none: await page.locator('#list-changes-none').isVisible(),
  };
}

// Each link a drawing (an SVG element) marks as written, named as the
// reader finds it, a function run in the page: an arrow leaves its node's
// box, from its top a NextNode, from its bottom a PrevNode, from beside the
// boxes the head; a NULL or an address drawn nowhere is written, about its
// middle, below the boxes and left of its node for a PrevNode, right of its
// node for a NextNode, and left of them all for the head. A node is named by the value
// in its box; stands: whether it is drawn apart from the links not written.
function markedLinks(drawing) {
  const boxes = [...drawing.querySelectorAll('text')]
                    .filter((t) => t.getAttribute('font-size') === '17')
                    .map((t) => {
                      const at = t.getBBox();
                      const rect = [...drawing.querySelectorAll('rect')]
                                       .find((r) => {
                                         const b = r.getBBox();
                                         return b.x <= at.x && at.x + at.width <= b.x + b.width &&
                                             b.y <= at.y && at.y + at.height <= b.y + b.height;
                                       })
                                       .getBBox();
                      return {
                        value: t.textContent,
                        left: rect.x,
                        right: rect.x + rect.width,
                        top: rect.y,
                        bottom: rect.y + rect.height
                      };
                    });
  const [top, bottom] = boxes.length ? [boxes[0].top, boxes[0].bottom] : [Infinity, -Infinity];
  const nearest = (found, by) => found.sort(by)[0]?.value ?? '?';
  return [...drawing.querySelectorAll('.written')].map((e) => {
    const style = getComputedStyle(e);
    const stands =
        style.strokeDasharray !== 'none' || style.textDecorationLine.includes('underline');
    if (e.tagName === 'path') {
      const start = e.getPointAtLength(0);
      const from = nearest(boxes.filter((b) => b.left <= start.x && start.x <= b.right), () => 0);
      const link = start.y <= top + 0.5 ? `NextNode of ${from}` :
          start.y >= bottom - 0.5 ? `PrevNode of ${from}` :
                                    'Head';
      return { link, stands };
    }
    const b = e.getBBox();
    const middle = b.x + b.width / 2;
    if (b.y >= bottom)
      return {
        link: `PrevNode of ${
            nearest(boxes.filter((n) => n.left >= middle), (m, n) => m.left - n.left)}`,
        stands
      };
    const left = boxes.filter((n) => n.right <= middle);
    return {
      link: left.length ? `NextNode of ${nearest(left, (m, n) => n.right - m.right)}` : 'Head',
      stands
    };
  });
}

// The nodes the page says DLL_GetNodeAt visited, in order, from its words
// and from the numbered boxes of the drawing before the operation.
async function pageWalk(page) {
  const words = (await text(page, '#list-walk')) || '';
  const said = [...words.matchAll(/#(\d+) the node holding (-?\d+)/g)].map(
      ([, k, data]) => [Number(k), Number(data)]);
  const drawn = await page.locator('#list-before').evaluate((svg) => {
    const boxes =
        [...svg.querySelectorAll('text')].filter((t) => t.getAttribute('font-size') === '17');
    return [...svg.querySelectorAll('text.visit')].map((badge) => {
      const box = boxes.find((b) => b.getAttribute('x') === badge.getAttribute('x'));
      return [Number(badge.textContent.slice(1)), Number(box.textContent)];
    });
  });
  return { said, drawn };
}

// The nodes DLL_GetNodeAt(List, position) visits in the native list: from
// the head along NextNode until position has been counted down past zero or
// the list ends.
const nativeWalk = (state, position) =>
    state.nodes.slice(0, Math.max(0, Math.min(position, state.nodes.length - 1)) + 1)
        .map((n, k) => [k + 1, n.data]);

describe('the links each list operation writes', () => {
  test(
      'are marked before and after, and said, exactly as the native module changes them',
      async () => {
        const states = oracleJson('list', 'count', ...Ops);  // states[k]: before Ops[k]
        const page = await open('?section=list');
        for (const [k, op] of Ops.entries()) {
          await listOp(page, op);
          await page.waitForFunction(
              () => !document.getElementById('list-links').hidden ||
                  document.getElementById('list-message').classList.contains('error'));
          const found = states[k + 1].found;
          assert.equal(
              await page.locator('#list-links').isVisible(), found,
              `${op}: the links shown only for an operation done`);
          if (!found) continue;
          const native = nativeWrites(states[k], states[k + 1]);
          const shown = await pageWrites(page);
          assert.deepEqual(shown.said, native, `${op}: the links said`);
          assert.deepEqual(shown.before, shown.whose, `${op}: the links marked before it`);
          assert.deepEqual(shown.after, shown.whose, `${op}: the links marked after it`);
          assert.equal(
              shown.none, native.length === 0, `${op}: "none" only where no link was written`);
          const [name, position] = op.split(':');
          const walks = name === 'lookup' || name === 'remove' || name === 'insert';
          const walk = await pageWalk(page);
          const expectedWalk = walks ? nativeWalk(states[k], Number(position)) : [];
          assert.deepEqual(walk.said, expectedWalk, `${op}: the walk said`);
          assert.deepEqual(walk.drawn, expectedWalk, `${op}: the walk drawn`);
        }
        await assertAccessible(page, 'the list after its operations');
      });

  test(
      'a node made or unlinked is drawn beside the list, named as ' +
          'such; emptying the list unlinks every node',
      async () => {
        const page = await open('?section=list');
        await listOp(page, 'append:42');
        assert.match(
            await page.locator('#list-before').getAttribute('aria-label'),
            /; made by DLL_CreateNode: a node holding 42$/);
        await listOp(page, 'remove:1');
        assert.match(
            await page.locator('#list-drawing').getAttribute('aria-label'),
            /^Head → 0 ⇄ 2 ⇄ 3 ⇄ 4 ⇄ 42; unlinked, then released: a node holding 1$/);
        await page.getByRole('button', { name: 'Empty the list' }).click();
        assert.equal(
            await page.locator('#list-drawing').getAttribute('aria-label'),
            'Head is NULL: the list is empty; unlinked, then released: ' +
                'a node holding 0, a node holding 2, a node holding 3, ' +
                'a node holding 4, a node holding 42');
        // Emptied, the head is NULL and each of the native list's links is NULL.
        const [, , before] = oracleJson('list', 'count', 'append:42', 'remove:1');
        const unlinked = {
          nodes: before.nodes.map((n) => ({ data: n.data, prev: null, next: null }))
        };
        const emptied =
            nativeWrites(before, unlinked).concat(`Head: ${before.nodes[0].data} → NULL`);
        const shown = await pageWrites(page);
        assert.deepEqual(shown.said, emptied.sort());
        assert.deepEqual(shown.after, shown.whose, 'emptying the list: the links marked after it');
      });
});

// What the stepped run's part of the page shows: the message, the drawing
// as its label says it and as drawn (its texts, the links marked), the
// output so far, and which of its buttons can be used.
async function screen(page) {
  return {
    message: await text(page, '#step-message'),
    label: await page.locator('#step-drawing').getAttribute('aria-label'),
    drawn: (await page.locator('#step-drawing text').allTextContents()).join('|'),
    marked: await page.locator('#step-drawing .written').evaluateAll((found) => found.length),
    output: await text(page, '#step-output'),
  };
}

const stepShown = listDemoStep;
const focused = (page) => page.evaluate(() => document.activeElement.id);

describe('what each step of ListDemo says', () => {
  // The list as the step's drawing holds it, read from the compiled code's
  // memory: the nodes in order from the head, and those drawn apart.
  const drawn = (label) => {
    const [list, apart = ''] = label.split('; ');
    return {
      list: list.includes('NULL') ? [] : list.split(' → ')[1].split(' ⇄ ').map(Number),
      apart: [...apart.matchAll(/a node holding (-?\d+)/g)].map(([, v]) => Number(v)),
    };
  };
  const holding = /the node holding (-?\d+)/g;

  test(
      'the nodes a call\'s words name are the ones it made, ' +
          'linked, unlinked or found, by the values they hold',
      async () => {
        const page = await open('?section=list');
        await page.getByRole('button', { name: 'Start ListDemo' }).click();
        let before = { list: [], apart: [] };
        const said = new Set();
        for (let k = 1;; k++) {
          if (await listDemoAt(page, k)) break;
          const words = (await text(page, '#step-message')).replace(/^Step \d+: /, '');
          const after = drawn(await page.locator('#step-drawing').getAttribute('aria-label'));
          const nodes = [...words.matchAll(holding)].map(([, v]) => Number(v));
          const call = (words.match(/^(DLL_\w+)\b/) ?? assert.fail(`step ${k}: ${words}`))[1];
          const what = `step ${k}: ${words}`;
          said.add(call);
          if (call === 'DLL_CreateNode') {
            const [, argument, made] =
                words.match(/^DLL_CreateNode\((-?\d+)\) made a node holding (-?\d+)\.$/)
                    .map(Number);
            assert.deepEqual([made, after.apart], [argument, [...before.apart, argument]], what);
          } else if (call === 'DLL_AppendNode') {
            assert.deepEqual(after.list, [...before.list, nodes[0]], what);
            assert.ok(before.apart.includes(nodes[0]), `${what}: it was made before`);
          } else if (call === 'DLL_InsertAfter') {
            const [current, added] = nodes;
            assert.equal(
                after.list[after.list.indexOf(current) + 1], added,
                `${what}: the second named follows the first`);
            assert.deepEqual(after.list.filter((v) => v !== added), before.list, what);
            assert.ok(
                before.apart.includes(added) && !before.list.includes(added),
                `${what}: the node linked in was made apart`);
          } else if (call === 'DLL_RemoveNode') {
            assert.deepEqual(after.list, before.list.filter((v) => v !== nodes[0]), what);
            assert.ok(
                before.list.includes(nodes[0]) && after.apart.includes(nodes[0]),
                `${what}: unlinked, drawn apart`);
          } else if (call === 'DLL_GetNodeAt') {
            const position = Number(words.match(/^DLL_GetNodeAt\(List, (-?\d+)\)/)[1]);
            assert.equal(after.list[position], nodes[0], what);
            assert.deepEqual(after, before, `${what}: nothing changed`);
          } else if (call === 'DLL_GetNodeCount') {
            assert.equal(numberIn(words, /gave (\d+)/), after.list.length, what);
          } else if (call === 'DLL_DestroyNode') {
            assert.deepEqual(
                [after.list, after.apart.length], [before.list, before.apart.length - 1], what);
          } else assert.fail(`${what}: a call the test does not know`);
          before = after;
          await page.getByRole('button', { name: 'Next step' }).click();
        }
        // Every kind of call ListDemo makes was said and checked.
        assert.deepEqual([...said].sort(), [
          'DLL_AppendNode', 'DLL_CreateNode', 'DLL_DestroyNode', 'DLL_GetNodeAt',
          'DLL_GetNodeCount', 'DLL_InsertAfter', 'DLL_RemoveNode'
        ]);
        await page.close();
      });
});

describe('ListDemo stepped back and forward', () => {
  test(
      '← and → step with the focus on the drawing or on the output, as on the buttons',
      async () => {
        const page = await open('?section=list');
        await page.getByRole('button', { name: 'Start ListDemo' }).click();
        // On until the output so far shows, each step's screen kept.
        const seen = [];
        const output = page.getByRole('region', { name: "ListDemo's output so far" });
        let k = 1;
        for (; k < 25; k++) {
          await stepShown(page, k);
          seen[k] = await screen(page);
          if (await output.isVisible()) break;
          await page.getByRole('button', { name: 'Next step' }).click();
        }
        assert.ok(await output.isVisible(), 'the output never showed');
        // On the drawing, back and forward; on the output, which the step
        // before this one doesn't show, forward and back.
        const drawing = page.getByRole('region', { name: "ListDemo's list, scrollable" });
        await drawing.focus();
        await page.keyboard.press('ArrowLeft');
        await stepShown(page, k - 1);
        assert.deepEqual(await screen(page), seen[k - 1], '← on the drawing');
        await page.keyboard.press('ArrowRight');
        await stepShown(page, k);
        assert.deepEqual(await screen(page), seen[k], '→ on the drawing');
        await output.focus();
        await page.keyboard.press('ArrowRight');
        await stepShown(page, k + 1);
        seen[k + 1] = await screen(page);
        await page.keyboard.press('ArrowLeft');
        await stepShown(page, k);
        assert.deepEqual(await screen(page), seen[k], '← on the output');
        assert.equal(await focused(page), 'step-output', 'the focus stays on the output');
        await page.close();
      });

  test(
      'a step gone back to shows exactly what it showed, and ' +
          'forward again the run ends as ListDemo does',
      async () => {
        const page = await open('?section=list');
        await page.getByRole('button', { name: 'Start ListDemo' }).click();
        const seen = [];
        for (let k = 1; k <= 24; k++) {
          await stepShown(page, k);
          seen[k] = await screen(page);
          await page.getByRole('button', { name: 'Next step' }).click();
        }
        await stepShown(page, 25);
        seen[25] = await screen(page);
        // Back by the button, by the keyboard, then one at a time to step 1.
        await page.getByRole('button', { name: 'Step back' }).click();
        await stepShown(page, 24);
        assert.deepEqual(await screen(page), seen[24], 'one step back');
        await page.getByRole('button', { name: 'Step back' }).focus();
        for (const k of [23, 22, 21, 20, 19, 18, 17, 16, 15]) {
          await page.keyboard.press('ArrowLeft');
          await stepShown(page, k);
          assert.deepEqual(await screen(page), seen[k], `back to step ${k}`);
        }
        for (let k = 14; k >= 1; k--) {
          await page.keyboard.press('Enter');
          await stepShown(page, k);
          assert.deepEqual(await screen(page), seen[k], `back to step ${k}`);
        }
        // At the first step there is no going back: the focus goes to Next step.
        assert.equal(await page.getByRole('button', { name: 'Step back' }).isDisabled(), true);
        assert.equal(await focused(page), 'step-next');
        // Forward through the kept steps, to where the module waits.
        for (let k = 2; k <= 25; k++) {
          await page.keyboard.press(k % 2 ? 'Enter' : 'ArrowRight');
          await stepShown(page, k);
          assert.deepEqual(await screen(page), seen[k], `forward to step ${k}`);
        }
        // On from there, the module runs again, to its end.
        let last = 25;
        for (;;) {
          await page.keyboard.press('Enter');
          if (await listDemoAt(page, last + 1)) break;
          last++;
        }
        assert.deepEqual(
            shownBytes(await text(page, '#step-output')), Buffer.from(expected('ListDemo')));
        assert.equal(numberIn(await text(page, '#step-message'), /returned (-?\d+)/), 0);
        assert.equal(await focused(page), 'step-start');
        // After the end, the steps can still be gone back to.
        await page.getByRole('button', { name: 'Step back' }).click();
        await stepShown(page, last);
        await page.getByRole('button', { name: 'Run to the end' }).click();
        await listDemoEnded(page);
        assert.equal(numberIn(await text(page, '#step-message'), /returned (-?\d+)/), 0);
        assert.deepEqual(
            shownBytes(await text(page, '#step-output')), Buffer.from(expected('ListDemo')));
        await assertAccessible(page, 'ListDemo stepped to its end');
      });

  test(
      'each step marks the links its call wrote: a new head, then ' +
          'an append\'s two links, then the insert\'s four',
      async () => {
        const page = await open('?section=list');
        await page.getByRole('button', { name: 'Start ListDemo' }).click();
        const marks = [];
        const messages = [];
        for (let k = 1;; k++) {
          if (await listDemoAt(page, k)) break;
          messages.push(await text(page, '#step-message'));
          marks.push((await screen(page)).marked);
          await page.getByRole('button', { name: 'Next step' }).click();
        }
        const marksOf = (call) => marks.filter((_, k) => messages[k].includes(call));
        const native = (op) => nativeWrites(...oracleJson('list', 'count', op)).length;
        assert.deepEqual(
            marksOf('DLL_AppendNode'), [1, 2, 2, 2, 2],
            'the appends: the head, then each tail\'s NextNode and the new node\'s PrevNode');
        assert.deepEqual(marksOf('DLL_InsertAfter'), [native('insert:2:3000')]);
        assert.deepEqual(
            marksOf('DLL_GetNodeAt'), marksOf('DLL_GetNodeAt').map(() => 0),
            'a lookup writes nothing');
      });
});

describe('the list\'s drawings saved', () => {
  // Saves, with the button named, what the page offers; returns its bytes.
  async function saved(page, name) {
    const [download] = await Promise.all(
        [page.waitForEvent('download'), page.getByRole('button', { name }).click()]);
    return readFileSync(await download.path());
  }
  // The texts an SVG drawing shows, in order.
  const texts = (svg) => [...svg.matchAll(/<text[^>]*>([^<]*)<\/text>/g)].map((m) => m[1]);
  const pngSize = (png) => [png.readUInt32BE(16), png.readUInt32BE(20)];
  const decodeXml = (t) =>
      t.replace(/&(lt|gt|amp|quot);/g, (_, e) => ({ lt: '<', gt: '>', amp: '&', quot: '"' })[e]);

  // The share of the pixels two pictures share that differ by more than a
  // shade in any of red, green and blue, the two laid one on the other as
  // best they match within a pixel: an element's screenshot is cut to
  // whole pixels, the drawing may not be.
  function differing(a, b) {
    assert.ok(
        Math.abs(a.width - b.width) <= 1 && Math.abs(a.height - b.height) <= 1,
        `pictures ${a.width} by ${a.height} and ${b.width} by ${b.height}`);
    const share = (dx, dy) => {
      let count = 0, all = 0;
      for (let y = Math.max(0, -dy); y < Math.min(a.height, b.height - dy); y++)
        for (let x = Math.max(0, -dx); x < Math.min(a.width, b.width - dx); x++) {
          const [ka, kb] =
              [(y * a.width + x) * a.channels, ((y + dy) * b.width + x + dx) * b.channels];
          all++;
          if ([0, 1, 2].some((c) => Math.abs(a.pixels[ka + c] - b.pixels[kb + c]) > 24)) count++;
        }
      return count / all;
    };
    return Math.min(...[-1, 0, 1].flatMap((dx) => [-1, 0, 1].map((dy) => share(dx, dy))));
  }
  // How many colours a picture shows.
  const colours = (p) =>
      new Set(Array.from(
                  { length: p.width * p.height }, (_, k) => p.pixels.readUIntBE(k * p.channels, 3)))
          .size;

  test('as SVG and PNG, each shows the drawing on the page, its colours written in', async () => {
    const page = await open('?section=list');
    await listOp(page, 'insert:2:3000');
    await page.getByRole('button', { name: 'Start ListDemo' }).click();
    await stepShown(page, 1);
    for (const [drawing, what] of [
             ['#list-drawing', 'the list'], ['#step-drawing', "ListDemo's list"]]) {
      const shown = await page.locator(`${drawing} text`).allTextContents();
      const svg = (await saved(page, `Save ${what} as SVG`)).toString('utf8');
      assert.deepEqual(texts(svg).map(decodeXml), shown, what);
      assert.doesNotMatch(svg, /var\(/, `${what}: every colour resolved`);
      const png = await saved(page, `Save ${what} as PNG`);
      assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG', what);
      const box = await page.locator(drawing).evaluate(
          (e) => [e.width.baseVal.value, e.height.baseVal.value]);
      assert.deepEqual(pngSize(png), box, `${what}: the PNG at the drawing's size`);
      // The pictures as drawn, decoded here: the SVG as the browser draws
      // it and the PNG each show what the page shows of the drawing.
      const [width, height] = box;
      const onPage = pngPixels(await page.locator(drawing).screenshot());
      const picture = await showPicture(svg, width, height);
      const svgDrawn = pngPixels(await picture.screenshot({ clip: { x: 0, y: 0, width, height } }));
      await picture.close();
      assert.ok(colours(onPage) > 2, `${what}: the page's drawing shows more than its background`);
      assert.ok(
          differing(svgDrawn, onPage) < 0.02,
          `${what}: the saved SVG, drawn, differs from the page's drawing in ${
              (100 * differing(svgDrawn, onPage)).toFixed(1)}% of its pixels`);
      assert.ok(
          differing(pngPixels(png), onPage) < 0.02,
          `${what}: the saved PNG differs from the page's drawing in ${
              (100 * differing(pngPixels(png), onPage)).toFixed(1)}% of its pixels`);
    }
    await assertAccessible(page, 'the list, with its saving buttons');
    await close(page);
  });
});
