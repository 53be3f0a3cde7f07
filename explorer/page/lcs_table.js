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

// The count scale: a cell computed v times of at most most sits at
// logScale(v, most) along the palette, 0 at its dark end; with most 1,
// every cell sits there.
const logScale = (v, most) => (most > 1 ? Math.log(v) / Math.log(most) : 0);

// The header of row 0 and column 0: ε, the empty prefix.
function emptyPrefixHeader(scope, which) {
  const th = document.createElement('th');
  th.scope = scope;
  th.textContent = 'ε';
  th.title = `${scope} 0: the empty prefix of ${which}`;
  return th;
}

function showLCS(job, result) {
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
    `LCS = ${result.value}. The recursion made ${counted(result.counted, 'call')} into LCS, counted in the compiled LCS as it ran, ` +
    `and reached ${thousands(reached)} of ${counted(rows * columns, 'cell')}. The per-cell counts follow the recursion's rule, ` +
    `which the native tests prove equal to the calls counted; here they add up to ${thousands(result.ruleTotal)}.`;
  $('lcs-summary').dataset.counted = String(result.counted);
  $('lcs-summary').dataset.value = String(result.value);
  $('lcs-bytes').textContent =
    multiByteNote(job.x, job.y) + `X is ${job.x.length} bytes and Y ${job.y.length}.`;
  showBytes($('lcs-printout'), result.printout);
  $('lcs-result').hidden = false;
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
  gradient.style.background = most > 1 ? paletteGradient() : `rgb(${shade(0).join(',')})`;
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
