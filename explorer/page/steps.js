// The stepper's section: LCS's run on the reader's strings, recorded from
// the compiled code (steps_door.js) and played by a stepper; one longest
// common subsequence traced back through the table it left (the memoised
// way's, where the plain run is over the bound and not recorded); the same
// strings three ways, each its own stepper; and RecurrenceSum's run
// (steps_sum.js). Its state holds the strings typed and the recording
// shown, with the strings it was made of; the address holds the latter and
// each stepper's step. The stepper's module loads when the section is
// first shown.
import derived from 'built/derived.json';
import facts from 'built/facts.json';

import {callTreeOf} from './call_tree.js';
import {$, element, say} from './dom.js';
import {growthOf} from './growth.js';
import {GrowthView} from './growth_view.js';
import {Limits, stringsProblem} from './input.js';
import {LCSStepper} from './lcs_stepper.js';
import {countingUpTo, replayOf} from './replay.js';
import {addDrawingSaving} from './saving.js';
import {inSlices} from './slices.js';
import {loadSteps, Ways} from './steps_door.js';
import {addSaving} from './steps_save.js';
import {setUpSumSteps} from './steps_sum.js';
import {positionsOf, WaysPlayer} from './ways_player.js';
import {byteLabels, bytesText, counted, partCharacterNote, thousands} from './words.js';

// LCSDemo's own strings: the stepper opens on the program's whole run.
export const StepsStart = {
  x: derived.lcsDemo.x,
  y: derived.lcsDemo.y
};
const Labels = {
  plain: 'The plain recursion',
  memoised: 'Memoised',
  rows: 'Row by row'
};
const encoder = new TextEncoder();
const quoted = (text) => `“${bytesText(encoder.encode(text))}”`;

// A run as the steppers play it: the door's, with its replay and, for a
// recursion, its call tree; made a slice at a time (slices.js).
function* playable(run) {
  if (!run) return null;
  const layout = {...facts.step, unwritten: facts.unwritten };
  run.replay = yield* replayOf(run.steps, layout, run.rows, run.columns);
  run.callsUpTo = yield* countingUpTo(run.replay, facts.step.kinds.call);
  run.calls = run.callsUpTo(run.count);
  // What the three ways are played in step by: calls, or for the way that
  // makes none, cells filled.
  run.measureUpTo =
      run.stackAt ? run.callsUpTo : yield* countingUpTo(run.replay, facts.step.kinds.fill);
  run.positions = yield* positionsOf(run);
  const scratch = {};
  if (run.stackAt)
    run.tree = yield* callTreeOf(run.count, (k) => run.replay.step(k, scratch), facts.step.kinds);
  return run;
}

function waySummary(way, run, calls) {
  if (!run) return `${counted(calls, 'call')}: over the stepper's bound, not recorded.`;
  const { counts } = run.replay.at(run.count);
  const reached = counts.reduce((n, count) => n + (count > 0), 0);
  const computed = counted(counts.reduce((a, b) => a + b, 0), 'computation');
  const cells = `${thousands(reached)} of ${counted(run.rows * run.columns, 'cell')}`;
  if (way === 'plain') {
    const repeats = run.tree.repeats;
    return `LCSDC.cpp's LCS as compiled: ${counted(run.calls, 'call')}, ${computed} on ${
        cells}. Repeats, computations of a cell already computed: ${thousands(repeats)}.`;
  }
  if (way === 'memoised') {
    const reads = run.tree.reads;
    return `The table read before each recursion: ${counted(run.calls, 'call')}, ${computed} on ${
        cells}. Calls that read their cell from the table instead of recursing: ${
        thousands(reads)}.`;
  }
  return `Every cell filled once, row by row: ${computed} on ${cells}.`;
}

// Which run's table the subsequence is traced through: the plain
// recursion's, or, where that is over the stepper's bound and not recorded,
// the memoised way's, which holds the same values on every cell the trace
// reads (each one a cell the recursion reaches).
const TracedFrom = {
  plain: {
    table: 'the table the run left',
    marked: 'At the last step its path is marked in the table'
  },
  memoised: {
    table: "the table the memoised way left, since the plain recursion " +
        "is over the stepper's bound and not recorded",
    marked: "At the memoised way's last step its path is marked in that way's table",
  },
};

