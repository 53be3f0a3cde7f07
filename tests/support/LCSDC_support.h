#ifndef LCSDC_SUPPORT_H
#define LCSDC_SUPPORT_H

// Helpers for LCS's tests, benchmark and figures.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "LCSDC.h"

// A table of Rows x Columns cells, every one starting at Marker so that any
// write shows. It owns its cells; Table views them.
struct TestTable {
  TestTable(int Rows, int Columns, int Marker)
      : Cells(Rows, std::vector<int>(Columns, Marker)) {
    for (std::vector<int> &Row : Cells)
      RowPointers.push_back(Row.data());
    Table.Data = RowPointers.data();
  }
  TestTable(const std::string &X, const std::string &Y, int Marker)
      : TestTable(static_cast<int>(X.size()) + 1,
                  static_cast<int>(Y.size()) + 1, Marker) {}
  std::vector<std::vector<int>> Cells;
  std::vector<int *> RowPointers;
  LCSTable Table;
};

// Returns n characters drawn by Random from the first Letters capitals.
std::string RandomString(size_t n, int Letters, std::mt19937 &Random);

// How many times the plain recursion from the full lengths of X and Y
// computes each cell, [i][j] for 0 <= i <= |X|, 0 <= j <= |Y|: once for the
// first call; from a cell whose characters match, its diagonal neighbour
// once more each time the cell is computed, else the cells above and to its
// left. The cells it reaches are those with a count; the calls into LCS are
// the counts' sum (Total). Count is exact while the sum fits: uint64_t, or
// double below 2^53.
template <typename Count = uint64_t>
std::vector<std::vector<Count>> VisitsByRule(const std::string &X,
                                             const std::string &Y) {
  std::vector<std::vector<Count>> V(X.size() + 1,
                                    std::vector<Count>(Y.size() + 1, 0));
  V[X.size()][Y.size()] = 1;
  // A cell is computed again only from the row below it or from its right,
  // so each count is complete before the cell passes it on.
  for (size_t i = X.size(); i > 0; i--) {
    for (size_t j = Y.size(); j > 0; j--) {
      if (X[i - 1] == Y[j - 1]) {
        V[i - 1][j - 1] += V[i][j];
      } else {
        V[i - 1][j] += V[i][j];
        V[i][j - 1] += V[i][j];
      }
    }
  }
  return V;
}
using Visits = std::vector<std::vector<uint64_t>>;

// Returns the sum of all counts: the calls into LCS.
template <typename Count>
Count Total(const std::vector<std::vector<Count>> &V) {
  Count Sum = 0;
  for (const std::vector<Count> &Row : V)
    for (Count Cell : Row)
      Sum += Cell;
  return Sum;
}

// LCSDemo's two strings, X (the row labels) and Y (the column labels), as
// its expected output shows them; exits with a message when that file
// can't be read.
struct StringPair {
  std::string X, Y;
};
StringPair LCSDemoStrings(void);

#endif
