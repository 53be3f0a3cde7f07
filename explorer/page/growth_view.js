// The growth figures drawn (growth.js makes them): a chart of the three
// ways' work along X's prefixes against the whole of Y, on a log scale,
// and a map of the plain recursion's calls on every pair of prefixes,
// shaded on a log scale; the current pair marked in both and said in
// words, and the chart's figures as a table. Moving the mark moves two
// shapes and rewrites one sentence; the rest is drawn once a recording.
import derived from 'built/derived.json';

import {shade} from './colours.js';
import {log10, times} from './growth.js';
import {svgElement} from './list_drawing.js';
import {counted, thousands} from './words.js';

const Chart = {
  width: 400,
  height: 300,
  left: 58,
  right: 14,
  top: 22,
  bottom: 46
};
const Map = {
  size: 300,
  left: 46,
  top: 44,
  key: 18
};
// The three ways' lines: their names, their figures' field, their colours.
const Lines = [
  { name: 'the plain recursion, calls', field: 'plain', style: { stroke: 'var(--error)' } },
  { name: 'memoised, calls', field: 'memoised', style: { stroke: 'var(--accent)' } },
  {
    name: 'row by row, cells filled',
    field: 'filled',
    style: { stroke: 'var(--muted)', 'stroke-dasharray': '6 4' }
  },
];

// An SVG element with inline styles, which the saved picture carries.
function styled(name, attributes, style, text) {
  const e = svgElement(name, attributes, text);
  for (const [property, value] of Object.entries(style)) e.style.setProperty(property, value);
  return e;
}
const ink = (attributes, text) => styled('text', attributes, { fill: 'var(--ink)' }, text);

// The decades from 10^0 up to a log10 of top, at most about seven of them.
function decades(top) {
  const last = Math.max(1, Math.ceil(top));
  const every = Math.ceil(last / 7);
  return Array.from({ length: Math.floor(last / every) + 1 }, (_, k) => k * every);
}

const Superscripts = '⁰¹²³⁴⁵⁶⁷⁸⁹';
const power = (d) =>
    (d < 4 ? thousands(10 ** d) : `10${[...String(d)].map((c) => Superscripts[c]).join('')}`);

export class GrowthView {
  // root holds #steps-growth-chart, -map, -words and -table, as
  // index.html lays them out.
  constructor(root) {
    this.root = root;
    this.chart = root.querySelector('#steps-growth-chart');
    this.map = root.querySelector('#steps-growth-map');
    this.words = root.querySelector('#steps-growth-words');
    this.table = root.querySelector('#steps-growth-table');
    this.listenToPointer();
  }

  // Draws the figures of x and y (bytes), marked at their whole pair.
  show(figures) {
    this.figures = figures;
    this.drawChart();
    this.drawMap();
    this.drawTable();
    this.mark(figures.rows - 1, figures.columns - 1);
  }

  chartX(a) {
    const { width, left, right } = Chart;
    return left + ((width - left - right) * a) / Math.max(1, this.figures.rows - 1);
  }
  chartY(log) {
    const { height, top, bottom } = Chart;
    return height - bottom - ((height - top - bottom) * log) / this.top;
  }

