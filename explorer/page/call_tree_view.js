// A stepper's call tree (call_tree.js) at a position, as a WAI-ARIA tree:
// the calls made so far, each with its cell, its value once it has
// returned, and whether it repeats a computation or reads the table; the
// open calls and the current step's call marked. The calls open at the
// position unfold by themselves, the others stay folded unless the reader
// unfolds them. Past Limit nodes besides the open calls' own calls, the
// calls the reader unfolded stay folded, and the view says so.
//
// The tree is a flat list of rows, each treeitem with its aria-level,
// aria-setsize and aria-posinset, in a box as high as all of them; only
// the rows in or near the box's view have elements in it, below a padding
// as high as the rows above them, and the reader's node, placed apart
// where it is out of view (so that the focus survives each step). A row is RowEm of
// the box's font high, so that where a row is follows from its index, and
// a step reads no layout: the box's scroll and size are kept as its scroll
// events and a ResizeObserver report them, and as follow() and
// writeScroll() write the scroll. A node's element, once made, is kept
// for the run.
import {element, keepChildren} from './dom.js';
import {counted, thousands} from './words.js';

const Limit = 1000;
// thousands(), but for the many values a step draws, which are mostly
// under 1,000: formatting each by the locale costs a step tens of ms.
const valueText = (n) => (n > -1000 && n < 1000 ? String(n) : thousands(n));
const Zooms = [0.7, 0.85, 1, 1.2, 1.45];
const RowEm = 1.5;
const IndentEm = 1.65;
const Margin = 12;  // rows drawn past the view, above and below
let views = 0;

// options: { label (the stepper's), name(node) (a call's cell, in words),
// go(position) (moves the stepper), chose(node) (the reader went to node) }.
export class CallTreeView {
  constructor(options) {
    this.options = options;
    this.prefix = `call-tree-${++views}`;
    this.root = element('div', { class: 'call-tree' });
    const tools = element('div', { class: 'tree-tools' });
    // Each tool named for its stepper's tree too: a page holds several.
    const tool = (text, name = text) =>
        element('button', { type: 'button', 'aria-label': `${name}, ${options.label}` }, text);
    this.unfoldAll = tool('Unfold all');
    this.foldAll = tool('Fold to the open calls');
    this.zoomOut = tool('−', 'Zoom the tree out');
    this.zoomIn = tool('+', 'Zoom the tree in');
    tools.append(this.unfoldAll, this.foldAll, this.zoomOut, this.zoomIn);
    this.note = element('p', { class: 'tree-note' });
    this.box = element('div', { class: 'tree-scroll' });
    this.tree = element(
        'div', { role: 'tree', 'aria-label': `${options.label}: the calls so far, as a tree` });
    // The stylesheet sizes the rows and spaces their guides by these, as
    // follow() and drawRow() place them.
    this.tree.style.setProperty('--tree-row', `${RowEm}em`);
    this.tree.style.setProperty('--tree-indent', `${IndentEm}em`);
    this.empty = element('p', { class: 'tree-empty' }, 'No call yet.');
    this.box.append(this.tree, this.empty);
    this.root.append(tools, this.note, this.box);
    this.zoom = 2;
    this.unfoldAll.addEventListener('click', () => this.setFolding(true));
    this.foldAll.addEventListener('click', () => this.setFolding(false));
    this.zoomOut.addEventListener('click', () => this.setZoom(this.zoom - 1));
    this.zoomIn.addEventListener('click', () => this.setZoom(this.zoom + 1));
    this.tree.addEventListener('click', (event) => this.clicked(event));
    this.tree.addEventListener('keydown', (event) => this.key(event));
    this.seen = { top: 0, left: 0, height: 600, width: 600, font: 0 };
    this.unwritten = null;  // which of seen's scroll, x or y, the box is yet to be given
    this.box.addEventListener('scroll', () => this.scrolled());
    new ResizeObserver(([entry]) => {
      this.seen.height = entry.contentRect.height;
      this.seen.width = entry.contentRect.width;
      this.render();
    }).observe(this.box);
    this.tree.addEventListener('focusin', (event) => {
      const node = this.nodeOf(event.target);
      if (node) this.setActive(node.id, false);
    });
    this.setZoom(this.zoom);
    this.show(null);
  }

