#ifndef LCSDC_H
#define LCSDC_H

// The table of LCS sub-results. Data points to LEN_X + 1 rows of LEN_Y + 1
// cells; cell [i][j] stands for the first i characters of X against the first
// j characters of Y, so row 0 and column 0 stand for an empty prefix. The
// caller allocates and owns it; LCSDemo zero-fills it before the recursion.
typedef struct structLCSTable {
  int **Data;
} LCSTable;

// Returns the length of the longest common subsequence of the first i
// characters of X and the first j characters of Y, compared as bytes.
// Plain divide-and-conquer recursion: it writes every cell it reaches, never
// reads one to skip work, and leaves every other cell as it was. Needs
// 0 <= i <= strlen(X), 0 <= j <= strlen(Y) and a table at least that large.
// Exponential in i + j when matches are rare; at most i + j calls deep.
int LCS(const char *X, const char *Y, int i, int j, LCSTable *Table);

// Writes the table to standard output: a header of Y's characters over
// columns 1 to LEN_Y, then one line per row labelled with X's character for
// that row (a space for row 0). Only reads the table.
void LCS_PrintTable(LCSTable *Table, const char *X, const char *Y, int LEN_X,
                    int LEN_Y);

#endif
