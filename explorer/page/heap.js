// Strings and arrays into and out of a compiled module's heap, for the
// modules' doors (core_door.js, worker.js, steps_door.js) alone.

// Copies bytes into the module's heap as a NUL-terminated string and
// returns its address; the caller frees the block with module._free.
export function cString(module, bytes) {
  const pointer = module._malloc(bytes.length + 1);
  module.HEAPU8.set(bytes, pointer);
  module.HEAPU8[pointer + bytes.length] = 0;
  return pointer;
}

// Returns a copy of the bytes of the NUL-terminated string at pointer.
export function cStringAt(module, pointer) {
  const end = module.HEAPU8.indexOf(0, pointer);
  return module.HEAPU8.slice(pointer, end);
}

// Runs use(pointers) with a block of each size in bytes allocated in the
// module's heap, and frees them after, whatever use does.
export function withBlocks(module, sizes, use) {
  const pointers = sizes.map((size) => module._malloc(Math.max(size, 1)));
  try {
    return use(...pointers);
  } finally {
    for (const pointer of pointers) module._free(pointer);
  }
}

// Runs use(px, py) with the strings x and y (bytes) in the module's heap.
export function withStrings(module, x, y, use) {
  const px = cString(module, x);
  const py = cString(module, y);
  try {
    return use(px, py);
  } finally {
    module._free(px);
    module._free(py);
  }
}
