// The stepper: one recorded run played forwards and back, its table at each
// step (values as written, each cell's count of computations, the current
// cell marked), and, where the run is a recursion, its call stack; for the
// program's own LCS, its source with the line that runs marked. All it
// shows at a position comes from the run's recorded steps and the module's
// stack at that step, never from what was shown before.
'use strict';

// The branches and parts of a frame, as LCSSteps.h numbers them.
const FrameBranch = { empty: 0, match: 1, twoCalls: 2 };
const FramePart = { entered: 0, diagonal: 1, a: 2, b: 3, returning: 4, reusing: 5 };
const StepSpeeds = [1, 2, 5, 10, 25, 100, 500]; // steps a second
const reducedMotion = () => window.matchMedia('(prefers-reduced-motion: reduce)').matches;

const stepsElement = (tag, attributes = {}, text) => {
  const e = document.createElement(tag);
  for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, value);
  if (text !== undefined) e.textContent = text;
  return e;
};

// The line of LCS's source (LCSSource.marks) that a frame runs.
function lineOf(frame) {
  if (frame.part === FramePart.entered) return LCSSource.marks.entered;
  if (frame.part === FramePart.diagonal) return LCSSource.marks.match;
  if (frame.part === FramePart.a) return LCSSource.marks.a;
  if (frame.part === FramePart.b) return LCSSource.marks.b;
  return [LCSSource.marks.empty, LCSSource.marks.match, LCSSource.marks.larger][frame.branch];
}

// What a frame at [i][j] is, in words, given the table's values then; the
// run's labels of its bytes.
function frameText(frame, values, run) {
  const { i, j } = frame;
  const value = (a, b) => values[a * run.columns + b];
  const x = run.xLabels[i - 1]?.text;
  const y = run.yLabels[j - 1]?.text;
  const branch = [
    'an empty prefix: 0',
    `X[${i - 1}] = Y[${j - 1}] = ${x}: the diagonal plus 1`,
    `X[${i - 1}] ${x} ≠ Y[${j - 1}] ${y}: the two calls and their larger`,
  ][frame.branch];
  const part = {
    [FramePart.entered]: 'just called',
    [FramePart.diagonal]: `in its call on [${i - 1}][${j - 1}]`,
    [FramePart.a]: `in A = LCS on [${i - 1}][${j}]`,
    [FramePart.b]: `A = ${value(i - 1, j)}; in B = LCS on [${i}][${j - 1}]`,
    [FramePart.returning]: `writes ${value(i, j)} into [${i}][${j}] and returns it`,
    [FramePart.reusing]: `finds [${i}][${j}] computed: returns ${value(i, j)}`,
  }[frame.part];
  return `LCS on [${i}][${j}]: ${branch}; ${part}`;
}

// What step k did, in words.
function stepText(step) {
  const cell = `[${step.i}][${step.j}]`;
  switch (step.kind) {
    case StepKind.call: return `A call into LCS on ${cell}, ${step.depth} call${step.depth === 1 ? '' : 's'} deep.`;
    case StepKind.return: return `The call on ${cell} wrote ${step.value} there and returned it.`;
    case StepKind.reuse: return `The call on ${cell} found ${step.value} there, computed before, and returned it.`;
    default: return `Cell ${cell} filled with ${step.value}.`;
  }
}

// The controls every stepper shares, and its playing: play and pause, a
// step back and forward, a slider over the run, a speed, and their keys. A
// run has count steps; its drawing at a position is the subclass's draw.
class StepPlayer {
  // root: the element to draw in; options: { label, onMove(position) }.
  constructor(root, options) {
    this.root = root;
    this.options = options;
    this.run = null;
    this.position = 0;
    this.timer = null;
    root.classList.add('stepper');
    root.replaceChildren();
    const controls = stepsElement('div', { class: 'stepper-controls' });
    this.back = stepsElement('button', { type: 'button', 'aria-keyshortcuts': 'ArrowLeft' }, '◀ Step back');
    this.play = stepsElement('button', { type: 'button', 'aria-keyshortcuts': 'P' }, '▶ Play');
    this.forward = stepsElement('button', { type: 'button', 'aria-keyshortcuts': 'ArrowRight' }, 'Step forward ▶');
    const sliderLabel = stepsElement('label', { class: 'slider' }, 'Step ');
    this.slider = stepsElement('input', { type: 'range', min: '0', max: '0', value: '0' });
    sliderLabel.appendChild(this.slider);
    const speedLabel = stepsElement('label', {}, 'Speed ');
    this.speed = stepsElement('select', {});
    for (const s of StepSpeeds) this.speed.appendChild(stepsElement('option', { value: String(s) }, `${s} steps/s`));
    this.speed.value = '5';
    speedLabel.appendChild(this.speed);
    controls.append(this.back, this.play, this.forward, sliderLabel, speedLabel);
    this.where = stepsElement('p', { class: 'stepper-where', 'aria-live': 'polite' });
    root.append(controls, this.where);
    this.back.addEventListener('click', () => this.go(this.position - 1));
    this.forward.addEventListener('click', () => this.go(this.position + 1));
    this.play.addEventListener('click', () => (this.timer ? this.pause() : this.start()));
    this.slider.addEventListener('input', () => this.go(Number(this.slider.value)));
    this.speed.addEventListener('change', () => this.timer && (this.pause(), this.start()));
    root.addEventListener('keydown', (event) => this.key(event));
    root.hidden = true;
  }

