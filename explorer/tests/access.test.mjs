// The page works for everyone: axe-core finds nothing on any section with
// its results showing, at phone and desktop width; each section's task is
// done with the keyboard alone; the focus never falls to the page when a
// button disables itself; Back and Forward step through sections and runs;
// the LCS table's headers stay in view as it scrolls; a list node holds any
// int; results reach a screen reader once each.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {assertAccessible} from './axe.mjs';
import {
  cellSelector,
  expected,
  lcsDemoStrings,
  listDemoAt,
  listDemoEnded,
  listDemoStep,
  listOp,
  open,
  oracleJson,
  pageLCS,
  programShown,
  shownBytes,
  stepsReady,
  text,
  useBrowser
} from './browser.mjs';

useBrowser();

const focused = (page) => page.evaluate(
    () => document.activeElement.id || document.activeElement.textContent ||
        document.activeElement.tagName);
const summaryValue = async (page) =>
    Number((await text(page, '#lcs-summary')).match(/^LCS = (\d+)\./)[1]);
// Presses Tab until the element with that id has the focus.
async function tabTo(page, id) {
  for (let k = 0; k < 40; k++) {
    await page.keyboard.press('Tab');
    if ((await page.evaluate(() => document.activeElement.id)) === id) return;
  }
  assert.fail(`Tab never reached #${id}`);
}

describe('axe-core', () => {
  // Each section with what it shows after use.
  const shown = {
    programs: async (page) => {
      await page.getByRole('button', { name: 'Run ListDemo' }).click();
      await programShown(page, 'ListDemo');
    },
    lcs: (page) => page.locator('#lcs-result').waitFor(),
    list: async (page) => {
      await listOp(page, 'insert:2:-2147483648');
      await page.getByRole('button', { name: 'Start ListDemo' }).click();
      await listDemoStep(page, 1);
    },
    sum: (page) => page.locator('#sum-result').waitFor(),
    steps: (page) => stepsReady(page),
  };
  for (const width of [375, 1280])
    test(`at ${width} px, each section with its results shows no violation`, async () => {
      for (const [section, use] of Object.entries(shown)) {
        const page = await open(`?section=${section}`, width);
        await use(page);
        await assertAccessible(page, `${section} at ${width} px`);
        await page.close();
      }
    });
});

describe('the keyboard alone', () => {
  test(
      'each section\'s task: a program run, LCS on typed strings, a list operation, a sum',
      async () => {
        const page = await open();
        await tabTo(page, 'tab-programs');
        await page.keyboard.press('Tab');
        await page.keyboard.press('Enter');  // the first program's button
        await programShown(page, 'ListDemo');
        assert.deepEqual(
            shownBytes(await page.locator('#program-output').textContent()), expected('ListDemo'));

        await page.keyboard.press('Shift+Tab');
        await page.keyboard.press('ArrowRight');
        assert.equal(await focused(page), 'tab-lcs');
        await page.keyboard.press('Tab');
        assert.equal(await focused(page), 'lcs-x');
        await page.keyboard.press('Control+A');
        await page.keyboard.type('kitten');
        await page.keyboard.press('Tab');
        await page.keyboard.press('Control+A');
        await page.keyboard.type('sitting');
        await page.keyboard.press('Enter');
        await page.locator('#lcs-result').waitFor();
        assert.equal(await summaryValue(page), oracleJson('lcs', 'kitten', 'sitting')[0].value);

        await tabTo(page, 'tab-lcs');
        await page.keyboard.press('ArrowRight');
        assert.equal(await focused(page), 'tab-list');
        await page.keyboard.press('Tab');
        assert.equal(await focused(page), 'list-value');
        await page.keyboard.press('Control+A');
        await page.keyboard.type('-2147483648');
        await page.keyboard.press('Enter');  // appends
        await page.keyboard.press('Tab');
        await page.keyboard.press('Control+A');
        await page.keyboard.type('5');
        await page.keyboard.press('Enter');  // looks up
        assert.equal(await text(page, '#list-line'), 'Prev: 4 Current: -2147483648 Next: NULL\n');
        assert.match(
            await text(page, '#list-message'), /^DLL_GetNodeAt\(List, 5\) gives this node/);

        await tabTo(page, 'tab-list');
        await page.keyboard.press('ArrowRight');
        assert.equal(await focused(page), 'tab-sum');
        await page.keyboard.press('Tab');
        await page.keyboard.press('Control+A');
        await page.keyboard.type('-3, 10 4');
        await page.keyboard.press('Tab');
        await page.keyboard.press('Control+A');
        await page.keyboard.type('3');
        await page.keyboard.press('Enter');
        await page.locator('#sum-result').waitFor();
        assert.match(await text(page, '#sum-summary'), /^RecurrenceSum\(Data, 3\) = 11\. /);
        await assertAccessible(page, 'the sum, done by keyboard');
        await page.close();
      });

  test('Home and End on the tabs reach the first and last section', async () => {
    const page = await open('?section=list');
    await page.getByRole('tab', { name: 'The list' }).focus();
    for (const [key, tab, section] of [
             ['End', 'tab-steps', 'steps'], ['Home', 'tab-programs', 'programs'],
             ['ArrowLeft', 'tab-steps', 'steps']]) {
      await page.keyboard.press(key);
      assert.equal(await focused(page), tab, key);
      assert.equal(await page.locator(`#${section}`).isVisible(), true, key);
      assert.equal(await page.getByRole('tab', { selected: true }).getAttribute('id'), tab, key);
    }
    await page.close();
  });
});

