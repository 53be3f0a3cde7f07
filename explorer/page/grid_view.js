// A table of square cells in a box that scrolls both ways, its headers kept
// in view, with only the cells that show (and a margin round them) in the
// document: a step or a scroll costs what the box shows, however large the
// table. A screen reader reads it as a table whose rows and cells say their
// place in the whole (aria-rowcount, aria-rowindex, aria-colindex).
//
// Nothing here reads layout: the cells' size is the stylesheet's --cell,
// read once, when first built; the box's size comes from a ResizeObserver and its
// scroll from its own events and the scrolls this sets.
import {element} from './dom.js';

const Margin = 2;  // rows and columns drawn beyond each edge of the box

// Keeps in parent, after the child after, one child for each index from
// first to last, in that order, as a screen reader walks them: drawn maps
// each index to its child; those outside are removed, those missing made
// by make(index).
function keepRange(parent, after, drawn, first, last, make) {
  for (const [at, child] of drawn)
    if (at < first || at > last) child.remove(), drawn.delete(at);
  for (let at = first; at <= last; at++) {
    if (!drawn.has(at)) drawn.set(at, make(at));
    const child = drawn.get(at);
    if (after.nextSibling !== child) parent.insertBefore(child, after.nextSibling);
    after = child;
  }
}

export class GridView {
  // box: the element that scrolls; caption: the element that names the
  // table; looks(k): what cell k (row-major) shows, { text, count, marks
  // (its classes), adds, title, and, where its colours are its own,
  // background and ink }.
  constructor(box, caption, looks) {
    this.box = box;
    this.looks = looks;
    this.table = element('div', { class: 'grid', role: 'table', 'aria-labelledby': caption.id });
    box.replaceChildren(this.table);
    this.size = { width: 0, height: 0 };
    this.scrolled = { left: 0, top: 0 };
    this.wanted = null;  // the cell to bring into view once the box has a size
    new ResizeObserver(([entry]) => {
      this.size = { width: entry.contentRect.width, height: entry.contentRect.height };
      this.refresh();
    }).observe(box);
    box.addEventListener('scroll', () => this.refresh(), { passive: true });
  }

  // A new table of rows by columns, headed by rowLabels and columnLabels
  // (each { text, title, byte }, the empty prefix's first), its corner
  // saying corner's text, if any; none of its cells drawn yet.
  build(rows, columns, rowLabels, columnLabels, corner = null) {
    Object.assign(this, { rows, columns, rowLabels, columnLabels });
    this.cell ??= this.cellSize();
    this.table.setAttribute('aria-rowcount', String(rows + 1));
    this.table.setAttribute('aria-colcount', String(columns + 1));
    this.table.style.width = `${(columns + 1) * this.cell}px`;
    this.table.style.height = `${(rows + 1) * this.cell}px`;
    this.head = element('div', { class: 'grid-head', role: 'row', 'aria-rowindex': '1' });
    this.head.append(
        corner ? element(
                     'div', {
                       class: 'grid-corner',
                       role: 'columnheader',
                       'aria-colindex': '1',
                       title: corner.title
                     },
                     corner.text) :
                 element('div', { class: 'grid-corner', role: 'cell', 'aria-colindex': '1' }));
    this.table.replaceChildren(this.head);
    this.rowsDrawn = new Map();   // row i: its element, whose cells, by column, are in its .cells
    this.headsDrawn = new Map();  // column j: its header
    this.box.scrollTo(0, 0);
    this.scrolled = { left: 0, top: 0 };
    this.wanted = null;
    this.window = null;
  }

  // The stylesheet's --cell for the box, in px. Read once: reading a style
  // after the page has changed makes the browser work out every style then.
  cellSize() {
    const cell = getComputedStyle(this.box).getPropertyValue('--cell').trim();
    return parseFloat(cell) *
        (cell.endsWith('rem') ? parseFloat(getComputedStyle(document.documentElement).fontSize) :
                                1);
  }

  // Draws every cell drawn from looks, after scrolling cell [i][j] (if
  // given) into view.
  draw(current) {
    this.wanted = current;
    this.bringIntoView();
    this.refresh(true);
  }

  // The scroll that shows the wanted cell clear of the headers, computed
  // from the cells' size; a box that already shows it stays.
  bringIntoView() {
    const { wanted, cell, size } = this;
    if (!wanted || !size.width) return;
    const along = (at, from, length) => {
      const [start, end] = [(at + 1) * cell, (at + 2) * cell];
      if (start < from + cell) return start - cell;
      if (end > from + length) return Math.min(end - length, start - cell);
      return from;
    };
    // As the box clamps it: no further than the table's far edge.
    const clamp = (at, count, length) => Math.max(0, Math.min(at, (count + 1) * cell - length));
    const left = clamp(along(wanted.j, this.scrolled.left, size.width), this.columns, size.width);
    const top = clamp(along(wanted.i, this.scrolled.top, size.height), this.rows, size.height);
    if (left !== this.scrolled.left || top !== this.scrolled.top) {
      this.box.scrollTo(left, top);
      this.scrolled = { left, top };
    }
    this.wanted = null;
  }