function showTrace(trace, run) {
  const part = partCharacterNote(run.x, run.y, trace.path);
  const shown = $('steps-subsequence');
  shown.textContent =
      trace.bytes.length ? bytesText(trace.bytes) : '(empty: the strings have no byte in common)';
  $('steps-trace-text').textContent =
      `One longest common subsequence, ${
          counted(trace.bytes.length, 'byte')} long, traced back from [${run.rows - 1}][${
          run.columns - 1}] through ${TracedFrom[run.way].table}: ` +
      trace.path.map(([i, j]) => `[${i}][${j}]`).join(' → ') +
      `. ${
          TracedFrom[run.way]
              .marked}, each cell where it steps up-left labelled with the byte it adds.` +
      (part && ` ${part}`);
}

// Marks on run the traced path's cells and, where the path steps up-left,
// the byte of X that cell adds; returns the trace.
function markTrace(run) {
  const trace = run.trace();
  run.path = new Set(trace.path.map(([i, j]) => i * run.columns + j));
  const labels = byteLabels(run.x);
  run.adds = new Map(trace.path.slice(0, -1).flatMap(([i, j], k) => {
    const [pi, pj] = trace.path[k + 1];
    return pi === i - 1 && pj === j - 1 ? [[i * run.columns + j, labels[i - 1].text]] : [];
  }));
  return trace;
}

// The section: { core, page, state, module (the steps module, once
// loaded), steppers, pending (the address to show once the module has
// loaded), addressTimer, growth, recordings (how many were begun), sum,
// starting }. Its state: fields, the strings typed; recorded, the
// recording shown, { x, y, calls, runs, ms } (x and y as typed), or null;
// refused, why the fields' strings were not recorded, with the strings, or
// null.

// The address, written at most every quarter of a second while a stepper
// plays.
function moved(section) {
  if (section.addressTimer) return;
  section.addressTimer = setTimeout(() => {
    section.addressTimer = null;
    section.page.write('move');
  }, 250);
}

// What the status line says of a recording whose plain recursion is over
// the stepper's bound, with a link to the LCS section where it can run.
function overBound(recorded) {
  const over = `These strings make ${counted(recorded.calls, 'call')} into LCS, ` +
      `by the recursion's rule: over the stepper's bound of ${
                   counted(facts.stepsMaxCalls, 'call')}, so the plain recursion is not recorded`;
  const full = new URLSearchParams({ section: 'lcs', x: recorded.x, y: recorded.y });
  const runnable = recorded.calls <= Limits.calls;
  const link =
      element('a', { href: '?' + full, id: 'steps-full' }, 'Run them in full in the LCS section');
  $('steps-message')
      .replaceChildren(
          over + (runnable ? '. ' : ', and over the LCS section\'s bound too; '),
          ...(runnable ? [link, '; '] : []), 'the two other ways are below.');
  $('steps-message').classList.remove('error');
}

function render({ state }) {
  $('steps-x').value = state.fields.x;
  $('steps-y').value = state.fields.y;
  const { recorded, refused, fields } = state;
  const current = recorded && recorded.x === fields.x && recorded.y === fields.y;
  const earlier = recorded ?
      `the steppers show the run on ${quoted(recorded.x)} and ${quoted(recorded.y)}` :
      'nothing is recorded yet';
  $('steps-shown').textContent = recorded && !current ?
      `Below: the run on ${quoted(recorded.x)} and ${
          quoted(recorded.y)}, recorded before these strings were typed.` :
      '';
  $('steps-shown').hidden = !(recorded && !current);
  if (refused && refused.x === fields.x && refused.y === fields.y)
    return say($('steps-message'), `${refused.text} Nothing was recorded; ${earlier}.`, true);
  if (!current)
    return say(
        $('steps-message'),
        recorded ? `Press Record and step to record these strings; ${earlier}.` : '');
  const [plain] = recorded.runs;
  if (!plain) return overBound(recorded);
  say($('steps-message'),
      `Recorded ${counted(plain.calls, 'call')} into the compiled LCS, ${
          counted(
              plain.count,
              'step')}, and the two other ways, in ${Math.max(1, Math.round(recorded.ms))} ms.`);
}

