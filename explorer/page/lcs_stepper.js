// The stepper of a run of LCS, or of either other way to its table: the
// table at each step (values as written, each cell's count of computations,
// the current cell marked), and, where the run is a recursion, its call
// stack; and the source of the way's function with the line that runs
// marked. All it shows at a position comes from the run's recorded steps
// and the module's stack at that step, never from what was shown before;
// a draw only leaves alone what already shows the same.
import facts from 'built/facts.json';
import LCSSources from 'built/lcs_sources.json';

import {CallTreePicture} from './call_tree_picture.js';
import {CallTreeView} from './call_tree_view.js';
import {CellCallsView} from './cell_calls_view.js';
import {element, setEnabled} from './dom.js';
import {FrameChoice} from './frame_choice.js';
import {GridView} from './grid_view.js';
import {
  BranchChoices,
  branchLine,
  branchText,
  byteText,
  calledName,
  frameText,
  lineOf,
  stepText
} from './lcs_step_words.js';
import {Quiz} from './quiz.js';
import {firstFrom} from './sorted_steps.js';
import {soFar, stepOf, StepPlayer} from './stepper.js';
import {byteLabels, counted, emptyPrefixLabel} from './words.js';


// Steps grouped by their cell: each(add) calls add({ i, j }, k) for each
// step k, in order; returns cell (i * columns + j) to its steps.
function byCell(columns, each) {
  const steps = new Map();
  each(({ i, j }, k) => {
    const cell = i * columns + j;
    if (!steps.has(cell)) steps.set(cell, []);
    steps.get(cell).push(k);
  });
  return steps;
}

// What a cell's marks mean, in its words, in this order.
const MarkWords = [
  ['on-stack', 'its call is open'],
  ['current', 'the cell of the step just made'],
  ['path', 'on the traced path'],
  ['chosen', 'the cell chosen'],
];

// options: those of StepPlayer, and showStack, showTree, showPicture (the
// tree drawn too, beside its outline), source (the way whose function's
// source shows: plain, memoised or rows), runsLine (the line that runs
// shown again, kept in view), quiz (whether it may ask before it tells).
export class LCSStepper extends StepPlayer {
  constructor(root, options) {
    super(root, options);
    this.buildMoves(options);
    if (options.quiz) {
      this.quiz = new Quiz(options.label, () => this.go(this.position + 1));
      this.where.before(this.quiz.root);
    }
    const panes = element('div', { class: 'stepper-panes' });
    // Panes not rendered while off the screen (content-visibility, as the
    // three ways' are) scroll their boxes once they are.
    panes.addEventListener('contentvisibilityautostatechange', (event) => {
      if (!event.skipped && this.unscrolled) this.scrollIntoPlace();
    });
    panes.appendChild(this.buildTable(root, options));
    if (options.showStack || options.showTree || options.source) {
      const right = element('div', {});
      if (options.showStack) this.buildStack(right, options);
      if (options.showTree) this.buildTree(right, options);
      if (options.source) this.buildSource(right, options);
      panes.appendChild(right);
    }
    root.append(panes);
  }

  // The moves to a step the run names, above the step's words: over the
  // current call, out of the innermost open call, to the next computation
  // of the current cell, or of a cell given by its row and column (for the
  // keyboard, as a click on the table is for the mouse).
  buildMoves(options) {
    const moves = element('div', { class: 'stepper-moves' });
    this.stepOver = element('button', { type: 'button' }, 'Step over');
    this.stepOut = element('button', { type: 'button' }, 'Step out');
    this.nextComputation = element('button', { type: 'button' }, 'Next computation of this cell');
    const until = this.buildUntil(options);
    moves.append(this.stepOver, this.stepOut, this.nextComputation, until);
    this.name(this.stepOver, 'Step over');
    this.name(this.stepOut, 'Step out');
    this.name(this.nextComputation, 'Next computation of this cell');
    this.name(until.lastChild, 'Run until it is computed');
    this.moveNote = element('p', { class: 'move-note hint', 'aria-live': 'polite' });
    this.where.before(moves);
    this.where.after(this.moveNote);
    this.stepOver.addEventListener('click', () => this.moveTo(this.stepOverTarget()));
    this.stepOut.addEventListener('click', () => this.moveTo(this.stepOutTarget()));
    this.nextComputation.addEventListener('click', () => {
      const step = this.run.replay.step(this.position - 1);
      if (this.run.tree) this.nextCallOn(step.i, step.j);
      else this.runUntil(step.i, step.j);
    });
  }

