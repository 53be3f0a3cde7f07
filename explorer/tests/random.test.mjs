// Random pairs of strings through the page's build, each compared with the
// native build's run on the same bytes: in the LCS section, the table, its
// counts and the printout; in the stepper, each way's table at its last step
// and the subsequence traced back. Seeded: DEMOS_SEED, as the native random
// pairs take it, else a fixed seed; every failure names the seed.
//
// The pairs' bytes are every byte value the page can hand the compiled code.
// A text field gives it the field's UTF-8: no NUL (the page refuses it), no
// CR or LF (a text field holds no line break), and none of 0xC0, 0xC1 and
// 0xF5-0xFF, which no UTF-8 holds (the address turns such bytes into U+FFFD).
// CR and LF reach the compiled code through the address alone, so a pair
// holding one is opened from the address. The native random pairs
// (LCSTest.RandomPairsOverEveryByte) cover the rest.
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {describe, test} from 'node:test';
import {promisify} from 'node:util';

import {
  env,
  facts,
  firstRun,
  gridTable,
  numberIn,
  open,
  openSteps,
  recordSteps,
  shownBytes,
  stepperTable,
  untilPosition,
  useBrowser
} from './browser.mjs';

useBrowser();

const Given = process.env.DEMOS_SEED;
assert.ok(Given === undefined || /^\d+$/.test(Given), `DEMOS_SEED=${Given} is not a whole number`);
const Seed = Given === undefined ? 2026 : Number(Given);

// Numbers from 0 to n - 1, from a 32-bit linear congruential generator, its
// high bits.
function randomFrom(seed) {
  let s = seed >>> 0;
  return (n) => {
    s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
    return Math.floor((s / 2 ** 32) * n);
  };
}

const range = (from, to) => Array.from({ length: to - from + 1 }, (_, k) => from + k);
const LineBreaks = [0x0a, 0x0d];
const Typeable = [
  ...range(0x01, 0x7f).filter((b) => !LineBreaks.includes(b)), ...range(0x80, 0xbf),
  ...range(0xc2, 0xf4)
];
const Reachable = [...Typeable, ...LineBreaks].sort((a, b) => a - b);
const MaxBytes = 7;  // a string's bytes: its plain recursion within the stepper's bound
const AlphabetSize = 4;
const MaxPairs = 1000;

// ignoreBOM: a U+FEFF drawn is a character like any other.
const strict = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });

// A character whose UTF-8 holds the byte b, its other bytes drawn: a lead
// byte starts a sequence of its length; a continuation byte takes a place
// after the lead of a sequence of two to four bytes. A draw that is no UTF-8
// (an overlong form, a surrogate, past U+10FFFF) is drawn again; a byte that
// no UTF-8 holds throws.
function characterWith(b, next) {
  if (b < 0x80) return String.fromCharCode(b);
  for (let tries = 0; tries < 1000; tries++) {
    const size = b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : b >= 0xc2 ? 2 : 2 + next(3);
    const bytes = Array.from({ length: size }, () => 0x80 + next(0x40));
    bytes[0] = { 2: 0xc2 + next(30), 3: 0xe0 + next(16), 4: 0xf0 + next(5) }[size];
    if (b >= 0xc2) bytes[0] = b;
    else bytes[1 + next(size - 1)] = b;
    try {
      return strict.decode(Uint8Array.from(bytes));
    } catch {
      // no UTF-8: the next try draws other bytes
    }
  }
  throw new Error(`no UTF-8 character holds the byte ${b.toString(16)}`);
}

