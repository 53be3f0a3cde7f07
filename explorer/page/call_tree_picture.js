// A stepper's call tree (call_tree.js) at a position, as a node-link
// picture on a canvas, beside the outline (call_tree_view.js), which stays
// the tree for the keyboard and screen readers: the calls so far laid out
// by call_tree_layout.js, the open calls tinted as on the table, the
// current one ringed, repeats filled with their cell's colour, reads from
// the table dashed, the chosen cell's calls ringed. A switch merges the
// calls on each cell into one node: the memoised way's graph, the edges it
// follows drawn solid and those it answers from the table dashed. Zoom by
// its buttons, pan by dragging; each step pans the current call back into
// view when it has left it. What it draws is said in words below it, the
// merged graph's every cell and edge with it.
import derived from 'built/derived.json';

import {cellPlace, EdgeKinds, MergedGraph, plainLayout} from './call_tree_layout.js';
import {inkOn, shade} from './colours.js';
import {element} from './dom.js';
import {counted, thousands} from './words.js';

const Budget = 400;  // nodes unfolded past the open calls' own calls
const Zooms = [0.45, 0.7, 1, 1.4];
// A node's box and the space between layers and columns, in CSS pixels at
// zoom 1.
const Unit = {
  x: 66,
  y: 48,
  width: 58,
  height: 20,
  font: 12
};
const Margin = 24;
let pictures = 0;

// options: { label (the stepper's), go(position) (moves the stepper),
// chose(cell) (the reader chose cell { i, j }) }.
export class CallTreePicture {
  constructor(options) {
    this.options = options;
    const id = `call-tree-picture-${++pictures}`;
    this.root = element('div', { class: 'tree-picture' });
    const tools = element('div', { class: 'tree-tools' });
    this.merge = element('input', { type: 'checkbox' });
    const merge = element('label', {});
    merge.append(this.merge, ' Merge the calls on each cell: the memoised way’s graph');
    const tool = (text, name) =>
        element('button', { type: 'button', 'aria-label': `${name}, ${options.label}` }, text);
    this.zoomOut = tool('−', 'Zoom the picture out');
    this.zoomIn = tool('+', 'Zoom the picture in');
    tools.append(merge, this.zoomOut, this.zoomIn);
    this.box = element('div', { class: 'tree-picture-box' });
    this.canvas = element('canvas', {
      role: 'img',
      'aria-label': `${options.label}: the calls so far, as a picture; in words below it`,
      'aria-describedby': `${id}-summary`
    });
    this.box.appendChild(this.canvas);
    this.words = element('details', { class: 'tree-picture-words' });
    this.summary = element('p', { id: `${id}-summary` });
    this.cellsText = element('p', {});
    this.edgeList = element(
        'ol', { tabindex: '0', 'aria-label': `${options.label}: the merged graph's edges` });
    this.words.append(
        element('summary', {}, 'The picture in words'), this.summary, this.cellsText,
        this.edgeList);
    this.root.append(tools, this.box, this.words);
    this.zoom = 2;
    this.pan = { x: 0, y: 0 };
    this.merge.addEventListener('change', () => this.redraw(true));
    this.zoomOut.addEventListener('click', () => this.setZoom(this.zoom - 1));
    this.zoomIn.addEventListener('click', () => this.setZoom(this.zoom + 1));
    this.words.addEventListener('toggle', () => this.say());
    this.listenToPointer();
    // The box's size, kept as it changes, so that no draw forces a layout
    // to read it.
    this.size = { w: 0, h: 0 };
    new ResizeObserver(() => {
      this.size = { w: this.box.clientWidth, h: this.box.clientHeight };
      this.redraw(false);
    }).observe(this.box);
    // Painted only while near the screen: a step made with the picture
    // out of view paints it as it comes back.
    this.inView = false;
    new IntersectionObserver(([entry]) => {
      this.inView = entry.isIntersecting;
      if (this.inView && this.stale) this.paint();
    }, { rootMargin: '50%' }).observe(this.box);
    this.setZoom(this.zoom);
    this.show(null, 0, 0);
  }

  // Shows tree (a CallTree, or null) of a table of rows by columns.
  show(tree, rows, columns) {
    Object.assign(this, { tree, rows, columns });
    this.graph = null;
    this.chosenCell = null;
    this.position = 0;
    this.listed = 0;
    this.edgeList.replaceChildren();
    this.said = '';
  }

