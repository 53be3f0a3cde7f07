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
const Ink = {
  next: 'var(--accent)',
  prev: 'var(--error)',
  head: 'var(--ink)',
  text: 'var(--ink)',
  address: 'var(--muted)',
  box: 'var(--panel)'
};
const painted = (fill, stroke) => (stroke ? `fill: ${fill}; stroke: ${stroke}` : `fill: ${fill}`);

const hexAddress = (a) => '0x' + a.toString(16);

// A drawing under way: { svg, into (where elements go: the drawing, or a
// detached node's group), written, walk, box, top, x(k) (a box's left),
// index (a drawn node's address to its place) }.

// The arrowheads each kind of arrow ends in.
function drawMarkers(svg) {
  const defs = svgElement('defs', {});
  for (const id of ['next', 'prev', 'head']) {
    const marker = svgElement('marker', {
      id: `arrow-${svg.id}-${id}`,
      viewBox: '0 0 10 10',
      refX: 9,
      refY: 5,
      markerUnits: 'userSpaceOnUse',
      markerWidth: 14,
      markerHeight: 14,
      orient: 'auto-start-reverse'
    });
    marker.appendChild(svgElement('path', { d: 'M0,0 L10,5 L0,10 z', style: painted(Ink[id]) }));
    defs.appendChild(marker);
  }
  svg.appendChild(defs);
}

// A written link is drawn thick and dashed, or its NULL or address bold and
// underlined.
function marked(drawing, element, link) {
  if (!drawing.written.has(link)) return element;
  element.classList.add('written');
  return element;
}

function arrow(drawing, d, kind, link) {
  const attributes = {
    d,
    style: painted('none', Ink[kind]),
    'stroke-width': 2,
    'marker-end': `url(#arrow-${drawing.svg.id}-${kind})`
  };
  if (drawing.written.has(link))
    Object.assign(attributes, { 'stroke-width': 4, 'stroke-dasharray': '7 4' });
  drawing.into.appendChild(marked(drawing, svgElement('path', attributes), link));
}

function label(drawing, tx, ty, text, attributes, link) {
  const all = Object.assign(
      { x: tx, y: ty, 'text-anchor': 'middle', 'font-size': 13, style: painted(Ink.text) },
      attributes);
  if (drawing.written.has(link))
    Object.assign(all, { 'font-weight': 'bold', 'text-decoration': 'underline' });
  drawing.into.appendChild(marked(drawing, svgElement('text', all, text), link));
}

// The head pointer: an arrow to the first box, or NULL.
function drawHead(drawing, headLabel, nodes) {
  const { top, box, x } = drawing;
  label(drawing, 34, top + box.h / 2 + 5, headLabel, { 'font-weight': 'bold' });
  if (nodes.length)
    arrow(drawing, `M62,${top + box.h / 2} L${x(0) - 2},${top + box.h / 2}`, 'head', 'head');
  else label(drawing, 70, top + box.h / 2 + 5, '→ NULL', { 'text-anchor': 'start' }, 'head');
}

// Node as the k-th box: its Data, its address, the lookup's number if it
// visited it, and its two links.
function drawNode(drawing, node, k) {
  const { top, box, x } = drawing;
  const visit = drawing.walk.indexOf(node.address);
  drawing.into.appendChild(svgElement('rect', {
    x: x(k),
    y: top,
    width: box.w,
    height: box.h,
    rx: 4,
    style: painted(Ink.box, visit < 0 ? Ink.text : Ink.next),
    'stroke-width': visit < 0 ? 1.5 : 3.5
  }));
  if (visit >= 0)
    label(
        drawing, x(k) + box.w / 2, top - 6, `#${visit + 1}`,
        { 'font-size': 12, 'font-weight': 'bold', class: 'visit', style: painted(Ink.next) });
  label(
      drawing, x(k) + box.w / 2, top + box.h / 2 + 6, String(node.data),
      { 'font-size': 17, 'font-weight': 'bold' });
  label(
      drawing, x(k) + box.w / 2, top + box.h + 58, hexAddress(node.address),
      { 'font-size': 11, style: painted(Ink.address) });
  drawNext(drawing, node, k);
  drawPrev(drawing, node, k);
}

