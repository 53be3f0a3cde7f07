// The call tree of a recorded run (page/call_tree.js), without a browser:
// against runs this file records itself, each step with the caller and the
// stack the recording knew when it made the step, the tree's nesting,
// values, repeats and reads must be the recording's, whether the steps name
// their parents or the tree derives them.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {CallTree, callTreeOf} from '../../page/call_tree.js';
import {StepReplay} from '../../page/replay.js';
import {Stride} from '../../page/slices.js';

// A layout of its own, its fields in another order than the compiled
// code's, as in replay.test.mjs.
const layout = {
  ints: 6,
  fields: { value: 0, kind: 1, parent: 2, j: 3, depth: 4, i: 5 },
  kinds: { call: 3, return: 0, reuse: 1, fill: 2 },
  unwritten: -7
};
const { call, return: ret, reuse, fill } = layout.kinds;

function random(seed) {
  let s = seed;
  return (n) => ((s = (s * 1103515245 + 12345) % 2147483648) % n);
}

// Records the recursion on cells [i][j] of two strings: each call, its
// return or its read of a cell already computed (where memoised), with its
// caller's call step, and at each step the stack of call steps open during
// it and, for each call, how many times its cell had been computed before.
function recorded(x, y, memoised) {
  const steps = [];
  const stacks = [];
  const computedBefore = new Map();  // call step to computations of its cell before it
  const computations = new Map();
  const table = new Map();
  const open = [];
  const push = (step) => {
    steps.push(step);
    stacks.push([...open]);
  };
  const visit = (i, j, caller) => {
    const me = steps.length;
    open.push(me);
    push({ kind: call, i, j, depth: open.length - 1, parent: caller });
    const key = `${i},${j}`;
    computedBefore.set(me, computations.get(key) ?? 0);
    let value;
    if (memoised && table.has(key)) {
      push({ kind: reuse, i, j, depth: open.length - 1, value: table.get(key), parent: me });
      open.pop();
      return table.get(key);
    }
    if (i === 0 || j === 0) value = 0;
    else if (x[i - 1] === y[j - 1]) value = visit(i - 1, j - 1, me) + 1;
    else value = Math.max(visit(i - 1, j, me), visit(i, j - 1, me));
    table.set(key, value);
    computations.set(key, (computations.get(key) ?? 0) + 1);
    push({ kind: ret, i, j, depth: open.length - 1, value, parent: me });
    open.pop();
    return value;
  };
  visit(x.length, y.length, -1);
  return { steps, stacks, computedBefore };
}

// Steps as ints in the layout, with their parents or without (0 in place).
function replayOf(steps, rows, columns, withParents) {
  const ints = new Int32Array(steps.length * layout.ints);
  steps.forEach((step, k) => {
    for (const [name, offset] of Object.entries(layout.fields))
      ints[k * layout.ints + offset] = step[name] ?? 0;
  });
  const fields = {...layout.fields };
  if (!withParents) delete fields.parent;
  return new StepReplay(ints, {...layout, fields }, rows, columns);
}

function treeOf(steps, withParents) {
  const replay = replayOf(steps, 8, 8, withParents);
  return new CallTree(replay.count, (k) => replay.step(k), layout.kinds);
}

const pairs = (() => {
  const next = random(5);
  const word = () => Array.from({ length: 1 + next(5) }, () => 'ABC'[next(3)]).join('');
  return [
    ['ABCB', 'BDCB'], ['AB', 'XY'], ['A', 'A'], ...Array.from({ length: 6 }, () => [word(), word()])
  ];
})();