  drawChart() {
    const f = this.figures;
    const b = f.columns - 1;
    const at = (field, a) => f[field][a * f.columns + b];
    const highest = Math.max(...Lines.flatMap(
        (line) => Array.from({ length: f.rows }, (_, a) => log10(at(line.field, a)))));
    this.top = Math.max(1, Math.ceil(highest));
    const { width, height, left, right, top, bottom } = Chart;
    const parts = [];
    for (const d of decades(this.top)) {
      const y = this.chartY(d);
      parts.push(
          styled('line', { x1: left, x2: width - right, y1: y, y2: y }, { stroke: 'var(--line)' }));
      parts.push(ink({ x: left - 4, y: y + 4, 'text-anchor': 'end', class: 'tick' }, power(d)));
    }
    const step = Math.ceil((f.rows - 1) / 8) || 1;
    for (let a = 0; a < f.rows; a += step)
      parts.push(ink(
          { x: this.chartX(a), y: height - bottom + 16, 'text-anchor': 'middle', class: 'tick' },
          String(a)));
    parts.push(
        ink({ x: (left + width - right) / 2, y: height - 8, 'text-anchor': 'middle' },
            `a, X's first a bytes, against all ${counted(b, 'byte')} of Y`));
    parts.push(
        ink({
          x: 14,
          y: (top + height - bottom) / 2,
          'text-anchor': 'middle',
          transform: `rotate(-90 14 ${(top + height - bottom) / 2})`
        },
            'calls or cells (log scale)'));
    Lines.forEach((line, k) => {
      const points = Array.from(
          { length: f.rows },
          (_, a) =>
              `${this.chartX(a).toFixed(1)},${this.chartY(log10(at(line.field, a))).toFixed(1)}`);
      parts.push(styled(
          'polyline', { points: points.join(' ') },
          { fill: 'none', 'stroke-width': '2', ...line.style }));
      const y = top + 12 + 16 * k;
      parts.push(styled(
          'line', { x1: left + 8, x2: left + 30, y1: y - 4, y2: y - 4 },
          { 'stroke-width': '2', ...line.style }));
      parts.push(ink({ x: left + 36, y }, line.name));
    });
    this.chartMark = styled(
        'line', { y1: top, y2: height - bottom, class: 'mark' },
        { stroke: 'var(--ink)', 'stroke-width': '2' });
    parts.push(this.chartMark);
    this.chart.replaceChildren(...parts);
    this.chart.setAttribute(
        'aria-label',
        'A chart, on a log scale, of the work of each way on X\'s first a bytes ' +
            `against the whole of Y, a from 0 to ${
                f.rows - 1}: the same figures are in the table below.`);
  }

  drawMap() {
    const f = this.figures;
    const { size, left, top } = Map;
    this.cell = size / Math.max(f.rows, f.columns);
    // A prefix pair may make more calls than the whole strings do.
    const most = f.plain.reduce((m, n) => (n > m ? n : m), 1n);
    this.highest = log10(most);
    // The pairs' squares as one picture, a pixel a pair: thousands of
    // shapes would cost the page their style and layout at every step.
    this.cells = styled(
        'image', {
          x: left,
          y: top,
          width: f.columns * this.cell,
          height: f.rows * this.cell,
          preserveAspectRatio: 'none',
          href: this.cellsPicture(),
          class: 'cells'
        },
        { 'image-rendering': 'pixelated' });
    this.cellsTitle = svgElement('title', {});
    this.cells.appendChild(this.cellsTitle);
    this.mapMark = this.markShape();
    this.map.replaceChildren(this.cells, ...this.mapAxes(), ...this.mapKey(most), this.mapMark);
    this.map.setAttribute(
        'aria-label',
        'A map of the plain recursion\'s calls on every pair of prefixes, ' +
            'X\'s first a bytes against Y\'s first b, ' +
            `shaded on a log scale from 1 call on an empty prefix to ${
                counted(most, 'call')}, the most on any pair; ` +
            'the current pair outlined, and said in words below.');
  }

  // The map's axes: what a and b are, and their first and last values.
  mapAxes() {
    const f = this.figures;
    const { left, top } = Map;
    const [width, height] = [f.columns * this.cell, f.rows * this.cell];
    return [
      ink({ x: left + width / 2, y: top - 22, 'text-anchor': 'middle' }, "b, Y's first b bytes →"),
      ink({
        x: 12,
        y: top + height / 2,
        'text-anchor': 'middle',
        transform: `rotate(-90 12 ${top + height / 2})`
      },
          "← a, X's first a bytes"),
      ink({ x: left, y: top - 6, class: 'tick' }, '0'),
      ink({ x: left + width, y: top - 6, 'text-anchor': 'end', class: 'tick' },
          String(f.columns - 1)),
      ink({ x: left - 4, y: top + 10, 'text-anchor': 'end', class: 'tick' }, '0'),
      ink({ x: left - 4, y: top + height, 'text-anchor': 'end', class: 'tick' },
          String(f.rows - 1)),
    ];
  }

