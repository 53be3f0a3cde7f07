// A list drawn from its nodes' fields: boxes holding Data, NextNode and
// PrevNode as arrows to the boxes they point at, and the head pointer.
export const Svg = 'http://www.w3.org/2000/svg';
export function svgElement(name, attributes, text) {
  const element = document.createElementNS(Svg, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  if (text !== undefined) element.textContent = text;
  return element;
}

// Draws nodes as boxes holding Data, NextNode arrows above and PrevNode
// arrows below, each to the box at the address the field holds, and the
// head pointer; a link to no drawn node shows as its address. Detached
// nodes, in no list, are drawn apart, after the list, under their note
// ("detached" unless they have one). Each box is wide enough for any int.
// Optionally, shown.written names the links to mark as just written: 'head'
// and, for a node at address A, 'A:next' and 'A:prev'; shown.walk the
// addresses of the nodes a lookup visited, in order, each numbered.
// The colours are the page's own (explorer.css); an SVG attribute can't name
// a CSS variable, a style can.
const Ink = { next: 'var(--accent)', prev: 'var(--error)', head: 'var(--ink)', text: 'var(--ink)', address: 'var(--muted)', box: 'var(--panel)' };
const painted = (fill, stroke) => (stroke ? `fill: ${fill}; stroke: ${stroke}` : `fill: ${fill}`);

export function drawList(svg, nodes, headLabel, detached = [], shown = {}) {
  const written = shown.written ?? new Set();
  const walk = shown.walk ?? [];
  // Data in bold 17 px: a digit or minus sign is at most 12 px wide.
  const widest = Math.max(2, ...nodes.concat(detached).map((n) => String(n.data).length));
  const box = { w: 16 + 12 * widest, h: 40, gap: 50 };
  const left = 92;
  const top = 44;
  const x = (k) => left + k * (box.w + box.gap);
  const apart = detached.length ? nodes.length + 1 : nodes.length; // where the detached start
  const width = Math.max(x(apart + detached.length) + 40, 320);
  const height = top + box.h + 78;
  svg.replaceChildren();
  svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
  svg.setAttribute('width', String(width));
  svg.setAttribute('height', String(height));
  const defs = svgElement('defs', {});
  for (const id of ['next', 'prev', 'head']) {
    const marker = svgElement('marker', { id: `arrow-${svg.id}-${id}`, viewBox: '0 0 10 10', refX: 9, refY: 5, markerUnits: 'userSpaceOnUse', markerWidth: 14, markerHeight: 14, orient: 'auto-start-reverse' });
    marker.appendChild(svgElement('path', { d: 'M0,0 L10,5 L0,10 z', style: painted(Ink[id]) }));
    defs.appendChild(marker);
  }
  svg.appendChild(defs);
  const index = new Map(nodes.map((n, k) => [n.address, k]));
  let into = svg; // where the elements go: the drawing, or a detached node's group
  // A written link is drawn thick and dashed, or its NULL or address bold
  // and underlined; its element carries the link's name in data-link.
  const marked = (element, link) => {
    if (!written.has(link)) return element;
    element.classList.add('written');
    element.dataset.link = link;
    return element;
  };
  const arrow = (d, kind, link) =>
    into.appendChild(
      marked(svgElement('path', Object.assign({ d, style: painted('none', Ink[kind]), 'stroke-width': 2, 'marker-end': `url(#arrow-${svg.id}-${kind})` }, written.has(link) ? { 'stroke-width': 4, 'stroke-dasharray': '7 4' } : {})), link)
    );
  const label = (tx, ty, text, attributes, link) =>
    into.appendChild(
      marked(svgElement('text', Object.assign({ x: tx, y: ty, 'text-anchor': 'middle', 'font-size': 13, style: painted(Ink.text) }, attributes, written.has(link) ? { 'font-weight': 'bold', 'text-decoration': 'underline' } : {}), text), link)
    );
  const hexAddress = (a) => '0x' + a.toString(16);

  // The head pointer.
  label(34, top + box.h / 2 + 5, headLabel, { 'font-weight': 'bold' });
  if (nodes.length) arrow(`M62,${top + box.h / 2} L${x(0) - 2},${top + box.h / 2}`, 'head', 'head');
  else label(70, top + box.h / 2 + 5, '→ NULL', { 'text-anchor': 'start' }, 'head');

  const drawNode = (node, k) => {
    const visit = walk.indexOf(node.address);
    into.appendChild(svgElement('rect', { x: x(k), y: top, width: box.w, height: box.h, rx: 4, style: painted(Ink.box, visit < 0 ? Ink.text : Ink.next), 'stroke-width': visit < 0 ? 1.5 : 3.5 }));
    if (visit >= 0) label(x(k) + box.w / 2, top - 6, `#${visit + 1}`, { 'font-size': 12, 'font-weight': 'bold', class: 'visit', style: painted(Ink.next) });
    const own = (field) => `${node.address}:${field}`;
    label(x(k) + box.w / 2, top + box.h / 2 + 6, String(node.data), { 'font-size': 17, 'font-weight': 'bold' });
    label(x(k) + box.w / 2, top + box.h + 58, hexAddress(node.address), { 'font-size': 11, style: painted(Ink.address) });
    // NextNode, above.
    const nextY = top + 10;
    if (node.next === 0) label(x(k) + box.w + 22, nextY + 4, 'NULL', { 'font-size': 11, style: painted(Ink.next) }, own('next'));
    else if (index.has(node.next)) {
      const t = index.get(node.next);
      const from = x(k) + box.w - 8;
      const to = x(t) + 8;
      arrow(`M${from},${top} C${from},${top - 30} ${to},${top - 30} ${to},${top - 2}`, 'next', own('next'));
    } else label(x(k) + box.w + 24, nextY, hexAddress(node.next) + '?', { 'font-size': 11, style: painted(Ink.prev) }, own('next'));
    // PrevNode, below.
    const bottom = top + box.h;
    if (node.prev === 0) label(x(k) - 4, bottom + 16, 'NULL', { 'font-size': 11, style: painted(Ink.prev), 'text-anchor': 'end' }, own('prev'));
    else if (index.has(node.prev)) {
      const t = index.get(node.prev);
      const from = x(k) + 8;
      const to = x(t) + box.w - 8;
      arrow(`M${from},${bottom} C${from},${bottom + 30} ${to},${bottom + 30} ${to},${bottom + 2}`, 'prev', own('prev'));
    } else label(x(k) - 24, bottom + 14, hexAddress(node.prev) + '?', { 'font-size': 11, style: painted(Ink.prev) }, own('prev'));
  };
  nodes.forEach(drawNode);
  // Nodes side by side with one note share it, written once over them all:
  // a note is wider than a node.
  const noteOf = (n) => n.note ?? 'detached';
  detached.forEach((node, d) => {
    into = svg.appendChild(svgElement('g', { class: 'apart' }));
    drawNode(node, apart + d);
    if (d === 0 || noteOf(detached[d - 1]) !== noteOf(node)) {
      let last = d;
      while (last + 1 < detached.length && noteOf(detached[last + 1]) === noteOf(node)) last++;
      label((x(apart + d) + x(apart + last) + box.w) / 2, top - 8, noteOf(node), { 'font-size': 11, style: painted(Ink.address) });
    }
    into = svg;
  });
  const listed = nodes.length ? `${headLabel} → ` + nodes.map((n) => n.data).join(' ⇄ ') : `${headLabel} is NULL: the list is empty`;
  const apartText = [...new Set(detached.map(noteOf))]
    .map((note) => `; ${note}: ` + detached.filter((n) => noteOf(n) === note).map((n) => `a node holding ${n.data}`).join(', '))
    .join('');
  svg.setAttribute('aria-label', listed + apartText);
  svg.dataset.nodes = JSON.stringify(
    nodes.map((n) => ({ data: n.data, prev: n.prev === 0 ? null : index.get(n.prev) ?? -1, next: n.next === 0 ? null : index.get(n.next) ?? -1 }))
  );
}
