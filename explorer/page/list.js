// The list section: the list module's operations on a list of the page's
// own, read back from the nodes' fields in the module's memory before and
// after each, and drawn both ways, the links it wrote marked and said. Its
// state is what the last operation did; the drawings are drawn from it.
import {$, element, say, showBytes} from './dom.js';
import {Limits, parseInt32} from './input.js';
import {drawList} from './list_drawing.js';
import {linkNames, linkSentences, writtenLinks} from './list_links.js';
import {counted} from './words.js';

const nothing = new Uint8Array();

// The list the section starts with, and an address without one holds.
export const DefaultList = [0, 1, 2, 3, 4];

// The values a list in an address holds (comma-separated): each a 32-bit
// int, at most Limits.nodes of them; null where it holds anything else.
export function listValues(text) {
  if (text.trim() === '') return [];
  const values = text.split(',').map((word) => parseInt32(word, 'A value').value);
  return values.length <= Limits.nodes && values.every((value) => value !== undefined) ? values :
                                                                                         null;
}

// The section: { list (the module's list, core.list()), memory (its
// memory's reader), state, page }. Its state: done, what the last operation
// did, { before, after, walk } (walk: the nodes DLL_GetNodeAt visited, in
// order, and the words for them), or null; message and line, its words and
// PrintNode's line.

// The head, the list and the nodes given that are in no list, as the
// module's memory holds them now; note says what the latter are.
function reading({ list, memory }, apart = [], note) {
  const nodes = memory.list(list.head(), Limits.nodes);
  const linked = new Set(nodes.map((n) => n.address));
  return {
    head: list.head(),
    nodes,
    apart: apart.filter((a) => !linked.has(a)).map((a) => ({...memory.node(a), note }))
  };
}

function render({ list, memory, state }) {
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
  $('list-changes')
      .replaceChildren(
          ...linkSentences(changes, [before, after], 'Head').map((s) => element('li', {}, s)));
  $('list-changes-none').hidden = changes.length > 0;
  $('list-walk').textContent = walk.text;
}

const refuse = (state, text) =>
    Object.assign(state, { done: null, message: { text, error: true }, line: nothing });
const report = (state, text, line = nothing) =>
    Object.assign(state, { message: { text, error: false }, line });

// The node at the position field's position, or null, refused; unchanged
// says what a failed lookup left as it was.
function nodeAt({ list, state }, unchanged = '') {
  const position = parseInt32($('list-position').value, 'The position');
  if (position.error) return refuse(state, position.error), null;
  const node = list.at(position.value);
  if (node === 0) {
    const count = counted(list.count(), 'node');
    refuse(
        state,
        `DLL_GetNodeAt(List, ${position.value}) gives NULL: there is no node at position ${
            position.value} in a list of ${count}.${unchanged}`);
    return null;
  }
  return { node, position: position.value };
}

// The nodes DLL_GetNodeAt(List, position) visits, in order, each as the
// compiled DLL_GetNodeAt gives it at a position on the way: it visits the
// head, then moves along NextNode until it has counted position down past
// zero or reached NULL.
function walkTo({ list, memory }, position) {
  const nodes = [];
  for (let k = 0;; k++) {
    const node = list.at(k);
    if (node === 0) break;
    nodes.push(node);
    if (k >= position) break;
  }
  const visits =
      nodes.map((node, k) => `#${k + 1} the node holding ${memory.node(node).data}`).join(', ');
  return {
    nodes,
    text: `DLL_GetNodeAt(List, ${position}) walked from the head along NextNode, node by node: ${
        visits}, and gave the last.`
  };
}

const noWalk = {
  nodes: [],
  text: ''
};
const negativeNote = (position) =>
    (position < 0 ? ' (a negative position gives the head, as DLL_GetNodeAt is written)' : '');

// The value field's value, or its refusal.
function value({ state }) {
  const parsed = parseInt32($('list-value').value, 'The value');
  if (parsed.error) refuse(state, parsed.error);
  return parsed;
}

function roomForOne({ list, state }) {
  const count = list.count();
  if (count < Limits.nodes) return true;
  refuse(
      state,
      `The page draws lists of up to ${counted(Limits.nodes, 'node')}, and this one has ${
          count}: remove a node first. Nothing was changed.`);
  return false;
}

const made = 'made by DLL_CreateNode';

