// The explorer page in headless Chromium, each result compared with what the
// native build computes (browser.mjs has the setting). Each test waits for
// the state it reads: the page marks a finished result in data- attributes,
// and a test reads none before it is there.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { describe, test } from 'node:test';

import {
  data, env, expected, firstRun, hexOf, lcsDemoStrings, listOp, open, oracle, oracleJson, pageLCS, pageList,
  pageUrl, recordedWrites, text, useBrowser,
} from './browser.mjs';

useBrowser();

describe('the programs', () => {
  test('each program prints its expected output, byte for byte, and exits 0', async () => {
    const page = await open();
    for (const program of ['ListDemo', 'LCSDemo', 'SumDemo']) {
      await page.getByRole('button', { name: `Run ${program}` }).click();
      await page.waitForFunction((p) => document.getElementById('program-output').dataset.program === p, program);
      assert.equal(await data(page, '#program-output', 'bytes'), hexOf(expected(program)), program);
      assert.equal(await data(page, '#program-output', 'status'), '0', program);
    }
    await page.close();
  });
});


describe('LCS on the reader\'s strings', () => {
  const demo = lcsDemoStrings();
  const pairs = [
    [demo.x, demo.y],
    ['ABCBDAB', 'BDCABA'],
    ['AAAAAA', 'BBBBBB'],
    ['ABCDEFGH', 'ABCDEFGH'],
    ['a b', ' ab'],
    ['', 'ABC'],
    ['', ''],
    ['naïve café', 'cafe naive'],
  ];
  test('the fields start with LCSDemo\'s strings, and the page prints its table', async () => {
    const page = await open('?section=lcs');
    await firstRun(page);
    assert.equal(await page.getByLabel('X, the rows').inputValue(), demo.x);
    assert.equal(await page.getByLabel('Y, the columns').inputValue(), demo.y);
    assert.equal(await data(page, '#lcs-printout', 'bytes'), hexOf(expected('LCSDemo')));
    await page.close();
  });

  test('printout, footprint, per-cell counts and counted calls equal the native build\'s', async () => {
    const page = await open('?section=lcs');
    for (const [x, y] of pairs) {
      const shown = await pageLCS(page, x, y);
      const [native] = oracleJson('lcs', x, y);
      const writes = recordedWrites(x, y);
      const what = `"${x}" against "${y}"`;
      assert.equal(shown.value, native.value, what);
      assert.equal(shown.counted, native.counted, what);
      assert.equal(shown.printout, hexOf(oracle('print', x, y)), what);
      assert.equal(shown.cells.length, native.cells.length, what);
      shown.cells.forEach(([value, visits, unreached], k) => {
        assert.equal(unreached, native.cells[k] === -1, `${what}, cell ${k} reached`);
        if (!unreached) assert.equal(value, native.cells[k], `${what}, cell ${k}`);
        // The page's counts follow the rule; the native LCS's own writes say
        // what the compiled code did.
        assert.equal(visits, writes[k], `${what}, cell ${k} visits`);
      });
    }
    await page.close();
  });

  test('a multi-byte character is labelled byte by byte', async () => {
    const page = await open('?section=lcs&x=é&y=e');
    await firstRun(page);
    const rowLabels = await page.locator('#lcs-grid tbody th').allTextContents();
    assert.deepEqual(rowLabels, ['ε', 'C3', 'A9']);
    assert.match(await text(page, '#lcs-bytes'), /“é” is 2 bytes, C3 A9/);
    await page.close();
  });

  test('a cancelled long run stops, and the next run works', async () => {
    const page = await open('?section=lcs');
    await firstRun(page);
    await page.getByLabel('X, the rows').fill('A'.repeat(17));
    await page.getByLabel('Y, the columns').fill('B'.repeat(17));
    assert.match(await text(page, '#lcs-estimate'), /4,667,212,439 calls/);
    await page.getByRole('button', { name: 'Run LCS' }).click();
    await page.locator('#lcs-progress-row').waitFor({ state: 'visible' });
    await page.waitForFunction(() => Number(document.getElementById('lcs-progress').value) > 0);
    await page.getByRole('button', { name: 'Cancel' }).click();
    assert.match(await text(page, '#lcs-message'), /^Cancelled after about [\d,]+ calls/);
    assert.equal(await page.getByRole('button', { name: 'Run LCS' }).isEnabled(), true);
    const shown = await pageLCS(page, 'AB', 'BA');
    assert.equal(shown.counted, oracleJson('lcs', 'AB', 'BA')[0].counted);
    await page.close();
  });
});

