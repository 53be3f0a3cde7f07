// The LCS section: the reader's strings checked and costed by the
// recursion's rule, LCS run on them in the worker, with progress and a way
// to cancel, and the table it left (lcs_table.js). Its state holds the
// fields' strings, the run going, and the last result with the strings it
// came from; everything shown is drawn from that state.
import derived from 'built/derived.json';
import facts from 'built/facts.json';

import {$, say, setEnabled} from './dom.js';
import {Limits, stringsProblem} from './input.js';
import {lcsRun} from './lcs_door.js';
import {drawLCS} from './lcs_table.js';
import {bytesText, counted, hex, thousands} from './words.js';

const encoder = new TextEncoder();
const keyOf = (x, y) => hex(x) + '/' + hex(y);
const quoted = (bytes) => `“${bytesText(bytes)}”`;

// The section: { core, page, state, progressTimer }. Its state: fields,
// the strings typed; result, the last run's, with its strings; run, the
// run going, or the last run's end, with its progress, calls so far.

// What the fields hold: their bytes, why they can't run, and the cost.
function input({ core, state }) {
  const x = encoder.encode(state.fields.x);
  const y = encoder.encode(state.fields.y);
  const problem = stringsProblem(x, y, 'the page supports');
  return { x, y, key: keyOf(x, y), problem, calls: problem ? null : core.callsByRule(x, y) };
}

function estimate(now) {
  if (now.problem) return [now.problem, true];
  const over = now.calls > Limits.calls;
  const bound = over ?
      `: over the page's bound of ${counted(Limits.calls, 'call')}, so it won't run them.` :
      '.';
  return [
    `These strings will cost ${counted(now.calls, 'call')} into LCS (by the recursion's rule)${
        bound}`,
    over
  ];
}

// The status line: the run going or ended, for the strings it was on.
function message({ run, result }, now) {
  if (!run) return ['', false];
  if (run.status === 'running') return ['Running…', false];
  if (run.status === 'stopped')
    return [
      'Stopped: X or Y changed while LCS ran on the earlier strings. Press Run LCS to run these.',
      false
    ];
  if (run.key !== now.key) {
    if (run.status !== 'done') return ['', false];
    return [
      `The last run was on ${quoted(run.x)} and ${quoted(run.y)}: press Run LCS to run these.`,
      false
    ];
  }
  if (run.status === 'done')
    return [`Done: LCS = ${result.value}, in ${counted(result.counted, 'call')}.`, false];
  if (run.status === 'cancelled') {
    const earlier =
        result?.key === now.key ? " The table below is an earlier run's on the same strings." : '';
    return [`Cancelled after about ${counted(run.progress, 'call')}.${earlier}`, false];
  }
  return [run.text, true];
}

// The link to the stepper, offered only where the stepper can record
// these strings' plain recursion.
function drawWatch(fields, now) {
  const link = $('lcs-watch');
  const fits = !now.problem && now.calls <= BigInt(facts.stepsMaxCalls);
  link.hidden = !fits;
  $('lcs-watch-over').hidden = fits || Boolean(now.problem);
  if (!fits && !now.problem)
    $('lcs-watch-over').textContent = `The stepper records runs of up to ${
        counted(facts.stepsMaxCalls, 'call')}; these strings make more, so it can't step them.`;
  link.href = '?' + new URLSearchParams({ section: 'steps', sx: fields.x, sy: fields.y });
}

function render(section) {
  const { state } = section;
  const now = input(section);
  $('lcs-x').value = state.fields.x;
  $('lcs-y').value = state.fields.y;
  $('lcs-x-bytes').textContent = counted(now.x.length, 'byte');
  $('lcs-y-bytes').textContent = counted(now.y.length, 'byte');
  say($('lcs-estimate'), ...estimate(now));
  say($('lcs-message'), ...message(state, now));
  const running = state.run?.status === 'running';
  $('lcs-cancel').disabled = !running;  // enabled first, to take the focus
  setEnabled($('lcs-run'), !running, $('lcs-cancel'));
  setEnabled($('lcs-cancel'), running, $('lcs-run'));
  if (!running) $('lcs-progress-row').hidden = true;
  const shown = state.result !== null && state.result.key === now.key;
  $('lcs-result').hidden = !shown;
  drawWatch(state.fields, now);
}

