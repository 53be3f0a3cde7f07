// A stepper's table and call stack as the reader sees them at a step, saved
// as an SVG or a PNG picture: drawn afresh from the cells' and the stack's
// contents on the page, so that the picture holds what the page shows.
'use strict';

const escapeXml = (text) => String(text).replace(/[<>&"]/g, (c) => ({ '<': '&lt;', '>': '&gt;', '&': '&amp;', '"': '&quot;' })[c]);

// Returns the SVG text of stepper's table, its step and its stack.
function stepperSvg(stepper) {
  const size = 30;
  const left = 30;
  const top = 50;
  const { run } = stepper;
  const lines = [stepper.where.textContent, ...(stepper.stack ? [...stepper.stack.children].map((li, k) => (li.classList.contains('none') ? li.textContent : `${k}. ${li.textContent}`)) : [])];
  const tableBottom = top + run.rows * size;
  const width = Math.max(left + run.columns * size + 20, 760);
  const height = tableBottom + 30 + 18 * lines.length;
  const fill = { path: '#1f5fa8', 'on-stack': '#fbe3b8', written: '#dfe9f5' };
  let outline = '';
  const parts = [
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}" font-family="DejaVu Sans Mono, monospace" font-size="13">`,
    `<rect width="${width}" height="${height}" fill="#ffffff"/>`,
    `<text x="4" y="18" font-family="DejaVu Sans, sans-serif" font-size="14">${escapeXml(stepper.options.label)}, step ${stepper.position} of ${run.count}</text>`,
  ];
  run.yLabels.forEach((label, j) => parts.push(`<text x="${left + (j + 1.5) * size}" y="${top - 8}" text-anchor="middle">${escapeXml(label.text)}</text>`));
  run.xLabels.forEach((label, i) => parts.push(`<text x="${left / 2}" y="${top + (i + 1.5) * size + 5}" text-anchor="middle">${escapeXml(label.text)}</text>`));
  stepper.cells.forEach((cell, k) => {
    const x = left + (k % run.columns) * size;
    const y = top + Math.floor(k / run.columns) * size;
    const kind = ['path', 'on-stack', 'written'].find((c) => cell.classList.contains(c));
    parts.push(`<rect x="${x}" y="${y}" width="${size}" height="${size}" fill="${fill[kind] ?? '#ffffff'}" stroke="#b8b8b8"/>`);
    // The current cell's outline, drawn over its neighbours' borders.
    if (cell.classList.contains('current'))
      outline = `<rect x="${x + 1.5}" y="${y + 1.5}" width="${size - 3}" height="${size - 3}" fill="none" stroke="#1f5fa8" stroke-width="3"/>`;
    const ink = kind === 'path' ? '#ffffff' : '#1a1a1a';
    const [value, count] = [cell.firstChild.textContent, cell.lastChild.textContent];
    if (value) parts.push(`<text class="value" data-cell="${k}" x="${x + size / 2}" y="${y + size / 2 + 4}" text-anchor="middle" fill="${ink}">${escapeXml(value)}</text>`);
    if (count) parts.push(`<text class="count" data-cell="${k}" x="${x + size - 3}" y="${y + size - 3}" text-anchor="end" font-size="9" fill="${ink}">${escapeXml(count)}</text>`);
  });
  parts.push(outline);
  lines.forEach((line, k) => parts.push(`<text class="line" x="4" y="${tableBottom + 28 + 18 * k}" font-family="DejaVu Sans, sans-serif" font-size="12">${escapeXml(line)}</text>`));
  parts.push('</svg>');
  return parts.join('\n');
}

// Offers blob to the reader as a file called name.
function offerFile(blob, name) {
  const link = stepsElement('a', { href: URL.createObjectURL(blob), download: name });
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

// Offers the SVG text to the reader as a PNG picture called name, drawn
// through a canvas at the SVG's own size.
function offerPng(text, name) {
  const image = new Image();
  image.onload = () => {
    const canvas = stepsElement('canvas', { width: String(image.width), height: String(image.height) });
    canvas.getContext('2d').drawImage(image, 0, 0);
    canvas.toBlob((blob) => offerFile(blob, name), 'image/png');
  };
  image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(text);
}

// Returns a row of two buttons, labelled svgLabel and pngLabel, that offer
// the picture whose SVG text svgText() returns, as name(extension).
function savingButtons(svgLabel, pngLabel, svgText, name) {
  const buttons = stepsElement('div', { class: 'buttons' });
  const svg = stepsElement('button', { type: 'button' }, svgLabel);
  const png = stepsElement('button', { type: 'button' }, pngLabel);
  buttons.append(svg, png);
  svg.addEventListener('click', () => offerFile(new Blob([svgText()], { type: 'image/svg+xml' }), name('svg')));
  png.addEventListener('click', () => offerPng(svgText(), name('png')));
  return buttons;
}

// Adds to stepper the buttons that save its picture, named after base.
function addSaving(stepper, base) {
  stepper.root.appendChild(
    savingButtons('Save the table and stack as SVG', 'Save them as PNG', () => stepperSvg(stepper),
      (extension) => `${base}-step-${stepper.position}.${extension}`)
  );
}