  // The map's key: the scale from 1 call to the most, dark to light.
  mapKey(most) {
    const { size, left, top, key } = Map;
    const keyTop = top + size + 14;
    const gradient = svgElement('linearGradient', { id: 'steps-growth-scale' });
    derived.palette.forEach(
        (colour, k) => gradient.appendChild(svgElement(
            'stop', { offset: k / (derived.palette.length - 1), 'stop-color': colour })));
    const defs = svgElement('defs', {});
    defs.appendChild(gradient);
    return [
      defs,
      svgElement(
          'rect',
          { x: left, y: keyTop, width: size, height: key, fill: 'url(#steps-growth-scale)' }),
      ink({ x: left, y: keyTop + key + 14, class: 'tick' }, '1 call'),
      ink({ x: left + size, y: keyTop + key + 14, 'text-anchor': 'end', class: 'tick' },
          counted(most, 'call')),
      ink({ x: left + size / 2, y: keyTop + key + 30, 'text-anchor': 'middle', class: 'tick' },
          "the plain recursion's calls, log scale"),
    ];
  }

  // The mark, an ink outline in a paper halo that shows on any shade.
  markShape() {
    const w = Math.max(1.5, this.cell / 4);
    const mark = svgElement('g', { class: 'mark' });
    mark.append(
        styled(
            'rect', { x: -w, y: -w, width: this.cell + 2 * w, height: this.cell + 2 * w },
            { fill: 'none', stroke: 'var(--paper)', 'stroke-width': String(w) }),
        styled(
            'rect', { x: -w / 2, y: -w / 2, width: this.cell + w, height: this.cell + w },
            { fill: 'none', stroke: 'var(--ink)', 'stroke-width': String(w) }));
    return mark;
  }

  // The colour of pair k's square: its plain recursion's calls on the
  // palette, on a log scale from 1 call to the most on any pair.
  shadeOf(k) {
    const t = this.highest > 0 ? log10(this.figures.plain[k]) / this.highest : 0;
    return shade(derived.palette, t);
  }

  // The squares as a PNG, a pixel a pair, row a by column b.
  cellsPicture() {
    const { rows, columns } = this.figures;
    const canvas = document.createElement('canvas');
    Object.assign(canvas, { width: columns, height: rows });
    const c = canvas.getContext('2d');
    const picture = c.createImageData(columns, rows);
    for (let k = 0; k < rows * columns; k++) {
      picture.data.set(this.shadeOf(k), 4 * k);
      picture.data[4 * k + 3] = 255;
    }
    c.putImageData(picture, 0, 0);
    return canvas.toDataURL('image/png');
  }

  // What a pointer held over pair k shows, and a saved square's title.
  pairText(k) {
    const f = this.figures;
    const [a, b] = [Math.floor(k / f.columns), k % f.columns];
    return `[${a}][${b}]: the plain recursion ${counted(f.plain[k], 'call')}, memoised ${
        counted(f.memoised[k], 'call')}, row by row ${counted(f.filled[k], 'cell')} filled`;
  }

  // The pair under a pointer at (x, y) on the page, a row-major index, or
  // -1 where it is over none.
  pairAt(x, y) {
    const f = this.figures;
    const box = this.cells.getBoundingClientRect();
    const [a, b] = [
      Math.floor(((y - box.top) / box.height) * f.rows),
      Math.floor(((x - box.left) / box.width) * f.columns)
    ];
    return a >= 0 && a < f.rows && b >= 0 && b < f.columns ? a * f.columns + b : -1;
  }

