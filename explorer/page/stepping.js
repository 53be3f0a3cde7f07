// ListDemo's own run, stepped: an instance of the main module of its own,
// paused after each call into the list module, the list drawn at each pause
// with the links the call wrote marked. Each pause is kept as the page showed
// it (the list as read from memory, the output so far, the message), so the
// reader can step back through the run and forward again before the module
// is resumed.
'use strict';

// The module calls onListStep after each call into the list module from
// ListDemo's main (the build routes those calls through core.cpp's Step), with
// the operation's name, as a C string in its heap, and its arguments and result.
function setUpStepping() {
  // detached: the nodes made or unlinked and not yet linked in or released.
  // shots: each pause as shown, then the end; at: the one on screen.
  const stepping = { module: null, resume: null, toEnd: false, running: false, head: 0, steps: 0, detached: new Set(), shots: [], at: -1 };
  const [start, back, next, end] = ['step-start', 'step-back', 'step-next', 'step-end'].map($);
  // Enables what can be used now; the focus, where a button it was on
  // disables itself, goes to the one used next: Next step while there is a
  // step ahead, Start ListDemo once the run has ended and its end is shown.
  const buttons = () => {
    const last = stepping.at === stepping.shots.length - 1;
    const on = { start: !stepping.running, back: stepping.at > 0, next: stepping.running || !last };
    for (const [button, enabled] of [[start, on.start], [back, on.back], [next, on.next], [end, on.next]])
      if (enabled) button.disabled = false;
    if (!on.start) disableKeepingFocus(start, next);
    if (!on.back) disableKeepingFocus(back, on.next ? next : start);
    if (!on.next) disableKeepingFocus(next, start), disableKeepingFocus(end, start);
  };
  const dataOf = (module, node) => module.HEAP32[(node + module.layout[1]) >> 2];
  const describe = (module, name, a, b, result) => {
    const holding = (node) => (node === 0 ? 'NULL' : `the node holding ${dataOf(module, node)}`);
    switch (name) {
      case 'DLL_CreateNode': return `DLL_CreateNode(${a}) made a node holding ${a}.`;
      case 'DLL_DestroyNode': return `DLL_DestroyNode released the node at 0x${a.toString(16)}.`;
      case 'DLL_AppendNode': return `DLL_AppendNode(&List, ${holding(b)}) linked it in at the tail.`;
      case 'DLL_InsertAfter': return `DLL_InsertAfter(${holding(a)}, ${holding(b)}) linked the new node in after it.`;
      case 'DLL_RemoveNode': return `DLL_RemoveNode(&List, ${holding(b)}) unlinked it; both its links are now NULL.`;
      case 'DLL_GetNodeAt': return `DLL_GetNodeAt(List, ${b}) gave ${holding(result)}.`;
      default: return `DLL_GetNodeCount(List) gave ${result}.`;
    }
  };
  // Shows a kept pause, or the end, as it was first shown.
  const show = (k) => {
    stepping.at = k;
    const shot = stepping.shots[k];
    const previous = stepping.shots[k - 1];
    const written = previous ? linkNames(writtenLinks(previous.reading, shot.reading)) : new Set();
    drawList($('step-drawing'), shot.reading.nodes, 'List', shot.reading.apart, { written });
    showBytes($('step-output'), shot.output);
    if (shot.status === undefined) delete $('step-output').dataset.status;
    else $('step-output').dataset.status = String(shot.status);
    say($('step-message'), shot.message);
    $('step-message').dataset.step = String(shot.step);
    buttons();
  };
  // Keeps what the module's memory and output hold now, with its message,
  // and shows it where the reader is following the run.
  const keep = (message, status) => {
    const module = stepping.module;
    const following = stepping.at === stepping.shots.length - 1;
    const list = stepping.head ? module.HEAPU32[stepping.head >> 2] : 0;
    const reading = {
      head: list,
      nodes: readList(module, list, Limits.nodes),
      apart: [...stepping.detached].map((node) => readList(module, node, 0)[0]),
    };
    stepping.shots.push({ reading, output: Uint8Array.from(module.streams.out), message, step: stepping.steps, status });
    if (following) show(stepping.shots.length - 1);
  };
  const onListStep = (operation, a, b, result) => {
    const module = stepping.module;
    const name = decoder.decode(cStringAt(module, operation));
    if (name === 'DLL_AppendNode' || name === 'DLL_RemoveNode') stepping.head = a;
    if (name === 'DLL_CreateNode') stepping.detached.add(result);
    if (name === 'DLL_RemoveNode') stepping.detached.add(b);
    if (name === 'DLL_AppendNode' || name === 'DLL_InsertAfter') stepping.detached.delete(b);
    if (name === 'DLL_DestroyNode') stepping.detached.delete(a);
    return new Promise((resolve) => {
      if (stepping.toEnd) setTimeout(resolve, 0);
      else stepping.resume = resolve;
      keep(`Step ${++stepping.steps}: ` + describe(module, name, a, b, result));
    });
  };
  start.addEventListener('click', async () => {
    Object.assign(stepping, { running: true, resume: null, head: 0, steps: 0, toEnd: false, shots: [], at: -1 });
    stepping.detached.clear();
    buttons();
    stepping.module = await loadCore({ onListStep });
    stepping.module.layout = nodeLayout(stepping.module);
    delete $('step-output').dataset.status;
    showBytes($('step-output'), new Uint8Array());
    drawList($('step-drawing'), [], 'List');
    const status = await stepping.module.ccall('StepListDemo', 'number', [], [], { async: true });
    stepping.running = false;
    stepping.resume = null;
    keep(`ListDemo's main returned ${status} after ${counted(stepping.steps, 'call')} into the list module.`, status);
    takeOutput(stepping.module);
    buttons();
  });
  const resume = () => {
    const go = stepping.resume;
    stepping.resume = null;
    if (go) go();
  };
  const forward = () => {
    if (stepping.at < stepping.shots.length - 1) show(stepping.at + 1);
    else resume();
  };
  const backward = () => {
    if (stepping.at > 0) show(stepping.at - 1);
  };
  next.addEventListener('click', forward);
  back.addEventListener('click', backward);
  end.addEventListener('click', () => {
    if (stepping.running) {
      stepping.toEnd = true;
      stepping.at = stepping.shots.length - 1; // follow the run to its end
      resume();
    } else show(stepping.shots.length - 1);
  });
  // ← and → step back and forward, with the focus on the run's controls,
  // its drawing or its output.
  for (const element of [start.parentElement, $('step-drawing').parentElement, $('step-output')])
    element.addEventListener('keydown', (event) => {
      const move = { ArrowLeft: backward, ArrowRight: forward }[event.key];
      if (!move || event.altKey || event.ctrlKey || event.metaKey) return;
      event.preventDefault();
      if (move === forward ? !next.disabled : !back.disabled) move();
    });
  drawList($('step-drawing'), [], 'List');
}
