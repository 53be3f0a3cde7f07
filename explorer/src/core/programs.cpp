// The page's main module (core.js), a file a job: the three programs' own
// code, compiled unchanged (each main renamed <Program>Main, and
// ListDemo's calls into the list module renamed so that a run can be
// stepped), and the entry points the page calls: here the programs' runs;
// the list's operations (list.cpp), ListDemo stepped (list_steps.cpp), the
// sum with its calls counted (sum.cpp) and the recursion's rule
// (rule.cpp). Only these bindings are the explorer's; each calls the
// programs' code and adds nothing to what it computes.
#include "Export.h"
#include "ProgramMains.h"

// The programs' runs. Each returns its main's exit status; what it writes
// reaches the page through the module's standard output. None hands out
// memory.
EXPORT int RunListDemo(void) { return ListDemoMain(); }
EXPORT int RunLCSDemo(void) { return LCSDemoMain(); }
EXPORT int RunSumDemo(void) { return SumDemoMain(); }
