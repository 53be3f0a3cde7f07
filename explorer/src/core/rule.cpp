// What a run of LCS will cost, before it is made: the plain recursion's
// calls by its rule (LCSModel.h).
#include "Export.h"
#include "LCSModel.h"

// Returns the calls the plain recursion will make from the full lengths of
// X and Y, by its rule, before any run: what a run will cost. Exact below
// 2^53. X and Y stay the caller's.
EXPORT double CallsByRule(const char *X, const char *Y) {
  return Total(VisitsByRule<double>(X, Y));
}

// Writes the calls the plain recursion will make from the full lengths of X
// and Y, by its rule, exactly (for |X| + |Y| <= 130, LCSModel.h), as decimal
// digits, NUL-terminated, into the caller's Out, which has room for
// LCSCountTextBytes bytes; returns the digits. X and Y stay the caller's.
EXPORT int CallsByRuleText(const char *X, const char *Y, char *Out) {
  return LCSCountText(Total(VisitsByRule<LCSCount>(X, Y)), Out);
}
