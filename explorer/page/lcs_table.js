// The LCS section's table: the cells as LCS left them, shaded by how often
// the recursion computed each, every byte of the strings labelled, the key
// of the shading, and LCS_PrintTable's printout. Drawn from a run's result
// alone.
import derived from 'built/derived.json';

import {gradient as paletteGradient, inkOn, logScale, shade} from './colours.js';
import {$, showBytes} from './dom.js';
import {GridView} from './grid_view.js';
import {byteLabels, counted, emptyPrefixLabel, multiByteNote, thousands} from './words.js';

// What cell k of a run shows: its value shaded by its count, or that the
// recursion never reached it.
function looks({ result, columns, most }, k) {
  const [i, j] = [Math.floor(k / columns), k % columns];
  const [value, visits] = [result.cells[k], result.visits[k]];
  if (value === result.marker)
    return { text: '·', count: '', marks: 'unreached', title: `[${i}][${j}]: never reached` };
  const colour = shade(derived.palette, logScale(visits, most));
  return {
    text: String(value),
    count: '',
    marks: '',
    title: `[${i}][${j}]: ${value}, computed ${counted(visits, 'time')}`,
    background: `rgb(${colour.join(',')})`,
    ink: inkOn(colour)
  };
}

let shown = null;  // the run the table shows
let view = null;   // the table's view, made at the first run drawn

export function drawLCS(x, y, result) {
  const job = { x, y };
  const rows = job.x.length + 1;
  const columns = job.y.length + 1;
  const most = Math.max(...result.visits);
  shown = { result, columns, most };
  if (!view) {
    view = new GridView($('lcs-grid-box'), $('lcs-grid-caption'), (k) => looks(shown, k));
    view.table.id = 'lcs-grid';
  }
  view.build(
      rows, columns, [emptyPrefixLabel('row', 'X'), ...byteLabels(job.x)],
      [emptyPrefixLabel('column', 'Y'), ...byteLabels(job.y)],
      { text: 'X\\Y', title: 'rows: the bytes of X; columns: the bytes of Y' });
  view.draw(null);
  const reached = result.cells.filter((value) => value !== result.marker).length;
  showKey(most);
  $('lcs-summary').textContent =
      `LCS = ${result.value}. The recursion made ${
          counted(result.counted, 'call')} into LCS, counted in the compiled LCS as it ran, ` +
      `and reached ${thousands(reached)} of ${
          counted(rows * columns, 'cell')}. Each cell's count is the calls the recursion's rule ` +
      `says reach it; they add up to ${thousands(result.ruleTotal)}.`;
  $('lcs-bytes').textContent = multiByteNote(job.x, job.y) +
      `X is ${counted(job.x.length, 'byte')} and Y ${counted(job.y.length, 'byte')}.`;
  showBytes($('lcs-printout'), result.printout);
}

// The key: the scale from 1 to most, each tick at the place along it of
// the cells computed that many times.
function showKey(most) {
  const key = $('lcs-key');
  key.replaceChildren();
  const bar = document.createElement('div');
  bar.className = 'bar';
  const caption = document.createElement('span');
  caption.textContent = most > 1 ? 'times the recursion computed a cell (log scale)' :
                                   'times the recursion computed a cell: once each';
  const gradient = document.createElement('div');
  gradient.className = 'gradient';
  gradient.style.background =
      most > 1 ? paletteGradient(derived.palette) : `rgb(${shade(derived.palette, 0).join(',')})`;
  const ticks = document.createElement('div');
  ticks.className = 'ticks';
  for (const mark of new Set([1, Math.round(Math.sqrt(most)), most])) {
    const tick = document.createElement('span');
    tick.textContent = thousands(mark);
    tick.style.left = `${100 * logScale(mark, most)}%`;
    ticks.appendChild(tick);
  }
  bar.append(caption, gradient, ticks);
  const unreached = document.createElement('span');
  const swatch = document.createElement('span');
  swatch.className = 'swatch';
  unreached.append(swatch, ' never reached (the printout shows 0)');
  key.append(bar, unreached);
}
