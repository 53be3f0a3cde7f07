// The explorer's page. Every result it shows comes from the programs' own
// code compiled to WebAssembly: core.js (createCore) for the programs, the
// list module and RecurrenceSum on this thread, and the LCS worker's module
// (LCSWorkerSource, from lcs_worker.js) for LCS; heap.js is shared with the
// worker. This file only checks input, calls that code, reads its results
// from the module's memory and standard output, and draws them.
'use strict';

const Limits = {
  stringBytes: 64, // bytes in each LCS string
  calls: 1e10, // calls into LCS a run may make: tens of seconds
  nodes: 32, // nodes in a list that the page draws
  sumElements: 1000, // elements of the sum's array
};
const Int32 = { min: -2147483648, max: 2147483647 };
const Sections = ['programs', 'lcs', 'list', 'sum'];
// SumDemo's own data: its main fills an array with 1 to 150 and sums 55.
const DefaultSum = {
  data: Array.from({ length: 150 }, (_, k) => k + 1).join(' '),
  count: '55',
};

const $ = (id) => document.getElementById(id);
const decoder = new TextDecoder('utf-8');
const encoder = new TextEncoder();
const thousands = (n) => Number(n).toLocaleString('en-US');

// ---- Modules --------------------------------------------------------------

// Returns a new instance of the main module whose standard output and
// standard error are kept byte for byte in module.streams.
async function loadCore(extra) {
  const streams = { out: [], err: [] };
  const module = await createCore(
    Object.assign(
      {
        noInitialRun: true,
        preRun: [
          (m) =>
            m.FS.init(
              null,
              (b) => b !== null && streams.out.push(b),
              (b) => b !== null && streams.err.push(b)
            ),
        ],
      },
      extra
    )
  );
  module.streams = streams;
  return module;
}

// Takes what the module wrote since the last call: { out, err } as bytes.
function takeOutput(module) {
  const out = Uint8Array.from(module.streams.out);
  const err = Uint8Array.from(module.streams.err);
  module.streams.out.length = 0;
  module.streams.err.length = 0;
  return { out, err };
}

const hex = (bytes) =>
  Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');

function showBytes(pre, bytes) {
  pre.textContent = decoder.decode(bytes);
  pre.dataset.bytes = hex(bytes);
}

function say(element, text, isError) {
  element.textContent = text;
  element.classList.toggle('error', Boolean(isError));
}

// ---- Input ----------------------------------------------------------------

// Returns { value } for the text of a 32-bit integer, else { error }.
function parseInt32(text, what) {
  const trimmed = String(text).trim();
  if (!/^[+-]?\d+$/.test(trimmed))
    return { error: `${what} must be a whole number, such as 42 or -7.` };
  const value = Number(trimmed);
  if (!Number.isSafeInteger(value) || value < Int32.min || value > Int32.max)
    return {
      error: `${what} must fit in a 32-bit int: from ${thousands(Int32.min)} to ${thousands(Int32.max)}.`,
    };
  return { value };
}

// ---- The address ----------------------------------------------------------

const state = { section: 'programs' };

function writeAddress() {
  const params = new URLSearchParams();
  params.set('section', state.section);
  params.set('x', $('lcs-x').value);
  params.set('y', $('lcs-y').value);
  if ($('sum-data').value.trim() !== DefaultSum.data)
    params.set('data', $('sum-data').value.trim());
  if ($('sum-count').value.trim() !== DefaultSum.count)
    params.set('n', $('sum-count').value.trim());
  history.replaceState(null, '', '?' + params.toString());
}

function showSection(name, focus) {
  state.section = Sections.includes(name) ? name : 'programs';
  for (const section of Sections) {
    const tab = $('tab-' + section);
    const selected = section === state.section;
    tab.setAttribute('aria-selected', String(selected));
    tab.tabIndex = selected ? 0 : -1;
    $(section).hidden = !selected;
    if (selected && focus) tab.focus();
  }
  writeAddress();
}

function setUpTabs() {
  const tabs = Sections.map((s) => $('tab-' + s));
  tabs.forEach((tab, k) => {
    tab.addEventListener('click', () => showSection(tab.dataset.section));
    tab.addEventListener('keydown', (event) => {
      const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
      if (!step) return;
      event.preventDefault();
      const next = tabs[(k + step + tabs.length) % tabs.length];
      showSection(next.dataset.section, true);
    });
  });
}

