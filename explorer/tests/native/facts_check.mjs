// Checks the facts the page reads off the C++ (FACTS, the native build's
// facts.json) against what the steps module and the list module write in
// memory (STEPS_MEMORY, steps_memory.cpp): each run's ints and each stack's
// read by the facts alone must make the runs LCS and its other two ways
// make, so that a field, kind, branch or part numbered wrong shows.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';

const facts = JSON.parse(readFileSync(process.env.FACTS, 'utf8'));
const memory = (...args) =>
    JSON.parse(execFileSync(process.env.STEPS_MEMORY, args, { maxBuffer: 1 << 28 }));
const bytes = (s) => [...Buffer.from(s, 'utf8')];

// Each prefix pair's LCS length, [i][j].
function lengths(x, y) {
  const L = Array.from({ length: x.length + 1 }, () => new Array(y.length + 1).fill(0));
  for (let i = 1; i <= x.length; i++)
    for (let j = 1; j <= y.length; j++)
      L[i][j] = x[i - 1] === y[j - 1] ? L[i - 1][j - 1] + 1 : Math.max(L[i - 1][j], L[i][j - 1]);
  return L;
}

// The steps of a run, read by the facts alone.
function stepsOf(ints) {
  const { ints: size, fields } = facts.step;
  assert.equal(ints.length % size, 0, 'whole steps');
  return Array.from(
      { length: ints.length / size },
      (_, k) => Object.fromEntries(
          Object.entries(fields).map(([name, at]) => [name, ints[k * size + at]])));
}

function framesOf(ints) {
  const { ints: size, fields } = facts.frame;
  assert.equal(ints.length % size, 0, 'whole frames');
  return Array.from(
      { length: ints.length / size },
      (_, f) => Object.fromEntries(
          Object.entries(fields).map(([name, at]) => [name, ints[f * size + at]])));
}

const Pairs = [
  ['GOOD', 'GUTEN'], ['AB', 'CD'], ['ABCBDAB', 'BDCABA'], ['', 'AB'], ['naïve', 'nävï'],
  ['AAAA', 'AAAA']
];

test('a recursion\'s steps and stacks, read by the facts, are its run', () => {
  const { kinds } = facts.step;
  const { branches, parts } = facts.frame;
  for (const [sx, sy] of Pairs)
    for (const way of ['plain', 'memoised']) {
      const what = `${way} on "${sx}" and "${sy}"`;
      const x = bytes(sx), y = bytes(sy);
      const L = lengths(x, y);
      const run = memory(way, sx, sy);
      const steps = stepsOf(run.ints);
      assert.deepEqual(
          steps[0], { kind: kinds.call, i: x.length, j: y.length, depth: 0, value: 0, parent: -1 },
          `${what}: the first call`);
      assert.deepEqual(
          steps.at(-1), {
            kind: kinds.return,
            i: x.length,
            j: y.length,
            depth: 0,
            value: L[x.length][y.length],
            parent: 0
          },
          `${what}: the last return`);
      const written = new Set();
      steps.forEach((s, k) => {
        const at = `${what}, step ${k}`;
        if (s.kind === kinds.call) {
          assert.equal(s.value, 0, at);
          if (k === 0) return;
          const caller = steps[s.parent];
          assert.equal(caller.kind, kinds.call, at);
          assert.equal(s.depth, caller.depth + 1, at);
          assert.ok(
              [[1, 1], [1, 0], [0, 1]].some(
                  ([di, dj]) => caller.i - s.i === di && caller.j - s.j === dj),
              `${at}: called from the cell beside`);
        } else {
          assert.ok(
              s.kind === kinds.return || (way === 'memoised' && s.kind === kinds.reuse),
              `${at}: kind ${s.kind}`);
          const call = steps[s.parent];
          assert.deepEqual(
              [call.kind, call.i, call.j, call.depth], [kinds.call, s.i, s.j, s.depth],
              `${at}: its call`);
          assert.equal(s.value, L[s.i][s.j], at);
          if (s.kind === kinds.return ) written.add(s.i * (y.length + 1) + s.j);
        }
        // The stack: the first call outermost, this step's own innermost,
        // each frame's branch the one its characters take, and its part where
        // the frame inside it is, or what this step does.
        const frames = framesOf(run.stacks[k]);
        assert.equal(frames.length, s.depth + 1, at);
        assert.deepEqual([frames[0].i, frames[0].j], [x.length, y.length], at);
        assert.deepEqual([frames.at(-1).i, frames.at(-1).j], [s.i, s.j], at);
        frames.forEach((f, n) => {
          const branch = f.i === 0 || f.j === 0 ? branches.empty :
              x[f.i - 1] === y[f.j - 1]         ? branches.match :
                                                  branches.twoCalls;
          assert.equal(f.branch, branch, `${at}, frame ${n}'s branch`);
          const inner = frames[n + 1];
          const part = inner ? inner.i === f.i - 1 && inner.j === f.j - 1 ? parts.diagonal :
                  inner.i === f.i - 1                                     ? parts.a :
                                                                            parts.b :
                               {
                                 [kinds.call]: parts.entered,
                                 [kinds.return ]: parts.returning,
                                 [kinds.reuse]: parts.reusing
                               }[s.kind];
          assert.equal(f.part, part, `${at}, frame ${n}'s part`);
        });
      });
      if (way === 'memoised' && sx === 'AB')
        assert.ok(steps.some((s) => s.kind === kinds.reuse), `${what}: a reuse`);
      // Cells no return wrote hold what an unwritten cell holds.
      run.table.forEach(
          (cell, n) => assert.equal(
              cell,
              written.has(n) ? L[Math.floor(n / (y.length + 1))][n % (y.length + 1)] :
                               facts.unwritten,
              `${what}: cell ${n}`));
    }
});

