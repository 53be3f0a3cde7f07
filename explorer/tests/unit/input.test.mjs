// The page's checks of what the reader types (page/input.js), without a
// browser.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {
  firstOverflow,
  Int32,
  Limits,
  parseArray,
  parseCount,
  parseInt32,
  parseSum,
  stringsProblem
} from '../../page/input.js';

describe('parseInt32', () => {
  test('the int range, and nothing past it', () => {
    for (const [text, value] of [
             ['0', 0], [' -7 ', -7], ['+42', 42], ['2147483647', Int32.max],
             ['-2147483648', Int32.min]])
      assert.deepEqual(parseInt32(text, 'n'), { value }, text);
    for (const text
             of ['2147483648', '-2147483649', '1.5', '', 'seven', '1e3', '99999999999999999999'])
      assert.ok(parseInt32(text, 'n').error, text);
  });
});

describe('the sum', () => {
  // The sums RecurrenceSum computes, the deepest first, exactly.
  const partialSums = (values, n) =>
      values.slice(0, n).reverse().reduce((sums, v) => [...sums, (sums.at(-1) ?? 0) + v], []);

  test('an overflow is named at the first partial sum outside int, and only then', () => {
    const cases = [
      [[Int32.max, 0], 2],
      [[1, Int32.max], 2],
      [[-1, Int32.min], 2],
      [[Int32.min, Int32.max, 1], 3],
      [[Int32.max, 1, -1], 3],
      [[1, Int32.max - 1], 2],
      [[Int32.min + 1, -1], 2],
      [[5], 1],
      [[Int32.max, Int32.max], 0],
      [[], 0],
    ];
    for (const [values, n] of cases) {
      const sums = partialSums(values, n);
      const outside = sums.findIndex((s) => s < Int32.min || s > Int32.max);
      const said = firstOverflow(values, n);
      if (outside < 0) assert.equal(said, null, `${values}`);
      else
        assert.match(
            said, new RegExp(`RecurrenceSum\\(Data \\+ ${n - 1 - outside}, ${outside + 1}\\)`),
            `${values}`);
    }
  });

  test('the overflow said in full', () => {
    // The call on Data + 0 adds Data[0] to the sum of its one-element tail, Data[1].
    assert.equal(
        firstOverflow([1, Int32.max], 2),
        "RecurrenceSum(Data + 0, 2) would add Data[0] = 1 to its " +
            "tail's sum, 2,147,483,647, giving 2,147,483,648: " +
            'outside the int it computes in (-2,147,483,648 to ' +
            '2,147,483,647), which RecurrenceSum does not guard.',
    );
  });

  test('the array\'s integers, separated by any run of spaces and commas, up to the limit', () => {
    for (const text of ['1 2', ' 1,2 ', ',1,,\t2\n', '1 ,\n 2'])
      assert.deepEqual(parseArray(text), { values: [1, 2] }, JSON.stringify(text));
    const ones = (n) => Array(n).fill('1').join(' ');
    assert.equal(parseArray(ones(Limits.sumElements)).values.length, Limits.sumElements);
    const [over, limit] =
        [Limits.sumElements + 1, Limits.sumElements].map((n) => n.toLocaleString('en-US'));
    assert.deepEqual(parseArray(ones(Limits.sumElements + 1)), {
      error: `The array has ${over} elements; the page sums arrays of up to ${limit} elements.`
    });
  });

  test('n from 0 (or the least asked) to the array\'s size', () => {
    assert.deepEqual(parseSum('1 2 3', '0'), { values: [1, 2, 3], count: 0 });
    assert.deepEqual(parseSum('1, 2,3', '3'), { values: [1, 2, 3], count: 3 });
    assert.match(parseSum('1 2 3', '4').error, /n = 4 is beyond the array, which has 3 elements/);
    assert.match(parseSum('5', '2').error, /which has 1 element\./);
    assert.match(parseSum('1 2 3', '-1').error, /0 or more/);
    assert.match(parseCount([1, 2], '0', 1).error, /from 1 to 2/);
    assert.match(parseSum('', '0').error, /empty/);
    assert.match(parseSum('1 x', '1').error, /Element 1 \(“x”\)/);
    assert.match(parseSum('1 2', 'two').error, /^n must be a whole number/);
  });

  test('an n whose sum overflows is refused, with the overflow named', () => {
    const values = [Int32.max, 1];
    assert.ok(firstOverflow(values, 2));
    assert.deepEqual(parseSum(values.join(' '), '2'), { error: firstOverflow(values, 2) });
    assert.deepEqual(parseSum(values.join(' '), '1'), { values, count: 1 });
  });
});

describe('stringsProblem', () => {
  test('up to 64 bytes, no NUL', () => {
    const bytes = (n, b = 0x61) => new Uint8Array(n).fill(b);
    assert.equal(stringsProblem(bytes(64), bytes(0), 'the page supports'), null);
    assert.match(
        stringsProblem(bytes(65), bytes(1), 'the page supports'),
        /^X is 65 bytes long; the page supports strings of up to 64 bytes\.$/);
    assert.match(
        stringsProblem(bytes(1), Uint8Array.of(0x61, 0), 'the stepper takes'),
        /^Y holds a NUL byte/);
  });
});
