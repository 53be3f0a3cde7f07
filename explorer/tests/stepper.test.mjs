// The stepper in headless Chromium (browser.mjs has the setting): what it
// shows at each step against the same runs recorded natively from the same
// C++ (steps_oracle.cpp), and the program's own LCS (the oracle). Each test
// waits for the state it reads: a recording's status line no longer
// aria-busy, each stepper's step in its slider and its words.
import assert from 'node:assert/strict';
import {mkdirSync, readFileSync} from 'node:fs';
import {describe, test} from 'node:test';

import {assertAccessible} from './axe.mjs';
import {
  atPosition,
  cellSelector,
  derived,
  env,
  expected,
  facts,
  firstRun,
  gridTable,
  hexOf,
  isPlaying,
  nativeRun,
  numberIn,
  open,
  openSteps,
  oracleJson,
  pageSum,
  recordSteps,
  scrollToItem,
  shownBytes,
  slideTo,
  stepperCell,
  stepperTable,
  stepsReady,
  text,
  treeItems,
  untilPlaying,
  untilPosition,
  useBrowser
} from './browser.mjs';
import {
  assertFrameWords,
  branchText,
  fillLineFor,
  lineFor,
  nativeCallsOn,
  nativeStepSaid,
  nativeTable,
  partText,
  position,
  press,
  savedCellTexts,
  savedLegend,
  savedTreeNodes,
  screen,
  shownCellCalls,
  shownFrames,
  shownStep,
  shownTable,
  tableInks,
  unescapeXml,
  WayFunction
} from './stepper_reading.mjs';

useBrowser();

const native = nativeRun;
const Kind = facts.step.kinds;
const Part = facts.frame.parts;
const main = '#steps-main';
const way = (name) => `#steps-way-${name}`;

// Seeded, so that a failure repeats.
function random(seed) {
  let s = seed;
  return (n) => ((s = (s * 1103515245 + 12345) % 2147483648) % n);
}
const randomString = (next, length, alphabet) =>
    Array.from({ length }, () => alphabet[next(alphabet.length)]).join('');


// The lines of way's function a stepper marks (shown, as shownStep reads
// it) during a step whose stack is the native run's: the innermost frame's
// line as the one that runs, or none with no frame; each frame's line as
// the stack names it; and as waiting, the lines of the frames around the
// innermost, each marked line one of theirs and each of theirs marked.
function assertLines(shown, stack, way, at) {
  if (!stack.length) return assert.equal(shown.line, null, `${at}: no line runs`);
  assert.match(shown.line, lineFor(stack.at(-1), way), `${at}: the line that runs`);
  stack.forEach(
      (frame, f) =>
          assert.match(shown.frameLines[f], lineFor(frame, way), `${at}: frame ${f}'s line`));
  const waiting = stack.slice(0, -1).map((frame) => lineFor(frame, way));
  for (const l of shown.waiting)
    assert.ok(waiting.some((r) => r.test(l)), `${at}: ${l} marked as waiting`);
  for (const r of waiting)
    assert.ok(shown.waiting.some((l) => r.test(l)), `${at}: ${r} not marked as waiting`);
}