  // Shows tree (a CallTree, or null), folded to its open calls.
  show(tree) {
    this.callTree = tree;
    this.items = new Map();     // node id to its element, once made
    this.lengths = new Map();   // node id to its words' length (wordsLength)
    this.folded = new Set();    // nodes the reader folded
    this.unfolded = new Set();  // and unfolded
    this.all = false;           // every node unfolded but those folded
    this.active = null;         // the node that takes the focus
    this.tabStop = null;        // and its element
    this.chosenCell = null;     // the cell whose calls are marked, { i, j }, or null
    this.position = 0;
    this.rows = [];          // the rows drawn at position, in order
    this.rowOf = new Map();  // node id to its row's index
    this.tree.replaceChildren();
  }

  setFolding(all) {
    this.all = all;
    this.folded.clear();
    this.unfolded.clear();
    this.draw(this.position, true);
    this.followCurrent();
  }

  setZoom(zoom) {
    this.zoom = Math.min(Math.max(zoom, 0), Zooms.length - 1);
    this.box.style.setProperty('--tree-zoom', String(Zooms[this.zoom]));
    this.zoomOut.disabled = this.zoom === 0;
    this.zoomIn.disabled = this.zoom === Zooms.length - 1;
    this.seen.font = 0;
    this.render();
  }

  // The box's font size in px, read from its style (not its layout) once
  // a zoom; 0 while the box is not in the page, which has no style for it
  // (its ResizeObserver draws it once it is).
  font() {
    if (!this.seen.font) {
      const style = getComputedStyle(this.box);
      this.seen.font = parseFloat(style.fontSize) || 0;
      this.seen.tallest = parseFloat(style.maxHeight) || 0;
    }
    return this.seen.font;
  }

  // Whether node shows its calls: where it is open, unless the reader
  // folded it; elsewhere where the reader unfolded it, or all of them.
  unfoldedAt(node) {
    if (this.folded.has(node.id)) return false;
    return this.all || this.unfolded.has(node.id) || this.open.has(node.id);
  }

  // The element of node, made the first time it is drawn.
  item(node) {
    let li = this.items.get(node.id);
    if (li) return li;
    li = element('div', {
      role: 'treeitem',
      tabindex: '-1',
      id: `${this.prefix}-${node.id}`,
      'aria-labelledby': `${this.prefix}-${node.id}-name`
    });
    li.dataset.node = String(node.id);
    const row = element('span', { class: 'tree-row' });
    row.append(
        element('span', { class: 'tree-toggle', 'aria-hidden': 'true' }),
        element('span', { id: `${this.prefix}-${node.id}-name`, class: 'tree-name' }));
    li.appendChild(row);
    li.shown = '';
    this.items.set(node.id, li);
    return li;
  }

  // Works out the tree's rows at position p and draws those in view: with
  // follow, those of the view that shows its current call, which
  // followCurrent() then scrolls the box to.
  draw(p, follow = false) {
    this.position = p;
    const tree = this.callTree;
    if (!tree) return;
    const focused = this.tree.contains(document.activeElement);
    this.open = new Set(tree.pathAt(p).map((n) => n.id));
    this.current = tree.nodeAt(p - 1);
    this.budget = Limit;
    this.capped = 0;
    this.rows = [];
    this.rowOf = new Map();
    const root = tree.root;
    const hasCalls = root && tree.called(root, p);
    this.tree.hidden = !hasCalls;
    this.empty.hidden = Boolean(hasCalls);
    if (hasCalls) this.addRows([root], 1, p);
    this.tree.style.minWidth = this.leastWidth();
    const made = tree.calledBy[p];
    this.note.textContent =
        `${counted(made, 'call')} so far, of ${counted(tree.length, 'call')} in the run` +
        (this.capped ? `; ${counted(this.capped, 'call')} left folded, past the ${
                           thousands(Limit)} the tree draws at once.` :
                       '.');
    // The focus, and the tab stop, stay on the reader's node while it is
    // drawn; else they go to the current call.
    let active = this.active !== null && focused ? this.active : this.current?.id ?? null;
    while (active !== null && !this.rowOf.has(active))
      active = tree.node(active).parent?.id ?? null;
    if (active === null && hasCalls) active = root.id;
    this.active = active;
    this.stepped = true;
    this.drawNearSoon();
    if (follow) this.aimAt(this.currentRow());
    this.render();
    this.setActive(active, focused);
  }

  // Adds a row for each of nodes, at aria-level level, and the rows of the
  // calls each shows, in preorder.
  addRows(nodes, level, p) {
    const tree = this.callTree;
    nodes.forEach((node, k) => {
      const kids = tree.childrenAt(node, p);
      let unfolded = kids.length > 0 && this.unfoldedAt(node);
      if (unfolded && !this.open.has(node.id) && this.budget < kids.length) {
        unfolded = false;
        this.capped += tree.descendantsAt(node, p);
      }
      this.rowOf.set(node.id, this.rows.length);
      this.rows.push({ node, level, kids: kids.length, unfolded, at: k + 1, of: nodes.length });
      if (!unfolded) return;
      if (!this.open.has(node.id)) this.budget -= kids.length;
      this.addRows(kids, level + 1, p);
    });
  }

