// RecurrenceSum, step by step, on SumDemo's own array: the stack grows one
// frame a call to n frames, then unwinds, each return adding its first
// element to its tail's sum. Each frame's result is RecurrenceSum's own, on
// that frame's tail, run in the compiled code (the main module's Sum), which
// also counts the calls each makes: one a frame, down to the last.
'use strict';

// Returns the run of RecurrenceSum(Data, n) on values: 2n steps, the n
// calls outermost first, then the n returns innermost first; or { error }.
function sumRun(core, values, n) {
  const data = core._malloc(4 * Math.max(values.length, 1));
  const calls = core._malloc(8);
  core.HEAP32.set(values, data >> 2);
  const frames = [];
  for (let k = 0; k < n; k++) {
    const result = core._Sum(data + 4 * k, n - k, calls);
    frames.push({ k, size: n - k, first: values[k], result, calls: core.HEAPF64[calls >> 3] });
  }
  core._free(data);
  core._free(calls);
  const broken = frames.find((f) => f.calls !== f.size);
  if (broken) return { error: `RecurrenceSum(Data + ${broken.k}, ${broken.size}) made ${broken.calls} calls, not ${broken.size}.` };
  return { frames, n, count: 2 * n };
}

// The stepper of a sum's run: at position p, the frames open and what the
// innermost is doing.
class SumStepper extends StepPlayer {
  constructor(root, options) {
    super(root, options);
    root.appendChild(stepsElement('p', { class: 'pane-title' }, 'The call stack, outermost first'));
    this.stack = stepsElement('ol', { class: 'steps-stack sum-stack', start: '0', tabindex: '0', 'aria-label': "RecurrenceSum's call stack" });
    root.appendChild(this.stack);
  }

  build() {}

  // The first n steps call one frame deeper each; the next n return, the
  // innermost first.
  draw(position) {
    const { frames, n } = this.run;
    // Calling: the frames before the newest wait for it. Returning: the
    // frame at 2n - position returns to those outside it, which wait.
    const returning = position > n ? frames[2 * n - position] : null;
    const waiting = returning ? 2 * n - position : Math.max(position - 1, 0);
    const items = [];
    for (let k = 0; k < waiting; k++)
      items.push(stepsElement('li', {}, `RecurrenceSum(Data + ${k}, ${frames[k].size}): waits for its tail's sum, RecurrenceSum(Data + ${k + 1}, ${frames[k].size - 1})`));
    if (position >= 1 && !returning) {
      const f = frames[position - 1];
      items.push(stepsElement('li', {}, `RecurrenceSum(Data + ${f.k}, ${f.size}): just called` + (f.size === 1 ? ', one element: it returns Data[0]' : '')));
    }
    if (returning) items.push(stepsElement('li', { class: 'returning' }, this.returnText(returning)));
    this.stack.replaceChildren(...items);
    if (!items.length) this.stack.appendChild(stepsElement('li', { class: 'none' }, position === 0 ? 'No call yet.' : 'No call open: the run has ended.'));
    this.stack.dataset.depth = String(items.length);
    this.stack.scrollTop = this.stack.scrollHeight; // the innermost in view
    const top = position === 0 ? null : position <= n ? frames[position - 1] : returning;
    this.where.textContent =
      `Step ${position} of ${this.run.count}: ` +
      (position === 0
        ? 'before the first call.'
        : position <= n
          ? `a call, RecurrenceSum(Data + ${top.k}, ${top.size}), ${position} frame${position === 1 ? '' : 's'} deep.`
          : `RecurrenceSum(Data + ${top.k}, ${top.size}) returned ${thousands(top.result)}` + (top.k === 0 ? ': the sum.' : ` to the call on Data + ${top.k - 1}.`));
    if (returning) {
      this.where.dataset.result = String(returning.result);
      this.where.dataset.tail = returning.size === 1 ? '' : String(frames[returning.k + 1].result);
      this.where.dataset.first = String(returning.first);
    } else for (const key of ['result', 'tail', 'first']) delete this.where.dataset[key];
  }

  returnText(f) {
    const call = `RecurrenceSum(Data + ${f.k}, ${f.size})`;
    if (f.size === 1) return `${call}: returns Data[0] = ${thousands(f.first)}`;
    const tail = this.run.frames[f.k + 1].result;
    return `${call}: returns TailSum + Data[0] = ${thousands(tail)} + ${thousands(f.first)} = ${thousands(f.result)}`;
  }
}