describe('LCS, step by step', () => {
  const next = random(21);
  const pairs = [
    ['ABCD', 'ABCD'],  // identical: the diagonal only
    ['ABC', 'XYZ'],    // sharing nothing: every cell
    ['', 'AB'],
    ['née', 'éne'],  // bytes of 0x80 and above, as UTF-8
    ...Array.from(
        { length: 4 },
        () => [randomString(next, 2 + next(3), 'ABC'), randomString(next, 2 + next(3), 'ABC')]),
  ];
  test('each step, its stack and its line are those of the run recorded natively', async () => {
    const page = await openSteps();
    for (const [x, y] of pairs) {
      const what = `"${x}" against "${y}"`;
      await recordSteps(page, x, y);
      const run = native('plain', x, y);
      assert.equal(
          await page.locator(`${main} input[type="range"]`).getAttribute('max'),
          String(run.steps.length), `${what}: the slider spans the run`);
      assert.equal(await position(page, main), 0);
      let table = nativeTable([], x, y);
      for (let k = 0; k < run.steps.length; k++) {
        await press(page, main, 'ArrowRight', k + 1);
        const shown = await shownStep(page, main);
        const at = `${what}, step ${k + 1}`;
        table = nativeTable([run.steps[k]], x, y, table);
        // The page shows a step's kind, cell, depth and value; its parent
        // shows as the stack.
        assert.deepEqual(shown.step, nativeStepSaid(run.steps[k]), at);
        assert.deepEqual(shown.frames, run.stacks[k], `${at}: the stack`);
        assert.equal(shown.stackItems, run.stacks[k].length, `${at}: the stack shown`);
        const top = run.stacks[k].at(-1);
        if (top) {
          assert.match(shown.top, branchText[top[2]], `${at}: the top frame's branch`);
          assert.match(shown.top, partText[top[3]], `${at}: the top frame's part`);
        }
        assertLines(shown, run.stacks[k], 'plain', at);
        run.stacks[k].forEach(
            (frame, f) =>
                assertFrameWords(shown.words[f], frame, table, x, y, `${at}, frame ${f}`));
      }
      assert.equal(
          await page.getByRole('button', { name: 'Step forward' }).first().isDisabled(), true,
          `${what}: the last step`);
      assert.deepEqual(
          await shownTable(page, main), nativeTable(run.steps, x, y),
          `${what}: the table at the end`);
    }
    await page.close();
  });

  test(
      'the memoised way: each step\'s stack, each frame\'s branch ' +
          'and part, reuses too, are the native run\'s',
      async () => {
        const page = await openSteps();
        const root = way('memoised');
        for (const [x, y] of [['ABCBDAB', 'BDCABA'], ['née', 'éne']]) {
          const what = `"${x}" against "${y}", memoised`;
          await recordSteps(page, x, y);
          const run = native('memoised', x, y);
          assert.ok(
              run.stacks.some((stack) => stack.some((frame) => frame[3] === Part.reusing)),
              `${what}: a frame reuses a cell`);
          let table = nativeTable([], x, y);
          for (let k = 0; k < run.steps.length; k++) {
            await press(page, root, 'ArrowRight', k + 1);
            const at = `${what}, step ${k + 1}`;
            table = nativeTable([run.steps[k]], x, y, table);
            const shown = {
              frames: await shownFrames(page, root),
              words: await page.locator(`${root} .steps-stack li:not(.none)`).allTextContents(),
            };
            assert.deepEqual(shown.frames, run.stacks[k], `${at}: the stack`);
            assert.equal(shown.words.length, run.stacks[k].length, `${at}: a line a frame`);
            run.stacks[k].forEach((frame, f) => {
              assert.ok(
                  shown.words[f].startsWith(`LCS_Memoised on [${frame[0]}][${frame[1]}]: `),
                  `${at}: frame ${f} names its function and cell: ${shown.words[f]}`);
              assert.match(shown.words[f], branchText[frame[2]], `${at}: frame ${f}'s branch`);
              assert.match(shown.words[f], partText[frame[3]], `${at}: frame ${f}'s part`);
              for (const [part, words] of Object.entries(partText))
                if (Number(part) !== frame[3])
                  assert.doesNotMatch(shown.words[f], words, `${at}: frame ${f} says another part`);
              assertFrameWords(shown.words[f], frame, table, x, y, `${at}, frame ${f}`);
            });
          }
        }
        await page.close();
      });

  test(
      'each way shows its own function as its file has it, and at every step the line ' +
          'that runs and those that wait, as the native run says',
      async () => {
        const page = await openSteps();
        // The function's text, read here from the file the build compiled.
        const functionText = ({ name, file }) => {
          const lines = readFileSync(new URL(`../../${file}`, import.meta.url), 'utf8').split('\n');
          const first = lines.findIndex((line) => line.startsWith(`int ${name}(`));
          const last = lines.findIndex((line, k) => k > first && line.startsWith('}'));
          assert.ok(first >= 0 && last > first, `${name} in ${file}`);
          return { first: first + 1, lines: lines.slice(first, last + 1) };
        };
        for (const [x, y] of [['ABCB', 'BACB'], ['née', 'éne'], ['', 'AB']]) {
          await recordSteps(page, x, y);
          for (const name of ['plain', 'memoised', 'rows']) {
            const root = way(name);
            const what = `"${x}" against "${y}", ${name}`;
            const code = functionText(WayFunction[name]);
            const source = page.locator(`${root} .steps-source`);
            assert.deepEqual(await source.locator('li').allTextContents(), code.lines, what);
            assert.equal(await source.getAttribute('start'), String(code.first), what);
            assert.match(
                await page.locator(`${root} .pane-title`).last().textContent(),
                new RegExp(`^${WayFunction[name].name} in ${WayFunction[name].file}:`), what);
            const run = native(name, x, y);
            await slideTo(page, root, 0);
            assert.deepEqual(
                await source.locator('.runs, .waits').count(), 0, `${what}: no line yet`);
            for (let k = 0; k < run.steps.length; k++) {
              await press(page, root, 'ArrowRight', k + 1);
              const at = `${what}, step ${k + 1}`;
              const shown = await shownStep(page, root);
              if (name === 'rows') {
                const [, i, j] = run.steps[k];
                assert.match(shown.line, fillLineFor(i, j, x, y), `${at}: the fill's line`);
                assert.deepEqual(shown.waiting, [], `${at}: no line waits`);
                continue;
              }
              assertLines(shown, run.stacks[k], name, at);
            }
          }
        }
        await page.close();
      });

  test(
      'going to step k, then k + 10, then back to k, shows what going to k directly shows',
      async () => {
        const page = await openSteps();
        const count = Number(await page.locator(`${main} input[type="range"]`).getAttribute('max'));
        assert.ok(count > 300, 'the starting pair makes a few hundred steps');
        for (const root of [main, way('memoised'), way('rows')]) {
          const slider = page.locator(`${root} input[type="range"]`);
          const last = Number(await slider.getAttribute('max'));
          for (const k of [0, 7, Math.floor(last / 2), last - 10]) {
            await slider.fill(String(k));
            const direct = await screen(page, root);
            for (let m = 1; m <= 10; m++) await press(page, root, 'ArrowRight', k + m);
            assert.notDeepEqual(
                await screen(page, root), direct, `${root}: ten steps on, something changed`);
            for (let m = 9; m >= 0; m--) await press(page, root, 'ArrowLeft', k + m);
            assert.deepEqual(await screen(page, root), direct, `${root} at step ${k}`);
          }
        }
        // And a link to a step opens it as it was reached.
        await page.locator(`${main} input[type="range"]`).fill('123');
        const shown = await screen(page, main);
        await page.waitForFunction(
            () => new URLSearchParams(location.search).get('step') === '123');
        const again = await open(page.url().slice(page.url().indexOf('?')));
        await stepsReady(again);
        assert.deepEqual(await screen(again, main), shown);
        await again.close();
        await page.close();
      });

  test('the keyboard works the stepper: buttons, keys and the slider', async () => {
    const page = await openSteps();
    await press(page, main, 'ArrowRight', 1);
    await press(page, main, 'ArrowRight', 2);
    await press(page, main, 'ArrowLeft', 1);
    const count = Number(await page.locator(`${main} input[type="range"]`).getAttribute('max'));
    await press(page, main, 'End', count);
    await press(page, main, 'Home', 0);
    // The forward button by Enter and by Space, once focused by Tab from
    // the play button.
    await page.getByRole('button', { name: 'Play' }).first().focus();
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    await atPosition(page, main, 1);
    await page.keyboard.press('Space');
    await atPosition(page, main, 2);
    // The slider by its arrow keys.
    await page.locator(`${main} input[type="range"]`).focus();
    await page.keyboard.press('ArrowRight');
    await atPosition(page, main, 3);
    // P plays and pauses; play goes on by itself.
    await page.getByRole('button', { name: 'Play' }).first().focus();
    await page.keyboard.press('p');
    await untilPosition(page, main, '(q) => q > 5');
    assert.equal(await isPlaying(page, main), true);
    await page.keyboard.press('p');
    assert.equal(await isPlaying(page, main), false);
    const paused = await position(page, main);
    await page.keyboard.press('ArrowLeft');
    await atPosition(page, main, paused - 1);
    assert.match(
        (await text(page, '#steps')).replace(/\s+/g, ' '), /← and → step back and forward/);
    await page.close();
  });

  test(
      'the keys it leaves alone: any with Ctrl, Alt or Meta held, ' +
          'the cell fields\' own, the speed\'s but P',
      async () => {
        const page = await openSteps();
        await press(page, main, 'ArrowRight', 1);
        // Each key's handler runs as it is pressed: the position it leaves is
        // there once the press returns.
        const unmoved = async (what) => {
          assert.equal(await position(page, main), 1, `${what}: no step`);
          assert.equal(await isPlaying(page, main), false, `${what}: no play`);
        };
        await page.getByRole('button', { name: 'Play' }).first().focus();
        for (const held of ['Control', 'Alt', 'Meta']) {
          await page.keyboard.press(`${held}+ArrowRight`);
          await unmoved(`${held} held`);
        }
        await page.locator(`${main} .cell-field`).first().focus();
        for (const key of ['ArrowRight', 'End', 'p']) {
          await page.keyboard.press(key);
          await unmoved(`${key} in the cell's row`);
        }
        await page.locator(`${main} select`).focus();
        await page.keyboard.press('ArrowLeft');
        await unmoved('← on the speed');
        for (const [key, playing] of [['P', true], ['p', false], ['Shift+P', true], ['P', false]]) {
          await page.keyboard.press(key);
          assert.equal(await isPlaying(page, main), playing, `${key} on the speed`);
        }
        await page.close();
      });

  test(
      'play pauses once its section is hidden, and stays where it ' +
          'was; Pause stops it at the step it shows',
      async () => {
        const page = await openSteps();
        await page.locator(`${main} select`).selectOption('500');
        await page.getByRole('button', { name: 'Play' }).first().click();
        await untilPosition(page, main, '(q) => q > 50');
        await page.getByRole('tab', { name: 'LCS on your strings' }).click();
        await untilPlaying(page, main, false);
        const left = await position(page, main);
        await page.getByRole('tab', { name: 'Watch it run' }).click();
        await page.waitForFunction(() => document.getElementById('steps-main').checkVisibility());
        // Two frames on, it has not moved.
        await page.evaluate(
            () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        assert.equal(await position(page, main), left);
        await page.getByRole('button', { name: 'Play' }).first().click();
        await untilPosition(page, main, `(q) => q > ${left + 50}`);
        await page.getByRole('button', { name: 'Pause' }).first().click();
        const paused = await position(page, main);
        await page.evaluate(
            () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        assert.equal(await position(page, main), paused, 'no step after Pause');
        assert.equal(
            numberIn(await text(page, `${main} .stepper-where`), /^Step ([\d,]+) of/), paused,
            'the words show the step it paused at');
        await page.close();
      });

  test(
      'play goes to its end and pauses there; Play at the end plays ' +
          'from the start, a step at a time at 1 step/s, its words read ' +
          'out once paused, not while it plays',
      async () => {
        const page = await openSteps('&sx=ABCBDABC&sy=BDCABAB');
        const play = page.locator(`${main} .stepper-controls button:nth-of-type(2)`);
        const where = page.locator(`${main} .stepper-where`);
        const count = Number(await page.locator(`${main} input[type="range"]`).getAttribute('max'));
        // Played at 500 steps/s, a run this long takes over a second: the
        // steps of the play after it, if reckoned from any moment but its
        // own start, would skip ahead.
        assert.ok(count > 500, `${count} steps`);
        await page.locator(`${main} select`).selectOption('500');
        await play.click();
        await atPosition(page, main, count);
        // It pauses in the frame that reaches the end.
        assert.equal(await isPlaying(page, main), false, 'paused at the end');
        assert.equal(await play.textContent(), '▶ Play');
        await page.locator(`${main} select`).selectOption('1');
        // Play's click handler runs as it is clicked: the position it leaves
        // is there once the click returns, a second before the next step.
        await play.click();
        assert.equal(await position(page, main), 0, 'Play at the end goes to the start');
        assert.equal(await isPlaying(page, main), true);
        assert.equal(await where.getAttribute('aria-live'), 'off', 'not read out while playing');
        const first = await untilPosition(page, main, '(q) => q !== 0 && q');
        assert.equal(await first.jsonValue(), 1, 'its first step one step on');
        // The slider moved on while it plays: play goes on from there, and
        // two frames on has not moved it back.
        await slideTo(page, main, count - 10);
        await page.evaluate(
            () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        assert.equal(await position(page, main), count - 10, 'left where the slider put it');
        await play.click();
        assert.equal(await where.getAttribute('aria-live'), 'polite', 'read out once paused');
        await page.close();
      });

  test(
      'a step fades in the colours it changes, a jump shows them at once, and where the ' +
          'reader asks for reduced motion nothing fades; play still steps',
      async () => {
        const page = await openSteps();
        const table = page.locator(`${main} .steps-table-box`);
        await table.scrollIntoViewIfNeeded();
        const [rows, columns] = await table.locator('[role="table"]')
                                    .evaluate(
                                        (t) => ['aria-rowcount', 'aria-colcount'].map(
                                            (name) => Number(t.getAttribute(name)) - 1));
        const ink = await tableInks(page, main);
        // Presses the buttons named names, two frames apart, and reads the colour
        // painted on the last cell, [|X|][|Y|], where each of these moves
        // changes it: in the same task as the first press (at), and then each
        // frame until it shows until (then); all of them (seen), as #rrggbb.
        const move = (names, until) => table.evaluate(async (box, [names, i, j, until]) => {
          const stepper = box.closest('.stepper');
          const td = box.querySelector(
              `[role="row"][aria-rowindex="${i + 2}"] [role="cell"][aria-colindex="${j + 2}"]`);
          const canvas = box.querySelector('canvas');
          const painted = () => {
            const copy = new OffscreenCanvas(canvas.width, canvas.height).getContext('2d');
            copy.drawImage(canvas, 0, 0);
            const [at, cell] = [canvas.getBoundingClientRect(), td.getBoundingClientRect()];
            const scale = canvas.width / at.width;
            const x = Math.floor((cell.left + 4.5 - at.left) * scale);
            const y = Math.floor((cell.top + cell.height / 2 - at.top) * scale);
            return `#${
                    [...copy.getImageData(x, y, 1, 1).data.slice(0, 3)]
                        .map((v) => v.toString(16).padStart(2, '0'))
                        .join('')}`;
          };
          // The stepper's own button, else the section's.
          const press = (name) => [...stepper.querySelectorAll('button'),
                                   ...document.querySelectorAll('#steps button')]
                                      .find((button) => button.textContent.trim() === name)
                                      .click();
          const seen = [];
          for (const name of names) {
            for (let frames = seen.length ? 2 : 0; frames > 0; frames--)
              await new Promise(requestAnimationFrame);
            press(name);
            seen.push(painted());
          }
          for (let frames = 0; frames < 600 && seen.at(-1) !== until; frames++) {
            await new Promise(requestAnimationFrame);
            seen.push(painted());
          }
          return { at: seen[0], then: seen.at(-1), seen };
        }, [[].concat(names), rows - 1, columns - 1, until]);
        const ends = ({ at, then }) => ({ at, then });
        // A fade's colours, each between the two it fades between, channel by
        // channel, one at least strictly between: the fade shows.
        const rgb = (c) => [1, 3, 5].map((k) => parseInt(c.slice(k, k + 2), 16));
        const within = (c, a, b, what) => rgb(c).forEach(
            (v, k) => assert.ok(
                v >= Math.min(rgb(a)[k], rgb(b)[k]) && v <= Math.max(rgb(a)[k], rgb(b)[k]),
                `${what}: ${c} between ${a} and ${b}`));
        const fades = (seen, a, b, what) => {
          seen.forEach((c) => within(c, a, b, what));
          assert.ok(
              seen.some((c) => c !== a && c !== b), `${what}: ${seen.join(' ')} shows a fade`);
        };
        const count = Number(await page.locator(`${main} input[type="range"]`).getAttribute('max'));
        const forward = 'Step forward ▶';
        // The first step opens the call on the last cell: it fades from paper.
        const opened = await move(forward, ink['on-stack']);
        assert.deepEqual(
            ends(opened), { at: ink.paper, then: ink['on-stack'] },
            'step 1 fades in its open call');
        fades(opened.seen, ink.paper, ink['on-stack'], 'step 1');
        // A jump across the run changes too much at once to fade: the last
        // step's path shows at once; a step back fades again, before the
        // outermost call returns.
        assert.deepEqual(
            ends(await move('Go to the last step, its path marked', ink.accent)),
            { at: ink.accent, then: ink.accent }, 'no fade on a jump to the end');
        assert.deepEqual(
            ends(await move('◀ Step back', ink['on-stack'])),
            { at: ink.accent, then: ink['on-stack'] },
            'a fade on a step back, to the outermost call, open again');
        await press(page, main, 'Home', 0);
        // A step back two frames into step 1's fade fades back from the colour
        // that fade had reached.
        const undone = await move([forward, '◀ Step back'], ink.paper);
        fades(undone.seen, ink.paper, ink['on-stack'], 'step 1 undone mid-fade');
        assert.ok(
            ![ink.paper, ink['on-stack']].includes(undone.seen[1]),
            `the step back starts from between: ${undone.seen.join(' ')}`);
        await atPosition(page, main, 0);
        await page.emulateMedia({ reducedMotion: 'reduce' });
        assert.deepEqual(
            ends(await move(forward, ink['on-stack'])),
            { at: ink['on-stack'], then: ink['on-stack'] },
            'no fade where the reader asks for reduced motion');
        assert.ok(count > 4);
        await page.getByRole('button', { name: 'Play' }).first().click();
        await untilPosition(page, main, '(q) => q > 4');
        await page.getByRole('button', { name: 'Pause' }).first().click();
        await page.close();
      });

  test(
      'a cell pointed at shows its words as its tooltip, as they change with each step',
      async () => {
        const page = await openSteps();
        const table = page.locator(`${main} .steps-table-box [role="table"]`);
        const [rows, columns] = await table.evaluate(
            (t) => ['aria-rowcount', 'aria-colcount'].map(
                (name) => Number(t.getAttribute(name)) - 2));
        const last = stepperCell(page, main, rows, columns);
        const first = stepperCell(page, main, 1, 1);
        const shown = (cell) => cell.evaluate((td) => [td.title, td.getAttribute('aria-label')]);
        await last.hover();
        const [before, words] = await shown(last);
        assert.equal(before, words, 'the tooltip is the cell\'s words');
        assert.match(words, /^\[\d+\]\[\d+\]: not written yet$/);
        // The first step opens the call on the last cell, the cell pointed at.
        await press(page, main, 'ArrowRight', 1);
        const [after, now] = await shown(last);
        assert.notEqual(now, words, 'its words changed');
        assert.equal(after, now, 'and its tooltip with them');
        await first.hover();
        assert.deepEqual(
            await shown(first),
            [await first.getAttribute('aria-label'), await first.getAttribute('aria-label')]);
        assert.equal((await shown(last))[0], '', 'a cell no longer pointed at has no tooltip');
        await page.close();
      });

  test('over the bound: the page says so, and links to the full run', async () => {
    const page = await openSteps();
    // Sharing nothing, 11 bytes each: over the bound, within the LCS section's.
    const x = 'A'.repeat(11);
    const y = 'B'.repeat(11);
    assert.deepEqual(native('plain', x, y), { over: true });
    const [{ counted: calls }] = oracleJson('lcs', x, y);
    await recordSteps(page, x, y);
    const message = (await text(page, '#steps-message')).replace(/(\d),(?=\d)/g, '$1');
    const [, made, bound] =
        message.match(/^These strings make (\d+) calls .* over the stepper's bound of (\d+) calls/)
            .map(Number);
    assert.deepEqual([made, bound], [calls, facts.stepsMaxCalls]);
    assert.equal(await page.locator(main).isHidden(), true);
    assert.match(await text(page, '#steps-subsequence'), /empty/);
    // The two other ways still step.
    const memoised = native('memoised', x, y);
    assert.equal(
        await page.locator(`${way('memoised')} input[type="range"]`).getAttribute('max'),
        String(memoised.steps.length));
    // And the control over the ways moves those two: at its last count, to
    // their ends.
    const together = '#steps-ways-together';
    await page.locator(`${together} input[type="range"]`)
        .fill(await page.locator(`${together} input[type="range"]`).getAttribute('max'));
    await atPosition(page, way('memoised'), memoised.steps.length);
    await atPosition(page, way('rows'), native('rows', x, y).steps.length);
    await page.getByRole('link', { name: 'Run them in full in the LCS section' }).click();
    await page.waitForSelector('body:not([aria-busy])');
    assert.equal(
        await page.getByRole('tab', { name: 'LCS on your strings' }).getAttribute('aria-selected'),
        'true');
    assert.equal(await page.getByLabel('X, the rows').inputValue(), x);
    assert.equal(await page.getByLabel('Y, the columns').inputValue(), y);
    await page.waitForFunction((n) => {
      const said = document.getElementById('lcs-summary').textContent.match(/made ([\d,]+) calls?/);
      return said && Number(said[1].replace(/,/g, '')) === n;
    }, calls);
    await page.close();
  });

  test(
      'strings the stepper can\'t take: a clear message, and the last run still steps',
      async () => {
        const page = await openSteps();
        await press(page, main, 'ArrowRight', 1);
        const was = await screen(page, main);
        await page.getByLabel('Rows, X').fill('A'.repeat(65));
        await page.getByRole('button', { name: 'Record and step' }).click();
        await page.waitForFunction(
            () => document.getElementById('steps-message').classList.contains('error'));
        assert.match(
            await text(page, '#steps-message'),
            /X is 65 bytes long; the stepper takes strings of up to 64 bytes/);
        assert.deepEqual(await screen(page, main), was);
        await press(page, main, 'ArrowRight', 2);
        await press(page, main, 'ArrowLeft', 1);
        assert.deepEqual(await screen(page, main), was);
        await page.close();
      });

  test('the LCS section links to the stepper on its strings', async () => {
    const page = await open('?section=lcs');
    await page.getByLabel('X, the rows').fill('kitten');
    await page.getByLabel('Y, the columns').fill('sitting');
    await page.getByRole('link', { name: /Watch the recursion run on these strings/}).click();
    await stepsReady(page);
    assert.equal(await page.getByLabel('Rows, X').inputValue(), 'kitten');
    assert.equal(await page.getByLabel('Columns, Y').inputValue(), 'sitting');
    const count = native('plain', 'kitten', 'sitting').steps.length;
    assert.equal(
        await page.locator(`${main} input[type="range"]`).getAttribute('max'), String(count));
    await page.close();
  });
});

describe('the subsequence itself', () => {
  const isSubsequence = (s, of) => {
    let at = 0;
    for (const b of s) {
      at = of.indexOf(b, at);
      if (at < 0) return false;
      at++;
    }
    return true;
  };

  // The subsequence shown for x and y, its words, and its path marked at
  // the last step of the stepper in root, against the native trace through
  // the table the way named from left.
  async function checkTrace(page, root, from, x, y) {
    const what = `"${x}" against "${y}"`;
    const trace = native(from, x, y).trace;
    // The bytes its text stands for; none where it says it is empty.
    const shown = await text(page, '#steps-subsequence');
    const bytes = /^\(empty: /.test(shown) ? Buffer.alloc(0) : shownBytes(shown);
    const [lcs] = oracleJson('lcs', x, y);
    assert.equal(bytes.length, lcs.value, `${what}: as long as LCS says`);
    assert.ok(
        isSubsequence(bytes, Buffer.from(x)) && isSubsequence(bytes, Buffer.from(y)),
        `${what}: a subsequence of both`);
    assert.equal(hexOf(bytes), trace.bytes, what);
    // The words name the table it came from, and the path through it.
    const words = await text(page, '#steps-trace-text');
    assert.match(
        words,
        from === 'plain' ? /through the table the run left: / :
                           new RegExp(
                               'through the table the memoised way left, ' +
                               "since the plain recursion is over the stepper's bound"),
        what);
    assert.deepEqual(
        [...words.matchAll(/\[(\d+)\]\[(\d+)\]/g)].slice(1).map(
            ([, i, j]) => [Number(i), Number(j)]),
        trace.path, `${what}: the path in words`);
    // At the last step, the path is marked in the table.
    await page.getByRole('button', { name: 'Go to the last step, its path marked' }).click();
    const last = Number(await page.locator(`${root} input[type="range"]`).getAttribute('max'));
    await atPosition(page, root, last);
    const columns = Buffer.byteLength(y) + 1;
    const table = await stepperTable(page, root);
    const marked =
        table.cells.flatMap((cell, k) => (cell.marks.split(' ').includes('path') ? [k] : []));
    const path = trace.path.map(([i, j]) => i * columns + j).sort((a, b) => a - b);
    assert.deepEqual(marked, path, `${what}: the path`);
    // The cells labelled with the byte they add are the native path's
    // up-left steps, each with X's byte there, and they spell the trace.
    const upLeft = trace.path.slice(0, -1).filter(
        ([i, j], k) => trace.path[k + 1][0] === i - 1 && trace.path[k + 1][1] === j - 1);
    const labelled = table.cells.flatMap(
        (cell, k) =>
            (cell.adds === undefined ? [] : [[k % columns, Math.floor(k / columns), cell.adds]]));
    const byteOf = (label) =>
        (label === '␣'                       ? 0x20 :
             /^[0-9A-F]{2}$/.test(label)     ? parseInt(label, 16) :
             Buffer.from(label).length === 1 ? Buffer.from(label)[0] :
                                               NaN);
    assert.deepEqual(
        labelled.map(([j, i, label]) => [i, j, byteOf(label)])
            .sort((a, b) => a[0] - b[0] || a[1] - b[1]),
        upLeft.map(([i, j]) => [i, j, Buffer.from(x)[i - 1]])
            .sort((a, b) => a[0] - b[0] || a[1] - b[1]),
        `${what}: the cells that add a byte`);
    assert.equal(
        hexOf(upLeft.map(([i]) => Buffer.from(x)[i - 1]).reverse()), trace.bytes,
        `${what}: the up-left steps spell the trace`);
    // One step back from the end, no cell is labelled.
    await press(page, root, 'ArrowLeft', last - 1);
    assert.ok(
        (await stepperTable(page, root)).cells.every((cell) => cell.adds === undefined),
        `${what}: labels only at the last step`);
  }

  test(
      'for random pairs, a subsequence of both strings, as long as LCS says, its path marked',
      async () => {
        const page = await openSteps();
        const next = random(7);
        for (let round = 0; round < 12; round++) {
          const x = randomString(next, next(9), 'ABCDé ');
          const y = randomString(next, next(9), 'ABCDé ');
          if (native('plain', x, y).over) continue;
          await recordSteps(page, x, y);
          await checkTrace(page, main, 'plain', x, y);
        }
        await page.close();
      });

  test(
      'over the stepper\'s bound, traced through the memoised way\'s table, its path marked there',
      async () => {
        const page = await openSteps();
        const next = random(11);
        let traced = 0;
        while (traced < 3) {
          const x = randomString(next, 16 + next(4), 'ABCDé ');
          const y = randomString(next, 16 + next(4), 'ABCDé ');
          if (!native('plain', x, y, [0]).over) continue;
          await recordSteps(page, x, y);
          assert.equal(await page.locator(main).isHidden(), true);
          await checkTrace(page, way('memoised'), 'memoised', x, y);
          traced++;
        }
        await page.close();
      });
});

describe('the same strings three ways', () => {
  test(
      'each way\'s steps, calls and counts are the native ones, and the table each leaves',
      async () => {
        const page = await openSteps();
        for (const [x, y] of [
                 ['GOOD', 'GUTEN'], ['ABCBDAB', 'BDCABA'], ['AAAAAA', 'BBBBBB'],
                 ['naïve', 'nävï']]) {
          await recordSteps(page, x, y);
          for (const name of ['plain', 'memoised', 'rows']) {
            const what = `"${x}" against "${y}", ${name}`;
            const run = native(name, x, y);
            const root = way(name);
            const count = run.steps.length;
            assert.equal(
                await page.locator(`${root} input[type="range"]`).getAttribute('max'),
                String(count), what);
            await press(page, root, 'End', count);
            const table = nativeTable(run.steps, x, y);
            assert.deepEqual(await shownTable(page, root), table, what);
            const calls = run.steps.filter(([kind]) => kind === Kind.call).length;
            const computed = table.reduce((sum, [, n]) => sum + n, 0);
            const summary = (await text(page, `${root}-summary`)).replaceAll(',', '');
            if (name !== 'rows') assert.match(summary, new RegExp(`\\b${calls} calls`), what);
            assert.match(summary, new RegExp(`\\b${computed} computations`), what);
          }
        }
        await page.close();
      });
});

describe('the three ways in step', () => {
  // Where the native run of a way stands at count c of its calls (its
  // fills, for the way that makes none): the last step before its
  // (c + 1)-th, or its end; and its count there.
  const nativeAt = (steps, kind, c) => {
    const made =
        steps.map(([k]) => k === kind).reduce((sums, is) => [...sums, sums.at(-1) + is], [0]);
    const next = made.findIndex((m, p) => p < steps.length && m === c && steps[p][0] === kind);
    return next < 0 ? [steps.length, made.at(-1)] : [next, c];
  };
  const measureOf = { plain: Kind.call, memoised: Kind.call, rows: Kind.fill };

  test(
      'the shared control at count c puts each way where its ' +
          'native run has made c calls, or filled c cells',
      async () => {
        const page = await openSteps();
        const together = '#steps-ways-together';
        for (const [x, y] of [
                 ['GOOD', 'GUTEN'], ['ABCBDAB', 'BDCABA'], ['AAAAAA', 'BBBBBB'],
                 ['naïve', 'nävï']]) {
          await recordSteps(page, x, y);
          const runs = Object.fromEntries(
              ['plain', 'memoised', 'rows'].map((name) => [name, native(name, x, y)]));
          const totals = Object.entries(runs).map(
              ([name, run]) => run.steps.filter(([k]) => k === measureOf[name]).length);
          const last = Math.max(...totals);
          assert.equal(
              await page.locator(`${together} input[type="range"]`).getAttribute('max'),
              String(last), `"${x}" against "${y}": the control spans the most calls or fills`);
          // Just recorded, the control has moved nothing, and says what it would
          // do; until a way moves alone, and then says so.
          const opening = await text(page, `${together} .stepper-where`);
          assert.equal(
              numberIn(opening, /from 0 to ([\d,]+)\.$/), last,
              `"${x}" against "${y}": the control's words before it moved`);
          await press(page, way('memoised'), 'ArrowRight', 1);
          assert.match(
              await text(page, `${together} .stepper-where`),
              /moved on their own since this control put them at 0;/);
          // Said once: another way moved alone leaves the words, which a screen
          // reader would read out again were they written again.
          const words = page.locator(`${together} .stepper-where`);
          await words.evaluate((w) => {
            w.writes = 0;
            new MutationObserver((records) => (w.writes += records.length))
                .observe(w, { childList: true, characterData: true, subtree: true });
          });
          await press(page, way('plain'), 'ArrowRight', 1);
          assert.equal(
              await words.evaluate((w) => w.writes), 0,
              `"${x}" against "${y}": the control's words left as they were`);
          for (const c of [...new Set([1, 2, 7, ...totals, Math.floor(last / 2), last, 0])]) {
            await page.locator(`${together} input[type="range"]`).fill(String(c));
            await atPosition(page, together, c);
            const words = await text(page, `${together} .stepper-where`);
            // One part a way, in the order they are drawn.
            const parts = words.slice(words.indexOf(': ') + 2).replace(/\.$/, '').split('; ');
            assert.equal(
                parts.length, 3,
                `"${x}" against "${y}" at ${c}: a part for each way in "${words}"`);
            for (const [k, [name, run]] of Object.entries(runs).entries()) {
              const what = `"${x}" against "${y}", ${name} at ${c}`;
              const [step, made] = nativeAt(run.steps, measureOf[name], c);
              assert.equal(await position(page, way(name)), step, what);
              // The way's own words and the control's say the count it is at.
              const own = (await text(page, `${way(name)} .stepper-where`)).replaceAll(',', '');
              const said = name === 'rows' ? /So far: (\d+) computations? of a cell/ :
                                             /So far: (\d+) calls?/;
              assert.equal(Number(own.match(said)[1]), made, `${what}: its words`);
              const label = {
                plain: 'the plain recursion',
                memoised: 'memoised',
                rows: 'row by row'
              }[name];
              const [, p, of, m, noun] = parts[k].match(new RegExp(
                  `^${label} at step ([\\d,]+) of ([\\d,]+), ([\\d,]+) (calls?|cells? filled)$`));
              assert.deepEqual(
                  [p, of, m].map((n) => Number(n.replaceAll(',', ''))),
                  [step, run.steps.length, made], `${what}: the control's words`);
              assert.deepEqual(
                  [noun.slice(0, 4), /s( |$)/.test(noun)],
                  [name === 'rows' ? 'cell' : 'call', made !== 1],
                  `${what}: what it counts, "${noun}"`);
            }
          }
          // Each way still plays alone: a step of one leaves the others, and
          // the control's words no longer claim to place them.
          const before =
              await Promise.all(['plain', 'rows'].map((name) => position(page, way(name))));
          await press(page, way('memoised'), 'ArrowRight', 1);
          assert.deepEqual(
              await Promise.all(['plain', 'rows'].map((name) => position(page, way(name)))),
              before);
          assert.doesNotMatch(
              await text(page, `${together} .stepper-where`), /at step \d/,
              'the control\'s words once a way moved alone');
        }
        await page.close();
      });

  test(
      'the address holds the shared control\'s count: reopened, ' +
          'the ways are where it put them, or said to have moved on',
      async () => {
        const page = await openSteps();
        const together = '#steps-ways-together';
        const [x, y] = ['ABCBDAB', 'BDCABA'];
        await recordSteps(page, x, y);
        const runs = Object.fromEntries(
            ['plain', 'memoised', 'rows'].map((name) => [name, native(name, x, y)]));
        const c = 9;
        await page.locator(`${together} input[type="range"]`).fill(String(c));
        await page.waitForFunction(
            (c) => new URLSearchParams(location.search).get('together') === String(c), c);
        const reopen = async () => {
          await page.waitForFunction(
              () => new URLSearchParams(location.search).get('ways') !== null);
          const again = await open(page.url().slice(page.url().indexOf('?')));
          await stepsReady(again);
          return again;
        };
        let again = await reopen();
        assert.equal(await position(again, together), c);
        const words = await text(again, `${together} .stepper-where`);
        for (const [name, run] of Object.entries(runs)) {
          const [step] = nativeAt(run.steps, measureOf[name], c);
          assert.equal(await position(again, way(name)), step, `${name}, reopened at ${c}`);
          const label = { plain: 'the plain recursion',
                          memoised: 'memoised',
                          rows: 'row by row' }[name];
          assert.equal(
              Number(words.match(new RegExp(`${label} at step ([\\d,]+)`))[1]), step,
              `${name}: the reopened control's words`);
        }
        await again.close();
        // A way moved alone after: reopened, it keeps its own step, and the
        // control its count, saying the ways have moved on.
        const alone = (await position(page, way('rows'))) + 1;
        await press(page, way('rows'), 'ArrowRight', alone);
        await page.waitForFunction(
            (p) => new URLSearchParams(location.search).get('ways')?.split(',')[2] === String(p),
            alone);
        again = await reopen();
        assert.equal(await position(again, together), c);
        assert.equal(await position(again, way('rows')), alone);
        assert.match(
            await text(again, `${together} .stepper-where`),
            new RegExp(`moved on their own since this control put them at ${c};`));
        await again.close();
        await page.close();
      });

  test(
      'the plain way\'s repeats and the memoised way\'s reads of ' +
          'the table are those of the native steps',
      async () => {
        const page = await openSteps();
        for (const [x, y] of [
                 ['GOOD', 'GUTEN'], ['ABCBDAB', 'BDCABA'], ['AAAAAA', 'BBBBBB'], ['ABCD', 'ABCD'],
                 ['', 'AB']]) {
          await recordSteps(page, x, y);
          const what = `"${x}" against "${y}"`;
          const plain = native('plain', x, y);
          const repeats =
              nativeTable(plain.steps, x, y).reduce((sum, [, n]) => sum + Math.max(0, n - 1), 0);
          const reads =
              native('memoised', x, y).steps.filter(([kind]) => kind === Kind.reuse).length;
          const said = async (name, pattern) => Number(
              (await text(page, `${way(name)}-summary`)).match(pattern)[1].replaceAll(',', ''));
          assert.equal(
              await said('plain', /Repeats, computations of a cell already computed: ([\d,]+)\./),
              repeats, `${what}: repeats`);
          assert.equal(
              await said(
                  'memoised',
                  /Calls that read their cell from the table instead of recursing: ([\d,]+)\./),
              reads, `${what}: reads`);
        }
        await page.close();
      });
});

describe('RecurrenceSum, step by step', () => {
  test('its stepper plays to its end, and pauses there', async () => {
    const page = await openSteps();
    const root = '#steps-sum';
    const count = Number(await page.locator(`${root} input[type="range"]`).getAttribute('max'));
    await page.locator(`${root} select`).selectOption('500');
    await page.locator(root).getByRole('button', { name: /^▶ Play/}).click();
    await atPosition(page, root, count);
    assert.equal(await isPlaying(page, root), false);
    await page.close();
  });

  test(
      'the stack grows to n frames, then unwinds, each return ' +
          'adding its first element, to SumDemo\'s sum',
      async () => {
        const page = await openSteps();
        const root = '#steps-sum';
        const [, sum] = expected('SumDemo').toString('latin1').match(/^Sum:(-?\d+)$/m);
        const count = Number(await page.locator(`${root} input[type="range"]`).getAttribute('max'));
        const n = count / 2;
        const depth = () => page.locator(`${root} .steps-stack li:not(.none)`).count();
        for (let p = 1; p <= n; p++) {
          await press(page, root, 'ArrowRight', p);
          assert.equal(await depth(), p, `step ${p}: the stack grows`);
        }
        // What the returning frame says it adds: [TailSum (null for the
        // last call, which adds nothing), Data[0], what it returns].
        const adds = async () => {
          const said = await text(page, `${root} .returning`);
          const n = (t) => Number(t.replaceAll(',', ''));
          const last = said.match(/returns Data\[0\] = (-?[\d,]+)$/);
          if (last) return [null, n(last[1]), n(last[1])];
          const [, tail, first, result] =
              said.match(/returns TailSum \+ Data\[0\] = (-?[\d,]+) \+ (-?[\d,]+) = (-?[\d,]+)$/) ??
              assert.fail(said);
          return [n(tail), n(first), n(result)];
        };
        let handedUp = null;
        for (let p = n + 1; p <= count; p++) {
          await press(page, root, 'ArrowRight', p);
          assert.equal(await depth(), count - p + 1, `step ${p}: the stack unwinds`);
          const [tail, first, result] = await adds();
          if (handedUp === null) assert.equal(tail, null, 'the last call adds nothing');
          else assert.equal(tail, handedUp, `step ${p}: TailSum is what the call inside returned`);
          assert.equal(result, ((handedUp ?? 0) + first) | 0, `step ${p}: TailSum + Data[0]`);
          assert.equal(
              numberIn(await text(page, `${root} .stepper-where`), /returned (-?[\d,]+)/), result,
              `step ${p}: the step's words`);
          handedUp = result;
        }
        assert.equal(String(handedUp), sum, "the outermost call returns SumDemo's sum");
        // n of the reader's: 3 elements, 6 steps.
        await page.getByLabel('Elements summed, n').fill('3');
        await page.getByRole('button', { name: 'Step the sum' }).click();
        await page.waitForFunction(
            () => document.querySelector('#steps-sum input[type="range"]').max === '6');
        await page.close();
      });
});

describe('RecurrenceSum stepped on the sum section\'s array', () => {
  // Arrays with negative values and int's edges, each summed in the sum
  // section and then stepped, for an n up to the array's size.
  const next = random(5);
  const cases = [
    { values: [2147483647, -2147483648, 5, -7, 0, 2147483647], n: 6 },
    { values: [-1, -2, -3, -4, 2147483647], n: 4 },
    { values: [-2147483648], n: 1 },
    { values: Array.from({ length: 300 }, () => next(2000001) - 1000000), n: 260 },
  ];
  const numberOf = (t) => Number(t.replaceAll(',', ''));

  test(
      'its frames, their TailSum and results, and the marked element are the native run\'s',
      async () => {
        const page = await open('?section=sum');
        const root = '#steps-sum';
        for (const { values, n } of cases) {
          const what = `${values.length} elements from ${values[0]}, n = ${n}`;
          await pageSum(page, values, values.length);
          await page.getByRole('tab', { name: 'Watch it run' }).click();
          await stepsReady(page);
          await page.getByLabel("The sum section's array, as last summed there").check();
          await page.getByLabel('Elements summed, n').fill(String(n));
          await page.getByRole('button', { name: 'Step the sum' }).click();
          await page.waitForFunction(
              ([r, c]) => document.querySelector(`${r} input[type="range"]`).max === String(c),
              [root, 2 * n]);
          const [{ result, tails }] = oracleJson('sum', String(n), ...values.map(String));
          // The row holds the whole array, as the sum section ran it.
          const row = await page.locator(`${root} .sum-array li .value`).allTextContents();
          assert.deepEqual(row.map(numberOf), values, `${what}: the array drawn`);
          for (const p of [...new Set([1, 2, Math.ceil(n / 2), n, n + 1, 2 * n - 1, 2 * n])].filter(
                   (p) => p <= 2 * n)) {
            await page.locator(`${root} input[type="range"]`).fill(String(p));
            await atPosition(page, root, p);
            const at = `${what}, step ${p}`;
            // The innermost frame, as the stack names it.
            const items =
                await page.locator(`${root} .steps-stack li:not(.none)`).allTextContents();
            const marked =
                await page.locator(`${root} .sum-array li.first`)
                    .evaluateAll(
                        (lis) => lis.map(
                            (li) =>
                                [Number(li.querySelector('.index').textContent.slice(1, -1)),
                                 li.querySelector('.value').textContent]));
            const span =
                await page.locator(`${root} .sum-array li.span`)
                    .evaluateAll(
                        (lis) => lis.map(
                            (li) => Number(li.querySelector('.index').textContent.slice(1, -1))));
            if (!items.length) {
              assert.deepEqual([marked, span], [[], []], `${at}: no frame, nothing marked`);
              continue;
            }
            const [, k, size] =
                items.at(-1).match(/^RecurrenceSum\(Data \+ (\d+), (\d+)\)/).map(Number);
            assert.equal(size, n - k, `${at}: the frame's size`);
            assert.deepEqual(
                marked.map(([index, value]) => [index, numberOf(value)]), [[k, values[k]]],
                `${at}: Data[0] marked, its index and value`);
            assert.deepEqual(
                span, Array.from({ length: n - k }, (_, m) => k + m),
                `${at}: Data + ${k} to the end of the n summed`);
            const [first, row] = [
              await page.locator(`${root} .sum-array li.first`).boundingBox(),
              await page.locator(`${root} .sum-array-box`).boundingBox()
            ];
            assert.ok(
                first.x >= row.x - 1 && first.x + first.width <= row.x + row.width + 1,
                `${at}: Data[0] in the row's view`);
            const vars = Object.fromEntries(
                await page.locator(`${root} .frame-vars dt`)
                    .evaluateAll(
                        (dts) =>
                            dts.map((dt) => [dt.textContent, dt.nextElementSibling.textContent])));
            assert.equal(numberOf(vars['Data[0]']), values[k], `${at}: Data[0]`);
            if (p > n) {
              // A return: TailSum is the native sum of the tail, the result that of the frame.
              const where = await text(page, `${root} .stepper-where`);
              assert.equal(
                  numberIn(where, /returned (-?[\d,]+)/), tails[k], `${at}: the frame's result`);
              assert.equal(numberOf(vars.Returned), tails[k], `${at}: Returned`);
              if (k < n - 1) assert.equal(numberOf(vars.TailSum), tails[k + 1], `${at}: TailSum`);
            }
          }
          assert.match(
              await text(page, `${root} .stepper-where`),
              new RegExp(`returned ${result.toLocaleString('en-US')}: the sum\\.$`),
              `${what}: the sum`);
          // A link reopens the run on this array, at this step.
          await page.waitForFunction(
              (c) => new URLSearchParams(location.search).get('sumstep') === String(c), 2 * n);
          const again = await open(page.url().slice(page.url().indexOf('?')));
          await stepsReady(again);
          assert.equal(await position(again, root), 2 * n, `${what}: reopened at its step`);
          assert.deepEqual(
              (await again.locator(`${root} .sum-array li .value`).allTextContents()).map(numberOf),
              values, `${what}: reopened on its array`);
          assert.equal(
              await again.getByLabel("The sum section's array, as last summed there").isChecked(),
              true, `${what}: the choice reopened`);
          await again.close();
          await page.getByRole('tab', { name: 'The sum' }).click();
        }
        await page.close();
      });
});

describe('the stepper as its readers see it', () => {
  test('no axe-core violation with the stepper showing, mid-run', async () => {
    const page = await openSteps('&step=60');
    await assertAccessible(page, 'the stepper at step 60');
    await page.close();
  });

  test('the table and stack saved as SVG and as PNG hold what the page shows', async () => {
    const page = await openSteps('&step=60');
    const save = async (name) => {
      const [download] = await Promise.all(
          [page.waitForEvent('download'), page.getByRole('button', { name }).click()]);
      return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
    };
    const svg = await save('Save the table and stack as SVG');
    assert.equal(svg.name, 'lcs-step-60.svg');
    const text = svg.bytes.toString('utf8');
    const [values, counts] = [savedCellTexts(text, 'value'), savedCellTexts(text, 'count')];
    const cells = (await stepperTable(page, main)).cells.map(({ text, count }) => [text, count]);
    assert.ok(cells.some(([v]) => v !== ''), 'cells written by step 60');
    cells.forEach(([value, count], k) => {
      assert.equal(values[k] ?? '', value, `cell ${k}'s value`);
      assert.equal(counts[k] ?? '', count, `cell ${k}'s count`);
    });
    const lines = [...text.matchAll(/<text class="line"[^>]*>([^<]*)<\/text>/g)].map(
        (m) => unescapeXml(m[1]));
    const stack = await page.locator(`${main} .steps-stack li`).allTextContents();
    assert.deepEqual(lines, [
      await page.locator(`${main} .stepper-where`).textContent(),
      ...stack.map((t, k) => `${k + 1}. ${t}`)
    ]);
    // The PNG: a picture of the SVG's size.
    const png = await save('Save them as PNG');
    assert.equal(png.name, 'lcs-step-60.png');
    assert.equal(png.bytes.subarray(1, 4).toString('latin1'), 'PNG');
    const [, width, height] = text.match(/<svg [^>]*width="(\d+)" height="(\d+)"/);
    assert.deepEqual(
        [png.bytes.readUInt32BE(16), png.bytes.readUInt32BE(20)], [Number(width), Number(height)]);
    await page.close();
  });

  test(
      'the saved SVG: rows labelled with X\'s bytes, columns with ' +
          'Y\'s, a legend in the page\'s colours, the step\'s words ' +
          'and the bytes the path adds',
      async () => {
        const page = await openSteps();
        await page.emulateMedia({ reducedMotion: 'reduce' });
        const hexColour = (rgb) => '#' +
            rgb.match(/\d+/g)
                .slice(0, 3)
                .map((n) => Number(n).toString(16).padStart(2, '0'))
                .join('');
        const byteOf = (label) =>
            (label === '␣'                       ? 0x20 :
                 /^[0-9A-F]{2}$/.test(label)     ? parseInt(label, 16) :
                 Buffer.from(label).length === 1 ? Buffer.from(label)[0] :
                                                   NaN);
        for (const [x, y] of [['née a', 'éne b'], ['ABCBDAB', 'BDCABA']]) {
          await recordSteps(page, x, y);
          const count =
              Number(await page.locator(`${main} input[type="range"]`).getAttribute('max'));
          for (const p of [Math.floor(count / 2), count]) {
            const what = `"${x}" against "${y}" at step ${p}`;
            await page.locator(`${main} input[type="range"]`).fill(String(p));
            await atPosition(page, main, p);
            const [download] = await Promise.all([
              page.waitForEvent('download'),
              page.getByRole('button', { name: 'Save the table and stack as SVG' }).click()
            ]);
            const svg = readFileSync(await download.path(), 'utf8');
            const texts = (kind) => [...svg.matchAll(new RegExp(
                                         `<text class="${kind}"[^>]*>([^<]*)</text>`, 'g'))]
                                        .map((m) => unescapeXml(m[1]));
            assert.deepEqual(texts('row').map(byteOf), [...Buffer.from(x)], `${what}: rows`);
            assert.deepEqual(texts('column').map(byteOf), [...Buffer.from(y)], `${what}: columns`);
            assert.equal(
                texts('line')[0], await text(page, `${main} .stepper-where`),
                `${what}: the step's words`);
            // The legend: each key's colour that of the page's cells so marked.
            const legend = savedLegend(svg);
            assert.deepEqual(
                Object.keys(legend).sort(), ['count', 'current', 'on-stack', 'path', 'written'],
                `${what}: the legend's keys`);
            assert.ok(Object.values(legend).every(Boolean), `${what}: a key on each row`);
            const keys =
                Object.fromEntries(Object.entries(legend).map(([name, key]) => [name, key.fill]));
            assert.equal(
                texts('legend').filter((t) => t.length > 10).length, 5,
                `${what}: each key explained`);
            // The colours painted on the cells so marked (no cell fades: the
            // page is opened asking for reduced motion).
            const painted =
                (await gridTable(page, `${main} .steps-table-box`, { colours: true })).cells;
            const shade = (test) =>
                painted.find((cell) => test(cell.marks.split(' ')))?.background ?? null;
            const shades = {
              written: shade((marks) => marks.join(' ') === 'written'),
              'on-stack':
                  shade((marks) => marks.includes('on-stack') && !marks.includes('current')),
              path: shade((marks) => marks.includes('path'))
            };
            for (const [key, shade] of Object.entries(shades))
              if (shade)
                assert.equal(keys[key].toLowerCase(), hexColour(shade), `${what}: ${key}'s colour`);
            // The bytes the path adds, where the page labels them.
            const adds = savedCellTexts(svg, 'adds');
            const shown = Object.fromEntries(
                (await stepperTable(page, main))
                    .cells.flatMap(
                        (cell, k) => (cell.adds === undefined ? [] : [[String(k), cell.adds]])));
            assert.deepEqual(adds, shown, `${what}: the bytes added`);
            if (p === count && x === 'ABCBDAB')
              assert.ok(Object.keys(adds).length > 0, `${what}: some byte added`);
          }
        }
        await page.close();
      });

  test(
      'the call tree saved as SVG: the nodes the page draws, their ' +
          'levels and marks, the step\'s words and a legend; the ' +
          'current call the native step\'s',
      async () => {
        const page = await openSteps();
        // LCSDemo's own run, which the page opens on.
        const run = native('plain', derived.lcsDemo.x, derived.lcsDemo.y, [0]);
        for (const p of [1, 60, 200, run.steps.length / 2 + 1, run.steps.length]) {
          const what = `step ${p}`;
          await page.locator(`${main} input[type="range"]`).fill(String(p));
          await atPosition(page, main, p);
          const [download] = await Promise.all([
            page.waitForEvent('download'),
            page.getByRole('button', { name: 'Save the call tree as SVG' }).click()
          ]);
          assert.equal(download.suggestedFilename(), `lcs-tree-step-${p}.svg`);
          const svg = readFileSync(await download.path(), 'utf8');
          // Each node's level, whether it is tinted as open and outlined as
          // current, and its words.
          const { paper, accent } = await page.locator(main).evaluate(
              (root) => ({
                paper: getComputedStyle(root).getPropertyValue('--paper').trim(),
                accent: getComputedStyle(root).getPropertyValue('--accent').trim()
              }));
          const nodes = savedTreeNodes(svg).map(
              (n) =>
                  [n.level, Boolean(n.rect) && n.rect.fill !== paper,
                   Boolean(n.rect) && n.rect.stroke === accent, n.words]);
          const shown = (await treeItems(page, main))
                            .map(
                                (item) =>
                                    [item.level, item.classes.includes('open'),
                                     item.classes.includes('current'),
                                     [item.toggle, item.name].filter(Boolean).join(' ')]);
          assert.ok(shown.length > 0, `${what}: the page draws nodes`);
          assert.deepEqual(nodes, shown, `${what}: the nodes`);
          assert.equal(
              unescapeXml(svg.match(/<text class="words"[^>]*>([^<]*)<\/text>/)[1]),
              await text(page, `${main} .stepper-where`), `${what}: the step's words`);
          const legend = [...svg.matchAll(/<text class="legend"[^>]*>([^<]*)<\/text>/g)].map(
              (m) => unescapeXml(m[1]));
          assert.equal(legend.length, 3, `${what}: the legend`);
          [/^tinted: a call still open/, /^outlined: the call of the step/, /folded/].forEach(
              (said, k) => assert.match(legend[k], said, `${what}: the legend`));
          // The current call: the native step's own cell.
          const current = nodes.filter(([, , outlined]) => outlined);
          const [, i, j] = run.steps[p - 1];
          assert.equal(current.length, 1, `${what}: one current call`);
          assert.deepEqual(
              current[0][3].match(/\[(\d+)\]\[(\d+)\]/).slice(1).map(Number), [i, j],
              `${what}: the current call's cell`);
        }
        await page.close();
      });

  test(
      'at 375 × 812 the table, the innermost frames and the line ' +
          'that runs fit one screen; a large table keeps the current ' +
          'cell in view',
      async () => {
        const page = await openSteps('&step=60', 375);
        await page.setViewportSize({ width: 375, height: 812 });
        await atPosition(page, main, 60);
        const box = async (selector) => page.locator(selector).boundingBox();
        const within = (inner, outer, what) => {
          assert.ok(
              inner.y >= outer.y - 1 && inner.y + inner.height <= outer.y + outer.height + 1,
              `${what}: ${JSON.stringify(inner)} in ${JSON.stringify(outer)} down`);
          assert.ok(
              inner.x >= outer.x - 1 && inner.x + inner.width <= outer.x + outer.width + 1,
              `${what}: across`);
        };
        const screen = { x: 0, y: 0, width: 375, height: 812 };
        // The table's top just below the line that runs.
        await page.evaluate(() => {
          const line = document.querySelector('#steps-main .runs-line');
          window.scrollBy(
              0,
              document.querySelector('#steps-main .steps-table-box').getBoundingClientRect().top -
                  line.offsetHeight);
        });
        const line = await box(`${main} .runs-line`);
        const table = await box(`${main} .steps-table-box`);
        within(line, screen, 'the line that runs');
        within(table, screen, 'the table');
        assert.ok(
            table.y >= line.y + line.height - 1, 'the line that runs covers no part of the table');
        const stack = await box(`${main} .steps-stack`);
        const innermost = await box(`${main} .steps-stack li:last-child`);
        within(innermost, screen, 'the innermost frame');
        within(innermost, stack, 'the innermost frame, in the stack\'s box');
        const runs = (await text(page, `${main} .steps-source li.runs`)).trim();
        assert.equal(
            (await text(page, `${main} .runs-line`)).replace(/^▶ line \d+: /, ''), runs,
            'the line that runs is the source\'s');
        // Scrolled on, the line that runs stays at the top.
        await page.evaluate(() => window.scrollBy(0, 500));
        within(await box(`${main} .runs-line`), screen, 'the line that runs, scrolled on');
        // A large table: each step's cell, the native step's, in its box's
        // view; on a table one row high, or one column wide, the box
        // scrolled across alone, or down alone.
        const x = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn';
        for (const [rows, columns] of [[x, x], ['A', x.slice(1)], [x.slice(1), 'A']]) {
          await recordSteps(page, rows, columns);
          const run = native('plain', rows, columns);
          const half = Math.floor(run.steps.length / 2);
          for (const p of [1, 20, half, run.steps.length - 5, run.steps.length]) {
            await page.locator(`${main} input[type="range"]`).fill(String(p));
            await atPosition(page, main, p);
            const [, i, j] = run.steps[p - 1];
            const current = stepperCell(page, main, i, j);
            assert.match(
                await current.getAttribute('aria-label'), /; the cell of the step just made\b/,
                `step ${p}: [${i}][${j}] is the current cell`);
            const scroll = await page.locator(`${main} .steps-table-box`).evaluate((e) => {
              const r = e.getBoundingClientRect();
              return {
                x: r.x + e.clientLeft,
                y: r.y + e.clientTop,
                width: e.clientWidth,
                height: e.clientHeight
              };
            });
            assert.ok(scroll.width < 375, 'the table scrolls across');
            within(
                await current.boundingBox(), scroll,
                `${rows}, ${columns}, step ${p}: the current cell in the table's view`);
          }
        }
        await page.close();
      });

  test(
      'a way moved while off the screen shows its current cell, ' +
          'innermost frame and current call once scrolled to',
      async () => {
        // Equal strings: the memoised way goes up the diagonal, a frame a cell.
        const x = 'A'.repeat(40);
        const run = native('memoised', x, x);
        const p = run.stacks.findIndex((stack) => stack.length === 20) + 1;
        const root = way('memoised');
        const page = await openSteps(`&sx=${x}&sy=${x}`);
        // Once a frame is drawn, the way moved by its slider, the screen
        // staying at the top of the page.
        await page.evaluate(
            () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
        await page.locator(`${root} input[type="range"]`).evaluate((slider, q) => {
          slider.value = String(q);
          slider.dispatchEvent(new Event('input', { bubbles: true }));
        }, p);
        await atPosition(page, root, p);
        await page.locator(`${root} .steps-table-box`).scrollIntoViewIfNeeded();
        const [, i, j] = run.steps[p - 1];
        await page.waitForFunction(([r, at]) => {
          const inside = (item, box) => {
            const [a, b] = [item.getBoundingClientRect(), box.getBoundingClientRect()];
            return a.top >= b.top - 1 && a.bottom <= b.bottom + 1 && a.left >= b.left - 1 &&
                a.right <= b.right + 1;
          };
          const stepper = document.querySelector(r);
          const [table, stack, tree] = ['.steps-table-box', '.steps-stack', '.tree-scroll'].map(
              (s) => stepper.querySelector(s));
          const cell = table.querySelector(at);
          return cell && inside(cell, table) && inside(stack.lastElementChild, stack) &&
              inside(tree.querySelector('[aria-current="step"] > .tree-row'), tree);
        }, [root, cellSelector(i, j)]);
        await page.close();
      });

  test(
      'at 320 and 375 px the section is no wider than the screen; screenshots mid-run',
      async () => {
        mkdirSync(env.SCREENSHOTS, { recursive: true });
        for (const width of [320, 375, 1280]) {
          const page = await openSteps('&step=60&ways=40,30,17', width);
          await atPosition(page, main, 60);
          const { scrollWidth, clientWidth } =
              await page.evaluate(() => ({
                                    scrollWidth: document.documentElement.scrollWidth,
                                    clientWidth: document.documentElement.clientWidth
                                  }));
          assert.ok(
              scrollWidth <= clientWidth, `at ${width} px the page is ${scrollWidth} px wide`);
          if (width !== 320)
            await page.screenshot(
                { path: `${env.SCREENSHOTS}/stepper-${width}.png`, fullPage: true });
          await page.close();
        }
      });
});

// The stepper as someone learning from it reads it: its words, numbers,
// focus and names agreeing with each other and with the run.
describe('as a learner reads it', () => {
  test(
      'a move that disables itself, Step out at the last call, ' +
          'hands the focus on rather than dropping it to the page',
      async () => {
        const page = await openSteps('&sx=ab&sy=ba');
        for (const root of [main, way('plain'), way('memoised')]) {
          const count =
              Number(await page.locator(`${root} input[type="range"]`).getAttribute('max'));
          // The last step from which Step out moves: the step before the last.
          await slideTo(page, root, count - 1);
          const stepOut = page.locator(root).getByRole('button', { name: 'Step out' });
          await stepOut.focus();
          await page.keyboard.press('Enter');
          await atPosition(page, root, count);
          assert.ok(await stepOut.isDisabled(), `${root}: Step out disabled at the end`);
          const focused = await page.evaluate(
              (r) => ({
                inStepper: document.querySelector(r).contains(document.activeElement),
                tag: document.activeElement.tagName
              }),
              root);
          assert.deepEqual(
              focused, { inStepper: true, tag: 'BUTTON' },
              `${root}: the focus stays in the stepper`);
        }
        await page.close();
      });

  test(
      'numbers grouped alike in the words and the slider, a speed of 1 in the singular',
      async () => {
        const page = await openSteps();
        const slider = page.locator(`${main} input[type="range"]`);
        const count = Number(await slider.getAttribute('max'));
        assert.ok(count > 1000, 'a run of thousands of steps');
        await slideTo(page, main, 12345);
        const said = await text(page, `${main} .stepper-where`);
        const valuetext = await slider.getAttribute('aria-valuetext');
        for (const [words, what] of [[said, 'the words'], [valuetext, "the slider's value"]]) {
          const [, at, of] =
              words.match(/^[Ss]tep ([\d,]+) of ([\d,]+)/) ?? assert.fail(`${what}: ${words}`);
          assert.deepEqual(
              [at, of], ['12,345', count.toLocaleString('en-US')], `${what}: ${words}`);
        }
        const speeds = await page.locator(`${main} select option`).allTextContents();
        for (const speed of speeds) {
          const [, n, unit] = speed.match(/^(\d+) (steps?)\/s$/) ?? assert.fail(speed);
          assert.equal(unit, n === '1' ? 'step' : 'steps', speed);
        }
        await page.close();
      });

  test(
      "each way's summary counts its computations on the cells it " +
          "reached, as the LCS section counts them",
      async () => {
        const page = await openSteps();
        const { x, y } = derived.lcsDemo;
        const cells = (Buffer.byteLength(x) + 1) * (Buffer.byteLength(y) + 1);
        for (const wayName of ['plain', 'memoised', 'rows']) {
          const { steps } = nativeRun(wayName, x, y, [0]);
          const written = steps.filter(
              ([kind]) => kind === facts.step.kinds.return || kind === facts.step.kinds.fill);
          const reached = new Set(written.map(([, i, j]) => `${i},${j}`)).size;
          const summary = await text(page, `#steps-way-${wayName}-summary`);
          const [, computations, on, of] =
              summary.match(/([\d,]+) computations? on ([\d,]+) of ([\d,]+) cells?\./) ??
              assert.fail(summary);
          assert.deepEqual(
              [computations, on, of].map((n) => Number(n.replaceAll(',', ''))),
              [written.length, reached, cells], `${wayName}: ${summary}`);
        }
        await page.close();
      });

  test(
      "the stepper's table at the end is the LCS section's, cell " +
          "for cell: ε heading row and column 0, · where never " +
          "reached; no test-suite words in the section's summary",
      async () => {
        const [x, y] = ['GOOD', 'GUTEN'];
        const steps = await openSteps('&' + new URLSearchParams({ sx: x, sy: y }));
        const count =
            Number(await steps.locator(`${main} input[type="range"]`).getAttribute('max'));
        await slideTo(steps, main, count);
        const stepper = await stepperTable(steps, main);
        const lcs = await open('?' + new URLSearchParams({ section: 'lcs', x, y }));
        await firstRun(lcs);
        const section = await gridTable(lcs, '#lcs-grid-box');
        assert.deepEqual(
            [stepper.rows[0], stepper.columns[0]], ['ε', 'ε'], "the stepper's empty prefixes");
        assert.deepEqual(
            [stepper.rows, stepper.columns], [section.rows, section.columns], 'the headers');
        assert.deepEqual(
            stepper.cells.map((cell) => cell.text), section.cells.map((cell) => cell.text),
            'the cells');
        assert.ok(section.cells.some((cell) => cell.text === '·'), 'cells never reached');
        const summary = await text(lcs, '#lcs-summary');
        assert.doesNotMatch(summary, /\btests?\b/, summary);
        await lcs.close();
        await steps.close();
      });

  test("at 1280 px each way's table and caption stay within its column", async () => {
    const page = await openSteps('&sx=ABCDEFGH&sy=IJKLMNOP', 1280);
    for (const wayName of ['plain', 'memoised', 'rows']) {
      const root = way(wayName);
      await page.locator(`${root} .steps-table-box`).scrollIntoViewIfNeeded();
      const [column, box, caption] =
          await Promise.all([root, `${root} .steps-table-box`, `${root} .grid-caption`].map(
              (s) => page.locator(s).boundingBox()));
      for (const [part, what] of [[box, 'the table'], [caption, 'the caption']])
        assert.ok(
            part.x >= column.x - 0.5 && part.x + part.width <= column.x + column.width + 0.5,
            `${wayName}: ${what} ${JSON.stringify(part)} in ${JSON.stringify(column)}`);
    }
    await page.close();
  });

  test(
      'at 375 px a box of the stepper scrolled into view, by a ' +
          'focus or the page, shows its top below the line that runs',
      async () => {
        const page = await openSteps('&step=60', 375);
        await atPosition(page, main, 60);
        for (const selector of ['.steps-table-box', '.steps-stack', '.steps-source']) {
          const covered = await page.locator(`${main} ${selector}`).evaluate((box) => {
            box.scrollIntoView();
            const line = box.closest('.stepper')
                             .querySelector(':scope > .runs-line')
                             .getBoundingClientRect();
            const top = box.getBoundingClientRect().top;
            return { line: line.bottom, box: top, onScreen: top >= 0 && top < innerHeight };
          });
          assert.ok(
              covered.onScreen && covered.box >= covered.line,
              `${selector}: its top at ${covered.box} px, the line's bottom at ${covered.line} px`);
        }
        // The table's column headers, seen from the keyboard: Tab to its box.
        await page.evaluate(() => window.scrollTo(0, 0));
        await page.locator(`${main} .steps-stack`).focus();
        await page.keyboard.press('Shift+Tab');
        const head = await page.evaluate(
            () => ({
              focused: document.activeElement.classList.contains('steps-table-box'),
              head: document.querySelector('#steps-main .grid-head').getBoundingClientRect().top,
              line: document.querySelector('#steps-main .runs-line').getBoundingClientRect().bottom,
            }));
        assert.ok(
            head.focused && head.head >= head.line,
            `the column headers at ${head.head} px, the line's bottom at ${head.line} px`);
        await page.close();
      });

  test(
      'opening the section, no control it shows moves until it is ' +
          'ready: a click lands where the reader aimed',
      async () => {
        for (const width of [1280, 375]) {
          const page = await open('', width);
          // Each frame from the click on, each control the section shows, by
          // its place in the page.
          await page.evaluate(() => {
            const section = document.getElementById('steps');
            const first = new Map();
            window.moved = [];
            const sample = () => {
              for (const control of section.querySelectorAll(
                       'button, input, select, a[href], [tabindex]')) {
                if (!control.checkVisibility({ visibilityProperty: true })) continue;
                const r = control.getBoundingClientRect();
                const at = [Math.round(r.left + scrollX), Math.round(r.top + scrollY)];
                const was = first.get(control);
                if (!was) first.set(control, at);
                else if (was[0] !== at[0] || was[1] !== at[1])
                  window.moved.push(`${control.tagName} “${
                      (control.textContent || control.getAttribute('aria-label') || control.id)
                          .slice(0, 40)}” from ${was} to ${at}`);
              }
              if (section.hasAttribute('aria-busy') || (window.after = (window.after ?? 0) + 1) < 3)
                requestAnimationFrame(sample);
              else window.sampled = true;
            };
            requestAnimationFrame(sample);
          });
          await page.getByRole('tab', { name: 'Watch it run' }).click();
          await page.waitForFunction(() => window.sampled === true);
          assert.deepEqual(await page.evaluate(() => window.moved), [], `at ${width} px`);
          await page.close();
        }
      });

  test(
      'frames numbered as they are counted: "8 frames deep" beside ' +
          'frame 8, the innermost, the stack\'s last item 8',
      async () => {
        const page = await openSteps();
        for (const [root, at] of [[main, [5, 60, 400]], ['#steps-sum', [3, 12]]]) {
          for (const p of at) {
            await slideTo(page, root, p);
            const where = await text(page, `${root} .stepper-where`);
            const deep = numberIn(where, /([\d,]+) frames? deep/);
            if (deep === null) continue;
            const title = await text(page, `${root} .pane-title:has(+ .frame-vars)`);
            const shown =
                await page.locator(`${root} .steps-stack`)
                    .evaluate((ol) => ol.start + ol.querySelectorAll('li:not(.none)').length - 1);
            assert.equal(
                numberIn(title, /frame ([\d,]+), the innermost/), deep,
                `${root}, step ${p}: ${where} / ${title}`);
            assert.equal(shown, deep, `${root}, step ${p}: the stack's last item's number`);
          }
        }
        await page.close();
      });

  test(
      "one definition of a computation: the tree's computation k " +
          "of a cell is counted in its table and in the words' total " +
          "once it returns",
      async () => {
        const [x, y] = ['GOOD', 'GUTEN'];
        const page = await openSteps('&' + new URLSearchParams({ sx: x, sy: y }));
        const { steps } = nativeRun('plain', x, y);
        const columns = Buffer.byteLength(y) + 1;
        // A repeat, the third call on its cell (every call of the plain
        // recursion computes its cell), and its own return.
        const k = 3;
        const started = new Map();
        const call = steps.findIndex(([kind, si, sj]) => {
          if (kind !== facts.step.kinds.call) return false;
          started.set(`${si},${sj}`, (started.get(`${si},${sj}`) ?? 0) + 1);
          return started.get(`${si},${sj}`) === k;
        });
        const [, i, j] = steps[call];
        const back = steps.findIndex(
            (s, m) => m > call && s[facts.step.fields.kind] === facts.step.kinds.return &&
                s[facts.step.fields.parent] === call);
        const seen = async (p) => {
          await slideTo(page, main, p);
          const current = await text(page, `${main} [aria-current="step"] > .tree-row`);
          const { cells } = await stepperTable(page, main);
          const where = await text(page, `${main} .stepper-where`);
          return {
            label: numberIn(current, /computation ([\d,]+) of/),
            count: Number(cells[i * columns + j].count),
            total: numberIn(where, /([\d,]+) computations? of a cell/),
            sum: cells.reduce((n, cell) => n + Number(cell.count), 0)
          };
        };
        const atCall = await seen(call + 1);
        assert.deepEqual(
            [atCall.label, atCall.count], [k, k - 1],
            `[${i}][${j}] at its call, step ${call + 1}: computation ${k} begun, ${k - 1} counted`);
        const atReturn = await seen(back + 1);
        assert.deepEqual(
            [atReturn.label, atReturn.count], [k, k],
            `[${i}][${j}] at its return, step ${back + 1}`);
        for (const at of [atCall, atReturn])
          assert.equal(at.total, at.sum, "the words' total, the table's counts added up");
        await page.close();
      });

  test(
      "each stepper's controls named for it, and each box that " +
          "takes the focus a region with a name",
      async () => {
        const page = await openSteps();
        await page.locator('#steps .ways').scrollIntoViewIfNeeded();
        const cdp = await page.context().newCDPSession(page);
        const { nodes } = await cdp.send('Accessibility.getFullAXTree');
        const controls = nodes.filter(
            (n) => !n.ignored &&
                ['button', 'slider', 'combobox', 'spinbutton'].includes(n.role?.value));
        const names = controls.map((n) => `${n.role.value} "${n.name?.value}"`);
        const twice = names.filter((name, k) => names.indexOf(name) !== k);
        assert.deepEqual([...new Set(twice)], [], 'controls sharing a name');
        assert.ok(
            names.includes(`button "◀ Step back, LCS's run"`) &&
                names.includes('button "▶ Play, Memoised"'),
            names.slice(0, 8).join('; '));
        const unnamedBoxes = await page.evaluate(
            () => [...document.querySelectorAll('#steps div[tabindex="0"], #lcs div[tabindex="0"]')]
                      .filter(
                          (box) => box.getAttribute('role') !== 'region' ||
                              !box.getAttribute('aria-label'))
                      .map((box) => box.className));
        assert.deepEqual(unnamedBoxes, [], 'boxes that take the focus with no role or name');
        // The slider and the speed named, and shown with their words.
        for (const [role, words] of [['slider', 'Step'], ['combobox', 'Speed']]) {
          assert.ok(names.includes(`${role} "${words}, LCS's run"`), `${role} "${words}"`);
          const control = page.locator(main).getByRole(role, { name: `${words}, LCS's run` });
          // The words of the label around it, its options' aside.
          const label = await control.evaluate(
              (c) => [...c.parentElement.childNodes]
                         .filter((n) => n.nodeType === Node.TEXT_NODE)
                         .map((n) => n.textContent)
                         .join('')
                         .trim());
          assert.equal(label, words, `${words}: its label's words`);
        }
        // Each slider shown spans the room the other controls leave on its
        // line: the line's last control ends at the controls' right edge.
        const room = await page.getByRole('slider').evaluateAll((sliders) => sliders.map((s) => {
          const label = s.parentElement.getBoundingClientRect();
          const controls = s.parentElement.parentElement;
          const middle = (label.top + label.bottom) / 2;
          const line = [...controls.children]
                           .map((c) => c.getBoundingClientRect())
                           .filter((r) => r.top <= middle && r.bottom >= middle);
          const box = controls.getBoundingClientRect();
          const style = getComputedStyle(controls);
          const edge =
              box.right - parseFloat(style.paddingRight) - parseFloat(style.borderRightWidth);
          return {
            name: s.getAttribute('aria-label'),
            left: edge - Math.max(...line.map((r) => r.right))
          };
        }));
        assert.ok(room.length >= 4, `the steppers' sliders shown: ${JSON.stringify(room)}`);
        for (const { name, left } of room)
          assert.ok(Math.abs(left) < 1, `${name}: ${left} px left beside its line's controls`);
        // Each step button's shortcut, as it is announced, does what the button does.
        const shortcut = (k) => page.locator(`${main} .stepper-controls button:nth-of-type(${k})`)
                                    .getAttribute('aria-keyshortcuts');
        await slideTo(page, main, 1);
        await press(page, main, await shortcut(1), 0);
        await press(page, main, await shortcut(3), 1);
        for (const playing of [true, false]) {
          await page.keyboard.press(await shortcut(2));
          assert.equal(await isPlaying(page, main), playing, 'Play\'s shortcut');
        }
        await page.close();
      });
});

describe('the calls on a chosen cell', () => {
  test(
      'a cell clicked in the table: every call on it, its subtree ' +
          'and what they make together, as the native run has them, in ' +
          'the panel and the tree',
      async () => {
        const [x, y] = ['ABCBDA', 'BDCABA'];
        const page = await openSteps(`&sx=${x}&sy=${y}`);
        for (const wayName of ['plain', 'memoised']) {
          const root = wayName === 'plain' ? main : way(wayName);
          const run = native(wayName, x, y);
          const runCalls = run.steps.filter(([kind]) => kind === Kind.call).length;
          // The ways' tables are drawn once they are on the screen.
          await page.locator(`${root} .steps-table-box`).scrollIntoViewIfNeeded();
          for (const [i, j] of [[3, 2], [1, 1], [0, 4], [6, 6]]) {
            const expected = nativeCallsOn(run.steps, i, j);
            await page.locator(root).locator(cellSelector(i, j)).click();
            const p = await position(page, root);
            const shown = await shownCellCalls(page, root);
            const what = `${wayName} [${i}][${j}] at ${p}`;
            assert.equal(shown.cell, `[${i}][${j}]`, what);
            assert.equal(shown.calls, expected.length, `${what}: the calls on it`);
            if (!expected.length) {
              assert.deepEqual(shown.items, [], `${what}: none listed`);
              continue;
            }
            const reads = expected.filter((c) => c.computation === 0).length;
            assert.match(
                shown.what,
                new RegExp(`^${expected.length - reads} computations?${
                    reads ? ` and ${reads} reads? of the table` : ''}$`),
                what);
            const total = expected.reduce((sum, c) => sum + c.calls, 0);
            assert.equal(shown.total, total, `${what}: the calls all of them make`);
            assert.equal(shown.runCalls, runCalls, what);
            assert.ok(
                Math.abs(shown.share - (100 * total) / runCalls) <= 0.05,
                `${what}: ${shown.share} %`);
            const sizes = new Set(expected.filter((c) => c.computation).map((c) => c.calls));
            if (sizes.size === 1 && expected.length - reads > 1)
              assert.match(
                  shown.summary,
                  new RegExp(`the same ${[...sizes][0]}-call subtree, built ${
                      expected.length - reads} times`),
                  what);
            const listed = expected.slice(shown.start - 1, shown.start - 1 + shown.items.length);
            assert.deepEqual(
                shown.items, listed.map((c) => ({
                                          call: c.call,
                                          computation: c.computation,
                                          calls: c.calls,
                                          stands: c.call >= p ? 'not called yet' :
                                              c.end >= p      ? 'running' :
                                                                `returned ${c.value}`
                                        })),
                what);
            // The tree names and marks each call drawn on the cell as on it,
            // and no other: a node's words start with its cell (the tree
            // tests hold them to the native run's).
            const names =
                await page.locator(`${root} [role="treeitem"]`)
                    .evaluateAll(
                        (items) => items.map(
                            (li) =>
                                [document.getElementById(li.getAttribute('aria-labelledby'))
                                     .textContent,
                                 li.classList.contains('on-chosen')]));
            for (const [name, marked] of names) {
              const on = name.startsWith(`[${i}][${j}]`);
              assert.equal(
                  name.endsWith(', on the chosen cell'), on, `${what}: the tree's ${name}`);
              assert.equal(marked, on, `${what}: the tree's ${name}, marked`);
            }
          }
        }
        await page.close();
      });

  test(
      'previous and next computation, a stop at each while ' +
          'playing, and Step over land where the native run says',
      async () => {
        const [x, y] = ['ABCBDA', 'BDCABA'];
        const page = await openSteps(`&sx=${x}&sy=${y}`);
        const run = native('plain', x, y);
        const [i, j] = [2, 2];
        const computations = nativeCallsOn(run.steps, i, j).map((c) => c.call);
        assert.ok(computations.length >= 3, 'a cell computed again and again');
        await page.locator(main).locator(cellSelector(i, j)).click();
        const panel = page.locator(`${main} .cell-calls`);
        const button = (name) =>
            panel.getByRole('button', { name: new RegExp(`^${name} of the chosen cell`) });
        // Next from the start, then back.
        await slideTo(page, main, 0);
        for (const k of computations) {
          await button('Next computation').click();
          await atPosition(page, main, k + 1);
        }
        assert.ok(await button('Next computation').isDisabled(), 'no computation after the last');
        for (const k of computations.slice(0, -1).reverse()) {
          await button('Previous computation').click();
          await atPosition(page, main, k + 1);
        }
        assert.ok(await button('Previous computation').isDisabled(), 'none before the first');
        // Playing, fast, with the stop asked for: it pauses at each.
        await slideTo(page, main, 0);
        await panel.getByRole('checkbox', { name: /^Stop playing at each computation/}).check();
        await page.locator(`${main} select`).selectOption('500');
        for (const k of computations) {
          await page.locator(main).getByRole('button', { name: /^▶ Play/}).click();
          await untilPlaying(page, main, false);
          assert.equal(
              await position(page, main), k + 1,
              `play stops at the call that starts computation ${computations.indexOf(k) + 1}`);
        }
        // Step over: from each call step, to the step after its return; no
        // move from a return.
        for (const k
                 of [0, computations[1],
                     run.steps.findIndex(([kind], n) => kind === Kind.call && n > 40)]) {
          await slideTo(page, main, k + 1);
          const end = run.steps.findIndex(
              ([kind, , , , , parent], n) => n > k && kind !== Kind.call && parent === k);
          await page.locator(main).getByRole('button', { name: /^Step over/}).click();
          await atPosition(page, main, end + 1);
        }
        assert.ok(
            await page.locator(main).getByRole('button', { name: /^Step over/}).isDisabled(),
            'Step over from a return step');
        await page.close();
      });

  test(
      'a frame chosen on the stack or a call in the tree chooses ' +
          'its cell; Choose no cell clears it',
      async () => {
        const page = await openSteps('&sx=ABCBDA&sy=BDCABA&step=30');
        const title = () => text(page, `${main} .cell-calls .pane-title`);
        const frames = await shownFrames(page, main);
        await page.locator(`${main} .steps-stack li`).first().click();
        assert.equal(
            await title(), `The calls on [${frames[0][0]}][${frames[0][1]}], the cell chosen`);
        // The tree's second node, the root's first call: the run's second,
        // scrolled to as a reader would (the tree draws the rows in view).
        const node = await scrollToItem(page, main, (await treeItems(page, main))[1]);
        const { steps } = native('plain', 'ABCBDA', 'BDCABA');
        const step = steps.findIndex(([kind], k) => k > 0 && kind === Kind.call);
        await node.locator('.tree-name').first().click();
        const [, i, j] = steps[step];
        assert.equal(await title(), `The calls on [${i}][${j}], the cell chosen`);
        assert.match(
            await stepperCell(page, main, i, j).getAttribute('aria-label'), /; the cell chosen\b/);
        await page.locator(main).getByRole('button', { name: /^Choose no cell/}).click();
        assert.ok(await page.locator(`${main} .cell-calls`).isHidden());
        assert.deepEqual(
            (await stepperTable(page, main)).cells.filter((cell) => cell.marks.includes('chosen')),
            [], 'no cell chosen');
        await page.close();
      });
});

describe('asking before telling', () => {
  const Branch = facts.frame.branches;
  // What the quiz shows: its question, parsed, and the score.
  const shownQuiz = async (page) => {
    const quiz = page.locator(`${main} .quiz`);
    const asking = await quiz.locator('.quiz-question').isVisible();
    const question = asking ? await quiz.locator('.quiz-question p').textContent() : null;
    const [, ri, rj] =
        question?.match(/^The call on \[(\d+)\]\[(\d+)\] is about to return\. /) ?? [];
    const [, ci, cj] =
        question?.match(/^LCS is called on \[(\d+)\]\[(\d+)\]\. Which way does it go\?$/) ?? [];
    const [, right, asked] = (await quiz.locator('.quiz-score').textContent())
                                 .match(/^Score: (\d+) right of (\d+) asked\.$/);
    return {
      asking: question &&
          (ri !== undefined     ? { kind: Kind.return, i: Number(ri), j: Number(rj) } :
               ci !== undefined ? { kind: Kind.call, i: Number(ci), j: Number(cj) } :
                                  assert.fail(question)),
      told: await quiz.locator('.quiz-told').textContent(),
      score: [Number(right), Number(asked)],
    };
  };
  // The way a told branch says the call went.
  const toldBranch = (told) =>
      (/an empty prefix/.test(told)              ? Branch.empty :
           /X\[\d+\] = Y\[\d+\]/.test(told)      ? Branch.match :
           /X\[\d+\] .+ ≠ Y\[\d+\]/.test(told) ? Branch.twoCalls :
                                                   assert.fail(told));

  // The way a choice offered says the call may go.
  const choiceBranch = (words) =>
      (/^An empty prefix\b/.test(words)                              ? Branch.empty :
           /^X\[i − 1\] = Y\[j − 1\]: one call\b/.test(words)    ? Branch.match :
           /^X\[i − 1\] ≠ Y\[j − 1\]: two calls\b/.test(words) ? Branch.twoCalls :
                                                                       NaN);

  test(
      "each step asked before it is shown, the reader's answers " +
          "scored against the native run's, right, wrong or shown",
      async () => {
        const [x, y] = ['ABCB', 'BDCA'];
        const page = await openSteps(`&sx=${x}&sy=${y}`);
        const run = native('plain', x, y);
        await page.getByLabel("Ask before telling, LCS's run").check();
        let [right, asked] = [0, 0];
        for (let k = 0; k < 24; k++) {
          await page.getByRole('button', { name: "Step forward ▶, LCS's run" }).click();
          const [kind, i, j, , value] = run.steps[k];
          const shown = await shownQuiz(page);
          assert.deepEqual(
              shown.asking, { kind, i, j }, `step ${k + 1} asked about before it is shown`);
          assert.equal(await position(page, main), k, `step ${k + 1} not shown yet`);
          const branch = run.stacks[k].at(-1)[2];
          // Right, wrong, then shown, in turn.
          const how = ['right', 'wrong', 'shown'][k % 3];
          if (how === 'shown')
            await page.getByRole('button', { name: "Show me, LCS's run" }).click();
          else {
            if (kind === Kind.return )
              await page.locator(`${main} .quiz-field input`)
                  .fill(String(how === 'right' ? value : value + 1));
            else {
              // The reader chooses by the choices' words.
              const choices = (await page.locator(`${main} .quiz-field label`).allTextContents())
                                  .map((t) => t.trim());
              assert.deepEqual(
                  choices.map(choiceBranch).sort(), Object.values(Branch).sort(),
                  `step ${k + 1}: a choice for each way: ${choices.join(' | ')}`);
              const answer = how === 'right' ? branch : (branch + 1) % 3;
              await page
                  .getByRole(
                      'radio',
                      { name: choices.find((c) => choiceBranch(c) === answer), exact: true })
                  .check();
            }
            await page.getByRole('button', { name: "Answer, LCS's run" }).click();
          }
          await atPosition(page, main, k + 1);
          asked++;
          if (how === 'right') right++;
          const after = await shownQuiz(page);
          assert.equal(after.asking, null, `step ${k + 1}: no question left open`);
          assert.match(
              after.told, { right: /^Right: /, wrong: /^Not this time: /, shown: /^Shown: /}[how],
              `step ${k + 1}`);
          if (kind === Kind.return )
            assert.equal(
                Number(after.told.match(/returns (-?\d+)\.$/)?.[1]), value,
                `step ${k + 1}: the value told`);
          else assert.equal(toldBranch(after.told), branch, `step ${k + 1}: the way told`);
          assert.deepEqual(after.score, [right, asked], `step ${k + 1}: the score`);
        }
        await page.close();
      });

  test(
      'Play asks before the next step; a move elsewhere drops the ' +
          'question unscored; an empty answer asks again',
      async () => {
        const [x, y] = ['ABCB', 'BDCA'];
        const page = await openSteps(`&sx=${x}&sy=${y}&step=10`);
        const run = native('plain', x, y);
        await page.getByLabel("Ask before telling, LCS's run").check();
        await page.locator(main).getByRole('button', { name: /^▶ Play/}).click();
        await untilPlaying(page, main, false);
        const [kind, i, j] = run.steps[10];
        assert.deepEqual(
            (await shownQuiz(page)).asking, { kind, i, j }, 'Play stops before step 11 and asks');
        assert.equal(await position(page, main), 10);
        await page.getByRole('button', { name: "Answer, LCS's run" }).click();
        assert.match((await shownQuiz(page)).told, /first, or press Show me\.$/, 'an empty answer');
        assert.equal(await position(page, main), 10, 'an empty answer moves nothing');
        await slideTo(page, main, 40);
        const after = await shownQuiz(page);
        assert.deepEqual(
            [after.asking, after.score], [null, [0, 0]],
            'the slider moved: the question dropped, unscored');
        await page.close();
      });
});

describe('bytes and characters', () => {
  // A string's bytes as a reader sees them in the headers: [char, byte] for
  // each byte, char the character it begins (or the byte's own text), null
  // for the later bytes of a character.
  const expectedHeads = (text) => [...text].flatMap((c) => {
    const bytes = [...Buffer.from(c)];
    if (bytes.length === 1) return [{ char: c === ' ' ? '␣' : c, code: null }];
    return bytes.map(
        (b, k) =>
            ({ char: k === 0 ? c : null, code: b.toString(16).toUpperCase().padStart(2, '0') }));
  });

  test(
      "the headers show each character over its bytes, once, across its bytes' columns",
      async () => {
        const [x, y] = ['né€', 'x€ne'];
        const page = await openSteps(`&sx=${encodeURIComponent(x)}&sy=${encodeURIComponent(y)}`);
        const heads = await page.locator(`${main} [role="table"]`).evaluate((table) => {
          // Each header's texts, in order, each with its box on the screen.
          const texts = (th) => {
            const found = [];
            const walker = document.createTreeWalker(th, NodeFilter.SHOW_TEXT);
            for (let node = walker.nextNode(); node; node = walker.nextNode()) {
              const range = document.createRange();
              range.selectNodeContents(node);
              const r = range.getBoundingClientRect();
              found.push({
                text: node.textContent,
                left: r.left,
                right: r.right,
                top: r.top,
                bottom: r.bottom
              });
            }
            return found;
          };
          const place = (th) => {
            const r = th.getBoundingClientRect();
            return { left: r.left, right: r.right };
          };
          return {
            columns:
                [...table.querySelectorAll('[role="columnheader"]:not(.grid-corner)')].slice(1).map(
                    (th) => ({ texts: texts(th), box: place(th) })),
            rows: [...table.querySelectorAll('[role="rowheader"]')].slice(1).map(
                (th) => ({ texts: texts(th) })),
          };
        });
        for (const [shown, string, what] of [
                 [heads.columns, y, 'Y, the columns'], [heads.rows, x, 'X, the rows']]) {
          const expected = expectedHeads(string);
          assert.equal(shown.length, expected.length, `${what}: a header a byte`);
          expected.forEach(({ char, code }, k) => {
            const texts = shown[k].texts.map((t) => t.text);
            assert.deepEqual(
                texts,
                code === null     ? [char] :
                    char === null ? [code] :
                                    [char, code],
                `${what}, byte ${k}`);
            if (code === null || char === null) return;
            const [c, b] = shown[k].texts;
            assert.ok(c.bottom <= b.top + 1, `${what}, byte ${k}: the character over its byte`);
            if (what.startsWith('Y')) {
              // Centred over the columns of all its bytes.
              const bytes = Buffer.byteLength(char);
              const [from, to] = [shown[k].box.left, shown[k + bytes - 1].box.right];
              assert.ok(
                  Math.abs((c.left + c.right) / 2 - (from + to) / 2) <= 2,
                  `${what}, byte ${k}: “${char}” across its ${bytes} bytes' columns`);
            }
          });
        }
        await page.close();
      });

  test(
      'where the traced subsequence holds part of a character, the ' +
          'page says which bytes of which, as the native trace has them',
      async () => {
        // What of each string's characters the native trace's subsequence holds
        // in part: [string, character, bytes held (hex)].
        const partsHeld = (x, y, path) => {
          const held = [new Set(), new Set()];
          path.slice(0, -1).forEach(
              ([i, j], k) => path[k + 1][0] === i - 1 && path[k + 1][1] === j - 1 &&
                  (held[0].add(i - 1), held[1].add(j - 1)));
          return [[x, 'X'], [y, 'Y']].flatMap(([text, name], n) => {
            let at = 0;
            return [...text].flatMap((c) => {
              const bytes = [...Buffer.from(c)].map((b, k) => [at + k, b]);
              at += bytes.length;
              const kept = bytes.filter(([k]) => held[n].has(k));
              return kept.length && kept.length < bytes.length ?
                  [[name, c, kept.map(([, b]) => b.toString(16).toUpperCase()).join(' ')]] :
                  [];
            });
          });
        };
        const page = await openSteps();
        for (const [x, y] of [['café', 'écrè'], ['née', 'éne'], ['é', 'è'], ['aé€', 'ü€a']]) {
          await recordSteps(page, x, y);
          const { trace } = native('plain', x, y);
          const said = await text(page, '#steps-trace-text');
          const note =
              said.match(/It holds part of a character, and so is not whole text: (.*)\.$/);
          const shown = note ?
              note[1]
                  .split('; ')
                  .map(
                      (part) =>
                          part.match(
                              /^(\d+) of the (\d+) bytes of “(.+)” in ([XY]) \(([0-9A-F ]+)\)$/) ??
                          assert.fail(part))
                  .map(([, held, size, c, name, bytes]) => {
                    assert.equal(Number(size), Buffer.byteLength(c), `${x}, ${y}: “${c}”'s bytes`);
                    assert.equal(
                        Number(held), bytes.split(' ').length,
                        `${x}, ${y}: the bytes held of “${c}”`);
                    return [name, c, bytes];
                  }) :
              [];
          assert.deepEqual(shown, partsHeld(x, y, trace.path), `${x} against ${y}: ${said}`);
        }
        await page.close();
      });
});

describe('recording', () => {
  test(
      'a second Record pressed while the first run is still being ' +
          'made ready shows the second run only, and the first never',
      async () => {
        const page = await openSteps('&sx=AB&sy=BA');
        const [x, y] = ['ABCA', 'ACBB'];
        const settled = await page.evaluate(async ([first, second]) => {
          // Every step's words the main stepper writes from here on.
          const said = [];
          new MutationObserver((records) => {
            for (const r of records)
              for (const n of r.addedNodes) said.push(n.textContent);
          }).observe(document.querySelector('#steps-main .stepper-where'), { childList: true });
          const type = ([sx, sy]) => {
            for (const [id, value] of [['steps-x', sx], ['steps-y', sy]]) {
              const field = document.getElementById(id);
              field.value = value;
              field.dispatchEvent(new Event('input', { bubbles: true }));
            }
            document.querySelector('#steps-form button[type="submit"]').click();
          };
          type(first);
          type(second);
          // Idle once no slice of either is waiting.
          await new Promise((resolve) => requestIdleCallback(resolve));
          return {
            said,
            last: document.querySelector('#steps-main input[type="range"]').max,
            message: document.getElementById('steps-message').textContent
          };
        }, [[derived.lcsDemo.x, derived.lcsDemo.y], [x, y]]);
        const count = nativeRun('plain', x, y).steps.length;
        // Each step shown, one of the second run's count.
        const counts = settled.said.map((t) => numberIn(t, /^Step [\d,]+ of ([\d,]+):/));
        assert.ok(counts.length > 0, 'the second run shown');
        assert.deepEqual(
            [[...new Set(counts)], settled.last], [[count], String(count)], settled.message);
        assert.match(settled.message, /^Recorded \d+ calls? into the compiled LCS/);
        await page.close();
      });
});