// Pairs drawn until their bytes hold every value the page can be given, or
// MaxPairs, which leaves a byte never drawn to the check below. Each
// pair has an alphabet of its own, a few characters, each around a byte no
// pair has held yet while there is one, so that its strings share bytes; each
// string is up to MaxBytes bytes of it. No alphabet holds both \ and x, so
// that no text shown reads as a \xHH it is not.
function drawPairs(seed) {
  const next = randomFrom(seed);
  const unseen = new Set(Reachable);
  const pairs = [];
  while (unseen.size > 0 && pairs.length < MaxPairs) {
    const alphabet = [];
    let refused = false;  // a character refused sends the next draw to every byte
    while (alphabet.length < AlphabetSize) {
      const open = [...unseen].filter((b) => !alphabet.some((c) => Buffer.from(c).includes(b)));
      const from = open.length > 0 && !refused ? open : Reachable;
      const c = characterWith(from[next(from.length)], next);
      refused = alphabet.includes(c) || (c === '\\' && alphabet.includes('x')) ||
          (c === 'x' && alphabet.includes('\\'));
      if (!refused) alphabet.push(c);
    }
    const draw = () => {
      const budget = next(MaxBytes + 1);
      let s = '';
      for (;;) {
        const fits = alphabet.filter((c) => Buffer.byteLength(s + c) <= budget);
        if (fits.length === 0) return s;
        s += fits[next(fits.length)];
      }
    };
    const [x, y] = [draw(), draw()];
    for (const b of Buffer.from(x + y)) unseen.delete(b);
    pairs.push([x, y]);
  }
  return pairs;
}

const pairs = drawPairs(Seed);
const named = (k, x, y) => `pair ${k}, ${JSON.stringify(x)} against ${JSON.stringify(y)}`;
const byAddress = ([x, y]) => [...Buffer.from(x + y)].some((b) => LineBreaks.includes(b));

// A test whose failure, of any kind, names the seed.
function seeded(name, body) {
  test(name, async (t) => {
    t.diagnostic(`DEMOS_SEED=${Seed}`);
    try {
      await body();
    } catch (error) {
      error.message = `DEMOS_SEED=${Seed}: ${error.message}`;
      throw error;
    }
  });
}

// The native runs on every pair, made once, off the event loop: a line a
// pair from the oracles that take many pairs, LCS_PrintTable's bytes a pair
// at a time. For pair k: { lcs, writes, ways: [plain, memoised, rows],
// printout }, as browser.mjs's oracles give them.
const run = promisify(execFile);
const output = async (...command) =>
    (await run(...command, { maxBuffer: 1 << 28, encoding: 'buffer' })).stdout;
const lines = async (...command) =>
    String(await output(...command)).trim().split('\n').map((line) => JSON.parse(line));
const Ways = ['plain', 'memoised', 'rows'];
let nativeRuns = null;
function nativeRun(k) {
  nativeRuns ??= (async () => {
    const given = pairs.flat();
    const [lcs, writes, printouts, ...ways] = await Promise.all([
      lines(env.ORACLE, ['lcs', ...given]),
      lines(env.RECORDER, given),
      Promise.all(pairs.map(([x, y]) => output(env.ORACLE, ['print', x, y]))),
      ...Ways.map((way) => lines(env.STEPS_ORACLE, [way, ...given])),
    ]);
    return pairs.map((_, p) => ({
                       lcs: lcs[p],
                       writes: writes[p].writes,
                       printout: printouts[p],
                       ways: ways.map((runs) => runs[p])
                     }));
  })();
  return nativeRuns.then((runs) => runs[k]);
}

// Runs body(page, k, pair) on each pair, in Lanes lanes at once, each on a
// page of its own that opening makes, then closed.
const Lanes = 4;
async function inLanes(opening, body) {
  await Promise.all(Array.from({ length: Lanes }, async (_, lane) => {
    const page = await opening();
    for (let k = lane; k < pairs.length; k += Lanes) await body(page, k, pairs[k]);
    await page.close();
  }));
}

// In the page: the text of each element of ids.
const textsOf = (ids) => ids.map((id) => document.getElementById(id).textContent);

