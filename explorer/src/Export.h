#ifndef EXPLORER_EXPORT_H
#define EXPLORER_EXPORT_H

// What the explorer's WebAssembly modules hand the page: a C name, kept
// however little the module's own code calls it.
#include <emscripten.h>

#define EXPORT extern "C" EMSCRIPTEN_KEEPALIVE

#endif
