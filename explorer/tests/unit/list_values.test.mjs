// The values of a list in the page's address (page/list.js's listValues),
// without a browser: a list the page can hold reads as its values, any
// other as none.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {Limits} from '../../page/input.js';
import {listValues} from '../../page/list.js';

test('a list the page can hold reads as its values; anything else as null', () => {
  const most = Array.from({ length: Limits.nodes }, (_, k) => k - 3);
  for (const [text, values] of [
           ['', []],
           ['7', [7]],
           ['0,1,2,3,4', [0, 1, 2, 3, 4]],
           [' -2147483648 , 2147483647', [-2147483648, 2147483647]],
           [most.join(','), most],
           [[...most, 9].join(','), null],
           ['2147483648', null],
           ['-2147483649', null],
           ['1,,2', null],
           ['1,2,', null],
           ['1.5', null],
           ['0x10', null],
           ['1e3', null],
           ['a', null],
  ])
    assert.deepEqual(listValues(text), values, JSON.stringify(text));
});