  // The rows and columns to draw: those the box shows, and a margin.
  span(from, length, count) {
    const first = Math.max(0, Math.floor(from / this.cell) - 1 - Margin);
    const last = Math.min(count - 1, Math.ceil((from + length) / this.cell) + Margin);
    return [first, last];
  }

  // Draws what the box shows now: every cell in it when redraw is true,
  // else only those that came into it.
  refresh(redraw = false) {
    if (!this.rows || !this.size.width) return;
    if (this.wanted) this.bringIntoView();
    else if (!redraw) this.scrolled = { left: this.box.scrollLeft, top: this.box.scrollTop };
    const [top, bottom] = this.span(this.scrolled.top, this.size.height, this.rows);
    const [left, right] = this.span(this.scrolled.left, this.size.width, this.columns);
    const window = [top, bottom, left, right].join();
    if (window === this.window && !redraw) return;
    this.window = window;
    this.place(top, bottom, left, right, redraw);
  }

  // Draws rows top to bottom and columns left to right, removing those
  // outside: every cell that came into view, and with redraw every cell.
  place(top, bottom, left, right, redraw) {
    const { cell, columns } = this;
    keepRange(
        this.head, this.head.firstChild, this.headsDrawn, left, right,
        (j) =>
            this.header('columnheader', this.columnLabels[j], j, { left: `${(j + 1) * cell}px` }));
    keepRange(this.table, this.head, this.rowsDrawn, top, bottom, (i) => {
      const row =
          element('div', { class: 'grid-row', role: 'row', 'aria-rowindex': String(i + 2) });
      row.style.top = `${(i + 1) * cell}px`;
      row.append(this.header('rowheader', this.rowLabels[i], -1, {}));
      row.cells = new Map();  // column j: its cell
      return row;
    });
    for (let i = top; i <= bottom; i++) {
      const row = this.rowsDrawn.get(i);
      keepRange(row, row.firstChild, row.cells, left, right, (j) => {
        const td =
            element('div', { class: 'grid-cell', role: 'cell', 'aria-colindex': String(j + 2) });
        td.append(element('span', { class: 'v' }), element('span', { class: 'n' }));
        td.style.left = `${(j + 1) * cell}px`;
        return td;
      });
      for (const [j, td] of row.cells)
        if (redraw || !td.seen) this.write(td, i * columns + j);
    }
  }

  // A row's or column's header: its label's text, and for a byte of a
  // character of several, the character over it, once, across all its
  // bytes' columns or over the first of their rows.
  header(role, label, j, style) {
    const within = label.char !== undefined;
    const th = element(
        'div', {
          class: `grid-header${label.byte ? ' byte' : ''}${within ? ' in-char' : ''}`,
          role,
          'aria-colindex': String(j + 2),
          title: label.title
        },
        within ? undefined : label.text);
    if (within) {
      if (label.span) {
        const char = element('span', { class: 'char' }, label.char);
        if (role === 'columnheader') char.style.width = `${label.span * this.cell}px`;
        th.appendChild(char);
      }
      th.appendChild(element('span', { class: 'code' }, label.text));
    }
    Object.assign(th.style, style);
    return th;
  }

  // Writes what cell k shows into td, where it differs from what it shows.
  write(td, k) {
    const seen = td.seen ?? {};
    const now = this.looks(k);
    if (seen.marks !== now.marks) td.className = `grid-cell ${now.marks}`;
    if (seen.text !== now.text) td.firstChild.textContent = now.text;
    if (seen.count !== now.count) td.lastChild.textContent = now.count;
    if (seen.adds !== now.adds) {
      if (now.adds === undefined) delete td.dataset.adds;
      else td.dataset.adds = now.adds;
    }
    if (seen.title !== now.title) td.title = now.title;
    if (seen.background !== now.background) td.style.background = now.background ?? '';
    if (seen.ink !== now.ink) td.style.color = now.ink ?? '';
    td.seen = now;
  }

  // The cell at row i and column j of the table if it is drawn, for a click.
  static cellOf(target) {
    const td = target.closest('.grid-cell');
    if (!td) return null;
    return {
      i: Number(td.parentElement.getAttribute('aria-rowindex')) - 2,
      j: Number(td.getAttribute('aria-colindex')) - 2
    };
  }
}
