// RecurrenceSum, step by step: the stack grows one frame a call to n
// frames, then unwinds, each return adding its first element to its tail's
// sum. Each frame's result is RecurrenceSum's own, on that frame's tail,
// run in the compiled code, which also counts the calls each makes: one a
// frame, down to the last.
import { element } from './dom.js';
import { StepPlayer, stepOf } from './stepper.js';
import { counted, deep, thousands } from './words.js';

// Returns the run of RecurrenceSum(Data, n) on values: 2n steps, the n
// calls outermost first, then the n returns innermost first; or { error }
// where a frame's calls are not one a frame to the last.
export function sumRun(core, values, n) {
  const frames = core.sums(values, n, [...Array(n).keys()]).map((f) => ({ k: f.offset, size: f.size, first: values[f.offset], result: f.result, calls: f.calls }));
  const broken = frames.find((f) => f.calls !== f.size);
  if (broken) return { error: `RecurrenceSum(Data + ${broken.k}, ${broken.size}) made ${counted(broken.calls, 'call')}, not ${broken.size}.` };
  return { frames, n, count: 2 * n };
}

export class SumStepper extends StepPlayer {
  constructor(root, options) {
    super(root, options);
    root.appendChild(element('p', { class: 'pane-title' }, 'The call stack, outermost first'));
    this.stack = element('ol', { class: 'steps-stack sum-stack', start: '0', tabindex: '0', 'aria-label': "RecurrenceSum's call stack" });
    root.appendChild(this.stack);
  }

  build() {}

  // The first n steps call one frame deeper each; the next n return, the
  // innermost first. Calling: the frames before the newest wait for it.
  // Returning: the frame at 2n - position returns to those outside it,
  // which wait.
  draw(position) {
    const { frames, n } = this.run;
    const returning = position > n ? frames[2 * n - position] : null;
    const waiting = returning ? 2 * n - position : Math.max(position - 1, 0);
    const items = [];
    for (let k = 0; k < waiting; k++)
      items.push(element('li', {}, `RecurrenceSum(Data + ${k}, ${frames[k].size}): waits for its tail's sum, RecurrenceSum(Data + ${k + 1}, ${frames[k].size - 1})`));
    if (position >= 1 && !returning) {
      const f = frames[position - 1];
      items.push(element('li', {}, `RecurrenceSum(Data + ${f.k}, ${f.size}): just called` + (f.size === 1 ? ', one element: it returns Data[0]' : '')));
    }
    if (returning) items.push(element('li', { class: 'returning' }, this.returnText(returning)));
    this.stack.replaceChildren(...items);
    if (!items.length) this.stack.appendChild(element('li', { class: 'none' }, position === 0 ? 'No call yet.' : 'No call open: the run has ended.'));
    this.stack.dataset.depth = String(items.length);
    this.stack.scrollTop = this.stack.scrollHeight; // the innermost in view
    this.where.textContent = stepOf(position, this.run.count) + this.stepText(position, returning, items.length);
    if (returning) {
      this.where.dataset.result = String(returning.result);
      this.where.dataset.tail = returning.size === 1 ? '' : String(frames[returning.k + 1].result);
      this.where.dataset.first = String(returning.first);
    } else for (const key of ['result', 'tail', 'first']) delete this.where.dataset[key];
  }

  stepText(position, returning, open) {
    const { frames, n } = this.run;
    if (position === 0) return 'before the first call.';
    if (position <= n) {
      const f = frames[position - 1];
      return `a call, RecurrenceSum(Data + ${f.k}, ${f.size}), ${deep(open)}.`;
    }
    const f = returning;
    return `RecurrenceSum(Data + ${f.k}, ${f.size}) returned ${thousands(f.result)}` + (f.k === 0 ? ': the sum.' : ` to the call on Data + ${f.k - 1}.`);
  }

  returnText(f) {
    const call = `RecurrenceSum(Data + ${f.k}, ${f.size})`;
    if (f.size === 1) return `${call}: returns Data[0] = ${thousands(f.first)}`;
    const tail = this.run.frames[f.k + 1].result;
    return `${call}: returns TailSum + Data[0] = ${thousands(tail)} + ${thousands(f.first)} = ${thousands(f.result)}`;
  }
}