  // The form that runs until a cell given by its row and column is computed.
  buildUntil(options) {
    const until = element('form', { class: 'run-until', novalidate: '' });
    const number = (name) => element('input', {
      type: 'number',
      min: '0',
      step: '1',
      inputmode: 'numeric',
      class: 'cell-field',
      'aria-label': `The cell's ${name}, ${options.label}`
    });
    [this.untilRow, this.untilColumn] = [number('row, i'), number('column, j')];
    until.append(
        element('span', {}, 'Cell ['), this.untilRow, element('span', {}, ']['), this.untilColumn,
        element('span', {}, ']'),
        element('button', { type: 'submit' }, 'Run until it is computed'));
    until.addEventListener('submit', (event) => {
      event.preventDefault();
      const [i, j] = [this.untilRow.value.trim(), this.untilColumn.value.trim()];
      const within = (text, size) => /^\d+$/.test(text) && Number(text) < size;
      if (!within(i, this.run.rows) || !within(j, this.run.columns))
        return (
            this.moveNote.textContent = `A cell is [i][j], i from 0 to ${
                this.run.rows - 1} and j from 0 to ${this.run.columns - 1}.`);
      this.chooseCell({ i: Number(i), j: Number(j) });
      this.runUntil(Number(i), Number(j));
    });
    return until;
  }

  // The table in its scrolling box, with its caption: the left pane. A
  // cell clicked is chosen, and runs until it is computed.
  buildTable(root, options) {
    this.scroll = element('div', {
      class: 'steps-table-box',
      tabindex: '0',
      role: 'region',
      'aria-label': `${options.label}: the table, scrollable`
    });
    this.caption =
        element('p', { class: 'grid-caption', id: `${root.id || 'stepper'}-table-caption` });
    this.table = new GridView(this.scroll, this.caption, (k) => this.cellLooks(k));
    this.scroll.addEventListener('click', (event) => {
      const cell = GridView.cellOf(event.target);
      if (!cell) return;
      this.chooseCell(cell);
      this.runUntil(cell.i, cell.j);
    });
    const left = element('div', {});
    left.append(this.scroll, this.caption);
    return left;
  }

  // The call stack, in right, and the chosen frame's variables: a frame
  // chosen shows its variables, and chooses its cell.
  buildStack(right, options) {
    right.appendChild(element('p', { class: 'pane-title' }, 'The call stack, outermost first'));
    this.stack = element('ol', {
      class: 'steps-stack',
      start: '1',
      tabindex: '0',
      'aria-label': `${options.label}: the call stack, ↑ and ↓ choose a frame`
    });
    right.appendChild(this.stack);
    this.choice = new FrameChoice(this.stack, (k) => {
      const path = this.path ?? [];
      this.chosen = k < path.length - 1 ? path[k].id : null;
      if (path[k] && this.cellCalls) this.chooseCell({ i: path[k].i, j: path[k].j });
      else this.draw(this.position);
    });
    this.varsTitle = element('p', { class: 'pane-title' });
    this.vars = element('dl', { class: 'frame-vars' });
    right.append(this.varsTitle, this.vars);
  }

  // The calls so far, in right: the tree's outline, its picture where
  // options.showPicture, and the calls on the chosen cell.
  buildTree(right, options) {
    right.appendChild(
        element('p', { class: 'pane-title' }, 'The calls so far, as a tree: ▸ folded, ▾ unfolded'));
    const go = (p) => (this.pause(), this.go(p));
    const chose = (cell) => this.chooseCell(cell);
    this.treeView = new CallTreeView({
      label: options.label,
      name: (node) => `[${node.i}][${node.j}]`,
      go,
      chose: (node) => this.chooseCell({ i: node.i, j: node.j })
    });
    this.cellCalls = new CellCallsView({ label: options.label, go, chose });
    right.append(this.treeView.root);
    if (options.showPicture) {
      right.appendChild(element(
          'p', { class: 'pane-title' },
          'The calls so far, as a picture: the open calls tinted, the current one ringed, ' +
              'repeats in their cell’s colour, reads dashed'));
      this.treePicture = new CallTreePicture({ label: options.label, go, chose });
      right.appendChild(this.treePicture.root);
    }
    right.appendChild(this.cellCalls.root);
  }

