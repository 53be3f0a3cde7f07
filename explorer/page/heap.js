// Strings into and out of a module's heap; shared by the page, the LCS
// worker and the cost measurement (explorer/cost/rate.mjs).
'use strict';

// Copies bytes into the module's heap as a NUL-terminated string and
// returns its address; the caller frees the block with module._free.
function cString(module, bytes) {
  const pointer = module._malloc(bytes.length + 1);
  module.HEAPU8.set(bytes, pointer);
  module.HEAPU8[pointer + bytes.length] = 0;
  return pointer;
}

// Returns the bytes of the NUL-terminated string at pointer, as a view of
// the module's heap; the module still owns them.
function cStringAt(module, pointer) {
  const end = module.HEAPU8.indexOf(0, pointer);
  return module.HEAPU8.subarray(pointer, end);
}

