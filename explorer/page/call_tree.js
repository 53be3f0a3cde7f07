// The tree of a recursion's calls, built once from its recorded run: each
// call a node, its children the calls it made, in the order it made them.
// A position p (0 to the run's steps) means the first p steps have happened,
// as in replay.js; what the tree holds at p is read from the whole run's
// nodes by their step indices, so that any path to p shows the same.
//
// A step is { kind, i, j, value, parent? }, kinds named by kinds. Where the
// steps carry parent (a call's caller's call step, -1 for the first; a
// return's or reuse's own call step), the nesting is theirs; without it,
// it follows from the order of calls and returns, each return or reuse
// closing the innermost open call; a step may name its parent or not. A
// return or reuse from a call not open throws. A fill is no call and no
// node.
//
// The nodes are held in typed arrays, a field an array indexed by node id
// (a run may make a million calls); node(id) gives one as an object. A
// call's i, j and depth are 16-bit (LCS's strings are 64 bytes at most, the
// sum's array 1,000 elements): a run past that throws.

import {drain, Stride} from './slices.js';

// A node: { id (its place in call order), call (its call step), i, j,
// depth, parent (a node or null), children (nodes, in call order), end
// (the step it returns at, or -1 if the run ends first), value (what it
// returned, or null), reused (it returned its cell's value from the
// table), computation (for a node that computes its cell, the how-manyth
// computation of that cell it is, from 1; 0 for one that reads it), size
// (its descendants) }. The same id gives the same object.
class CallNode {
  constructor(tree, id) {
    this.tree = tree;
    this.id = id;
  }
  get call() {
    return this.tree.field.call[this.id];
  }
  get i() {
    return this.tree.field.i[this.id];
  }
  get j() {
    return this.tree.field.j[this.id];
  }
  get depth() {
    return this.tree.field.depth[this.id];
  }
  get end() {
    return this.tree.field.end[this.id];
  }
  get reused() {
    return this.tree.field.reused[this.id] === 1;
  }
  get computation() {
    return this.tree.field.computation[this.id];
  }
  get size() {
    return this.tree.field.size[this.id];
  }
  get value() {
    return this.end < 0 ? null : this.tree.field.value[this.id];
  }
  get parent() {
    const parent = this.tree.field.parent[this.id];
    return parent < 0 ? null : this.tree.node(parent);
  }
  get children() {
    return this.tree.childrenAt(this, Infinity);
  }
}

export class CallTree {
  // count: the run's steps; stepAt(k): its step k, read at once (the
  // caller may hand the same object back each time, refilled); kinds:
  // { call, return, reuse, fill }. Built here, unless later: then by
  // callTreeOf, a slice at a time.
  constructor(count, stepAt, kinds, { later = false } = {}) {
    this.count = count;
    if (!later) drain(this.build(stepAt, kinds));
  }

  * build(stepAt, kinds) {
    const count = this.count;
    this.nodeOfStep = new Int32Array(count).fill(-1);
    this.calledBy = new Int32Array(count + 1);  // calls made in the first p steps
    for (let k = 0; k < count; k++) {
      this.calledBy[k + 1] = this.calledBy[k] + (stepAt(k).kind === kinds.call);
      if (k % Stride === Stride - 1) yield;
    }
    const n = (this.length = this.calledBy[count]);
    const field = (this.field = {
      call: new Int32Array(n),
      end: new Int32Array(n).fill(-1),
      parent: new Int32Array(n),
      size: new Int32Array(n),
      computation: new Int32Array(n),
      i: new Int16Array(n),
      j: new Int16Array(n),
      depth: new Int16Array(n),
      value: new Int32Array(n),
      reused: new Uint8Array(n),
    });
    this.made = new Map();  // node objects handed out, by id
    yield* this.link(stepAt, kinds);
    // Call order is preorder: each node's size is known once every node
    // after it is counted.
    for (let id = n - 1; id > 0; id--) {
      field.size[field.parent[id]] += field.size[id] + 1;
      if (id % Stride === 0) yield;
    }
    yield* this.countComputations();
  }

