// The links a list operation wrote (page/list_links.js), without a browser.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {linkNames, linkSentences, writtenLinks} from '../../page/list_links.js';

// Nodes at 16, 32 and 48 holding 1, 2 and 3, linked in that order.
const node = (address, data, prev, next) => ({ address, data, prev, next });
const before = {
  head: 16,
  nodes: [node(16, 1, 0, 32), node(32, 2, 16, 48), node(48, 3, 32, 0)],
  apart: [node(64, 9, 0, 0)]
};
// 64 linked in after 32.
const after = {
  head: 16,
  nodes: [node(16, 1, 0, 32), node(32, 2, 16, 64), node(64, 9, 32, 48), node(48, 3, 64, 0)],
  apart: []
};

test('the links that differ, each once, with what they were and are', () => {
  const changes = writtenLinks(before, after);
  assert.deepEqual(changes, [
    { owner: 32, field: 'next', was: 48, now: 64 },
    { owner: 64, field: 'prev', was: 0, now: 32 },
    { owner: 64, field: 'next', was: 0, now: 48 },
    { owner: 48, field: 'prev', was: 32, now: 64 },
  ]);
  assert.deepEqual([...linkNames(changes)], ['32:next', '64:prev', '64:next', '48:prev']);
});

test('a new head, and a node read only once, are told apart', () => {
  const emptied = { head: 0, nodes: [], apart: [node(16, 1, 0, 0)] };
  const one = { head: 16, nodes: [node(16, 1, 0, 0)], apart: [] };
  const changes = writtenLinks(emptied, one);
  assert.deepEqual(changes, [{ owner: 0, field: 'head', was: 0, now: 16 }]);
  assert.deepEqual(
      writtenLinks({ head: 0, nodes: [], apart: [] }, one),
      [{ owner: 0, field: 'head', was: 0, now: 16 }]);
  assert.deepEqual([...linkNames(changes)], ['head']);
  assert.deepEqual(
      linkSentences(changes, [emptied, one], 'Head'), ['Head: was NULL, now the node holding 1.']);
});

test('each link said by the Data of the nodes it names', () => {
  const [first, second] = linkSentences(writtenLinks(before, after), [before, after], 'Head');
  assert.equal(
      first,
      'NextNode of the node holding 2 (at 0x20): was the node holding 3, now the node holding 9.');
  assert.equal(
      second, 'PrevNode of the node holding 9 (at 0x40): was NULL, now the node holding 2.');
});
