// The sum section: RecurrenceSum on the reader's array, with the depth its
// recursion went, counted in the compiled code, and the chain of its calls.
// Its state holds the fields' text and the last run, with the text it was
// run on; what shows is drawn from that state.
import derived from 'built/derived.json';

import {$, element, say} from './dom.js';
import {parseArray, parseSum} from './input.js';
import {counted, deep, thousands} from './words.js';

// SumDemo's own array and n, as the fields' text.
// SumDemo's own array: main fills it with 1 to its size.
export const SumDemoValues = Array.from({length: derived.sumDemo.size}, (_, k) => k + 1);
export const DefaultSum = {
  data: SumDemoValues.join(' '),
  n: String(derived.sumDemo.count),
};

// The offsets of the chain's calls shown: every one of a short chain; the
// first and last four of a long one, null standing for those between.
export const chainShown = (n) =>
    (n <= 12 ? [...Array(n).keys()] : [0, 1, 2, 3, null, n - 4, n - 3, n - 2, n - 1]);

function chainItem(n, call) {
  const item = element('li');
  if (call === null) {
    item.className = 'gap';
    item.textContent = `… ${counted(n - 8, 'more call')}, each on a tail one element shorter …`;
    return item;
  }
  item.value = call.offset + 1;
  item.textContent =
      `RecurrenceSum(Data + ${call.offset}, ${call.size}) = ${thousands(call.result)}` +
      (call.size === 1 ? ': one element, the last call' : '');
  return item;
}

// A run is { key, n, values, top, chain } or { key, error }; key: the
// fields' text it was run on.
const keyOf = (fields) => fields.data + '\n' + fields.n;

// The chain of a run's calls, and the words over it.
function drawRun(run) {
  const chain = $('sum-chain');
  chain.replaceChildren();
  if (run.n === 0)
    chain.appendChild(element(
        'li', {}, `RecurrenceSum(Data, 0) = ${run.top.result}: a run of 0 elements, nothing read`));
  else
    for (const k of chainShown(run.n))
      chain.appendChild(chainItem(run.n, k === null ? null : run.chain.get(k)));
  $('sum-summary').textContent =
      `RecurrenceSum(Data, ${run.n}) = ${thousands(run.top.result)}. The recursion went ${
          deep(run.top.calls)}, ` +
      'counted as entries into RecurrenceSum in the compiled code; ' +
      'each call waits for the call on its tail:';
}

// The fields and the status line, from state ({ fields, run }).
function render(state) {
  $('sum-data').value = state.fields.data;
  $('sum-count').value = state.fields.n;
  const run = state.run;
  const current = run !== null && run.key === keyOf(state.fields);
  $('sum-result').hidden = !current || Boolean(run.error);
  if (!run) return say($('sum-message'), '');
  if (!current)
    return say(
        $('sum-message'),
        run.error ?
            '' :
            `The last run, RecurrenceSum(Data, ${run.n}) on the array as it was then, gave ${
                thousands(run.top.result)}: press Sum to sum these.`);
  if (run.error) return say($('sum-message'), run.error + ' Nothing was run.', true);
  say($('sum-message'),
      `Done: RecurrenceSum(Data, ${run.n}) = ${thousands(run.top.result)}, ${
          deep(run.top.calls)}.`);
}

// Sums what the fields hold, in the compiled code, or says why not.
function start(core, state) {
  const key = keyOf(state.fields);
  const input = parseSum(state.fields.data, state.fields.n);
  if (input.error) {
    state.run = { key, error: input.error };
  } else {
    const n = input.count;
    const offsets = [0, ...chainShown(n).filter((k) => k !== null)];
    const calls = core.sums(input.values, n, offsets);
    state.run = {
      key,
      n,
      values: input.values,
      top: calls[0],
      chain: new Map(calls.map((c) => [c.offset, c]))
    };
    drawRun(state.run);
  }
  render(state);
}

export function setUpSum(core, page) {
  const state = { fields: {...DefaultSum }, run: null };
  $('sum-form').addEventListener('submit', (event) => {
    event.preventDefault();
    start(core, state);
    page.write('run');
  });
  for (const field of [$('sum-data'), $('sum-count')])
    field.addEventListener('input', () => {
      state.fields = { data: $('sum-data').value, n: $('sum-count').value };
      render(state);
      page.write('typing');
    });
  render(state);

  return {
    address: (into) => (into.sum = {...state.fields }),
    // The array the stepper takes as this section's: that of its last run
    // that summed; before one, the fields', as a link reopens them; null
    // where neither reads as an array.
    stepsArray() {
      if (state.run?.values) return state.run.values;
      const array = parseArray(state.fields.data);
      return array.error ? null : array.values;
    },
    shown: () => state.run === null && start(core, state),
    reopen(address, showing) {
      state.fields = {...address.sum };
      render(state);
      if (showing && state.run?.key !== keyOf(state.fields)) start(core, state);
    },
  };
}
