// A table of square cells in a box that scrolls both ways, its headers kept
// in view. Only the rows and columns that show (and a margin round them)
// are drawn: their squares painted on one canvas that covers just them, and
// over each square an empty element, kept and moved as the box scrolls,
// that says its place and its words. A screen reader reads it as a table
// whose rows and cells say their place in the whole (aria-rowcount,
// aria-rowindex, aria-colindex), each cell named by its words, which a
// pointer shows too. A step costs the painting of the cells that changed
// and the words that changed: no cell's style or layout, which cost a
// browser more than the painting of all of them.
//
// Nothing here reads layout: the cells' size is the stylesheet's --cell,
// and their colours its variables, read once, when first built; the box's
// size comes from a ResizeObserver and its scroll from its own events and
// the scrolls this sets.
import {element, keepChildren} from './dom.js';
import {coloursOf, Fade, fading, inksOf, keyOf, paintCells} from './grid_paint.js';

const Margin = 1;  // rows and columns drawn beyond each edge of the box

// Keeps in elements (those drawn, in order) count of them: the last
// removed, or new ones made by make() and put in place by add(e).
function fit(elements, count, make, add) {
  while (elements.length > count) elements.pop().remove();
  while (elements.length < count) {
    const e = make();
    add(e);
    elements.push(e);
  }
}

export class GridView {
  // box: the element that scrolls; caption: the element that names the
  // table; looks(k): what cell k (row-major) shows, { text, count, marks
  // (those of grid_paint.js), adds, title (its words), and, where its
  // colours are its own, background and ink }.
  constructor(box, caption, looks) {
    this.box = box;
    this.looks = looks;
    this.table = element('div', { class: 'grid', role: 'table', 'aria-labelledby': caption.id });
    this.canvas = element('canvas', { class: 'grid-paint', 'aria-hidden': 'true' });
    box.replaceChildren(this.table);
    this.size = { width: 0, height: 0 };
    this.scrolled = { left: 0, top: 0 };
    this.wanted = null;      // the cell to bring into view once the box has a size
    this.fades = new Map();  // cell k: { from, to, start } while its colour changes
    new ResizeObserver(([entry]) => {
      this.size = { width: entry.contentRect.width, height: entry.contentRect.height };
      this.refresh();
    }).observe(box);
    box.addEventListener('scroll', () => this.refresh(), { passive: true });
    this.table.addEventListener('pointerover', (event) => this.point(event.target));
  }

  // A cell's words are its name (aria-label), and its tooltip once pointed
  // at: a title written into every cell at each draw would make the browser
  // work out each one's style again.
  point(target) {
    const td = target.closest?.('.grid-cell') ?? null;
    if (this.pointed && this.pointed !== td) this.pointed.removeAttribute('title');
    this.pointed = td;
    if (td && td.title !== td.words) td.title = td.words;
  }

