// The call tree's picture's layout (page/call_tree_layout.js), without a
// browser, against runs this file records itself: laid out plain, the
// drawn nodes never overlap in a layer, each caller sits over its calls,
// the open calls show theirs, and every call so far is drawn or counted in
// a folded node, whatever the budget; merged, the graph is the memoised
// run's, its cells and its calls (computing or reading) in its order.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {CallTree} from '../../page/call_tree.js';
import {cellPlace, EdgeKinds, MergedGraph, plainLayout} from '../../page/call_tree_layout.js';

const kinds = {
  call: 0,
  return: 1,
  reuse: 2,
  fill: 3
};

// The recursion's steps on two strings, plain or memoised, each with its
// caller's call step.
function recorded(x, y, memoised) {
  const steps = [];
  const table = new Map();
  const visit = (i, j, caller) => {
    const me = steps.length;
    steps.push({ kind: kinds.call, i, j, parent: caller });
    const key = `${i},${j}`;
    if (memoised && table.has(key)) {
      steps.push({ kind: kinds.reuse, i, j, value: table.get(key), parent: me });
      return table.get(key);
    }
    const value = i === 0 || j === 0 ? 0 :
        x[i - 1] === y[j - 1]        ? visit(i - 1, j - 1, me) + 1 :
                                       Math.max(visit(i - 1, j, me), visit(i, j - 1, me));
    table.set(key, value);
    steps.push({ kind: kinds.return, i, j, value, parent: me });
    return value;
  };
  visit(x.length, y.length, -1);
  return steps;
}

const treeOf = (steps) => new CallTree(steps.length, (k) => steps[k], kinds);

function random(seed) {
  let s = seed;
  return (n) => (s = (s * 1103515245 + 12345) % 2147483648) % n;
}

// Pairs of strings over a small alphabet, so that they share bytes.
const pairs = (() => {
  const next = random(11);
  const word = () => Array.from({ length: 1 + next(6) }, () => 'ABC'[next(3)]).join('');
  return [
    ['ABCBDAB', 'BDCABA'], ['', 'A'], ['A', 'A'],
    ...Array.from({ length: 30 }, () => [word(), word()])
  ];
})();

describe('the plain layout', () => {
  test(
      'tidy, bounded and whole: no overlap in a layer, callers over their calls, ' +
          'the open calls unfolded, each call drawn or folded',
      () => {
        for (const [x, y] of pairs) {
          const tree = treeOf(recorded(x, y, false));
          for (const p
                   of [0, 1, 2, Math.floor(tree.count / 3), Math.floor(tree.count / 2),
                       tree.count - 1, tree.count]) {
            for (const budget of [0, 1, 4, 40, Infinity]) {
              const what = `"${x}" against "${y}", position ${p}, budget ${budget}`;
              const { nodes } = plainLayout(tree, p, budget);
              const called = tree.calledBy[p];
              assert.equal(nodes.length === 0, called === 0, `${what}: drawn where a call is made`);
              if (!nodes.length) continue;
              assert.equal(nodes[0].id, 0, `${what}: the root first`);
              const byId = new Map(nodes.map((n) => [n.id, n]));
              // Each drawn node under its caller, which shows all its calls so far.
              for (const n of nodes.slice(1))
                assert.equal(
                    nodes[n.parent].id, tree.node(n.id).parent.id,
                    `${what}: node ${n.id} under its caller`);
              for (const n of nodes) {
                const kids = tree.childrenAt(tree.node(n.id), p);
                const drawnKids = kids.filter((k) => byId.has(k.id));
                assert.ok(
                    drawnKids.length === 0 || drawnKids.length === kids.length,
                    `${what}: node ${n.id} shows all its calls or none`);
                assert.equal(
                    n.folded, drawnKids.length ? 0 : tree.descendantsAt(tree.node(n.id), p),
                    `${what}: node ${n.id}'s count`);
                if (drawnKids.length)
                  assert.equal(
                      n.x, (byId.get(kids[0].id).x + byId.get(kids.at(-1).id).x) / 2,
                      `${what}: node ${n.id} over its calls`);
                assert.equal(n.depth, tree.node(n.id).depth, `${what}: node ${n.id}'s layer`);
              }
              // The open calls and their calls drawn, and past them no more than the budget.
              const shown = new Set();
              for (const node of tree.pathAt(p)) {
                shown.add(node.id);
                for (const kid of tree.childrenAt(node, p))
                  assert.ok(
                      byId.has(kid.id), `${what}: the open call ${node.id}'s call ${kid.id} drawn`),
                      shown.add(kid.id);
              }
              assert.ok(
                  nodes.length - shown.size <= budget,
                  `${what}: ${
                      nodes.length -
                      shown.size} drawn past the open calls' own, within the budget`);
              // In each layer, left to right in call order, a column apart at least.
              const layers = new Map();
              for (const n of nodes) layers.set(n.depth, [...(layers.get(n.depth) ?? []), n]);
              for (const [depth, layer] of layers)
                layer.forEach(
                    (n, k) => k &&
                        assert.ok(
                            n.x >= layer[k - 1].x + 1,
                            `${what}: layer ${depth}, nodes ${layer[k - 1].id} and ${n.id} apart`));
              assert.equal(
                  nodes.length + nodes.reduce((a, n) => a + n.folded, 0), called,
                  `${what}: each call drawn or folded, once`);
              if (budget === Infinity)
                assert.equal(nodes.length, called, `${what}: with no bound, all drawn`);
            }
          }
        }
      });
});

