// The work each of the three ways does on every pair of prefixes of two
// strings: X's first a bytes against Y's first b bytes. The plain
// recursion's calls come from its rule, as the caller's callsByRule gives
// them (the compiled module's, exact, a BigInt); the memoised way's calls
// and the row-by-row fills are worked out here from the strings, since
// each is a short sum over the cells the recursion reaches, where
// recording the two runs on every pair would cost thousands of runs. The
// browser tests hold both to the native runs on every pair.
import {Stride} from './slices.js';

// The cells the recursion reaches from [a][b], marked in reached (rows of
// columns), and the calls the memoised way makes there: its first, and
// from each reached cell with two non-empty prefixes the one call of a
// match or the two of a mismatch; every call past a cell's first reads it.
function memoisedCalls(x, y, a, b, reached, columns) {
  reached.fill(0, 0, (a + 1) * columns);
  reached[a * columns + b] = 1;
  let calls = 1;
  for (let i = a; i > 0; i--)
    for (let j = b; j > 0; j--) {
      if (!reached[i * columns + j]) continue;
      if (x[i - 1] === y[j - 1]) {
        reached[(i - 1) * columns + j - 1] = 1;
        calls += 1;
      } else {
        reached[(i - 1) * columns + j] = 1;
        reached[i * columns + j - 1] = 1;
        calls += 2;
      }
    }
  return calls;
}

// The figures on every prefix pair of x and y (bytes): { rows, columns,
// plain (BigInts), memoised and filled (numbers) }, each row by row, the
// pair (a, b) at a * columns + b. Made a slice at a time (slices.js).
export function* growthOf(x, y, callsByRule) {
  const rows = x.length + 1;
  const columns = y.length + 1;
  const plain = new Array(rows * columns);
  const memoised = new Float64Array(rows * columns);
  const filled = new Float64Array(rows * columns);
  const reached = new Uint8Array(rows * columns);
  let work = 0;
  for (let a = 0; a < rows; a++)
    for (let b = 0; b < columns; b++) {
      const k = a * columns + b;
      plain[k] = BigInt(callsByRule(x.subarray(0, a), y.subarray(0, b)));
      memoised[k] = memoisedCalls(x, y, a, b, reached, columns);
      filled[k] = (a + 1) * (b + 1);
      work += a * b + 64;
      if (work >= Stride) (work = 0), yield;
    }
  return { rows, columns, plain, memoised, filled };
}

// The base-10 logarithm of a positive count, a number or a BigInt too
// large for a number to hold exactly.
export function log10(n) {
  const digits = BigInt(n).toString();
  if (digits.length <= 15) return Math.log10(Number(digits));
  return digits.length - 15 + Math.log10(Number(digits.slice(0, 15)));
}

// How many times one count is another, rounded to a tenth: a number.
export const times = (more, fewer) => Math.round(10 * 10 ** (log10(more) - log10(fewer))) / 10;
