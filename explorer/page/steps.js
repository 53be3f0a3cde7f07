// The stepper's section: LCS's run on the reader's strings, recorded from
// the compiled code in the stepper's module (steps_module.js, createSteps) and
// played by a stepper; one longest common subsequence traced back through
// the table it left; the same strings three ways, each its own stepper; and
// RecurrenceSum's run. The address holds the strings and each stepper's step.
'use strict';

// The first words of LCSDemo's strings: a run of a few hundred calls.
const StepsStart = { x: 'GOOD', y: 'GUTEN' };
const StepWays = [
  { way: 'plain', label: 'The plain recursion', record: 'RecordSteps' },
  { way: 'memoised', label: 'Memoised', record: 'MemoisedSteps' },
  { way: 'rows', label: 'Row by row', record: 'RowByRowSteps' },
];

// Returns a run of the module's: its steps copied out, a replay of its
// table, its stack at each step (for a recursion), and its trace.
function readRun(module, pointer, way, x, y) {
  const count = module._StepCount(pointer);
  const data = module._StepData(pointer) >> 2;
  const steps = module.HEAP32.slice(data, data + count * StepInts);
  const rows = x.length + 1;
  const columns = y.length + 1;
  const calls = new Int32Array(count + 1);
  for (let k = 0; k < count; k++) calls[k + 1] = calls[k] + (steps[k * StepInts] === StepKind.call);
  const run = { way, x, y, steps, count, rows, columns, pointer, replay: new StepReplay(steps, rows, columns) };
  run.callsUpTo = (p) => calls[p];
  run.calls = calls[count];
  if (way !== 'rows') {
    const out = module._malloc(4 * 4 * (rows + columns + 1));
    run.stackAt = (k) => {
      const n = module._StackAt(pointer, k, out);
      const f = module.HEAP32.subarray(out >> 2, (out >> 2) + 4 * n);
      return Array.from({ length: n }, (_, m) => ({ i: f[4 * m], j: f[4 * m + 1], branch: f[4 * m + 2], part: f[4 * m + 3] }));
    };
    run.free = () => module._free(out);
  }
  return run;
}

// One longest common subsequence, traced back through run's table.
function traceRun(module, run) {
  const characters = module._malloc(run.rows + run.columns);
  const path = module._malloc(8 * (run.rows + run.columns));
  const cells = module._TraceSteps(run.pointer, characters, path);
  const bytes = cStringAt(module, characters).slice();
  const p = module.HEAP32.subarray(path >> 2, (path >> 2) + 2 * cells);
  const trace = { bytes, path: Array.from({ length: cells }, (_, k) => [p[2 * k], p[2 * k + 1]]) };
  module._free(characters);
  module._free(path);
  return trace;
}

// The address as the page was opened, before any section rewrites it.
const stepsAddress = new URLSearchParams(location.search);