  // Keys anywhere in the stepper but its slider and speed, which keep their
  // own: ← and → step, Home and End go to either end, P plays and pauses.
  key(event) {
    if (!this.run || event.altKey || event.ctrlKey || event.metaKey) return;
    if (event.target === this.slider || event.target === this.speed) return;
    const to = { ArrowLeft: this.position - 1, ArrowRight: this.position + 1, Home: 0, End: this.run.count }[event.key];
    if (to !== undefined) {
      event.preventDefault();
      this.pause();
      this.go(to);
    } else if (event.key === 'p' || event.key === 'P') {
      event.preventDefault();
      this.timer ? this.pause() : this.start();
    }
  }

  // Shows run (null: none) from its first position, or at position.
  show(run, position = 0) {
    this.pause();
    this.run = run;
    this.root.hidden = !run;
    if (!run) return;
    this.slider.max = String(run.count);
    this.build();
    this.go(position);
  }

  start() {
    if (!this.run || this.timer) return;
    if (this.position >= this.run.count) this.go(0);
    const speed = Number(this.speed.value);
    const interval = Math.max(1000 / speed, 40);
    const stride = Math.max(1, Math.round((speed * interval) / 1000));
    this.timer = setInterval(() => {
      this.go(this.position + stride);
      if (this.position >= this.run.count) this.pause();
    }, interval);
    this.showPlaying();
  }

  pause() {
    clearInterval(this.timer);
    this.timer = null;
    this.showPlaying();
  }

  showPlaying() {
    this.play.textContent = this.timer ? '❚❚ Pause' : '▶ Play';
    this.root.dataset.playing = String(Boolean(this.timer));
    // Each step read out while stepping by hand, not while playing.
    this.where.setAttribute('aria-live', this.timer ? 'off' : 'polite');
  }

  // Goes to position p (clamped), and draws what is there.
  go(p) {
    const run = this.run;
    this.position = Math.min(Math.max(p, 0), run.count);
    const position = this.position;
    this.slider.value = String(position);
    this.slider.setAttribute('aria-valuetext', `step ${position} of ${run.count}`);
    this.back.disabled = position === 0;
    this.forward.disabled = position === run.count;
    this.draw(position);
    this.root.dataset.position = String(position);
    this.root.classList.toggle('moving', !reducedMotion());
    if (this.options.onMove) this.options.onMove(position);
  }
}

// A run of LCS, or of either other way to its table: the table at each step
// and, for a recursion, its call stack; for the program's own LCS, its
// source. options: those of StepPlayer, and showStack, showSource.
class Stepper extends StepPlayer {
  constructor(root, options) {
    super(root, options);
    this.scroll = stepsElement('div', { class: 'scroll', tabindex: '0', 'aria-label': `${options.label}: the table, scrollable` });
    this.grid = stepsElement('table', { class: 'steps-grid' });
    this.scroll.appendChild(this.grid);
    const panes = stepsElement('div', { class: 'stepper-panes' });
    const left = stepsElement('div', {});
    left.append(this.scroll);
    panes.appendChild(left);
    if (options.showStack || options.showSource) {
      const right = stepsElement('div', {});
      if (options.showStack) {
        right.appendChild(stepsElement('p', { class: 'pane-title' }, 'The call stack, outermost first'));
        this.stack = stepsElement('ol', { class: 'steps-stack', start: '0', tabindex: '0', 'aria-label': `${options.label}: the call stack` });
        right.appendChild(this.stack);
      }
      if (options.showSource) {
        right.appendChild(stepsElement('p', { class: 'pane-title' }, 'LCS in LCSDC/LCSDC.cpp: ▶ the line that runs, ⋯ where the calls around it wait'));
        this.source = stepsElement('ol', { class: 'steps-source', start: String(LCSSource.firstLine), tabindex: '0', 'aria-label': "LCS's source" });
        for (const line of LCSSource.lines) this.source.appendChild(stepsElement('li', {}, line));
        right.appendChild(this.source);
      }
      panes.appendChild(right);
    }
    root.append(panes);
  }

