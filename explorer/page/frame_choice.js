// A call stack's frames as a list box: a click, or ↑ and ↓ with the focus
// on the stack, chooses the frame whose variables show. The stack keeps the
// focus itself (aria-activedescendant), so that redrawing its frames at
// each step takes nothing from the reader; ← → Home and End stay the
// stepper's.
let lists = 0;

export class FrameChoice {
  // list: the stack's ol, redrawn by its stepper; choose(k): the frame at
  // index k (outermost 0) chosen by the reader.
  constructor(list, choose) {
    this.list = list;
    this.prefix = `frame-${++lists}`;
    this.chosen = -1;
    list.addEventListener('click', (event) => {
      const li = event.target.closest('li[role="option"]');
      if (li && list.contains(li)) choose(Number(li.dataset.frame));
    });
    list.addEventListener('keydown', (event) => {
      const to = { ArrowUp: this.chosen - 1, ArrowDown: this.chosen + 1 }[event.key];
      if (to === undefined || event.altKey || event.ctrlKey || event.metaKey || this.chosen < 0)
        return;
      event.preventDefault();
      const count = list.querySelectorAll('li[role="option"]').length;
      choose(Math.min(Math.max(to, 0), count - 1));
    });
  }

  // Marks frame k of the items just drawn as the chosen one (-1: none, the
  // list then holding no frame).
  mark(k) {
    const list = this.list;
    const items = [...list.children].filter((li) => !li.classList.contains('none'));
    this.chosen = items.length ? k : -1;
    if (!items.length) {
      list.removeAttribute('role');
      list.removeAttribute('aria-activedescendant');
      return;
    }
    list.setAttribute('role', 'listbox');
    // Only what differs is written: the items stay from step to step.
    items.forEach((li, f) => {
      if (li.dataset.frame !== String(f)) {
        li.id = `${this.prefix}-${f}`;
        li.dataset.frame = String(f);
        li.setAttribute('role', 'option');
      }
      if (li.getAttribute('aria-selected') !== String(f === k))
        li.setAttribute('aria-selected', String(f === k));
      li.classList.toggle('chosen', f === k);
    });
    list.setAttribute('aria-activedescendant', items[k].id);
  }
}
