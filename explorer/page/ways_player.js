// One control over the three ways' steppers: its position is a count c,
// the calls made so far for a recursion and the cells filled so far for the
// table filled row by row (which makes no calls), and it puts each way at
// the last step before its (c + 1)-th call or fill, the end of its run
// where it makes no more. Each way's stepper stays its own, and playable
// alone; this one only moves them.
import {Stride} from './slices.js';
import {StepPlayer} from './stepper.js';
import {counted, thousands} from './words.js';

const Names = {
  plain: 'the plain recursion',
  memoised: 'memoised',
  rows: 'row by row'
};

// For a run, where each count puts it: at[c], the step before its
// (c + 1)-th measured step; at[total], its last. Made a slice at a time
// (slices.js).
export function* positionsOf(run) {
  const total = run.measureUpTo(run.count);
  const at = new Int32Array(total + 1);
  for (let p = 0; p < run.count; p++) {
    if (run.measureUpTo(p + 1) > run.measureUpTo(p)) at[run.measureUpTo(p)] = p;
    if (p % Stride === Stride - 1) yield;
  }
  at[total] = run.count;
  return at;
}

export class WaysPlayer extends StepPlayer {
  // ways: [{ name, stepper }], in the order they are drawn.
  constructor(root, ways, options) {
    super(root, options);
    this.ways = ways;
  }

  // Takes the ways' runs as their steppers show them now, and shows this
  // control at c (clamped) without moving the ways, which may each be at a
  // step of their own; each run has its positions, as positionsOf makes
  // them.
  showWays(c = 0) {
    const shown = this.ways.filter(({ stepper }) => stepper.run);
    for (const way of shown) way.at = way.stepper.run.positions;
    const count = Math.max(0, ...shown.map((way) => way.at.length - 1));
    this.holding = true;
    this.show(shown.length ? { count } : null, c);
    this.holding = false;
  }

  build() {}

  // Where count c puts each way shown: [{ way, p }].
  places(c) {
    return this.ways.filter((way) => way.stepper.run)
        .map((way) => ({ way, p: way.at[Math.min(c, way.at.length - 1)] }));
  }

  draw(c) {
    const places = this.places(c);
    if (this.holding && c === 0)
      return this.say(
          'Moved, this control puts the three ways at the same count of calls, ' +
              `or cells filled, from 0 to ${thousands(this.run.count)}.`,
          false);
    if (this.holding && places.some(({ way, p }) => way.stepper.position !== p))
      return this.sayApart();
    for (const { way, p } of places) {
      way.stepper.pause();
      this.placing = true;
      if (way.stepper.position !== p) way.stepper.go(p);
      this.placing = false;
    }
    const parts = places.map(({ way, p }) => {
      const made = way.stepper.run.measureUpTo(p);
      return `${Names[way.name]} at step ${thousands(p)} of ${thousands(way.stepper.run.count)}, ${
          way.name === 'rows' ? `${counted(made, 'cell')} filled` : counted(made, 'call')}`;
    });
    this.say(
        `${thousands(c)} of ${thousands(this.run.count)} calls or cells filled: ${
            parts.join('; ')}.`,
        false);
  }

  say(words, apart) {
    this.where.textContent = words;
    this.where.dataset.apart = String(apart);
  }

  sayApart() {
    this.say(
        `The ways have moved on their own since this control put them at ${
            thousands(this.position)}; move it to put them in step again.`,
        true);
  }

  // A way moved on its own: the words no longer say where the ways are.
  wayMoved() {
    if (this.placing || this.holding || !this.run || this.where.dataset.apart === 'true') return;
    this.sayApart();
  }
}
