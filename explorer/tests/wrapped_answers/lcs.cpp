// The LCS worker's module in the page with wrapped answers, built for the
// browser tests alone: the binding's call of LCS, renamed WrappedLCS by the
// build, reaches LCS through this, which alters its answer in a way a test
// can name. The recursion's own calls reach LCS unchanged.
#include "LCSDC.h"

// Returns LCS's result plus 1000, and leaves that in cell [i][j] too: the
// one cell altered.
int WrappedLCS(const char *X, const char *Y, int i, int j, LCSTable *Table) {
  Table->Data[i][j] = LCS(X, Y, i, j, Table) + 1000;
  return Table->Data[i][j];
}