  // A row's marks (its classes), its words, and its fold sign.
  describe(row) {
    const tree = this.callTree;
    const { node, kids, unfolded } = row;
    const { returned, below } = this.state(row);
    const marks = [
      'tree-node',
      this.open.has(node.id) && 'open',
      node === this.current && 'current',
      this.onChosen(node) && 'on-chosen',
      tree.isRepeat(node) && 'repeat',
      node.reused && returned && 'reused',
      returned && 'returned',
    ].filter(Boolean).join(' ');
    return {
      marks,
      name: this.nameOf(node, returned, below),
      toggle: kids ? (unfolded ? '▾' : '▸') : ''
    };
  }

  // What a row's words say at the position drawn, besides its node's own
  // facts: whether its call has returned, and the calls folded inside it.
  state({ node, kids, unfolded }) {
    const tree = this.callTree;
    return {
      returned: tree.returned(node, this.position),
      below: kids && !unfolded ? tree.descendantsAt(node, this.position) : 0
    };
  }

  // The length of a row's words, kept for each node while what they say
  // (whether it returned, the calls folded in it, whether it is on the
  // chosen cell) is the same: most rows' words are the same at each step.
  wordsLength(row) {
    const { node } = row;
    const { returned, below } = this.state(row);
    const key = below * 4 + (returned ? 2 : 0) + (this.onChosen(node) ? 1 : 0);
    let kept = this.lengths.get(node.id);
    if (kept?.key !== key)
      this.lengths.set(node.id, kept = { key, length: this.nameOf(node, returned, below).length });
    return kept.length;
  }

  // The tree's least width, as wide as its widest row, drawn or not, so
  // that its box scrolls sideways as far wherever it is scrolled to: a row
  // is its indent, its fold sign and its end (the stylesheet's
  // --tree-row-room) and its words, in a monospaced font. Worked out from
  // the rows, not read from layout: of each level's rows, the longest
  // words; of those, the ones that no deeper level's outrun.
  leastWidth() {
    const longest = [];
    for (const row of this.rows)
      longest[row.level] = Math.max(longest[row.level] ?? 0, this.wordsLength(row));
    const widths = [];
    for (let level = longest.length - 1, most = -1; level >= 1; level--) {
      if (longest[level] <= most) continue;
      most = longest[level];
      widths.push(`calc(${Math.round((level - 1) * IndentEm * 100) / 100}em + ${
          most}ch + var(--tree-row-room))`);
    }
    return widths.length ? `max(100%, ${widths.join(', ')})` : '';
  }

  // Every row's level, fold sign, words and marks, in order: the tree as
  // a picture saves it.
  lines() {
    return this.tree.hidden ? [] :
                              this.rows.map((row) => ({ level: row.level, ...this.describe(row) }));
  }

  // The rows in the box's view, by its scroll and height as last seen (or
  // the height it may grow to), and margin more each way.
  inView(margin, view = this.seen.height) {
    const height = RowEm * this.font();
    const first = Math.max(0, Math.floor(this.seen.top / height) - margin);
    const last =
        Math.min(this.rows.length - 1, Math.ceil((this.seen.top + view) / height) + margin);
    return { first, last };
  }

  // The rows to draw: those in or near the view; just after a step, only
  // those in it and those near it already drawn, which it leaves, so that
  // a jump's frame has no more rows to make and lay out than it shows. The
  // rest follow once the page is idle. A step can make the box taller
  // before its ResizeObserver says so: the view is taken to be as tall as
  // the box can grow.
  toDraw() {
    const near = this.inView(Margin);
    if (!this.stepped) return near;
    const view = this.inView(0, Math.max(this.seen.height, this.seen.tallest));
    const drawn = this.drawn;
    if (!drawn || drawn.first > view.last + 1 || drawn.last < view.first - 1) return view;
    return {
      first: Math.max(near.first, Math.min(view.first, drawn.first)),
      last: Math.min(near.last, Math.max(view.last, drawn.last))
    };
  }

  // Draws the rows near the view once the page is idle.
  drawNearSoon() {
    if (this.idle) return;
    const idle = globalThis.requestIdleCallback ?? ((then) => setTimeout(then));
    this.idle = idle(() => {
      this.idle = null;
      this.stepped = false;
      this.render();
    }, { timeout: 500 });
  }

