// The page's wording of counts and bytes (page/words.js), without a browser.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { byteLabels, bytesText, characters, counted, deep, multiByteNote, thousands } from '../../page/words.js';

const bytes = (...b) => Uint8Array.from(b);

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

describe('bytesText', () => {
  test('whole characters as themselves, every other byte as \\xHH', () => {
    const encode = (s) => new TextEncoder().encode(s);
    for (const [input, shown] of [
      [encode('café'), 'café'],
      [encode('😀'), '😀'],
      [encode('😀').subarray(0, 3), '\\xF0\\x9F\\x98'],
      [bytes(0x61, 0xc3, 0x62), 'a\\xC3b'],
      [bytes(0xc0, 0xaf), '\\xC0\\xAF'], // an overlong form is no character
      [bytes(0xed, 0xa0, 0x80), '\\xED\\xA0\\x80'], // nor is a surrogate
      [bytes(0xff), '\\xFF'],
      [bytes(), ''],
    ])
      assert.equal(bytesText(input), shown, `${Buffer.from(input).toString('hex')}`);
  });

  test('characters covers each byte once, in order', () => {
    const input = bytes(0x41, 0xe2, 0x82, 0xac, 0xe2, 0x82, 0x42);
    const parts = characters(input);
    assert.deepEqual(parts, [{ text: 'A', size: 1 }, { text: '€', size: 3 }, { byte: 0xe2 }, { byte: 0x82 }, { text: 'B', size: 1 }]);
  });
});

describe('byteLabels', () => {
  test('a label for each byte: the character, ␣ for a space, else the byte in hex', () => {
    const labels = byteLabels(new TextEncoder().encode('a é'));
    assert.deepEqual(labels.map((l) => l.text), ['a', '␣', 'C3', 'A9']);
    assert.match(labels[2].title, /byte 1 of 2 of “é”/);
    assert.deepEqual(byteLabels(bytes(0x80)).map((l) => [l.text, l.byte]), [['80', true]]);
  });

  test('the note names each multi-byte character once', () => {
    const encode = (s) => new TextEncoder().encode(s);
    assert.equal(multiByteNote(encode('éé'), encode('e')), '“é” is 2 bytes, C3 A9: the table has a row or column for each byte. ');
    assert.equal(multiByteNote(encode('ab'), encode('c')), '');
  });
});
