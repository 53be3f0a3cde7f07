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

// Paints cells into ctx, each { looks, x, y, width, height (its square, in
// px), fill (its own, or where it fades, the colour it has reached), text
// and marks (coloursOf's), first (whether it begins its row or column,
// { row, column }, which draw their top or left border too, so that two
// cells' borders are one line) }. Each part of every cell is painted in
// turn, so that the font and the colours are set once a part rather than
// once a cell: each paints within its own square, so the order of cells
// does not matter.
export function paintCells(ctx, cells, inks) {
  let style = null;
  const fill = (colour) => colour !== style && (ctx.fillStyle = style = colour);
  fill(inks.line);
  for (const c of cells) ctx.fillRect(c.x, c.y, c.width, c.height);
  for (const c of cells) {
    const { x, y, width, height } = inside(c);
    fill(c.fill);
    ctx.fillRect(x, y, width, height);
  }
  ring(ctx, cells.filter((c) => c.marks.includes('chosen')), inks.chosen, 2, (c) => {
    const { x, y, width, height } = inside(c);
    return [x + 1, y + 1, width - 2, height - 2];
  });
  paintTexts(ctx, cells, inks, fill);
  ring(
      ctx, cells.filter(isCurrent), inks.current, 3,
      (c) => [c.x + 1.5, c.y + 1.5, c.width - 3, c.height - 3]);
}

const isCurrent = (c) => c.marks.includes('current');

// A cell's square within the borders it draws.
function inside(c) {
  const [top, left] = [c.first.row ? 1 : 0, c.first.column ? 1 : 0];
  return { x: c.x + left, y: c.y + top, width: c.width - 1 - left, height: c.height - 1 - top };
}

// Rings each of cells in colour, lines width px wide, on the rectangle
// rect(cell) gives.
function ring(ctx, cells, colour, width, rect) {
  ctx.strokeStyle = colour;
  ctx.lineWidth = width;
  for (const c of cells) ctx.strokeRect(...rect(c));
}

// The cells' values in the middle, their counts in the lower right corner
// (the current cell's in bold), and the bytes they add in the upper left,
// each colour set by fill(colour).
function paintTexts(ctx, cells, inks, fill) {
  const texts = (font, align, baseline, which, write) => {
    const these = cells.filter(which);
    if (!these.length) return;
    Object.assign(ctx, { font, textAlign: align, textBaseline: baseline });
    for (const c of these) write(c);
  };
  for (const bold of [false, true]) {
    texts(
        bold ? `bold ${inks.font}` : inks.font, 'center', 'middle',
        (c) => c.looks.text && isCurrent(c) === bold, (c) => {
          const { x, y, width, height } = inside(c);
          fill(c.text);
          ctx.fillText(c.looks.text, x + width / 2, y + height / 2);
        });
    texts(
        bold ? `bold ${inks.small}` : inks.small, 'right', 'bottom',
        (c) => c.looks.count && isCurrent(c) === bold, (c) => {
          fill(c.marks.includes('path') ? inks.paper : inks.muted);
          ctx.fillText(c.looks.count, c.x + c.width - 3, c.y + c.height - 5);
        });
  }
  texts(`bold ${inks.small}`, 'left', 'top', (c) => c.looks.adds !== undefined, (c) => {
    const { x, y } = inside(c);
    fill(c.text);
    ctx.fillText(c.looks.adds, x + 2, y + 2);
  });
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