  // Follows the pointer over the map: the squares' title says the pair
  // under it.
  listenToPointer() {
    this.map.addEventListener('pointermove', (event) => {
      if (!this.cells) return;
      const k = this.pairAt(event.clientX, event.clientY);
      this.cellsTitle.textContent = k < 0 ? '' : this.pairText(k);
    });
  }

  // In copy, a copy of the map to save, the squares as shapes, each with
  // its pair and its title, as a picture to edit wants them.
  squaresIn(copy) {
    const f = this.figures;
    const { left, top } = Map;
    const squares = svgElement('g', {});
    for (let k = 0; k < f.plain.length; k++) {
      const [a, b] = [Math.floor(k / f.columns), k % f.columns];
      const square = svgElement('rect', {
        x: left + b * this.cell,
        y: top + a * this.cell,
        width: this.cell + 0.05,
        height: this.cell + 0.05,
        fill: `rgb(${this.shadeOf(k).join(',')})`
      });
      square.appendChild(svgElement('title', {}, this.pairText(k)));
      squares.appendChild(square);
    }
    copy.querySelector('image.cells').replaceWith(squares);
  }

  drawTable() {
    const f = this.figures;
    const b = f.columns - 1;
    const rows = Array.from({ length: f.rows }, (_, a) => {
      const k = a * f.columns + b;
      const grown = a > 0 ? `× ${thousands(times(f.plain[k], f.plain[k - f.columns]))}` : '';
      return [
        String(a), thousands(f.plain[k]), thousands(f.memoised[k]), thousands(f.filled[k]), grown
      ];
    });
    const cellsOf = (values, tag) => values.map(
        (v, k) => Object.assign(
            document.createElement(k === 0 && tag === 'td' ? 'th' : tag), { textContent: v }));
    const head = document.createElement('tr');
    head.append(...cellsOf(
        [
          'a', 'The plain recursion, calls', 'Memoised, calls', 'Row by row, cells filled',
          "The plain recursion's, from a − 1"
        ],
        'th'));
    const body = rows.map((values) => {
      const tr = document.createElement('tr');
      tr.append(...cellsOf(values, 'td'));
      tr.firstChild.setAttribute('scope', 'row');
      return tr;
    });
    this.table.querySelector('caption').textContent =
        `Each way's work on X's first a bytes against all ${counted(b, 'byte')} of Y.`;
    this.table.querySelector('thead').replaceChildren(head);
    this.table.querySelector('tbody').replaceChildren(...body);
  }

  // Marks the pair (i, j), X's first i bytes against Y's first j, and says
  // each way's work there and how one byte more of each string multiplied
  // the plain recursion's.
  mark(i, j) {
    const f = this.figures;
    if (!f) return;
    const k = i * f.columns + j;
    this.mapMark.setAttribute(
        'transform', `translate(${Map.left + j * this.cell} ${Map.top + i * this.cell})`);
    for (const end of ['x1', 'x2']) this.chartMark.setAttribute(end, this.chartX(i).toFixed(1));
    const grew = [
      i > 0 &&
          `X's byte ${i}, added to [${i - 1}][${j}], multiplied them by ${
              thousands(times(f.plain[k], f.plain[k - f.columns]))}`,
      j > 0 &&
          `Y's byte ${j}, added to [${i}][${j - 1}], multiplied them by ${
              thousands(times(f.plain[k], f.plain[k - 1]))}`,
    ].filter(Boolean);
    this.words.textContent =
        `At [${i}][${j}], X's first ${counted(i, 'byte')} against Y's first ${
            j}: the plain recursion makes ${counted(f.plain[k], 'call')}, the memoised way ${
            counted(
                f.memoised[k], 'call')}, and row by row fills ${counted(f.filled[k], 'cell')}.` +
        (grew.length ? ` Of the plain recursion's calls: ${grew.join('; ')}.` : '');
  }
}