describe('the list', () => {
  test('each operation gives the native module\'s PrintNode line and links', async () => {
    const ops = ['append:7', 'insert:2:3000', 'lookup:3', 'remove:0', 'insert:5:-4', 'remove:5', 'lookup:-1', 'count', 'remove:2', 'append:2147483647'];
    const native = oracleJson('list', ...ops);
    const page = await open('?section=list');
    for (const [k, op] of ops.entries()) {
      await listOp(page, op);
      const shown = await pageList(page);
      assert.deepEqual(shown.nodes, native[k].nodes, op);
      assert.equal(shown.line, native[k].line, op);
    }
    await page.close();
  });

  test('ListDemo\'s own run, stepped, prints its lines as it goes and ends as expected', async () => {
    const page = await open('?section=list');
    await page.getByRole('button', { name: 'Start ListDemo' }).click();
    const lengths = [];
    const steps = []; // each pause's message and the list drawn then
    // Each pause numbers itself; the run has ended when the status shows.
    const paused = (n) =>
      page.waitForFunction((k) => {
        const output = document.getElementById('step-output');
        return output.dataset.status !== undefined || document.getElementById('step-message').dataset.step === String(k);
      }, n);
    for (let step = 1; step < 200; step++) {
      await paused(step);
      if ((await data(page, '#step-output', 'status')) !== null) break;
      lengths.push((await text(page, '#step-output')).length);
      if (step <= 2) steps.push([await text(page, '#step-message'), JSON.parse(await data(page, '#step-drawing', 'nodes'))]);
      await page.getByRole('button', { name: 'Next step' }).click();
    }
    await page.waitForFunction(() => document.getElementById('step-output').dataset.status !== undefined);
    assert.equal(await data(page, '#step-output', 'bytes'), hexOf(expected('ListDemo')));
    assert.equal(await data(page, '#step-output', 'status'), '0');
    // 5 creations and appends, 2 listings (a count, then a lookup a line),
    // the lookup and creation of the insert, the insert, a count, and six
    // lookups, unlinkings and releases.
    assert.equal(lengths.length, 10 + 1 + 5 + 3 + 1 + 6 + 1 + 6 * 3);
    assert.ok(lengths[0] === 0 && new Set(lengths).size > 5, 'the lines appear step by step');
    // Each pause names the operation the module reports, and the list drawn
    // follows the head the appends hand it.
    assert.deepEqual(steps, [
      ['Step 1: DLL_CreateNode(0) made a node holding 0.', []],
      ['Step 2: DLL_AppendNode(&List, the node holding 0) linked it in at the tail.', [{ data: 0, prev: null, next: null }]],
    ]);
    await page.close();
  });
});

describe('the sum', () => {
  test('the defaults give SumDemo\'s sum, 55 calls deep, and the chain of tails', async () => {
    const page = await open('?section=sum');
    const [, sum] = expected('SumDemo').toString('latin1').match(/^Sum:(-?\d+)$/m);
    assert.equal(await data(page, '#sum-summary', 'result'), sum);
    assert.equal(await data(page, '#sum-summary', 'calls'), '55');
    const chain = await page.locator('#sum-chain li').allTextContents();
    assert.equal(chain[0], 'RecurrenceSum(Data + 0, 55) = 1,540');
    assert.match(chain[4], /… 47 more calls/);
    assert.equal(chain[chain.length - 1], 'RecurrenceSum(Data + 54, 1) = 55: one element, the last call');
    await page.close();
  });
});