// Records the fields' strings, the main stepper then at step main and the
// three ways' at theirs. The work after the recording is done a slice at a
// time: the runs shown stay until it ends, and a recording begun since
// makes this one's moot. Resolves to false where it was moot.
async function record(section, main = 0, ways = [0, 0, 0], together = 0) {
  const { state, core } = section;
  const mine = ++section.recordings;
  $('steps-message').setAttribute('aria-busy', 'true');
  const { x, y } = state.fields;
  const [bx, by] = [encoder.encode(x), encoder.encode(y)];
  const problem = stringsProblem(bx, by, 'the stepper takes');
  const started = performance.now();
  const recording = problem ? null : section.module.record(bx, by);
  const ms = performance.now() - started;
  if (problem || recording.failure) {
    const text = problem ?? `The recording broke a rule of LCS's recursion: ${recording.failure}`;
    state.refused = { x, y, text };
    render(section);
    $('steps-message').removeAttribute('aria-busy');
    return true;
  }
  const runs = [];
  for (const run of recording.runs) runs.push(await inSlices(playable(run)));
  const figures = await inSlices(growthOf(bx, by, (a, b) => core.callsByRule(a, b)));
  if (mine !== section.recordings) {
    for (const run of runs) run?.release();
    return false;
  }
  state.refused = null;
  for (const run of state.recorded?.runs ?? []) run?.release();
  state.recorded = { x, y, runs, ms, calls: recording.calls };
  showRecorded(section, figures, [main, ...ways, together]);
  return true;
}

// Shows the recording just made, each stepper at its position (the main
// stepper's, the three ways', the control's that plays them together).
function showRecorded(section, figures, [main, ...rest]) {
  const { state, steppers } = section;
  const runs = state.recorded.runs;
  const [plain, memoised] = runs;
  const traced = plain ?? memoised;
  showTrace(markTrace(traced), traced);
  $('steps-trace').hidden = false;
  section.growth.show(figures);
  steppers.main.show(plain, Math.min(main, plain?.count ?? 0));
  runs.forEach((run, k) => {
    steppers.ways[k].show(run, Math.min(rest[k], run?.count ?? 0));
    $(`steps-way-${Ways[k]}-summary`).textContent = waySummary(Ways[k], run, state.recorded.calls);
  });
  steppers.together.showWays(rest[3]);
  render(section);
  $('steps-message').removeAttribute('aria-busy');
}

// The growth figures' mark follows the main stepper: its current call's
// cell, or before the first step the whole strings.
function markGrowth({ steppers, growth }) {
  const { run, position } = steppers.main;
  if (!run || position === 0)
    return growth.mark(growth.figures.rows - 1, growth.figures.columns - 1);
  const step = run.replay.step(position - 1);
  growth.mark(step.i, step.j);
}

async function apply(section, address) {
  const { state, steppers } = section;
  const wanted = address.steps;
  const same = state.recorded && state.recorded.x === wanted.x && state.recorded.y === wanted.y;
  state.fields = { x: wanted.x, y: wanted.y };
  if (!same) await record(section, wanted.step, wanted.ways, wanted.together);
  else {
    render(section);
    if (steppers.main.run) steppers.main.go(wanted.step);
    steppers.ways.forEach((stepper, k) => stepper.run && stepper.go(wanted.ways[k]));
    steppers.together.showWays(wanted.together);
  }
  section.sum.reopen(address);
}

