// The door to the main module (core.js, createCore): the programs' mains,
// the list module's operations on a list of the page's own, RecurrenceSum,
// the recursion's rule and ListDemo's stepped run. The only code that
// touches this module's heap or names its exports; what it hands out is
// plain values, bytes and node addresses (which the list's drawing shows).
import facts from 'built/facts.json';

import {cStringAt, withBlocks, withStrings} from './heap.js';
import {loadScript} from './scripts.js';

const decoder = new TextDecoder('utf-8');

// Returns a new instance of the module whose standard output and standard
// error are kept byte for byte; extra goes to the module's settings. It is
// made by createCore where one is given (the build's, core.js run under
// node), else by the one core.js defines once the page has loaded it.
async function instance(extra = {}, createCore = null) {
  if (!createCore) await loadScript('core.js');
  const streams = { out: [], err: [] };
  const module = await (createCore ?? globalThis.createCore)({
    noInitialRun: true,
    preRun:
        [(m) => m.FS.init(
             null, (b) => b !== null && streams.out.push(b),
             (b) => b !== null && streams.err.push(b))],
    ...extra,
  });
  return { module, streams };
}

// Reads nodes from a module's memory.
class Memory {
  constructor(module) {
    this.module = module;
    this.layout = facts.node;  // in bytes, as WebAssembly lays a Node out
  }

  // The node at address: { address, data, prev, next }.
  node(address) {
    const { HEAP32, HEAPU32 } = this.module;
    const { data, prev, next } = this.layout;
    return {
      address,
      data: HEAP32[(address + data) >> 2],
      prev: HEAPU32[(address + prev) >> 2],
      next: HEAPU32[(address + next) >> 2]
    };
  }

  // The list from head, following NextNode: at most limit + 1 nodes, and
  // none twice.
  list(head, limit) {
    const nodes = [];
    const seen = new Set();
    for (let address = head; address !== 0 && nodes.length <= limit && !seen.has(address);
         address = nodes[nodes.length - 1].next) {
      seen.add(address);
      nodes.push(this.node(address));
    }
    return nodes;
  }

  // The pointer held at address: a list's head.
  pointer(address) {
    return this.module.HEAPU32[address >> 2];
  }
}

// A list of the page's own: its head pointer lives in the module, and each
// operation is the list module's own. The page owns the nodes it makes and
// releases each it unlinks.
class ModuleList {
  constructor(core) {
    this.core = core;
    this.module = core.module;
    this.headAt = this.module._malloc(4);
    this.module.HEAPU32[this.headAt >> 2] = 0;
    this.memory = new Memory(this.module);
  }

  head() {
    return this.memory.pointer(this.headAt);
  }
  create(value) {
    return this.module._CreateNode(value);
  }
  append(node) {
    this.module._AppendNode(this.headAt, node);
  }
  insertAfter(current, node) {
    this.module._InsertAfter(current, node);
  }
  remove(node) {
    this.module._RemoveNode(this.headAt, node);
  }
  destroy(node) {
    this.module._DestroyNode(node);
  }
  // DLL_GetNodeAt's node at position: an address, 0 for NULL.
  at(position) {
    return this.module._GetNodeAt(this.head(), position);
  }
  count() {
    return this.module._GetNodeCount(this.head());
  }
  // PrintNode's line for the node, as bytes.
  printNode(node) {
    this.core.takeOutput();
    this.module._PrintNodeLine(node);
    return this.core.takeOutput().out;
  }
}

class Core {
  constructor({ module, streams }) {
    this.module = module;
    this.streams = streams;
  }

  // What the module wrote since the last call: { out, err } as bytes.
  takeOutput() {
    const out = Uint8Array.from(this.streams.out);
    const err = Uint8Array.from(this.streams.err);
    this.streams.out.length = 0;
    this.streams.err.length = 0;
    return { out, err };
  }

  // Runs the program's main: { status, out, err }.
  runProgram(name) {
    this.takeOutput();
    const status = this.module[`_Run${name}`]();
    return { status, ...this.takeOutput() };
  }

  // The calls the plain recursion will make from the full lengths of x and
  // y (bytes), by its rule: a BigInt, exact.
  callsByRule(x, y) {
    const module = this.module;
    return withStrings(
        module, x, y, (px, py) => withBlocks(module, [facts.callsTextBytes], (out) => {
                        module._CallsByRuleText(px, py, out);
                        return BigInt(decoder.decode(cStringAt(module, out)));
                      }));
  }

  // RecurrenceSum on the first size elements of values from offset:
  // { result, calls }, the calls being the entries into RecurrenceSum the
  // compiled code counted. One of each for every offset given.
  sums(values, size, offsets) {
    const module = this.module;
    return withBlocks(module, [4 * values.length, 8], (data, calls) => {
      module.HEAP32.set(values, data >> 2);
      return offsets.map((offset) => {
        const result = module._Sum(data + 4 * offset, size - offset, calls);
        return { offset, size: size - offset, result, calls: module.HEAPF64[calls >> 3] };
      });
    });
  }

  list() {
    return new ModuleList(this);
  }
}

// Returns the page's instance of the module, or, given createCore, an
// instance made by it (the build's, run under node).
export async function loadCore(createCore = null) {
  return new Core(await instance({}, createCore));
}

// Runs ListDemo's main in an instance of its own, paused after each of its
// calls into the list module: onStep({ name, a, b, result, memory, out })
// is called with the operation's name, its arguments and result (node
// addresses, values), a reader of the module's memory and the output so
// far, and the run resumes when the promise it returns settles. Resolves
// with main's exit status once the run has ended.
export async function stepListDemo(onStep) {
  let memory = null;
  const run = await instance({
    onListStep: (operation, a, b, result) => onStep({
      name: decoder.decode(cStringAt(run.module, operation)),
      a,
      b,
      result,
      memory,
      out: Uint8Array.from(run.streams.out)
    }),
  });
  memory = new Memory(run.module);
  const status = await run.module.ccall('StepListDemo', 'number', [], [], { async: true });
  return { status, out: Uint8Array.from(run.streams.out), memory };
}
