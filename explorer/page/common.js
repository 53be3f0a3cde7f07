// What every part of the page uses: its limits, the elements, text and
// numbers as the page shows them, and the check of an integer's text.
//
// The page's parts, each a file of this folder, are joined by the build into
// the one script the page loads (explorer.js), in the order explorer/
// CMakeLists.txt lists them; a page opened from the file system may load no
// module scripts. Every result the page shows comes from the programs' own
// code compiled to WebAssembly: core.js (createCore) for the programs, the
// list module and RecurrenceSum on this thread, and the LCS worker's module
// (LCSWorkerSource, from lcs_worker.js) for LCS. The page only checks input,
// calls that code, reads its results from the module's memory and standard
// output, and draws them.
'use strict';

const Limits = {
  stringBytes: 64, // bytes in each LCS string
  calls: 1e10, // calls into LCS a run may make: tens of seconds
  nodes: 32, // nodes in a list that the page draws
  sumElements: 1000, // elements of the sum's array
};
const Int32 = { min: -2147483648, max: 2147483647 };

const $ = (id) => document.getElementById(id);
const decoder = new TextDecoder('utf-8');
const encoder = new TextEncoder();
const thousands = (n) => Number(n).toLocaleString('en-US');
// A count and its noun, the noun plural but for one: "1 call", "2 calls".
const counted = (n, noun) => `${thousands(n)} ${noun}${Number(n) === 1 ? '' : 's'}`;

const hex = (bytes) =>
  Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');

// Shows bytes as text in pre, and keeps them, in hex, in its data-bytes.
function showBytes(pre, bytes) {
  pre.textContent = decoder.decode(bytes);
  pre.dataset.bytes = hex(bytes);
}

function say(element, text, isError) {
  element.textContent = text;
  element.classList.toggle('error', Boolean(isError));
}

// Disables button; where it had the focus, the focus moves to next, which
// must be enabled by then, rather than falling to the page.
function disableKeepingFocus(button, next) {
  const had = document.activeElement === button;
  button.disabled = true;
  if (had) next.focus();
}

// Returns { value } for the text of a 32-bit integer, else { error }.
function parseInt32(text, what) {
  const trimmed = String(text).trim();
  if (!/^[+-]?\d+$/.test(trimmed))
    return { error: `${what} must be a whole number, such as 42 or -7.` };
  const value = Number(trimmed);
  if (!Number.isSafeInteger(value) || value < Int32.min || value > Int32.max)
    return {
      error: `${what} must fit in a 32-bit int: from ${thousands(Int32.min)} to ${thousands(Int32.max)}.`,
    };
  return { value };
}
