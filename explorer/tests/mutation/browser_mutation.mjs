// node browser_mutation.mjs STRYKER [MODULE[:LINES]...] [-- OPTION...]:
// StrykerJS on each of the page's browser-tested modules in turn (all, or
// those named; with LINES, as 120-190 or 10-40,120-190, only the mutants
// in those lines; the OPTIONs, as --concurrency 2, handed to StrykerJS),
// each with only the browser tests that exercise it, since one run of a
// test file costs seconds; browser_run.mjs runs them on each mutant. Each
// module's report and incremental record go to report/MODULE.json and
// report/MODULE.incremental.json: a run stopped part-way keeps what it
// found, and the next run tests only the mutants that changed.
import {execFileSync} from 'node:child_process';
import {mkdirSync, readFileSync, writeFileSync} from 'node:fs';

// Each module, with the test files (and names) that exercise it.
const Modules = {
  call_tree_view: { tests: 'tree' },
  // keepChildren: the call tree's rows, a table's column headers (the
  // LCS section's).
  dom: { tests: 'tree explorer' },
  // A table scrolled to its current cell.
  grid_view:
      { tests: 'stepper', pattern: 'keeps the current cell in view|moved while off the screen' },
  // The wait for the first paint: the page loads, its main module asked
  // for after the paint.
  main: { tests: 'explorer audit' },
  frame_choice: { tests: 'frames' },
  // What an LCS stepper scrolls into view once it has drawn a step: the
  // chosen frame, the tree's current call; and the panes not yet shown.
  lcs_stepper: {
    tests: 'frames tree stepper',
    pattern: 'deeper than its box|chosen frame stays chosen|follows the current call|' +
        'moved while off the screen'
  },
  // The words of a step and of each frame on the stack, the line a frame
  // runs, the bytes a frame compares, the question a step asks; the words
  // of a read of the table and of a fill (runs).
  lcs_step_words: {
    tests: 'stepper frames runs',
    pattern: 'recorded natively|the memoised way: each step|asked before it is shown|' +
        'for each frame chosen on the stack|a deep run|near the bound, LCSDemo'
  },
  // A table's cells as painted: the PNG against a screenshot, the fade,
  // a large table's current cell, the LCS section's shades and lines.
  grid_paint: {
    tests: 'pictures stepper',
    pattern: "table's PNG has|fades in the colours|keeps the current cell in view|" +
        'one never reached in its own grey'
  },
  ways_player: {
    tests: 'stepper',
    pattern: "shared control|plain way's repeats|each way's steps|over the bound"
  },
  stepper: {
    tests: 'stepper state tree',
    // The last three: soFar's words, the singular and each way's count;
    // a stepper shown no run.
    pattern: 'keyboard|keys it leaves alone|play|reduced motion|disables ' +
        'itself|numbers grouped|controls named|the stack grows|in the ' +
        'singular|shared control|over the bound'
  },
};

const [stryker, ...args] = process.argv.slice(2);
const dashes = args.indexOf('--');
const named = dashes < 0 ? args : args.slice(0, dashes);
const options = dashes < 0 ? [] : args.slice(dashes + 1);
const base = JSON.parse(readFileSync('browser.config.json', 'utf8'));
mkdirSync('report', { recursive: true });
let failed = false;
for (const [name, lines] of (named.length ? named : Object.keys(Modules))
         .map((arg) => arg.split(':'))) {
  const { tests, pattern = '' } = Modules[name];
  const config = `report/${name}.config.json`;
  writeFileSync(config, JSON.stringify({
    ...base,
    mutate: (lines ? lines.split(',') : [''])
                .map((range) => `explorer/page/${name}.js${range && `:${range}`}`),
    jsonReporter: { fileName: `report/${name}.json` },
    incrementalFile: `report/${name}.incremental.json`,
  }));
  try {
    execFileSync(process.execPath, [stryker, 'run', config, ...options], {
      stdio: 'inherit',
      env: {...process.env, MUTATION_TESTS: tests, MUTATION_PATTERN: pattern }
    });
  } catch {
    failed = true;
  }
}
process.exit(failed ? 1 : 0);
