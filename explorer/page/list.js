// The list section: the list module's operations on a list of the page's
// own, read back from the nodes' fields in the module's memory and drawn.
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


function setUpList(core) {
  const head = core._malloc(4); // the page's head pointer, in the module
  core.HEAPU32[head >> 2] = 0;
  const list = () => core.HEAPU32[head >> 2];
  const redraw = () => drawList($('list-drawing'), readList(core, list(), Limits.nodes), 'Head');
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
      core._AppendNode(head, node);
      message(`DLL_CreateNode(${parsed.value}), then DLL_AppendNode(&List, it): PrintNode shows the new node.`);
      printNode(node);
    },
    insert() {
      const parsed = value();
      if (parsed.error || !roomForOne()) return;
      const found = nodeAt(' Nothing was inserted.');
      if (!found) return;
      const node = core._CreateNode(parsed.value);
      core._InsertAfter(found.node, node);
      message(`DLL_InsertAfter(the node at position ${found.position}, a new node holding ${parsed.value})${negativeNote(found.position)}: PrintNode shows the new node.`);
      printNode(node);
    },
    remove() {
      const found = nodeAt(' Nothing was removed.');
      if (!found) return;
      printNode(found.node);
      core._RemoveNode(head, found.node);
      core._DestroyNode(found.node);
      message(`PrintNode shows the node at position ${found.position} as it was linked${negativeNote(found.position)}; DLL_RemoveNode unlinked it and DLL_DestroyNode released it.`);
    },
    lookup() {
      const found = nodeAt();
      if (!found) return;
      message(`DLL_GetNodeAt(List, ${found.position}) gives this node${negativeNote(found.position)}:`);
      printNode(found.node);
    },
    count() {
      message(`DLL_GetNodeCount(List) gives ${core._GetNodeCount(list())}.`);
      showBytes($('list-line'), new Uint8Array());
    },
    clear() {
      for (let node = list(); node !== 0; node = list()) {
        core._RemoveNode(head, node);
        core._DestroyNode(node);
      }
      message('Every node unlinked with DLL_RemoveNode and released with DLL_DestroyNode: the list is empty.');
      showBytes($('list-line'), new Uint8Array());
    },
  };
  const run = (op) => {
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