describe('the focus, when its button disables itself', () => {
  test('Run LCS hands it to Cancel, and Cancel back to Run LCS', async () => {
    const page = await open('?section=lcs');
    await page.locator('#lcs-result').waitFor();
    // A run that ends by itself: the focus is back on Run LCS.
    await page.getByRole('button', { name: 'Run LCS' }).focus();
    await page.keyboard.press('Enter');
    await page.waitForFunction(
        () => !document.getElementById('lcs-run').disabled &&
            document.getElementById('lcs-message').textContent.startsWith('Done'));
    assert.equal(await focused(page), 'lcs-run');
    // A long run: the focus on Cancel while it runs, then back.
    await page.getByLabel('X, the rows').fill('A'.repeat(17));
    await page.getByLabel('Y, the columns').fill('B'.repeat(17));
    await page.getByRole('button', { name: 'Run LCS' }).focus();
    await page.keyboard.press('Enter');
    assert.equal(await focused(page), 'lcs-cancel');
    await page.keyboard.press('Enter');
    assert.match(await text(page, '#lcs-message'), /^Cancelled/);
    assert.equal(await focused(page), 'lcs-run');
    await page.close();
  });

  test(
      'Start ListDemo hands it to Next step, and the last step back to Start ListDemo',
      async () => {
        const page = await open('?section=list');
        await page.getByRole('button', { name: 'Start ListDemo' }).focus();
        await page.keyboard.press('Enter');
        assert.equal(await focused(page), 'step-next');
        for (let step = 1;; step++) {
          if (await listDemoAt(page, step)) break;
          assert.equal(await focused(page), 'step-next', `step ${step}`);
          await page.keyboard.press('Enter');
        }
        assert.equal(await focused(page), 'step-start');
        // Run to the end hands it back too.
        await page.keyboard.press('Enter');
        await listDemoStep(page, 1);
        await page.keyboard.press('Tab');
        assert.equal(await focused(page), 'step-end');
        await page.keyboard.press('Enter');
        await listDemoEnded(page);
        assert.equal(await focused(page), 'step-start');
        await page.close();
      });
});

