#ifndef LCS_WAYS_H
#define LCS_WAYS_H

// Two other ways to LCSDemo's table, written as LCSDC.cpp writes LCS and
// over its table, so that the explorer records and shows them as they are:
// the recursion that reads its cell before it recurses, and the table
// filled row by row. Each leaves in a cell the length LCS leaves there.

#include "LCSDC.h"

// What a cell of LCS_Memoised's table holds until it is computed.
constexpr int LCS_NOT_COMPUTED = -1;

// Returns what LCS returns for the first i characters of X and the first j
// of Y, but returns a cell already computed as it stands, so that each
// cell it reaches is computed once: at most (i + 1) * (j + 1) computations,
// each making at most two calls. Needs each cell it may reach to hold
// LCS_NOT_COMPUTED or that cell's length; cells never reached keep theirs.
int LCS_Memoised(const char *X, const char *Y, int i, int j, LCSTable *Table);

// Fills every cell from [0][0] to [LEN_X][LEN_Y] once, row by row, each
// from cells filled before it, with no call, and returns [LEN_X][LEN_Y].
int LCS_RowByRow(const char *X, const char *Y, int LEN_X, int LEN_Y,
                 LCSTable *Table);

#endif
