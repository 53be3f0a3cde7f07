// RecurrenceSum on the page's array, its calls counted.
#include "Export.h"
#include "RecurrenceSum.h"

// RecurrenceSum.cpp is compiled here with -finstrument-function-entry-bare:
// every entry into one of its functions calls this hook, so the entries
// during one call of RecurrenceSum are the calls the recursion made.
static double SumEntries = 0;
extern "C" void __cyg_profile_func_enter_bare(void) { SumEntries++; }

// Returns RecurrenceSum's result on the caller's array; *Calls gets the calls
// it made.
EXPORT int Sum(const int *Data, int SizeOfData, double *Calls) {
  SumEntries = 0;
  const int Result = RecurrenceSum(Data, SizeOfData);
  *Calls = SumEntries;
  return Result;
}
