// A stepper's call tree at a step, saved as an SVG picture: the nodes its
// view draws there, in its order, each indented by its level with the
// view's words and marks; the step's words above them and a legend below.
import {escapeXml} from './words.js';

export function treeSvg(stepper) {
  const view = stepper.treeView;
  const style = getComputedStyle(stepper.root);
  const ink = (name) => style.getPropertyValue(`--${name}`).trim();
  const rows = view.lines();
  const legend = [
    ['open', ink('on-stack'), 'tinted: a call still open'],
    ['current', ink('paper'), 'outlined: the call of the step just made'],
    ['folded', ink('paper'), '▸ folded, its calls not drawn; ▾ unfolded'],
  ];
  const line = 18;
  const top = 52;
  const width =
      Math.max(760, 40 + Math.max(0, ...rows.map((r) => 14 * r.level + 8 * r.name.length)));
  const legendTop = top + line * Math.max(rows.length, 1) + 16;
  const height = legendTop + line * legend.length + 10;
  const parts = [
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${
        width} ${height}" font-family="DejaVu Sans, sans-serif" font-size="12">`,
    `<rect width="${width}" height="${height}" fill="${ink('paper')}"/>`,
    `<text class="title" x="4" y="18" font-size="14">${
        escapeXml(stepper.options.label)}: the calls so far, as a tree, at step ${
        stepper.position} of ${stepper.run.count}</text>`,
    `<text class="words" x="4" y="36">${escapeXml(stepper.where.textContent)}</text>`,
  ];
  if (!rows.length)
    parts.push(`<text class="node" x="4" y="${top}">${escapeXml(view.empty.textContent)}</text>`);
  rows.forEach((row, k) => {
    const [x, y] = [4 + 14 * (row.level - 1), top + line * k];
    const open = row.marks.split(' ').includes('open');
    const current = row.marks.split(' ').includes('current');
    if (open || current)
      parts.push(`<rect x="${x - 2}" y="${y - 13}" width="${width - x - 4}" height="${
          line - 1}" fill="${open ? ink('on-stack') : ink('paper')}" stroke="${
          current ? ink('accent') : 'none'}" stroke-width="2"/>`);
    parts.push(`<text class="node" x="${x}" y="${y}">${
        escapeXml(`${row.toggle}${row.toggle ? ' ' : ''}${row.name}`)}</text>`);
  });
  legend.forEach(([key, fill, meaning], k) => {
    const y = legendTop + line * k;
    parts.push(
        `<rect class="key" x="4" y="${y - 11}" width="14" height="14" fill="${fill}" stroke="${
            key === 'current' ? ink('accent') :
                                ink('line')}" stroke-width="${key === 'current' ? 2 : 1}"/>`);
    parts.push(`<text class="legend" x="24" y="${y}">${escapeXml(meaning)}</text>`);
  });
  parts.push('</svg>');
  return parts.join('\n');
}
