// How the page words what it shows: counts with their nouns, bytes as text,
// and each byte of a string as a label. No element is touched here.

// n with thousands separators; n a number or a BigInt, exact either way.
// One formatter for every call: toLocaleString makes one each time, which
// costs a table's worth of titles tens of ms.
const grouped = new Intl.NumberFormat('en-US');
export const thousands = (n) => grouped.format(n);

// A count and its noun, the noun plural but for one: "1 call", "2 calls",
// "3 more calls". The noun's last word takes the plural.
export const counted = (n, noun) => `${thousands(n)} ${BigInt(n) === 1n ? noun : noun + 's'}`;

// How deep a recursion is: the frames on its stack.
export const deep = (frames) => `${counted(frames, 'frame')} deep`;

// text with the characters markup gives a meaning (<, >, &, ") written as
// entities, for an SVG picture or an HTML page built as text.
export const escapeXml = (text) => String(text).replace(
    /[<>&"]/g, (c) => ({'<': '&lt;', '>': '&gt;', '&': '&amp;', '"': '&quot;'})[c]);

export const hex = (bytes) => Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');

// ignoreBOM keeps a U+FEFF at the start of what it decodes, which is a
// character of the string like any other.
const strict = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });
const encoder = new TextEncoder();

// The length of the UTF-8 sequence that lead starts, or 0 for a byte that
// starts none.
const sequenceLength = (lead) =>
    (lead < 0x80          ? 1 :
         lead >> 5 === 6  ? 2 :
         lead >> 4 === 14 ? 3 :
         lead >> 3 === 30 ? 4 :
                            0);

// The one character that bytes encode, or null; a sequence cut short by
// the end of the string is none.
const decoded = (bytes) => {
  try {
    return strict.decode(bytes);
  } catch {
    return null;
  }
};

// Splits bytes into their whole UTF-8 characters and the bytes that are
// part of none: [{ text } | { byte }, ...], in order.
export function characters(bytes) {
  const parts = [];
  for (let k = 0; k < bytes.length;) {
    const size = sequenceLength(bytes[k]);
    const text = size ? decoded(bytes.subarray(k, k + size)) : null;
    if (text === null) parts.push({ byte: bytes[k++] });
    else parts.push({ text, size }), (k += size);
  }
  return parts;
}

const byteCode = (b) => b.toString(16).toUpperCase().padStart(2, '0');

// Bytes as text: each whole UTF-8 character as itself, each byte that is
// part of none as \xHH, so that no byte is lost to a replacement mark.
export const bytesText = (bytes) =>
    characters(bytes)
        .map((p) => (p.byte === undefined ? p.text : `\\x${byteCode(p.byte)}`))
        .join('');

// The label of a table's row 0 or column 0 (which), the empty prefix of
// the string of its rows or columns (of): ε.
export const emptyPrefixLabel = (which, of) =>
    ({text: 'ε', title: `${which} 0: the empty prefix of ${of}`});

// A label for each byte of a string: the character for printable ASCII, ␣
// for a space, else the byte in hex; and a title saying what it is. A byte
// of a character of several also names its character (char), and the
// first of them how many bytes it spans (span), for a header to show the
// character over its bytes.
export function byteLabels(bytes) {
  const labels = [];
  for (const part of characters(bytes)) {
    if (part.byte !== undefined) {
      labels.push({
        text: byteCode(part.byte),
        title: `byte ${byteCode(part.byte)}, part of no whole character`,
        byte: true
      });
      continue;
    }
    const encoded = encoder.encode(part.text);
    encoded.forEach((b, k) => {
      if (b === 0x20) labels.push({ text: '␣', title: 'a space (byte 20)' });
      else if (b > 0x20 && b < 0x7f)
        labels.push({ text: part.text, title: `${part.text} (byte ${byteCode(b)})` });
      else
        labels.push({
          text: byteCode(b),
          title: encoded.length > 1 ?
              `byte ${k + 1} of ${encoded.length} of “${part.text}” (${byteCode(b)})` :
              `byte ${byteCode(b)}`,
          byte: true,
          ...(encoded.length > 1 && { char: part.text, ...(k === 0 && { span: encoded.length }) }),
        });
    });
  }
  return labels;
}

// Where a longest common subsequence, traced along path (from the last
// cell to row or column 0, as [i, j]), holds some but not all of the bytes
// of a character of x or of y: a sentence saying so, else ''.
export function partCharacterNote(x, y, path) {
  const taken = [new Set(), new Set()];  // the bytes of x and of y it holds
  path.slice(0, -1).forEach(([i, j], k) => {
    const [pi, pj] = path[k + 1];
    if (pi === i - 1 && pj === j - 1) taken[0].add(i - 1), taken[1].add(j - 1);
  });
  const parts = [];
  [[x, 'X'], [y, 'Y']].forEach(([bytes, name], n) => {
    let at = 0;
    for (const part of characters(bytes)) {
      const size = part.size ?? 1;
      const held = Array.from({ length: size }, (_, k) => at + k).filter((k) => taken[n].has(k));
      if (size > 1 && held.length && held.length < size)
        parts.push(`${held.length} of the ${size} bytes of “${part.text}” in ${name} (${
            held.map((k) => byteCode(bytes[k])).join(' ')})`);
      at += size;
    }
  });
  return parts.length ?
      `It holds part of a character, and so is not whole text: ${parts.join('; ')}.` :
      '';
}

// Says how each multi-byte character of the strings splits into bytes.
export function multiByteNote(x, y) {
  const seen = new Set();
  for (const part of [...characters(x), ...characters(y)])
    if (part.size > 1) seen.add(part.text);
  const parts = [...seen].map(
      (c) => `“${c}” is ${counted(encoder.encode(c).length, 'byte')}, ${
          Array.from(encoder.encode(c), byteCode).join(' ')}`);
  return parts.length ? `${parts.join('; ')}: the table has a row or column for each byte. ` : '';
}