// The byte a header stands for: ␣ a space, two hex digits the byte (under
// the character it begins, if any), else the printable ASCII character
// itself.
const byteOf = (header) => {
  const label = header.split(' ').at(-1);
  return label === '␣'                     ? 0x20 :
      /^[0-9A-F]{2}$/.test(label)          ? parseInt(label, 16) :
      label.length === 1 && label < '\x7f' ? label.charCodeAt(0) :
                                             NaN;
};
function assertHeaders(table, x, y, what) {
  assert.deepEqual(table.rows.map(byteOf), [...Buffer.from(x)], `${what}: the rows' bytes`);
  assert.deepEqual(table.columns.map(byteOf), [...Buffer.from(y)], `${what}: the columns' bytes`);
}

// What the LCS section shows once its run on x and y has ended, the strings
// typed into its fields on page, or on a page opened from the address.
async function lcsShown(page, x, y, typed) {
  const on = typed ? page : await open('?' + new URLSearchParams({ section: 'lcs', x, y }));
  if (typed) {
    await page.getByLabel('X, the rows').fill(x);
    await page.getByLabel('Y, the columns').fill(y);
    await page.getByRole('button', { name: 'Run LCS' }).click();
  }
  await on.waitForFunction(
      () => !document.getElementById('lcs-run').disabled &&
          !document.getElementById('lcs-result').hidden);
  const [summary, printed] = await on.evaluate(textsOf, ['lcs-summary', 'lcs-printout']);
  const grid = await gridTable(on, '#lcs-grid-box');
  const table = {
    rows: grid.rows.slice(1),
    columns: grid.columns.slice(1),
    cells: grid.cells.map(({ text, words }) => [text, words])
  };
  if (!typed) await on.close();
  return {...table, summary, printed };
}

// What the stepper shows of its run on x and y, the strings typed into its
// fields on page, or on a page opened from the address: its run, and the
// three ways' (the plain one again among them), each at its last step, the
// end of its slider; and the subsequence traced.
const Shown = ['#steps-main', '#steps-way-plain', '#steps-way-memoised', '#steps-way-rows'];
async function stepperShown(page, x, y, typed) {
  const on = typed ? page : await openSteps('&' + new URLSearchParams({ sx: x, sy: y }));
  if (typed) await recordSteps(page, x, y);
  // The shared control at its end puts each way at its last step.
  for (const root of ['#steps-main', '#steps-ways-together']) {
    const slider = on.locator(`${root} input[type="range"]`);
    await slider.fill(await slider.getAttribute('max'));
  }
  for (const root of Shown)
    await untilPosition(
        on, root, `(q) => q === Number(document.querySelector('${root} input[type="range"]').max)`);
  const texts = await on.evaluate(textsOf, ['steps-trace-text', 'steps-subsequence']);
  const tables = [];
  for (const root of Shown) {
    const { rows, columns, cells } = await stepperTable(on, root);
    const last = Number(await on.locator(`${root} input[type="range"]`).getAttribute('max'));
    tables.push({
      rows: rows.slice(1),
      columns: columns.slice(1),
      cells: cells.map(({ text, count }) => [text, count]),
      last
    });
  }
  const shown = { tables, texts };
  if (!typed) await on.close();
  return shown;
}