  // The way's function as its file has it, in right; the line that runs
  // shown again below the step's words, if options.runsLine.
  buildSource(right, options) {
    const code = (this.code = LCSSources[options.source]);
    if (options.runsLine) {
      this.runsLine = element('p', { class: 'runs-line', 'aria-hidden': 'true' });
      this.where.after(this.runsLine);
      this.root.classList.add('with-runs-line');
    }
    right.appendChild(element(
        'p', { class: 'pane-title' },
        `${code.name} in ${code.file}: ▶ the line that runs` +
            (options.source === 'rows' ? '' : ', ⋯ where the calls around it wait')));
    this.source = element('ol', {
      class: 'steps-source',
      start: String(code.firstLine),
      tabindex: '0',
      'aria-label': `${options.label}: ${code.name}'s source`
    });
    for (const line of code.lines) this.source.appendChild(element('li', {}, line));
    right.appendChild(this.source);
  }

  build() {
    const run = this.run;
    this.treeView?.show(run.tree);
    this.treePicture?.show(run.tree, run.rows, run.columns);
    this.cellCalls?.show(run.tree, run.rows, run.columns);
    this.chosen = null;      // the frame chosen on the stack, as its tree node; null: the innermost
    this.chosenCell = null;  // the cell whose calls show at once, { i, j }, or null
    this.moveNote.textContent = '';
    this.stepOut.hidden = this.stepOver.hidden = !run.tree;
    this.caption.textContent =
        `${this.options.label}: cell [i][j], the first i bytes of X against the first j of Y; ` +
        'the small figure, how many times it has been computed';
    run.xLabels = byteLabels(run.x);
    run.yLabels = byteLabels(run.y);
    this.table.build(
        run.rows, run.columns, [emptyPrefixLabel('row', 'X'), ...run.xLabels],
        [emptyPrefixLabel('column', 'Y'), ...run.yLabels]);
  }

  // What the run holds at position: { values, counts, current (the step
  // that just happened, or null), frames }.
  at(position) {
    const run = this.run;
    const { values, counts } = run.replay.at(position);
    const current = position > 0 ? run.replay.step(position - 1) : null;
    const frames = current && run.stackAt ? run.stackAt(position - 1) : [];
    return { values, counts, current, frames };
  }

  // Draws the run at position, from its steps alone: the table first,
  // whose scroll is set before anything else changes.
  draw(position) {
    const run = this.run;
    const shown = (this.shown = this.at(position));
    const { values, counts, current, frames } = shown;
    shown.onStack = new Set(frames.map((f) => f.i * run.columns + f.j));
    shown.here = current ? current.i * run.columns + current.j : -1;
    shown.last = position === run.count;
    this.table.draw(current && { i: current.i, j: current.j }, this.fades);
    this.moveNote.textContent = '';
    const computed = counts.reduce((a, b) => a + b, 0);
    this.where.textContent = stepOf(position, run.count) +
        (current ? stepText(current, run) : 'before the first step.') +
        ` So far: ${soFar(run.stackAt ? run.callsUpTo(position) : null, computed)}.`;
    if (this.stack) this.drawStack(frames, values, current);
    this.treeView?.draw(position, true);
    this.treePicture?.draw(position);
    this.cellCalls?.draw(position);
    if (this.quiz?.asking && position !== this.askedAt) this.quiz.cancel();
    if (this.source) this.drawSource(frames, current);
    // A move that disables itself hands the focus on, as the step buttons do.
    setEnabled(
        this.stepOver, Boolean(run.tree) && this.stepOverTarget() !== null, this.back, this.play);
    setEnabled(
        this.stepOut, Boolean(run.tree) && this.stepOutTarget() !== null, this.back, this.play);
    setEnabled(this.nextComputation, Boolean(current), this.back, this.play);
    this.scrollIntoPlace();
  }

