// The page built with wrapped answers beside the real page (browser.mjs has
// the setting). In that build the bindings' calls of LCS, RecurrenceSum,
// DLL_CreateNode and PrintNode go through wrappers (wrapped_answers/) that
// alter each answer in a known way: a page that shows what its modules
// computed shows the altered answers there and the true ones in the real
// build, where a page that computed them itself, a copy of the code in
// JavaScript, would show the true ones in both.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {
  close,
  derived,
  expected,
  listOp,
  longCheapPairs,
  open,
  oracle,
  oracleJson,
  pageLCS,
  pageList,
  pageSum,
  shownBytes,
  text,
  useBrowser
} from './browser.mjs';

useBrowser();

// Opens the section in both builds and returns each one's page.
async function bothPages(section) {
  return {
    real: await open(`?section=${section}`),
    wrapped: await open(`?section=${section}`, 1280, { wrapped: true })
  };
}

describe('LCS', () => {
  test(
      'the page shows the compiled LCS\'s answer: 1000 more, in ' +
          'the summary, the top cell and the printout, where it is ' +
          'wrapped',
      async () => {
        const pages = await bothPages('lcs');
        const pairs =
            [['ABCBDAB', 'BDCABA'], ['', 'ABC'], ['naïve café', 'cafe naive'], longCheapPairs()[1]];
        for (const [x, y] of pairs) {
          const what = `"${x}" against "${y}"`;
          const [native] = oracleJson('lcs', x, y);
          const printout = oracle('print', x, y);
          const top = native.cells.length - 1;  // cell [|X|][|Y|], where LCS leaves its result
          const real = await pageLCS(pages.real, x, y);
          const wrapped = await pageLCS(pages.wrapped, x, y);
          assert.deepEqual(
              [real.value, wrapped.value], [native.value, native.value + 1000], `${what}: LCS`);
          // The wrapper adds nothing to the calls into LCS.
          assert.deepEqual(
              [real.counted, wrapped.counted], [native.counted, native.counted], `${what}: calls`);
          const values = (shown) =>
              shown.cells.map(([value, , unreached]) => (unreached ? -1 : value));
          assert.deepEqual(values(real), native.cells, `${what}: the real build's table`);
          assert.deepEqual(
              values(wrapped), native.cells.map((cell, k) => (k === top ? cell + 1000 : cell)),
              `${what}: the wrapped build's table`);
          // LCS_PrintTable prints the top cell last, as "%d " ending the last line.
          const last = Buffer.from(`${native.value} \n`);
          assert.ok(
              printout.subarray(-last.length).equals(last),
              `${what}: the native printout ends with the top cell`);
          const altered = Buffer.concat(
              [printout.subarray(0, -last.length), Buffer.from(`${native.value + 1000} \n`)]);
          assert.deepEqual(
              [real.printed, wrapped.printed].map(shownBytes),
              [Buffer.from(printout), Buffer.from(altered)], `${what}: the printouts`);
        }
        await close(pages.real);
        await close(pages.wrapped);
      });
});

describe('the sum', () => {
  test(
      'the page shows the compiled RecurrenceSum\'s answer: 1 more ' +
          'on each call shown, where it is wrapped',
      async () => {
        const pages = await bothPages('sum');
        for (const [values, n] of [
                 [[-5, 3, -7, 0, 12], 5], [[42], 1],
                 [Array.from({ length: 20 }, (_, k) => k * k - 50), 20]]) {
          const what = `${values.join(' ')}, n = ${n}`;
          const [native] = oracleJson('sum', String(n), ...values.map(String));
          const real = await pageSum(pages.real, values, n);
          const wrapped = await pageSum(pages.wrapped, values, n);
          assert.deepEqual(
              [real.result, wrapped.result], [native.result, native.result + 1],
              `${what}: the result`);
          assert.deepEqual(
              [real.calls, wrapped.calls], [native.calls, native.calls], `${what}: the depth`);
          assert.deepEqual(
              real.chain.map(([offset, , result]) => result - native.tails[offset]),
              real.chain.map(() => 0), `${what}: the real build's chain`);
          assert.deepEqual(
              wrapped.chain.map(([offset, , result]) => result - native.tails[offset]),
              wrapped.chain.map(() => 1), `${what}: the wrapped build's chain`);
        }
        await close(pages.real);
        await close(pages.wrapped);
      });
});

describe('the list', () => {
  // PrintNode's line, wrapped: each node made holds 1000 more, and the line
  // shows its node's Data 1 more again.
  const wrappedLine = (line) => line.replace(
      /(Prev|Current|Next): (-?\d+)/g,
      (_, field, value) => `${field}: ${Number(value) + (field === 'Current' ? 1001 : 1000)}`);

  test(
      'the page draws the nodes from the module\'s memory and shows PrintNode\'s own line',
      async () => {
        const pages = await bothPages('list');
        const ops = ['append:7', 'insert:2:3000', 'lookup:3', 'remove:0', 'append:-12'];
        const native = oracleJson('list', ...ops);
        for (const [k, op] of ops.entries()) {
          const values = native[k].nodes.map((node) => node.data);
          const line = Buffer.from(native[k].line, 'hex').toString();  // ASCII
          await listOp(pages.real, op);
          await listOp(pages.wrapped, op);
          const real = await pageList(pages.real);
          const wrapped = await pageList(pages.wrapped);
          assert.deepEqual(
              [real.values, real.labelled], [values, values], `${op}: the real build's drawing`);
          const altered = values.map((value) => value + 1000);
          assert.deepEqual(
              [wrapped.values, wrapped.labelled], [altered, altered],
              `${op}: the wrapped build's drawing`);
          assert.ok(/Current: -?\d+/.test(line), `${op}: the native line`);
          assert.deepEqual(
              [real.printed, wrapped.printed], [line, wrappedLine(line)],
              `${op}: PrintNode's line`);
        }
        await close(pages.real);
        await close(pages.wrapped);
      });
});

describe('the programs', () => {
  test(
      'each program\'s run is its own main\'s: only ListDemo\'s ' +
          'calls, made through the bindings, are wrapped',
      async () => {
        const pages = await bothPages('programs');
        const output = async (page, program) => {
          await page.getByRole('button', { name: `Run ${program}` }).click();
          await page.waitForFunction(
              (p) => document.getElementById('program-status').textContent.includes(p), program);
          return text(page, '#program-output');
        };
        for (const program of derived.programs) {
          const own = expected(program).toString();  // ASCII
          // ListDemo lists each node's Data, 1000 more where each node is made
          // through the wrapped DLL_CreateNode.
          const wrapped = program === 'ListDemo' ?
              own.replace(
                  /^(List\[\d+\] : )(-?\d+)$/gm,
                  (_, head, value) => head + (Number(value) + 1000)) :
              own;
          if (program === 'ListDemo') assert.notEqual(wrapped, own);
          assert.equal(await output(pages.real, program), own, program);
          assert.equal(await output(pages.wrapped, program), wrapped, `${program}, wrapped`);
        }
        await close(pages.real);
        await close(pages.wrapped);
      });
});
