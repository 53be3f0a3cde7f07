// The LCS section's table: the cells as LCS left them, shaded by how often
// the recursion computed each, every byte of the strings labelled, the key
// of the shading, and LCS_PrintTable's printout.
'use strict';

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
  gradient.style.background = paletteGradient();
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
