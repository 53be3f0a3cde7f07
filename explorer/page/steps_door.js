// The door to the stepper's module (steps_module.js, createSteps): LCS's
// run recorded from the compiled code, the memoised and row-by-row ways to
// the same table, each run's call stack at a step, and the subsequence
// traced back through a table. The only code that touches this module's
// heap or names its exports. Loaded when first needed.
import facts from 'built/facts.json';

import {cStringAt, withBlocks, withStrings} from './heap.js';
import {loadScript} from './scripts.js';

export const Ways = ['plain', 'memoised', 'rows'];
const decoder = new TextDecoder('utf-8');

// A run's frames at a step: [{ i, j, branch, part }], outermost first.
function readFrames(module, out, n) {
  const { ints, fields } = facts.frame;
  const f = module.HEAP32.subarray(out >> 2, (out >> 2) + ints * n);
  return Array.from({ length: n }, (_, m) => ({
                                     i: f[ints * m + fields.i],
                                     j: f[ints * m + fields.j],
                                     branch: f[ints * m + fields.branch],
                                     part: f[ints * m + fields.part],
                                   }));
}

class StepsModule {
  constructor(module) {
    this.module = module;
  }

  // A recorded run: { way, steps() (its steps where they are in the
  // module's memory, facts.step.ints a step: a view, not a copy, of a run
  // that may hold tens of MB), count, rows, columns, stackAt(k) (the
  // recursions'), branchAt(k) (the branch step k's cell takes), trace() },
  // holding the module's run until release().
  run(pointer, way, x, y) {
    const module = this.module;
    const count = module._StepCount(pointer);
    const data = module._StepData(pointer) >> 2;
    const run = { way, x, y, count, rows: x.length + 1, columns: y.length + 1 };
    // A view lasts until the memory grows, which makes a new buffer.
    let view = null;
    run.steps = () => {
      if (view?.buffer !== module.HEAP32.buffer)
        view = module.HEAP32.subarray(data, data + count * facts.step.ints);
      return view;
    };
    const frames = x.length + y.length + 1;  // the deepest the recursion goes
    const out = module._malloc(4 * facts.frame.ints * frames);
    if (way !== 'rows')
      run.stackAt = (k) => readFrames(module, out, module._StackAt(pointer, k, out));
    run.branchAt = (k) => module._StepBranch(pointer, k);
    run.trace = () => withBlocks(
        module, [run.rows + run.columns, 8 * (run.rows + run.columns)], (characters, path) => {
          const cells = module._TraceSteps(pointer, characters, path);
          const p = module.HEAP32.subarray(path >> 2, (path >> 2) + 2 * cells);
          return {
            bytes: cStringAt(module, characters),
            path: Array.from({ length: cells }, (_, k) => [p[2 * k], p[2 * k + 1]])
          };
        });
    run.release = () => {
      module._free(out);
      module._FreeSteps(pointer);
    };
    return run;
  }

  // Records the three ways on x and y (bytes): { calls, runs: [plain,
  // memoised, rows] } or { calls, failure }. calls: the plain recursion's,
  // by its rule, exactly (a BigInt); plain null where they are more than
  // the stepper's bound (facts.stepsMaxCalls); failure: the rule of LCS's
  // shape a recording broke, in words. The caller releases each run.
  record(x, y) {
    const module = this.module;
    return withStrings(
        module, x, y,
        (px, py) => withBlocks(module, [facts.callsTextBytes], (text) => {
          const plain = module._RecordSteps(px, py, facts.stepsMaxCalls, text);
          const calls = BigInt(decoder.decode(cStringAt(module, text)));
          const pointers = [plain, module._MemoisedSteps(px, py), module._RowByRowSteps(px, py)];
          const broken = pointers.find((pointer) => pointer && module._StepsFailure(pointer));
          if (broken) {
            const failure = decoder.decode(cStringAt(module, module._StepsFailure(broken)));
            for (const pointer of pointers)
              if (pointer) module._FreeSteps(pointer);
            return { calls, failure };
          }
          return {
            calls,
            runs: pointers.map((pointer, k) => (pointer ? this.run(pointer, Ways[k], x, y) : null))
          };
        }));
  }
}

let loading = null;

// Resolves with the stepper's module, loading it the first time.
export function loadSteps() {
  loading ??= loadScript('steps_module.js')
                  .then(() => globalThis.createSteps({ noInitialRun: true }))
                  .then((module) => new StepsModule(module));
  return loading;
}