  // Draws the rows in view and the reader's node, each element written only
  // where what it shows changed, in the rows' order.
  render() {
    if (!this.callTree || this.tree.hidden || !this.font()) return;
    const { first, last } = this.toDraw();
    const wanted = [];
    const at = this.active === null ? -1 : this.rowOf.get(this.active) ?? -1;
    if (at >= 0 && at < first) wanted.push(at);
    for (let k = first; k <= last; k++) wanted.push(k);
    if (at > last) wanted.push(at);
    // The rows in view stand one after another below a padding as high as
    // the rows above them; the reader's node, where apart, at its own place.
    this.tree.style.paddingTop = `${first * RowEm}em`;
    this.tree.style.height = `${(this.rows.length - first) * RowEm}em`;
    // The rows' order is the calls', which no step or fold changes.
    keepChildren(this.tree, wanted.map((k) => this.drawRow(k, k < first || k > last)));
    this.drawn = { first, last };
  }

  // Writes row k's element, apart from the rows in view or not, and
  // returns it.
  drawRow(k, apart) {
    const row = this.rows[k];
    const li = this.item(row.node);
    const { marks, name, toggle } = this.describe(row);
    const shown = `${marks}|${name}|${row.level}|${row.kids ? row.unfolded : ''}|${apart && k}|${
        row.at}|${row.of}`;
    if (li.shown === shown) return li;
    li.shown = shown;
    li.className = marks;
    li.setAttribute('aria-level', String(row.level));
    li.setAttribute('aria-posinset', String(row.at));
    li.setAttribute('aria-setsize', String(row.of));
    if (row.kids) li.setAttribute('aria-expanded', String(row.unfolded));
    else li.removeAttribute('aria-expanded');
    if (row.node === this.current) li.setAttribute('aria-current', 'step');
    else li.removeAttribute('aria-current');
    li.style.top = apart ? `${k * RowEm}em` : '';
    li.classList.toggle('apart', apart);
    const indent = `${(row.level - 1) * IndentEm}em`;
    li.style.paddingLeft = indent;
    li.style.backgroundSize = `${indent} 100%`;
    li.firstChild.firstChild.textContent = toggle;
    li.firstChild.lastChild.textContent = name;
    return li;
  }

  scrolled() {
    this.unwritten = null;
    this.seen.top = this.box.scrollTop;
    this.seen.left = this.box.scrollLeft;
    this.stepped = false;
    const { first, last } = this.toDraw();
    if (!this.drawn || first !== this.drawn.first || last !== this.drawn.last) this.render();
  }

  // Scrolls the current call into view: after the stepper's other writes,
  // so that a step lays the page out once. Drawn with follow, its rows are
  // drawn already for the view it scrolls to.
  followCurrent() {
    if (this.unwritten) return this.writeScroll();
    const k = this.currentRow();
    if (k !== undefined) this.follow(k);
  }

  currentRow() {
    return this.current ? this.rowOf.get(this.current.id) : undefined;
  }

  // Takes the view to be one that shows row k, the box not yet scrolled
  // there (this.unwritten), so that its rows are drawn once, for the view
  // they will have. Returns whether the view moved up or down; null where
  // there is no row k, or the box has no style to place it by.
  aimAt(k) {
    const font = this.font();
    if (k === undefined || !font) return null;
    const { x, y } = this.scrollFor(k, font);
    const moved = y !== this.seen.top;
    this.aim(x, y);
    return moved;
  }

  // Takes the box's view to be at scroll (x, y), and says which of them
  // writeScroll() is to write.
  aim(x, y) {
    const { left, top } = this.seen;
    this.unwritten = { x: this.unwritten?.x || x !== left, y: this.unwritten?.y || y !== top };
    if (!this.unwritten.x && !this.unwritten.y) this.unwritten = null;
    Object.assign(this.seen, { left: x, top: y });
  }

  // Marks the calls on cell { i, j } (null: none), from the next draw.
  mark(cell) {
    this.chosenCell = cell;
  }

  onChosen(node) {
    return this.chosenCell !== null && node.i === this.chosenCell.i && node.j === this.chosenCell.j;
  }

  // A node's words: its cell, its value once returned, whether it repeats a
  // computation or read the table, the calls folded inside it, and whether
  // its cell is the one chosen.
  nameOf(node, returned, below) {
    const cell = this.options.name(node);
    const parts = [returned ? `${cell} = ${valueText(node.value)}` : cell];
    if (this.callTree.isRepeat(node))
      parts.push(`repeat: computation ${node.computation} of ${cell}`);
    if (node.reused && returned) parts.push('read from the table');
    if (below) parts.push(`${below === 1 ? '1 call' : `${valueText(below)} calls`} inside, folded`);
    if (this.onChosen(node)) parts.push('on the chosen cell');
    return parts.join(', ');
  }

