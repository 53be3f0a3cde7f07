/* LCSDemo's run in plain C, the baseline of its budget test: the same
   table, recursion, printout and checks of the output. */
#include <err.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef struct structLCSTable {
  int **Data;
} LCSTable;

/* Earlier results are never looked up, so a cell reached by several paths is computed and written
   again each time. */
int LCS(const char *X, const char *Y, int i, int j, LCSTable *Table) {
  if (i == 0 || j == 0) {
    Table->Data[i][j] = 0;
  } else if (X[i - 1] == Y[j - 1]) {
    Table->Data[i][j] = LCS(X, Y, i - 1, j - 1, Table) + 1;
  } else {
    int A = LCS(X, Y, i - 1, j, Table);
    int B = LCS(X, Y, i, j - 1, Table);
    /* For "GO" against "GU" the last letters differ; "G" against "GU" and "GO" against "G" both
       give 1, so the cell gets 1. */
    Table->Data[i][j] = A > B ? A : B;
  }
  return Table->Data[i][j];
}

void LCS_PrintTable(LCSTable *Table, const char *X, const char *Y, int LEN_X,
                    int LEN_Y) {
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

static void *Allocate(size_t Size) {
  void *Block = malloc(Size);
  if (Block == NULL)
    errx(EXIT_FAILURE, "out of memory");
  return Block;
}

static int FinishOutput(void) {
  /* Flushing first pushes out buffered text, so a failure that only shows on the real write is
     still caught. */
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
  int LEN_X = (int)strlen(X);
  int LEN_Y = (int)strlen(Y);

  LCSTable Table;
  Table.Data = Allocate(sizeof(int *) * (LEN_X + 1));
  for (int i = 0; i <= LEN_X; i++) {
    Table.Data[i] = Allocate(sizeof(int) * (LEN_Y + 1));
    /* The printout reads every cell but the recursion skips some: the final '.' matches, so it
       goes straight from [13][13] to [12][12], and the rest of the last row would print
       indeterminate values. */
    memset(Table.Data[i], 0, sizeof(int) * (LEN_Y + 1));
  }

  LCS(X, Y, LEN_X, LEN_Y, &Table);
  LCS_PrintTable(&Table, X, Y, LEN_X, LEN_Y);

  return FinishOutput();
}
