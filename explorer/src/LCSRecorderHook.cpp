// The entry hook of the build compiled with -finstrument-functions: the
// compiler reports every function entry, inlined copies included, with the
// function's address; those into LCS and LCS_Memoised are recorded.
#include <cstdint>

#include "LCSRecorder.h"
#include "RecordedTable.h"
// After RecordedTable.h, so that its functions take the recording table.
#include "LCSWays.h"

extern "C" void __cyg_profile_func_enter(void *Function, void *) {
  const uintptr_t Entered = reinterpret_cast<uintptr_t>(Function);
  if (Entered == reinterpret_cast<uintptr_t>(&LCS) ||
      Entered == reinterpret_cast<uintptr_t>(&LCS_Memoised))
    LCSStepEntered();
}

extern "C" void __cyg_profile_func_exit(void *, void *) {}