  setActive(id, focus) {
    const li = id === null ? null : this.items.get(id);
    if (this.tabStop && this.tabStop !== li) this.tabStop.tabIndex = -1;
    this.tabStop = li;
    this.active = id;
    if (!li) return;
    li.tabIndex = 0;
    if (focus && document.activeElement !== li) li.focus({ preventScroll: true });
  }

  // Scrolls the tree's own box, never the page, to show row k, its rows
  // drawn for that view before the scroll is written.
  follow(k) {
    const moved = this.aimAt(k);
    if (moved === null) return;
    if (moved) this.render();
    if (this.unwritten) this.writeScroll();
  }

  // The box's scroll that shows row k, from the scroll it has: by where
  // the row is, its index and level, in rows and indents of the box's font.
  scrollFor(k, font) {
    const [height, indent] = [RowEm * font, IndentEm * font];
    const { top, left, height: view, width } = this.seen;
    const [rowTop, rowLeft] = [k * height, (this.rows[k].level - 1) * indent];
    let [y, x] = [top, left];
    if (rowTop < top) y = rowTop;
    else if (rowTop + height > top + view) y = rowTop + height - view;
    if (rowLeft < left || rowLeft + 32 > left + width) x = Math.max(0, rowLeft - 32);
    return { x, y };
  }

  // Gives the box the scroll this.seen holds. The box may not scroll as
  // far as asked (its view taller than last seen, say): its scroll is read
  // back, which costs nothing, as the write has just laid it out, and the
  // rows drawn again where it stopped short.
  writeScroll() {
    const { x, y } = this.unwritten;
    this.unwritten = null;
    const { left, top } = this.seen;
    if (x) {
      this.box.scrollLeft = left;
      this.seen.left = this.box.scrollLeft;
    }
    if (!y) return;
    this.box.scrollTop = top;
    this.seen.top = this.box.scrollTop;
    if (this.seen.top !== top) this.render();
  }

  nodeOf(target) {
    const li = target.closest?.('[role="treeitem"]');
    return li && this.tree.contains(li) ? this.callTree.node(Number(li.dataset.node)) : null;
  }

  toggle(node) {
    const unfolded = this.unfoldedAt(node);
    (unfolded ? this.folded : this.unfolded).add(node.id);
    (unfolded ? this.unfolded : this.folded).delete(node.id);
    this.draw(this.position);
  }

  // A click on a node's toggle folds or unfolds it; elsewhere on its row,
  // its words or past them, goes to its call's step. Its indent, beside
  // its callers' rows, is none of it.
  clicked(event) {
    const node = this.nodeOf(event.target);
    if (!node || (!event.target.closest('.tree-row') && this.inIndent(event, node))) return;
    this.setActive(node.id, true);
    if (event.target.classList.contains('tree-toggle')) return this.toggle(node);
    this.options.go(node.call + 1);
    this.options.chose?.(node);
  }

  // Whether a click on node's element, not on its words, is in its indent.
  inIndent(event, node) {
    const { level } = this.rows[this.rowOf.get(node.id)];
    return event.offsetX < (level - 1) * IndentEm * this.font();
  }

  // The tree's keys, as the WAI-ARIA tree pattern has them; each is kept
  // from the stepper's own (stepper.js reads none that is handled here).
  key(event) {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const node = this.nodeOf(event.target);
    if (!node) return;
    const at = this.rowOf.get(node.id);
    const { kids, unfolded } = this.rows[at];
    const move = (k) => {
      if (!(k >= 0 && k < this.rows.length)) return;
      this.follow(k);
      this.setActive(this.rows[k].node.id, true);
    };
    switch (event.key) {
      case 'ArrowDown':
        move(at + 1);
        break;
      case 'ArrowUp':
        move(at - 1);
        break;
      case 'Home':
        move(0);
        break;
      case 'End':
        move(this.rows.length - 1);
        break;
      case 'ArrowRight':
        if (kids && !unfolded) this.toggle(node);
        else if (unfolded) move(at + 1);
        break;
      case 'ArrowLeft':
        if (unfolded) this.toggle(node);
        else if (node.parent) move(this.rowOf.get(node.parent.id));
        break;
      case 'Enter':
        this.options.go(node.call + 1), this.options.chose?.(node);
        break;
      default:
        return;
    }
    event.preventDefault();
  }
}