  // Marks the calls on cell { i, j } (null: none), from the next draw.
  mark(cell) {
    this.chosenCell = cell;
  }

  setZoom(zoom) {
    const was = Zooms[this.zoom];
    this.zoom = Math.min(Math.max(zoom, 0), Zooms.length - 1);
    this.zoomOut.disabled = this.zoom === 0;
    this.zoomIn.disabled = this.zoom === Zooms.length - 1;
    // The middle of the view stays where it is.
    const [w, h] = [this.size.w / 2, this.size.h / 2];
    const f = Zooms[this.zoom] / was;
    this.pan = { x: (this.pan.x + w) * f - w, y: (this.pan.y + h) * f - h };
    this.redraw(false);
  }

  redraw(follow) {
    if (this.tree) this.draw(this.position, follow);
  }

  get merged() {
    return this.merge.checked;
  }

  // Draws the tree at position p; where follow is not false, pans the
  // current call back into view if it has left it.
  draw(p, follow = true) {
    this.position = p;
    if (!this.tree) return;
    if (this.merged) this.graph ??= new MergedGraph(this.tree, this.columns);
    const scene = this.merged ? this.mergedScene(p) : this.plainScene(p);
    this.scene = scene;
    if (follow && scene.current) this.follow(scene.current);
    this.paint();
    this.say();
  }

  // The plain tree's scene: its boxes, in layout units, and its edges.
  plainScene(p) {
    const tree = this.tree;
    const layout = plainLayout(tree, p, Budget);
    const open = new Set(tree.pathAt(p).map((node) => node.id));
    const current = tree.nodeAt(p - 1);
    const boxes = layout.nodes.map((drawn) => {
      const node = tree.node(drawn.id);
      const returned = tree.returned(node, p);
      return {
        x: drawn.x,
        depth: drawn.depth,
        i: node.i,
        j: node.j,
        call: node.call,
        folded: drawn.folded,
        open: open.has(node.id),
        current: node === current,
        repeat: tree.isRepeat(node),
        read: node.reused && returned,
      };
    });
    const edges = layout.nodes.flatMap(
        (n, k) => (n.parent < 0 ? [] : [{ from: boxes[n.parent], to: boxes[k], read: false }]));
    const folded = layout.nodes.filter((n) => n.folded > 0);
    return {
      boxes,
      edges,
      xUnit: 1,
      current: boxes.find((b) => b.current),
      words: `Drawn: ${counted(boxes.length, 'call')} of the ${
                 counted(tree.calledBy[p], 'call')} so far: the open calls and their calls, ` +
          'and those nearest the current call' +
          (folded.length ?
               `; ${
                   counted(
                       folded.length,
                       'subtree')} folded, each drawn as its first call with a count, ${
                   counted(folded.reduce((a, n) => a + n.folded, 0), 'call')} inside them in all.` :
               '.'),
    };
  }

  // The merged graph's scene at p: a box a cell reached, an edge a call
  // the memoised way makes.
  mergedScene(p) {
    const { graph, tree, rows, columns } = this;
    const reached = graph.at(p);
    const open = new Set(tree.pathAt(p).map((node) => node.i * columns + node.j));
    const current = tree.nodeAt(p - 1);
    const here = current ? current.i * columns + current.j : -1;
    const boxes = new Map();
    for (let k = 0; k < reached.cells; k++) {
      const cell = graph.cells[k];
      const place = cellPlace(cell, rows, columns);
      boxes.set(cell, {
        ...place,
        i: Math.floor(cell / columns),
        j: cell % columns,
        call: graph.cellSteps[k],
        folded: 0,
        open: open.has(cell),
        current: cell === here,
        repeat: false,
        read: false
      });
    }
    const edges = [];
    let reads = 0;
    for (let k = 0; k < reached.edges; k++) {
      const read = graph.kind[k] === EdgeKinds.read;
      reads += read;
      edges.push({ from: boxes.get(graph.from[k]), to: boxes.get(graph.to[k]), read });
    }
    return {
      boxes: [...boxes.values()],
      edges,
      xUnit: 0.5,
      current: boxes.get(here),
      reached,
      words: `The calls so far merged by cell, as the memoised way makes them: ${
          counted(
              reached.cells, 'cell')}; ${counted(reached.edges - reads, 'call')} it computes and ${
          counted(reads, 'read')} of the table.`,
    };
  }

