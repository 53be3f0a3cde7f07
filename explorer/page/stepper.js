// The controls every stepper shares, and its playing: play and pause, a
// step back and forward, a slider over the run, a speed, and their keys. A
// run has count steps; what a stepper draws at a position is its subclass's
// draw, from the run alone.
import {element, setEnabled} from './dom.js';
import {counted, thousands} from './words.js';

const StepSpeeds = [1, 2, 5, 10, 25, 100, 500];  // steps a second
let motionQuery = null;
const reducedMotion = () =>
    (motionQuery ??= window.matchMedia('(prefers-reduced-motion: reduce)')).matches;
// The most steps a move may span for what it changes to fade in: a step,
// or a tick of play at any speed; a jump changes too much at once, in a
// large table thousands of cells, to fade them all.
const Fading = 25;

export class StepPlayer {
  // root: the element to draw in; options: { label, onMove(position) }.
  constructor(root, options) {
    this.root = root;
    this.options = options;
    this.run = null;
    this.position = 0;
    this.timer = null;
    root.classList.add('stepper');
    root.replaceChildren();
    const controls = element('div', { class: 'stepper-controls' });
    this.back =
        element('button', { type: 'button', 'aria-keyshortcuts': 'ArrowLeft' }, '◀ Step back');
    this.play = element('button', { type: 'button', 'aria-keyshortcuts': 'P' }, '▶ Play');
    this.forward =
        element('button', { type: 'button', 'aria-keyshortcuts': 'ArrowRight' }, 'Step forward ▶');
    const sliderLabel = element('label', { class: 'slider' }, 'Step ');
    this.slider = element('input', { type: 'range', min: '0', max: '0', value: '0' });
    sliderLabel.appendChild(this.slider);
    const speedLabel = element('label', {}, 'Speed ');
    this.speed = element('select', {});
    for (const s of StepSpeeds)
      this.speed.appendChild(element('option', { value: String(s) }, `${counted(s, 'step')}/s`));
    this.speed.value = '5';
    speedLabel.appendChild(this.speed);
    controls.append(this.back, this.play, this.forward, sliderLabel, speedLabel);
    // Each control named for its stepper too: a page holds several.
    for (const [control, name] of [
             [this.back, this.back.textContent], [this.play, this.play.textContent],
             [this.forward, this.forward.textContent], [this.slider, 'Step'],
             [this.speed, 'Speed']])
      this.name(control, name);
    this.where = element('p', { class: 'stepper-where', 'aria-live': 'polite' });
    root.append(controls, this.where);
    this.back.addEventListener('click', () => this.go(this.position - 1));
    this.forward.addEventListener('click', () => this.forwardOne());
    this.play.addEventListener('click', () => this.toggle());
    this.slider.addEventListener('input', () => this.go(Number(this.slider.value)));
    this.speed.addEventListener('change', () => this.timer && (this.pause(), this.start()));
    root.addEventListener('keydown', (event) => this.key(event));
    root.hidden = true;
  }

  // Keys anywhere in the stepper: ← and → step, Home and End go to either
  // end, P plays and pauses. The slider keeps its own arrows, Home and End,
  // which move it alike; the speed keeps every key but P, a field every
  // key. A key a view inside the stepper handled (its call tree's) is its
  // own.
  key(event) {
    if (!this.run || event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey)
      return;
    if (event.target.matches('input:not([type="range"])')) return;
    if (event.key === 'p' || event.key === 'P') {
      event.preventDefault();
      return this.toggle();
    }
    if (event.target === this.slider || event.target === this.speed) return;
    const to = {
      ArrowLeft: this.position - 1,
      ArrowRight: this.position + 1,
      Home: 0,
      End: this.run.count
    }[event.key];
    if (to === undefined) return;
    event.preventDefault();
    this.pause();
    if (event.key === 'ArrowRight') this.forwardOne();
    else this.go(to);
  }

  toggle() {
    if (this.timer) this.pause();
    else this.start();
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

  // Plays from the position: each frame goes to the step the speed has
  // reached since play began, drawing once however many steps that is, so
  // that the speed holds where a draw takes longer than a step's time. A
  // stepper whose section is hidden pauses.
  start() {
    if (!this.run || this.timer) return;
    if (this.position >= this.run.count) this.go(0);
    const speed = Number(this.speed.value);
    const [from, began] = [this.position, performance.now()];
    const frame = (now) => {
      if (this.root.closest('[hidden]')) return this.pause();
      const due = from + Math.floor(((now - began) * speed) / 1000);
      const stop = due > this.position ? this.stopBetween(this.position, due) : null;
      if (stop !== null) return this.go(stop), this.pause(), this.stopped(stop);
      if (due > this.position) this.go(due);
      if (this.position >= this.run.count) return this.pause();
      this.timer = requestAnimationFrame(frame);
    };
    this.timer = requestAnimationFrame(frame);
    this.showPlaying();
  }

  // Where playing from position from to position to must stop first, or
  // null: none here; a stepper's own stops, and what it does once stopped
  // there, are its subclass's.
  stopBetween() {
    return null;
  }

  stopped() {}

  // One step forward, as the button and → take it.
  forwardOne() {
    this.go(this.position + 1);
  }

  pause() {
    cancelAnimationFrame(this.timer);
    this.timer = null;
    this.showPlaying();
  }

  // Names control by its words and this stepper's label.
  name(control, words) {
    control.setAttribute('aria-label', `${words}, ${this.options.label}`);
  }

  showPlaying() {
    this.play.textContent = this.timer ? '❚❚ Pause' : '▶ Play';
    this.name(this.play, this.play.textContent);
    // Each step read out while stepping by hand, not while playing.
    this.where.setAttribute('aria-live', this.timer ? 'off' : 'polite');
  }

  // Goes to position p (clamped), and draws what is there. A step button
  // that disables itself at either end hands the focus to the other.
  go(p) {
    const run = this.run;
    const from = this.position;
    this.position = Math.min(Math.max(p, 0), run.count);
    const position = this.position;
    this.slider.value = String(position);
    this.slider.setAttribute(
        'aria-valuetext', `step ${thousands(position)} of ${thousands(run.count)}`);
    const [atStart, atEnd] = [position === 0, position === run.count];
    if (!atStart) this.back.disabled = false;
    if (!atEnd) this.forward.disabled = false;
    setEnabled(this.back, !atStart, this.forward, this.play);
    setEnabled(this.forward, !atEnd, this.back, this.play);
    // Whether what this move changes fades in, for the subclass's draw.
    this.fades = Math.abs(position - from) <= Fading && !reducedMotion();
    this.draw(position);
    if (this.options.onMove) this.options.onMove(position);
  }
}

// "Step p of n: " for a stepper's words.
export const stepOf = (position, count) => `Step ${thousands(position)} of ${thousands(count)}: `;
export const soFar = (made, computed) => [made === null ? null : counted(made, 'call'),
                                          counted(computed, 'computation') + ' of a cell']
                                             .filter(Boolean)
                                             .join(', ');