// Each operation of the section's buttons, on the section, its outcome
// written into the section's state.
const Operations = {
  append(section) {
    const { list, state } = section;
    const parsed = value(section);
    if (parsed.error || !roomForOne(section)) return;
    const node = list.create(parsed.value);
    const before = reading(section, [node], made);
    list.append(node);
    state.done = { before, after: reading(section), walk: noWalk };
    report(
        state,
        `DLL_CreateNode(${
            parsed.value}), then DLL_AppendNode(&List, it): PrintNode shows the new node.`,
        list.printNode(node));
  },
  insert(section) {
    const { list, state } = section;
    const parsed = value(section);
    if (parsed.error || !roomForOne(section)) return;
    const found = nodeAt(section, ' Nothing was inserted.');
    if (!found) return;
    const walk = walkTo(section, found.position);
    const node = list.create(parsed.value);
    const before = reading(section, [node], made);
    list.insertAfter(found.node, node);
    state.done = { before, after: reading(section), walk };
    const what = `DLL_InsertAfter(the node at position ${found.position}, a new node holding ${
        parsed.value})${negativeNote(found.position)}`;
    report(state, `${what}: PrintNode shows the new node.`, list.printNode(node));
  },
  remove(section) {
    const { list, state } = section;
    const found = nodeAt(section, ' Nothing was removed.');
    if (!found) return;
    const walk = walkTo(section, found.position);
    const before = reading(section);
    const line = list.printNode(found.node);
    list.remove(found.node);
    state.done = { before, after: reading(section, [found.node], 'unlinked, then released'), walk };
    list.destroy(found.node);
    const what = `PrintNode shows the node at position ${found.position} as it was linked${
        negativeNote(found.position)}`;
    report(state, `${what}; DLL_RemoveNode unlinked it and DLL_DestroyNode released it.`, line);
  },
  lookup(section) {
    const { list, state } = section;
    const found = nodeAt(section);
    if (!found) return;
    state.done = {
      before: reading(section),
      after: reading(section),
      walk: walkTo(section, found.position)
    };
    report(
        state,
        `DLL_GetNodeAt(List, ${found.position}) gives this node${negativeNote(found.position)}:`,
        list.printNode(found.node));
  },
  count(section) {
    section.state.done = { before: reading(section), after: reading(section), walk: noWalk };
    report(section.state, `DLL_GetNodeCount(List) gives ${section.list.count()}.`);
  },
  clear(section) {
    const { list, state } = section;
    const before = reading(section);
    const unlinked = [];
    for (let node = list.head(); node !== 0; node = list.head()) {
      list.remove(node);
      unlinked.push(...reading(section, [node], 'unlinked, then released').apart);
      list.destroy(node);
    }
    state.done = { before, after: {...reading(section), apart: unlinked }, walk: noWalk };
    report(
        state,
        'Every node unlinked with DLL_RemoveNode and released with ' +
            'DLL_DestroyNode: the list is empty.');
  },
};

function run(section, op) {
  section.state.done = null;  // an operation refused shows no links written
  Operations[op](section);
  render(section);
  section.page.write('run');
}

function listen(section) {
  for (const button of document.querySelectorAll('[data-op]'))
    button.addEventListener('click', () => run(section, button.dataset.op));
  // Enter in a field runs what the field is for.
  for (const [field, op] of [['list-value', 'append'], ['list-position', 'lookup']])
    $(field).addEventListener('keydown', (event) => {
      if (event.key !== 'Enter') return;
      event.preventDefault();
      run(section, op);
    });
}

// The list's values, as the module's memory holds them now.
const valuesOf = ({ list, memory }) =>
    memory.list(list.head(), Limits.nodes).map((node) => node.data);

// Makes the list hold values: every node released, new ones appended.
function rebuild(section, wanted) {
  const { list } = section;
  for (let node = list.head(); node !== 0; node = list.head()) {
    list.remove(node);
    list.destroy(node);
  }
  for (const value of wanted) list.append(list.create(value));
  Object.assign(section.state, { done: null, message: { text: '', error: false }, line: nothing });
  render(section);
}

export function setUpList(core, page) {
  const list = core.list();
  const section = {
    list,
    memory: list.memory,
    state: { done: null, message: { text: '', error: false }, line: nothing },
    page
  };
  listen(section);
  rebuild(section, DefaultList);

  return {
    address(into) {
      into.list = valuesOf(section).join(',');
    },
    // Shows the list an address holds, where it holds another than this;
    // a list the page cannot hold, the default one.
    reopen(address) {
      const wanted = listValues(address.list) ?? DefaultList;
      if (wanted.join(',') !== valuesOf(section).join(',')) rebuild(section, wanted);
    },
  };
}