describe('the call tree', () => {
  for (const memoised of [false, true])
    for (const withParents of [false, true])
      test(
          `${memoised ? 'memoised' : 'plain'}, ${
              withParents ?
                  'parents named by the steps' :
                  'parents derived'}: each node is a call, under its caller, in call order`,
          () => {
            for (const [x, y] of pairs) {
              const { steps } = recorded(x, y, memoised);
              const tree = treeOf(steps, withParents);
              const calls = steps.flatMap((s, k) => (s.kind === call ? [k] : []));
              assert.deepEqual(
                  tree.nodes.map((n) => n.call), calls, `${x} ${y}: one node a call, in order`);
              for (const node of tree.nodes) {
                const step = steps[node.call];
                const at = `${x} ${y}, the call at step ${node.call}`;
                assert.deepEqual([node.i, node.j, node.depth], [step.i, step.j, step.depth], at);
                assert.equal(node.parent ? node.parent.call : -1, step.parent, `${at}: its caller`);
                const made =
                    steps.flatMap((s, k) => (s.kind === call && s.parent === node.call ? [k] : []));
                assert.deepEqual(
                    node.children.map((c) => c.call), made, `${at}: its calls, in order`);
                const end = steps.findIndex((s) => s.kind !== call && s.parent === node.call);
                assert.equal(node.end, end, `${at}: where it returns`);
                assert.equal(node.value, steps[end].value, `${at}: what it returns`);
                assert.equal(tree.nodeAt(end), node);
                assert.equal(tree.nodeAt(node.call), node);
              }
              assert.equal(tree.root, tree.nodes[0], `${x} ${y}: the root is the first call`);
              assert.equal(tree.nodeAt(-1), null, `${x} ${y}: no step before the first`);
              assert.equal(tree.nodeAt(steps.length), null, `${x} ${y}: no step after the last`);
            }
          });

  test(
      'a run cut short: its calls so far, under the same callers; ' +
          'those yet to return end at -1, with no value, not reused',
      () => {
        for (const memoised of [false, true])
          for (const withParents of [false, true])
            for (const [x, y] of pairs.slice(0, 5)) {
              const { steps } = recorded(x, y, memoised);
              const whole = treeOf(steps, withParents);
              for (let p = 0; p < steps.length; p++) {
                const tree = treeOf(steps.slice(0, p), withParents);
                const at = `${x} ${y} cut at ${p}${memoised ? ', memoised' : ''}${
                    withParents ? ', parents named' : ''}`;
                assert.equal(tree.root, p ? tree.nodes[0] : null, `${at}: the root`);
                assert.deepEqual(
                    tree.nodes.map((n) => n.call),
                    whole.nodes.filter((n) => n.call < p).map((n) => n.call), at);
                for (const node of tree.nodes) {
                  const full = whole.nodes[node.id];
                  const done = full.end < p;
                  const of = `${at}, the call at step ${node.call}`;
                  assert.equal(
                      node.parent ? node.parent.call : -1, full.parent ? full.parent.call : -1,
                      `${of}: its caller`);
                  assert.deepEqual(
                      [node.end, node.value, node.reused],
                      done ? [full.end, full.value, full.reused] : [-1, null, false], of);
                  assert.equal(tree.returned(node, p), done, `${of}: returned`);
                }
              }
            }
      });

  // Steps as objects, a step naming its parent or not.
  const callOf = (parent) => ({ kind: call, i: 1, j: 2, parent });
  const returnOf = (parent, value = 4) => ({ kind: ret, i: 1, j: 2, value, parent });
  const treeOfSteps = (steps) => new CallTree(steps.length, (k) => steps[k], layout.kinds);

  test(
      "the nesting is the steps' own where they name it, else the order of calls and returns'",
      () => {
        const cases = [
          {
            name:
                'named, a call under a caller not innermost and a return from a call not innermost',
            steps: [callOf(-1), callOf(0), callOf(0), returnOf(1), returnOf(2), returnOf(0)],
            callers: [-1, 0, 0],
            ends: [5, 3, 4]
          },
          {
            name: 'a named return closes its call for the unnamed steps after it',
            steps: [callOf(), callOf(0), returnOf(1), callOf(), returnOf(), returnOf()],
            callers: [-1, 0, 0],
            ends: [5, 2, 4]
          },
          {
            name: 'unnamed after a named return from an outer call: the inner call stays open',
            steps: [callOf(), callOf(), returnOf(0), callOf(), returnOf(), returnOf()],
            callers: [-1, 0, 1],
            ends: [2, 5, 4]
          },
        ];
        for (const { name, steps, callers, ends } of cases) {
          const tree = treeOfSteps(steps);
          assert.deepEqual(
              tree.nodes.map((n) => (n.parent ? n.parent.call : -1)), callers,
              `${name}: the callers`);
          assert.deepEqual(tree.nodes.map((n) => n.end), ends, `${name}: the returns`);
          for (const node of tree.nodes)
            assert.deepEqual(
                node.children.map((c) => c.call),
                tree.nodes.filter((n) => n.parent === node).map((n) => n.call), name);
        }
      });

  test('a return or a reuse from no open call throws, naming its step', () => {
    const reuseOf = (parent) => ({ kind: reuse, i: 1, j: 2, value: 4, parent });
    const cases = [
      { name: 'a return first', steps: [returnOf()], step: 0 },
      {
        name: 'a return after all have returned',
        steps: [callOf(), returnOf(), returnOf()],
        step: 2
      },
      {
        name: 'a reuse after all have returned',
        steps: [callOf(), callOf(), reuseOf(), returnOf(), reuseOf()],
        step: 4
      },
      {
        name: 'a return naming a step that is no call',
        steps: [callOf(-1), { kind: fill, i: 0, j: 0, value: 1 }, returnOf(1)],
        step: 2
      },
      {
        name: 'a second return naming the same call',
        steps: [callOf(-1), callOf(0), returnOf(1), returnOf(1), returnOf(0)],
        step: 3
      },
    ];
    for (const { name, steps, step } of cases)
      assert.throws(
          () => treeOfSteps(steps), { message: `step ${step} returns from no open call` }, name);
  });

  test(
      'a repeat is exactly a call that computes a cell computed ' +
          'before it, the how-manyth computation said',
      () => {
        let repeats = 0;
        for (const [x, y] of pairs) {
          const { steps, computedBefore } = recorded(x, y, false);
          const tree = treeOf(steps, false);
          let ofTree = 0;
          for (const node of tree.nodes) {
            const before = computedBefore.get(node.call);
            assert.equal(node.computation, before + 1, `${x} ${y}, step ${node.call}`);
            assert.equal(new CallTree(0, null, layout.kinds).isRepeat(node), before > 0);
            ofTree += before > 0;
          }
          assert.deepEqual(
              [tree.repeats, tree.reads], [ofTree, 0],
              `${x} ${y}: the tree's count of repeats and reads`);
          repeats += ofTree;
        }
        assert.ok(repeats > 10, 'the pairs repeat cells');
      });

  test(
      'memoised: the reads from the table are leaves, and exactly ' +
          'the reuse steps; no cell computed twice',
      () => {
        for (const [x, y] of pairs) {
          const { steps } = recorded(x, y, true);
          const tree = treeOf(steps, false);
          const reads = steps.flatMap((s) => (s.kind === reuse ? [s.parent] : []));
          assert.deepEqual(
              tree.nodes.filter((n) => n.reused).map((n) => n.call), reads, `${x} ${y}`);
          assert.deepEqual(
              [tree.reads, tree.repeats], [reads.length, 0],
              `${x} ${y}: the tree's count of reads and repeats`);
          for (const node of tree.nodes) {
            if (node.reused) assert.deepEqual([node.children.length, node.computation], [0, 0]);
            else
              assert.equal(node.computation, 1, `${x} ${y}: [${node.i}][${node.j}] computed once`);
          }
        }
      });

  test(
      'at each position: the path is the stack during the step ' +
          'before it; the calls so far, returned or not',
      () => {
        for (const memoised of [false, true])
          for (const [x, y] of pairs) {
            const { steps, stacks } = recorded(x, y, memoised);
            const tree = treeOf(steps, false);
            for (let p = 0; p <= steps.length; p++) {
              const at = `${x} ${y}, position ${p}`;
              assert.deepEqual(tree.pathAt(p).map((n) => n.call), p ? stacks[p - 1] : [], at);
              assert.equal(
                  tree.calledBy[p], steps.slice(0, p).filter((s) => s.kind === call).length, at);
              const open = tree.innermostOpen(p);
              const stillOpen = p ? stacks[p - 1].filter((c) => tree.nodeAt(c).end >= p) : [];
              assert.equal(
                  open ? open.call : undefined, stillOpen.at(-1),
                  `${at}: the innermost call yet to return`);
              for (const node of tree.nodes) {
                assert.equal(tree.called(node, p), node.call < p);
                assert.equal(
                    tree.returned(node, p),
                    steps.slice(0, p).some((s) => s.kind !== call && s.parent === node.call),
                    `${at}: [${node.i}][${node.j}] returned`);
                assert.deepEqual(
                    tree.childrenAt(node, p).map((c) => c.call),
                    node.children.filter((c) => c.call < p).map((c) => c.call));
                const below = (n) =>
                    n.children.reduce((sum, c) => sum + (c.call < p) + below(c), 0);
                assert.equal(
                    tree.descendantsAt(node, p), below(node),
                    `${at}: the calls below [${node.i}][${node.j}]`);
              }
            }
          }
      });

  test('fills make no node; a chain of calls makes a chain', () => {
    const n = 7;
    const steps = [{ kind: fill, i: 0, j: 0, value: 3 }];
    for (let k = 0; k < n; k++)
      steps.push({ kind: call, i: k, j: n - k, depth: k, parent: k ? steps.length - 1 : -1 });
    for (let k = n - 1; k >= 0; k--)
      steps.push({ kind: ret, i: k, j: n - k, depth: k, value: 10 * k, parent: k + 1 });
    const tree = treeOf(steps, false);
    assert.equal(tree.nodeAt(0), null);
    assert.equal(tree.nodes.length, n);
    tree.nodes.forEach((node, k) => {
      assert.equal(node.children.length, k < n - 1 ? 1 : 0);
      assert.equal(node.parent, k ? tree.nodes[k - 1] : null);
      assert.equal(node.value, 10 * k);
      assert.equal(node.end, 2 * n - k);
    });
    assert.deepEqual(tree.pathAt(n + 1).map((node) => node.id), [...Array(n).keys()]);
  });

  test(
      'a run the tree cannot hold throws rather than wrapping: a ' +
          'cell past 16 bits, or a chain deeper than that',
      () => {
        const treeOfSteps = (steps) => new CallTree(steps.length, (k) => steps[k], layout.kinds);
        for (const [i, j] of [[32768, 0], [0, 40000], [-32769, 0]])
          assert.throws(
              () => treeOfSteps([{ kind: call, i, j }, { kind: ret, i, j, value: 0 }]),
              /past what the tree holds/, `[${i}][${j}]`);
        assert.doesNotThrow(
            () => treeOfSteps(
                [{ kind: call, i: 32767, j: 32767 }, { kind: ret, i: 32767, j: 32767, value: 0 }]));
        const deep = 32768;
        const chain = [
          ...Array.from({ length: deep + 1 }, () => ({ kind: call, i: 0, j: 0 })),
          ...Array.from({ length: deep + 1 }, () => ({ kind: ret, i: 0, j: 0, value: 0 }))
        ];
        assert.throws(() => treeOfSteps(chain), /past what the tree holds/);
        assert.equal(
            treeOfSteps(chain.slice(1, -1)).node(deep - 1).depth, deep - 1, 'depth 32,767 held');
      });
});

