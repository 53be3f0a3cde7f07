// The page's wording of counts and bytes (page/words.js), without a browser.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {
  byteLabels,
  bytesText,
  characters,
  counted,
  deep,
  escapeXml,
  hex,
  multiByteNote,
  partCharacterNote,
  thousands
} from '../../page/words.js';

const bytes = (...b) => Uint8Array.from(b);
const encode = (s) => new TextEncoder().encode(s);

describe('counted', () => {
  test('the noun is singular for one alone, numbers and BigInts alike', () => {
    for (const [n, noun, said] of [
             [0, 'call', '0 calls'],
             [1, 'call', '1 call'],
             [2, 'byte', '2 bytes'],
             [1n, 'cell', '1 cell'],
             [1234567, 'more call', '1,234,567 more calls'],
             [-1, 'element', '-1 elements'],
    ])
      assert.equal(counted(n, noun), said);
  });

  test('a BigInt past 2^53 keeps every digit', () => {
    const n = 215014417466672352923239n;
    assert.equal(thousands(n), '215,014,417,466,672,352,923,239');
    assert.equal(counted(n, 'call'), '215,014,417,466,672,352,923,239 calls');
  });

  test('deep counts frames', () => {
    assert.equal(deep(1), '1 frame deep');
    assert.equal(deep(8), '8 frames deep');
  });
});

describe('hex', () => {
  test('two lower-case digits a byte, the leading 0 kept', () => {
    for (const input of [bytes(), bytes(0x00), bytes(0x0f, 0xa0, 0xff), encode('é😀')])
      assert.equal(hex(input), Buffer.from(input).toString('hex'), `${input}`);
  });
});

describe('bytesText', () => {
  test('whole characters as themselves, every other byte as \\xHH', () => {
    for (const [input, shown] of [
             [encode('café'), 'café'],
             [encode('😀'), '😀'],
             [encode('😀').subarray(0, 3), '\\xF0\\x9F\\x98'],
             [bytes(0x61, 0xc3, 0x62), 'a\\xC3b'],
             [bytes(0xc0, 0xaf), '\\xC0\\xAF'],             // an overlong form is no character
             [bytes(0xed, 0xa0, 0x80), '\\xED\\xA0\\x80'],  // nor is a surrogate
             [bytes(0xff), '\\xFF'],
             [bytes(), ''],
             [encode('\uFEFF'), '\uFEFF'],  // a U+FEFF is a character, at the start as anywhere
             [encode('a\uFEFFb'), 'a\uFEFFb'],
    ])
      assert.equal(bytesText(input), shown, `${Buffer.from(input).toString('hex')}`);
  });

  test('characters covers each byte once, in order', () => {
    const input = bytes(0x41, 0xe2, 0x82, 0xac, 0xe2, 0x82, 0x42);
    const parts = characters(input);
    assert.deepEqual(parts, [
      { text: 'A', size: 1 }, { text: '€', size: 3 }, { byte: 0xe2 }, { byte: 0x82 },
      { text: 'B', size: 1 }
    ]);
  });
});

describe('byteLabels', () => {
  test('a label for each byte: the character, ␣ for a space, else the byte in hex', () => {
    const labels = byteLabels(new TextEncoder().encode('a é'));
    assert.deepEqual(labels.map((l) => l.text), ['a', '␣', 'C3', 'A9']);
    assert.match(labels[2].title, /byte 1 of 2 of “é”/);
    assert.deepEqual(byteLabels(bytes(0x80)).map((l) => [l.text, l.byte]), [['80', true]]);
  });

  test('each kind of byte labelled and titled', () => {
    const hexByte = (text, title, within = {}) => ({ text, title, byte: true, ...within });
    for (const [input, labels] of [
             [encode('!'), [{ text: '!', title: '! (byte 21)' }]],
             [encode('~'), [{ text: '~', title: '~ (byte 7E)' }]],
             [encode(' '), [{ text: '␣', title: 'a space (byte 20)' }]],
             [encode('\t'), [hexByte('09', 'byte 09')]],
             [encode('\x7f'), [hexByte('7F', 'byte 7F')]],
             [
               encode('é'),
               [
                 hexByte('C3', 'byte 1 of 2 of “é” (C3)', { char: 'é', span: 2 }),
                 hexByte('A9', 'byte 2 of 2 of “é” (A9)', { char: 'é' })
               ]
             ],
             [
               encode('\uFEFF'),
               ['EF', 'BB', 'BF'].map(
                   (b, k) => hexByte(
                       b, `byte ${k + 1} of 3 of “\uFEFF” (${b})`,
                       { char: '\uFEFF', ...(k === 0 && { span: 3 }) }))
             ],
             [bytes(0x80), [hexByte('80', 'byte 80, part of no whole character')]],
    ])
      assert.deepEqual(byteLabels(input), labels, `${Buffer.from(input).toString('hex')}`);
  });

  test('the note names each multi-byte character once', () => {
    assert.equal(
        multiByteNote(encode('éé'), encode('e')),
        '“é” is 2 bytes, C3 A9: the table has a row or column for each byte. ');
    assert.equal(
        multiByteNote(encode('é€'), encode('€é')),
        '“é” is 2 bytes, C3 A9; “€” is 3 bytes, E2 82 AC: the table ' +
            'has a row or column for each byte. ');
    assert.equal(multiByteNote(encode('ab'), encode('c')), '');
  });
});

describe('partCharacterNote', () => {
  // The path up the diagonal from [n][n]: every byte of both held.
  const diagonal = (n) => Array.from({ length: n + 1 }, (_, k) => [n - k, n - k]);
  test(
      'names the characters held in part, in X and in Y, and ' +
          'nothing where each is held whole or not at all',
      () => {
        for (const [x, y, path, said] of [
                 ['é', 'é', diagonal(2), ''],
                 [
                   'é', 'è', [[2, 2], [1, 2], [1, 1], [0, 0]],
                   'It holds part of a character, and so is not whole text: 1 ' +
                       'of the 2 bytes of “é” in X (C3); 1 of the 2 bytes of “è” in ' +
                       'Y (C3).'
                 ],
                 // A lone byte is no character to hold in part.
                 ['\x80', '\x80', diagonal(1), ''],
                 // Four bytes, three of each held, not the same three.
                 [
                   '😀', '😀', [[4, 4], [3, 4], [2, 3], [1, 2], [0, 1]],
                   'It holds part of a character, and so is not whole text: 3 ' +
                       'of the 4 bytes of “😀” in X (F0 9F 98); 3 of the 4 bytes of ' +
                       '“😀” in Y (9F 98 80).'
                 ],
                 ['ab', 'ba', [[2, 2], [1, 2], [0, 1]], ''],
        ]) {
          const [bx, by] = [x, y].map((t) => (t === '\x80' ? bytes(0x80) : encode(t)));
          assert.equal(partCharacterNote(bx, by, path), said, `${x} against ${y}`);
        }
      });
});

describe('escapeXml', () => {
  test(
      'each character markup reads, and only those, becomes its ' +
          'entity; numbers are written as text',
      () => {
        for (const [text, said] of [
                 ['a < b && c > "d"', 'a &lt; b &amp;&amp; c &gt; &quot;d&quot;'],
                 ['&lt;', '&amp;lt;'],
                 ["it's [0][1]", "it's [0][1]"],
                 [42, '42'],
        ])
          assert.equal(escapeXml(text), said, String(text));
      });
});