describe('Back and Forward', () => {
  test('step between sections and runs, and reopen what each showed', async () => {
    const demo = lcsDemoStrings();
    const page = await open('?section=lcs');
    await page.locator('#lcs-result').waitFor();
    await pageLCS(page, 'kitten', 'sitting');
    await page.getByRole('tab', { name: 'The sum' }).click();
    await page.locator('#sum-result').waitFor();
    await page.getByLabel(/^n,/).fill('3');
    await page.getByRole('button', { name: 'Sum' }).click();
    const shows = async (section, what) => {
      await page.waitForFunction(
          (s) => document.getElementById('tab-' + s).getAttribute('aria-selected') === 'true',
          section);
      if (section === 'lcs') {
        await page.waitForFunction(() => !document.getElementById('lcs-result').hidden);
        assert.deepEqual(
            [
              await page.getByLabel('X, the rows').inputValue(),
              await page.getByLabel('Y, the columns').inputValue()
            ],
            [what.x, what.y]);
        assert.equal(await summaryValue(page), oracleJson('lcs', what.x, what.y)[0].value);
      } else {
        await page.waitForFunction(() => !document.getElementById('sum-result').hidden);
        assert.match(await text(page, '#sum-summary'), what);
      }
    };
    await shows('sum', /^RecurrenceSum\(Data, 3\) = 6\. /);
    await page.goBack();
    await shows('sum', /^RecurrenceSum\(Data, 55\) = 1,540\. /);
    await page.goBack();
    await shows('lcs', { x: 'kitten', y: 'sitting' });
    await page.goBack();
    await shows('lcs', demo);
    await page.goForward();
    await shows('lcs', { x: 'kitten', y: 'sitting' });
    await page.goForward();
    await shows('sum', /^RecurrenceSum\(Data, 55\) = 1,540\. /);
    await assertAccessible(page, 'the sum, reopened');
    await page.close();
  });
});

describe('the LCS table\'s headers', () => {
  // Scrolls the table's box to its far corner and returns the boxes of the
  // box, the last column's header, the last row's header, the answer cell
  // and the caption.
  async function scrolledToCorner(page) {
    await page.locator('#lcs-result').waitFor();
    const scroller = page.locator('.table-scroll');
    await scroller.evaluate((box) => box.scrollTo(box.scrollWidth, box.scrollHeight));
    await page.waitForFunction(() => {
      const box = document.querySelector('.table-scroll');
      return box.scrollLeft > 0 && box.scrollLeft + box.clientWidth >= box.scrollWidth - 1;
    });
    const scrolls = await scroller.evaluate((box) => ({
                                              down: box.scrollHeight > box.clientHeight,
                                              across: box.scrollWidth > box.clientWidth
                                            }));
    // The last row and column, as the table counts its own.
    const [rows, columns] = await page.locator('#lcs-grid')
                                .evaluate(
                                    (table) => ['aria-rowcount', 'aria-colcount'].map(
                                        (name) => Number(table.getAttribute(name))));
    return {
      scrolls,
      box: await scroller.boundingBox(),
      column: await page.locator(`#lcs-grid [role="columnheader"][aria-colindex="${columns}"]`)
                  .boundingBox(),
      row: await page.locator(`#lcs-grid [role="row"][aria-rowindex="${rows}"] [role="rowheader"]`)
               .boundingBox(),
      answer: await page.locator(`#lcs-grid ${cellSelector(rows - 2, columns - 2)}`).boundingBox(),
      caption: await page.locator('#lcs-grid-caption').boundingBox(),
    };
  }
  const inside = (inner, outer) => inner.x >= outer.x - 0.5 && inner.y >= outer.y - 0.5 &&
      inner.x + inner.width <= outer.x + outer.width + 0.5 &&
      inner.y + inner.height <= outer.y + outer.height + 0.5;

  for (const [width, query, down] of [
           [375, '?section=lcs', false],
           [1280, `?section=lcs&x=${'A'.repeat(64)}&y=${'A'.repeat(64)}`, true],
  ])
    test(
        `at ${width} px, scrolled to the answer, the headers of its row and column are in view`,
        async () => {
          const page = await open(query, width);
          const at = await scrolledToCorner(page);
          assert.deepEqual(at.scrolls, { down, across: true }, 'the box scrolls');
          for (const part of ['column', 'row', 'answer'])
            assert.ok(
                inside(at[part], at.box),
                `${part}: ${JSON.stringify(at[part])} in ${JSON.stringify(at.box)}`);
          // The headers stand at the box's edges, beside the answer.
          assert.ok(Math.abs(at.row.x - at.box.x) <= 1, 'the row header at the left edge');
          assert.ok(
              Math.abs(at.column.y - at.box.y) <= 1 || !down, 'the column header at the top edge');
          assert.ok(
              Math.abs(at.row.y - at.answer.y) <= 1 && Math.abs(at.column.x - at.answer.x) <= 1,
              'the headers in line with the answer');
          assert.ok(
              at.caption.x >= 0 && at.caption.x + at.caption.width <= width,
              'the caption is whole');
          await page.close();
        });
});