// NextNode, above: an arrow to its box, NULL, or an address drawn nowhere.
function drawNext(drawing, node, k) {
  const { top, box, x, index } = drawing;
  const link = `${node.address}:next`;
  const y = top + 10;
  if (node.next === 0)
    return label(
        drawing, x(k) + box.w + 22, y + 4, 'NULL', { 'font-size': 11, style: painted(Ink.next) },
        link);
  if (!index.has(node.next))
    return label(
        drawing, x(k) + box.w + 24, y, hexAddress(node.next) + '?',
        { 'font-size': 11, style: painted(Ink.prev) }, link);
  const [from, to] = [x(k) + box.w - 8, x(index.get(node.next)) + 8];
  arrow(
      drawing, `M${from},${top} C${from},${top - 30} ${to},${top - 30} ${to},${top - 2}`, 'next',
      link);
}

// PrevNode, below, as NextNode is above.
function drawPrev(drawing, node, k) {
  const { top, box, x, index } = drawing;
  const link = `${node.address}:prev`;
  const bottom = top + box.h;
  if (node.prev === 0)
    return label(
        drawing, x(k) - 4, bottom + 16, 'NULL',
        { 'font-size': 11, style: painted(Ink.prev), 'text-anchor': 'end' }, link);
  if (!index.has(node.prev))
    return label(
        drawing, x(k) - 24, bottom + 14, hexAddress(node.prev) + '?',
        { 'font-size': 11, style: painted(Ink.prev) }, link);
  const [from, to] = [x(k) + 8, x(index.get(node.prev)) + box.w - 8];
  arrow(
      drawing,
      `M${from},${bottom} C${from},${bottom + 30} ${to},${bottom + 30} ${to},${bottom + 2}`, 'prev',
      link);
}

const noteOf = (n) => n.note ?? 'detached';

// The detached nodes, from place apart on, each in a group of its own.
// Nodes side by side with one note share it, written once over them all: a
// note is wider than a node.
function drawDetached(drawing, detached, apart) {
  const { top, box, x } = drawing;
  detached.forEach((node, d) => {
    drawing.into = drawing.svg.appendChild(svgElement('g', { class: 'apart' }));
    drawNode(drawing, node, apart + d);
    if (d === 0 || noteOf(detached[d - 1]) !== noteOf(node)) {
      let last = d;
      while (last + 1 < detached.length && noteOf(detached[last + 1]) === noteOf(node)) last++;
      label(
          drawing, (x(apart + d) + x(apart + last) + box.w) / 2, top - 8, noteOf(node),
          { 'font-size': 11, style: painted(Ink.address) });
    }
    drawing.into = drawing.svg;
  });
}

// The drawing in words.
function describe(svg, nodes, detached, headLabel) {
  const listed = nodes.length ? `${headLabel} → ` + nodes.map((n) => n.data).join(' ⇄ ') :
                                `${headLabel} is NULL: the list is empty`;
  const apartText = [...new Set(detached.map(noteOf))]
                        .map(
                            (note) => `; ${note}: ` +
                                detached.filter((n) => noteOf(n) === note)
                                    .map((n) => `a node holding ${n.data}`)
                                    .join(', '))
                        .join('');
  svg.setAttribute('aria-label', listed + apartText);
}

export function drawList(svg, nodes, headLabel, detached = [], shown = {}) {
  // Data in bold 17 px: a digit or minus sign is at most 12 px wide.
  const widest = Math.max(2, ...nodes.concat(detached).map((n) => String(n.data).length));
  const box = { w: 16 + 12 * widest, h: 40, gap: 50 };
  const [left, top] = [92, 44];
  const x = (k) => left + k * (box.w + box.gap);
  const apart = detached.length ? nodes.length + 1 : nodes.length;  // where the detached start
  const width = Math.max(x(apart + detached.length) + 40, 320);
  const height = top + box.h + 78;
  svg.replaceChildren();
  svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
  svg.setAttribute('width', String(width));
  svg.setAttribute('height', String(height));
  drawMarkers(svg);
  const index = new Map(nodes.map((n, k) => [n.address, k]));
  const drawing = {
    svg,
    into: svg,
    written: shown.written ?? new Set(),
    walk: shown.walk ?? [],
    box,
    top,
    x,
    index
  };
  drawHead(drawing, headLabel, nodes);
  nodes.forEach((node, k) => drawNode(drawing, node, k));
  drawDetached(drawing, detached, apart);
  describe(svg, nodes, detached, headLabel);
}