describe('bad input', () => {
  // Each case: the section, what it shows first, what to do, the message it
  // must give. A rejected action leaves no earlier result beside it: the
  // list keeps its nodes, which are still what the module holds, but loses
  // the PrintNode line of the operation before; LCS and the sum lose their
  // earlier result.
  const before = {
    list: async (page) => { await listOp(page, 'lookup:1'); return pageList(page); },
    lcs: async (page) => { await pageLCS(page, 'AB', 'BA'); return pageList(page); },
    sum: async (page) => { await page.locator('#sum-result').waitFor(); return pageList(page); },
  };
  const resultShown = {
    list: async (page) => (await text(page, '#list-line')) !== '',
    lcs: (page) => page.locator('#lcs-result').isVisible(),
    sum: (page) => page.locator('#sum-result').isVisible(),
  };
  const cases = [
    ['list', 'a value that is not an integer', (p) => listOp(p, 'append:seven'), '#list-message', /whole number/],
    ['list', 'a value past 32 bits', (p) => listOp(p, 'append:2147483648'), '#list-message', /32-bit int/],
    ['list', 'a position with no node', (p) => listOp(p, 'remove:99'), '#list-message', /gives NULL: there is no node at position 99 in a list of 5 nodes\. Nothing was removed\.$/],
    ['list', 'inserting after no node', (p) => listOp(p, 'insert:5:1'), '#list-message', /DLL_GetNodeAt\(List, 5\) gives NULL.*Nothing was inserted\.$/],
    ['list', 'looking up no node', (p) => listOp(p, 'lookup:5'), '#list-message', /DLL_GetNodeAt\(List, 5\) gives NULL: there is no node at position 5 in a list of 5 nodes\.$/],
    ['sum', 'a count beyond the array', async (p) => { await p.getByLabel(/^n,/).fill('151'); await p.getByRole('button', { name: 'Sum' }).click(); }, '#sum-message', /n = 151 is beyond the array, which has 150 elements/],
    ['sum', 'a count beyond an array of one', async (p) => { await p.getByLabel(/^The array/).fill('5'); await p.getByLabel(/^n,/).fill('2'); await p.getByRole('button', { name: 'Sum' }).click(); }, '#sum-message', /n = 2 is beyond the array, which has 1 element\./],
    ['sum', 'an element that is not an integer', async (p) => { await p.getByLabel(/^The array/).fill('1 2 x'); await p.getByRole('button', { name: 'Sum' }).click(); }, '#sum-message', /Element 2 \(“x”\) must be a whole number/],
    ['lcs', 'a string past the supported length', async (p) => { await p.getByLabel('X, the rows').fill('A'.repeat(65)); await p.getByRole('button', { name: 'Run LCS' }).click(); }, '#lcs-message', /X is 65 bytes long; the page supports strings of up to 64 bytes/],
    ['lcs', 'strings over the bound of calls', async (p) => { await p.getByLabel('X, the rows').fill('A'.repeat(30)); await p.getByLabel('Y, the columns').fill('B'.repeat(30)); await p.getByRole('button', { name: 'Run LCS' }).click(); }, '#lcs-message', /^Refused: [\d,]+ calls is over the bound of 10,000,000,000/],
  ];
  for (const [section, what, act, where, message] of cases) {
    test(`${what}: a clear message, no earlier result beside it, and the page goes on`, async () => {
      const page = await open(`?section=${section}`);
      const was = await before[section](page);
      assert.equal(await resultShown[section](page), true, 'a result shows first');
      await act(page);
      assert.match(await text(page, where), message);
      assert.equal(await resultShown[section](page), false, 'the earlier result is gone');
      assert.deepEqual((await pageList(page)).nodes, was.nodes, 'the list is as it was');
      if (section === 'list') {
        await listOp(page, 'append:1');
        assert.equal((await pageList(page)).nodes.length, was.nodes.length + 1);
      }
      await page.close();
    });
  }

  test('a list too long to draw: the append is refused', async () => {
    const page = await open('?section=list');
    for (let k = 5; k < 32; k++) await listOp(page, `append:${k}`);
    const was = await pageList(page);
    assert.equal(was.nodes.length, 32);
    await listOp(page, 'append:99');
    assert.match(await text(page, '#list-message'), /up to 32 nodes, and this one has 32/);
    assert.deepEqual(await pageList(page), { nodes: was.nodes, line: '' });
    await page.close();
  });
});

