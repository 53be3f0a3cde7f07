// The replay of a recorded run (page/replay.js), without a browser: any
// position reached from its checkpoint holds what stepping there one step
// at a time gives, whatever the layout of a step.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {checkpointsOf, countingUpTo, StepReplay} from '../../page/replay.js';
import {drain, Stride} from '../../page/slices.js';

const countsUpTo = (replay, kind) => drain(countingUpTo(replay, kind));

// A layout of its own, its fields in another order than the compiled
// code's, so that a replay that assumed an order would fail here; no field
// read for a write is at offset 0 or halfway, where an offset taken the
// wrong way would still find it.
const layout = {
  ints: 6,
  fields: { depth: 0, value: 1, i: 2, parent: 3, kind: 4, j: 5 },
  kinds: { call: 3, return: 0, reuse: 1, fill: 2 },
  unwritten: -7
};

// Steps as ints in that layout.
function pack(steps) {
  const ints = new Int32Array(steps.length * layout.ints);
  steps.forEach((step, k) => {
    for (const [name, offset] of Object.entries(layout.fields))
      ints[k * layout.ints + offset] = step[name] ?? 0;
  });
  return ints;
}

// A run over a 3 x 3 table of calls, returns, reuses and fills, in which
// cell [1][2] is computed 300 times, past what 8 bits could count.
function run() {
  const steps = [];
  const { call, return: ret, reuse, fill } = layout.kinds;
  for (let k = 0; k < 300; k++) {
    steps.push({ kind: call, i: 1, j: 2, depth: 0, parent: -1 });
    steps.push({ kind: call, i: 0, j: 2, depth: 1, parent: steps.length - 1 });
    steps.push(
        { kind: k % 2 ? reuse : ret, i: 0, j: 2, value: 0, depth: 1, parent: steps.length - 1 });
    steps.push({ kind: ret, i: 1, j: 2, value: k, depth: 0, parent: steps.length - 3 });
  }
  steps.push({ kind: fill, i: 2, j: 2, value: 5 });
  return steps;
}

// The table after the first p steps, one step at a time.
function stepped(steps, p) {
  const values = new Int32Array(9).fill(layout.unwritten);
  const counts = new Int32Array(9);
  for (const step of steps.slice(0, p))
    if (step.kind === layout.kinds.return || step.kind === layout.kinds.fill) {
      values[step.i * 3 + step.j] = step.value;
      counts[step.i * 3 + step.j]++;
    }
  return { values, counts };
}

test('every position, from its checkpoint, equals stepping there one by one', () => {
  const steps = run();
  for (const every of [1, 7, 256]) {
    const replay = new StepReplay(pack(steps), layout, 3, 3, every);
    assert.equal(replay.count, steps.length);
    for (let p = 0; p <= steps.length; p++)
      assert.deepEqual(
          replay.at(p), stepped(steps, p), `position ${p}, a checkpoint every ${every}`);
  }
});

test(
    'a state returned is the caller\'s: changing it, or reaching other positions, changes no other',
    () => {
      const steps = run();
      const replay = new StepReplay(pack(steps), layout, 3, 3, 7);
      for (const p of [13, 8, 7, 13]) {
        const state = replay.at(p);
        assert.deepEqual(state, stepped(steps, p), `position ${p}`);
        state.values.fill(99);
        state.counts.fill(99);
      }
    });

test('a cell computed 300 times counts 300', () => {
  const replay = new StepReplay(pack(run()), layout, 3, 3);
  assert.equal(replay.at(replay.count).counts[1 * 3 + 2], 300);
  assert.equal(replay.at(replay.count).counts[0 * 3 + 2], 150);
});

test('each step reads back by the layout, and the calls so far are counted', () => {
  const steps = run();
  const replay = new StepReplay(pack(steps), layout, 3, 3);
  for (const k of [0, 1, 2, 3, steps.length - 1])
    assert.deepEqual(
        replay.step(k), { value: 0, kind: 0, parent: 0, j: 0, depth: 0, i: 0, ...steps[k] });
  const calls = countsUpTo(replay, layout.kinds.call);
  assert.deepEqual(
      [calls(0), calls(1), calls(2), calls(4), calls(replay.count)], [0, 1, 2, 2, 600]);
});

test(
    'steps given where they are now are read where they are at ' +
        'each read: moved after the checkpoints, the replay reads ' +
        'the new place',
    () => {
      const steps = run();
      const ints = pack(steps);
      // The place the steps are at: moved, as a module's memory moves when it
      // grows, the old view emptied, its buffer detached.
      let place = ints.slice();
      const replay = new StepReplay(() => place, layout, 3, 3, 7);
      replay.step(0);
      const moved = place;
      place = ints.slice();
      structuredClone(moved.buffer, { transfer: [moved.buffer] });
      for (const p of [0, 5, 13, steps.length])
        assert.deepEqual(replay.at(p), stepped(steps, p), `position ${p}`);
      assert.deepEqual(
          replay.step(3), { value: 0, kind: 0, parent: 0, j: 0, depth: 0, i: 0, ...steps[3] });
      assert.equal(countsUpTo(replay, layout.kinds.call)(replay.count), 600);
    });

test(
    'made a slice at a time, the steps moving at every pause, ' +
        'the checkpoints and counts are those made at once',
    () => {
      // Long enough for many pauses.
      const steps = Array.from({ length: 30 }, run).flat();
      const ints = pack(steps);
      let place = ints.slice();
      // Each pause moves the steps, as a WebAssembly module's memory moves
      // when it grows: the old view emptied, its buffer detached.
      const paused = (work) => {
        for (;;) {
          const { done, value } = work.next();
          if (done) return value;
          const old = place;
          place = ints.slice();
          structuredClone(old.buffer, { transfer: [old.buffer] });
          assert.equal(old.length, 0, 'the old view emptied');
        }
      };
      const source = () => place;
      const checkpoints = paused(checkpointsOf(source, layout, 3, 3, 7));
      const replay = new StepReplay(source, layout, 3, 3, 7, checkpoints);
      const whole = new StepReplay(ints, layout, 3, 3, 7);
      assert.ok(steps.length > 2 * Stride, 'a run of several slices');
      assert.deepEqual(replay.checkpoints, whole.checkpoints);
      const calls = paused(countingUpTo(replay, layout.kinds.call));
      for (const p of [0, Stride - 1, Stride, Stride + 1, steps.length])
        assert.equal(calls(p), countsUpTo(whole, layout.kinds.call)(p), `calls by ${p}`);
    });