  // What cell k shows at the position drawn: its value, its count of
  // computations so far, its marks, the byte it adds to the subsequence
  // at the last step, if any, and all of these in words. A cell the run
  // never writes shows ·, once it has ended, as the LCS section marks a
  // cell never reached.
  cellLooks(k) {
    const { values, counts, onStack, here, last } = this.shown;
    const run = this.run;
    const written = values[k] !== facts.unwritten;
    const chosen = this.chosenCell && k === this.chosenCell.i * run.columns + this.chosenCell.j;
    const marks = [
      written && 'written', onStack.has(k) && 'on-stack', k === here && 'current',
      chosen && 'chosen', last && run.path?.has(k) && 'path'
    ].filter(Boolean).join(' ');
    const adds = last ? run.adds?.get(k) : undefined;
    return {
      text: written ? String(values[k]) :
          last      ? '·' :
                      '',
      count: counts[k] ? String(counts[k]) : '',
      marks,
      adds,
      title: this.cellTitle(k, values[k], counts[k], adds, last, marks)
    };
  }

  // Cell k's words: its value and computations so far, the byte it adds to
  // the subsequence, if any, and what its marks mean, as the legend says.
  cellTitle(k, value, count, adds, last, marks) {
    const columns = this.run.columns;
    const where = `[${Math.floor(k / columns)}][${k % columns}]: `;
    const marked = marks.split(' ');
    return where +
        (value !== facts.unwritten ? `${value}, computed ${counted(count, 'time')} so far` :
             last ? 'never reached' :
                    'not written yet') +
        (adds === undefined ? '' : `; the subsequence takes ${adds} here`) +
        MarkWords.filter(([mark]) => marked.includes(mark))
            .map(([, words]) => `; ${words}`)
            .join('');
  }

  drawStack(frames, values, current) {
    const line = (f) =>
        (this.source ? ` (line ${this.code.firstLine + lineOf(f, this.code)})` : '');
    // A step opens or closes one frame and changes the innermost: the
    // items of the frames around it stay as they are.
    const texts = frames.map((f) => frameText(f, values, this.run) + line(f));
    if (!texts.length) texts.push(current ? 'No call open: the run has ended.' : 'No call yet.');
    const items = this.stack.children;
    const none = !frames.length;
    while (items.length > texts.length ||
           (items.length && items[0].classList.contains('none') !== none))
      items[items.length - 1].remove();
    texts.forEach((text, k) => {
      if (k === items.length)
        this.stack.appendChild(element('li', none ? { class: 'none' } : {}, text));
      else if (items[k].textContent !== text) items[k].textContent = text;
    });
    // The chosen frame, while it is open; else the innermost.
    const path = (this.path = this.run.tree ? this.run.tree.pathAt(this.position) : []);
    let chosen = path.findIndex((node) => node.id === this.chosen);
    if (chosen < 0) (this.chosen = null), (chosen = frames.length - 1);
    this.choice.mark(chosen);
    this.drawVars(frames[chosen], path[chosen], chosen);
    this.stackChosen = chosen;
  }

  // What is scrolled into view, once everything is drawn: the chosen frame
  // and the current call, each in its own box (the table scrolls itself).
  // Each box is read to scroll it, which would lay out panes that are not
  // rendered: theirs wait till they are.
  scrollIntoPlace() {
    this.unscrolled = !this.scroll.checkVisibility({ contentVisibilityAuto: true });
    if (this.unscrolled) return;
    if (this.stack) this.scrollStack();
    this.treeView?.followCurrent();
  }

  // The chosen frame in view, else the innermost.
  scrollStack() {
    const stack = this.stack;
    const item = stack.children[this.stackChosen];
    if (this.chosen === null || !item) stack.scrollTop = stack.scrollHeight;
    else if (
        item.offsetTop < stack.scrollTop ||
        item.offsetTop + item.offsetHeight > stack.scrollTop + stack.clientHeight)
      stack.scrollTop = item.offsetTop;
  }

