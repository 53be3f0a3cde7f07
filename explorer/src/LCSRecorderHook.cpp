// The entry hook of the build compiled with -finstrument-functions: the
// compiler reports every function entry, inlined copies included, with the
// function's address; those into LCS are recorded.
#include <cstdint>

#include "LCSRecorder.h"
#include "RecordedTable.h"

extern "C" void __cyg_profile_func_enter(void *Function, void *) {
  if (reinterpret_cast<uintptr_t>(Function) ==
      reinterpret_cast<uintptr_t>(&LCS))
    LCSStepEntered();
}

extern "C" void __cyg_profile_func_exit(void *, void *) {}
