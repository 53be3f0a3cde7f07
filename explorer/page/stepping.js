// ListDemo's own run, stepped: an instance of the main module of its own,
// paused after each call into the list module, the list drawn at each pause.
'use strict';

// The module calls onListStep after each call into the list module from
// ListDemo's main (the build routes those calls through core.cpp's Step), with
// the operation's name, as a C string in its heap, and its arguments and result.
function setUpStepping() {
  // detached: the nodes made or unlinked and not yet linked in or released.
  const stepping = { module: null, resume: null, toEnd: false, head: 0, steps: 0, detached: new Set() };
  // The focus, where a button it was on disables itself, goes to the one
  // used next: Next step once the run starts, Start ListDemo once it ends.
  const buttons = (running) => {
    const [start, next, end] = [$('step-start'), $('step-next'), $('step-end')];
    if (running) {
      next.disabled = end.disabled = false;
      disableKeepingFocus(start, next);
    } else {
      start.disabled = false;
      disableKeepingFocus(next, start);
      disableKeepingFocus(end, start);
    }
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
  const onListStep = (operation, a, b, result) => {
    const module = stepping.module;
    const name = decoder.decode(cStringAt(module, operation));
    if (name === 'DLL_AppendNode' || name === 'DLL_RemoveNode') stepping.head = a;
    if (name === 'DLL_CreateNode') stepping.detached.add(result);
    if (name === 'DLL_RemoveNode') stepping.detached.add(b);
    if (name === 'DLL_AppendNode' || name === 'DLL_InsertAfter') stepping.detached.delete(b);
    if (name === 'DLL_DestroyNode') stepping.detached.delete(a);
    const list = stepping.head ? module.HEAPU32[stepping.head >> 2] : 0;
    const detached = [...stepping.detached].map((node) => readList(module, node, 0)[0]);
    drawList($('step-drawing'), readList(module, list, Limits.nodes), 'List', detached);
    showBytes($('step-output'), Uint8Array.from(module.streams.out));
    say($('step-message'), `Step ${++stepping.steps}: ` + describe(module, name, a, b, result));
    $('step-message').dataset.step = String(stepping.steps);
    return new Promise((resolve) => {
      if (stepping.toEnd) setTimeout(resolve, 0);
      else stepping.resume = resolve;
    });
  };
  $('step-start').addEventListener('click', async () => {
    buttons(true);
    stepping.module = await loadCore({ onListStep });
    stepping.module.layout = nodeLayout(stepping.module);
    stepping.head = 0;
    stepping.steps = 0;
    stepping.detached.clear();
    stepping.toEnd = false;
    delete $('step-output').dataset.status;
    showBytes($('step-output'), new Uint8Array());
    drawList($('step-drawing'), [], 'List');
    const status = await stepping.module.ccall('StepListDemo', 'number', [], [], { async: true });
    const { out } = takeOutput(stepping.module);
    showBytes($('step-output'), out);
    $('step-output').dataset.status = String(status);
    say($('step-message'), `ListDemo's main returned ${status} after ${counted(stepping.steps, 'call')} into the list module.`);
    buttons(false);
  });
  const resume = () => {
    const next = stepping.resume;
    stepping.resume = null;
    if (next) next();
  };
  $('step-next').addEventListener('click', resume);
  $('step-end').addEventListener('click', () => {
    stepping.toEnd = true;
    resume();
  });
  drawList($('step-drawing'), [], 'List');
}
