// Where the three ways' shared control puts a way (page/ways_player.js's
// positionsOf), without a browser: for runs whose measured steps (calls,
// or fills) fall at random, at[c] is the last step before the (c + 1)-th
// measured one, at[total] the run's end, and the work pauses every stride.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {Stride} from '../../page/slices.js';
import {positionsOf} from '../../page/ways_player.js';

function random(seed) {
  let s = seed;
  return (n) => ((s = (s * 1103515245 + 12345) % 2147483648) % n);
}

// A run of count steps, each measured with odds 1 in every: measureUpTo(p),
// the measured steps among the first p, as the page's counts give it.
function runOf(count, every, next) {
  const measured = Array.from({ length: count }, () => next(every) === 0);
  const upTo = new Int32Array(count + 1);
  measured.forEach((m, k) => (upTo[k + 1] = upTo[k] + m));
  return { count, measured, measureUpTo: (p) => upTo[p] };
}

test(
    'positionsOf: each count c puts a run at the step before its ' +
        '(c + 1)-th measured step, the last count at its end; a ' +
        'pause every stride of steps',
    () => {
      const next = random(5);
      for (const [count, every] of [
               [1, 1], [7, 1], [12, 3], [2 * Stride + 5, 2], [3 * Stride, 50]]) {
        const run = runOf(count, every, next);
        const work = positionsOf(run);
        let pauses = 0;
        let step = work.next();
        for (; !step.done; step = work.next()) pauses++;
        const at = step.value;
        const starts = run.measured.flatMap((m, k) => (m ? [k] : []));
        assert.deepEqual([...at], [...starts, count], `${count} steps, ${starts.length} measured`);
        assert.equal(pauses, Math.floor(count / Stride), `${count} steps: a pause every ${Stride}`);
      }
    });
