// The list section: the list module's operations on a list of the page's
// own, read back from the nodes' fields in the module's memory before and
// after each, and drawn both ways, the links it wrote marked and said. Its
// state is what the last operation did; the drawings are drawn from it.
import { $, element, say, showBytes } from './dom.js';
import { Limits, parseInt32 } from './input.js';
import { drawList } from './list_drawing.js';
import { linkNames, linkSentences, writtenLinks } from './list_links.js';
import { counted } from './words.js';

const nothing = new Uint8Array();

// The list the section starts with, and an address without one holds.
export const DefaultList = [0, 1, 2, 3, 4];

// The values a list in an address holds (comma-separated): each a 32-bit
// int, at most Limits.nodes of them; null where it holds anything else.
export function listValues(text) {
  if (text.trim() === '') return [];
  const values = text.split(',').map((word) => parseInt32(word, 'A value').value);
  return values.length <= Limits.nodes && values.every((value) => value !== undefined) ? values : null;
}

export function setUpList(core, page) {
  const list = core.list();
  const memory = list.memory;
  // The head, the list and the nodes given that are in no list, as the
  // module's memory holds them now; note says what the latter are.
  const reading = (apart = [], note) => {
    const nodes = memory.list(list.head(), Limits.nodes);
    const linked = new Set(nodes.map((n) => n.address));
    return { head: list.head(), nodes, apart: apart.filter((a) => !linked.has(a)).map((a) => ({ ...memory.node(a), note })) };
  };
  // done: what the last operation did, { before, after, walk } (walk: the
  // nodes DLL_GetNodeAt visited, in order, and the words for them), or
  // null; message and line: its words and PrintNode's line.
  const state = { done: null, message: { text: '', error: false }, line: nothing };

  const render = () => {
    const { done } = state;
    say($('list-message'), state.message.text, state.message.error);
    showBytes($('list-line'), state.line);
    $('list-line').hidden = state.line.length === 0;
    $('list-written').hidden = $('list-links').hidden = !done;
    if (!done) return drawList($('list-drawing'), memory.list(list.head(), Limits.nodes), 'Head');
    const { before, after, walk } = done;
    const changes = writtenLinks(before, after);
    const written = linkNames(changes);
    drawList($('list-before'), before.nodes, 'Head', before.apart, { written, walk: walk.nodes });
    drawList($('list-drawing'), after.nodes, 'Head', after.apart, { written });
    $('list-changes').replaceChildren(...linkSentences(changes, [before, after], 'Head').map((s) => element('li', {}, s)));
    $('list-changes-none').hidden = changes.length > 0;
    $('list-walk').textContent = walk.text;
  };

  const refuse = (text) => Object.assign(state, { done: null, message: { text, error: true }, line: nothing });
  const report = (text, line = nothing) => Object.assign(state, { message: { text, error: false }, line });

  // The node at the position field's position, or null, refused; unchanged
  // says what a failed lookup left as it was.
  const nodeAt = (unchanged = '') => {
    const position = parseInt32($('list-position').value, 'The position');
    if (position.error) return refuse(position.error), null;
    const node = list.at(position.value);
    if (node === 0) {
      const count = counted(list.count(), 'node');
      refuse(`DLL_GetNodeAt(List, ${position.value}) gives NULL: there is no node at position ${position.value} in a list of ${count}.${unchanged}`);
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
      const node = list.at(k);
      if (node === 0) break;
      nodes.push(node);
      if (k >= position) break;
    }
    const visits = nodes.map((node, k) => `#${k + 1} the node holding ${memory.node(node).data}`).join(', ');
    return { nodes, text: `DLL_GetNodeAt(List, ${position}) walked from the head along NextNode, node by node: ${visits}, and gave the last.` };
  };
  const noWalk = { nodes: [], text: '' };
  const negativeNote = (position) => (position < 0 ? ' (a negative position gives the head, as DLL_GetNodeAt is written)' : '');
  const value = () => {
    const parsed = parseInt32($('list-value').value, 'The value');
    if (parsed.error) refuse(parsed.error);
    return parsed;
  };
  const roomForOne = () => {
    const count = list.count();
    if (count < Limits.nodes) return true;
    refuse(`The page draws lists of up to ${counted(Limits.nodes, 'node')}, and this one has ${count}: remove a node first. Nothing was changed.`);
    return false;
  };
  const made = 'made by DLL_CreateNode';
  const operations = {
    append() {
      const parsed = value();
      if (parsed.error || !roomForOne()) return;
      const node = list.create(parsed.value);
      const before = reading([node], made);
      list.append(node);
      state.done = { before, after: reading(), walk: noWalk };
      report(`DLL_CreateNode(${parsed.value}), then DLL_AppendNode(&List, it): PrintNode shows the new node.`, list.printNode(node));
    },
    insert() {
      const parsed = value();
      if (parsed.error || !roomForOne()) return;
      const found = nodeAt(' Nothing was inserted.');
      if (!found) return;
      const walk = walkTo(found.position);
      const node = list.create(parsed.value);
      const before = reading([node], made);
      list.insertAfter(found.node, node);
      state.done = { before, after: reading(), walk };
      const what = `DLL_InsertAfter(the node at position ${found.position}, a new node holding ${parsed.value})${negativeNote(found.position)}`;
      report(`${what}: PrintNode shows the new node.`, list.printNode(node));
    },
    remove() {
      const found = nodeAt(' Nothing was removed.');
      if (!found) return;
      const walk = walkTo(found.position);
      const before = reading();
      const line = list.printNode(found.node);
      list.remove(found.node);
      state.done = { before, after: reading([found.node], 'unlinked, then released'), walk };
      list.destroy(found.node);
      const what = `PrintNode shows the node at position ${found.position} as it was linked${negativeNote(found.position)}`;
      report(`${what}; DLL_RemoveNode unlinked it and DLL_DestroyNode released it.`, line);
    },
    lookup() {
      const found = nodeAt();
      if (!found) return;
      state.done = { before: reading(), after: reading(), walk: walkTo(found.position) };
      report(`DLL_GetNodeAt(List, ${found.position}) gives this node${negativeNote(found.position)}:`, list.printNode(found.node));
    },
    count() {
      state.done = { before: reading(), after: reading(), walk: noWalk };
      report(`DLL_GetNodeCount(List) gives ${list.count()}.`);
    },
    clear() {
      const before = reading();
      const unlinked = [];
      for (let node = list.head(); node !== 0; node = list.head()) {
        list.remove(node);
        unlinked.push(...reading([node], 'unlinked, then released').apart);
        list.destroy(node);
      }
      state.done = { before, after: { ...reading(), apart: unlinked }, walk: noWalk };
      report('Every node unlinked with DLL_RemoveNode and released with DLL_DestroyNode: the list is empty.');
    },
  };
  const run = (op) => {
    state.done = null; // an operation refused shows no links written
    operations[op]();
    render();
    page.write('run');
  };
  for (const button of document.querySelectorAll('[data-op]')) button.addEventListener('click', () => run(button.dataset.op));
  // Enter in a field runs what the field is for.
  for (const [field, op] of [['list-value', 'append'], ['list-position', 'lookup']])
    $(field).addEventListener('keydown', (event) => {
      if (event.key !== 'Enter') return;
      event.preventDefault();
      run(op);
    });
  // The list's values, as the module's memory holds them now.
  const values = () => memory.list(list.head(), Limits.nodes).map((node) => node.data);
  // Makes the list hold values: every node released, new ones appended.
  const rebuild = (wanted) => {
    for (let node = list.head(); node !== 0; node = list.head()) {
      list.remove(node);
      list.destroy(node);
    }
    for (const value of wanted) list.append(list.create(value));
    Object.assign(state, { done: null, message: { text: '', error: false }, line: nothing });
    render();
  };
  rebuild(DefaultList);

  return {
    address(into) {
      into.list = values().join(',');
    },
    // Shows the list an address holds, where it holds another than this;
    // a list the page cannot hold, the default one.
    reopen(address) {
      const wanted = listValues(address.list) ?? DefaultList;
      if (wanted.join(',') !== values().join(',')) rebuild(wanted);
    },
  };
}
