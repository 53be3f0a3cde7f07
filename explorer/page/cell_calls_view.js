// Every call a recursion's run makes on one chosen cell, at once (from its
// call tree, call_tree.js): each in call order with what it is (the tree's
// computation k of the cell, or a read of the table), the calls its
// subtree makes and where it stands at the position; what they all make
// together; the moves to the computation of the cell before and after the
// position; and a stop at each computation while the stepper plays.
//
// No call on a cell is inside another on the same cell (each call is on a
// shorter prefix than its caller's), so their subtrees add up to calls the
// run makes once each.
import {element} from './dom.js';
import {countBelow, firstFrom, lastBefore} from './sorted_steps.js';
import {counted, thousands} from './words.js';

const Listed = 40;  // calls listed at once, around the position

// The ids of tree's calls grouped by cell (i * columns + j), each group in
// call order: cell c's are ids[start[c]] to ids[start[c + 1] - 1]. Read
// from the tree's fields, with no object made per call (a run may make a
// million).
function callsByCell(tree, cells, columns) {
  const { i, j } = tree.field;
  const start = new Int32Array(cells + 1);
  for (let id = 0; id < tree.length; id++) start[i[id] * columns + j[id] + 1]++;
  for (let c = 0; c < cells; c++) start[c + 1] += start[c];
  const next = start.slice(0, cells);
  const ids = new Int32Array(tree.length);
  for (let id = 0; id < tree.length; id++) ids[next[i[id] * columns + j[id]]++] = id;
  return { start, ids };
}

// options: { label (the stepper's), go(position) (moves the stepper),
// chose(cell) (the reader chose cell { i, j }, or none: null) }.
export class CellCallsView {
  constructor(options) {
    this.options = options;
    this.root = element('div', {
      class: 'cell-calls',
      role: 'group',
      'aria-label': `${options.label}: the calls on the chosen cell`
    });
    this.title = element('p', { class: 'pane-title' });
    this.summary = element('p', { class: 'cell-calls-summary' });
    const moves = element('div', { class: 'cell-calls-moves' });
    const button = (text) => element('button', { type: 'button' }, text);
    this.previous = button('◀ Previous computation');
    this.next = button('Next computation ▶');
    this.stopLabel = element('label', {});
    this.stop = element('input', { type: 'checkbox' });
    this.stopLabel.append(this.stop, ' Stop playing at each computation');
    this.clear = button('Choose no cell');
    moves.append(this.previous, this.next, this.stopLabel, this.clear);
    this.range = element('p', { class: 'hint cell-calls-range' });
    this.list = element('ol', { class: 'cell-calls-list' });
    this.root.append(this.title, this.summary, moves, this.range, this.list);
    this.previous.addEventListener(
        'click', () => this.goTo(lastBefore(this.computations, this.position - 1)));
    this.next.addEventListener(
        'click', () => this.goTo(firstFrom(this.computations, this.position)));
    this.clear.addEventListener('click', () => this.options.chose(null));
    this.list.addEventListener('click', (event) => {
      const item = event.target.closest('button[data-step]');
      if (item) this.options.go(Number(item.dataset.step) + 1);
    });
    this.show(null, 0);
  }

  // Shows the calls of tree (a CallTree, or null) on a table of rows by
  // columns, none chosen.
  show(tree, rows, columns) {
    Object.assign(this, { tree, rows, columns });
    this.byCell = null;
    this.choose(null);
  }

  // Chooses cell (i, j), or none where cell is null.
  choose(cell) {
    this.cell = cell;
    this.stop.checked = false;
    if (!cell || !this.tree) {
      this.calls = this.callSteps = this.computations = [];
      this.root.hidden = true;
      return;
    }
    const { call, computation } = this.tree.field;
    this.byCell ??= callsByCell(this.tree, this.rows * this.columns, this.columns);
    const c = cell.i * this.columns + cell.j;
    this.calls = this.byCell.ids.subarray(this.byCell.start[c], this.byCell.start[c + 1]);
    this.callSteps = this.calls.map((id) => call[id]);
    this.computations = this.callSteps.filter((_, k) => computation[this.calls[k]] > 0);
    const name = `[${cell.i}][${cell.j}]`;
    this.title.textContent = `The calls on ${name}, the cell chosen`;
    for (const [control, words] of [
             [this.previous, 'Previous computation of the chosen cell'],
             [this.next, 'Next computation of the chosen cell'],
             [this.stop, 'Stop playing at each computation of the chosen cell'],
             [this.clear, 'Choose no cell']])
      control.setAttribute('aria-label', `${words}, ${this.options.label}`);
    this.summary.textContent = this.summaryOf(name);
    this.root.hidden = false;
    this.shown = null;
  }

