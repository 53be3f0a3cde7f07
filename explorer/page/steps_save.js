// A stepper's table and call stack at a step, saved as an SVG or a PNG
// picture: drawn from what the stepper shows there (its state at that
// position, its words), in the colours the page's stylesheet gives them.
import {coloursOf} from './grid_paint.js';
import {savingButtons} from './saving.js';
import {treeSvg} from './tree_save.js';
import {escapeXml} from './words.js';

const Size = 30;  // a cell's side
const Left = 30;  // the table's left edge, right of the rows' labels
const Top = 50;   // the table's top edge, below the title and the columns' labels

// What each colour and mark means, one a line below the table:
// [name, fill, outline, meaning].
const legendOf = (ink) => [
    ['written', ink.written, null, 'a cell written so far'],
    ['on-stack', ink['on-stack'], null, 'a cell whose call is open'],
    ['current', ink.paper, ink.path, 'outlined: the cell of the step just made'],
    [
      'path', ink.path, null,
      'the traced path, at the last step; a byte in its corner, ' +
          'the one that cell adds to the subsequence'
    ],
    ['count', ink.paper, null, 'the small figure: the times the cell has been computed so far'],
];

// The table's cells as the stepper shows them, as SVG, into parts; returns
// the current cell's outline, to be drawn over its neighbours' borders.
function cellsSvg(stepper, ink, parts) {
  const { run } = stepper;
  let outline = '';
  for (let k = 0; k < run.rows * run.columns; k++) {
    const x = Left + (k % run.columns) * Size;
    const y = Top + Math.floor(k / run.columns) * Size;
    const looks = stepper.cellLooks(k);
    const { text: value, count, adds } = looks;
    const { fill: background, text: fill, marks } = coloursOf(looks, ink);
    parts.push(`<rect x="${x}" y="${y}" width="${Size}" height="${Size}" fill="${
        background}" stroke="${ink.line}"/>`);
    if (marks.includes('current'))
      outline = `<rect x="${x + 1.5}" y="${y + 1.5}" width="${Size - 3}" height="${
          Size - 3}" fill="none" stroke="${ink.path}" stroke-width="3"/>`;
    if (adds !== undefined)
      parts.push(`<text class="adds" x="${x + 3}" y="${
          y + 10}" font-size="9" font-weight="bold" fill="${fill}">${escapeXml(adds)}</text>`);
    if (value)
      parts.push(`<text class="value" x="${x + Size / 2}" y="${
          y + Size / 2 + 4}" text-anchor="middle" fill="${fill}">${escapeXml(value)}</text>`);
    if (count)
      parts.push(`<text class="count" x="${x + Size - 3}" y="${
          y + Size -
          3}" text-anchor="end" font-size="9" fill="${fill}">${escapeXml(count)}</text>`);
  }
  return outline;
}

// Returns the SVG text of stepper's table, its step and its stack.
export function stepperSvg(stepper) {
  const { run } = stepper;
  // The colours the page's table paints its cells in.
  const ink = stepper.table.inks;
  const frames = stepper.stack ?
      [...stepper.stack.children].map(
          (li, k) =>
              (li.classList.contains('none') ? li.textContent : `${k + 1}. ${li.textContent}`)) :
      [];
  const lines = [stepper.where.textContent, ...frames];
  const width = Math.max(Left + run.columns * Size + 20, 760);
  const legend = legendOf(ink);
  const legendTop = Top + run.rows * Size + 20;
  const linesTop = legendTop + 18 * legend.length + 10;
  const height = linesTop + 18 * lines.length;
  const parts = [
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${
        width} ${height}" font-family="DejaVu Sans Mono, monospace" font-size="13">`,
    `<rect width="${width}" height="${height}" fill="${ink.paper}"/>`,
    `<text x="4" y="18" font-family="DejaVu Sans, sans-serif" font-size="14">${
        escapeXml(stepper.options.label)}, step ${stepper.position} of ${run.count}</text>`,
  ];
  run.yLabels.forEach(
      (label, j) => parts.push(`<text class="column" x="${Left + (j + 1.5) * Size}" y="${
          Top - 8}" text-anchor="middle">${escapeXml(label.text)}</text>`));
  run.xLabels.forEach(
      (label, i) => parts.push(`<text class="row" x="${Left / 2}" y="${
          Top + (i + 1.5) * Size + 5}" text-anchor="middle">${escapeXml(label.text)}</text>`));
  parts.push(cellsSvg(stepper, ink, parts));
  legend.forEach(([, fill, stroke, meaning], k) => {
    const y = legendTop + 18 * k;
    parts.push(`<rect class="key" x="4" y="${y - 11}" width="14" height="14" fill="${
        fill}" stroke="${stroke ?? ink.line}" stroke-width="${stroke ? 3 : 1}"/>`);
    parts.push(`<text class="legend" x="24" y="${
        y}" font-family="DejaVu Sans, sans-serif" font-size="12">${escapeXml(meaning)}</text>`);
  });
  lines.forEach(
      (line, k) => parts.push(`<text class="line" x="4" y="${
          linesTop + 8 + 18 * k}" font-family="DejaVu Sans, sans-serif" font-size="12">${
          escapeXml(line)}</text>`));
  parts.push('</svg>');
  return parts.join('\n');
}

// Adds to stepper the buttons that save its picture, named after base.
export function addSaving(stepper, base) {
  stepper.root.appendChild(savingButtons(
      'Save the table and stack as SVG', 'Save them as PNG', () => stepperSvg(stepper),
      (extension) => `${base}-step-${stepper.position}.${extension}`));
  if (stepper.treeView)
    stepper.root.appendChild(savingButtons(
        'Save the call tree as SVG', 'Save the call tree as PNG', () => treeSvg(stepper),
        (extension) => `${base}-tree-step-${stepper.position}.${extension}`));
}