  // Where box sits in the picture, in CSS pixels before panning.
  placeOf(box) {
    const z = Zooms[this.zoom];
    return {
      x: Margin + box.x * this.scene.xUnit * Unit.x * z,
      y: Margin + box.depth * Unit.y * z
    };
  }

  // Pans box into view where it has left it: across to the middle, down to
  // a third of the view, leaving room for its calls below it.
  follow(box) {
    const { x, y } = this.placeOf(box);
    const { w, h } = this.size;
    const inside = (at, from, length) => at >= from + Margin && at <= from + length - Margin;
    if (!inside(x, this.pan.x, w)) this.pan.x = x - w / 2;
    if (!inside(y, this.pan.y, h)) this.pan.y = y - h / 3;
  }

  // The page's colours, read once the picture is in the page.
  get colours() {
    if (!this.ink) {
      const style = getComputedStyle(this.root);
      const named = (name) => style.getPropertyValue(`--${name}`).trim();
      this.ink = Object.fromEntries([
        'ink', 'muted', 'paper', 'panel', 'line', 'accent', 'written', 'on-stack', 'chosen'
      ].map((name) => [name, named(name)]));
    }
    return this.ink;
  }

  // Paints the scene: the edges, then the boxes in view. Painted off the
  // page, then copied onto it: a canvas in the page that is given a font
  // makes the browser work out the page's styles first, at every draw.
  paint() {
    const { w, h } = this.size;
    this.stale = !this.inView;
    if (!this.scene || !w || !h || this.stale) return;
    const ratio = window.devicePixelRatio || 1;
    const [width, height] = [Math.round(w * ratio), Math.round(h * ratio)];
    if (this.canvas.width !== width || this.canvas.height !== height) {
      Object.assign(this.canvas, { width, height });
      this.offscreen = new OffscreenCanvas(width, height);
    }
    const c = this.offscreen.getContext('2d');
    c.setTransform(ratio, 0, 0, ratio, 0, 0);
    c.fillStyle = this.colours.paper;
    c.fillRect(0, 0, w, h);
    c.translate(-this.pan.x, -this.pan.y);
    const z = Zooms[this.zoom];
    const [bw, bh] = [Unit.width * z, Unit.height * z];
    const seen = (x, y) => x > this.pan.x - bw && x < this.pan.x + w + bw &&
        y > this.pan.y - 2 * bh && y < this.pan.y + h + bh;
    this.paintEdges(c, bh, seen);
    this.hits = [];
    c.textAlign = 'center';
    c.textBaseline = 'middle';
    for (const box of this.scene.boxes) {
      const { x, y } = this.placeOf(box);
      if (!seen(x, y)) continue;
      this.paintBox(c, box, x, y, bw, bh, z);
      this.hits.push({ box, x: x - this.pan.x, y: y - this.pan.y });
    }
    this.canvas.getContext('2d').drawImage(this.offscreen, 0, 0);
  }

  paintEdges(c, bh, seen) {
    const ink = this.colours;
    for (const read of [false, true]) {
      c.beginPath();
      for (const edge of this.scene.edges) {
        if (edge.read !== read) continue;
        const [a, b] = [this.placeOf(edge.from), this.placeOf(edge.to)];
        if (!seen(a.x, a.y) && !seen(b.x, b.y) && !seen((a.x + b.x) / 2, (a.y + b.y) / 2)) continue;
        c.moveTo(a.x, a.y + bh / 2);
        c.lineTo(b.x, b.y - bh / 2);
      }
      c.setLineDash(read ? [5, 4] : []);
      c.strokeStyle = read ? ink.accent : ink.muted;
      c.lineWidth = read ? 1.25 : 1;
      c.stroke();
    }
    c.setLineDash([]);
  }

