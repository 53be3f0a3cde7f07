// What the compiled LCS writes, cell by cell, for the explorer's browser
// tests: LCSDC.cpp built with RecordedTable.h in place of its header, so that
// the count of each cell is the times the recursion as compiled computed it,
// not what the recursion's rule says it should.
//   recorder X Y [X Y]...
//                  {"writes": [the writes into each cell, row by row]} as
//                  JSON, for LCS from the full lengths of X and Y, a line
//                  for each pair in turn.
#include <stdio.h>
#include <string.h>

#include <vector>

#include "RecordedTable.h"

namespace {
std::vector<std::vector<long long>> Writes;
}

void LCSCellWritten(int i, int j, int) { Writes[i][j]++; }
void LCSCellRead(int, int, int) {}

namespace {

// Prints the writes of LCS's run on X and Y.
void PrintWrites(const char *X, const char *Y) {
  const int LEN_X = static_cast<int>(strlen(X));
  const int LEN_Y = static_cast<int>(strlen(Y));
  std::vector<std::vector<int>> Cells(LEN_X + 1, std::vector<int>(LEN_Y + 1));
  std::vector<int *> Rows;
  for (std::vector<int> &Row : Cells)
    Rows.push_back(Row.data());
  Writes.assign(LEN_X + 1, std::vector<long long>(LEN_Y + 1, 0));
  LCSTable Table;
  Table.Data = Rows.data();
  LCS(X, Y, LEN_X, LEN_Y, &Table);
  printf("{\"writes\":[");
  const char *Separator = "";
  for (const std::vector<long long> &Row : Writes)
    for (long long Count : Row) {
      printf("%s%lld", Separator, Count);
      Separator = ",";
    }
  printf("]}\n");
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 3 || argc % 2 != 1) {
    fprintf(stderr, "usage: %s X Y [X Y]...\n", argv[0]);
    return 2;
  }
  for (int k = 1; k < argc; k += 2)
    PrintWrites(argv[k], argv[k + 1]);
  return 0;
}
