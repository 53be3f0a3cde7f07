// Where the call tree's picture (call_tree_picture.js) puts what it draws,
// computed from the tree's fields without visiting every node: a run may
// make a million calls.
//
// The plain tree at a position is laid out tidily in layers, a layer a
// depth: each leaf drawn takes the next column, a caller sits midway over
// its first and last calls, so that no two subtrees overlap. The open
// calls always show their calls; past them, the calls nearest the current
// one are unfolded while a budget lasts, and every other subtree is drawn
// as its root with the count of the calls folded in it, as the outline
// folds.
//
// Merged, the calls on a cell are one node, and the tree becomes the
// memoised way's graph: its nodes the cells reached, an edge from a cell to
// each cell its first computation calls. The first call on a cell in call
// order is the one the memoised way makes and computes (every call before
// it on its way down is the first on its own cell, else an earlier call on
// that cell would have made an earlier call on this one); its calls on a
// cell already reached are the ones the memoised way answers from the
// table, drawn as reads.
import {countBelow} from './sorted_steps.js';

// The plain tree's nodes drawn at position p: { nodes: [{ id, x (its
// column), depth, folded (the calls folded in it), parent (its index in
// nodes, or -1) }], columns, depth (the deepest drawn) }, the root first.
export function plainLayout(tree, p, budget) {
  if (!tree || !tree.root || !tree.called(tree.root, p)) return { nodes: [], columns: 0, depth: 0 };
  const unfolded = new Set();
  const path = tree.pathAt(p);
  for (const node of path) unfolded.add(node.id);
  // From the current call outwards, the calls near it first.
  const queue = [];
  for (let k = path.length - 1; k >= 0; k--)
    for (const kid of tree.childrenAt(path[k], p))
      if (!unfolded.has(kid.id)) queue.push(kid);
  let left = budget;
  for (let at = 0; at < queue.length; at++) {
    const kids = tree.childrenAt(queue[at], p);
    if (!kids.length || kids.length > left) continue;
    left -= kids.length;
    unfolded.add(queue[at].id);
    queue.push(...kids);
  }
  const nodes = [];
  let columns = 0;
  let deepest = 0;
  const place = (node, parent) => {
    const index = nodes.length;
    const drawn = { id: node.id, x: 0, depth: node.depth, folded: 0, parent };
    nodes.push(drawn);
    deepest = Math.max(deepest, node.depth);
    const kids = unfolded.has(node.id) ? tree.childrenAt(node, p) : [];
    if (!kids.length) {
      drawn.x = columns++;
      drawn.folded = tree.descendantsAt(node, p);
      return drawn;
    }
    const placed = kids.map((kid) => place(kid, index));
    drawn.x = (placed[0].x + placed.at(-1).x) / 2;
    return drawn;
  };
  place(tree.root, -1);
  return { nodes, columns, depth: deepest };
}

const Followed = 0;
const Read = 1;
export const EdgeKinds = {
  followed: Followed,
  read: Read
};

// The memoised way's graph of a call tree, over the whole run; at(p) reads
// what of it the first p steps have reached.
export class MergedGraph {
  // columns: the table's, so that cell (i, j) is i * columns + j.
  constructor(tree, columns) {
    const { i, j, call, parent, size } = tree.field;
    const cellOf = (id) => i[id] * columns + j[id];
    const first = new Map();  // cell to its first call's id
    for (let id = 0; id < tree.length; id++)
      if (!first.has(cellOf(id))) first.set(cellOf(id), id);
    // Each cell's first call, and each call its first calls make, in call
    // order: the memoised way's calls.
    const firsts = [...first.values()].sort((a, b) => a - b);
    this.cells = firsts.map(cellOf);
    this.cellSteps = firsts.map((id) => call[id]);
    const edges = [];
    for (const id of firsts) {
      if (parent[id] >= 0) edges.push(id);
      for (let kid = id + 1; kid <= id + size[id]; kid += size[kid] + 1)
        if (first.get(cellOf(kid)) !== kid) edges.push(kid);
    }
    edges.sort((a, b) => a - b);
    this.from = Int32Array.from(edges, (id) => cellOf(parent[id]));
    this.to = Int32Array.from(edges, cellOf);
    this.kind = Uint8Array.from(edges, (id) => (first.get(cellOf(id)) === id ? Followed : Read));
    this.edgeSteps = Int32Array.from(edges, (id) => call[id]);
    this.firstCall = first;
  }

  // How many cells and edges the first p steps have reached: the first
  // that many of cells and of the edges, in call order.
  at(p) {
    return { cells: countBelow(this.cellSteps, p), edges: countBelow(this.edgeSteps, p) };
  }
}

// Where cell (i, j) of a table of rows by columns sits in the merged
// graph's drawing: the last cell, where the run starts, at the top; each
// step to a shorter prefix a layer down, a step along X to the right and
// along Y to the left, so that a cell's calls fan out below it.
export function cellPlace(cell, rows, columns) {
  const [i, j] = [Math.floor(cell / columns), cell % columns];
  const [up, back] = [rows - 1 - i, columns - 1 - j];
  return { x: up - back + (columns - 1), depth: up + back };
}
