// The list section: the list module's operations on a list of the page's
// own, read back from the nodes' fields in the module's memory before and
// after each, and drawn both ways, the links it wrote marked and said.
'use strict';

// Reads the list from the module's memory, following NextNode from Head:
// each node's address and fields. Stops after Limit + 1 nodes.
function readList(module, head, limit) {
  const [, data, prev, next] = module.layout;
  const nodes = [];
  const seen = new Set();
  for (let node = head; node !== 0 && nodes.length <= limit && !seen.has(node); ) {
    seen.add(node);
    nodes.push({
      address: node,
      data: module.HEAP32[(node + data) >> 2],
      prev: module.HEAPU32[(node + prev) >> 2],
      next: module.HEAPU32[(node + next) >> 2],
    });
    node = nodes[nodes.length - 1].next;
  }
  return nodes;
}

// Returns where a Node's fields lie, as the module lays them out: its size,
// then the offsets of Data, PrevNode and NextNode.
function nodeLayout(module) {
  const out = module._malloc(16);
  module._NodeLayout(out);
  const layout = Array.from(module.HEAP32.subarray(out >> 2, (out >> 2) + 4));
  module._free(out);
  return layout;
}

// Returns the links that differ between two readings of the module's memory,
// each { owner, field, was, now }: the head (field 'head', owner 0), then
// PrevNode and NextNode (fields 'prev', 'next') of each node read both
// times, its address the owner. A reading is { head, nodes, apart }: the
// head pointer's value, the list's nodes and the nodes in no list.
function writtenLinks(before, after) {
  const changes = [];
  if (before.head !== after.head) changes.push({ owner: 0, field: 'head', was: before.head, now: after.head });
  const byAddress = (reading) => new Map(reading.nodes.concat(reading.apart).map((n) => [n.address, n]));
  const was = byAddress(before);
  for (const node of byAddress(after).values()) {
    const old = was.get(node.address);
    if (!old) continue;
    for (const field of ['prev', 'next'])
      if (old[field] !== node[field]) changes.push({ owner: node.address, field, was: old[field], now: node[field] });
  }
  return changes;
}

// The names the drawing gives the written links (drawList's shown.written).
const linkNames = (changes) => new Set(changes.map((c) => (c.field === 'head' ? 'head' : `${c.owner}:${c.field}`)));

// Says each written link in words, naming nodes by the Data the readings
// hold for them.
function sayLinks(list, changes, readings, headName) {
  const data = new Map(readings.flatMap((r) => r.nodes.concat(r.apart)).map((n) => [n.address, n.data]));
  const name = (address) => (address === 0 ? 'NULL' : `the node holding ${data.get(address)}`);
  const field = { prev: 'PrevNode', next: 'NextNode' };
  list.replaceChildren(
    ...changes.map((c) => {
      const item = document.createElement('li');
      const whose = c.field === 'head' ? headName : `${field[c.field]} of ${name(c.owner)} (at 0x${c.owner.toString(16)})`;
      item.textContent = `${whose}: was ${name(c.was)}, now ${name(c.now)}.`;
      return item;
    })
  );
}