  // A new table of rows by columns, headed by rowLabels and columnLabels
  // (each { text, title, byte }, the empty prefix's first), its corner
  // saying corner's text, if any; none of its cells drawn yet.
  build(rows, columns, rowLabels, columnLabels, corner = null) {
    Object.assign(this, { rows, columns, rowLabels, columnLabels });
    this.cell ??= this.cellSize();
    this.inks ??= inksOf(this.box, this.table);
    this.table.setAttribute('aria-rowcount', String(rows + 1));
    this.table.setAttribute('aria-colcount', String(columns + 1));
    this.table.style.width = `${this.extent(columns)}px`;
    this.table.style.height = `${this.extent(rows)}px`;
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
    this.table.replaceChildren(this.canvas, this.head);
    this.rowsDrawn = [];  // the rows drawn, top to bottom, each with its .cells
    this.headers = { rows: [], columns: [] };  // each header made, kept for the next time it shows
    this.painted = new Map();                  // cell k as the canvas shows it: paint()'s shown
    this.fades.clear();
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

  // The table's length across its headers and count rows (or columns) of
  // cells, in px, with a pixel to spare: the canvas puts each cell's edges
  // on the screen's pixels, and the last row's bottom line, or the last
  // column's right, may fall on a pixel that the cells' length only enters.
  extent(count) {
    return (count + 1) * this.cell + 1;
  }

  // Draws every cell drawn from looks, after scrolling cell [i][j] (if
  // given) into view; with fade, each cell whose colour changes takes Fade
  // ms to change it.
  draw(current, fade = false) {
    this.wanted = current;
    this.fade = fade;
    this.bringIntoView();
    this.refresh(true);
    this.fade = false;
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
    // As the box clamps it: no further than the table's far edge, and on
    // the screen's pixels, so that its scroll event finds it where it was put.
    const ratio = window.devicePixelRatio || 1;
    const clamp = (at, count, length) =>
        Math.round(Math.max(0, Math.min(at, this.extent(count) - length)) * ratio) / ratio;
    const left = clamp(along(wanted.j, this.scrolled.left, size.width), this.columns, size.width);
    const top = clamp(along(wanted.i, this.scrolled.top, size.height), this.rows, size.height);
    if (left !== this.scrolled.left || top !== this.scrolled.top) {
      this.scrolled = { left, top };
      this.scrollLater();
    }
    this.wanted = null;
  }

  // Gives the box the scroll worked out once the handler that asked for it
  // has made its other writes: a box's scroll, written, has the browser lay
  // out what is not yet, and the page would be laid out before them and
  // again after.
  scrollLater() {
    if (this.scrollPending) return;
    this.scrollPending = true;
    queueMicrotask(() => {
      this.scrollPending = false;
      this.box.scrollTo(this.scrolled.left, this.scrolled.top);
    });
  }

  // The rows and columns to draw: those the box shows below and right of
  // its headers, and a margin. Row (or column) at covers from (at + 1) to
  // (at + 2) cells into the table, the headers the box's first cell.
  span(from, length, count) {
    const first = Math.max(0, Math.floor(from / this.cell) - Margin);
    const last = Math.min(count - 1, Math.ceil((from + length) / this.cell) - 2 + Margin);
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

  // Draws rows top to bottom and columns left to right. Each row's and
  // cell's element is kept and given the place of one that shows, so that
  // a scroll or a jump across the table moves elements rather than making
  // them; each header, once made, is kept for the next time it shows.
  place(top, bottom, left, right, redraw) {
    const { cell, headers } = this;
    // The column headers in view after the corner, in order, as a screen
    // reader walks them.
    const heads = [];
    for (let j = left; j <= right; j++)
      heads.push(
          headers.columns[j] ??= this.header(
              'columnheader', this.columnLabels[j], j, { left: `${(j + 1) * cell}px` }));
    keepChildren(this.head, heads, this.head.firstChild);
    const made = () => {
      const row = element('div', { class: 'grid-row', role: 'row' });
      row.cellsBox = row.appendChild(element('div', { class: 'grid-cells' }));
      row.cells = [];
      return row;
    };
    fit(this.rowsDrawn, bottom - top + 1, made, (row) => this.table.appendChild(row));
    this.rowsDrawn.forEach((row, r) => this.placeRow(row, top + r, left, right - left + 1));
    this.paint(top, bottom, left, right, redraw);
  }

  // Gives row the place of row i, its header and count cells from column
  // left. A cell's place in its row's box is its place in the window, so
  // that a move of the window moves each row's box, not each cell.
  placeRow(row, i, left, count) {
    const { cell } = this;
    if (row.i !== i) {
      row.i = i;
      row.setAttribute('aria-rowindex', String(i + 2));
      row.style.top = `${(i + 1) * cell}px`;
      const head = (this.headers.rows[i] ??= this.header('rowheader', this.rowLabels[i], -1, {}));
      // Another row may have taken its header already.
      if (row.head?.parentNode === row) row.head.remove();
      row.prepend((row.head = head));
    }
    const kept = row.left === left ? Math.min(row.cells.length, count) : 0;
    const td = (c) =>
        element('div', { class: 'grid-cell', role: 'cell', style: `left: ${c * cell}px` });
    fit(row.cells, count, () => td(row.cells.length), (e) => row.cellsBox.appendChild(e));
    if (!kept) row.cellsBox.style.left = `${(left + 1) * cell}px`;
    row.left = left;
    for (let c = kept; c < count; c++)
      row.cells[c].setAttribute('aria-colindex', String(left + c + 2));
  }

  // Paints the cells from row top to bottom and column left to right, with
  // redraw each as looks has it now, else as last painted, and writes each
  // one's words: only those that changed, unless the canvas moved. A cell
  // whose colour changes in a draw that fades starts its fade.
  paint(top, bottom, left, right, redraw) {
    const moved = this.fitCanvas(top, bottom, left, right);
    const [was, now, changed] = [this.painted, performance.now(), []];
    this.painted = new Map();
    if (redraw && !this.fade) this.fades.clear();
    for (let i = top; i <= bottom; i++) {
      const cells = this.rowsDrawn[i - top].cells;
      for (let j = left; j <= right; j++) {
        const k = i * this.columns + j;
        const before = was.get(k);
        const looks = redraw || !before ? this.looks(k) : before.looks;
        const td = cells[j - left];
        if (td.words !== looks.title) {
          td.setAttribute('aria-label', (td.words = looks.title));
          if (td === this.pointed) td.title = td.words;
        }
        const colours = coloursOf(looks, this.inks);
        const to = colours.fill;
        if (this.fade && before && before.fill !== to)
          this.fades.set(k, { from: before.fill, to, start: now });
        else if (!before) this.fades.delete(k);
        const fade = this.fades.get(k);
        const fill = fade ? fading(fade.from, fade.to, now - fade.start) : to;
        const shown = { looks, colours, fill, i, j, key: `${keyOf(looks)}|${fill}` };
        this.painted.set(k, shown);
        if (moved || before?.key !== shown.key) changed.push(k);
      }
    }
    this.paintCells(changed, moved);
    if (this.fades.size) this.faded ??= requestAnimationFrame((t) => this.tick(t));
  }

  // Each frame while cells fade, paints them in the colour they reach.
  tick(time) {
    this.faded = undefined;
    const changed = [];
    for (const [k, { from, to, start }] of this.fades) {
      const painted = this.painted.get(k);
      if (painted) painted.fill = fading(from, to, time - start), changed.push(k);
      if (!painted || time - start >= Fade) this.fades.delete(k);
    }
    this.paintCells(changed, false);
    if (this.fades.size) this.faded = requestAnimationFrame((t) => this.tick(t));
  }

  // The edges of row or column at, from the canvas's origin, in px, on the
  // screen's pixels: each cell covers whole pixels, and two cells none in
  // common, so that one is painted again without touching its neighbours.
  edges(at, from) {
    const edge = (n) => Math.round((n - from) * this.cell * this.ratio) / this.ratio;
    return [edge(at), edge(at + 1)];
  }

  // Paints the cells ks as this.painted has them (all of them afresh where
  // moved). Each square is opaque and covers the one it replaces. Painted
  // straight onto the page's canvas: its first font brings the page's
  // styles up to date, which costs little as a stepper draws its table
  // before anything else a step changes, and less than a copy from off
  // the page of every cell a jump paints.
  paintCells(ks, moved) {
    const ctx = this.canvas.getContext('2d');
    const { ratio, origin, inks } = this;
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    if (moved) ctx.clearRect(0, 0, this.canvas.width / ratio, this.canvas.height / ratio);
    paintCells(
        ctx, ks.map((k) => {
          const { looks, colours, fill, i, j } = this.painted.get(k);
          const [[x, right], [y, bottom]] = [this.edges(j, origin.j), this.edges(i, origin.i)];
          const first = { row: i === 0, column: j === 0 };
          return { looks, x, y, width: right - x, height: bottom - y, ...colours, first, fill };
        }),
        inks);
  }

  // The canvas moved and sized to cover the cells from row top to bottom
  // and column left to right, at the screen's pixels; returns whether it
  // moved (and so shows none of them yet).
  fitCanvas(top, bottom, left, right) {
    const { cell, canvas } = this;
    const ratio = window.devicePixelRatio || 1;
    const [w, h] = [right - left + 1, bottom - top + 1].map((n) => Math.round(n * cell * ratio));
    const origin = { i: top, j: left };
    const moved = ratio !== this.ratio || this.origin?.i !== top || this.origin.j !== left ||
        canvas.width !== w || canvas.height !== h;
    if (canvas.width !== w || canvas.height !== h) {
      Object.assign(canvas, { width: w, height: h });
      Object.assign(canvas.style, { width: `${w / ratio}px`, height: `${h / ratio}px` });
    }
    Object.assign(canvas.style, { left: `${(left + 1) * cell}px`, top: `${(top + 1) * cell}px` });
    Object.assign(this, { origin, ratio });
    return moved;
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

  // The cell at row i and column j of the table if it is drawn, for a click.
  static cellOf(target) {
    const td = target.closest('.grid-cell');
    if (!td) return null;
    return {
      i: Number(td.closest('.grid-row').getAttribute('aria-rowindex')) - 2,
      j: Number(td.getAttribute('aria-colindex')) - 2
    };
  }
}
