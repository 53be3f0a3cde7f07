#ifndef LCS_CALL_COUNTER_H
#define LCS_CALL_COUNTER_H

// Counts the entries into LCS in the build of LCSDC.cpp compiled with
// -finstrument-functions (the LCSDC_counted library): the compiler reports
// every function entry, inlined copies included, and those into LCS count.

#include <cstdint>
#include <string>

// Returns the entries into LCS since the last reset.
uint64_t LCSCallsCounted(void);

// Starts the count again from 0.
void ResetLCSCallsCounted(void);

// Returns the entries into LCS that one call on the full lengths of X and Y
// makes, over a zeroed table as LCSDemo prepares it.
uint64_t CountLCSCalls(const std::string &X, const std::string &Y);

#endif
