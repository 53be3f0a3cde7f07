// The LCS section: the reader's strings checked and costed by the
// recursion's rule, LCS run on them in the worker, with progress and a way
// to cancel, and the table it left (lcs_table.js). Its state holds the
// fields' strings, the run going, and the last result with the strings it
// came from; everything shown is drawn from that state.
import derived from 'built/derived.json';
import facts from 'built/facts.json';
import { $, say, setEnabled } from './dom.js';
import { Limits, stringsProblem } from './input.js';
import { lcsRun } from './lcs_door.js';
import { drawLCS } from './lcs_table.js';
import { bytesText, counted, hex, thousands } from './words.js';

const encoder = new TextEncoder();
const keyOf = (x, y) => hex(x) + '/' + hex(y);
const quoted = (bytes) => `“${bytesText(bytes)}”`;

export function setUpLCS(core, page) {
  // fields: the strings typed; result: the last run's, with its strings;
  // run: the run going, or the last run's end; progress: calls so far.
  const state = { fields: { x: derived.lcsDemo.x, y: derived.lcsDemo.y }, result: null, run: null };
  let progressTimer = null;

  // What the fields hold: their bytes, why they can't run, and the cost.
  const input = () => {
    const x = encoder.encode(state.fields.x);
    const y = encoder.encode(state.fields.y);
    const problem = stringsProblem(x, y, 'the page supports');
    return { x, y, key: keyOf(x, y), problem, calls: problem ? null : core.callsByRule(x, y) };
  };

  const estimate = (now) => {
    if (now.problem) return [now.problem, true];
    const over = now.calls > Limits.calls;
    const bound = over ? `: over the page's bound of ${counted(Limits.calls, 'call')}, so it won't run them.` : '.';
    return [`These strings will cost ${counted(now.calls, 'call')} into LCS (by the recursion's rule)${bound}`, over];
  };

  // The status line: the run going or ended, for the strings it was on.
  const message = (now) => {
    const { run, result } = state;
    if (!run) return ['', false];
    if (run.status === 'running') return ['Running…', false];
    if (run.status === 'stopped') return ['Stopped: X or Y changed while LCS ran on the earlier strings. Press Run LCS to run these.', false];
    if (run.key !== now.key) {
      if (run.status !== 'done') return ['', false];
      return [`The last run was on ${quoted(run.x)} and ${quoted(run.y)}: press Run LCS to run these.`, false];
    }
    if (run.status === 'done') return [`Done: LCS = ${result.value}, in ${counted(result.counted, 'call')}.`, false];
    if (run.status === 'cancelled') {
      const earlier = result?.key === now.key ? " The table below is an earlier run's on the same strings." : '';
      return [`Cancelled after about ${counted(run.progress, 'call')}.${earlier}`, false];
    }
    return [run.text, true];
  };

  // The link to the stepper, offered only where the stepper can record
  // these strings' plain recursion.
  const watch = (now) => {
    const link = $('lcs-watch');
    const fits = !now.problem && now.calls <= BigInt(facts.stepsMaxCalls);
    link.hidden = !fits;
    $('lcs-watch-over').hidden = fits || Boolean(now.problem);
    if (!fits && !now.problem)
      $('lcs-watch-over').textContent = `The stepper records runs of up to ${counted(facts.stepsMaxCalls, 'call')}; these strings make more, so it can't step them.`;
    link.href = '?' + new URLSearchParams({ section: 'steps', sx: state.fields.x, sy: state.fields.y });
  };

  const render = () => {
    const now = input();
    $('lcs-x').value = state.fields.x;
    $('lcs-y').value = state.fields.y;
    $('lcs-x-bytes').textContent = counted(now.x.length, 'byte');
    $('lcs-y-bytes').textContent = counted(now.y.length, 'byte');
    say($('lcs-estimate'), ...estimate(now));
    say($('lcs-message'), ...message(now));
    const running = state.run?.status === 'running';
    $('lcs-cancel').disabled = !running; // enabled first, to take the focus
    setEnabled($('lcs-run'), !running, $('lcs-cancel'));
    setEnabled($('lcs-cancel'), running, $('lcs-run'));
    if (!running) $('lcs-progress-row').hidden = true;
    const shown = state.result !== null && state.result.key === now.key;
    $('lcs-result').hidden = !shown;
    watch(now);
  };

  const finish = (run, status, extra = {}) => {
    if (state.run !== run) return;
    clearTimeout(progressTimer);
    Object.assign(run, { status, ...extra });
    render();
  };

  const start = () => {
    if (state.run?.status === 'running') return;
    const now = input();
    const run = { x: now.x, y: now.y, key: now.key, status: 'running', progress: 0, cancel: null };
    state.run = run;
    if (now.problem) return finish(run, 'refused', { text: 'Nothing was run: ' + now.problem });
    if (now.calls > Limits.calls)
      return finish(run, 'refused', {
        text: `Refused: ${counted(now.calls, 'call')} is over the bound of ${thousands(Limits.calls)}. Shorten the strings, or give them more characters in common.`,
      });
    $('lcs-progress').max = Number(now.calls);
    $('lcs-progress').value = 0;
    $('lcs-progress-text').textContent = '';
    progressTimer = setTimeout(() => ($('lcs-progress-row').hidden = false), 200);
    const going = lcsRun(now.x, now.y, (calls) => {
      run.progress = calls;
      $('lcs-progress').value = calls;
      $('lcs-progress-text').textContent = `${thousands(calls)} of ${thousands(now.calls)}`;
    });
    run.cancel = going.cancel;
    render();
    going.result.then(
      (result) => {
        if (state.run !== run) return;
        state.result = { key: run.key, ...result };
        drawLCS(run.x, run.y, result);
        finish(run, 'done');
      },
      (error) => finish(run, error.cancelled ? run.status : 'failed', { text: error.message })
    );
  };

  const stop = (status) => {
    const run = state.run;
    if (run?.status !== 'running') return;
    run.status = status;
    run.cancel();
    finish(run, status);
  };

  const typed = () => {
    state.fields = { x: $('lcs-x').value, y: $('lcs-y').value };
    if (state.run?.status === 'running' && state.run.key !== input().key) stop('stopped');
    render();
    page.write('typing');
  };
  for (const field of [$('lcs-x'), $('lcs-y')]) field.addEventListener('input', typed);
  $('lcs-form').addEventListener('submit', (event) => {
    event.preventDefault();
    start();
    page.write('run');
  });
  $('lcs-cancel').addEventListener('click', () => stop('cancelled'));
  $('lcs-watch').addEventListener('click', (event) => {
    if (event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey) return;
    event.preventDefault();
    page.goToSteps(state.fields.x, state.fields.y);
  });
  $('lcs-max-bytes').textContent = String(Limits.stringBytes);
  render();

  return {
    address: (into) => (into.lcs = { ...state.fields }),
    // Shown for the first time, the section runs what its fields hold.
    shown: () => state.run === null && start(),
    reopen(address, showing) {
      if (address.lcs.x !== state.fields.x || address.lcs.y !== state.fields.y) {
        state.fields = { ...address.lcs };
        if (state.run?.status === 'running') stop('stopped');
      }
      render();
      if (showing && state.result?.key !== input().key && state.run?.status !== 'running') start();
    },
  };
}
