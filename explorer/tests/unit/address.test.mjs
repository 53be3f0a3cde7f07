// The page's address (page/address.js), without a browser: what is written
// reads back the same, defaults are left out, and nonsense reads as the
// defaults.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {describe, test} from 'node:test';

import {readAddress, Sections, writeAddress} from '../../page/address.js';

const defaults = {
  programs: ['ListDemo', 'LCSDemo', 'SumDemo'],
  lcs: { x: 'GOOD MORNING.', y: 'GUTEN MORGEN.' },
  list: '0,1,2',
  sum: { data: '1 2 3', n: '3' },
  steps: { x: 'GOOD', y: 'GUTEN', n: '3' },
};

// The page's sections, as its tab panels, in order.
const page = readFileSync(new URL('../../page/index.html', import.meta.url), 'utf8');
const pageSections = [...page.matchAll(/<section id="([^"]+)" role="tabpanel"/g)].map((m) => m[1]);

describe('the address', () => {
  test('its sections are the page\'s', () => {
    assert.ok(pageSections.length > 1);
    assert.deepEqual(Sections, pageSections);
  });

  test('each state written reads back as it was', () => {
    const states = [
      readAddress('', defaults),
      {
        section: 'steps',
        program: 'SumDemo',
        lcs: { x: 'a&b=c', y: '' },
        list: '-2147483648,7',
        sum: { data: '-1, 2\n3', n: '0' },
        steps: {
          x: '😀 +%',
          y: 'é',
          step: 58,
          ways: [1, 0, 7],
          together: 4,
          n: '12',
          sumStep: 3,
          sumOf: 'sum'
        },
      },
    ];
    states.push({...states[1], steps: {...states[1].steps, sumOf: 'demo' } });
    // The empty list is not the default one.
    states.push({...states[1], list: '' });
    for (const section of pageSections) states.push({...states[1], section });
    for (const state of states)
      assert.deepEqual(readAddress(writeAddress(state, defaults), defaults), state);
  });

  test('fields at their default are left out, but for the section', () => {
    assert.equal(writeAddress(readAddress('', defaults), defaults), '?section=programs');
  });

  test('what is not the schema\'s reads as the defaults', () => {
    const read = readAddress(
        '?section=nowhere&program=rm&step=-3&ways=x,2.5,4&together=-1&sumstep=1e3&sumof=elsewhere',
        defaults);
    assert.equal(read.steps.sumOf, 'demo');
    assert.equal(read.section, 'programs');
    assert.equal(readAddress('?section=', defaults).section, 'programs');
    assert.equal(read.program, null);
    assert.deepEqual(
        [read.steps.step, read.steps.ways, read.steps.together, read.steps.sumStep],
        [0, [0, 0, 4], 0, 0]);
  });
});
