// The steppers' call trees in headless Chromium (browser.mjs has the
// setting), against the runs recorded natively (steps_oracle.cpp): the
// tree's nodes, as the reader reads them, are the native run's calls, each
// under the call its stack says made it, with the value its return says,
// a repeat where the native run computes a cell again, a read from the
// table where the memoised run reuses one. Each test waits for the state it
// reads: the step each stepper's slider and words show.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {assertAccessible} from './axe.mjs';
import {
  atPosition,
  derived,
  facts,
  nativeRun,
  openSteps,
  oracleJson,
  recordSteps,
  scrollToItem,
  slideTo,
  treeItems,
  untilPlaying,
  useBrowser
} from './browser.mjs';
import {position, press} from './stepper_reading.mjs';

useBrowser();

const Kind = facts.step.kinds;
const main = '#steps-main';
const way = (name) => `#steps-way-${name}`;



// The native run, with what its steps and stacks say of each call: its
// caller's call step (the latest call before it one frame less deep, which
// is still open), the step it ends at and its value, and how many times its
// cell had been computed (returned) before it.
function native(wayName, x, y) {
  const run = nativeRun(wayName, x, y);
  if (run.over) return run;
  const calls = new Map();
  const callOf = [];  // each step's call
  const computed = new Map();
  const openCalls = [];
  run.steps.forEach(([kind, i, j], k) => {
    const depth = run.stacks[k].length;
    if (kind === Kind.call) {
      const caller = [...calls.values()]
                         .filter((c) => c.step < k && c.depth === depth - 1 && c.end === null)
                         .at(-1);
      assert.deepEqual(
          caller ? [caller.i, caller.j] : null, depth > 1 ? run.stacks[k].at(-2).slice(0, 2) : null,
          'the caller is the frame below on the stack');
      const key = `${i},${j}`;
      calls.set(k, {
        step: k,
        i,
        j,
        depth,
        parent: caller ? caller.step : null,
        end: null,
        value: null,
        reused: false,
        before: computed.get(key) ?? 0
      });
      openCalls.push(k);
      callOf[k] = k;
    } else {
      const c = calls.get(openCalls.pop());
      assert.deepEqual(
          [c.i, c.j, c.depth], [i, j, depth], `step ${k} returns from the innermost open call`);
      Object.assign(c, { end: k, value: run.steps[k][4], reused: kind === Kind.reuse });
      if (kind === Kind.return ) computed.set(`${i},${j}`, (computed.get(`${i},${j}`) ?? 0) + 1);
      callOf[k] = c.step;
    }
  });
  // The calls open during step k: its own and its callers.
  const pathAt = (p) => {
    const path = [];
    for (let c = p ? calls.get(callOf[p - 1]) : null; c;
         c = c.parent === null ? null : calls.get(c.parent))
      path.unshift(c.step);
    return path;
  };
  return {...run, calls, pathAt };
}

// The tree the stepper in root shows, as the reader has it: each node
// drawn, in order, with the node it is drawn inside, its words, its marks
// and its state; and the call of run's it stands for (step, parent: their
// call steps), found by where it is drawn (callsByPlace).
async function shownTree(page, root, run) {
  const shown = await treeItems(page, root);
  // A flat tree's nesting is its levels: the node a row is drawn inside is
  // the nearest row above it a level up, and its place in that node's calls
  // is the one it says.
  const kin = new Map();  // a row's owner to the rows drawn inside it
  shown.forEach((node, k) => {
    let owner = k - 1;
    while (owner >= 0 && shown[owner].level >= node.level) owner--;
    node.owner = owner;
    assert.equal(node.level, owner < 0 ? 1 : shown[owner].level + 1, `${node.name}: its level`);
    kin.set(owner, [...(kin.get(owner) ?? []), node]);
  });
  for (const calls of kin.values())
    calls.forEach(
        (node, k) => assert.deepEqual(
            [node.at, node.of], [k + 1, calls.length],
            `${node.name}: its place among its caller's calls`));
  const steps = callsByPlace(shown, run, await position(page, root));
  return shown.map((node, k) => ({
                     ...node,
                     step: steps[k],
                     parent: node.owner < 0 ? null : steps[node.owner],
                   }));
}

// The call step each drawn node stands for, by its place: the run's first
// call is the one drawn at the top, and the calls drawn inside a node, in
// order, are those it has made so far (a tree unfolds a node with all of
// them); NaN where the run has no such call.
function callsByPlace(shown, run, p) {
  const made = new Map();  // each call's calls so far, by its step; the first call's, by null
  for (const c of run.calls.values())
    if (c.step < p) made.set(c.parent, [...(made.get(c.parent) ?? []), c.step]);
  const steps = [];
  const drawnInside = new Map();
  for (const node of shown) {
    const owner = node.owner < 0 ? null : steps[node.owner];
    const k = drawnInside.get(owner) ?? 0;
    drawnInside.set(owner, k + 1);
    steps.push(made.get(owner)?.[k] ?? NaN);
  }
  return steps;
}

// The item the tree in root draws for the call at step, found by its place
// (shownTree), as a locator of that element.
async function itemOf(page, root, run, step) {
  const node = (await shownTree(page, root, run)).find((n) => n.step === step);
  assert.ok(node, `the call at step ${step} drawn in the tree`);
  return scrollToItem(page, root, node);
}
// The call step of the tree's item that a locator finds (shownTree).
async function stepOf(page, root, run, item) {
  const id = await item.getAttribute('id');
  return (await shownTree(page, root, run)).find((n) => n.id === id).step;
}