  // The variables of frame (its tree node, node; at depth k) at the
  // position: its arguments, the bytes it compares, what its calls
  // returned and what it wrote, each read from the recorded run.
  drawVars(frame, node, k) {
    const run = this.run;
    const tree = run.tree;
    const p = this.position;
    if (!frame) {
      this.varsTitle.textContent = 'The variables: no call open';
      return this.vars.replaceChildren();
    }
    const { i, j } = frame;
    const name = calledName(run);
    this.varsTitle.textContent = `The variables of ${name} on [${i}][${j}], frame ${k + 1}${
        k === this.path.length - 1 ? ', the innermost' : ''}`;
    const rows = [['i', String(i)], ['j', String(j)]];
    const compares = i > 0 && j > 0;
    rows.push(
        ['X[i − 1]', compares ? byteText(run.x, run.xLabels, i - 1) : 'not read: an empty prefix']);
    rows.push(
        ['Y[j − 1]', compares ? byteText(run.y, run.yLabels, j - 1) : 'not read: an empty prefix']);
    const called = (child, what) => {
      if (!child || !tree.called(child, p)) return `not yet: ${what} not called yet`;
      return tree.returned(child, p) ? String(child.value) : `not yet: ${what} runs`;
    };
    const kids = node ? node.children : [];
    const returned = node && tree.returned(node, p);
    // A call that read the table computes nothing once it has read it.
    const computes = !(node?.reused && returned);
    if (frame.branch === facts.frame.branches.twoCalls && computes) {
      rows.push(['A', called(kids[0], `${name} on [${i - 1}][${j}]`)]);
      rows.push(['B', called(kids[1], `${name} on [${i}][${j - 1}]`)]);
    }
    if (frame.branch === facts.frame.branches.match && computes)
      rows.push([`${name} on [${i - 1}][${j - 1}]`, called(kids[0], 'it')]);
    const written = !returned ? 'not yet' :
        node.reused           ? `nothing: it read ${node.value} from the table` :
                                String(node.value);
    rows.push([`Written into [${i}][${j}]`, written]);
    this.vars.replaceChildren(
        ...rows.flatMap(([name, value]) => [element('dt', {}, name), element('dd', {}, value)]));
  }

  // Chooses cell { i, j } (null: none): its calls shown at once, marked in
  // the tree and the table. A run with no calls has no cell to choose.
  chooseCell(cell) {
    if (!this.cellCalls) return;
    this.chosenCell = cell;
    this.cellCalls.choose(cell);
    this.treeView.mark(cell);
    this.treePicture?.mark(cell);
    this.draw(this.position);
  }

  // Where playing stops on its way from one position to another: at a
  // computation of the chosen cell, where the reader asked; else null.
  stopBetween(from, to) {
    const stops = [this.cellCalls?.stopBetween(from, to), this.questionAt(from) && from].filter(
        (p) => typeof p === 'number');
    return stops.length ? Math.min(...stops) : null;
  }

  // Stopped before a step it asks about: asks.
  stopped(position) {
    if (position === this.position && this.questionAt(position)) this.ask();
  }

  forwardOne() {
    if (this.questionAt(this.position)) this.ask();
    else super.forwardOne();
  }

  // Asks about the step about to happen, unless asking already.
  ask() {
    if (this.quiz.asking) return this.quiz.form.querySelector('input').focus();
    this.askedAt = this.position;
    this.quiz.ask(this.questionAt(this.position));
  }

  // The question on step k, the next to be shown, where the reader asked
  // to be asked: at a call, the way it goes; at a return, what it returns;
  // each answer the recorded run's. Null where it asks nothing.
  questionAt(k) {
    const run = this.run;
    if (!this.quiz?.on.checked || !run.stackAt || k >= run.count) return null;
    const step = run.replay.step(k);
    const cell = `[${step.i}][${step.j}]`;
    if (step.kind === facts.step.kinds.return )
      return {
        text: `The call on ${cell} is about to return. What does it write into ${cell} and return?`,
        choices: null,
        answer: step.value,
        told: `the call on ${cell} returns ${step.value}.`
      };
    if (step.kind !== facts.step.kinds.call) return null;
    const frame = run.stackAt(k).at(-1);
    return {
      text: `${calledName(run)} is called on ${cell}. Which way does it go?`,
      choices: BranchChoices,
      answer: frame.branch,
      told: `on ${cell}, ${branchText(frame, run)}.`
    };
  }