// ---- The programs ---------------------------------------------------------

function setUpPrograms(core) {
  for (const button of document.querySelectorAll('[data-program]')) {
    button.addEventListener('click', () => {
      const name = button.dataset.program;
      takeOutput(core);
      const status = core['_Run' + name]();
      const { out, err } = takeOutput(core);
      showBytes($('program-output'), out);
      $('program-output').dataset.program = name;
      $('program-output').dataset.status = String(status);
      const errText = err.length ? `; on standard error: ${decoder.decode(err)}` : '';
      say(
        $('program-status'),
        `${name} exited with status ${status}, having written ${thousands(out.length)} bytes to standard output${errText}`,
        status !== 0
      );
    });
  }
}

// ---- LCS ------------------------------------------------------------------

// The LCS worker: a blob made of LCSWorkerSource, since a page opened from
// the file system may start no worker from a file.
const lcsWorker = {
  worker: null,
  url: URL.createObjectURL(new Blob([LCSWorkerSource], { type: 'text/javascript' })),
  get() {
    if (!this.worker) this.worker = new Worker(this.url);
    return this.worker;
  },
  stop() {
    if (this.worker) this.worker.terminate();
    this.worker = null;
  },
};

const lcs = { running: false, lastCalls: 0, timer: null };

function stringBytes(field) {
  return encoder.encode(field.value);
}

// Returns an error message for strings the page can't run, else null.
function checkStrings(x, y) {
  for (const [name, bytes] of [['X', x], ['Y', y]]) {
    if (bytes.length > Limits.stringBytes)
      return `${name} is ${bytes.length} bytes long; the page supports strings of up to ${Limits.stringBytes} bytes.`;
    if (bytes.includes(0))
      return `${name} holds a NUL byte, which would end it as a C string.`;
  }
  return null;
}

// The calls the plain recursion will make, by its rule, in the compiled code.
function callsByRule(core, x, y) {
  const px = cString(core, x);
  const py = cString(core, y);
  const calls = core._CallsByRule(px, py);
  core._free(px);
  core._free(py);
  return calls;
}

function updateEstimate(core) {
  const x = stringBytes($('lcs-x'));
  const y = stringBytes($('lcs-y'));
  $('lcs-x-bytes').textContent = `${x.length} bytes`;
  $('lcs-y-bytes').textContent = `${y.length} bytes`;
  const problem = checkStrings(x, y);
  if (problem) {
    say($('lcs-estimate'), problem, true);
    return null;
  }
  const calls = callsByRule(core, x, y);
  const over = calls > Limits.calls;
  say(
    $('lcs-estimate'),
    `These strings will cost ${thousands(calls)} calls into LCS (by the recursion's rule)` +
      (over ? `: over the page's bound of ${thousands(Limits.calls)} calls, so it won't run them.` : '.'),
    over
  );
  return { x, y, calls };
}

function runLCS(core) {
  if (lcs.running) return;
  const job = updateEstimate(core);
  if (!job) {
    say($('lcs-message'), 'Nothing was run: ' + $('lcs-estimate').textContent, true);
    return;
  }
  if (job.calls > Limits.calls) {
    say(
      $('lcs-message'),
      `Refused: ${thousands(job.calls)} calls is over the bound of ${thousands(Limits.calls)}. Shorten the strings, or give them more characters in common.`,
      true
    );
    return;
  }
  lcs.running = true;
  lcs.lastCalls = 0;
  $('lcs-run').disabled = true;
  $('lcs-cancel').disabled = false;
  say($('lcs-message'), 'Running…');
  $('lcs-progress').max = job.calls;
  $('lcs-progress').value = 0;
  $('lcs-progress-text').textContent = '';
  lcs.timer = setTimeout(() => ($('lcs-progress-row').hidden = false), 200);
  const worker = lcsWorker.get();
  worker.onmessage = (event) => {
    const message = event.data;
    if (message.type === 'progress') {
      lcs.lastCalls = message.calls;
      $('lcs-progress').value = message.calls;
      $('lcs-progress-text').textContent = `${thousands(message.calls)} of ${thousands(job.calls)}`;
      return;
    }
    finishLCS();
    if (message.type === 'error') {
      say($('lcs-message'), 'The run failed: ' + message.text, true);
      return;
    }
    say($('lcs-message'), '');
    showLCS(job, message);
  };
  worker.onerror = (event) => {
    finishLCS();
    lcsWorker.stop();
    say($('lcs-message'), 'The worker stopped: ' + event.message, true);
  };
  worker.postMessage({ x: job.x, y: job.y });
}

