#include "RecurrenceSum.h"

#include <err.h>
#include <stdio.h>

int RecurrenceSum(const int *Data, int SizeOfData) {
  if (SizeOfData <= 0)
    return 0;
  if (SizeOfData == 1)
    return Data[0];
  int TailSum = RecurrenceSum(Data + 1, SizeOfData - 1);
  return TailSum + Data[0];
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
  int Data[150];
  for (int i = 0; i < 150; i++)
    Data[i] = i + 1;

  printf("Sum:%d\n", RecurrenceSum(Data, 55));

  return FinishOutput();
}
