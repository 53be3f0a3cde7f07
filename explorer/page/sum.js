// The sum section: RecurrenceSum on the reader's array, with the depth its
// recursion went, counted in the compiled code, and the chain of its calls.
'use strict';

// Returns { values, count } for the fields, or { error }.
function readSumInput() {
  const words = $('sum-data').value.split(/[\s,]+/).filter((w) => w !== '');
  if (words.length === 0) return { error: 'The array is empty: give it at least one integer.' };
  if (words.length > Limits.sumElements)
    return { error: `The array has ${thousands(words.length)} elements; the page sums arrays of up to ${thousands(Limits.sumElements)}.` };
  const values = [];
  for (const [k, word] of words.entries()) {
    const parsed = parseInt32(word, `Element ${k} (“${word}”)`);
    if (parsed.error) return parsed;
    values.push(parsed.value);
  }
  const count = parseInt32($('sum-count').value, 'n');
  if (count.error) return count;
  if (count.value < 0) return { error: 'n must be 0 or more: it counts elements.' };
  if (count.value > values.length)
    return { error: `n = ${count.value} is beyond the array, which has ${counted(values.length, 'element')}.` };
  const overflow = firstOverflow(values, count.value);
  if (overflow) return { error: overflow };
  return { values, count: count.value };
}

// RecurrenceSum computes each call's sum in int, unguarded, the deepest call
// first: the call on the last element returns it, and each call on Data + k
// adds Data[k] to its tail's sum. Returns a message naming the first such
// sum that falls outside int, else null. The sums here are exact: the
// elements are ints, and there are few enough of them.
function firstOverflow(values, n) {
  if (n === 0) return null;
  let tail = values[n - 1];
  for (let k = n - 2; k >= 0; k--) {
    const sum = tail + values[k];
    if (sum < Int32.min || sum > Int32.max)
      return (
        `RecurrenceSum(Data + ${k}, ${n - k}) would add Data[${k}] = ${thousands(values[k])} to its tail's sum, ` +
        `${thousands(tail)}, giving ${thousands(sum)}: outside the int it computes in ` +
        `(${thousands(Int32.min)} to ${thousands(Int32.max)}), which RecurrenceSum does not guard.`
      );
    tail = sum;
  }
  return null;
}

// The fields' text, as the result shown below them was run on it.
const sumKey = () => $('sum-data').value + '\n' + $('sum-count').value;
let sumShown = null;

// Shows the result only while the fields hold what it was run on.
function syncSumResult() {
  $('sum-result').hidden = sumShown !== sumKey();
}

function runSum(core) {
  const input = readSumInput();
  if (input.error) {
    sumShown = null;
    syncSumResult();
    return say($('sum-message'), input.error + ' Nothing was run.', true);
  }
  const data = core._malloc(4 * input.values.length);
  const calls = core._malloc(8);
  core.HEAP32.set(input.values, data >> 2);
  const sumOf = (offset, size) => ({ result: core._Sum(data + 4 * offset, size, calls), calls: core.HEAPF64[calls >> 3] });
  const top = sumOf(0, input.count);
  const n = input.count;
  const shown = n <= 12 ? [...Array(n).keys()] : [0, 1, 2, 3, null, n - 4, n - 3, n - 2, n - 1];
  const chain = $('sum-chain');
  chain.replaceChildren();
  for (const k of n === 0 ? [null] : shown) {
    const item = document.createElement('li');
    if (k === null && n === 0) {
      item.textContent = `RecurrenceSum(Data, 0) = ${top.result}: a run of 0 elements, nothing read`;
    } else if (k === null) {
      item.className = 'gap';
      item.textContent = `… ${counted(n - 8, 'more call')}, each on a tail one element shorter …`;
    } else {
      item.value = k + 1;
      const call = sumOf(k, n - k);
      item.textContent = `RecurrenceSum(Data + ${k}, ${n - k}) = ${thousands(call.result)}` + (n - k === 1 ? ': one element, the last call' : '');
    }
    chain.appendChild(item);
  }
  core._free(data);
  core._free(calls);
  $('sum-summary').textContent =
    `RecurrenceSum(Data, ${n}) = ${thousands(top.result)}. The recursion went ${counted(top.calls, 'call')} deep, ` +
    'counted as entries into RecurrenceSum in the compiled code; each call waits for the call on its tail:';
  $('sum-summary').dataset.result = String(top.result);
  $('sum-summary').dataset.calls = String(top.calls);
  sumShown = sumKey();
  syncSumResult();
  say($('sum-message'), `Done: RecurrenceSum(Data, ${n}) = ${thousands(top.result)}, ${counted(top.calls, 'call')} deep.`);
}

function setUpSum(core, address) {
  $('sum-data').value = address.get('data') ?? DefaultSum.data;
  $('sum-count').value = address.get('n') ?? DefaultSum.count;
  $('sum-form').addEventListener('submit', (event) => {
    event.preventDefault();
    runSum(core);
    writeAddress('run');
  });
  for (const field of [$('sum-data'), $('sum-count')])
    field.addEventListener('input', () => {
      syncSumResult();
      writeAddress('typing');
    });
}