describe('the address', () => {
  test('a shared link reopens the same section and strings, with their result', async () => {
    const page = await open('?section=lcs');
    await pageLCS(page, 'kitten', 'sitting');
    const shared = page.url();
    const counted = await data(page, '#lcs-summary', 'counted');
    await page.close();
    const again = await open(shared.slice(pageUrl.length));
    assert.equal(await again.getByRole('tab', { name: 'LCS on your strings' }).getAttribute('aria-selected'), 'true');
    assert.equal(await again.getByLabel('X, the rows').inputValue(), 'kitten');
    assert.equal(await again.getByLabel('Y, the columns').inputValue(), 'sitting');
    await again.waitForFunction((c) => document.getElementById('lcs-summary').dataset.counted === c, counted);
    await again.close();
  });
});

describe('narrow screens', () => {
  // Each section at phone widths: nothing wider than the screen, so that the
  // page never scrolls sideways (a wide table or drawing scrolls in its own
  // box). The pictures, at phone and desktop width, are saved for a reader.
  const sections = ['programs', 'lcs', 'list', 'sum'];
  // Opens the section at the width with what it shows after use.
  async function shown(section, width) {
    const page = await open(`?section=${section}`, width);
    if (section === 'programs') {
      await page.getByRole('button', { name: 'Run LCSDemo' }).click();
      await page.waitForFunction(() => document.getElementById('program-output').dataset.program === 'LCSDemo');
    }
    if (section === 'lcs') await page.locator('#lcs-result').waitFor();
    if (section === 'list') {
      await listOp(page, 'insert:2:3000');
      await page.getByRole('button', { name: 'Start ListDemo' }).click();
      for (let k = 1; k <= 12; k++) {
        await page.waitForFunction((n) => document.getElementById('step-message').dataset.step === String(n), k);
        await page.getByRole('button', { name: 'Next step' }).click();
      }
      await page.waitForFunction(() => document.getElementById('step-message').dataset.step === '13');
    }
    return page;
  }
  const overflow = (page) =>
    page.evaluate(() => {
      const root = document.documentElement;
      // The outermost elements that stick out, for the message.
      const out = (e) => e.getBoundingClientRect().right > root.clientWidth + 0.5;
      const wide = [...document.body.querySelectorAll('*')]
        .filter((e) => out(e) && !out(e.parentElement))
        .map((e) => e.id || e.className || e.tagName.toLowerCase());
      return { scrollWidth: root.scrollWidth, clientWidth: root.clientWidth, wide: wide.slice(0, 5) };
    });

  for (const width of [320, 375])
    test(`at ${width} px, no section is wider than the screen`, async () => {
      for (const section of sections) {
        const page = await shown(section, width);
        const { scrollWidth, clientWidth, wide } = await overflow(page);
        assert.ok(scrollWidth <= clientWidth, `${section} at ${width} px is ${scrollWidth} px wide: ${wide.join(', ')}`);
        await page.close();
      }
    });

  test('screenshots of each section at phone and desktop width', async () => {
    mkdirSync(env.SCREENSHOTS, { recursive: true });
    for (const width of [375, 1280])
      for (const section of sections) {
        const page = await shown(section, width);
        await page.screenshot({ path: `${env.SCREENSHOTS}/${section}-${width}.png`, fullPage: true });
        await page.close();
      }
  });
});
