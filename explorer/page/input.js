// The page's limits and its checks of what the reader types: integers,
// LCS strings and the sum's array. Each check returns what it read, or an
// error in words; none touches an element.
import {counted, thousands} from './words.js';

export const Limits = {
  stringBytes: 64,    // bytes in each LCS string: LCSModel.h's LCSMaxStringBytes
  calls: 10n ** 10n,  // calls into LCS a run may make: tens of seconds
  nodes: 32,          // nodes in a list that the page draws
  sumElements: 1000,  // elements of the sum's array
};
export const Int32 = {
  min: -2147483648,
  max: 2147483647
};

// Returns { value } for the text of a 32-bit integer, else { error }.
export function parseInt32(text, what) {
  const trimmed = String(text).trim();
  if (!/^[+-]?\d+$/.test(trimmed))
    return { error: `${what} must be a whole number, such as 42 or -7.` };
  const value = Number(trimmed);
  if (!Number.isSafeInteger(value) || value < Int32.min || value > Int32.max)
    return {
      error: `${what} must fit in a 32-bit int: from ${thousands(Int32.min)} to ${
          thousands(Int32.max)}.`
    };
  return { value };
}

// Returns why LCS can't take strings x and y (bytes), else null; who says
// what takes them ("the page supports", "the stepper takes").
export function stringsProblem(x, y, who) {
  for (const [name, bytes] of [['X', x], ['Y', y]]) {
    if (bytes.length > Limits.stringBytes)
      return `${name} is ${counted(bytes.length, 'byte')} long; ${who} strings of up to ${
          counted(Limits.stringBytes, 'byte')}.`;
    if (bytes.includes(0)) return `${name} holds a NUL byte, which would end it as a C string.`;
  }
  return null;
}

// The integers of an array's text, separated by spaces or commas:
// { values } or { error }.
export function parseArray(text) {
  const words = String(text).split(/[\s,]/).filter((w) => w !== '');
  if (words.length === 0) return { error: 'The array is empty: give it at least one integer.' };
  if (words.length > Limits.sumElements)
    return {
      error: `The array has ${counted(words.length, 'element')}; the page sums arrays of up to ${
          counted(Limits.sumElements, 'element')}.`
    };
  const values = [];
  for (const [k, word] of words.entries()) {
    const parsed = parseInt32(word, `Element ${k} (“${word}”)`);
    if (parsed.error) return parsed;
    values.push(parsed.value);
  }
  return { values };
}

// Returns { values, count } for the sum's array and n, or { error }. n runs
// from least to the array's size: RecurrenceSum returns 0 for no elements,
// and the stepper, which steps calls, wants at least one.
export function parseSum(dataText, countText, least = 0) {
  const array = parseArray(dataText);
  if (array.error) return array;
  return parseCount(array.values, countText, least);
}

// Returns { values, count } for n's text over values, or { error }.
export function parseCount(values, countText, least = 0) {
  const count = parseInt32(countText, 'n');
  if (count.error) return count;
  if (count.value < least)
    return {
      error: least === 0 ?
          'n must be 0 or more: it counts elements.' :
          `n must be from ${least} to ${thousands(values.length)}, the array's size.`
    };
  if (count.value > values.length)
    return {
      error:
          `n = ${count.value} is beyond the array, which has ${counted(values.length, 'element')}.`
    };
  const overflow = firstOverflow(values, count.value);
  if (overflow) return { error: overflow };
  return { values, count: count.value };
}

// RecurrenceSum computes each call's sum in int, unguarded, the deepest call
// first: the call on the last element returns it, and each call on Data + k
// adds Data[k] to its tail's sum. Returns a message naming the first such
// sum that falls outside int, else null. The sums here are exact: the
// elements are ints, and there are few enough of them.
export function firstOverflow(values, n) {
  let tail = values[n - 1];
  for (let k = n - 2; k >= 0; k--) {
    const sum = tail + values[k];
    if (sum < Int32.min || sum > Int32.max)
      return (
          `RecurrenceSum(Data + ${k}, ${n - k}) would add Data[${k}] = ${
              thousands(values[k])} to its tail's sum, ` +
          `${thousands(tail)}, giving ${thousands(sum)}: outside the int it computes in ` +
          `(${thousands(Int32.min)} to ${
              thousands(Int32.max)}), which RecurrenceSum does not guard.`);
    tail = sum;
  }
  return null;
}