  // Where Step over goes from a call's step: past that call's return, its
  // calls run in one move; null from any other step.
  stepOverTarget() {
    const k = this.position - 1;
    const node = this.run.tree?.nodeAt(k);
    return node && node.call === k && node.end >= 0 ? node.end + 1 : null;
  }

  // Where Step out goes: past the return of the innermost call yet to
  // return; null where none is open.
  stepOutTarget() {
    const node = this.run.tree?.innermostOpen(this.position);
    return node && node.end >= 0 ? node.end + 1 : null;
  }

  moveTo(position) {
    if (position === null) return;
    this.pause();
    this.go(position);
  }

  // The steps that write cell [i][j] (a return or a fill of it), in order.
  writesOf(i, j) {
    const { run } = this;
    const scratch = {};
    run.writesOf ??= byCell(run.columns, (add) => {
      for (let k = 0; k < run.count; k++)
        if (run.replay.writes(k)) add(run.replay.step(k, scratch), k);
    });
    return run.writesOf.get(i * run.columns + j) ?? [];
  }

  // The call steps of the calls that compute cell [i][j] (those that do
  // not read it from the table), in order: the tree's computations of it.
  computationsOf(i, j) {
    const { run } = this;
    run.computationsOf ??= byCell(run.columns, (add) => {
      for (let id = 0; id < run.tree.length; id++) {
        const node = run.tree.node(id);
        if (node.computation > 0) add(node, node.call);
      }
    });
    return run.computationsOf.get(i * run.columns + j) ?? [];
  }

  // Goes to the step after the first of steps (in order) from the current
  // position on, saying so with ran(from, to); where there is none, says
  // none(from) and stays.
  runToFirst(steps, none, ran) {
    const from = this.position;
    const next = firstFrom(steps, from);
    if (next < 0) {
      this.moveNote.textContent = none(from);
      return;
    }
    this.moveTo(next + 1);
    this.moveNote.textContent = ran(from, next);
  }

  // Goes to the next step that writes cell [i][j].
  runUntil(i, j) {
    if (!this.run) return;
    this.runToFirst(
        this.writesOf(i, j),
        (from) => `[${i}][${j}] is not computed after step ${from}: the stepper stays.`,
        (from, next) =>
            `Ran from step ${from} to step ${next + 1}, where [${i}][${j}] is computed.`);
  }

  // Goes to the call that starts the next computation of cell [i][j], as
  // the tree numbers them.
  nextCallOn(i, j) {
    const calls = this.computationsOf(i, j);
    this.runToFirst(
        calls,
        (from) => `No computation of [${i}][${j}] starts after step ${from}: the stepper stays.`,
        (from, next) =>
            `Ran from step ${from} to step ${next + 1}, the call that starts computation ${
                calls.indexOf(next) + 1} of [${i}][${j}].`);
  }

  // The line the innermost call or the fill runs, and those where the
  // calls around it wait for it.
  drawSource(frames, current) {
    const code = this.code;
    const fill = current?.kind === facts.step.kinds.fill;
    const line = fill ? branchLine(this.run.branchAt(this.position - 1), code) :
        frames.length ? lineOf(frames[frames.length - 1], code) :
                        -1;
    const waiting = new Set(frames.slice(0, -1).map((f) => lineOf(f, code)));
    [...this.source.children].forEach((li, k) => {
      li.classList.toggle('runs', k === line);
      li.classList.toggle('waits', waiting.has(k));
      if (k === line) li.setAttribute('aria-current', 'step');
      else li.removeAttribute('aria-current');
    });
    if (this.runsLine)
      this.runsLine.textContent = line < 0 ?
          'No line runs: no call is open.' :
          `▶ line ${code.firstLine + line}: ${code.lines[line].trim()}`;
  }
}