function finishLCS() {
  lcs.running = false;
  clearTimeout(lcs.timer);
  $('lcs-progress-row').hidden = true;
  $('lcs-run').disabled = false;
  $('lcs-cancel').disabled = true;
}

function cancelLCS() {
  if (!lcs.running) return;
  lcsWorker.stop();
  finishLCS();
  say(
    $('lcs-message'),
    `Cancelled after about ${thousands(lcs.lastCalls)} calls; the table below is the last finished run's.`
  );
}

// Colours of the count scale, dark to light, as in the README's figure.
const Palette = ['#440154', '#3b528b', '#21918c', '#5ec962', '#fde725'];

// Returns the colour at t (0 to 1) along the palette, as [r, g, b].
function shade(t) {
  const scaled = Math.min(Math.max(t, 0), 1) * (Palette.length - 1);
  const k = Math.min(Math.floor(scaled), Palette.length - 2);
  const f = scaled - k;
  const rgb = (c) => [1, 3, 5].map((i) => parseInt(c.slice(i, i + 2), 16));
  const [a, b] = [rgb(Palette[k]), rgb(Palette[k + 1])];
  return a.map((v, i) => Math.round(v + (b[i] - v) * f));
}

// Black or white, whichever contrasts more with the colour (WCAG's
// relative luminance).
function inkOn(colour) {
  const linear = colour.map((v) => {
    const c = v / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  const luminance = 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
  return (luminance + 0.05) / 0.05 > 1.05 / (luminance + 0.05) ? '#000000' : '#ffffff';
}

// Labels for each byte of a string: the character for printable ASCII, ␣
// for a space, else the byte in hex; and a title saying what it is.
function byteLabels(bytes) {
  const labels = [];
  const text = decoder.decode(bytes);
  let k = 0;
  for (const character of text) {
    const size = encoder.encode(character).length;
    for (let part = 0; part < size && k < bytes.length; part++, k++) {
      const b = bytes[k];
      const code = b.toString(16).toUpperCase().padStart(2, '0');
      if (b === 0x20) labels.push({ text: '␣', title: 'a space (byte 20)' });
      else if (b > 0x20 && b < 0x7f) labels.push({ text: String.fromCharCode(b), title: `${String.fromCharCode(b)} (byte ${code})` });
      else
        labels.push({
          text: code,
          title: size > 1 ? `byte ${part + 1} of ${size} of “${character}” (${code})` : `byte ${code}`,
          byte: true,
        });
    }
  }
  return labels;
}

// Says how each multi-byte character of the strings splits into bytes.
function multiByteNote(x, y) {
  const parts = [];
  for (const character of new Set(decoder.decode(x) + decoder.decode(y))) {
    const encoded = encoder.encode(character);
    if (encoded.length > 1)
      parts.push(`“${character}” is ${encoded.length} bytes, ${Array.from(encoded, (b) => b.toString(16).toUpperCase()).join(' ')}`);
  }
  return parts.length ? `${parts.join('; ')}: the table has a row or column for each byte. ` : '';
}

function showLCS(job, result) {
  const rows = job.x.length + 1;
  const columns = job.y.length + 1;
  const most = Math.max(...result.visits);
  const scale = (v) => (most > 1 ? Math.log(v) / Math.log(most) : 1);
  const xLabels = byteLabels(job.x);
  const yLabels = byteLabels(job.y);

  const grid = $('lcs-grid');
  grid.replaceChildren();
  grid.createCaption().textContent = 'Cell [i][j]: the first i bytes of X against the first j bytes of Y';
  const head = grid.createTHead().insertRow();
  head.appendChild(document.createElement('th'));
  const corner = document.createElement('th');
  corner.scope = 'col';
  corner.title = 'column 0: the empty prefix of Y';
  corner.textContent = '';
  head.appendChild(corner);
  for (const label of yLabels) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = label.text;
    th.title = label.title;
    if (label.byte) th.className = 'byte';
    head.appendChild(th);
  }
  const body = grid.createTBody();
  let reached = 0;
  for (let i = 0; i < rows; i++) {
    const row = body.insertRow();
    const th = document.createElement('th');
    th.scope = 'row';
    const label = i === 0 ? { text: '', title: 'row 0: the empty prefix of X' } : xLabels[i - 1];
    th.textContent = label.text;
    th.title = label.title;
    if (label.byte) th.className = 'byte';
    row.appendChild(th);
    for (let j = 0; j < columns; j++) {
      const cell = row.insertCell();
      const k = i * columns + j;
      const visits = result.visits[k];
      const value = result.cells[k];
      cell.dataset.value = String(value);
      cell.dataset.visits = String(visits);
      if (value === result.marker) {
        cell.className = 'unreached';
        cell.textContent = '·';
        cell.title = `[${i}][${j}]: never reached`;
      } else {
        reached++;
        const colour = shade(scale(visits));
        cell.textContent = String(value);
        cell.style.background = `rgb(${colour.join(',')})`;
        cell.style.color = inkOn(colour);
        cell.title = `[${i}][${j}]: ${value}, computed ${thousands(visits)} time${visits === 1 ? '' : 's'}`;
      }
    }
  }
  showKey(most);
  $('lcs-summary').textContent =
    `LCS = ${result.value}. The recursion made ${thousands(result.counted)} calls into LCS, counted in the compiled LCS as it ran, ` +
    `and reached ${thousands(reached)} of ${thousands(rows * columns)} cells. The per-cell counts follow the recursion's rule, ` +
    `which the native tests prove equal to the calls counted; here they add up to ${thousands(result.ruleTotal)}.`;
  $('lcs-summary').dataset.counted = String(result.counted);
  $('lcs-summary').dataset.value = String(result.value);
  $('lcs-bytes').textContent =
    multiByteNote(job.x, job.y) + `X is ${job.x.length} bytes and Y ${job.y.length}.`;
  showBytes($('lcs-printout'), result.printout);
  $('lcs-result').hidden = false;
}

function showKey(most) {
  const key = $('lcs-key');
  key.replaceChildren();
  const bar = document.createElement('div');
  bar.className = 'bar';
  const caption = document.createElement('span');
  caption.textContent = 'times the recursion computed a cell (log scale)';
  const gradient = document.createElement('div');
  gradient.className = 'gradient';
  gradient.style.background = `linear-gradient(to right, ${Palette.join(', ')})`;
  const ticks = document.createElement('div');
  ticks.className = 'ticks';
  const marks = [1];
  if (most > 1) marks.push(Math.round(Math.sqrt(most)), most);
  for (const mark of marks) {
    const tick = document.createElement('span');
    tick.textContent = thousands(mark);
    ticks.appendChild(tick);
  }
  bar.append(caption, gradient, ticks);
  const unreached = document.createElement('span');
  const swatch = document.createElement('span');
  swatch.className = 'swatch';
  unreached.append(swatch, ' never reached (the printout shows 0)');
  key.append(bar, unreached);
}

// LCSDemo's own strings, read off the printout of its own run: the header
// holds Y's characters after four spaces, one every two columns, and each
// row after row 0 starts with its character of X.
function lcsDemoStrings(core) {
  takeOutput(core);
  core._RunLCSDemo();
  const lines = decoder.decode(takeOutput(core).out).split('\n');
  return {
    x: lines.slice(2).filter((line) => line !== '').map((line) => line[0]).join(''),
    y: Array.from(lines[0].slice(4)).filter((_, k) => k % 2 === 0).join(''),
  };
}

function setUpLCS(core, address) {
  $('lcs-max-bytes').textContent = String(Limits.stringBytes);
  const demo = lcsDemoStrings(core);
  $('lcs-x').value = address.get('x') ?? demo.x;
  $('lcs-y').value = address.get('y') ?? demo.y;
  for (const field of [$('lcs-x'), $('lcs-y')])
    field.addEventListener('input', () => {
      updateEstimate(core);
      writeAddress();
    });
  $('lcs-form').addEventListener('submit', (event) => {
    event.preventDefault();
    runLCS(core);
  });
  $('lcs-cancel').addEventListener('click', cancelLCS);
  updateEstimate(core);
}

// ---- The list -------------------------------------------------------------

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

function nodeLayout(module) {
  const out = module._malloc(16);
  module._NodeLayout(out);
  const layout = Array.from(module.HEAP32.subarray(out >> 2, (out >> 2) + 4));
  module._free(out);
  return layout;
}

const Svg = 'http://www.w3.org/2000/svg';
function svgElement(name, attributes, text) {
  const element = document.createElementNS(Svg, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  if (text !== undefined) element.textContent = text;
  return element;
}

// Draws nodes as boxes holding Data, NextNode arrows above and PrevNode
// arrows below, each to the box at the address the field holds, and the
// head pointer; a link to no drawn node shows as its address.
function drawList(svg, nodes, headLabel) {
  const box = { w: 66, h: 40, gap: 50 };
  const left = 92;
  const top = 44;
  const x = (k) => left + k * (box.w + box.gap);
  const width = Math.max(x(nodes.length) + 40, 320);
  const height = top + box.h + 78;
  svg.replaceChildren();
  svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
  svg.setAttribute('width', String(width));
  svg.setAttribute('height', String(height));
  const defs = svgElement('defs', {});
  for (const [id, colour] of [['next', '#1f5fa8'], ['prev', '#a3201b'], ['head', '#1a1a1a']]) {
    const marker = svgElement('marker', { id: `arrow-${svg.id}-${id}`, viewBox: '0 0 10 10', refX: 9, refY: 5, markerWidth: 7, markerHeight: 7, orient: 'auto-start-reverse' });
    marker.appendChild(svgElement('path', { d: 'M0,0 L10,5 L0,10 z', fill: colour }));
    defs.appendChild(marker);
  }
  svg.appendChild(defs);
  const index = new Map(nodes.map((n, k) => [n.address, k]));
  const arrow = (d, kind) =>
    svg.appendChild(svgElement('path', { d, fill: 'none', stroke: { next: '#1f5fa8', prev: '#a3201b', head: '#1a1a1a' }[kind], 'stroke-width': 2, 'marker-end': `url(#arrow-${svg.id}-${kind})` }));
  const label = (tx, ty, text, attributes) =>
    svg.appendChild(svgElement('text', Object.assign({ x: tx, y: ty, 'text-anchor': 'middle', 'font-size': 13, fill: '#1a1a1a' }, attributes), text));
  const hexAddress = (a) => '0x' + a.toString(16);

  // The head pointer.
  label(34, top + box.h / 2 + 5, headLabel, { 'font-weight': 'bold' });
  if (nodes.length) arrow(`M62,${top + box.h / 2} L${x(0) - 2},${top + box.h / 2}`, 'head');
  else label(70, top + box.h / 2 + 5, '→ NULL', { 'text-anchor': 'start' });

  nodes.forEach((node, k) => {
    svg.appendChild(svgElement('rect', { x: x(k), y: top, width: box.w, height: box.h, rx: 4, fill: '#f4f4f2', stroke: '#1a1a1a', 'stroke-width': 1.5 }));
    label(x(k) + box.w / 2, top + box.h / 2 + 6, String(node.data), { 'font-size': 17, 'font-weight': 'bold' });
    label(x(k) + box.w / 2, top + box.h + 58, hexAddress(node.address), { 'font-size': 11, fill: '#4a4a4a' });
    // NextNode, above.
    const nextY = top + 10;
    if (node.next === 0) label(x(k) + box.w + 22, nextY + 4, 'NULL', { 'font-size': 11, fill: '#1f5fa8' });
    else if (index.has(node.next)) {
      const t = index.get(node.next);
      const from = x(k) + box.w - 8;
      const to = x(t) + 8;
      arrow(`M${from},${top} C${from},${top - 30} ${to},${top - 30} ${to},${top - 2}`, 'next');
    } else label(x(k) + box.w + 24, nextY, hexAddress(node.next) + '?', { 'font-size': 11, fill: '#a3201b' });
    // PrevNode, below.
    const bottom = top + box.h;
    if (node.prev === 0) label(x(k) - 4, bottom + 16, 'NULL', { 'font-size': 11, fill: '#a3201b', 'text-anchor': 'end' });
    else if (index.has(node.prev)) {
      const t = index.get(node.prev);
      const from = x(k) + 8;
      const to = x(t) + box.w - 8;
      arrow(`M${from},${bottom} C${from},${bottom + 30} ${to},${bottom + 30} ${to},${bottom + 2}`, 'prev');
    } else label(x(k) - 24, bottom + 14, hexAddress(node.prev) + '?', { 'font-size': 11, fill: '#a3201b' });
  });
  svg.setAttribute(
    'aria-label',
    nodes.length ? `${headLabel} → ` + nodes.map((n) => n.data).join(' ⇄ ') : `${headLabel} is NULL: the list is empty`
  );
  svg.dataset.nodes = JSON.stringify(
    nodes.map((n) => ({ data: n.data, prev: n.prev === 0 ? null : index.get(n.prev) ?? -1, next: n.next === 0 ? null : index.get(n.next) ?? -1 }))
  );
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
  const message = (text, isError) => say($('list-message'), text, isError);
  // Returns the node at the position field's position, or null with a message.
  const nodeAt = () => {
    const position = parseInt32($('list-position').value, 'The position');
    if (position.error) return message(position.error, true), null;
    const node = core._GetNodeAt(list(), position.value);
    if (node === 0) {
      message(
        `DLL_GetNodeAt(List, ${position.value}) gives NULL: there is no node at position ${position.value} in a list of ${core._GetNodeCount(list())}. Nothing was relinked.`,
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
      const found = nodeAt();
      if (!found) return;
      const node = core._CreateNode(parsed.value);
      core._InsertAfter(found.node, node);
      message(`DLL_InsertAfter(the node at position ${found.position}, a new node holding ${parsed.value})${negativeNote(found.position)}: PrintNode shows the new node.`);
      printNode(node);
    },
    remove() {
      const found = nodeAt();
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
  for (const button of document.querySelectorAll('[data-op]'))
    button.addEventListener('click', () => {
      operations[button.dataset.op]();
      redraw();
    });
  for (let k = 0; k < 5; k++) core._AppendNode(head, core._CreateNode(k));
  redraw();
}

// ListDemo's own run, in an instance of its own, paused after each call
// into the list module (the build wraps them).
const OperationNames = ['DLL_CreateNode', 'DLL_DestroyNode', 'DLL_AppendNode', 'DLL_InsertAfter', 'DLL_RemoveNode', 'DLL_GetNodeAt', 'DLL_GetNodeCount'];

function setUpStepping() {
  const stepping = { module: null, resume: null, toEnd: false, head: 0, steps: 0 };
  const buttons = (running) => {
    $('step-start').disabled = running;
    $('step-next').disabled = !running;
    $('step-end').disabled = !running;
  };
  const dataOf = (module, node) => module.HEAP32[(node + module.layout[1]) >> 2];
  const describe = (module, op, a, b, result) => {
    const name = OperationNames[op];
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
  const onListStep = (op, a, b, result) => {
    const module = stepping.module;
    const name = OperationNames[op];
    if (name === 'DLL_AppendNode' || name === 'DLL_RemoveNode') stepping.head = a;
    const list = stepping.head ? module.HEAPU32[stepping.head >> 2] : 0;
    drawList($('step-drawing'), readList(module, list, Limits.nodes), 'List');
    showBytes($('step-output'), Uint8Array.from(module.streams.out));
    say($('step-message'), `Step ${++stepping.steps}: ` + describe(module, op, a, b, result));
    $('step-message').dataset.step = String(stepping.steps);
    return new Promise((resolve) => {
      if (stepping.toEnd) setTimeout(resolve, 0);
      else stepping.resume = resolve;
    });
  };
  $('step-start').addEventListener('click', async () => {
    stepping.module = await loadCore({ onListStep });
    stepping.module.layout = nodeLayout(stepping.module);
    stepping.head = 0;
    stepping.steps = 0;
    stepping.toEnd = false;
    delete $('step-output').dataset.status;
    buttons(true);
    showBytes($('step-output'), new Uint8Array());
    drawList($('step-drawing'), [], 'List');
    const status = await stepping.module.ccall('StepListDemo', 'number', [], [], { async: true });
    const { out } = takeOutput(stepping.module);
    showBytes($('step-output'), out);
    $('step-output').dataset.status = String(status);
    say($('step-message'), `ListDemo's main returned ${status} after ${stepping.steps} calls into the list module.`);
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

// ---- The sum --------------------------------------------------------------

// Returns { values, count } for the fields, or { error }.
function readSumInput() {
  const words = $('sum-data').value.split(/[\s,]+/).filter((w) => w !== '');
  if (words.length === 0) return { error: 'The array is empty: give it at least one integer.' };
  if (words.length > Limits.sumElements)
    return { error: `The array has ${thousands(words.length)} elements; the page sums arrays of up to ${thousands(Limits.sumElements)}.` };
  const values = [];
  for (const [k, word] of words.entries()) {
    const parsed = parseInt32(word, `Element ${k} (“${word}”)`);
    if (parsed.error) return parsed;
    values.push(parsed.value);
  }
  const count = parseInt32($('sum-count').value, 'n');
  if (count.error) return count;
  if (count.value < 0) return { error: 'n must be 0 or more: it counts elements.' };
  if (count.value > values.length)
    return { error: `n = ${count.value} is beyond the array, which has ${values.length} elements.` };
  const largest = Math.max(0, ...values.slice(0, count.value).map(Math.abs));
  if (largest * count.value > Int32.max)
    return { error: `${count.value} elements as large as ${thousands(largest)} could overflow the int the sum is computed in, which RecurrenceSum does not guard; use smaller values or fewer of them.` };
  return { values, count: count.value };
}

function runSum(core) {
  const input = readSumInput();
  if (input.error) return say($('sum-message'), input.error + ' Nothing was run.', true);
  say($('sum-message'), '');
  const data = core._malloc(4 * input.values.length);
  const calls = core._malloc(8);
  core.HEAP32.set(input.values, data >> 2);
  const sumOf = (offset, size) => ({ result: core._Sum(data + 4 * offset, size, calls), calls: core.HEAPF64[calls >> 3] });
  const top = sumOf(0, input.count);
  const n = input.count;
  const shown = n <= 12 ? [...Array(n).keys()] : [0, 1, 2, 3, null, n - 4, n - 3, n - 2, n - 1];
  const chain = $('sum-chain');
  chain.replaceChildren();
  for (const k of n === 0 ? [null] : shown) {
    const item = document.createElement('li');
    if (k === null && n === 0) {
      item.textContent = `RecurrenceSum(Data, 0) = ${top.result}: a run of 0 elements, nothing read`;
    } else if (k === null) {
      item.className = 'gap';
      item.textContent = `… ${n - 8} more calls, each on a tail one element shorter …`;
    } else {
      item.value = k + 1;
      const call = sumOf(k, n - k);
      item.textContent = `RecurrenceSum(Data + ${k}, ${n - k}) = ${thousands(call.result)}` + (n - k === 1 ? ': one element, the last call' : '');
    }
    chain.appendChild(item);
  }
  core._free(data);
  core._free(calls);
  $('sum-summary').textContent =
    `RecurrenceSum(Data, ${n}) = ${thousands(top.result)}. The recursion went ${thousands(top.calls)} call${top.calls === 1 ? '' : 's'} deep, ` +
    'counted as entries into RecurrenceSum in the compiled code; each call waits for the call on its tail:';
  $('sum-summary').dataset.result = String(top.result);
  $('sum-summary').dataset.calls = String(top.calls);
  $('sum-result').hidden = false;
  writeAddress();
}

function setUpSum(core, address) {
  $('sum-data').value = address.get('data') ?? DefaultSum.data;
  $('sum-count').value = address.get('n') ?? DefaultSum.count;
  $('sum-form').addEventListener('submit', (event) => {
    event.preventDefault();
    runSum(core);
  });
}

// ---- Start ----------------------------------------------------------------

async function start() {
  const address = new URLSearchParams(location.search);
  const core = await loadCore({});
  core.layout = nodeLayout(core);
  setUpTabs();
  setUpPrograms(core);
  setUpLCS(core, address);
  setUpList(core);
  setUpStepping();
  setUpSum(core, address);
  showSection(address.get('section') ?? 'programs');
  $('loading').textContent = '';
  if (state.section === 'lcs') runLCS(core);
  if (state.section === 'sum') runSum(core);
  document.body.dataset.ready = 'true';
}

start().catch((error) => {
  say($('loading'), 'The compiled code could not be loaded: ' + error, true);
});