// The section's steppers: LCS's run, the three ways and the control that
// plays them together.
function makeSteppers(section) {
  const main = new LCSStepper($('steps-main'), {
    label: "LCS's run",
    showStack: true,
    showTree: true,
    showPicture: true,
    source: 'plain',
    runsLine: true,
    quiz: true,
    onMove: () => (moved(section), markGrowth(section)),
  });
  const ways = Ways.map((way) => new LCSStepper($(`steps-way-${way}`), {
                          label: Labels[way],
                          showStack: way !== 'rows',
                          showTree: way !== 'rows',
                          source: way,
                          onMove: () => (moved(section), section.steppers?.together?.wayMoved()),
                        }));
  const together = new WaysPlayer(
      $('steps-ways-together'), Ways.map((name, k) => ({ name, stepper: ways[k] })),
      { label: 'The three ways in step', onMove: () => moved(section) });
  return { main, ways, together };
}

// The words above the form are written before anything is waited for, so
// that the form is drawn in its place from the section's first frame.
async function start(section) {
  const { core, growth } = section;
  $('steps-max').textContent = thousands(facts.stepsMaxCalls);
  const startCalls = core.callsByRule(encoder.encode(StepsStart.x), encoder.encode(StepsStart.y));
  $('steps-first-pair').textContent = `It starts on ${quoted(StepsStart.x)} and ${
      quoted(StepsStart.y)}, LCSDemo's own strings, whose whole run makes ${
      counted(startCalls, 'call')}.`;
  section.module = await loadSteps();
  section.steppers = makeSteppers(section);
  addSaving(section.steppers.main, 'lcs');
  addDrawingSaving(growth.chart, 'the chart', 'lcs-growth-chart');
  addDrawingSaving(growth.map, 'the map', 'lcs-growth-map', (copy) => growth.squaresIn(copy));
  section.sum.start();
  await apply(section, section.pending);
  $('steps').removeAttribute('aria-busy');
}

function ensure(section) {
  section.starting ??= start(section).catch(
      (error) => say($('steps-message'), 'The stepper could not start: ' + error, true));
  return section.starting;
}

function listen(section) {
  const { state, page } = section;
  $('steps-form').addEventListener('submit', (event) => {
    event.preventDefault();
    if (!section.module) return;
    record(section).then((landed) => landed && page.write('run'));
  });
  for (const field of [$('steps-x'), $('steps-y')])
    field.addEventListener('input', () => {
      state.fields = { x: $('steps-x').value, y: $('steps-y').value };
      if (section.module) render(section);
    });
  $('steps-last').addEventListener('click', () => {
    const { main, ways } = section.steppers;
    const stepper = main.run ? main : ways[Ways.indexOf('memoised')];
    stepper.go(stepper.run.count);
  });
  $('steps-message').addEventListener('click', (event) => {
    if (event.target.id !== 'steps-full' || event.button !== 0 || event.ctrlKey || event.metaKey ||
        event.shiftKey)
      return;
    event.preventDefault();
    page.goToLCS(state.recorded.x, state.recorded.y);
  });
}

// The address's part: the recording's strings and each stepper's step, or
// before the module has loaded, those the address to show holds.
function addressOf({ state, steppers, pending, sum }) {
  const recorded = state.recorded ?? pending?.steps ?? StepsStart;
  const positions =
      steppers ? [steppers.main, ...steppers.ways, steppers.together].map((s) => s.position) : [
        pending?.steps.step ?? 0, ...(pending?.steps.ways ?? [0, 0, 0]),
        pending?.steps.together ?? 0
      ];
  return {
    x: recorded.x,
    y: recorded.y,
    step: positions[0],
    ways: positions.slice(1, 4),
    together: positions[4],
    ...sum.address(pending),
  };
}

export function setUpSteps(core, page, sumArray) {
  const section = {
    core,
    page,
    state: { fields: {...StepsStart }, recorded: null, refused: null },
    module: null,
    steppers: null,
    pending: null,
    addressTimer: null,
    growth: new GrowthView($('steps-growth')),
    recordings: 0,
    starting: null,
  };
  section.sum = setUpSumSteps(core, page, () => moved(section), sumArray);
  listen(section);
  return {
    address(into) {
      into.steps = addressOf(section);
    },
    shown: () => ensure(section),
    reopen(address, showing) {
      section.pending = address;
      if (section.module) apply(section, address);
      else if (showing) ensure(section);
    },
  };
}
