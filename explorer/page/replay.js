// A recorded run's table at any step, replayed from its steps: the value
// each cell holds and how many times it has been computed. A position p
// (0 to the run's steps) means the first p steps have happened. Each
// position's state is derived from the steps alone, from the checkpoint at
// or before it, so that reaching it by any path gives the same state.
//
// The steps are ints, layout.ints a step, as the compiled code lays them
// out; layout names each field's place (layout.fields), the kinds of step
// (layout.kinds) and the value of a cell not written yet (layout.unwritten).
// They are given as an array, or as a function that returns them where
// they are now: a view of a module's memory, which moves when it grows.

export class StepReplay {
  constructor(steps, layout, rows, columns, every = 256) {
    this.source = steps;
    this.layout = layout;
    this.columns = columns;
    this.count = this.steps.length / layout.ints;
    this.every = every;
    this.checkpoints = [];
    const state = { values: new Int32Array(rows * columns).fill(layout.unwritten), counts: new Int32Array(rows * columns) };
    const at = this.steps; // where they are for the whole loop, which allocates nothing in the module
    for (let p = 0; p <= this.count; p++) {
      if (p % every === 0) this.checkpoints.push({ values: state.values.slice(), counts: state.counts.slice() });
      if (p < this.count) this.apply(state, p, at);
    }
  }

  get steps() {
    return typeof this.source === 'function' ? this.source() : this.source;
  }

  // Returns step k as { kind, i, j, depth, value, parent }, written into
  // into where it is given (a loop over many steps then makes no object).
  step(k, into = {}) {
    const s = this.steps;
    const at = k * this.layout.ints;
    const f = this.layout.fields;
    into.kind = s[at + f.kind];
    into.i = s[at + f.i];
    into.j = s[at + f.j];
    into.depth = s[at + f.depth];
    into.value = s[at + f.value];
    into.parent = s[at + f.parent];
    return into;
  }

  // The kind of step k.
  kind(k) {
    return this.steps[k * this.layout.ints + this.layout.fields.kind];
  }

  // Whether step k writes its cell: a return or a fill, one more
  // computation of it; a call or a reuse writes nothing.
  writes(k) {
    const kind = this.kind(k);
    return kind === this.layout.kinds.return || kind === this.layout.kinds.fill;
  }

  // Applies step k to state, the steps read from steps, where given, as
  // this.steps returns them.
  apply(state, k, steps = this.steps) {
    const { fields, ints, kinds } = this.layout;
    const kind = steps[k * ints + fields.kind];
    if (kind !== kinds.return && kind !== kinds.fill) return;
    const cell = steps[k * ints + fields.i] * this.columns + steps[k * ints + fields.j];
    state.values[cell] = steps[k * ints + fields.value];
    state.counts[cell]++;
  }

  // Returns { values, counts } after the first p steps, row by row; the
  // caller may keep them.
  at(p) {
    const from = Math.floor(p / this.every);
    const checkpoint = this.checkpoints[from];
    const state = { values: checkpoint.values.slice(), counts: checkpoint.counts.slice() };
    const steps = this.steps;
    for (let k = from * this.every; k < p; k++) this.apply(state, k, steps);
    return state;
  }
}

// Counts, at each position, of the steps of one kind so far: a function
// of p (0 to the run's steps).
export function countsUpTo(replay, kind) {
  const counts = new Int32Array(replay.count + 1);
  const [steps, { ints, fields }] = [replay.steps, replay.layout];
  for (let k = 0; k < replay.count; k++) counts[k + 1] = counts[k] + (steps[k * ints + fields.kind] === kind);
  return (p) => counts[p];
}
