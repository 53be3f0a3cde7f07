// Asking before telling: a stepper's questions on the step it is about to
// show, the reader's answer checked against the recorded run's, and the
// score kept. A question is { text, choices (for a choice: [{ value,
// text }], else null for a number), answer (the run's), told (the run's
// answer in words) }; the stepper makes them and goes on once answered.
import {element} from './dom.js';
import {thousands} from './words.js';

let quizzes = 0;

export class Quiz {
  // label: the stepper's; onAnswer(right): the reader answered, or asked to
  // be shown (right: null).
  constructor(label, onAnswer) {
    this.prefix = `quiz-${++quizzes}`;
    this.onAnswer = onAnswer;
    this.root = element('div', { class: 'quiz' });
    const toggle = element('label', { class: 'quiz-toggle' });
    this.on = element('input', { type: 'checkbox', 'aria-label': `Ask before telling, ${label}` });
    toggle.append(
        this.on,
        ' Ask before telling: at each call, the way it goes; at each return, what it returns');
    this.form = element('form', {
      class: 'quiz-question',
      novalidate: '',
      role: 'group',
      'aria-labelledby': `${this.prefix}-text`
    });
    this.text = element('p', { id: `${this.prefix}-text` });
    this.field = element('div', { class: 'quiz-field' });
    this.answerButton =
        element('button', { type: 'submit', 'aria-label': `Answer, ${label}` }, 'Answer');
    this.showButton =
        element('button', { type: 'button', 'aria-label': `Show me, ${label}` }, 'Show me');
    const buttons = element('div', { class: 'buttons' });
    buttons.append(this.answerButton, this.showButton);
    this.form.append(this.text, this.field, buttons);
    this.told = element('p', { class: 'quiz-told', 'aria-live': 'polite' });
    this.score = element('p', { class: 'quiz-score' });
    this.root.append(toggle, this.form, this.told, this.score);
    this.form.addEventListener(
        'submit', (event) => (event.preventDefault(), this.answered(this.given())));
    this.showButton.addEventListener('click', () => this.answered(null));
    this.on.addEventListener('change', () => this.reset());
    this.reset();
  }

  get asking() {
    return this.question !== null;
  }

  // A new score, and no question open.
  reset() {
    this.asked = this.right = 0;
    this.told.textContent = '';
    this.cancel();
  }

  // Drops the open question, unanswered and unscored.
  cancel() {
    this.question = null;
    this.form.hidden = true;
    this.drawScore();
  }

  // Asks question, the focus on its first field.
  ask(question) {
    this.question = question;
    this.text.textContent = question.text;
    this.field.replaceChildren(...this.fieldsOf(question));
    this.form.hidden = false;
    this.field.querySelector('input').focus();
  }

  fieldsOf(question) {
    if (!question.choices)
      return [element(
          'input',
          { type: 'number', step: '1', inputmode: 'numeric', 'aria-label': 'Your answer' })];
    return question.choices.map(({ value, text }) => {
      const label = element('label', {});
      label.append(
          element('input', { type: 'radio', name: `${this.prefix}-choice`, value: String(value) }),
          ` ${text}`);
      return label;
    });
  }

  // What the reader gave: a number or a choice's value, or undefined.
  given() {
    const chosen = this.question.choices ? this.field.querySelector('input:checked') :
                                           this.field.querySelector('input');
    const text = chosen?.value.trim() ?? '';
    return /^-?\d+$/.test(text) ? Number(text) : undefined;
  }

  // Scores the answer given (null: shown, not answered) and tells the
  // run's; an empty answer asks again.
  answered(given) {
    const question = this.question;
    if (!question) return;
    if (given === undefined) {
      this.told.textContent = question.choices ? 'Choose one of the ways first, or press Show me.' :
                                                 'Type a whole number first, or press Show me.';
      return;
    }
    const right = given === null ? null : given === question.answer;
    this.asked++;
    if (right) this.right++;
    this.told.textContent = (right               ? 'Right: ' :
                                 right === false ? 'Not this time: ' :
                                                   'Shown: ') +
        question.told;
    this.cancel();
    this.onAnswer(right);
  }

  drawScore() {
    this.score.hidden = !this.on.checked;
    this.score.textContent =
        `Score: ${thousands(this.right)} right of ${thousands(this.asked)} asked.`;
  }
}
