// A stepper's call tree (call_tree.js) at a position, as a WAI-ARIA tree:
// the calls made so far, each with its cell, its value once it has
// returned, and whether it repeats a computation or reads the table; the
// open calls and the current step's call marked. The calls open at the
// position unfold by themselves, the others stay folded unless the reader
// unfolds them; a node's element, once made, is kept for the run, so that
// the focus survives each step. A node's calls are drawn in a group just
// after it, which it owns (aria-owns), so that its name and the text it
// shows are its own alone. Past Limit nodes drawn besides the open calls'
// own calls, the calls the reader unfolded stay folded, and the view says
// so: a step draws a bounded number of nodes at any size of run.
import {element} from './dom.js';
import {counted, thousands} from './words.js';

const Limit = 1000;
// thousands(), but for the many values a step draws, which are mostly
// under 1,000: formatting each by the locale costs a step tens of ms.
const valueText = (n) => (n > -1000 && n < 1000 ? String(n) : thousands(n));
const Zooms = [0.7, 0.85, 1, 1.2, 1.45];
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
    this.folded = new Set();    // nodes the reader folded
    this.unfolded = new Set();  // and unfolded
    this.all = false;           // every node unfolded but those folded
    this.active = null;         // the node that takes the focus
    this.marked = null;         // the element marked as the current call
    this.chosenCell = null;     // the cell whose calls are marked, { i, j }, or null
    this.position = 0;
    this.tree.replaceChildren();
  }

  setFolding(all) {
    this.all = all;
    this.folded.clear();
    this.unfolded.clear();
    this.draw(this.position);
    this.followCurrent();
  }

  setZoom(zoom) {
    this.zoom = Math.min(Math.max(zoom, 0), Zooms.length - 1);
    this.box.style.setProperty('--tree-zoom', String(Zooms[this.zoom]));
    this.zoomOut.disabled = this.zoom === 0;
    this.zoomIn.disabled = this.zoom === Zooms.length - 1;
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
    li.group = element('div', { role: 'group', id: `${this.prefix}-${node.id}-calls` });
    li.shown = '';
    this.items.set(node.id, li);
    return li;
  }

  // Draws the tree at position p; followCurrent() then scrolls to its
  // current call.
  draw(p) {
    this.position = p;
    const tree = this.callTree;
    if (!tree) return;
    const focused = this.tree.contains(document.activeElement);
    const path = tree.pathAt(p);
    this.open = new Set(path.map((n) => n.id));
    this.current = tree.nodeAt(p - 1);
    this.budget = Limit;
    this.capped = 0;
    this.drawn = new Set();
    const root = tree.root;
    const hasCalls = root && tree.called(root, p);
    this.tree.hidden = !hasCalls;
    this.empty.hidden = Boolean(hasCalls);
    if (hasCalls) {
      this.place(this.tree, [this.drawNode(root, 1, p)]);
    } else this.tree.replaceChildren();
    const made = tree.calledBy[p];
    this.note.textContent =
        `${counted(made, 'call')} so far, of ${counted(tree.length, 'call')} in the run` +
        (this.capped ? `; ${counted(this.capped, 'call')} left folded, past the ${
                           thousands(Limit)} the tree draws at once.` :
                       '.');
    // The focus, and the tab stop, stay on the reader's node while it is
    // drawn; else they go to the current call.
    let active = this.active !== null && focused ? this.active : this.current?.id ?? null;
    while (active !== null && !this.drawn.has(active))
      active = tree.node(active).parent?.id ?? null;
    if (active === null && hasCalls) active = root.id;
    this.setActive(active, focused);
    const current = this.current && this.items.get(this.current.id);
    if (this.marked && this.marked !== current) this.marked.removeAttribute('aria-current');
    if (current) current.setAttribute('aria-current', 'step');
    this.marked = current;
  }

  // Scrolls the current call into view: after the stepper's other writes,
  // so that a step lays the page out once.
  followCurrent() {
    if (this.marked) this.follow(this.marked);
  }

  // Draws node, at aria-level level, and the calls it shows; returns its
  // element.
  drawNode(node, level, p) {
    const tree = this.callTree;
    const li = this.item(node);
    this.drawn.add(node.id);
    const kids = tree.childrenAt(node, p);
    let unfolded = kids.length > 0 && this.unfoldedAt(node);
    if (unfolded && !this.open.has(node.id) && this.budget < kids.length) {
      unfolded = false;
      this.capped += tree.descendantsAt(node, p);
    }
    const returned = tree.returned(node, p);
    const marks = [
      'tree-node',
      this.open.has(node.id) && 'open',
      node === this.current && 'current',
      this.onChosen(node) && 'on-chosen',
      tree.isRepeat(node) && 'repeat',
      node.reused && returned && 'reused',
      returned && 'returned',
    ].filter(Boolean).join(' ');
    const below = kids.length && !unfolded ? tree.descendantsAt(node, p) : 0;
    const name = this.nameOf(node, returned, below);
    const shown = `${marks}|${name}|${level}|${kids.length ? unfolded : ''}`;
    if (li.shown !== shown) {
      li.shown = shown;
      li.className = marks;
      li.setAttribute('aria-level', String(level));
      if (kids.length) li.setAttribute('aria-expanded', String(unfolded));
      else li.removeAttribute('aria-expanded');
      li.firstChild.firstChild.textContent = kids.length ? (unfolded ? '▾' : '▸') : '';
      li.firstChild.lastChild.textContent = name;
      if (unfolded) li.setAttribute('aria-owns', li.group.id);
      else li.removeAttribute('aria-owns');
    }
    if (unfolded) {
      if (!this.open.has(node.id)) this.budget -= kids.length;
      this.place(li.group, kids.map((kid) => this.drawNode(kid, level + 1, p)));
    }
    return li;
  }

  // Puts into box the items, each followed by its group where it is
  // unfolded, touching nothing already in place.
  place(box, items) {
    const wanted = items.flatMap((li) => (li.hasAttribute('aria-owns') ? [li, li.group] : [li]));
    const now = box.children;
    if (now.length !== wanted.length || wanted.some((e, k) => now[k] !== e))
      box.replaceChildren(...wanted);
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
    const was = this.active === null ? null : this.items.get(this.active);
    const li = id === null ? null : this.items.get(id);
    if (was && was !== li) was.tabIndex = -1;
    this.active = id;
    if (!li) return;
    li.tabIndex = 0;
    if (focus && document.activeElement !== li) li.focus({ preventScroll: true });
  }

  // Scrolls the tree's own box, never the page, to show li's row.
  follow(li) {
    if (!li || !li.isConnected) return;
    const box = this.box;
    const row = li.firstChild;
    const top = row.offsetTop;
    const left = row.offsetLeft;
    if (top < box.scrollTop) box.scrollTop = top;
    else if (top + row.offsetHeight > box.scrollTop + box.clientHeight)
      box.scrollTop = top + row.offsetHeight - box.clientHeight;
    if (left < box.scrollLeft || left + 32 > box.scrollLeft + box.clientWidth)
      box.scrollLeft = Math.max(0, left - 32);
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

  // A click on a node's toggle folds or unfolds it; elsewhere on it, goes
  // to its call's step.
  clicked(event) {
    const node = this.nodeOf(event.target);
    if (!node) return;
    this.setActive(node.id, true);
    if (event.target.classList.contains('tree-toggle')) return this.toggle(node);
    this.options.go(node.call + 1);
    this.options.chose?.(node);
  }

  // The tree's keys, as the WAI-ARIA tree pattern has them; each is kept
  // from the stepper's own (stepper.js reads none that is handled here).
  key(event) {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const node = this.nodeOf(event.target);
    if (!node) return;
    const items = [...this.tree.querySelectorAll('[role="treeitem"]')];
    const at = items.indexOf(this.items.get(node.id));
    const kids = this.callTree.childrenAt(node, this.position);
    const unfolded = this.items.get(node.id).hasAttribute('aria-owns');
    const move = (li) => li && (this.setActive(Number(li.dataset.node), true), this.follow(li));
    switch (event.key) {
      case 'ArrowDown':
        move(items[at + 1]);
        break;
      case 'ArrowUp':
        move(items[at - 1]);
        break;
      case 'Home':
        move(items[0]);
        break;
      case 'End':
        move(items.at(-1));
        break;
      case 'ArrowRight':
        if (kids.length && !unfolded) this.toggle(node);
        else if (unfolded) move(this.items.get(kids[0].id));
        break;
      case 'ArrowLeft':
        if (unfolded) this.toggle(node);
        else if (node.parent) move(this.items.get(node.parent.id));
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
