// ListDemo's own run, stepped: an instance of the main module of its own,
// paused after each call into the list module, the list drawn at each pause
// with the links the call wrote marked. Each pause is kept as the page showed
// it (the list as read from memory, the output so far, the message), so the
// reader can step back through the run and forward again before the module
// is resumed.
import {stepListDemo} from './core_door.js';
import {$, say, setEnabled, showBytes} from './dom.js';
import {Limits} from './input.js';
import {drawList} from './list_drawing.js';
import {linkNames, writtenLinks} from './list_links.js';
import {counted} from './words.js';

// What a call did, in words; memory reads the nodes it names.
function describe(memory, { name, a, b, result }) {
  const holding = (node) => (node === 0 ? 'NULL' : `the node holding ${memory.node(node).data}`);
  switch (name) {
    case 'DLL_CreateNode':
      return `DLL_CreateNode(${a}) made a node holding ${a}.`;
    case 'DLL_DestroyNode':
      return `DLL_DestroyNode released the node at 0x${a.toString(16)}.`;
    case 'DLL_AppendNode':
      return `DLL_AppendNode(&List, ${holding(b)}) linked it in at the tail.`;
    case 'DLL_InsertAfter':
      return `DLL_InsertAfter(${holding(a)}, ${holding(b)}) linked the new node in after it.`;
    case 'DLL_RemoveNode':
      return `DLL_RemoveNode(&List, ${holding(b)}) unlinked it; both its links are now NULL.`;
    case 'DLL_GetNodeAt':
      return `DLL_GetNodeAt(List, ${b}) gave ${holding(result)}.`;
    default:
      return `DLL_GetNodeCount(List) gave ${result}.`;
  }
}

// The run's state: running, resume (what resumes the paused module), toEnd
// (run on to the end without pausing), head (where ListDemo's head pointer
// is), steps (calls so far), detached (the nodes made or unlinked and not
// yet linked in or released), shots (each pause as shown, then the end),
// at (the one on screen).
const Buttons = ['step-start', 'step-back', 'step-next', 'step-end'];

// Enables what can be used now; where a button with the focus disables
// itself, the focus goes to the one used next.
function drawButtons(state) {
  const [start, back, next, end] = Buttons.map($);
  const last = state.at === state.shots.length - 1;
  const on = { start: !state.running, back: state.at > 0, next: state.running || !last };
  for (const [button, enabled] of [
           [start, on.start], [back, on.back], [next, on.next], [end, on.next]])
    if (enabled) button.disabled = false;
  setEnabled(start, on.start, next);
  setEnabled(back, on.back, next, start);
  setEnabled(next, on.next, start);
  setEnabled(end, on.next, start);
}

// Shows a kept pause, or the end, as it was first shown.
function show(state, k) {
  state.at = k;
  const shot = state.shots[k];
  const previous = state.shots[k - 1];
  const written = previous ? linkNames(writtenLinks(previous.reading, shot.reading)) : new Set();
  drawList($('step-drawing'), shot.reading.nodes, 'List', shot.reading.apart, { written });
  showBytes($('step-output'), shot.output);
  $('step-output').hidden = shot.output.length === 0;
  say($('step-message'), shot.message);
  drawButtons(state);
}

// Keeps what memory and the output hold now, with its message, and shows
// it where the reader is following the run.
function keep(state, memory, output, message, status) {
  const following = state.at === state.shots.length - 1;
  const list = state.head ? memory.pointer(state.head) : 0;
  const reading = {
    head: list,
    nodes: memory.list(list, Limits.nodes),
    apart: [...state.detached].map((node) => memory.node(node))
  };
  state.shots.push({ reading, output, message, step: state.steps, status });
  if (following) show(state, state.shots.length - 1);
}

// A call into the list module: what it links and unlinks noted, the pause
// kept; resolves when the reader steps on (at once, running to the end).
function paused(state, call) {
  const { name, a, b, result, memory, out } = call;
  if (name === 'DLL_AppendNode' || name === 'DLL_RemoveNode') state.head = a;
  if (name === 'DLL_CreateNode') state.detached.add(result);
  if (name === 'DLL_RemoveNode') state.detached.add(b);
  if (name === 'DLL_AppendNode' || name === 'DLL_InsertAfter') state.detached.delete(b);
  if (name === 'DLL_DestroyNode') state.detached.delete(a);
  return new Promise((resolve) => {
    if (state.toEnd) setTimeout(resolve, 0);
    else state.resume = resolve;
    keep(state, memory, out, `Step ${++state.steps}: ` + describe(memory, call));
  });
}

// Runs ListDemo's main afresh, pausing at each call.
async function run(state) {
  Object.assign(
      state, { running: true, resume: null, head: 0, steps: 0, toEnd: false, shots: [], at: -1 });
  state.detached.clear();
  drawButtons(state);
  showBytes($('step-output'), new Uint8Array());
  $('step-output').hidden = true;
  drawList($('step-drawing'), [], 'List');
  const { status, out, memory } = await stepListDemo((call) => paused(state, call));
  state.running = false;
  state.resume = null;
  keep(
      state, memory, out,
      `ListDemo's main returned ${status} after ${
          counted(state.steps, 'call')} into the list module.`,
      status);
  drawButtons(state);
}

function resume(state) {
  const go = state.resume;
  state.resume = null;
  if (go) go();
}

const forward = (state) =>
    (state.at < state.shots.length - 1 ? show(state, state.at + 1) : resume(state));
const backward = (state) => state.at > 0 && show(state, state.at - 1);

function toEnd(state) {
  if (!state.running) return show(state, state.shots.length - 1);
  state.toEnd = true;
  state.at = state.shots.length - 1;  // follow the run to its end
  resume(state);
}

export function setUpListSteps() {
  const state = {
    running: false,
    resume: null,
    toEnd: false,
    head: 0,
    steps: 0,
    detached: new Set(),
    shots: [],
    at: -1
  };
  const [start, back, next, end] = Buttons.map($);
  start.addEventListener('click', () => run(state));
  next.addEventListener('click', () => forward(state));
  back.addEventListener('click', () => backward(state));
  end.addEventListener('click', () => toEnd(state));
  // ← and → step back and forward, with the focus on the run's controls,
  // its drawing or its output.
  for (const target of [start.parentElement, $('step-drawing').parentElement, $('step-output')])
    target.addEventListener('keydown', (event) => {
      const move = { ArrowLeft: backward, ArrowRight: forward }[event.key];
      if (!move || event.altKey || event.ctrlKey || event.metaKey) return;
      event.preventDefault();
      if (move === forward ? !next.disabled : !back.disabled) move(state);
    });
  drawList($('step-drawing'), [], 'List');
}
