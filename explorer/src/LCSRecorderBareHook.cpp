// The entry hook of the build compiled with -finstrument-function-entry-bare
// (clang's, and the one WebAssembly can afford): the compiler reports every
// entry into a function of LCSDC.cpp or LCSWays.cpp that was not inlined,
// with no address. While a run is recorded, the only such function that
// runs is the one recorded (the table's helpers are never instrumented), so
// every entry is one into it: the recorder ignores LCS_RowByRow's own.
#include "LCSRecorder.h"

extern "C" void __cyg_profile_func_enter_bare(void) { LCSStepEntered(); }
