// Shared by the page and the LCS worker: strings into a module's heap.
'use strict';

// Copies bytes into the module's heap as a NUL-terminated string and
// returns its address; the caller frees the block with module._free.
function cString(module, bytes) {
  const pointer = module._malloc(bytes.length + 1);
  module.HEAPU8.set(bytes, pointer);
  module.HEAPU8[pointer + bytes.length] = 0;
  return pointer;
}