  // What the calls on the cell are and make, over the whole run.
  summaryOf(name) {
    const { calls, computations } = this;
    if (!calls.length) return `The run makes no call on ${name}.`;
    const { size, computation } = this.tree.field;
    const sizes = new Set();
    let total = 0;
    for (const id of calls) {
      total += size[id] + 1;
      if (computation[id] > 0) sizes.add(size[id] + 1);
    }
    const [computed, reads] = [computations.length, calls.length - computations.length];
    const what = [
      counted(computed, 'computation'), ...(reads ? [counted(reads, 'read') + ' of the table'] : [])
    ].join(' and ');
    const built = computed === 1 ?
        ` Its one computation is a subtree of ${counted([...sizes][0], 'call')}.` :
        sizes.size === 1 ? ` Each computation is the same ${thousands([
          ...sizes
        ][0])}-call subtree, built ${counted(computed, 'time')}.` :
        computed ? ` Its computations' subtrees make from ${thousands(Math.min(...sizes))} to ${
                       counted(Math.max(...sizes), 'call')}.` :
                   '';
    const share = ((100 * total) / this.tree.length).toFixed(1);
    return `The run makes ${counted(calls.length, 'call')} on ${name}: ${what}.${
        built} All of them, with the calls inside them, make ${counted(total, 'call')}, ${
        share} % of the run's ${thousands(this.tree.length)}.`;
  }

  goTo(k) {
    if (k >= 0) this.options.go(k + 1);
  }

  // Where playing from position from to position to first reaches the call
  // that starts a computation of the cell, where the reader asked to stop
  // there; else null.
  stopBetween(from, to) {
    if (!this.stop.checked) return null;
    const k = firstFrom(this.computations, from);
    return k >= 0 && k + 1 <= to ? k + 1 : null;
  }

  // Draws the calls at position p: those around it listed.
  draw(p) {
    this.position = p;
    if (this.root.hidden) return;
    this.previous.disabled = lastBefore(this.computations, p - 1) < 0;
    this.next.disabled = firstFrom(this.computations, p) < 0;
    const calls = this.calls;
    const called = countBelow(this.callSteps, p);
    const first = Math.max(0, Math.min(called - Listed / 2, calls.length - Listed));
    const listed = Array.from(calls.subarray(first, first + Listed), (id) => this.tree.node(id));
    this.range.textContent = `By step ${thousands(p)}: ${thousands(called)} of them called.` +
        (calls.length > Listed ? ` Listed: calls ${thousands(first + 1)} to ${
                                     thousands(first + listed.length)}, around the step.` :
                                 '');
    this.list.start = first + 1;
    const texts = listed.map((node) => this.itemText(node, p));
    // The call the current step is in: open, or returning at it.
    const current = listed.map((node) => node.call < p && (node.end < 0 || node.end >= p - 1));
    const shown = `${first} ${current.indexOf(true)}\n${texts.join('\n')}`;
    if (shown === this.shown) return;
    this.shown = shown;
    this.list.replaceChildren(...listed.map((node, k) => {
      const item = element(
          'button', {
            type: 'button',
            'data-step': String(node.call),
            ...(current[k] && { 'aria-current': 'step' })
          },
          texts[k]);
      const li = element('li', {});
      li.appendChild(item);
      return li;
    }));
  }

  // A call's words: what it is, its step, the calls it makes, and where it
  // stands at position p.
  itemText(node, p) {
    const what =
        node.computation > 0 ? `computation ${thousands(node.computation)}` : 'a read of the table';
    const stands = node.call >= p     ? 'not called yet' :
        node.end < 0 || node.end >= p ? 'running' :
                                        `returned ${node.value}`;
    return `Step ${thousands(node.call + 1)}: ${what}, ${
        counted(node.size + 1, 'call')} in its subtree; ${stands}`;
  }
}
