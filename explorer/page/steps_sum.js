// The stepper's RecurrenceSum, on SumDemo's own array: its state holds n as
// typed and the run shown, with the n it was run for, which the address
// holds; a refused n leaves that run, marked as the earlier n's.
import { $, say } from './dom.js';
import { parseCount } from './input.js';
import { DefaultSum } from './sum.js';
import { SumStepper, sumRun } from './sum_stepper.js';

export function setUpSumSteps(core, page, moved) {
  const values = DefaultSum.data.split(' ').map(Number);
  // field: n as typed; shown: { n, run } on screen; refused: { field, text }.
  const state = { field: DefaultSum.n, shown: null, refused: null };
  let stepper = null;

  const render = () => {
    $('steps-sum-n').value = state.field;
    const { shown, refused } = state;
    if (refused && refused.field === state.field) {
      const earlier = shown ? ` The stepper shows the run for n = ${shown.n}.` : '';
      return say($('steps-sum-message'), `${refused.text} Nothing was run.${earlier}`, true);
    }
    if (shown && String(shown.n) !== state.field.trim())
      return say($('steps-sum-message'), `The stepper shows the run for n = ${shown.n}: press Step the sum to step n = ${state.field.trim()}.`);
    say($('steps-sum-message'), '');
  };

  // Runs the sum for the field's n, the stepper then at position.
  const record = (position = 0) => {
    const input = parseCount(values, state.field, 1);
    const run = input.error ? input : sumRun(core, values, input.count);
    if (run.error) state.refused = { field: state.field, text: run.error };
    else {
      state.refused = null;
      state.shown = { n: input.count, run };
      stepper.show(run, Math.min(position, run.count));
    }
    render();
  };

  $('steps-sum-size').textContent = String(values.length);
  $('steps-sum-form').addEventListener('submit', (event) => {
    event.preventDefault();
    if (!stepper) return;
    record();
    page.write('run');
  });
  $('steps-sum-n').addEventListener('input', () => {
    state.field = $('steps-sum-n').value;
    if (stepper) render();
  });

  return {
    start() {
      stepper = new SumStepper($('steps-sum'), { label: "RecurrenceSum's run", onMove: moved });
    },
    // The address's part: the n shown and the stepper's step.
    address(pending) {
      if (state.shown) return { n: String(state.shown.n), sumStep: stepper.position };
      return { n: pending?.steps.n ?? DefaultSum.n, sumStep: pending?.steps.sumStep ?? 0 };
    },
    reopen(address) {
      const { n, sumStep } = address.steps;
      if (state.shown && String(state.shown.n) === n) {
        state.field = n;
        render();
        return stepper.go(sumStep);
      }
      state.field = n;
      record(sumStep);
    },
  };
}