// Ends run, if it is still the section's, as status says.
function finish(section, run, status, extra = {}) {
  if (section.state.run !== run) return;
  clearTimeout(section.progressTimer);
  Object.assign(run, { status, ...extra });
  render(section);
}

// Runs LCS on the fields' strings in the worker, unless a run is going,
// or refuses them.
function start(section) {
  const { state } = section;
  if (state.run?.status === 'running') return;
  const now = input(section);
  const run = { x: now.x, y: now.y, key: now.key, status: 'running', progress: 0, cancel: null };
  state.run = run;
  if (now.problem)
    return finish(section, run, 'refused', { text: 'Nothing was run: ' + now.problem });
  if (now.calls > Limits.calls)
    return finish(section, run, 'refused', {
      text: `Refused: ${counted(now.calls, 'call')} is over the bound of ${
          thousands(Limits.calls)}. Shorten the strings, or give them more characters in common.`,
    });
  $('lcs-progress').max = Number(now.calls);
  $('lcs-progress').value = 0;
  $('lcs-progress-text').textContent = '';
  section.progressTimer = setTimeout(() => ($('lcs-progress-row').hidden = false), 200);
  const going = lcsRun(now.x, now.y, (calls) => {
    run.progress = calls;
    $('lcs-progress').value = calls;
    $('lcs-progress-text').textContent = `${thousands(calls)} of ${thousands(now.calls)}`;
  });
  run.cancel = going.cancel;
  render(section);
  going.result.then(
      (result) => {
        if (state.run !== run) return;
        state.result = { key: run.key, ...result };
        drawLCS(run.x, run.y, result);
        finish(section, run, 'done');
      },
      (error) =>
          finish(section, run, error.cancelled ? run.status : 'failed', { text: error.message }));
}

// Ends the run going, as status says (cancelled, or stopped by an edit).
function stop(section, status) {
  const run = section.state.run;
  if (run?.status !== 'running') return;
  run.status = status;
  run.cancel();
  finish(section, run, status);
}

function listen(section) {
  const { state, page } = section;
  const typed = () => {
    state.fields = { x: $('lcs-x').value, y: $('lcs-y').value };
    if (state.run?.status === 'running' && state.run.key !== input(section).key)
      stop(section, 'stopped');
    render(section);
    page.write('typing');
  };
  for (const field of [$('lcs-x'), $('lcs-y')]) field.addEventListener('input', typed);
  $('lcs-form').addEventListener('submit', (event) => {
    event.preventDefault();
    start(section);
    page.write('run');
  });
  $('lcs-cancel').addEventListener('click', () => stop(section, 'cancelled'));
  $('lcs-watch').addEventListener('click', (event) => {
    if (event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey) return;
    event.preventDefault();
    page.goToSteps(state.fields.x, state.fields.y);
  });
}

export function setUpLCS(core, page) {
  const state = { fields: { x: derived.lcsDemo.x, y: derived.lcsDemo.y }, result: null, run: null };
  const section = { core, page, state, progressTimer: null };
  listen(section);
  $('lcs-max-bytes').textContent = String(Limits.stringBytes);
  render(section);

  return {
    address: (into) => (into.lcs = {...state.fields }),
    // Shown for the first time, the section runs what its fields hold.
    shown: () => state.run === null && start(section),
    reopen(address, showing) {
      if (address.lcs.x !== state.fields.x || address.lcs.y !== state.fields.y) {
        state.fields = {...address.lcs };
        if (state.run?.status === 'running') stop(section, 'stopped');
      }
      render(section);
      if (showing && state.result?.key !== input(section).key && state.run?.status !== 'running')
        start(section);
    },
  };
}
