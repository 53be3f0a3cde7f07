// Long work a slice at a time (page/slices.js), without a browser: the
// result is the work's, and other tasks run between its slices.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {drain, inSlices} from '../../page/slices.js';

// Work of so many pieces, each busy for ms, that returns what it did.
function* busy(pieces, ms) {
  const done = [];
  for (let k = 0; k < pieces; k++) {
    const until = performance.now() + ms;
    while (performance.now() < until)
      ;
    done.push(k);
    yield;
  }
  return done;
}

test('drain runs the work through, to its result', () => {
  assert.deepEqual(drain(busy(5, 0)), [0, 1, 2, 3, 4]);
});

test('inSlices resolves to the result, other tasks running between its slices', async () => {
  let turns = 0;
  const other = setInterval(() => turns++, 0);
  const result = await inSlices(busy(40, 2), 10);
  clearInterval(other);
  assert.deepEqual(result, Array.from({ length: 40 }, (_, k) => k));
  assert.ok(turns >= 3, `other tasks ran ${turns} times during 80 ms of work in 10 ms slices`);
});

test('inSlices runs none of the work in its caller\'s task', async () => {
  let started = false;
  const work = (function*() {
    started = true;
    yield;
    return 'done';
  })();
  const result = inSlices(work);
  assert.equal(started, false, 'the work began before its caller\'s task ended');
  assert.equal(await result, 'done');
});
