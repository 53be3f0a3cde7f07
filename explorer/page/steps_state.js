// A recorded run's table at any step, replayed from its steps: the value
// each cell holds and how many times it has been computed. A position p
// (0 to the run's steps) means the first p steps have happened. Each
// position's state is derived from the steps alone, from the checkpoint at
// or before it, so that reaching it by any path gives the same state.
'use strict';

// The kinds of step, as LCSStep.h numbers them, and its 6 ints a step.
const StepKind = { call: 0, return: 1, reuse: 2, fill: 3 };
const StepInts = 6;
const Unwritten = -1; // a cell no step has written yet

// Returns step k of steps (an Int32Array, StepInts a step) as an object.
function stepAt(steps, k) {
  const s = steps.subarray(k * StepInts, (k + 1) * StepInts);
  return { kind: s[0], i: s[1], j: s[2], depth: s[3], value: s[4] };
}

class StepReplay {
  // steps: StepInts a step; a table of rows x columns cells.
  constructor(steps, rows, columns, every = 256) {
    this.steps = steps;
    this.columns = columns;
    this.count = steps.length / StepInts;
    this.every = every;
    this.checkpoints = [];
    const state = { values: new Int32Array(rows * columns).fill(Unwritten), counts: new Int32Array(rows * columns) };
    for (let p = 0; p <= this.count; p++) {
      if (p % every === 0) this.checkpoints.push({ values: state.values.slice(), counts: state.counts.slice() });
      if (p < this.count) this.apply(state, p);
    }
  }

  // Applies step k to state: a return or a fill writes its cell, and is
  // one more computation of it; a call or a reuse writes nothing.
  apply(state, k) {
    const s = this.steps;
    const at = k * StepInts;
    const kind = s[at];
    if (kind !== StepKind.return && kind !== StepKind.fill) return;
    const cell = s[at + 1] * this.columns + s[at + 2];
    state.values[cell] = s[at + 4];
    state.counts[cell]++;
  }

  // Returns { values, counts } after the first p steps, row by row; the
  // caller may keep them.
  at(p) {
    const from = Math.floor(p / this.every);
    const checkpoint = this.checkpoints[from];
    const state = { values: checkpoint.values.slice(), counts: checkpoint.counts.slice() };
    for (let k = from * this.every; k < p; k++) this.apply(state, k);
    return state;
  }
}
