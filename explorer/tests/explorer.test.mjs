// The explorer page in headless Chromium, each result compared with what the
// native build computes (browser.mjs has the setting). Each test reads what a
// reader reads, the page's text and drawing, once the state it reads is there,
// and fails on any error its pages log.
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import {describe, test} from 'node:test';

import {
  close,
  derived,
  env,
  expected,
  firstRun,
  gridTable,
  isUtf8,
  lcsDemoStrings,
  listOp,
  longCheapPairs,
  numberIn,
  open,
  oracle,
  oracleJson,
  pageLCS,
  pageList,
  pageSum,
  pageUrl,
  programShown,
  readLCS,
  readSum,
  recordedWrites,
  settle,
  shownBytes,
  text,
  unscripted,
  useBrowser
} from './browser.mjs';
import {pngPixels} from './png.mjs';

useBrowser();

describe('the programs', () => {
  test('each program prints its expected output, byte for byte, and exits 0', async () => {
    const page = await open();
    for (const program of derived.programs) {
      await page.getByRole('button', { name: `Run ${program}` }).click();
      await page.waitForFunction(
          (p) => document.getElementById('program-status').textContent.includes(p), program);
      // The programs print ASCII: the text shown carries every byte.
      assert.ok(isUtf8(expected(program)));
      assert.deepEqual(
          shownBytes(await text(page, '#program-output')), Buffer.from(expected(program)), program);
      assert.equal(numberIn(await text(page, '#program-status'), /status (-?\d+)/), 0, program);
    }
    await close(page);
  });

  test(
      "the first paint shows LCSDemo's run, written in by the " +
          "build, and the page's own run of it moves nothing",
      async () => {
        const ids =
            ['program-buttons', 'program-status', 'program-output', 'tab-programs', 'tab-steps'];
        for (const width of [1280, 375]) {
          const built = await unscripted(ids, '', width);
          const what = `${width} px, before any script runs`;
          assert.deepEqual(
              shownBytes(built['program-output'].text), Buffer.from(expected('LCSDemo')),
              `${what}: LCSDemo's output`);
          assert.equal(
              numberIn(built['program-status'].text, /^LCSDemo exited with status (-?\d+)/), 0,
              what);
          assert.equal(
              numberIn(built['program-status'].text, /having written ([\d,]+) bytes/),
              expected('LCSDemo').length, what);
          assert.deepEqual(
              built['program-buttons'].text.split(/\s*(?=Run )/).filter(Boolean),
              derived.programs.map((name) => `Run ${name}`), what);
          const page = await open('', width);
          await programShown(page, 'LCSDemo');
          const shown = await page.evaluate(
              (list) => Object.fromEntries(list.map((id) => {
                const element = document.getElementById(id);
                const { x, y, width, height } = element.getBoundingClientRect();
                return [id, { text: element.textContent, box: [x, y, width, height] }];
              })),
              ids);
          for (const id of ids) {
            assert.equal(
                shown[id].text.replace(/\s+/g, ' ').trim(),
                built[id].text.replace(/\s+/g, ' ').trim(),
                `${width} px: #${id}'s words, once the page has run LCSDemo`);
            assert.deepEqual(
                shown[id].box.map(Math.round), built[id].box.map(Math.round),
                `${width} px: #${id} where it was at the first paint`);
          }
          assert.deepEqual(
              shownBytes(shown['program-output'].text), Buffer.from(expected('LCSDemo')),
              `${width} px: the page's own run`);
        }
      });

  test('the page loads once painted, and in a browser that reports no paint', async () => {
    // Paint timing as a browser that draws without a screen has it: never
    // reported, though the page may ask for it; or as one that cannot be
    // asked which entries it reports.
    const unpainted = () => {
      const Observer = PerformanceObserver;
      window.PerformanceObserver = class extends Observer {
        observe(options) {
          if (options?.type !== 'paint') super.observe(options);
        }
      };
    };
    const unlisted = () =>
        Object.defineProperty(PerformanceObserver, 'supportedEntryTypes', { value: undefined });
    // A browser that reports its paint: the page loads then, its timers
    // held, so not once a wait for a paint unreported has run out.
    for (const [what, options] of [
             ['no paint reported', { init: unpainted }],
             ['no entry types listed', { init: unlisted }],
             ['its paint reported, its timers held', { timersHeld: true }],
    ]) {
      const page = await open('', 1280, options);
      await programShown(page, 'LCSDemo');
      assert.deepEqual(page.problems, [], what);
      // Its timers run again, that it may settle as it closes.
      if (options.timersHeld) await page.clock.resume();
      await close(page);
    }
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
    // Up to 64 bytes, the recursion cheap on them: work skipped past some
    // length shows here.
    ...longCheapPairs(),
    // Bytes of 0x80 and above, as UTF-8 text: characters of two, three and
    // four bytes, some sharing their first byte; one pair of 64 bytes.
    ['naïve café', 'cafe naive'],
    ['é', 'è'],
    ['ÀÉÎÕÜ', 'ÜÕÎÉÀ'],
    ['€uro', 'Euro€'],
    ['日本語', '本語日'],
    ['😀a', 'a😀'],
    ['é'.repeat(31) + 'è', 'é'.repeat(32)],
    ['ü'.repeat(32), 'ü'.repeat(20)],
  ];
  test('the fields start with LCSDemo\'s strings, and the page prints its table', async () => {
    const page = await open('?section=lcs');
    await firstRun(page);
    assert.equal(await page.getByLabel('X, the rows').inputValue(), demo.x);
    assert.equal(await page.getByLabel('Y, the columns').inputValue(), demo.y);
    assert.deepEqual(
        shownBytes(await text(page, '#lcs-printout')), Buffer.from(expected('LCSDemo')));
    await close(page);
  });

  test(
      'printout, footprint, per-cell counts and counted calls equal the native build\'s',
      async () => {
        const page = await open('?section=lcs');
        for (const [x, y] of pairs) {
          const shown = await pageLCS(page, x, y);
          const [native] = oracleJson('lcs', x, y);
          // How often LCS as compiled natively computed each cell: never the
          // recursion's rule, which the page's own counts come from.
          const writes = recordedWrites(x, y);
          const printout = oracle('print', x, y);
          const what = `"${x}" against "${y}"`;
          assert.equal(shown.rows, Buffer.byteLength(x) + 1, `${what}: rows`);
          assert.equal(shown.columns, Buffer.byteLength(y) + 1, `${what}: columns`);
          assert.equal(shown.value, native.value, `${what}: LCS`);
          assert.equal(shown.counted, native.counted, `${what}: calls`);
          assert.equal(
              shown.reached, native.cells.filter((cell) => cell !== -1).length,
              `${what}: cells reached`);
          assert.deepEqual(shownBytes(shown.printed), Buffer.from(printout), `${what}: printout`);
          assert.equal(shown.cells.length, native.cells.length, what);
          shown.cells.forEach(([value, visits, unreached], k) => {
            assert.equal(unreached, native.cells[k] === -1, `${what}, cell ${k} reached`);
            if (!unreached) {
              assert.equal(value, native.cells[k], `${what}, cell ${k}`);
              assert.equal(visits, writes[k], `${what}, cell ${k} visits`);
            } else assert.equal(writes[k], 0, `${what}, cell ${k} never written`);
          });
        }
        await close(page);
      });

  test(
      'a multi-byte character is labelled byte by byte, the character over its first', async () => {
        const page = await open('?section=lcs&x=é&y=e');
        await firstRun(page);
        const rowLabels = (await gridTable(page, '#lcs-grid-box')).rows;
        assert.deepEqual(rowLabels, ['ε', 'é C3', 'A9']);
        assert.match(await text(page, '#lcs-bytes'), /“é” is 2 bytes, C3 A9/);
        await close(page);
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
    await close(page);
  });
});

describe('the list', () => {
  // What the reader sees of the list the native module leaves.
  function assertShows(shown, native, what) {
    const values = native.nodes.map((node) => node.data);
    assert.deepEqual(shown.values, values, `${what}: the boxes`);
    assert.deepEqual(shown.labelled, values, `${what}: the drawing's label`);
    // NULL at the head's PrevNode and the tail's NextNode; an arrow each way
    // between neighbours; no link to a node not drawn.
    assert.equal(shown.nulls, values.length ? 2 : 0, `${what}: NULL links`);
    assert.deepEqual(
        shown.arrows,
        { next: Math.max(values.length - 1, 0), prev: Math.max(values.length - 1, 0) },
        `${what}: arrows`);
    assert.deepEqual(shown.dangling, [], `${what}: links to no node drawn`);
    assert.deepEqual(
        shownBytes(shown.printed), Buffer.from(Buffer.from(native.line, 'hex')),
        `${what}: PrintNode's line`);
  }

  test('each operation gives the native module\'s PrintNode line and links', async () => {
    const ops = [
      'append:7', 'insert:2:3000', 'lookup:3', 'remove:0', 'insert:5:-4', 'remove:5', 'lookup:-1',
      'count', 'remove:2', 'append:2147483647', 'append:-2147483648', 'lookup:6'
    ];
    const native = oracleJson('list', ...ops);
    const page = await open('?section=list');
    for (const [k, op] of ops.entries()) {
      await listOp(page, op);
      assertShows(await pageList(page), native[k], op);
      if (op === 'count')
        assert.equal(
            numberIn(await text(page, '#list-message'), /DLL_GetNodeCount\(List\)\D*(-?\d+)/),
            native[k].count, op);
    }
    await close(page);
  });

  test(
      'ListDemo\'s own run, stepped, prints its lines as it goes and ends as expected',
      async () => {
        const page = await open('?section=list');
        await page.getByRole('button', { name: 'Start ListDemo' }).click();
        const lengths = [];
        const steps = [];  // each pause's message and the values drawn then
        // Each pause numbers itself; the run has ended when Start is back.
        const ended = () => page.getByRole('button', { name: 'Start ListDemo' }).isEnabled();
        const paused = (n) => page.waitForFunction(
            (k) => !document.getElementById('step-start').disabled ||
                document.getElementById('step-message').textContent.startsWith(`Step ${k}:`),
            n);
        for (let step = 1; step < 200; step++) {
          await paused(step);
          if (await ended()) break;
          lengths.push((await text(page, '#step-output')).length);
          if (step <= 2)
            steps.push([
              await text(page, '#step-message'),
              await page.locator('#step-drawing text').allTextContents()
            ]);
          await page.getByRole('button', { name: 'Next step' }).click();
        }
        assert.deepEqual(
            shownBytes(await text(page, '#step-output')), Buffer.from(expected('ListDemo')));
        assert.equal(numberIn(await text(page, '#step-message'), /returned (-?\d+)/), 0);
        // 5 creations and appends, 2 listings (a count, then a lookup a line),
        // the lookup and creation of the insert, the insert, a count, and six
        // lookups, unlinkings and releases.
        assert.equal(lengths.length, 10 + 1 + 5 + 3 + 1 + 6 + 1 + 6 * 3);
        assert.ok(lengths[0] === 0 && new Set(lengths).size > 5, 'the lines appear step by step');
        // Each pause names the operation the module reports, and the list drawn
        // follows the head the appends hand it.
        assert.match(steps[0][0], /^Step 1: DLL_CreateNode\(0\)/);
        assert.match(steps[1][0], /^Step 2: DLL_AppendNode\(&List, /);
        assert.deepEqual(steps[1][1].filter((t) => /^-?\d+$/.test(t.trim())), ['0']);
        await close(page);
      });
});

describe('the sum', () => {
  // RecurrenceSum natively on the same array: its result, the calls it made,
  // and its result on each tail.
  const nativeSum = (values, n) => oracleJson('sum', String(n), ...values.map(String))[0];
  function assertShows(shown, native, n, what) {
    assert.equal(shown.size, n, `${what}: n`);
    assert.equal(shown.result, native.result, `${what}: the result`);
    assert.equal(shown.calls, native.calls, `${what}: the depth`);
    // The chain: the first and last calls, and those between as room allows.
    assert.ok(shown.chain.length >= Math.min(n, 8), `${what}: the chain's calls shown`);
    assert.deepEqual(shown.chain[0], [0, n, native.tails[0]], `${what}: the first call`);
    assert.deepEqual(shown.chain.at(-1), [n - 1, 1, native.tails[n - 1]], `${what}: the last call`);
    for (const [offset, size, result] of shown.chain)
      assert.deepEqual(
          [size, result], [n - offset, native.tails[offset]],
          `${what}: the call on Data + ${offset}`);
  }

  test('the defaults give SumDemo\'s sum, 55 frames deep, and the chain of tails', async () => {
    const page = await open('?section=sum');
    const [, sum] = expected('SumDemo').toString('latin1').match(/^Sum:(-?\d+)$/m);
    const shown = await readSum(page);
    assert.equal(shown.result, Number(sum));
    assertShows(
        shown, nativeSum(Array.from({ length: 55 }, (_, k) => k + 1), 55), 55, 'the defaults');
    assert.match(
        (await page.locator('#sum-chain li').allTextContents()).join('\n'), /… 47 more calls/);
    await close(page);
  });

  test('the reader\'s arrays give the native RecurrenceSum\'s sum and depth', async () => {
    const arrays = [
      [[-5, 3, -7, 0, 12], 5],  // negative values
      [[42], 1],                // one element
      [[2147483647], 1],        // the ends of int, alone
      [[-2147483647], 1],
      [[1073741823, 1073741823], 2],  // near the ends of int, summed
      [[-1073741823, -1073741823], 2],
      [[1, 2, 3, 4, 5, 6, 7, 8, 9, 10], 4],  // a prefix
      [
        Array.from({ length: 20 }, (_, k) => (k % 3 ? -1000 * k : 7 * k)), 20
      ],  // a chain with a gap
      // Deeper than a recursion that went in chunks could hide: every
      // depth from 129 to the page's 1000 elements, and the int edges.
      [Array.from({ length: 300 }, (_, k) => (k % 2 ? -k : 3 * k)), 129],
      [Array.from({ length: 300 }, (_, k) => (k % 2 ? -k : 3 * k)), 257],
      [Array.from({ length: 1000 }, (_, k) => (k % 2 ? -2147483647 : 2147483647)), 1000],
    ];
    const page = await open('?section=sum');
    for (const [values, n] of arrays) {
      const what = `${values.join(' ')}, n = ${n}`;
      assertShows(await pageSum(page, values, n), nativeSum(values, n), n, what);
    }
    await close(page);
  });
});

describe('bad input', () => {
  // Each case: the section, what it shows first, what to do, the message it
  // must give. A rejected action leaves no earlier result beside it: the
  // list keeps its nodes, which are still what the module holds, but loses
  // the PrintNode line of the operation before; LCS and the sum lose their
  // earlier result.
  const before = {
    list: async (page) => {
      await listOp(page, 'lookup:1');
      return pageList(page);
    },
    lcs: async (page) => {
      await pageLCS(page, 'AB', 'BA');
      return pageList(page);
    },
    sum: async (page) => {
      await page.locator('#sum-result').waitFor();
      return pageList(page);
    },
  };
  const resultShown = {
    list: async (page) => (await text(page, '#list-line')) !== '',
    lcs: (page) => page.locator('#lcs-result').isVisible(),
    sum: (page) => page.locator('#sum-result').isVisible(),
  };
  const cases = [
    [
      'list', 'a value that is not an integer', (p) => listOp(p, 'append:seven'), '#list-message',
      /whole number/
    ],
    [
      'list', 'a value past 32 bits', (p) => listOp(p, 'append:2147483648'), '#list-message',
      /32-bit int/
    ],
    [
      'list', 'a position with no node', (p) => listOp(p, 'remove:99'), '#list-message',
      /gives NULL: there is no node at position 99 in a list of 5 nodes\. Nothing was removed\.$/
    ],
    [
      'list', 'inserting after no node', (p) => listOp(p, 'insert:5:1'), '#list-message',
      /DLL_GetNodeAt\(List, 5\) gives NULL.*Nothing was inserted\.$/
    ],
    [
      'list', 'looking up no node', (p) => listOp(p, 'lookup:5'), '#list-message',
      /DLL_GetNodeAt\(List, 5\) gives NULL: there is no node at position 5 in a list of 5 nodes\.$/
    ],
    [
      'sum', 'a count beyond the array',
      async (p) => {
        await p.getByLabel(/^n,/).fill('151');
        await p.getByRole('button', { name: 'Sum' }).click();
      },
      '#sum-message', /n = 151 is beyond the array, which has 150 elements/
    ],
    [
      'sum', 'a count beyond an array of one',
      async (p) => {
        await p.getByLabel(/^The array/).fill('5');
        await p.getByLabel(/^n,/).fill('2');
        await p.getByRole('button', { name: 'Sum' }).click();
      },
      '#sum-message', /n = 2 is beyond the array, which has 1 element\./
    ],
    [
      'sum', 'an element that is not an integer',
      async (p) => {
        await p.getByLabel(/^The array/).fill('1 2 x');
        await p.getByRole('button', { name: 'Sum' }).click();
      },
      '#sum-message', /Element 2 \(“x”\) must be a whole number/
    ],
    [
      'lcs', 'a string past the supported length',
      async (p) => {
        await p.getByLabel('X, the rows').fill('A'.repeat(65));
        await p.getByRole('button', { name: 'Run LCS' }).click();
      },
      '#lcs-message', /X is 65 bytes long; the page supports strings of up to 64 bytes/
    ],
    [
      'lcs', 'strings over the bound of calls',
      async (p) => {
        await p.getByLabel('X, the rows').fill('A'.repeat(30));
        await p.getByLabel('Y, the columns').fill('B'.repeat(30));
        await p.getByRole('button', { name: 'Run LCS' }).click();
      },
      '#lcs-message', /^Refused: [\d,]+ calls is over the bound of 10,000,000,000/
    ],
  ];
  for (const [section, what, act, where, message] of cases) {
    test(
        `${what}: a clear message, no earlier result beside it, and the page goes on`, async () => {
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
    const now = await pageList(page);
    assert.deepEqual(now.nodes, was.nodes);
    assert.equal(now.printed, '');
    await page.close();
  });
});

describe('the address', () => {
  test('a shared link reopens the same section and strings, with their result', async () => {
    const page = await open('?section=lcs');
    const ran = await pageLCS(page, 'kitten', 'sitting');
    const shared = page.url();
    await close(page);
    const again = await open(shared.slice(pageUrl.length));
    assert.equal(
        await again.getByRole('tab', { name: 'LCS on your strings' }).getAttribute('aria-selected'),
        'true');
    assert.equal(await again.getByLabel('X, the rows').inputValue(), 'kitten');
    assert.equal(await again.getByLabel('Y, the columns').inputValue(), 'sitting');
    await again.waitForFunction(
        () => !document.getElementById('lcs-run').disabled &&
            !document.getElementById('lcs-result').hidden);
    const reopened = await readLCS(again);
    assert.deepEqual([reopened.value, reopened.counted], [ran.value, ran.counted]);
    assert.equal(ran.counted, oracleJson('lcs', 'kitten', 'sitting')[0].counted);
    await close(again);
  });
});

describe('narrow screens', () => {
  // Each section at phone widths, with its results showing: nothing wider
  // than the screen, so that the page never scrolls sideways (a wide table
  // or drawing scrolls in its own box). The pictures, at phone and desktop
  // width, are saved for a reader, and hold what the reader is to see.
  const sections = ['programs', 'lcs', 'list', 'sum'];
  const [widest] = longCheapPairs();  // 64 bytes against 64
  // Opens the section at the width with what it shows after use.
  async function shown(section, width) {
    const page = await open(`?section=${section}`, width);
    if (section === 'programs') {
      await page.getByRole('button', { name: 'Run LCSDemo' }).click();
      await page.waitForFunction(
          () => document.getElementById('program-status').textContent.includes('LCSDemo'));
    }
    if (section === 'lcs') {
      const { rows, columns } = await pageLCS(page, ...widest);
      assert.deepEqual([rows, columns], [65, 65]);
    }
    if (section === 'list') {
      await listOp(page, 'insert:2:-2147483648');
      await listOp(page, 'append:2147483647');
      await page.getByRole('button', { name: 'Start ListDemo' }).click();
      for (let k = 1; k <= 12; k++) {
        await page.waitForFunction(
            (n) => document.getElementById('step-message').textContent.startsWith(`Step ${n}:`), k);
        await page.getByRole('button', { name: 'Next step' }).click();
      }
      await page.waitForFunction(
          () => document.getElementById('step-message').textContent.startsWith('Step 13:'));
    }
    if (section === 'sum') {
      const values = Array.from({ length: 30 }, () => -71582788);
      assert.equal((await pageSum(page, values, 30)).result, -71582788 * 30);
    }
    return page;
  }
  const overflow = (page) => page.evaluate(() => {
    const root = document.documentElement;
    // The outermost elements that stick out, for the message.
    const out = (e) => e.getBoundingClientRect().right > root.clientWidth + 0.5;
    const wide = [...document.body.querySelectorAll('*')]
                     .filter((e) => out(e) && !out(e.parentElement))
                     .map((e) => e.id || e.className || e.tagName.toLowerCase());
    return { scrollWidth: root.scrollWidth, clientWidth: root.clientWidth, wide: wide.slice(0, 5) };
  });

  for (const width of [320, 375])
    test(`at ${width} px, no section is wider than the screen, its results showing`, async () => {
      for (const section of sections) {
        const page = await shown(section, width);
        const { scrollWidth, clientWidth, wide } = await overflow(page);
        assert.ok(
            scrollWidth <= clientWidth,
            `${section} at ${width} px is ${scrollWidth} px wide: ${wide.join(', ')}`);
        await close(page);
      }
    });

  // What a reader sees of a section, besides its picture: the page's title,
  // the tabs, the section's heading, and the section's controls and labels
  // shown; each with its box in the page (the full-page picture's
  // coordinates, read with the page at its top), the box of its text (ink;
  // its own box when it has none), whether its text spills out of its box,
  // what lies on top at its centre once it is scrolled into view (null when
  // it is itself, or within it), and the others it holds or lies in, by
  // their index.
  const seen = (page, section) => page.evaluate((id) => {
    const panel = document.getElementById(id);
    const items = [
      document.querySelector('h1'),
      ...document.querySelectorAll('[role="tab"]'),
      panel.querySelector('h2'),
      ...[...panel.querySelectorAll('button, input, textarea, select, label')].filter(
          (e) => e.getClientRects().length > 0),
    ].filter((e) => e !== null);
    const name = (e) => {
      const words = (e.textContent || e.getAttribute('aria-label') || e.name || e.type || '')
                        .trim()
                        .replace(/\s+/g, ' ');
      return `${e.tagName.toLowerCase()}${e.id ? `#${e.id}` : ''} "${words.slice(0, 40)}"`;
    };
    window.scrollTo({ left: 0, top: 0, behavior: 'instant' });
    const boxes = items.map((e) => {
      const { left, top, right, bottom } = e.getBoundingClientRect();
      // A field's text scrolls in it by design; an inline box has no
      // client size to spill from.
      const spills = !/^(INPUT|TEXTAREA|SELECT)$/.test(e.tagName) &&
          getComputedStyle(e).display !== 'inline' &&
          (e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1);
      const inPage = (r) => ({
        left: r.left + scrollX,
        top: r.top + scrollY,
        right: r.right + scrollX,
        bottom: r.bottom + scrollY
      });
      const words = document.createRange();
      words.selectNodeContents(e);
      const ink = inPage(
          e.textContent.trim() ? words.getBoundingClientRect() : { left, top, right, bottom });
      return { name: name(e), ...inPage({ left, top, right, bottom }), ink, spills };
    });
    items.forEach((e, k) => {
      e.scrollIntoView({ block: 'center', inline: 'center', behavior: 'instant' });
      const r = e.getBoundingClientRect();
      const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      boxes[k].covered = hit === e || e.contains(hit) ? null : hit ? name(hit) : 'nothing';
      boxes[k].nested =
          items.flatMap((f, n) => (f !== e && (f.contains(e) || e.contains(f)) ? [n] : []));
    });
    window.scrollTo({ left: 0, top: 0, behavior: 'instant' });
    return {
      boxes,
      screen: { width: document.documentElement.clientWidth, height: window.innerHeight },
      height: document.documentElement.scrollHeight
    };
  }, section);

  // How many colours the picture has in the box, counting up to two.
  function colours({ width, height, channels, pixels }, box) {
    const [x0, x1] = [Math.max(0, Math.floor(box.left)), Math.min(width, Math.ceil(box.right))];
    const [y0, y1] = [Math.max(0, Math.floor(box.top)), Math.min(height, Math.ceil(box.bottom))];
    let first = null;
    for (let y = y0; y < y1; y++)
      for (let x = x0; x < x1; x++) {
        const k = (y * width + x) * channels;
        const colour = pixels.readUIntBE(k, channels);
        if (first === null) first = colour;
        else if (colour !== first) return 2;
      }
    return first === null ? 0 : 1;
  }

  test(
      'at phone and desktop width each section\'s picture shows ' +
          'its heading and controls whole, on the screen, none hidden ' +
          'or overlapped; the pictures saved',
      async () => {
        mkdirSync(env.SCREENSHOTS, { recursive: true });
        for (const width of [375, 1280])
          for (const section of sections) {
            const page = await shown(section, width);
            const at = `${section} at ${width} px`;
            const png = await page.screenshot(
                { path: `${env.SCREENSHOTS}/${section}-${width}.png`, fullPage: true });
            const { boxes, screen, height } = await seen(page, section);
            const { scrollWidth, clientWidth, wide } = await overflow(page);
            assert.ok(
                scrollWidth <= clientWidth, `${at} is ${scrollWidth} px wide: ${wide.join(', ')}`);
            // The picture is the page, the screen's width across, and not blank.
            const picture = pngPixels(png);
            assert.deepEqual(
                [picture.width, picture.height], [width, height], `${at}: the picture's size`);
            assert.equal(
                colours(picture, { left: 0, top: 0, right: picture.width, bottom: picture.height }),
                2, `${at}: the picture is one colour`);
            // The title and the section's heading on the first screen.
            const heading = boxes.find((box) => box.name.startsWith('h2'));
            assert.ok(heading, `${at}: the section has no heading`);
            for (const top of [boxes[0], heading])
              assert.ok(
                  top.bottom <= screen.height,
                  `${at}: ${top.name} ends ${top.bottom} px down, below the first screen's ${
                      screen.height}`);
            boxes.forEach((box, k) => {
              const what = `${at}: ${box.name}`;
              assert.ok(box.right > box.left && box.bottom > box.top, `${what} has no size`);
              assert.ok(
                  box.left >= -0.5 && box.right <= screen.width + 0.5,
                  `${what} is off the screen: ${box.left} to ${box.right} of ${screen.width}`);
              assert.equal(box.spills, false, `${what}: its text spills out of its box`);
              assert.equal(box.covered, null, `${what} is covered by ${box.covered}`);
              // Painted: its text, or its box, holds more than its background.
              assert.equal(
                  colours(picture, box.ink), 2, `${what} shows as one colour in the picture`);
              boxes.forEach((other, n) => {
                if (n === k || box.nested.includes(n)) return;
                const across = Math.min(box.right, other.right) - Math.max(box.left, other.left);
                const down = Math.min(box.bottom, other.bottom) - Math.max(box.top, other.top);
                assert.ok(across <= 1 || down <= 1, `${what} overlaps ${other.name}`);
              });
            });
            await close(page);
          }
      });
});

describe('the check of pictures', () => {
  // A picture whose every pixel is known, in bands of rows each of which one
  // of PNG's filters encodes best, so that Chromium's encoder uses them all:
  // noise repeated down the rows (up), a slope across each row (sub), each
  // byte the mean of the bytes left of and above it (average), and noise
  // (paeth, or none). Each pixel [r, g, b], row by row.
  function knownPicture(width, height) {
    let seed = 7;
    const noise = () => ((seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) >>> 24);
    const rows = [];
    for (let y = 0; y < height; y++) {
      const band = Math.floor((4 * y) / height);
      const above = rows[y - 1];
      const slope = [noise(), noise(), noise()];
      const row = [];
      for (let x = 0; x < width; x++)
        row.push([0, 1, 2].map((c) => {
          if (band === 0) return y > 0 ? above[x][c] : noise();
          if (band === 1) return (slope[c] + x * (c + 1) * slope[(c + 1) % 3]) & 255;
          if (band === 2) return x > 0 ? (row[x - 1][c] + above[x][c]) >> 1 : noise();
          return noise();
        }));
      rows.push(row);
    }
    return rows.flat();
  }

  // pngPixels, by which the pictures are judged, fed Chromium's own
  // screenshot of a canvas set to the known picture, pixel by pixel.
  test('pngPixels reads back each pixel Chromium drew', async () => {
    const page = await open();
    const [width, height] = [61, 48];
    const known = knownPicture(width, height);
    await page.evaluate(([w, h, made]) => {
      const canvas = document.createElement('canvas');
      [canvas.width, canvas.height] = [w, h];
      canvas.style.cssText =
          `position: fixed; left: 0; top: 0; width: ${w}px; height: ${h}px; z-index: 99`;
      const image = new ImageData(w, h);
      made.forEach((rgb, k) => image.data.set([...rgb, 255], k * 4));
      canvas.getContext('2d').putImageData(image, 0, 0);
      document.body.append(canvas);
    }, [width, height, known]);
    const picture = pngPixels(await page.screenshot({ clip: { x: 0, y: 0, width, height } }));
    assert.deepEqual([picture.width, picture.height], [width, height]);
    known.forEach((rgb, k) => {
      const at = k * picture.channels;
      assert.deepEqual(
          [...picture.pixels.subarray(at, at + 3)], rgb,
          `pixel (${k % width}, ${Math.floor(k / width)})`);
    });
    await close(page);
  });
});

describe('the check of errors', () => {
  // The check that fails each test on its pages' errors, fed what it is to
  // catch: an error logged by the page, and one thrown in the LCS worker.
  test('an error logged by the page or thrown in its worker is caught', async () => {
    const page = await open('?section=lcs');
    await firstRun(page);
    await page.evaluate(() => console.error('logged by the page'));
    const [worker] = page.workers();
    await worker.evaluate(() => setTimeout(() => {
                            throw new Error('thrown in the worker');
                          }));
    await settle(page);
    assert.equal(page.problems.length, 2, page.problems.join('\n'));
    assert.match(page.problems[0], /^page: logged by the page/);
    assert.match(page.problems[1], /^page: in a worker: .*thrown in the worker/);
    page.problems.length = 0;
    await close(page);
  });
});
