#include "LCSDC.h"

#include <err.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int LCS(const char *X, const char *Y, int i, int j, LCSTable *Table) {
  if (i == 0 || j == 0) {
    Table->Data[i][j] = 0;
  } else if (X[i - 1] == Y[j - 1]) {
    Table->Data[i][j] = LCS(X, Y, i - 1, j - 1, Table) + 1;
  } else {
    int A = LCS(X, Y, i - 1, j, Table);
    int B = LCS(X, Y, i, j - 1, Table);
    Table->Data[i][j] = A > B ? A : B;
  }
  return Table->Data[i][j];
}

void LCS_PrintTable(LCSTable *Table, const char *X, const char *Y, int LEN_X,
                    int LEN_Y) {
  // Four columns stand over the row label and over column 0.
  printf("%-4s", " ");
  for (int j = 0; j < LEN_Y; j++)
    printf("%c ", Y[j]);
  printf("\n");

  for (int i = 0; i <= LEN_X; i++) {
    printf("%c ", i == 0 ? ' ' : X[i - 1]);
    for (int j = 0; j <= LEN_Y; j++)
      printf("%d ", Table->Data[i][j]);
    printf("\n");
  }
}

// Returns a block of Size bytes; never null: when memory can't be had it
// says so on standard error, after the program's name, and exits with a
// failure status.
static void *Allocate(size_t Size) {
  void *Block = malloc(Size);
  if (Block == nullptr)
    errx(EXIT_FAILURE, "out of memory");
  return Block;
}

// Returns 0 when all output reached standard output; otherwise reports the
// write error on standard error, after the program's name, and returns 1.
// The reason is given only when the final flush fails: when an earlier
// write failed, errno may since have changed.
static int FinishOutput(void) {
  if (fflush(stdout) != 0) {
    warn("write error");
    return 1;
  }
  if (ferror(stdout)) {
    warnx("write error");
    return 1;
  }
  return 0;
}

int main(void) {
  const char *X = "GOOD MORNING.";
  const char *Y = "GUTEN MORGEN.";
  int LEN_X = static_cast<int>(strlen(X));
  int LEN_Y = static_cast<int>(strlen(Y));

  // The table lives until the process exits.
  LCSTable Table;
  Table.Data = static_cast<int **>(Allocate(sizeof(int *) * (LEN_X + 1)));
  for (int i = 0; i <= LEN_X; i++) {
    Table.Data[i] = static_cast<int *>(Allocate(sizeof(int) * (LEN_Y + 1)));
    memset(Table.Data[i], 0, sizeof(int) * (LEN_Y + 1));
  }

  LCS(X, Y, LEN_X, LEN_Y, &Table);
  LCS_PrintTable(&Table, X, Y, LEN_X, LEN_Y);

  return FinishOutput();
}
