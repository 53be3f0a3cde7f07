// One control over the three ways' steppers: its position is a count c,
// the calls made so far for a recursion and the cells filled so far for the
// table filled row by row (which makes no calls), and it puts each way at
// the last step before its (c + 1)-th call or fill, the end of its run
// where it makes no more. Each way's stepper stays its own, and playable
// alone; this one only moves them.
import { StepPlayer } from './stepper.js';
import { counted, thousands } from './words.js';

const Names = { plain: 'the plain recursion', memoised: 'memoised', rows: 'row by row' };

// For a run, where each count puts it: at[c], the step before its
// (c + 1)-th measured step; at[total], its last.
function positions(run) {
  const total = run.measureUpTo(run.count);
  const at = new Int32Array(total + 1);
  for (let p = 0; p < run.count; p++) if (run.measureUpTo(p + 1) > run.measureUpTo(p)) at[run.measureUpTo(p)] = p;
  at[total] = run.count;
  return at;
}

export class WaysPlayer extends StepPlayer {
  // ways: [{ name, stepper }], in the order they are drawn.
  constructor(root, ways, options) {
    super(root, options);
    this.ways = ways;
  }

  // Takes the ways' runs as their steppers show them now; each run has
  // measureUpTo(p), its calls (or fills) in its first p steps.
  showWays() {
    const shown = this.ways.filter(({ stepper }) => stepper.run);
    for (const way of shown) way.at = positions(way.stepper.run);
    const count = Math.max(0, ...shown.map((way) => way.at.length - 1));
    // Shown at 0 without moving the ways, which may each be at a step of their own.
    this.holding = true;
    this.show(shown.length ? { count } : null);
    this.holding = false;
  }

  build() {}

  draw(c) {
    if (this.holding) return (this.where.textContent = `Moved, this control puts the three ways at the same count of calls, or cells filled, from 0 to ${thousands(this.run.count)}.`);
    const parts = [];
    for (const way of this.ways) {
      const run = way.stepper.run;
      if (!run) continue;
      const p = way.at[Math.min(c, way.at.length - 1)];
      way.stepper.pause();
      this.placing = true;
      if (way.stepper.position !== p) way.stepper.go(p);
      this.placing = false;
      const made = way.name === 'rows' ? `${counted(run.measureUpTo(p), 'cell')} filled` : counted(run.measureUpTo(p), 'call');
      parts.push(`${Names[way.name]} at step ${thousands(p)} of ${thousands(run.count)}, ${made}`);
    }
    this.where.textContent = `${thousands(c)} of ${thousands(this.run.count)} calls or cells filled: ${parts.join('; ')}.`;
    this.where.dataset.apart = 'false';
  }

  // A way moved on its own: the words no longer say where the ways are.
  wayMoved() {
    if (this.placing || !this.run || this.where.dataset.apart === 'true') return;
    this.where.textContent = `The ways have moved on their own since this control put them at ${thousands(this.position)}; move it to put them in step again.`;
    this.where.dataset.apart = 'true';
  }
}