describe('the merged graph', () => {
  test(
      'the memoised run\'s: its cells in the order it calls them, ' +
          'an edge each call it makes, computing or reading, in its order; ' +
          'at each position, as far as the plain run has reached',
      () => {
        for (const [x, y] of pairs) {
          const what = `"${x}" against "${y}"`;
          const plain = recorded(x, y, false);
          const memo = recorded(x, y, true);
          const columns = y.length + 1;
          const graph = new MergedGraph(treeOf(plain), columns);
          const cell = (step) => step.i * columns + step.j;
          const how =
              new Map(memo.filter((s) => s.kind !== kinds.call)
                          .map(
                              (s) =>
                                  [s.parent,
                                   s.kind === kinds.return ? EdgeKinds.followed : EdgeKinds.read]));
          const calls = memo.map((s, k) => [s, k]).filter(([s]) => s.kind === kinds.call);
          assert.deepEqual(
              graph.cells,
              calls.filter(([, k]) => how.get(k) === EdgeKinds.followed).map(([s]) => cell(s)),
              `${what}: the cells`);
          const edges = calls.filter(([s]) => s.parent >= 0)
                            .map(([s, k]) => [cell(memo[s.parent]), cell(s), how.get(k)]);
          assert.deepEqual(
              Array.from(graph.from, (from, k) => [from, graph.to[k], graph.kind[k]]), edges,
              `${what}: the edges`);
          for (let p = 0; p <= plain.length; p++) {
            const reached =
                new Set(plain.slice(0, p).filter((s) => s.kind === kinds.call).map(cell)).size;
            assert.equal(graph.at(p).cells, reached, `${what}, position ${p}: the cells reached`);
            const edgesSoFar =
                plain.slice(0, p).filter((s) => s.kind === kinds.call && s.parent >= 0).length;
            assert.ok(
                graph.at(p).edges <= edgesSoFar,
                `${what}, position ${p}: no more edges than calls made`);
          }
        }
      });

  test('each cell in a place of its own, its calls a layer or two below it', () => {
    for (const [rows, columns] of [[1, 1], [3, 5], [65, 65]]) {
      const seen = new Set();
      for (let cell = 0; cell < rows * columns; cell++) {
        const at = cellPlace(cell, rows, columns);
        const key = `${at.x},${at.depth}`;
        assert.ok(!seen.has(key), `${rows} by ${columns}: cell ${cell} alone at ${key}`);
        seen.add(key);
        assert.ok(at.x >= 0 && at.depth >= 0, `${rows} by ${columns}: cell ${cell} in the picture`);
        const [i, j] = [Math.floor(cell / columns), cell % columns];
        // A shorter X a layer down to the right, a shorter Y to the left.
        if (i > 0)
          assert.deepEqual(
              cellPlace(cell - columns, rows, columns), { x: at.x + 1, depth: at.depth + 1 },
              `${rows} by ${columns}: cell ${cell}'s call on a shorter X`);
        if (j > 0)
          assert.deepEqual(
              cellPlace(cell - 1, rows, columns), { x: at.x - 1, depth: at.depth + 1 },
              `${rows} by ${columns}: cell ${cell}'s call on a shorter Y`);
      }
    }
  });
});
