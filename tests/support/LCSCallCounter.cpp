#include "LCSCallCounter.h"

#include "LCSDC.h"
#include "LCSModel.h"

// The hooks are compiled with the rest of the library but, being the
// hooks, are not themselves instrumented.
#define NOT_INSTRUMENTED __attribute__((no_instrument_function))

static uint64_t Entries = 0;

extern "C" NOT_INSTRUMENTED void __cyg_profile_func_enter(void *Function,
                                                          void *) {
  if (reinterpret_cast<uintptr_t>(Function) ==
      reinterpret_cast<uintptr_t>(&LCS))
    Entries++;
}

extern "C" NOT_INSTRUMENTED void __cyg_profile_func_exit(void *, void *) {}

uint64_t LCSCallsCounted(void) { return Entries; }

void ResetLCSCallsCounted(void) { Entries = 0; }

uint64_t CountLCSCalls(const std::string &X, const std::string &Y) {
  MarkedTable T(X, Y, 0);
  ResetLCSCallsCounted();
  LCS(X.c_str(), Y.c_str(), static_cast<int>(X.size()),
      static_cast<int>(Y.size()), &T.Table);
  return LCSCallsCounted();
}
