// The growth figures (page/growth.js), without a browser: the memoised
// calls it works out against a memoised recursion run here on each prefix
// pair, the prefixes it hands the rule, and its logarithms of counts too
// large for a double.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {growthOf, log10, times} from '../../page/growth.js';
import {drain} from '../../page/slices.js';

const bytes = (text) => new TextEncoder().encode(text);

// The memoised recursion's calls on x and y, counted as it runs.
function memoisedCalls(x, y) {
  const table = new Map();
  let calls = 0;
  const lcs = (i, j) => {
    calls++;
    const key = i * (y.length + 1) + j;
    if (table.has(key)) return table.get(key);
    const value = i === 0 || j === 0 ? 0 :
        x[i - 1] === y[j - 1]        ? lcs(i - 1, j - 1) + 1 :
                                       Math.max(lcs(i - 1, j), lcs(i, j - 1));
    table.set(key, value);
    return value;
  };
  lcs(x.length, y.length);
  return calls;
}

// Strings over a few letters, so that matches and mismatches mix, and
// one empty.
const pairs = [
  ['GOOD MORNING.', 'GUTEN MORGEN.'],
  ['abcabba', 'cbabac'],
  ['aaaa', 'aa'],
  ['', 'abc'],
  ['xyzxyz', 'zyx'],
];

test(
    'each pair of prefixes: the memoised calls as the recursion makes them, ' +
        'the cells row by row fills, the prefixes the rule is asked about',
    () => {
      for (const [x, y] of pairs) {
        const [bx, by] = [bytes(x), bytes(y)];
        const asked = [];
        const figures = drain(growthOf(
            bx, by,
            (px, py) => (
                asked.push(
                    [px.length, py.length, String.fromCharCode(...px), String.fromCharCode(...py)]),
                px.length * 1000 + py.length)));
        assert.deepEqual([figures.rows, figures.columns], [bx.length + 1, by.length + 1]);
        for (let a = 0; a <= bx.length; a++)
          for (let b = 0; b <= by.length; b++) {
            const k = a * figures.columns + b;
            const where = `“${x}” and “${y}” at [${a}][${b}]`;
            assert.equal(
                figures.memoised[k], memoisedCalls(bx.subarray(0, a), by.subarray(0, b)), where);
            assert.equal(figures.filled[k], (a + 1) * (b + 1), where);
            assert.equal(figures.plain[k], BigInt(a * 1000 + b), where);
            assert.deepEqual(asked[k], [a, b, x.slice(0, a), y.slice(0, b)], where);
          }
      }
    });

test('log10 and times, on counts a double holds and on those it does not', () => {
  for (const [n, want] of [
           [1, 0],
           [10n, 1],
           [675963, Math.log10(675963)],
           [10n ** 40n, 40],
           [2n * 10n ** 30n + 1n, 30 + Math.log10(2)],
  ])
    assert.ok(Math.abs(log10(n) - want) < 1e-12, `log10 of ${n}`);
  assert.equal(times(10n ** 40n * 3n, 10n ** 40n), 3);
  assert.equal(times(7, 2), 3.5);
  assert.equal(times(2, 3), 0.7);
});