  // A node: its box, filled as it stands, ringed where it is the current
  // call or on the chosen cell, with its cell written in it where the zoom
  // leaves room, and the count of the calls folded in it below.
  paintBox(c, box, x, y, bw, bh, z) {
    const ink = this.colours;
    const fill = box.open ? ink['on-stack'] :
        box.repeat        ? this.cellColour(box) :
        box.read          ? ink.panel :
                            ink.written;
    c.beginPath();
    c.roundRect(x - bw / 2, y - bh / 2, bw, bh, 4 * z);
    c.fillStyle = fill;
    c.fill();
    c.setLineDash(box.read ? [3, 2] : []);
    c.lineWidth = box.current ? 3 : 1;
    c.strokeStyle = box.current ? ink.accent : ink.muted;
    c.stroke();
    c.setLineDash([]);
    const chosen = this.chosenCell;
    if (chosen && chosen.i === box.i && chosen.j === box.j) {
      c.beginPath();
      c.roundRect(x - bw / 2 - 4, y - bh / 2 - 4, bw + 8, bh + 8, 6 * z);
      c.lineWidth = 2.5;
      c.strokeStyle = ink.chosen;
      c.stroke();
    }
    if (z < 0.6) return;
    c.font = `${box.current ? 'bold ' : ''}${Unit.font * z}px "DejaVu Sans Mono", monospace`;
    c.fillStyle = box.repeat && !box.open ? inkOn(this.cellRgb(box)) : ink.ink;
    c.fillText(`[${box.i}][${box.j}]`, x, y, bw - 4);
    if (box.folded) {
      c.fillStyle = ink.muted;
      c.font = `${Unit.font * z * 0.9}px "DejaVu Sans", sans-serif`;
      c.fillText(`+${thousands(box.folded)}`, x, y + bh * 1.1);
    }
  }

  // A cell's own colour, along the table's palette: cells next to each
  // other far apart on it, so that a repeat's cell is told at a glance.
  cellRgb(box) {
    const cell = box.i * this.columns + box.j;
    return shade(derived.palette, (cell * 0.618034) % 1);
  }

  cellColour(box) {
    return `rgb(${this.cellRgb(box).join(',')})`;
  }

  // A drag pans; a press let go where it began goes to the node under it.
  listenToPointer() {
    let start = null;
    this.canvas.addEventListener('pointerdown', (event) => {
      start = { x: event.clientX, y: event.clientY, pan: {...this.pan }, moved: false };
      this.canvas.setPointerCapture(event.pointerId);
    });
    this.canvas.addEventListener('pointermove', (event) => {
      if (!start) return;
      const [dx, dy] = [event.clientX - start.x, event.clientY - start.y];
      if (Math.abs(dx) + Math.abs(dy) > 4) start.moved = true;
      if (!start.moved) return;
      this.pan = { x: start.pan.x - dx, y: start.pan.y - dy };
      this.paint();
    });
    this.canvas.addEventListener('pointerup', (event) => {
      const was = start;
      start = null;
      if (!was || was.moved) return;
      const rect = this.canvas.getBoundingClientRect();
      const hit = this.boxAt(event.clientX - rect.left, event.clientY - rect.top);
      if (!hit) return;
      this.options.go(hit.call + 1);
      this.options.chose({ i: hit.i, j: hit.j });
    });
    this.canvas.addEventListener('pointercancel', () => (start = null));
  }

  // The box painted at (x, y) in the canvas, or null.
  boxAt(x, y) {
    const z = Zooms[this.zoom];
    const [bw, bh] = [(Unit.width * z) / 2, (Unit.height * z) / 2];
    return this.hits?.find((hit) => Math.abs(hit.x - x) <= bw && Math.abs(hit.y - y) <= bh)?.box ??
        null;
  }

  // The words, while they are open: what is drawn, and merged, every cell
  // reached and every edge, in the order the memoised way makes them.
  say() {
    if (!this.scene) return;
    if (this.summary.textContent !== this.scene.words) this.summary.textContent = this.scene.words;
    const reached = this.merged ? this.scene.reached : { cells: 0, edges: 0 };
    this.cellsText.hidden = this.edgeList.hidden = !this.merged;
    if (!this.words.open) return;
    const said = `${reached.cells} ${reached.edges}`;
    if (said === this.said) return;
    this.said = said;
    const graph = this.graph;
    const name = (cell) => `[${Math.floor(cell / this.columns)}][${cell % this.columns}]`;
    this.cellsText.textContent = reached.cells ?
        `The cells, in the order first called: ${
            graph.cells.slice(0, reached.cells).map(name).join(', ')}.` :
        '';
    const items = this.edgeList.children;
    while (items.length > reached.edges) items[items.length - 1].remove();
    for (let k = items.length; k < reached.edges; k++) {
      const [from, to] = [name(graph.from[k]), name(graph.to[k])];
      this.edgeList.appendChild(element(
          'li', {},
          graph.kind[k] === EdgeKinds.read ? `${from} reads ${to} from the table` :
                                             `${from} calls ${to}, which it computes`));
    }
  }
}
