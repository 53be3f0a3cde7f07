// The page's compiled modules, run under node, against the facts the page
// reads (FACTS, explorer/built/facts.json of the explorer's tree, which are
// WebAssembly's) and against counts made here another way: the exact counts
// the modules hand out as text, the steps module's memory read by the
// facts, and the main module's node layout beside the facts'; and the LCS
// worker's module's progress (LCS_MODULE).
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {test} from 'node:test';

const require = createRequire(import.meta.url);
const facts = JSON.parse(readFileSync(process.env.FACTS, 'utf8'));
const load = (file) => require(`${process.env.PAGE_DIRECTORY}/${file}`)(
    { noInitialRun: true, print: () => {}, printErr: () => {} });
const [core, steps] = await Promise.all([load('core.js'), load('steps_module.js')]);

const cString = (module, text) => {
  const bytes = new TextEncoder().encode(text);
  const pointer = module._malloc(bytes.length + 1);
  module.HEAPU8.set(bytes, pointer);
  module.HEAPU8[pointer + bytes.length] = 0;
  return pointer;
};
const textAt = (module, pointer) =>
    new TextDecoder().decode(module.HEAPU8.subarray(pointer, module.HEAPU8.indexOf(0, pointer)));

// The calls a call at [|x|][|y|] makes, its own included, from each cell's
// callees up, in BigInt.
function callsFromCallees(x, y) {
  const C = Array.from({ length: x.length + 1 }, () => new Array(y.length + 1).fill(1n));
  for (let i = 1; i <= x.length; i++)
    for (let j = 1; j <= y.length; j++)
      C[i][j] = x[i - 1] === y[j - 1] ? 1n + C[i - 1][j - 1] : 1n + C[i - 1][j] + C[i][j - 1];
  return C[x.length][y.length];
}

const Pairs = [
  ['GOOD', 'GUTEN'], ['a'.repeat(40), 'b'.repeat(40)], ['A'.repeat(64), 'B'.repeat(64)],
  ['ABAB'.repeat(16), 'BABA'.repeat(16)], ['', 'XYZ'], ['A'.repeat(8), 'B'.repeat(8)]
];

test('each module hands out the exact count by the rule, as text', () => {
  for (const [x, y] of Pairs) {
    const want = String(callsFromCallees([...x], [...y]));
    const px = cString(core, x), py = cString(core, y);
    const out = core._malloc(facts.callsTextBytes);
    assert.equal(core._CallsByRuleText(px, py, out), want.length, `${x} vs ${y}`);
    assert.equal(textAt(core, out), want, `${x} vs ${y}: CallsByRuleText`);
    // The double's count is exact below 2^53 only; above, close.
    const double = core._CallsByRule(px, py);
    if (BigInt(want) < 2n ** 53n) assert.equal(double, Number(want), `${x} vs ${y}: CallsByRule`);
    else
      assert.ok(
          Math.abs(double / Number(want) - 1) < 1e-12, `${x} vs ${y}: CallsByRule, ${double}`);
    [px, py, out].forEach((p) => core._free(p));

    const sx = cString(steps, x), sy = cString(steps, y);
    const text = steps._malloc(facts.callsTextBytes);
    const run = steps._RecordSteps(sx, sy, facts.stepsMaxCalls, text);
    assert.equal(textAt(steps, text), want, `${x} vs ${y}: RecordSteps`);
    assert.equal(
        run !== 0, BigInt(want) <= BigInt(facts.stepsMaxCalls),
        `${x} vs ${y}: recorded only within the bound`);
    if (run) {
      assert.equal(steps._StepsFailure(run), 0, 'a whole recording');
      // The steps module's memory, read by the facts: a call to open the
      // run, a return of it to close it, as many calls as the rule says.
      const { ints, fields, kinds } = facts.step;
      const count = steps._StepCount(run);
      const data = steps.HEAP32.subarray(
          steps._StepData(run) >> 2, (steps._StepData(run) >> 2) + count * ints);
      const field = (k, name) => data[k * ints + fields[name]];
      assert.deepEqual(
          ['kind', 'i', 'j', 'depth', 'parent'].map((n) => field(0, n)),
          [kinds.call, x.length, y.length, 0, -1]);
      assert.deepEqual(
          ['kind', 'i', 'j', 'depth', 'parent'].map((n) => field(count - 1, n)),
          [kinds.return, x.length, y.length, 0, 0]);
      let calls = 0;
      for (let k = 0; k < count; k++) calls += field(k, 'kind') === kinds.call;
      assert.equal(String(calls), want);
      steps._FreeSteps(run);
    }
    [sx, sy, text].forEach((p) => steps._free(p));
  }
});

test('the facts\' node is the main module\'s', () => {
  const out = core._malloc(16);
  core._NodeLayout(out);
  const layout = Array.from(core.HEAP32.subarray(out >> 2, (out >> 2) + 4));
  core._free(out);
  assert.deepEqual(layout, [facts.node.size, facts.node.data, facts.node.prev, facts.node.next]);
});

// The LCS worker's module (LCS_MODULE, as the worker runs it): its progress
// comes at whole multiples of one interval of calls, a power of two, each
// when that many calls have been made, so never at the first call; and the
// calls it counts are the rule's.
test('the LCS module reports its progress at each whole interval of calls', async () => {
  const reports = [];
  const lcs = await require(process.env.LCS_MODULE)({
    noInitialRun: true,
    print: () => {},
    printErr: () => {},
    onProgress: (calls) => reports.push(calls)
  });
  // 20,801,199 calls: a few intervals of 2^22, and a part of one.
  const [x, y] = ['A'.repeat(13), 'B'.repeat(13)];
  const want = Number(callsFromCallees([...x], [...y]));
  const px = cString(lcs, x), py = cString(lcs, y);
  const table = lcs._NewTable(x.length + 1, y.length + 1, -1);
  const calls = lcs._malloc(8);
  lcs._RunLCS(px, py, x.length, y.length, table, calls);
  assert.equal(lcs.HEAPF64[calls >> 3], want, 'the calls counted');
  const interval = reports[0];
  assert.ok(
      interval > 1 && Number.isInteger(Math.log2(interval)),
      `the first report, ${interval}, is not after a power of two of calls`);
  assert.deepEqual(
      reports, Array.from({ length: Math.floor(want / interval) }, (_, k) => (k + 1) * interval));
  assert.ok(reports.length >= 2, `${want} calls gave ${reports.length} reports`);
  lcs._FreeTable(table);
  [px, py, calls].forEach((p) => lcs._free(p));
});