  // Fills each node's call, cell, caller, depth, return and value.
  * link(stepAt, kinds) {
    const field = this.field;
    const open = [];  // node ids
    let id = 0;
    for (let k = 0; k < this.count; k++) {
      const step = stepAt(k);
      if (step.kind === kinds.call) {
        const parent = step.parent === undefined ? open.at(-1) ?? -1 : this.callAt(step.parent);
        field.call[id] = k;
        field.i[id] = step.i;
        field.j[id] = step.j;
        field.parent[id] = parent;
        field.depth[id] = parent < 0 ? 0 : field.depth[parent] + 1;
        if (field.i[id] !== step.i || field.j[id] !== step.j ||
            (parent >= 0 && field.depth[id] !== field.depth[parent] + 1))
          throw new Error(`step ${k}: a call at [${step.i}][${
              step.j}], or as deep, is past what the tree holds`);
        open.push(id);
        this.nodeOfStep[k] = id++;
      } else if (step.kind === kinds.return || step.kind === kinds.reuse) {
        const node = step.parent === undefined ? open.at(-1) ?? -1 : this.callAt(step.parent);
        const at = node < 0 ? -1 : open.lastIndexOf(node);
        if (at < 0) throw new Error(`step ${k} returns from no open call`);
        open.splice(at, 1);
        field.end[node] = k;
        field.value[node] = step.value;
        field.reused[node] = step.kind === kinds.reuse ? 1 : 0;
        this.nodeOfStep[k] = node;
      }
      if (k % Stride === Stride - 1) yield;
    }
  }

  // The node whose call step k is, or -1.
  callAt(k) {
    const id = k >= 0 && k < this.count ? this.nodeOfStep[k] : -1;
    return id >= 0 && this.field.call[id] === k ? id : -1;
  }

  // A call computes its cell unless it reads it from the table; the k-th
  // such call on a cell is its k-th computation.
  * countComputations() {
    const { i, j, reused, computation } = this.field;
    const computed = new Map();  // cell, as i * 65536 + j, to computations so far
    this.repeats = 0;
    this.reads = 0;
    for (let id = 0; id < this.length; id++) {
      if (reused[id]) {
        this.reads++;
        continue;
      }
      const key = i[id] * 65536 + j[id];
      const k = (computed.get(key) ?? 0) + 1;
      computed.set(key, k);
      computation[id] = k;
      if (k > 1) this.repeats++;
      if (id % Stride === Stride - 1) yield;
    }
  }

  // The node of id, or null.
  node(id) {
    if (!(id >= 0 && id < this.length)) return null;
    let node = this.made.get(id);
    if (!node) this.made.set(id, (node = new CallNode(this, id)));
    return node;
  }

  // Every node, in call order: for a small run; a large one is read by id.
  get nodes() {
    return Array.from({ length: this.length }, (_, id) => this.node(id));
  }

  get root() {
    return this.node(0);
  }

  // The node whose step k is (a call, a return or a reuse), or null.
  nodeAt(k) {
    return k >= 0 && k < this.count ? this.node(this.nodeOfStep[k]) : null;
  }

  // Whether node has been called by position p.
  called(node, p) {
    return node.call < p;
  }

  // Whether node has returned by position p.
  returned(node, p) {
    return node.end >= 0 && node.end < p;
  }

  // A repeat: a node that computes a cell computed before it.
  isRepeat(node) {
    return node.computation > 1;
  }

  // The children node has called by position p: the node just after it,
  // then each one past the last one's descendants.
  childrenAt(node, p) {
    const { call, size } = this.field;
    const kids = [];
    const last = node.id + size[node.id];
    for (let kid = node.id + 1; kid <= last && call[kid] < p; kid += size[kid] + 1)
      kids.push(this.node(kid));
    return kids;
  }

  // The calls open during the step before p, outermost first, as the call
  // stack is: the step's own call, returning or not, and those around it.
  pathAt(p) {
    const path = [];
    for (let node = this.nodeAt(p - 1); node; node = node.parent) path.push(node);
    return path.reverse();
  }

  // The innermost call at position p that has yet to return: the one a
  // step out leaves; null where none is open.
  innermostOpen(p) {
    let node = this.nodeAt(p - 1);
    while (node && this.returned(node, p)) node = node.parent;
    return node;
  }

  // The calls node has made below it, at any depth, by position p. Call
  // order is the tree's preorder, so a node's descendants are the nodes
  // just after it, size of them.
  descendantsAt(node, p) {
    return Math.max(0, Math.min(node.size, this.calledBy[p] - node.id - 1));
  }
}

// A CallTree made a slice at a time (slices.js).
export function* callTreeOf(count, stepAt, kinds) {
  const tree = new CallTree(count, stepAt, kinds, { later: true });
  yield* tree.build(stepAt, kinds);
  return tree;
}
