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

// A node: { id (its place in call order), call (its call step), i, j,
// depth, parent (a node or null), children (nodes, in call order), end
// (the step it returns at, or -1 if the run ends first), value (what it
// returned, or null), reused (it returned its cell's value from the
// table), computation (for a node that computes its cell, the how-manyth
// computation of that cell it is, from 1; 0 for one that reads it), size
// (its descendants) }.
export class CallTree {
  // count: the run's steps; stepAt(k): its step k; kinds: { call, return,
  // reuse, fill }.
  constructor(count, stepAt, kinds) {
    this.count = count;
    this.nodes = [];
    this.nodeOfStep = new Int32Array(count).fill(-1);
    this.calledBy = new Int32Array(count + 1); // calls made in the first p steps
    const byCall = new Map(); // call step to node, where steps name parents
    const open = [];
    const computed = new Map(); // cell to computations so far, by call order
    for (let k = 0; k < count; k++) {
      const step = stepAt(k);
      this.calledBy[k + 1] = this.calledBy[k] + (step.kind === kinds.call);
      if (step.kind === kinds.call) {
        const parent = step.parent === undefined ? open.at(-1) ?? null : byCall.get(step.parent) ?? null;
        const node = { id: this.nodes.length, call: k, i: step.i, j: step.j, depth: parent ? parent.depth + 1 : 0, parent, children: [], end: -1, value: null, reused: false, computation: 0, size: 0 };
        parent?.children.push(node);
        this.nodes.push(node);
        byCall.set(k, node);
        open.push(node);
        this.nodeOfStep[k] = node.id;
      } else if (step.kind === kinds.return || step.kind === kinds.reuse) {
        const node = step.parent === undefined ? open.at(-1) : byCall.get(step.parent);
        const at = open.lastIndexOf(node);
        if (at < 0) throw new Error(`step ${k} returns from no open call`);
        open.splice(at, 1);
        node.end = k;
        node.value = step.value;
        node.reused = step.kind === kinds.reuse;
        this.nodeOfStep[k] = node.id;
      }
    }
    // A call computes its cell unless it reads it from the table; the
    // k-th such call on a cell is its k-th computation.
    for (let id = this.nodes.length - 1; id >= 0; id--) {
      const { parent, size } = this.nodes[id];
      if (parent) parent.size += size + 1;
    }
    for (const node of this.nodes) {
      if (node.reused) continue;
      const key = `${node.i},${node.j}`;
      node.computation = (computed.get(key) ?? 0) + 1;
      computed.set(key, node.computation);
    }
  }

  get root() {
    return this.nodes[0] ?? null;
  }

  // The node whose step k is (a call, a return or a reuse), or null.
  nodeAt(k) {
    const id = k >= 0 && k < this.count ? this.nodeOfStep[k] : -1;
    return id < 0 ? null : this.nodes[id];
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

  // The children node has called by position p.
  childrenAt(node, p) {
    const kids = node.children;
    let n = 0;
    while (n < kids.length && kids[n].call < p) n++;
    return n === kids.length ? kids : kids.slice(0, n);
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