test('made a slice at a time (callTreeOf), the tree is the one made at once', () => {
  // Sharing nothing: the most calls for its size, several slices of them.
  const { steps } = recorded('AAAAAAAA', 'BBBBBBBB', false);
  const replay = replayOf(steps, 10, 10, true);
  const stepAt = (k) => replay.step(k);
  let pauses = 0;
  const work = callTreeOf(replay.count, stepAt, layout.kinds);
  let next = work.next();
  for (; !next.done; next = work.next()) pauses++;
  const [sliced, whole] = [next.value, new CallTree(replay.count, stepAt, layout.kinds)];
  assert.ok(pauses > 2, `${steps.length} steps, ${pauses} pauses`);
  assert.deepEqual(sliced.field, whole.field);
  assert.deepEqual(
      [sliced.length, sliced.repeats, sliced.reads], [whole.length, whole.repeats, whole.reads]);
  assert.deepEqual(sliced.nodeOfStep, whole.nodeOfStep);
});

test(
    'made a slice at a time, no slice reads more than two ' +
        'strides of steps, and each pass over the nodes pauses every ' +
        'stride',
    () => {
      // Sharing nothing, nine bytes each: some 97,000 calls, strides of them.
      const { steps } = recorded('AAAAAAAAA', 'BBBBBBBBB', false);
      const replay = replayOf(steps, 10, 10, true);
      let read = 0;
      const work = callTreeOf(replay.count, (k) => (read++, replay.step(k)), layout.kinds);
      const slices = [];  // steps read in each slice
      let next;
      do {
        const before = read;
        next = work.next();
        slices.push(read - before);
      } while (!next.done);
      const tree = next.value;
      assert.equal(
          read, 2 * replay.count, 'each step read once to count the calls, once to link them');
      assert.ok(
          Math.max(...slices) <= 2 * Stride, `${Math.max(...slices)} steps read in one slice`);
      // After the last step read, the sizes and the computations: a pass each.
      const last = slices.findLastIndex((n) => n > 0);
      const after = slices.length - 1 - last;
      const perPass = Math.floor(tree.length / Stride) - 1;
      assert.ok(
          perPass >= 3 && after >= 2 * perPass,
          `${tree.length} nodes, ${after} pauses after the last step read`);
    });
