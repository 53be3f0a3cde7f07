/*
 * Computes the longest common subsequence length of two strings over the caller's table, by
 * recursion with reuse or by nested loops.
 */
#include "LCSWays.h"

int LCS_Memoised(const char *X, const char *Y, int i, int j, LCSTable *Table) {
  // A stored 0 counts as computed, so a zeroed table would return 0 at once.
  if (Table->Data[i][j] != LCS_NOT_COMPUTED)
    return Table->Data[i][j];
  // Testing the borders first keeps i - 1 and j - 1 from going negative below.
  if (i == 0 || j == 0) {
    Table->Data[i][j] = 0;
  } else if (X[i - 1] == Y[j - 1]) {
    Table->Data[i][j] = LCS_Memoised(X, Y, i - 1, j - 1, Table) + 1;
  } else {
    int A = LCS_Memoised(X, Y, i - 1, j, Table);
    int B = LCS_Memoised(X, Y, i, j - 1, Table);
    Table->Data[i][j] = A > B ? A : B;
  }
  return Table->Data[i][j];
}

int LCS_RowByRow(const char *X, const char *Y, int LEN_X, int LEN_Y,
                 LCSTable *Table) {
  for (int i = 0; i <= LEN_X; i++) {
    for (int j = 0; j <= LEN_Y; j++) {
      if (i == 0 || j == 0) {
        Table->Data[i][j] = 0;
      } else if (X[i - 1] == Y[j - 1]) {
        Table->Data[i][j] = Table->Data[i - 1][j - 1] + 1;
      } else {
        // The row above is complete by now, and this row is filled up to j - 1.
        int A = Table->Data[i - 1][j];
        int B = Table->Data[i][j - 1];
        Table->Data[i][j] = A > B ? A : B;
      }
    }
  }
  return Table->Data[LEN_X][LEN_Y];
}
