// The LCS section's table: the cells as LCS left them, shaded by how often
// the recursion computed each, every byte of the strings labelled, the key
// of the shading, and LCS_PrintTable's printout. Drawn from a run's result
// alone.
import derived from 'built/derived.json';
import { gradient as paletteGradient, inkOn, logScale, shade } from './colours.js';
import { $, showBytes } from './dom.js';
import { byteLabels, counted, multiByteNote, thousands } from './words.js';

// The header of row 0 and column 0: ε, the empty prefix.
function emptyPrefixHeader(scope, which) {
  const th = document.createElement('th');
  th.scope = scope;
  th.textContent = 'ε';
  th.title = `${scope} 0: the empty prefix of ${which}`;
  return th;
}

export function drawLCS(x, y, result) {
  const job = { x, y };
  const rows = job.x.length + 1;
  const columns = job.y.length + 1;
  const most = Math.max(...result.visits);
  const scale = (v) => logScale(v, most);
  const xLabels = byteLabels(job.x);
  const yLabels = byteLabels(job.y);

  const grid = $('lcs-grid');
  grid.replaceChildren();
  const head = grid.createTHead().insertRow();
  const corner = head.appendChild(document.createElement('th'));
  corner.className = 'corner';
  corner.textContent = 'X\\Y';
  corner.title = 'rows: the bytes of X; columns: the bytes of Y';
  head.appendChild(emptyPrefixHeader('col', 'Y'));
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
    if (i === 0) row.appendChild(emptyPrefixHeader('row', 'X'));
    else {
      const th = document.createElement('th');
      th.scope = 'row';
      const label = xLabels[i - 1];
      th.textContent = label.text;
      th.title = label.title;
      if (label.byte) th.className = 'byte';
      row.appendChild(th);
    }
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
        const colour = shade(derived.palette, scale(visits));
        cell.textContent = String(value);
        cell.style.background = `rgb(${colour.join(',')})`;
        cell.style.color = inkOn(colour);
        cell.title = `[${i}][${j}]: ${value}, computed ${counted(visits, 'time')}`;
      }
    }
  }
  showKey(most);
  $('lcs-summary').textContent =
    `LCS = ${result.value}. The recursion made ${counted(result.counted, 'call')} into LCS, counted in the compiled LCS as it ran, ` +
    `and reached ${thousands(reached)} of ${counted(rows * columns, 'cell')}. The per-cell counts follow the recursion's rule, ` +
    `which the native tests prove equal to the calls counted; here they add up to ${thousands(result.ruleTotal)}.`;
  $('lcs-summary').dataset.counted = String(result.counted);
  $('lcs-summary').dataset.value = String(result.value);
  $('lcs-bytes').textContent =
    multiByteNote(job.x, job.y) + `X is ${counted(job.x.length, 'byte')} and Y ${counted(job.y.length, 'byte')}.`;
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
  caption.textContent =
    most > 1 ? 'times the recursion computed a cell (log scale)' : 'times the recursion computed a cell: once each';
  const gradient = document.createElement('div');
  gradient.className = 'gradient';
  gradient.style.background = most > 1 ? paletteGradient(derived.palette) : `rgb(${shade(derived.palette, 0).join(',')})`;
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
