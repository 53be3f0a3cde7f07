// How a table's cells are painted (grid_view.js draws the table): each
// square in the colours its marks give it in the stylesheet, its borders,
// its value, its count in the lower right corner, the byte it adds in the
// upper left, the current cell outlined and the chosen one ringed.

// The stylesheet's colours and fonts for the cells in box, read once.
export function inksOf(box, table) {
  const style = getComputedStyle(box);
  const named = (name) => style.getPropertyValue(`--${name}`).trim();
  const rem = parseFloat(getComputedStyle(document.documentElement).fontSize);
  const family = getComputedStyle(table).fontFamily;
  return {
    paper: named('paper'),
    line: named('cell-line') || named('line'),
    ink: named('ink'),
    muted: named('muted'),
    written: named('written'),
    'on-stack': named('on-stack'),
    path: named('accent'),
    unreached: named('unreached'),
    unreachedInk: named('unreached-ink') || named('ink'),
    current: named('accent'),
    chosen: named('chosen'),
    font: `${parseFloat(getComputedStyle(table).fontSize)}px ${family}`,
    small: `${0.6 * rem}px ${family}`,
  };
}

// The fill of a cell by its marks, the later of these over the earlier: the
// traced path over an open call over a written cell.
const Fills = ['written', 'on-stack', 'path', 'unreached'];

// The colours a cell is painted in, on the page or in a saved picture:
// { fill, text (its ink), marks (as a list) }.
export function coloursOf(looks, inks) {
  const marks = looks.marks ? looks.marks.split(' ') : [];
  const fill = Fills.reduce((at, mark) => (marks.includes(mark) ? inks[mark] : at), inks.paper);
  const text = marks.includes('path') ? inks.paper :
      marks.includes('unreached')     ? inks.unreachedInk :
                                        inks.ink;
  return { fill: looks.background ?? fill, text: looks.ink ?? text, marks };
}

// What a cell paints, as one string: two cells, or one cell at two
// draws, with the same paint the same.
export const keyOf =
    (looks) => [looks.text, looks.count, looks.marks, looks.adds, looks.background, looks.ink].join(
        '|');

// Paints one cell, looks, into ctx on its square (x, y, width, height, in
// px), in its colours (coloursOf's text and marks, and fill: its own, or
// where it fades, the colour it has reached); first: whether it begins its
// row or column, { row, column }, which draw their top or left border too,
// so that two cells' borders are one line.
export function paintCell(ctx, looks, inks, {x, y, width, height, first, fill, text, marks}) {
  ctx.fillStyle = inks.line;
  ctx.fillRect(x, y, width, height);
  const top = first.row ? 1 : 0;
  const left = first.column ? 1 : 0;
  const [inner, innerHeight] = [width - 1 - left, height - 1 - top];
  ctx.fillStyle = fill;
  ctx.fillRect(x + left, y + top, inner, innerHeight);
  if (marks.includes('chosen')) {
    ctx.strokeStyle = inks.chosen;
    ctx.lineWidth = 2;
    ctx.strokeRect(x + left + 1, y + top + 1, inner - 2, innerHeight - 2);
  }
  const current = marks.includes('current');
  ctx.fillStyle = text;
  if (looks.text) {
    ctx.font = current ? `bold ${inks.font}` : inks.font;
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    ctx.fillText(looks.text, x + left + inner / 2, y + top + innerHeight / 2);
  }
  if (looks.count) {
    ctx.font = current ? `bold ${inks.small}` : inks.small;
    ctx.fillStyle = marks.includes('path') ? inks.paper : inks.muted;
    ctx.textAlign = 'right';
    ctx.textBaseline = 'bottom';
    ctx.fillText(looks.count, x + width - 3, y + height - 5);
    ctx.fillStyle = text;
  }
  if (looks.adds !== undefined) {
    ctx.font = `bold ${inks.small}`;
    ctx.textAlign = 'left';
    ctx.textBaseline = 'top';
    ctx.fillText(looks.adds, x + left + 2, y + top + 2);
  }
  if (current) {
    ctx.strokeStyle = inks.current;
    ctx.lineWidth = 3;
    ctx.strokeRect(x + 1.5, y + 1.5, width - 3, height - 3);
  }
}

// A colour as [r, g, b], from the stylesheet's #rrggbb or rgb().
function rgbOf(colour) {
  if (colour.startsWith('#')) return [1, 3, 5].map((at) => parseInt(colour.slice(at, at + 2), 16));
  return colour.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
}

// How long a cell's colour takes to change on a step, in ms; and the curve
// it follows, eased out.
export const Fade = 150;
const eased = (t) => 1 - (1 - t) * (1 - t);

// The colour of a fade from one colour to another, t ms after it began.
export function fading(from, to, t) {
  const k = eased(Math.min(Math.max(t / Fade, 0), 1));
  const [a, b] = [rgbOf(from), rgbOf(to)];
  return `rgb(${a.map((v, i) => Math.round(v + (b[i] - v) * k)).join(', ')})`;
}
