// RecurrenceSum, step by step: the stack grows one frame a call to n
// frames, then unwinds, each return adding its first element to its tail's
// sum. Each frame's result is RecurrenceSum's own, on that frame's tail,
// run in the compiled code, which also counts the calls each makes: one a
// frame, down to the last.
import {CallTree} from './call_tree.js';
import {CallTreeView} from './call_tree_view.js';
import {element} from './dom.js';
import {FrameChoice} from './frame_choice.js';
import {stepOf, StepPlayer} from './stepper.js';
import {counted, deep, thousands} from './words.js';

// Returns the run of RecurrenceSum(Data, n) on values: 2n steps, the n
// calls outermost first, then the n returns innermost first; or { error }
// where a frame's calls are not one a frame to the last.
export function sumRun(core, values, n) {
  const frames = core.sums(values, n, [...Array(n).keys()]).map((f) => ({
                                                                  k: f.offset,
                                                                  size: f.size,
                                                                  first: values[f.offset],
                                                                  result: f.result,
                                                                  calls: f.calls
                                                                }));
  const broken = frames.find((f) => f.calls !== f.size);
  if (broken)
    return {
      error: `RecurrenceSum(Data + ${broken.k}, ${broken.size}) made ${
          counted(broken.calls, 'call')}, not ${broken.size}.`
    };
  const kinds = { call: 0, return: 1 };
  // Its calls as steps, for its call tree: a chain, each call the tail's caller.
  const stepAt = (k) => (k < n ? { kind: kinds.call, i: k, j: frames[k].size } : {
    kind: kinds.return,
    i: 2 * n - k - 1,
    j: frames[2 * n - k - 1].size,
    value: frames[2 * n - k - 1].result
  });
  return { values, frames, n, count: 2 * n, tree: new CallTree(2 * n, stepAt, kinds) };
}

export class SumStepper extends StepPlayer {
  constructor(root, options) {
    super(root, options);
    root.appendChild(element(
        'p', { class: 'pane-title' },
        'The array: the chosen frame\'s Data + k to the end of the n ' +
            'summed marked, its Data[0] outlined'));
    this.arrayBox = element('div', {
      class: 'scroll sum-array-box',
      tabindex: '0',
      role: 'region',
      'aria-label': "RecurrenceSum's array, scrollable"
    });
    this.array = element('ol', { class: 'sum-array', start: '0' });
    this.arrayBox.appendChild(this.array);
    root.appendChild(this.arrayBox);
    root.appendChild(element('p', { class: 'pane-title' }, 'The call stack, outermost first'));
    this.stack = element('ol', {
      class: 'steps-stack sum-stack',
      start: '1',
      tabindex: '0',
      'aria-label': "RecurrenceSum's call stack, ↑ and ↓ choose a frame"
    });
    root.appendChild(this.stack);
    this.chosen = null;  // the frame chosen on the stack, its k; null: the innermost
    this.choice = new FrameChoice(this.stack, (k) => {
      this.chosen = k < this.stack.querySelectorAll('li[role="option"]').length - 1 ? k : null;
      this.draw(this.position);
    });
    this.varsTitle = element('p', { class: 'pane-title' });
    this.vars = element('dl', { class: 'frame-vars' });
    root.append(this.varsTitle, this.vars);
    root.appendChild(element(
        'p', { class: 'pane-title' },
        'The calls so far, as a tree: a chain, each call its tail\'s caller'));
    this.treeView = new CallTreeView({
      label: "RecurrenceSum's run",
      name: (node) => `RecurrenceSum(Data + ${node.i}, ${node.j})`,
      go: (p) => (this.pause(), this.go(p))
    });
    root.appendChild(this.treeView.root);
  }

  build() {
    this.chosen = null;
    this.treeView.show(this.run.tree);
    const { values, n } = this.run;
    this.array.replaceChildren(...values.map((v, k) => {
      const item = element('li', { class: k < n ? 'summed' : '' });
      item.append(
          element('span', { class: 'index' }, `[${k}]`),
          element('span', { class: 'value' }, thousands(v)));
      return item;
    }));
  }