// The treeitems of the tree in root as the browser exposes them (its
// accessibility snapshot), the tree's box scrolled from top to bottom half
// a view at a time: each one's name and level, in the order they stand.
async function exposedTree(page, root) {
  const box = page.locator(`${root} .tree-scroll`);
  const tree = page.locator(`${root} [role="tree"]`);
  const found = new Map();  // element id to { name, level, top }
  for (let view = 0, more = true; more; view++) {
    more = await box.evaluate(async (b, k) => {
      b.scrollTop = (k * b.clientHeight) / 2;
      await new Promise((done) => requestAnimationFrame(() => done()));
      return b.scrollTop + b.clientHeight < b.scrollHeight - 1;
    }, view);
    const snapshot = await tree.ariaSnapshot();
    // Its folds are announced as expanded or collapsed, not as the signs
    // that show them.
    assert.doesNotMatch(snapshot, /[▸▾]/, 'the fold signs read out');
    const exposed = [];
    for (const line of snapshot.split('\n')) {
      const item = line.match(/^\s*- '?treeitem "([^"]*)"[^\n]*?\[level=(\d+)\]/);
      if (item) exposed.push({ name: item[1].replaceAll("''", "'"), level: Number(item[2]) });
    }
    const placed = await tree.locator('[role="treeitem"]')
                       .evaluateAll((lis) => lis.map((li) => ({
                                                       id: li.id,
                                                       top: li.getBoundingClientRect().top +
                                                           li.closest('.tree-scroll').scrollTop
                                                     })));
    assert.equal(
        exposed.length, placed.length, `view ${view}: each treeitem drawn exposed, with its level`);
    placed.forEach(({ id, top }, k) => found.set(id, {...exposed[k], top }));
  }
  return [...found.values()].sort((a, b) => a.top - b.top);
}

// In a tree's box, in the page: the first height in its view (from the
// view's top, in px) that no drawn row covers, the tree's end aside; null
// where the rows drawn fill the view. Given { p, by }, first its stepper
// goes to step p and, in the same task, as a wheel turned while it plays,
// the box is scrolled by `by` of its view: the view read as the box's
// scroll event leaves it, before the page is next idle.
async function undrawn(box, step) {
  if (step) {
    let root = box;
    while (!root.querySelector('input[type="range"]')) root = root.parentElement;
    const slider = root.querySelector('input[type="range"]');
    slider.value = String(step.p);
    slider.dispatchEvent(new Event('input', { bubbles: true }));
    box.scrollTop += step.by * box.clientHeight;
    await new Promise((done) => box.addEventListener('scroll', done, { once: true }));
  }
  const shown = box.getBoundingClientRect();
  const upper = shown.top + box.clientTop;
  const tree = box.querySelector('[role="tree"]').getBoundingClientRect();
  const lower = Math.min(upper + box.clientHeight, tree.bottom);
  const rows = [...box.querySelectorAll('[role="treeitem"]')]
                   .map((li) => li.getBoundingClientRect())
                   .sort((a, b) => a.top - b.top);
  let covered = upper;
  for (const row of rows)
    if (row.top <= covered + 1) covered = Math.max(covered, row.bottom);
  return covered >= lower - 1 ? null : covered - upper;
}

// What a node's words say: its cell, its value, its repeat, its read and
// the calls folded in it.
function said(name) {
  const cell = name.match(/^\[(\d+)\]\[(\d+)\]/);
  const value = name.match(/^\[\d+\]\[\d+\] = (-?\d+)/);
  const repeat = name.match(/repeat: computation (\d+) of \[(\d+)\]\[(\d+)\]/);
  const folded = name.match(/([\d,]+) (calls?) inside, folded/);
  if (folded)
    assert.equal(folded[2], folded[1] === '1' ? 'call' : 'calls', `"${name}": one call, or calls`);
  if (folded)
    assert.notEqual(folded[1], '0', `"${name}": calls folded inside where there are some`);
  return {
    cell: cell && [Number(cell[1]), Number(cell[2])],
    value: value ? Number(value[1]) : null,
    repeat: repeat && { k: Number(repeat[1]), cell: [Number(repeat[2]), Number(repeat[3])] },
    read: /read from the table/.test(name),
    folded: folded ? Number(folded[1].replace(/,/g, '')) : 0,
  };
}

// Asserts that the tree shown at p, unfolded in full, is the native run's.
function assertTree(shown, run, p, what) {
  const at = `${what}, position ${p}`;
  const calls = [...run.calls.values()].filter((c) => c.step < p);
  assert.deepEqual(
      shown.map((n) => n.step), calls.map((c) => c.step), `${at}: the calls so far, in call order`);
  const path = run.pathAt(p);
  shown.forEach((node, k) => {
    const c = calls[k];
    const of = `${at}, the call at step ${c.step}`;
    const words = said(node.name);
    assert.equal(node.parent, c.parent, `${of}: drawn inside its caller`);
    assert.equal(node.level, c.depth, `${of}: its level`);
    assert.deepEqual(words.cell, [c.i, c.j], `${of}: its cell`);
    const returned = c.end !== null && c.end < p;
    assert.equal(words.value, returned ? c.value : null, `${of}: its value, once returned`);
    assert.deepEqual(
        words.repeat, !c.reused && c.before > 0 ? { k: c.before + 1, cell: [c.i, c.j] } : null,
        `${of}: a repeat`);
    assert.equal(
        node.classes.includes('repeat'), !c.reused && c.before > 0, `${of}: marked as a repeat`);
    assert.equal(words.read, c.reused && returned, `${of}: read from the table`);
    assert.equal(node.classes.includes('open'), path.includes(c.step), `${of}: marked as open`);
    assert.equal(node.current, c.step === path.at(-1), `${of}: the current call`);
    // Its marks, each for what the native run says of it, and no other.
    assert.deepEqual(
        [...node.classes].sort(),
        [
          'tree-node', path.includes(c.step) && 'open', c.step === path.at(-1) && 'current',
          !c.reused && c.before > 0 && 'repeat', c.reused && returned && 'reused',
          returned && 'returned'
        ].filter(Boolean)
            .sort(),
        `${of}: its marks`);
    assert.equal(
        shown[k + 1]?.owner === k, node.expanded === 'true',
        `${of}: its calls below it where unfolded`);
    assert.equal(
        node.visible,
        (node.expanded === null       ? '' :
             node.expanded === 'true' ? '▾' :
                                        '▸') +
            node.name,
        `${of}: what shows is what it is named`);
  });
}

const pairs = [['ABCB', 'BDCB'], ['GOOD', 'GUTEN'], ['AB', 'XY'], ['née', 'éne']];

describe('the call tree, against the native run', () => {
  test(
      'unfolded, its nodes and edges are the native calls and ' +
          'callers, at each position, forwards and back',
      async () => {
        const page = await openSteps();
        for (const [x, y] of pairs) {
          const what = `"${x}" against "${y}"`;
          await recordSteps(page, x, y);
          const run = native('plain', x, y);
          await page.locator(main).getByRole('button', { name: 'Unfold all' }).click();
          const count = run.steps.length;
          const checked = [0, 1, 2, 7, Math.floor(count / 3), count - 1, count];
          for (const p of checked) {
            await slideTo(page, main, p);
            assertTree(await shownTree(page, main, run), run, p, what);
            // Before the first call the tree's box says there is none, and
            // only then.
            const boxWords = await page.locator(`${main} .tree-scroll`).innerText();
            assert.equal(
                /\bno call\b/i.test(boxWords), p === 0,
                `${what}, position ${p}: "${boxWords.slice(0, 40)}"`);
          }
          // Forwards, then back, step by step.
          const from = Math.floor(count / 2);
          await slideTo(page, main, from);
          for (let p = from + 1; p <= Math.min(from + 12, count); p++) {
            await press(page, main, 'ArrowRight', p);
            assertTree(await shownTree(page, main, run), run, p, `${what}, forwards`);
          }
          for (let p = Math.min(from + 11, count - 1); p >= Math.max(from - 12, 0); p--) {
            await press(page, main, 'ArrowLeft', p);
            assertTree(await shownTree(page, main, run), run, p, `${what}, back`);
          }
        }
        await page.close();
      });

  test('the repeats are marked exactly where the native run computes a cell again', async () => {
    const page = await openSteps();
    const [x, y] = ['ABCA', 'ACBB'];
    await recordSteps(page, x, y);
    const run = native('plain', x, y);
    await page.locator(way('plain')).getByRole('button', { name: 'Unfold all' }).click();
    await press(page, way('plain'), 'End', run.steps.length);
    const shown = await shownTree(page, way('plain'), run);
    const repeats = shown.filter((n) => n.classes.includes('repeat')).map((n) => n.step);
    const computedAgain = [...run.calls.values()].filter((c) => c.before > 0).map((c) => c.step);
    assert.ok(computedAgain.length > 10, 'the pair computes cells again');
    assert.deepEqual(repeats, computedAgain);
    assertTree(shown, run, run.steps.length, `"${x}" against "${y}", the plain way`);
    await page.close();
  });

  test(
      'memoised: the leaves read from the table are exactly the native reuses, and no call repeats',
      async () => {
        const page = await openSteps();
        for (const [x, y] of [['ABCBDAB', 'BDCABA'], ['kitten', 'sitting']]) {
          await recordSteps(page, x, y);
          const run = native('memoised', x, y);
          const root = way('memoised');
          await page.locator(root).getByRole('button', { name: 'Unfold all' }).click();
          const count = run.steps.length;
          assert.ok(
              run.steps.some(([kind]) => kind === Kind.reuse), 'the memoised run reads the table');
          for (const p of [Math.floor(count / 2), count]) {
            await slideTo(page, root, p);
            const shown = await shownTree(page, root, run);
            assertTree(shown, run, p, `"${x}" against "${y}", memoised`);
            const reads = shown.filter((n) => said(n.name).read);
            const reuses =
                [...run.calls.values()].filter((c) => c.reused && c.end < p).map((c) => c.step);
            assert.deepEqual(reads.map((n) => n.step), reuses);
            assert.deepEqual(
                shown.filter((n) => n.classes.includes('reused')).map((n) => n.step), reuses,
                'marked as read');
            for (const n of reads) assert.equal(n.expanded, null, 'a read is a leaf');
            assert.equal(shown.filter((n) => n.classes.includes('repeat')).length, 0);
          }
          // At a read's own call, before its return, it is not yet a read.
          const reads = [...run.calls.values()].filter((c) => c.reused);
          for (const c of [reads[0], reads[Math.floor(reads.length / 2)], reads.at(-1)]) {
            await slideTo(page, root, c.step + 1);
            assertTree(
                await shownTree(page, root, run), run, c.step + 1,
                `"${x}" against "${y}", memoised, at a read's call`);
            const node = (await shownTree(page, root, run)).find((n) => n.step === c.step);
            assert.ok(
                !node.classes.includes('reused'),
                `the call at step ${c.step} is marked as read before it returns`);
          }
        }
        await page.close();
      });

  test(
      'folded to the open calls, it draws them and the calls they ' +
          'made, and says how many calls each other holds',
      async () => {
        const page = await openSteps();
        const [x, y] = ['ABCBDA', 'BDCABA'];
        await recordSteps(page, x, y);
        const run = native('plain', x, y);
        const count = run.steps.length;
        for (const p of [3, Math.floor(count / 4), Math.floor(count / 2), count - 5, count]) {
          await slideTo(page, main, p);
          const shown = await shownTree(page, main, run);
          const path = run.pathAt(p);
          const near =
              [...run.calls.values()]
                  .filter((c) => c.step < p && (c.parent === null || path.includes(c.parent)))
                  .map((c) => c.step);
          assert.deepEqual(
              shown.map((n) => n.step), near,
              `position ${p}: the open calls and the calls they made`);
          for (const n of shown) {
            const inside =
                [...run.calls.values()]
                    .filter((c) => c.step < p && c.step !== n.step && isBelow(run, c, n.step))
                    .length;
            assert.equal(
                said(n.name).folded, path.includes(n.step) ? 0 : inside,
                `position ${p}, step ${n.step}: the calls folded inside`);
            assert.equal(n.expanded, inside === 0 ? null : String(path.includes(n.step)));
          }
        }
        await page.close();
      });
});

const isBelow = (run, c, ancestor) => {
  for (let p = c.parent; p !== null; p = run.calls.get(p).parent)
    if (p === ancestor) return true;
  return false;
};

// The call step of the main tree's item that has the focus, or null.
async function focusedStep(page, run) {
  const id = await page.evaluate(() => document.activeElement?.closest('[role="treeitem"]')?.id);
  return id ? (await shownTree(page, main, run)).find((n) => n.id === id).step : null;
}

describe('the call tree as its readers use it', () => {
  test(
      'by keyboard: a tree widget, its one tab stop on the current ' +
          'call; arrows move, fold and unfold, Enter goes to the call',
      async () => {
        const page = await openSteps();
        const [x, y] = ['ABCBDA', 'BDCABA'];
        await recordSteps(page, x, y);
        const run = native('plain', x, y);
        const p = Math.floor(run.steps.length / 2);
        await slideTo(page, main, p);
        const tree = page.locator(`${main} [role="tree"]`);
        // Every node but the tab stop out of the tab order.
        const stops = () => tree.locator('[role="treeitem"]:not([tabindex="-1"])');
        assert.equal(await stops().count(), 1, 'one tab stop');
        assert.equal(await stops().getAttribute('tabindex'), '0', 'in the tab order where it is');
        assert.equal(
            await stepOf(page, main, run, stops()), run.pathAt(p).at(-1), 'on the current call');
        await stops().focus();
        const order = async () => (await shownTree(page, main, run)).map((n) => n.step);
        // Up and Down walk the nodes as drawn; Home and End go to either end.
        let drawn = await order();
        let at = drawn.indexOf(await focusedStep(page, run));
        await page.keyboard.press('ArrowUp');
        assert.equal(await focusedStep(page, run), drawn[at - 1]);
        await page.keyboard.press('ArrowDown');
        await page.keyboard.press('ArrowDown');
        assert.equal(await focusedStep(page, run), drawn[Math.min(at + 1, drawn.length - 1)]);
        await page.keyboard.press('Home');
        assert.equal(await focusedStep(page, run), drawn[0]);
        await page.keyboard.press('End');
        assert.equal(await focusedStep(page, run), drawn.at(-1));
        assert.equal(
            await position(page, main), p, 'the tree\'s keys move in the tree, not the stepper');
        assert.equal(await stops().count(), 1, 'still one tab stop');
        // A key with Alt, Control or Meta held is not the tree's.
        for (const held of ['Alt', 'Control', 'Meta']) {
          await page.keyboard.press(`${held}+ArrowUp`);
          assert.equal(await focusedStep(page, run), drawn.at(-1), `${held}+↑ moves nowhere`);
        }
        // Right on a call that made none, and Left on the root folded, have
        // nowhere to go.
        const leaf = (await shownTree(page, main, run)).find((n) => n.expanded === null);
        await (await itemOf(page, main, run, leaf.step)).focus();
        await page.keyboard.press('ArrowRight');
        assert.equal(await focusedStep(page, run), leaf.step, 'Right on a call that made none');
        await page.keyboard.press('Home');
        await page.keyboard.press('ArrowLeft');
        assert.equal(
            (await shownTree(page, main, run))[0].expanded, 'false', 'Left folds the root');
        await page.keyboard.press('ArrowLeft');
        assert.equal(await focusedStep(page, run), drawn[0], 'Left on the root folded');
        await page.keyboard.press('ArrowRight');
        assert.deepEqual(await order(), drawn, 'Right unfolds the root as it was');
        // A folded call with calls inside: Right unfolds it, then enters it;
        // Left goes back to it, then folds it.
        // A folded call with two calls inside it made so far.
        const madeBy =
            (step) => [...run.calls.values()].filter((c) => c.parent === step && c.step < p).length;
        const folded = (await shownTree(page, main, run))
                           .find((n) => n.expanded === 'false' && madeBy(n.step) >= 2);
        assert.ok(folded, 'a folded call that made two');
        await (await itemOf(page, main, run, folded.step)).focus();
        await page.keyboard.press('ArrowRight');
        const unfolded = (await shownTree(page, main, run)).find((n) => n.step === folded.step);
        assert.equal(unfolded.expanded, 'true');
        const first = [...run.calls.values()].find((c) => c.parent === folded.step);
        assert.ok((await order()).includes(first.step), 'its calls drawn');
        await page.keyboard.press('ArrowRight');
        assert.equal(await focusedStep(page, run), first.step, 'Right enters its first call');
        await page.keyboard.press('ArrowLeft');
        assert.equal(await focusedStep(page, run), folded.step, 'Left goes to the caller');
        // Left, from a call drawn after a sibling's, goes to its caller, not
        // to the node above it.
        const drawnNow = await shownTree(page, main, run);
        const later = drawnNow.find(
            (n, k) => n.parent === folded.step && n.expanded !== 'true' && k > 0 &&
                drawnNow[k - 1].step !== folded.step);
        assert.ok(later, 'a call of the unfolded one drawn after another');
        await (await itemOf(page, main, run, later.step)).focus();
        await page.keyboard.press('ArrowLeft');
        assert.equal(
            await focusedStep(page, run), folded.step,
            'Left, from a later call, goes to the caller');
        await page.keyboard.press('ArrowLeft');
        assert.equal(
            (await shownTree(page, main, run)).find((n) => n.step === folded.step).expanded,
            'false');
        assert.ok(!(await order()).includes(first.step), 'its calls no longer drawn');
        assert.equal(await position(page, main), p);
        // Enter goes to the call's step: the stepper then says it is that call.
        await page.keyboard.press('Enter');
        await atPosition(page, main, folded.step + 1);
        const where = await page.locator(`${main} .stepper-where`).textContent();
        const call = where.match(/A call into LCS on \[(\d+)\]\[(\d+)\]/);
        const c = run.calls.get(folded.step);
        assert.deepEqual([Number(call[1]), Number(call[2])], [c.i, c.j]);
        assert.equal(await focusedStep(page, run), folded.step, 'the focus stays on the call');
        // The stepper's own keys still work with the focus in the tree but P.
        await page.keyboard.press('p');
        await untilPlaying(page, main, true);
        await page.keyboard.press('p');
        // Once the focus has left the tree, its tab stop goes back to the
        // current call, away from the node the reader was on.
        await slideTo(page, main, p);
        assert.equal(
            await page.evaluate(() => document.activeElement.type), 'range',
            'the focus stays on the slider as the tree is drawn');
        assert.equal(await stops().count(), 1, 'one tab stop, the focus elsewhere');
        assert.notEqual(folded.step, run.pathAt(p).at(-1), 'the node left is not the current call');
        assert.equal(
            await stepOf(page, main, run, stops()), run.pathAt(p).at(-1),
            'on the current call, not the one left');
        await page.close();
      });

  test(
      'playing with the focus on a call inside another, the focus ' +
          'goes to that call once it returns and folds, not to the ' +
          'page or the root',
      async () => {
        const page = await openSteps();
        const [x, y] = ['ABCBDA', 'BDCABA'];
        await recordSteps(page, x, y);
        const run = native('plain', x, y);
        // A call, not the first, that made calls and whose caller is still
        // open two steps past its return, when it folds.
        const calls = [...run.calls.values()];
        const a = calls.find(
            (c) => c.parent !== null && calls.some((k) => k.parent === c.step) &&
                run.calls.get(c.parent).end > c.end + 2);
        assert.ok(a, 'such a call');
        const inner = calls.filter((k) => k.parent === a.step).at(-1);
        await slideTo(page, main, a.end);
        await page.locator(`${main} select`).selectOption('1');
        await (await itemOf(page, main, run, inner.step)).focus();
        // Its node, kept from step to step: the focus lands on the node the
        // reader saw, not on one made again, which a screen reader would
        // announce as a new focus at each step.
        await (await itemOf(page, main, run, a.step)).evaluate((li) => (window.caller = li));
        await page.keyboard.press('p');
        await atPosition(page, main, a.end + 2);
        assert.equal(
            await focusedStep(page, run), a.step,
            'the focus on the call that folded its calls away');
        assert.ok(
            await page.evaluate(() => document.activeElement === window.caller),
            'on the node drawn before');
        await page.getByRole('button', { name: 'Pause' }).first().click();
        await page.close();
      });

  test(
      'its accessibility tree: each node named by its cell, its ' +
          'value once known and its repeat, nested under its caller',
      async () => {
        const page = await openSteps();
        const [x, y] = ['ABCA', 'ACBB'];
        await recordSteps(page, x, y);
        const run = native('plain', x, y);
        await page.locator(main).getByRole('button', { name: 'Unfold all' }).click();
        // The tree named for its stepper, as the stepper's slider is.
        const [, stepper] =
            (await page.locator(main).getByRole('slider').getAttribute('aria-label'))
                .match(/^Step, (.+)$/);
        for (const p of [Math.floor(run.steps.length / 2), run.steps.length]) {
          await slideTo(page, main, p);
          assert.equal(
              await page.getByRole('tree', { name: stepper }).count(), 1,
              `position ${p}: a tree named for ${stepper}`);
          // The tree as the browser exposes it, its box scrolled through half
          // a view at a time: each treeitem's name and level, and the
          // treeitem it is a call of, the nearest above it a level up.
          const items = await exposedTree(page, main);
          items.forEach((item, k) => {
            let owner = k - 1;
            while (owner >= 0 && items[owner].level >= item.level) owner--;
            item.parent = owner < 0 ? null : owner;
          });
          const calls = [...run.calls.values()].filter((c) => c.step < p);
          assert.equal(items.length, calls.length, `position ${p}: a treeitem a call`);
          items.forEach((item, k) => {
            const c = calls[k];
            const at = `position ${p}, the call at step ${c.step}`;
            const words = said(item.name);
            assert.equal(
                item.parent === null ? null : calls[item.parent].step, c.parent,
                `${at}: under its caller`);
            assert.deepEqual(words.cell, [c.i, c.j], `${at}: its cell`);
            assert.equal(
                words.value, c.end !== null && c.end < p ? c.value : null, `${at}: its value`);
            assert.deepEqual(
                words.repeat, c.before > 0 ? { k: c.before + 1, cell: [c.i, c.j] } : null,
                `${at}: its repeat`);
          });
          assert.ok(items.some((item) => said(item.name).repeat), 'repeats named');
        }
        await page.close();
      });

  test('the focus stays on the reader\'s node while its box scrolls it out of view', async () => {
    const page = await openSteps();
    const [x, y] = ['ABCBDABC', 'BDCABAB'];
    await recordSteps(page, x, y);
    const run = native('plain', x, y);
    await page.locator(main).getByRole('button', { name: 'Unfold all' }).click();
    await slideTo(page, main, Math.floor(run.steps.length / 2));
    await page.locator(`${main} [role="treeitem"][tabindex="0"]`).focus();
    const focused = await focusedStep(page, run);
    const box = page.locator(`${main} .tree-scroll`);
    const order = (await shownTree(page, main, run)).map((n) => n.step);
    // Scrolled as far from the node as the box goes, as a wheel scrolls it:
    // the node out of view, the focus on it, and its box where its row is,
    // the tree's row k (in rows of its own height from the tree's top, to
    // within half of one).
    const scrolledAway = async (k, what) => {
      const seen = await box.evaluate(async (b, k) => {
        const row = document.activeElement.getBoundingClientRect();
        const middle = b.getBoundingClientRect().top + b.clientHeight / 2;
        b.scrollTop = row.top > middle ? 0 : b.scrollHeight;
        await new Promise((done) => requestAnimationFrame(() => done()));
        const now = document.activeElement.getBoundingClientRect();
        const shown = b.getBoundingClientRect();
        const tree = b.querySelector('[role="tree"]').getBoundingClientRect();
        return {
          away: now.bottom < shown.top || now.top > shown.bottom,
          rows: (now.top - tree.top) / now.height - k
        };
      }, k);
      assert.equal(await focusedStep(page, run), order[k], `${what}: the focus on it`);
      assert.ok(seen.away, `${what}: scrolled out of the box's view`);
      assert.ok(Math.abs(seen.rows) < 0.5, `${what}: ${seen.rows} rows from its place`);
    };
    await scrolledAway(order.indexOf(focused), 'the current call');
    // Up goes on from it (the current call, the last drawn), to the node
    // drawn just above it, brought into view.
    assert.ok(order.indexOf(focused) > 0, 'a node above it');
    await page.keyboard.press('ArrowUp');
    assert.equal(await focusedStep(page, run), order[order.indexOf(focused) - 1], 'Up from it');
    const inside = await box.evaluate((b) => {
      const row = document.activeElement.firstElementChild.getBoundingClientRect();
      const shown = b.getBoundingClientRect();
      return row.top >= shown.top - 1 && row.bottom <= shown.bottom + 1;
    });
    assert.ok(inside, 'the node Up went to in the box\'s view');
    // The root, the first row, scrolled away above the view.
    await page.keyboard.press('Home');
    await scrolledAway(0, 'the root');
    await page.close();
  });

  test('a node clicked goes to its call\'s step; its toggle folds and unfolds it', async () => {
    const page = await openSteps();
    const [x, y] = ['ABCA', 'ACBB'];
    await recordSteps(page, x, y);
    const run = native('plain', x, y);
    await slideTo(page, main, run.steps.length);
    await page.locator(main).getByRole('button', { name: 'Unfold all' }).click();
    const repeat = [...run.calls.values()].find((c) => c.before > 0 && c.parent !== null);
    const item = await itemOf(page, main, run, repeat.step);
    // A click in the margin of its caller's calls, beside it, is on none of
    // them: at the margin's start, or just before its row does (a pixel
    // clear of where the row's box is snapped to the screen's).
    const expanded = await item.getAttribute('aria-expanded');
    const indent = await item.evaluate(
        (li) =>
            li.firstElementChild.getBoundingClientRect().left - li.getBoundingClientRect().left);
    for (const x of [2, Math.floor(indent) - 2]) {
      await item.click({ position: { x, y: 2 } });
      assert.equal(
          await position(page, main), run.steps.length, `a click beside the calls, ${x} px in`);
      assert.equal(await item.getAttribute('aria-expanded'), expanded, 'folds nothing');
    }
    // Its words clicked as a screen reader activates a node, by the click
    // alone, which moves no focus (it is on the slider): the focus goes to
    // the node, for the tree's keys to go on from.
    await page.locator(`${main} input[type="range"]`).focus();
    await item.locator('.tree-name').first().dispatchEvent('click');
    await atPosition(page, main, repeat.step + 1);
    const call = (await page.locator(`${main} .stepper-where`).textContent())
                     .match(/A call into LCS on \[(\d+)\]\[(\d+)\]/);
    assert.deepEqual([Number(call[1]), Number(call[2])], [repeat.i, repeat.j]);
    assert.equal(await focusedStep(page, run), repeat.step, 'the focus on the node clicked');
    // Its caller's toggle folds it away, and unfolds it again.
    const caller = await itemOf(page, main, run, repeat.parent);
    await caller.locator('.tree-toggle').first().click();
    assert.equal(await caller.getAttribute('aria-expanded'), 'false');
    assert.equal(await item.count(), 0);
    assert.equal(await position(page, main), repeat.step + 1, 'folding goes nowhere');
    await caller.locator('.tree-toggle').first().click();
    assert.equal(await caller.getAttribute('aria-expanded'), 'true');
    assert.equal(await item.count(), 1);
    // A click past its caller's words, on the rest of the caller's row, goes
    // to the caller's step.
    const past = await caller.evaluate(
        (li) => li.firstElementChild.offsetLeft + li.firstElementChild.offsetWidth + 10);
    assert.ok(past < (await caller.boundingBox()).width, 'the row goes on past its words');
    await caller.click({ position: { x: past, y: 4 } });
    await atPosition(page, main, repeat.parent + 1);
    await page.close();
  });

  test('it follows the current call in its own box, never scrolling the page', async () => {
    const page = await openSteps();
    const [x, y] = ['ABCBDABC', 'BDCABAB'];
    await recordSteps(page, x, y);
    const run = native('plain', x, y);
    await page.locator(main).getByRole('button', { name: 'Unfold all' }).click();
    const box = page.locator(`${main} .tree-scroll`);
    await box.scrollIntoViewIfNeeded();
    const pageScroll = await page.evaluate(() => window.scrollY);
    const count = run.steps.length;
    for (const p of [Math.floor(count / 2), count - 3, Math.floor(count / 4) * 3, 40]) {
      await slideTo(page, main, p);
      for (const key of ['ArrowRight', 'ArrowLeft']) {
        await press(page, main, key, key === 'ArrowRight' ? p + 1 : p);
        const seen = await box.evaluate((b) => {
          const row = b.querySelector('[aria-current="step"] > .tree-row').getBoundingClientRect();
          const shown = b.getBoundingClientRect();
          return {
            inside: row.top >= shown.top - 1 && row.bottom <= shown.bottom + 1,
            tall: b.scrollHeight > b.clientHeight
          };
        });
        assert.ok(seen.tall, 'the tree is taller than its box');
        assert.ok(seen.inside, `position ${p}: the current call in view`);
        assert.equal(
            await page.evaluate(() => window.scrollY), pageScroll, 'the page did not scroll');
      }
    }
    // A current call already in view, mid-box, is left where it is: one
    // just returned, with calls drawn above it and its own below.
    const calls = [...run.calls.values()];
    const mid = calls.find(
        (c) => calls.filter((d) => d.step < c.step).length >= 20 &&
            calls.filter((d) => d.step > c.step && d.step < c.end).length >= 40);
    assert.ok(mid, 'such a call');
    await slideTo(page, main, mid.end + 1);
    const [wanted, scrolled] = await box.evaluate((b) => {
      const row = b.querySelector('[aria-current="step"] > .tree-row').getBoundingClientRect();
      const top = row.top - b.getBoundingClientRect().top - b.clientTop + b.scrollTop;
      b.scrollTop = top - (b.clientHeight - row.height) / 2;
      return [top - (b.clientHeight - row.height) / 2, b.scrollTop];
    });
    assert.ok(Math.abs(wanted - scrolled) < 1, `the current call mid-box: ${wanted}, ${scrolled}`);
    await page.locator(main).getByRole('button', { name: 'Unfold all' }).click();
    assert.equal(await box.evaluate((b) => b.scrollTop), scrolled, 'the box left as it was');
    // A node folded, the reader having scrolled the current call out of
    // view, above it, leaves the box where the reader scrolled it, its view
    // drawn: a call as far below the current one as can be, at the top of
    // the view, with rows enough below it that its box can stay.
    const rows = await shownTree(page, main, run);
    const here = rows.findIndex((n) => n.current);
    const [height, view] = [rows[1].top - rows[0].top, await box.evaluate((b) => b.clientHeight)];
    const inside = (k) => rows.slice(k + 1).findIndex((n) => n.level <= rows[k].level);
    const k = rows.findLastIndex(
        (n, k) => (k - here) * height > view && n.expanded === 'true' &&
            !n.classes.includes('open') &&
            (rows.length - k - (inside(k) < 0 ? rows.length - k - 1 : inside(k))) * height >
                view + height);
    assert.ok(k >= 0, 'such a call');
    const top = await box.evaluate(async (b, top) => {
      b.scrollTop = top;
      await new Promise((done) => requestAnimationFrame(() => done()));
      return b.scrollTop;
    }, rows[k].top);
    const folded = page.locator(`[id="${rows[k].id}"]`);
    await folded.locator('.tree-toggle').first().click();
    assert.equal(await folded.getAttribute('aria-expanded'), 'false', 'the call folded');
    assert.equal(await box.evaluate((b) => b.scrollTop), top, 'the fold left the box as it was');
    assert.equal(await box.evaluate(undrawn), null, 'the fold left the box\'s view drawn');
    // Its keys, too, scroll the box alone, with the box half off the screen.
    await page.locator(`${main} [role="treeitem"][tabindex="0"]`).focus();
    const below = await box.evaluate((b) => {
      window.scrollBy(0, b.getBoundingClientRect().top + 60 - window.innerHeight);
      return window.scrollY;
    });
    for (const key of ['End', 'Home', 'End']) {
      await page.keyboard.press(key);
      const inside = await box.evaluate((b) => {
        const row = document.activeElement.firstElementChild.getBoundingClientRect();
        const shown = b.getBoundingClientRect();
        return row.top >= shown.top - 1 && row.bottom <= shown.bottom + 1;
      });
      assert.ok(inside, `${key}: the node it went to in the box's view`);
      assert.equal(await page.evaluate(() => window.scrollY), below, `${key}: the page stayed`);
    }
    // A row the box's lower edge cuts, once gone to, is scrolled wholly into
    // view.
    await page.keyboard.press('Home');
    const cut = await box.evaluate(async (b) => {
      const height = document.activeElement.getBoundingClientRect().height;
      const k = Math.ceil(b.clientHeight / height) + 2;
      b.scrollTop = (k + 1) * height - b.clientHeight - 5;
      await new Promise((done) => requestAnimationFrame(() => done()));
      const lower = b.getBoundingClientRect().top + b.clientTop + b.clientHeight;
      const rows = [...b.querySelectorAll('[role="treeitem"]:not(.apart)')];
      const at = rows.findIndex((li) => li.getBoundingClientRect().bottom > lower + 1);
      rows[at - 1].focus({ preventScroll: true });
      return rows[at].getBoundingClientRect().bottom - lower;
    });
    assert.ok(cut > 2, `the next row ${cut} px below the box's view`);
    await page.keyboard.press('ArrowDown');
    const shown = await box.evaluate((b) => {
      const row = document.activeElement.getBoundingClientRect();
      const lower = b.getBoundingClientRect().top + b.clientTop + b.clientHeight;
      return lower - row.bottom;
    });
    assert.ok(shown >= -1, `the row gone to ends ${- shown} px below the box's view`);
    await page.close();
  });

  test(
      'a scroll just after a step draws the rows it brings into view, ' +
          'from the tree\'s top and from its bottom; a scroll far off, ' +
          'rows past its view too; one just before a step is kept',
      async () => {
        const page = await openSteps();
        const [x, y] = ['ABCBDABC', 'BDCABAB'];
        await recordSteps(page, x, y);
        const run = native('plain', x, y);
        await page.locator(main).getByRole('button', { name: 'Unfold all' }).click();
        const box = page.locator(`${main} .tree-scroll`);
        await box.scrollIntoViewIfNeeded();
        // The run's end, its first call returning, scrolls the box to its
        // top; its last call, to its bottom: each a jump from the other,
        // whose rows it leaves. Each is scrolled on from there.
        const count = run.steps.length;
        const last = Math.max(...[...run.calls.values()].map((c) => c.step));
        for (const [from, p, by] of [[last + 1, count, 0.5], [count, last + 1, -0.5]]) {
          await slideTo(page, main, from);
          const gap = await box.evaluate(undrawn, { p, by });
          await atPosition(page, main, p);
          assert.equal(gap, null, `step ${p}, scrolled by ${by} of a view: the view drawn`);
        }
        // Scrolled far from there, as a scroll bar is dragged, its scroll
        // draws rows past the view each way too, for a screen reader to
        // read on from the rows in view.
        const past = await box.evaluate(async (b) => {
          b.scrollTop = (b.scrollHeight - b.clientHeight) / 2;
          await new Promise((done) => b.addEventListener('scroll', done, { once: true }));
          const shown = b.getBoundingClientRect();
          const rows = [...b.querySelectorAll('[role="treeitem"]:not(.apart)')].map(
              (li) => li.getBoundingClientRect());
          return {
            above: rows.some((row) => row.bottom <= shown.top),
            below: rows.some((row) => row.top >= shown.bottom)
          };
        });
        assert.deepEqual(past, { above: true, below: true }, 'rows drawn past the view');
        // A reader's scroll made just before a step, whose current call it
        // leaves in view, is kept: a call's one call returning, the last row
        // drawn, the box at its bottom; scrolled up a little; and the step to
        // the call's own return, the row above.
        const calls = [...run.calls.values()];
        const only = calls.findLast((d) => {
          const c = run.calls.get(d.parent);
          return c && c.end === d.end + 1 && calls.filter((e) => e.parent === c.step).length === 1;
        });
        assert.ok(only, 'such a call');
        await slideTo(page, main, only.end + 1);
        const scrolls = await box.evaluate(async (b, p) => {
          b.scrollTop -= 4;
          const wanted = b.scrollTop;
          const slider = b.closest('#steps-main').querySelector('input[type="range"]');
          slider.value = String(p);
          slider.dispatchEvent(new Event('input', { bubbles: true }));
          await new Promise((done) => requestAnimationFrame(() => done()));
          return [wanted, b.scrollTop];
        }, only.end + 2);
        await atPosition(page, main, only.end + 2);
        assert.equal(scrolls[1], scrolls[0], 'the reader\'s scroll kept');
        await page.close();
      });

  test('on a narrow screen, its box scrolls sideways to a deep call, and back', async () => {
    const page = await openSteps('', 400);
    const [x, y] = ['ABCBDABC', 'BDCABAB'];
    await recordSteps(page, x, y);
    const run = native('plain', x, y);
    const zoomIn = page.locator(main).getByRole('button', { name: 'Zoom the tree in' });
    while (await zoomIn.isEnabled()) await zoomIn.click();
    await page.locator(main).getByRole('button', { name: 'Unfold all' }).click();
    const box = page.locator(`${main} .tree-scroll`);
    const calls = [...run.calls.values()];
    const deepest = calls.reduce((a, c) => (c.depth > a.depth ? c : a));
    // Then the root's return, at the tree's left edge.
    const end = run.steps.length;
    for (const [p, what] of [[deepest.step + 1, 'the deepest call'], [end, 'the root']]) {
      await slideTo(page, main, p);
      const seen = await box.evaluate((b) => {
        const row = b.querySelector('[aria-current="step"] > .tree-row').getBoundingClientRect();
        return {
          start: row.left - b.getBoundingClientRect().left - b.clientLeft,
          width: b.clientWidth,
          wide: b.scrollWidth > b.clientWidth,
        };
      });
      assert.ok(seen.wide, `at ${what}: the tree wider than its box`);
      assert.ok(
          seen.start >= 0 && seen.start < seen.width,
          `${what}'s row starts in the box's view: ${JSON.stringify(seen)}`);
    }
    // The deepest call's row put where its start is in the box's view, mid-box
    // or at its very left edge, is left there as the tree is drawn again; put
    // where it starts just past the right edge, it is scrolled to.
    await slideTo(page, main, deepest.step + 1);
    const unfoldAll = page.locator(main).getByRole('button', { name: 'Unfold all' });
    for (const [where, at] of [
             ['mid-box', 0.5], ['at the left edge', 0], ['past the right edge', 1]]) {
      const put = await box.evaluate((b, share) => {
        const row = b.querySelector('[aria-current="step"] > .tree-row');
        const start = () =>
            row.getBoundingClientRect().left - b.getBoundingClientRect().left - b.clientLeft;
        const wanted = Math.floor(start() + b.scrollLeft - share * b.clientWidth);
        b.scrollLeft = wanted;
        return { wanted, scroll: b.scrollLeft, start: start(), width: b.clientWidth };
      }, at);
      assert.equal(put.scroll, put.wanted, `the deepest row ${where}: ${JSON.stringify(put)}`);
      await unfoldAll.click();
      const now = await box.evaluate((b) => {
        const row = b.querySelector('[aria-current="step"] > .tree-row');
        return {
          scroll: b.scrollLeft,
          start: row.getBoundingClientRect().left - b.getBoundingClientRect().left - b.clientLeft
        };
      });
      if (at < 1)
        assert.equal(now.scroll, put.scroll, `the deepest row ${where}: the box left as it was`);
      else
        assert.ok(
            now.start >= 0 && now.start < put.width,
            `the deepest row ${where}: scrolled to, ${JSON.stringify(now)}`);
    }
    await page.close();
  });

  test('scrolled to its top, its box scrolls sideways as far as its widest row', async () => {
    // The widest row, not drawn at the top: the deepest call, then one
    // that says the calls folded in it, above the deepest.
    for (const [x, y] of [['ABCBDABC', 'BDCABAB'], ['ABCABCABCABCAB', 'CBACBACBACBACBA']]) {
      const page = await openSteps('', 400);
      await recordSteps(page, x, y);
      await slideTo(page, main, native('plain', x, y).steps.length);
      await page.locator(main).getByRole('button', { name: 'Unfold all' }).click();
      const items = await treeItems(page, main);
      const widest = items.reduce((a, item) => (item.right > a.right ? item : a));
      const across = await page.locator(`${main} .tree-scroll`).evaluate(async (b) => {
        b.scrollTop = 0;
        await new Promise((done) => requestAnimationFrame(() => done()));
        return b.scrollWidth;
      });
      const deepest = Math.max(...items.map((item) => item.level));
      assert.ok(
          across >= widest.right - 1 && across <= widest.right + 8,
          `${x}, ${y}: ${across} px across at its top; the widest row ends at ${
              widest.right}, level ${widest.level} of ${deepest}: ${widest.name}`);
      await page.close();
    }
  });

  test(
      'its zoom makes its words larger and smaller, a size a press, ' +
          'each button disabled at its end',
      async () => {
        const page = await openSteps('&step=60');
        await atPosition(page, main, 60);
        const button = (name) =>
            page.locator(main).getByRole('button', { name: `Zoom the tree ${name}` });
        const size = () => page.locator(`${main} [role="treeitem"] .tree-name`)
                               .first()
                               .evaluate((e) => parseFloat(getComputedStyle(e).fontSize));
        const start = await size();
        for (const [name, grows] of [['in', true], ['out', false]]) {
          assert.equal(await button(name).isEnabled(), true, `zoom ${name} at first`);
          const sizes = [await size()];
          while (await button(name).isEnabled()) {
            await button(name).click();
            sizes.push(await size());
            const [before, after] = sizes.slice(-2);
            assert.ok(grows ? after > before : after < before, `zoom ${name}: ${sizes}`);
          }
          assert.equal(
              await button(grows ? 'out' : 'in').isEnabled(), true, `zoom ${name}: the other way`);
        }
        assert.ok((await size()) < start, 'zoomed out past the size it had');
        await page.close();
      });

  test('its tools each show their words or sign, none touching the next', async () => {
    const page = await openSteps('&step=60');
    await atPosition(page, main, 60);
    const tools = [];
    for (const name
             of ['Unfold all', 'Fold to the open calls', 'Zoom the tree out', 'Zoom the tree in'])
      tools.push(await page.locator(main).getByRole('button', { name }).evaluate((b) => {
        const { left, right, top, bottom } = b.getBoundingClientRect();
        return {
          name: b.getAttribute('aria-label'),
          text: b.innerText.trim(),
          left,
          right,
          top,
          bottom
        };
      }));
    const [, , out, zoomIn] = tools.map((tool) => tool.text);
    assert.deepEqual([out, zoomIn], ['−', '+'], 'the zoom\'s signs, minus and plus');
    for (const tool of tools) assert.notEqual(tool.text, '', `${tool.name}: what it shows`);
    // Each apart from the one before it on its line.
    for (const [before, tool] of tools.slice(1).map((tool, k) => [tools[k], tool]))
      if (tool.top < before.bottom)
        assert.ok(
            tool.left > before.right,
            `${tool.name}: apart from ${before.name}: ${JSON.stringify([before, tool])}`);
    await page.close();
  });

  test('no axe-core violation with the trees showing, folded and unfolded', async () => {
    const page = await openSteps('&step=60&ways=40,30,17');
    await atPosition(page, main, 60);
    await assertAccessible(page, 'the steppers with their trees at step 60');
    await page.locator(main).getByRole('button', { name: 'Unfold all' }).click();
    await page.locator(way('memoised')).getByRole('button', { name: 'Unfold all' }).click();
    await assertAccessible(page, 'the trees unfolded');
    await page.close();
  });
});

describe('the call tree near the stepper\'s bound', () => {
  // Asserts that the tree drawn at position p, unfolded in full, spends its
  // budget of limit calls beyond the open calls' own as it says: at most
  // that many drawn, and no call left folded whose calls would have fit in
  // what was left; returns what was left.
  function assertBudget(all, run, p, limit) {
    const open = new Set(all.filter((n) => n.classes.includes('open')).map((n) => n.step));
    const beyond = all.filter((n) => n.parent !== null && !open.has(n.parent)).length;
    assert.ok(beyond <= limit, `position ${p}: ${beyond} calls drawn beyond the open calls' own`);
    const madeBy = new Map();
    for (const c of run.calls.values())
      if (c.step < p && c.parent !== null) madeBy.set(c.parent, (madeBy.get(c.parent) ?? 0) + 1);
    const left = all.filter((n) => n.expanded === 'false' && !open.has(n.step));
    assert.ok(left.length > 0, `position ${p}: calls left folded`);
    for (const n of left)
      assert.ok(
          beyond + madeBy.get(n.step) > limit,
          `position ${p}: the call at step ${n.step} left folded, its ${
              madeBy.get(n.step)} calls within the ${limit - beyond} left`);
    return limit - beyond;
  }

  test('at its budget\'s edge, a call whose calls just fit is unfolded', async () => {
    const page = await openSteps();
    // A pair whose whole tree, unfolded, spends the budget to its last call.
    const [x, y] = ['CDBBDDBBACADAC', 'BCDDDBDC'];
    const run = native('plain', x, y);
    await recordSteps(page, x, y);
    await page.locator(main).getByRole('button', { name: 'Unfold all' }).click();
    const count = run.steps.length;
    const left = [];
    for (let k = 0; k <= 16; k++) {
      const p = Math.floor(count / 4 + (k * 3 * count) / 64);
      await slideTo(page, main, p);
      const limited = (await page.locator(`${main} .tree-note`).textContent())
                          .replace(/(\d),(?=\d)/g, '$1')
                          .match(/past the (\d+) the tree draws at once\.$/);
      assert.ok(limited, `position ${p}: it says what it leaves folded`);
      left.push(assertBudget(await shownTree(page, main, run), run, p, Number(limited[1])));
    }
    assert.ok(
        left.includes(0),
        `the budget spent to the last call at some position: left ${left.join(', ')}`);
    await page.close();
  });
  // n steps by the stepper's keys, two forward and one back in turn, each
  // handled before the next is pressed. What a step costs is measured by
  // make explorer-cost (explorer/cost/steps.mjs), not here.
  const keySteps = (page, root, n) => page.locator(root).evaluate((r, steps) => {
    const button = r.querySelector('.stepper-controls button:nth-of-type(2)');
    for (let k = 0; k < steps; k++)
      button.dispatchEvent(new KeyboardEvent(
          'keydown', { key: k % 3 === 2 ? 'ArrowLeft' : 'ArrowRight', bubbles: true }));
  }, n);

  test('at over 18,000 calls it draws the calls it needs, says what it leaves folded', async () => {
    const page = await openSteps();
    const [x, y] = ['ABCDEFGHIJKLMN', 'OPQRJ'];
    const run = native('plain', x, y);
    assert.ok(run.calls.size > 18000, `${run.calls.size} calls`);
    await recordSteps(page, x, y);
    const count = run.steps.length;
    const note = () => page.locator(`${main} .tree-note`).textContent();
    for (const p of [Math.floor(count / 2), count - 40]) {
      await slideTo(page, main, p);
      await keySteps(page, main, 60);
      const shown = await shownTree(page, main, run);
      const at = await position(page, main);
      const path = run.pathAt(at);
      assert.ok(shown.length <= 2 * path.length + 1, `folded, ${shown.length} nodes drawn`);
      const words = (await note()).replace(/(\d),(?=\d)/g, '$1');
      assert.match(
          words,
          new RegExp(
              `^${[...run.calls.values()].filter((c) => c.step < at).length} calls so far, of ${
                  run.calls.size} calls in the run\\.$`));
      await page.locator(main).getByRole('button', { name: 'Unfold all' }).click();
      await keySteps(page, main, 60);
      const all = await shownTree(page, main, run);
      const limited =
          (await note())
              .replace(/(\d),(?=\d)/g, '$1')
              .match(/; (\d+) calls left folded, past the (\d+) the tree draws at once\.$/);
      assert.ok(limited, 'unfolded, it says what it leaves folded');
      const now = await position(page, main);
      const made = [...run.calls.values()].filter((c) => c.step < now).length;
      assert.ok(
          all.length <= Number(limited[2]) + 2 * run.pathAt(now).length + 1,
          `unfolded, ${all.length} nodes drawn`);
      assert.equal(
          all.length + all.reduce((sum, n) => sum + said(n.name).folded, 0), made,
          'each call drawn or counted folded');
      assert.equal(Number(limited[1]), made - all.length, 'left folded: the calls not drawn');
      // The calls open there, drawn unfolded whatever the budget has left:
      // each a level below the one before, by its cell, the current call
      // the last.
      const openCalls = run.pathAt(now).map((step) => run.calls.get(step));
      const calledYet =
          (c) => [...run.calls.values()].some((d) => d.parent === c.step && d.step < now);
      assert.deepEqual(
          all.filter((n) => n.classes.includes('open'))
              .map((n) => [n.level, said(n.name).cell, n.expanded, n.current]),
          openCalls.map(
              (c, k) =>
                  [c.depth, [c.i, c.j], calledYet(c) ? 'true' : null, k === openCalls.length - 1]),
          'the open calls, unfolded');
      assertBudget(all, run, now, Number(limited[2]));
      await page.locator(main).getByRole('button', { name: 'Fold to the open calls' }).click();
    }
    await page.close();
  });
});

describe('RecurrenceSum\'s call tree', () => {
  test(
      'a chain: each call inside its caller, each value the native ' +
          'RecurrenceSum\'s on its tail once returned',
      async () => {
        const page = await openSteps();
        const root = '#steps-sum';
        const values = Array.from({ length: derived.sumDemo.size }, (_, k) => k + 1);
        const n = 50;  // sums past 999, shown with separators
        await page.getByLabel('Elements summed, n').fill(String(n));
        await page.getByRole('button', { name: 'Step the sum' }).click();
        await page.waitForFunction(
            ([r, c]) => document.querySelector(`${r} input[type="range"]`).max === String(c),
            [root, 2 * n]);
        const [{ tails }] = oracleJson('sum', String(n), ...values.map(String));
        // Its calls: the first n steps each call on the tail of the one before.
        const run = {
          calls: new Map(
              Array.from({ length: n }, (_, k) => [k, { step: k, parent: k ? k - 1 : null }]))
        };
        await page.locator(root).getByRole('button', { name: 'Unfold all' }).click();
        for (const p of [0, 1, 2, n - 1, n, n + 1, n + 2, 2 * n - 20, 2 * n - 1, 2 * n, 40, 3]) {
          await slideTo(page, root, p);
          // Its box follows the current call (none before the first step).
          const inside = await page.locator(`${root} .tree-scroll`).evaluate((b) => {
            const row =
                b.querySelector('[aria-current="step"] > .tree-row')?.getBoundingClientRect();
            const shown = b.getBoundingClientRect();
            return row ? row.top >= shown.top - 1 && row.bottom <= shown.bottom + 1 : null;
          });
          assert.equal(
              inside, p ? true : null, `position ${p}: the current call in its box's view`);
          const shown = await shownTree(page, root, run);
          const called = Math.min(p, n);
          assert.equal(shown.length, called, `position ${p}: the calls so far`);
          shown.forEach((node, k) => {
            const at = `position ${p}, the call on Data + ${k}`;
            const call =
                node.name.match(/^RecurrenceSum\(Data \+ (\d+), (\d+)\)(?: = (-?[\d,]+))?/);
            assert.deepEqual([Number(call[1]), Number(call[2])], [k, n - k], at);
            assert.equal(
                node.parent === null ? null : shown.findIndex((m) => m.step === node.parent),
                k ? k - 1 : null, `${at}: inside its caller`);
            // The call on Data + k returns at step 2n - k - 1.
            assert.equal(
                call[3] === undefined ? null : Number(call[3].replace(/,/g, '')),
                p >= 2 * n - k ? tails[k] : null, `${at}: its value`);
          });
        }
        // A call clicked, or its node's Enter, goes to its step.
        const nodeAt = (step) => itemOf(page, root, run, step);
        await (await nodeAt(1)).locator('.tree-name').first().click();
        await atPosition(page, root, 2);
        await (await nodeAt(0)).focus();
        await page.keyboard.press('Enter');
        await atPosition(page, root, 1);
        await page.close();
      });
});