describe('the list\'s drawing', () => {
  test('a node holding any int fits its box, and nothing overlaps the head arrow', async () => {
    const page = await open('?section=list');
    for (const op of ['append:-2147483648', 'insert:0:2147483647', 'append:-1'])
      await listOp(page, op);
    const problems = await page.evaluate(() => {
      const svg = document.getElementById('list-drawing');
      const box = (e) => e.getBBox();
      const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width &&
          a.y < b.y + b.height && b.y < a.y + a.height;
      const rects = [...svg.querySelectorAll('rect')].map(box);
      const texts = [...svg.querySelectorAll('text')];
      const found = [];
      const data = texts.filter((t) => t.getAttribute('font-size') === '17');
      if (data.length !== rects.length)
        found.push(`${data.length} values for ${rects.length} boxes`);
      data.forEach((t, k) => {
        const [b, r] = [box(t), rects[k]];
        if (b.x < r.x || b.x + b.width > r.x + r.width || b.y < r.y ||
            b.y + b.height > r.y + r.height)
          found.push(`${t.textContent} out of its box`);
      });
      const headArrow = box(svg.querySelector('path[marker-end*="head"]'));
      for (const t of texts)
        if (overlap(box(t), headArrow)) found.push(`${t.textContent} on the head arrow`);
      for (const r of rects)
        if (overlap(r, headArrow) && r.x < headArrow.x + headArrow.width - 3)
          found.push('a box on the head arrow');
      return { found, values: data.map((t) => t.textContent) };
    });
    assert.deepEqual(
        problems,
        { found: [], values: ['0', '2147483647', '1', '2', '3', '4', '-2147483648', '-1'] });
    await page.close();
  });
});

describe('the list emptied', () => {
  for (const width of [375, 1280])
    test(
        `at ${
            width} px, the nodes Empty the list unlinked and released are drawn under one note, ` +
            'and no two words of the drawing overlap',
        async () => {
          const page = await open('?section=list', width);
          await page.getByRole('button', { name: 'Empty the list' }).click();
          await page.waitForFunction(
              () => document.querySelectorAll('#list-drawing g.apart').length > 0);
          const drawn = await page.evaluate(() => {
            const svg = document.getElementById('list-drawing');
            const texts = [...svg.querySelectorAll('text')].map(
                (t) => ({ text: t.textContent, box: t.getBBox() }));
            const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width &&
                a.y < b.y + b.height && b.y < a.y + a.height;
            const overlaps = texts.flatMap(
                (a, k) => texts.slice(k + 1)
                              .filter((b) => overlap(a.box, b.box))
                              .map((b) => `"${a.text}" on "${b.text}"`));
            return {
              overlaps,
              nodes: svg.querySelectorAll('g.apart').length,
              notes: texts.filter((t) => t.text === 'unlinked, then released').length
            };
          });
          assert.deepEqual(drawn, { overlaps: [], nodes: 5, notes: 1 });
          await page.close();
        });
});