  // The array with frame k's span, Data + k to Data + n - 1, marked and its
  // Data[0], Data[k] of the whole array, outlined and kept in view; no
  // frame (k < 0), nothing marked.
  drawArray(k) {
    const { n } = this.run;
    [...this.array.children].forEach((item, m) => {
      item.classList.toggle('span', k >= 0 && m >= k && m < n);
      item.classList.toggle('first', m === k);
      if (m === k) item.setAttribute('aria-current', 'true');
      else item.removeAttribute('aria-current');
    });
    const first = this.array.children[k];
    if (!first) return;
    const [box, at] = [this.arrayBox.getBoundingClientRect(), first.getBoundingClientRect()];
    if (at.left < box.left || at.right > box.right)
      this.arrayBox.scrollLeft += at.left - box.left - (box.width - at.width) / 2;
  }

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
      items.push(element(
          'li', {},
          `RecurrenceSum(Data + ${k}, ${
              frames[k].size}): waits for its tail's sum, RecurrenceSum(Data + ${k + 1}, ${
              frames[k].size - 1})`));
    if (position >= 1 && !returning) {
      const f = frames[position - 1];
      items.push(element(
          'li', {},
          `RecurrenceSum(Data + ${f.k}, ${f.size}): just called` +
              (f.size === 1 ? ', one element: it returns Data[0]' : '')));
    }
    if (returning) items.push(element('li', { class: 'returning' }, this.returnText(returning)));
    this.stack.replaceChildren(...items);
    if (!items.length)
      this.stack.appendChild(element(
          'li', { class: 'none' },
          position === 0 ? 'No call yet.' : 'No call open: the run has ended.'));
    // Frame k of the stack is the call on Data + k, while it is open.
    if (this.chosen !== null && this.chosen >= items.length - 1) this.chosen = null;
    const chosen = this.chosen ?? items.length - 1;
    this.choice.mark(chosen);
    this.drawVars(chosen, position, items.length);
    this.drawArray(chosen >= 0 && chosen < items.length ? chosen : -1);
    this.treeView.draw(position);
    this.where.textContent =
        stepOf(position, this.run.count) + this.stepText(position, returning, items.length);
    // What is scrolled into view, once everything is drawn: the chosen
    // frame, else the innermost, and the tree's current call.
    const item = this.stack.children[chosen];
    if (this.chosen === null || !item) this.stack.scrollTop = this.stack.scrollHeight;
    else if (
        item.offsetTop < this.stack.scrollTop ||
        item.offsetTop + item.offsetHeight > this.stack.scrollTop + this.stack.clientHeight)
      this.stack.scrollTop = item.offsetTop;
    this.treeView.followCurrent();
  }

  // The variables of the call on Data + k at position: its SizeOfData and
  // Data[0], its TailSum once the call on its tail has returned, and what
  // it returns once it has; each the compiled code's or its array's.
  drawVars(k, position, open) {
    const { frames, n } = this.run;
    if (k < 0 || k >= open) {
      this.varsTitle.textContent = 'The variables: no call open';
      return this.vars.replaceChildren();
    }
    const f = frames[k];
    // Frame m's return is step 2n - m - 1: it has returned by position 2n - m.
    const returnedBy = (m) => position >= 2 * n - m;
    this.varsTitle.textContent = `The variables of RecurrenceSum(Data + ${k}, ${f.size}), frame ${
        k + 1}${k === open - 1 ? ', the innermost' : ''}`;
    const tail = f.size === 1 ? 'none: one element, Data[0] is returned' :
        returnedBy(k + 1)     ? thousands(frames[k + 1].result) :
                                `not yet: RecurrenceSum(Data + ${k + 1}, ${f.size - 1}) ${
                                position > k + 1 ? 'runs' : 'not called yet'    }`;
    const rows = [
      ['SizeOfData', String(f.size)],
      ['Data[0]', thousands(f.first)],
      ['TailSum', tail],
      ['Returned', returnedBy(k) ? thousands(f.result) : 'not yet'],
    ];
    this.vars.replaceChildren(
        ...rows.flatMap(([name, value]) => [element('dt', {}, name), element('dd', {}, value)]));
  }

  stepText(position, returning, open) {
    const { frames, n } = this.run;
    if (position === 0) return 'before the first call.';
    if (position <= n) {
      const f = frames[position - 1];
      return `a call, RecurrenceSum(Data + ${f.k}, ${f.size}), ${deep(open)}.`;
    }
    const f = returning;
    return `RecurrenceSum(Data + ${f.k}, ${f.size}) returned ${thousands(f.result)}` +
        (f.k === 0 ? ': the sum.' : ` to the call on Data + ${f.k - 1}.`);
  }

  returnText(f) {
    const call = `RecurrenceSum(Data + ${f.k}, ${f.size})`;
    if (f.size === 1) return `${call}: returns Data[0] = ${thousands(f.first)}`;
    const tail = this.run.frames[f.k + 1].result;
    return `${call}: returns TailSum + Data[0] = ${thousands(tail)} + ${thousands(f.first)} = ${
        thousands(f.result)}`;
  }
}