  build() {
    this.root.dataset.way = this.run.way;
    this.buildGrid();
  }

  buildGrid() {
    const { run, grid } = this;
    grid.replaceChildren();
    grid.createCaption().textContent = `${this.options.label}: cell [i][j], the first i bytes of X against the first j of Y; the small figure, how many times it has been computed`;
    const head = grid.createTHead().insertRow();
    // Row 0 and column 0 stand for an empty prefix: their headers say so
    // to a screen reader, and show nothing.
    const empty = (scope, title) => {
      const th = stepsElement('th', { scope, title });
      th.appendChild(stepsElement('span', { class: 'unseen' }, 'empty prefix'));
      return th;
    };
    head.append(stepsElement('td'), empty('col', 'column 0: the empty prefix of Y'));
    run.xLabels = byteLabels(run.x);
    run.yLabels = byteLabels(run.y);
    for (const label of run.yLabels) head.appendChild(stepsElement('th', { scope: 'col', title: label.title, class: label.byte ? 'byte' : '' }, label.text));
    const body = grid.createTBody();
    this.cells = [];
    for (let i = 0; i < run.rows; i++) {
      const row = body.insertRow();
      const label = run.xLabels[i - 1];
      row.appendChild(i === 0 ? empty('row', 'row 0: the empty prefix of X') : stepsElement('th', { scope: 'row', title: label.title, class: label.byte ? 'byte' : '' }, label.text));
      for (let j = 0; j < run.columns; j++) {
        const cell = row.insertCell();
        cell.append(stepsElement('span', { class: 'v' }), stepsElement('span', { class: 'n' }));
        this.cells.push(cell);
      }
    }
  }

  // Draws the run at position, from its steps alone.
  draw(position) {
    const run = this.run;
    const { values, counts } = run.replay.at(position);
    const current = position > 0 ? stepAt(run.steps, position - 1) : null;
    const frames = current && run.stackAt ? run.stackAt(position - 1) : [];
    const onStack = new Set(frames.map((f) => f.i * run.columns + f.j));
    const here = current ? current.i * run.columns + current.j : -1;
    this.cells.forEach((cell, k) => {
      const written = values[k] !== Unwritten;
      const i = Math.floor(k / run.columns);
      const j = k % run.columns;
      cell.dataset.value = String(values[k]);
      cell.dataset.count = String(counts[k]);
      cell.firstChild.textContent = written ? String(values[k]) : '';
      cell.lastChild.textContent = counts[k] ? String(counts[k]) : '';
      cell.className = [written ? 'written' : '', onStack.has(k) ? 'on-stack' : '', k === here ? 'current' : '', run.path?.has(k) && position === run.count ? 'path' : '']
        .filter(Boolean).join(' ');
      cell.title = `[${i}][${j}]: ` + (written ? `${values[k]}, computed ${counts[k]} time${counts[k] === 1 ? '' : 's'} so far` : 'not written yet');
    });
    const computed = counts.reduce((a, b) => a + b, 0);
    const made = run.callsUpTo(position);
    this.where.textContent =
      `Step ${position} of ${run.count}: ` +
      (current ? stepText(current) : 'before the first step.') +
      ` So far: ${run.stackAt ? `${made} call${made === 1 ? '' : 's'}, ` : ''}${computed} computation${computed === 1 ? '' : 's'} of a cell.`;
    if (current) Object.assign(this.where.dataset, { kind: current.kind, i: current.i, j: current.j, depth: current.depth, value: current.value });
    else for (const key of ['kind', 'i', 'j', 'depth', 'value']) delete this.where.dataset[key];
    if (this.stack) {
      this.stack.replaceChildren(...frames.map((f) => stepsElement('li', {}, frameText(f, values, run) + (this.source ? ` (line ${LCSSource.firstLine + lineOf(f)})` : ''))));
      if (!frames.length) this.stack.appendChild(stepsElement('li', { class: 'none' }, current ? 'No call open: the run has ended.' : 'No call yet.'));
      this.stack.dataset.frames = JSON.stringify(frames.map((f) => [f.i, f.j, f.branch, f.part]));
      this.stack.scrollTop = this.stack.scrollHeight; // the innermost in view
    }
    if (this.source) {
      // The line the innermost call runs, and those where the calls
      // around it wait for it.
      const line = frames.length ? lineOf(frames[frames.length - 1]) : -1;
      const waiting = new Set(frames.slice(0, -1).map(lineOf));
      [...this.source.children].forEach((li, k) => {
        li.classList.toggle('runs', k === line);
        li.classList.toggle('waits', waiting.has(k));
        if (k === line) li.setAttribute('aria-current', 'step');
        else li.removeAttribute('aria-current');
      });
      this.source.dataset.line = String(line < 0 ? '' : LCSSource.firstLine + line);
    }
  }
}