describe('a screen reader\'s live regions', () => {
  test(
      'a long run is announced when it starts and when it ends, not at each step of its progress',
      async () => {
        const page = await open('?section=lcs');
        await page.locator('#lcs-result').waitFor();
        await page.getByLabel('X, the rows').fill('A'.repeat(17));
        await page.getByLabel('Y, the columns').fill('B'.repeat(17));
        await page.evaluate(() => {
          window.announced = [];
          const live =
              [...document.querySelectorAll('[role="status"], [aria-live]:not([aria-live="off"])')];
          const observer = new MutationObserver((changes) => {
            for (const change of changes) {
              const region = live.find((r) => r.contains(change.target));
              if (region) window.announced.push(`${region.id}: ${region.textContent}`);
            }
          });
          for (const region of live)
            observer.observe(region, { childList: true, characterData: true, subtree: true });
        });
        await page.getByRole('button', { name: 'Run LCS' }).click();
        await page.waitForFunction(
            () => Number(document.getElementById('lcs-progress').value) >= 3 * 2 ** 22);
        await page.getByRole('button', { name: 'Cancel' }).click();
        const announced = [...new Set(await page.evaluate(() => window.announced))];
        assert.equal(announced.length, 2, announced.join(' | '));
        assert.match(announced[0], /^lcs-message: Running…$/);
        assert.match(announced[1], /^lcs-message: Cancelled after about [\d,]+ calls\.$/);
        await page.close();
      });
});

describe('contrast', () => {
  // WCAG's contrast ratio of two computed colours, rgb(...) strings.
  const ratio = (a, b) => {
    const luminance = (colour) => {
      const [r, g, bl] = colour.match(/[\d.]+/g).slice(0, 3).map((v) => {
        const c = Number(v) / 255;
        return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
    };
    const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
    return (x + 0.05) / (y + 0.05);
  };

  test('the selected tab under the pointer keeps its text readable', async () => {
    const page = await open('?section=lcs');
    const tab = page.getByRole('tab', { name: 'LCS on your strings' });
    await tab.hover();
    const { color, background } = await tab.evaluate(
        (e) => (
            { color: getComputedStyle(e).color, background: getComputedStyle(e).backgroundColor }));
    assert.ok(
        ratio(color, background) >= 4.5,
        `${color} on ${background}: ${ratio(color, background).toFixed(2)}`);
    await page.close();
  });

  test('the focus ring contrasts 3:1 with what it sits on, on every kind of control', async () => {
    const page = await open('?section=lcs');
    await page.locator('#lcs-result').waitFor();
    const seen = new Set();
    for (let k = 0; k < 20; k++) {
      await page.keyboard.press('Tab');
      const ring = await page.evaluate(() => {
        const e = document.activeElement;
        const style = getComputedStyle(e);
        return {
          id: e.id || e.getAttribute('aria-label') || e.outerHTML.slice(0, 60),
          outline: style.outlineStyle,
          width: parseFloat(style.outlineWidth),
          colour: style.outlineColor,
          halo:
              (style.boxShadow.match(/rgba?\([^)]*\)/) ??
               [getComputedStyle(document.body).backgroundColor])[0],
          page: getComputedStyle(document.documentElement).backgroundColor,
        };
      });
      if (ring.id.startsWith('<body')) break;  // past the last control
      seen.add(ring.id);
      assert.notEqual(ring.outline, 'none', `${ring.id} has no ring`);
      assert.ok(ring.width >= 2, `${ring.id}: ${ring.width} px`);
      for (const under of [ring.halo, ring.page])
        assert.ok(
            ratio(ring.colour, under) >= 3,
            `${ring.id}: ${ring.colour} on ${under}, ${ratio(ring.colour, under).toFixed(2)}:1`);
    }
    assert.ok(
        ['tab-lcs', 'lcs-x', 'lcs-run', 'lcs-grid-box', 'lcs-printout'].every((id) => seen.has(id)),
        [...seen].join(', '));
    await page.close();
  });
});