function setUpSteps(module, core) {
  const steps = { runs: [], main: null, ways: [] };
  const address = stepsAddress;
  $('steps-max').textContent = thousands(module._StepsMaxCalls());
  $('steps-x').value = address.get('sx') ?? StepsStart.x;
  $('steps-y').value = address.get('sy') ?? StepsStart.y;
  const startCalls = callsByRule(core, encoder.encode(StepsStart.x), encoder.encode(StepsStart.y));
  $('steps-first-pair').textContent = `It starts on “${StepsStart.x}” and “${StepsStart.y}”, the first words of LCSDemo's strings, whose run makes ${thousands(startCalls)} calls.`;

  // The address: the strings, and each stepper's position, written at most
  // every quarter of a second while a stepper plays.
  let addressTimer = null;
  const keepAddress = () => {
    if (addressTimer) return;
    addressTimer = setTimeout(() => {
      addressTimer = null;
      state.steps = {
        sx: $('steps-x').value,
        sy: $('steps-y').value,
        step: String(steps.main.position),
        ways: steps.ways.map((w) => w.position).join(','),
        sn: $('steps-sum-n').value,
        sumstep: String(steps.sum.position),
      };
      if (state.section === 'steps') writeAddress('step');
    }, 250);
  };
  steps.main = new Stepper($('steps-main'), { label: "LCS's run", showStack: true, showSource: true, onMove: keepAddress });
  addSaving(steps.main, 'lcs');
  steps.sum = new SumStepper($('steps-sum'), { label: "RecurrenceSum's run", onMove: keepAddress });
  steps.ways = StepWays.map(({ way, label }) => new Stepper($(`steps-way-${way}`), { label, showStack: way !== 'rows', onMove: keepAddress }));

  const record = (positions) => {
    const x = encoder.encode($('steps-x').value);
    const y = encoder.encode($('steps-y').value);
    const problem = stepsProblem(x, y);
    if (problem) {
      say($('steps-message'), problem + ' Nothing was recorded; the steppers show the last run.', true);
      return;
    }
    // The runs shown until now, and their stacks' buffers, are released.
    for (const run of steps.runs) {
      if (run.free) run.free();
      module._FreeSteps(run.pointer);
    }
    const px = cString(module, x);
    const py = cString(module, y);
    // The calls by the rule, as RecordSteps counts them, exactly, in
    // decimal: room for LCSCountTextBytes (facts.json's callsTextBytes).
    const callsText = module._malloc(40);
    let failure = null;
    const started = performance.now();
    const runs = StepWays.map(({ way, record }) => {
      let pointer = way === 'plain' ? module._RecordSteps(px, py, module._StepsMaxCalls(), callsText) : module['_' + record](px, py);
      if (pointer && module._StepsFailure(pointer)) {
        failure = new TextDecoder().decode(cStringAt(module, module._StepsFailure(pointer)));
        module._FreeSteps(pointer);
        pointer = 0;
      }
      return pointer ? readRun(module, pointer, way, x, y) : null;
    });
    const took = performance.now() - started;
    const calls = BigInt(new TextDecoder().decode(cStringAt(module, callsText)));
    module._free(callsText);
    module._free(px);
    module._free(py);
    steps.runs = runs.filter(Boolean);
    const [plain] = runs;
    if (failure) {
      say($('steps-message'), failure + ' Nothing was recorded.', true);
    } else if (plain) {
      const trace = traceRun(module, plain);
      plain.path = new Set(trace.path.map(([i, j]) => i * plain.columns + j));
      showTrace(trace, plain);
      say($('steps-message'), `Recorded ${thousands(plain.calls)} calls into the compiled LCS, ${thousands(plain.count)} steps, and the two other ways, in ${Math.max(1, Math.round(took))} ms.`);
      $('steps-message').dataset.recordMs = String(took);
    } else {
      const full = new URLSearchParams({ section: 'lcs', x: $('steps-x').value, y: $('steps-y').value });
      $('steps-message').replaceChildren(
        `These strings make ${thousands(calls)} calls into LCS, by the recursion's rule: over the stepper's bound of ${thousands(module._StepsMaxCalls())}, so the plain recursion is not recorded. `,
        stepsElement('a', { href: '?' + full.toString(), id: 'steps-full' }, 'Run them in full in the LCS section'),
        '; the two other ways are below.'
      );
      $('steps-message').classList.remove('error');
    }
    $('steps-trace').hidden = !plain;
    steps.main.show(plain, Math.min(positions[0] ?? 0, plain?.count ?? 0));
    runs.forEach((run, k) => {
      steps.ways[k].show(run, Math.min(positions[k + 1] ?? 0, run?.count ?? 0));
      $(`steps-way-${StepWays[k].way}-summary`).textContent = waySummary(StepWays[k].way, run, calls);
    });
    $('steps').dataset.recorded = String(Number($('steps').dataset.recorded ?? 0) + 1);
    keepAddress();
  };
  $('steps-form').addEventListener('submit', (event) => {
    event.preventDefault();
    record([]);
  });
  $('steps-last').addEventListener('click', () => steps.main.go(steps.main.run.count));
  // The LCS section's strings, a link away.
  const watch = () => ($('lcs-watch').href = '?' + new URLSearchParams({ section: 'steps', sx: $('lcs-x').value, sy: $('lcs-y').value }));
  for (const field of [$('lcs-x'), $('lcs-y')]) field.addEventListener('input', watch);
  watch();
  const number = (text) => (text !== '' && Number.isInteger(Number(text)) ? Number(text) : undefined);
  record([number(address.get('step') ?? ''), ...(address.get('ways') ?? '').split(',').map(number)]);
  setUpSumSteps(core, steps.sum, address);
  $('steps').dataset.ready = 'true';
}