function setUpList(core) {
  const head = core._malloc(4); // the page's head pointer, in the module
  core.HEAPU32[head >> 2] = 0;
  const list = () => core.HEAPU32[head >> 2];
  // The head, the list and the nodes given that are in no list, as the
  // module's memory holds them now; note says what the latter are.
  const reading = (apart = [], note) => {
    const nodes = readList(core, list(), Limits.nodes);
    const linked = new Set(nodes.map((n) => n.address));
    return {
      head: list(),
      nodes,
      apart: apart.filter((a) => !linked.has(a)).map((a) => Object.assign(readList(core, a, 0)[0], { note })),
    };
  };
  // What the last operation did, drawn and said: null, or { before, after,
  // walk } (walk: the nodes DLL_GetNodeAt visited, in order).
  let done = null;
  const redraw = () => {
    $('list-written').hidden = $('list-links').hidden = !done;
    if (!done) {
      drawList($('list-drawing'), readList(core, list(), Limits.nodes), 'Head');
      return;
    }
    const { before, after, walk } = done;
    const changes = writtenLinks(before, after);
    const written = linkNames(changes);
    drawList($('list-before'), before.nodes, 'Head', before.apart, { written, walk: walk.nodes });
    drawList($('list-drawing'), after.nodes, 'Head', after.apart, { written });
    sayLinks($('list-changes'), changes, [before, after], 'Head');
    $('list-changes-none').hidden = changes.length > 0;
    $('list-walk').textContent = walk.text;
  };
  const printNode = (node) => {
    takeOutput(core);
    core._PrintNodeLine(node);
    showBytes($('list-line'), takeOutput(core).out);
  };
  // A rejected operation leaves no earlier PrintNode line beside its message.
  const message = (text, isError) => {
    say($('list-message'), text, isError);
    if (isError) showBytes($('list-line'), new Uint8Array());
  };
  // Returns the node at the position field's position, or null with a
  // message; unchanged, if given, says what a failed lookup left as it was.
  const nodeAt = (unchanged = '') => {
    const position = parseInt32($('list-position').value, 'The position');
    if (position.error) return message(position.error, true), null;
    const node = core._GetNodeAt(list(), position.value);
    if (node === 0) {
      message(
        `DLL_GetNodeAt(List, ${position.value}) gives NULL: there is no node at position ${position.value} in a list of ${counted(core._GetNodeCount(list()), 'node')}.${unchanged}`,
        true
      );
      return null;
    }
    return { node, position: position.value };
  };
  // The nodes DLL_GetNodeAt(List, position) visits, in order, each as the
  // compiled DLL_GetNodeAt gives it at a position on the way: it visits the
  // head, then moves along NextNode until it has counted position down past
  // zero or reached NULL.
  const walkTo = (position) => {
    const nodes = [];
    for (let k = 0; ; k++) {
      const node = core._GetNodeAt(list(), k);
      if (node === 0) break;
      nodes.push(node);
      if (k >= position) break;
    }
    const data = (node) => core.HEAP32[(node + core.layout[1]) >> 2];
    const visits = nodes.map((node, k) => `#${k + 1} the node holding ${data(node)}`).join(', ');
    return { nodes, text: `DLL_GetNodeAt(List, ${position}) walked from the head along NextNode, node by node: ${visits}, and gave the last.` };
  };
  const noWalk = { nodes: [], text: '' };
  const negativeNote = (position) => (position < 0 ? ' (a negative position gives the head, as DLL_GetNodeAt is written)' : '');
  const value = () => {
    const parsed = parseInt32($('list-value').value, 'The value');
    if (parsed.error) message(parsed.error, true);
    return parsed;
  };
  const roomForOne = () => {
    const count = core._GetNodeCount(list());
    if (count < Limits.nodes) return true;
    message(`The page draws lists of up to ${Limits.nodes} nodes, and this one has ${count}: remove a node first. Nothing was changed.`, true);
    return false;
  };
  const operations = {
    append() {
      const parsed = value();
      if (parsed.error || !roomForOne()) return;
      const node = core._CreateNode(parsed.value);
      const before = reading([node], 'made by DLL_CreateNode');
      core._AppendNode(head, node);
      done = { before, after: reading(), walk: noWalk };
      message(`DLL_CreateNode(${parsed.value}), then DLL_AppendNode(&List, it): PrintNode shows the new node.`);
      printNode(node);
    },
    insert() {
      const parsed = value();
      if (parsed.error || !roomForOne()) return;
      const found = nodeAt(' Nothing was inserted.');
      if (!found) return;
      const walk = walkTo(found.position);
      const node = core._CreateNode(parsed.value);
      const before = reading([node], 'made by DLL_CreateNode');
      core._InsertAfter(found.node, node);
      done = { before, after: reading(), walk };
      message(`DLL_InsertAfter(the node at position ${found.position}, a new node holding ${parsed.value})${negativeNote(found.position)}: PrintNode shows the new node.`);
      printNode(node);
    },
    remove() {
      const found = nodeAt(' Nothing was removed.');
      if (!found) return;
      const walk = walkTo(found.position);
      const before = reading();
      printNode(found.node);
      core._RemoveNode(head, found.node);
      done = { before, after: reading([found.node], 'unlinked, then released'), walk };
      core._DestroyNode(found.node);
      message(`PrintNode shows the node at position ${found.position} as it was linked${negativeNote(found.position)}; DLL_RemoveNode unlinked it and DLL_DestroyNode released it.`);
    },
    lookup() {
      const found = nodeAt();
      if (!found) return;
      const walk = walkTo(found.position);
      done = { before: reading(), after: reading(), walk };
      message(`DLL_GetNodeAt(List, ${found.position}) gives this node${negativeNote(found.position)}:`);
      printNode(found.node);
    },
    count() {
      done = { before: reading(), after: reading(), walk: noWalk };
      message(`DLL_GetNodeCount(List) gives ${core._GetNodeCount(list())}.`);
      showBytes($('list-line'), new Uint8Array());
    },
    clear() {
      const before = reading();
      const unlinked = [];
      for (let node = list(); node !== 0; node = list()) {
        core._RemoveNode(head, node);
        unlinked.push(...reading([node], 'unlinked, then released').apart);
        core._DestroyNode(node);
      }
      done = { before, after: Object.assign(reading(), { apart: unlinked }), walk: noWalk };
      message('Every node unlinked with DLL_RemoveNode and released with DLL_DestroyNode: the list is empty.');
      showBytes($('list-line'), new Uint8Array());
    },
  };
  const run = (op) => {
    done = null; // an operation refused shows no links written
    operations[op]();
    redraw();
  };
  for (const button of document.querySelectorAll('[data-op]'))
    button.addEventListener('click', () => run(button.dataset.op));
  // Enter in a field runs what the field is for.
  for (const [field, op] of [['list-value', 'append'], ['list-position', 'lookup']])
    $(field).addEventListener('keydown', (event) => {
      if (event.key !== 'Enter') return;
      event.preventDefault();
      run(op);
    });
  for (let k = 0; k < 5; k++) core._AppendNode(head, core._CreateNode(k));
  redraw();
}
