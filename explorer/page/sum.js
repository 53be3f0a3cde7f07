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
    return { error: `n = ${count.value} is beyond the array, which has ${values.length} elements.` };
  const largest = Math.max(0, ...values.slice(0, count.value).map(Math.abs));
  if (largest * count.value > Int32.max)
    return { error: `${count.value} elements as large as ${thousands(largest)} could overflow the int the sum is computed in, which RecurrenceSum does not guard; use smaller values or fewer of them.` };
  return { values, count: count.value };
}

function runSum(core) {
  const input = readSumInput();
  if (input.error) return say($('sum-message'), input.error + ' Nothing was run.', true);
  say($('sum-message'), '');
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
      item.textContent = `… ${n - 8} more calls, each on a tail one element shorter …`;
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
    `RecurrenceSum(Data, ${n}) = ${thousands(top.result)}. The recursion went ${thousands(top.calls)} call${top.calls === 1 ? '' : 's'} deep, ` +
    'counted as entries into RecurrenceSum in the compiled code; each call waits for the call on its tail:';
  $('sum-summary').dataset.result = String(top.result);
  $('sum-summary').dataset.calls = String(top.calls);
  $('sum-result').hidden = false;
  writeAddress();
}

function setUpSum(core, address) {
  $('sum-data').value = address.get('data') ?? DefaultSum.data;
  $('sum-count').value = address.get('n') ?? DefaultSum.count;
  $('sum-form').addEventListener('submit', (event) => {
    event.preventDefault();
    runSum(core);
  });
}
