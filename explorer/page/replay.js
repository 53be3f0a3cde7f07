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
import {drain, Stride} from './slices.js';

// Whether a step of this kind writes its cell: a return or a fill, one
// more computation of it; a call or a reuse writes nothing.
const writesCell = (kinds, kind) => kind === kinds.return || kind === kinds.fill;

// Applies step k of steps to state ({ values, counts }, row by row).
function applyStep({ fields, ints, kinds }, columns, state, k, steps) {
  if (!writesCell(kinds, steps[k * ints + fields.kind])) return;
  const cell = steps[k * ints + fields.i] * columns + steps[k * ints + fields.j];
  state.values[cell] = steps[k * ints + fields.value];
  state.counts[cell]++;
}

// The checkpoints of a run's steps (an array, or a function that returns
// them where they are now): the table every `every` positions, made a
// slice at a time (slices.js), the steps looked up again after each pause.
export function* checkpointsOf(source, layout, rows, columns, every) {
  const stepsNow = () => (typeof source === 'function' ? source() : source);
  const count = stepsNow().length / layout.ints;
  const checkpoints = [];
  const state = {
    values: new Int32Array(rows * columns).fill(layout.unwritten),
    counts: new Int32Array(rows * columns)
  };
  let steps = stepsNow();
  for (let p = 0; p <= count; p++) {
    if (p % every === 0)
      checkpoints.push({ values: state.values.slice(), counts: state.counts.slice() });
    if (p < count) applyStep(layout, columns, state, p, steps);
    if (p % Stride === Stride - 1) {
      yield;
      steps = stepsNow();
    }
  }
  return checkpoints;
}

// Positions between checkpoints, by default: at least 256, and twice as
// many as the table has cells, so that the checkpoints (two ints a cell
// each) take at most 4 bytes a step however large the table, and replaying
// from one costs about what copying one does.
const everyFor = (rows, columns) => Math.max(256, 2 * rows * columns);

// A StepReplay made a slice at a time.
export function* replayOf(steps, layout, rows, columns, every = everyFor(rows, columns)) {
  const checkpoints = yield* checkpointsOf(steps, layout, rows, columns, every);
  return new StepReplay(steps, layout, rows, columns, every, checkpoints);
}

export class StepReplay {
  // checkpoints: made by checkpointsOf, if already made (by default, made here).
  constructor(
      steps, layout, rows, columns, every = everyFor(rows, columns),
      checkpoints = drain(checkpointsOf(steps, layout, rows, columns, every))) {
    this.source = steps;
    this.layout = layout;
    this.columns = columns;
    this.count = this.steps.length / layout.ints;
    this.every = every;
    this.checkpoints = checkpoints;
  }

  // The steps. A source's view is kept while it lasts, and asked for again
  // once emptied: a view of a WebAssembly module's memory is, when the
  // memory grows.
  get steps() {
    if (typeof this.source !== 'function') return this.source;
    if (!this.kept?.length) this.kept = this.source();
    return this.kept;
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

  // Whether step k writes its cell.
  writes(k) {
    return writesCell(this.layout.kinds, this.kind(k));
  }

  // Applies step k to state, the steps as this.steps returns them, or as
  // given.
  apply(state, k, steps = this.steps) {
    applyStep(this.layout, this.columns, state, k, steps);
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
// of p (0 to the run's steps), made a slice at a time.
export function* countingUpTo(replay, kind) {
  const counts = new Int32Array(replay.count + 1);
  const { ints, fields } = replay.layout;
  let steps = replay.steps;
  for (let k = 0; k < replay.count; k++) {
    counts[k + 1] = counts[k] + (steps[k * ints + fields.kind] === kind);
    if (k % Stride === Stride - 1) {
      yield;
      steps = replay.steps;
    }
  }
  return (p) => counts[p];
}