// SumDemo's array, and n from the address or SumDemo's own.
function setUpSumSteps(core, stepper, address) {
  const values = DefaultSum.data.split(' ').map(Number);
  $('steps-sum-size').textContent = String(values.length);
  $('steps-sum-n').value = address.get('sn') ?? DefaultSum.count;
  const record = (position) => {
    const n = parseInt32($('steps-sum-n').value, 'n');
    const problem = n.error ?? (n.value < 1 || n.value > values.length ? `n must be from 1 to ${values.length}, the array's size.` : null);
    if (problem) {
      say($('steps-sum-message'), problem + ' Nothing was run.', true);
      return;
    }
    const run = sumRun(core, values, n.value);
    if (run.error) return say($('steps-sum-message'), run.error, true);
    say($('steps-sum-message'), '');
    stepper.show(run, Math.min(position, run.count));
  };
  $('steps-sum-form').addEventListener('submit', (event) => {
    event.preventDefault();
    record(0);
  });
  record(Number(address.get('sumstep')) || 0);
}

function stepsProblem(x, y) {
  for (const [name, bytes] of [['X', x], ['Y', y]]) {
    if (bytes.length > Limits.stringBytes) return `${name} is ${bytes.length} bytes long; the stepper takes strings of up to ${Limits.stringBytes} bytes.`;
    if (bytes.includes(0)) return `${name} holds a NUL byte, which would end it as a C string.`;
  }
  return null;
}

function waySummary(way, run, calls) {
  if (!run) return `${thousands(calls)} calls: over the stepper's bound, not recorded.`;
  const cells = run.rows * run.columns;
  const computed = run.replay.at(run.count).counts.reduce((a, b) => a + b, 0);
  if (way === 'plain') return `LCSDC.cpp's LCS as compiled: ${thousands(run.calls)} calls, ${thousands(computed)} computations of ${thousands(cells)} cells.`;
  if (way === 'memoised') return `The table read before each recursion: ${thousands(run.calls)} calls, ${thousands(computed)} computations of ${thousands(cells)} cells.`;
  return `Every cell filled once, row by row: ${thousands(computed)} computations of ${thousands(cells)} cells.`;
}

function showTrace(trace, run) {
  const shown = $('steps-subsequence');
  showBytes(shown, trace.bytes);
  shown.dataset.length = String(trace.bytes.length);
  $('steps-trace-text').textContent =
    `One longest common subsequence, ${trace.bytes.length} byte${trace.bytes.length === 1 ? '' : 's'} long, traced back from [${run.rows - 1}][${run.columns - 1}] through the table the run left: ` +
    trace.path.map(([i, j]) => `[${i}][${j}]`).join(' → ') + '. At the last step its path is marked in the table.';
  $('steps-trace-text').dataset.path = JSON.stringify(trace.path);
}

// The section starts once the stepper's module has loaded and the page has
// started, on the page's main module (for the calls by the rule and the sum).
Promise.all([createSteps({ noInitialRun: true }), pageStarted])
  .then(([module, core]) => setUpSteps(module, core))
  .catch((error) => say($('steps-message'), 'The stepper could not start: ' + error, true));