describe('random pairs over every byte the page can be given', () => {
  seeded('the pairs hold every such byte, and no other', () => {
    const held = new Set(pairs.flatMap(([x, y]) => [...Buffer.from(x + y)]));
    assert.deepEqual([...held].sort((a, b) => a - b), Reachable);
    assert.ok(
        pairs.some(byAddress) && !pairs.every(byAddress),
        'pairs both typed and opened from the address');
  });

  seeded(
      'the LCS section: its headers, cells, counts, calls and printout are the native run\'s',
      async () => {
        // Opened on empty strings, so that its first run is over at once.
        const opening = async () => {
          const page = await open('?section=lcs&x=&y=');
          await firstRun(page);
          return page;
        };
        await inLanes(opening, async (page, k, [x, y]) => {
          const what = named(k, x, y);
          const shown = await lcsShown(page, x, y, !byAddress([x, y]));
          const { lcs: program, writes, printout } = await nativeRun(k);
          assertHeaders(shown, x, y, what);
          assert.equal(numberIn(shown.summary, /LCS = (\d+)/), program.value, `${what}: LCS`);
          assert.equal(
              numberIn(shown.summary, /([\d,]+) calls?\b/), program.counted, `${what}: calls`);
          assert.equal(shown.cells.length, program.cells.length, `${what}: cells`);
          shown.cells.forEach(([value, title], c) => {
            // A reached cell shows its value, the rest a mark.
            assert.equal(
                value, program.cells[c] === -1 ? '·' : String(program.cells[c]),
                `${what}, cell ${c}`);
            if (program.cells[c] !== -1)
              assert.equal(
                  numberIn(title, /computed ([\d,]+) times?/), writes[c],
                  `${what}, cell ${c}: computed`);
          });
          // Each of X's and Y's bytes is printed alone, a space after it, so
          // that none reads as part of a \xHH the page writes for a byte.
          assert.deepEqual(shownBytes(shown.printed), printout, `${what}: the printout`);
        });
      });

  seeded(
      'the stepper: each way\'s headers and table at its last ' +
          'step, and the subsequence traced, are the native run\'s',
      async () => {
        const Kind = facts.step.kinds;
        await inLanes(openSteps, async (page, k, [x, y]) => {
          const what = named(k, x, y);
          const { lcs: program, ways } = await nativeRun(k);
          for (const [w, way] of Ways.entries())
            assert.ok(ways[w].steps, `${what}: ${way}, within the stepper's bound`);
          const shown = await stepperShown(page, x, y, !byAddress([x, y]));
          const columns = Buffer.byteLength(y) + 1;
          for (const [t, root] of Shown.entries()) {
            const table = shown.tables[t];
            const run = ways[Math.max(t - 1, 0)];
            assertHeaders(table, x, y, `${what}, ${root}`);
            assert.equal(table.last, run.steps.length, `${what}, ${root}: steps`);
            // The native steps replayed: each cell's last value written, and how
            // many times it was written.
            const cells =
                Array.from({ length: (Buffer.byteLength(x) + 1) * columns }, () => ['', 0]);
            for (const [kind, i, j, , value] of run.steps)
              if (kind === Kind.return || kind === Kind.fill) {
                cells[i * columns + j][0] = String(value);
                cells[i * columns + j][1]++;
              }
            assert.equal(table.cells.length, cells.length, `${what}, ${root}: cells`);
            table.cells.forEach(([value, count], c) => {
              assert.equal(
                  value, cells[c][0] || '·',
                  `${what}, ${root}, cell ${c}: at the end, · where never written`);
              assert.equal(
                  count, cells[c][1] ? String(cells[c][1]) : '',
                  `${what}, ${root}, cell ${c}: computed`);
            });
          }
          // The plain recursion's table is the program's own.
          shown.tables[0].cells.forEach(
              ([value], c) => assert.equal(
                  value, program.cells[c] === -1 ? '·' : String(program.cells[c]),
                  `${what}, cell ${c}: the program's`));
          const [traced, subsequence] = shown.texts;
          const { trace } = ways[0];
          assert.equal(
              numberIn(traced, /, ([\d,]+) bytes? long/), program.value,
              `${what}: the subsequence's length, LCS`);
          assert.equal(
              numberIn(traced, /, ([\d,]+) bytes? long/), trace.bytes.length / 2,
              `${what}: the subsequence's length`);
          const path =
              [...traced.slice(traced.indexOf(' left: ')).matchAll(/\[(\d+)\]\[(\d+)\]/g)].map(
                  (m) => [Number(m[1]), Number(m[2])]);
          assert.deepEqual(path, trace.path, `${what}: the subsequence's path`);
          if (program.value > 0)
            assert.deepEqual(
                shownBytes(subsequence), Buffer.from(trace.bytes, 'hex'),
                `${what}: the subsequence`);
        });
      });
});
