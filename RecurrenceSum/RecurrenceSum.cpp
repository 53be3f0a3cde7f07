#include "RecurrenceSum.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

int RecurrenceSum(const int *Data, int SizeOfData) {
  if (SizeOfData <= 0)
    return 0;
  if (SizeOfData == 1)
    return Data[0];
  int TailSum = RecurrenceSum(Data + 1, SizeOfData - 1);
  return TailSum + Data[0];
}

// Returns 0 when all output reached standard output; otherwise reports the
// write error on standard error and returns 1. The reason is given only when
// the final flush fails: when an earlier write failed, errno may since have
// changed.
static int FinishOutput(void) {
  if (fflush(stdout) != 0) {
    fprintf(stderr, "SumDemo: write error: %s\n", strerror(errno));
    return 1;
  }
  if (ferror(stdout)) {
    fputs("SumDemo: write error\n", stderr);
    return 1;
  }
  return 0;
}

int main(void) {
  int Data[150];
  for (int i = 0; i < 150; i++)
    Data[i] = i + 1;

  printf("Sum:%d\n", RecurrenceSum(Data, 55));

  return FinishOutput();
}
