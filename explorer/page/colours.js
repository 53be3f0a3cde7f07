// The colour scale of the LCS table's counts: a colour along a palette
// (dark to light, evenly spaced; the page's is the README's figure's), and
// the ink that reads on it.

// Returns the colour at t (0 to 1) along palette, as [r, g, b].
export function shade(palette, t) {
  const scaled = Math.min(Math.max(t, 0), 1) * (palette.length - 1);
  const k = Math.min(Math.floor(scaled), palette.length - 2);
  const f = scaled - k;
  const rgb = (c) => [1, 3, 5].map((i) => parseInt(c.slice(i, i + 2), 16));
  const [a, b] = [rgb(palette[k]), rgb(palette[k + 1])];
  return a.map((v, i) => Math.round(v + (b[i] - v) * f));
}

// Black or white, whichever contrasts more with the colour (WCAG's
// relative luminance).
export function inkOn(colour) {
  const linear = colour.map((v) => {
    const c = v / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  const luminance = 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
  return (luminance + 0.05) / 0.05 > 1.05 / (luminance + 0.05) ? '#000000' : '#ffffff';
}

// The whole scale, dark to light, as a CSS background.
export const gradient = (palette) => `linear-gradient(to right, ${palette.join(', ')})`;

// Where a cell computed v times, of at most most, sits along the scale: on
// a log scale, 0 at its dark end; with most 1, every cell sits there.
export const logScale = (v, most) => (most > 1 ? Math.log(v) / Math.log(most) : 0);