test('the row-by-row filling\'s steps, read by the facts, fill each cell in turn', () => {
  for (const [sx, sy] of Pairs) {
    const x = bytes(sx), y = bytes(sy);
    const L = lengths(x, y);
    const steps = stepsOf(memory('rows', sx, sy).ints);
    assert.equal(steps.length, (x.length + 1) * (y.length + 1));
    steps.forEach((s, k) => {
      const i = Math.floor(k / (y.length + 1)), j = k % (y.length + 1);
      assert.deepEqual(
          s, { kind: facts.step.kinds.fill, i, j, depth: 0, value: L[i][j], parent: -1 },
          `"${sx}" and "${sy}", step ${k}`);
    });
  }
});

// 2 C(m + n, m) - 1: the calls of strings of m and n bytes sharing nothing.
function sharingNothing(m, n) {
  let c = 1n;
  for (let r = 1n; r <= BigInt(m); r++) c = (c * (BigInt(n) + r)) / r;
  return 2n * c - 1n;
}

test(
    'the stepper\'s bound is the one the recording applies, and the count\'s text fits its room',
    () => {
      const bound = BigInt(facts.stepsMaxCalls);
      const sizes = [];
      for (let m = 1; m <= 16; m++)
        for (let n = 1; n <= 16; n++) sizes.push({ m, n, calls: sharingNothing(m, n) });
      const under =
          sizes.filter((s) => s.calls <= bound).reduce((a, b) => (b.calls > a.calls ? b : a));
      const over =
          sizes.filter((s) => s.calls > bound).reduce((a, b) => (b.calls < a.calls ? b : a));
      for (const { m, n, calls } of [under, over]) {
        const run = memory('bound', 'A'.repeat(m), 'B'.repeat(n));
        assert.equal(run.calls, String(calls), `${m} and ${n} bytes`);
        assert.equal(
            run.over, calls > bound, `${m} and ${n} bytes: ${calls} calls against the bound`);
        assert.equal(
            BigInt(run.steps), run.over ? 0n : 2n * calls,
            `${m} and ${n} bytes: a call and a return a call, where it is run`);
      }
      assert.equal(
          facts.callsTextBytes, String(2n ** 128n - 1n).length + 1,
          'the largest count\'s digits and a NUL');
      const longest = memory('plain', 'A'.repeat(64), 'B'.repeat(64));
      assert.equal(longest.calls, String(sharingNothing(64, 64)));
      assert.ok(longest.calls.length < facts.callsTextBytes);
    });

test('a node read by the facts holds its data and its neighbours', () => {
  const node = memory('node');
  const { size, data, prev, next } = facts.node;
  assert.equal(node.bytes.length, size);
  const view = new DataView(Uint8Array.from(node.bytes).buffer);
  const pointer = next - prev;  // the links are adjacent pointers
  const read = (at) =>
      (pointer === 8 ? view.getBigUint64(at, true) : BigInt(view.getUint32(at, true)));
  assert.equal(view.getInt32(data, true), node.data);
  assert.equal(read(prev), BigInt(node.prev));
  assert.equal(read(next), BigInt(node.next));
});

// The page checks the strings it takes against its own limit (input.js,
// which the page's unit tests load without the build's facts): the C++'s,
// whose counts of calls and tests rely on it.
test("the page's limit on a string's bytes is the C++'s", async () => {
  const { Limits } = await import('../../page/input.js');
  assert.equal(Limits.stringBytes, facts.stringBytes);
});
