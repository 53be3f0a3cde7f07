// The stepper's RecurrenceSum, on SumDemo's own array or on the sum
// section's (sumArray(): the array it last ran, or null): its state holds
// n and the array chosen as the reader set them, and the run shown, with
// the n and array it was run for, which the address holds; a refused n
// leaves that run, marked as the earlier one's.
import {$, say} from './dom.js';
import {parseCount} from './input.js';
import {DefaultSum, SumDemoValues} from './sum.js';
import {sumRun, SumStepper} from './sum_stepper.js';

const Arrays = {
  demo: "SumDemo's array",
  sum: "the sum section's array"
};

// The section's part: { core, page, sumArray, state, stepper }. Its state:
// field, n as typed; of, the array chosen, 'demo' or 'sum'; shown, { n, of,
// run } on screen; refused, { field, of, text }.

function render(state) {
  $('steps-sum-n').value = state.field;
  for (const radio of document.querySelectorAll('input[name="steps-sum-of"]'))
    radio.checked = radio.value === state.of;
  const { shown, refused } = state;
  // The array is named once the reader has chosen the sum section's.
  const on = (of) => (of === 'demo' && state.of === 'demo' ? '' : ` on ${Arrays[of]}`);
  const shownText = shown && `the run for n = ${shown.n}${on(shown.of)}`;
  if (refused && refused.field === state.field && refused.of === state.of)
    return say(
        $('steps-sum-message'),
        `${refused.text} Nothing was run.${shown ? ` The stepper shows ${shownText}.` : ''}`, true);
  if (shown && (String(shown.n) !== state.field.trim() || shown.of !== state.of))
    return say(
        $('steps-sum-message'),
        `The stepper shows ${shownText}: press Step the sum to step n = ${state.field.trim()}${
            on(state.of)}.`);
  say($('steps-sum-message'), '');
}

// Runs the sum for the field's n on the array chosen, the stepper then at
// position.
function record({ core, sumArray, state, stepper }, position = 0) {
  const values = state.of === 'demo' ? SumDemoValues : sumArray();
  const input = values ?
      parseCount(values, state.field, 1) :
      { error: 'The sum section has no array that reads yet: give it one and press Sum there.' };
  const run = input.error ? input : sumRun(core, values, input.count);
  if (run.error) state.refused = { field: state.field, of: state.of, text: run.error };
  else {
    state.refused = null;
    state.shown = { n: input.count, of: state.of, run };
    stepper.show(run, Math.min(position, run.count));
  }
  render(state);
}

function listen(part) {
  const { state } = part;
  $('steps-sum-form').addEventListener('submit', (event) => {
    event.preventDefault();
    if (!part.stepper) return;
    record(part);
    part.page.write('run');
  });
  $('steps-sum-n').addEventListener('input', () => {
    state.field = $('steps-sum-n').value;
    if (part.stepper) render(state);
  });
  for (const radio of document.querySelectorAll('input[name="steps-sum-of"]'))
    radio.addEventListener('change', () => {
      state.of = radio.value;
      if (part.stepper) render(state);
    });
}

export function setUpSumSteps(core, page, moved, sumArray) {
  const state = { field: DefaultSum.n, of: 'demo', shown: null, refused: null };
  const part = { core, page, sumArray, state, stepper: null };
  $('steps-sum-size').textContent = String(SumDemoValues.length);
  listen(part);

  return {
    start() {
      part.stepper =
          new SumStepper($('steps-sum'), { label: "RecurrenceSum's run", onMove: moved });
    },
    // The address's part: the n and array shown and the stepper's step.
    address(pending) {
      if (state.shown)
        return { n: String(state.shown.n), sumStep: part.stepper.position, sumOf: state.shown.of };
      return {
        n: pending?.steps.n ?? DefaultSum.n,
        sumStep: pending?.steps.sumStep ?? 0,
        sumOf: pending?.steps.sumOf ?? 'demo'
      };
    },
    reopen(address) {
      const { n, sumStep, sumOf } = address.steps;
      // The sum section's array is read afresh: it may have been run again.
      const values = sumOf === 'demo' ? SumDemoValues : sumArray();
      const same = (a, b) => a && b && a.length === b.length && a.every((v, k) => v === b[k]);
      if (state.shown && String(state.shown.n) === n && state.shown.of === sumOf &&
          same(state.shown.run.values, values)) {
        state.field = n;
        render(state);
        return part.stepper.go(sumStep);
      }
      [state.field, state.of] = [n, sumOf];
      record(part, sumStep);
    },
  };
}
