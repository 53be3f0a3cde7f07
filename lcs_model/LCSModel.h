#ifndef LCS_MODEL_H
#define LCS_MODEL_H

// A model of LCSDemo's recursion: a table laid out as LCSDemo lays out its
// own, and the rule of how often the plain recursion computes each cell.

#include <cstdint>
#include <string>
#include <vector>

#include "LCSDC.h"

// A table of Rows x Columns cells, every one starting at Marker so that any
// write shows. It owns its cells; Table views them, one row pointer a row.
struct MarkedTable {
  MarkedTable(int Rows, int Columns, int Marker)
      : Cells(Rows, std::vector<int>(Columns, Marker)) {
    for (std::vector<int> &Row : Cells)
      RowPointers.push_back(Row.data());
    Table.Data = RowPointers.data();
  }
  MarkedTable(const std::string &X, const std::string &Y, int Marker)
      : MarkedTable(static_cast<int>(X.size()) + 1,
                    static_cast<int>(Y.size()) + 1, Marker) {}
  std::vector<std::vector<int>> Cells;
  std::vector<int *> RowPointers;
  LCSTable Table;
};

// How many times the plain recursion from the full lengths of X and Y
// computes each cell, [i][j] for 0 <= i <= |X|, 0 <= j <= |Y|: once for the
// first call; from a cell whose characters match, its diagonal neighbour
// once more each time the cell is computed, else the cells above and to its
// left. The cells it reaches are those with a count; the calls into LCS are
// the counts' sum (Total). Count is exact while the sum fits: uint64_t,
// double below 2^53, LCSCount (below) below 2^128.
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

// The most bytes a string the explorer takes (the page's own check,
// explorer/page/input.js, is held equal to it by the explorer.facts test).
constexpr int LCSMaxStringBytes = 64;

// A count of calls exact for every pair the explorer takes: the plain
// recursion makes the most calls when nothing matches, 2 C(m + n, m) - 1
// for strings of m and n bytes, which stays below 2^128 while
// m + n <= 130.
__extension__ typedef unsigned __int128 LCSCount;
static_assert(2 * LCSMaxStringBytes <= 130, "a count of calls fits LCSCount");

// Returns the decimal digits of N.
constexpr int LCSCountDigits(LCSCount N) {
  return N < 10 ? 1 : 1 + LCSCountDigits(N / 10);
}

// The room LCSCountText needs: the largest count's digits and a NUL.
constexpr int LCSCountTextBytes = LCSCountDigits(~LCSCount{0}) + 1;

// Writes N as decimal digits, NUL-terminated, into Out, which has room for
// LCSCountTextBytes bytes; returns the digits written.
inline int LCSCountText(LCSCount N, char *Out) {
  const int Digits = LCSCountDigits(N);
  Out[Digits] = '\0';
  for (int k = Digits - 1; k >= 0; k--, N /= 10)
    Out[k] = static_cast<char>('0' + static_cast<int>(N % 10));
  return Digits;
}

#endif
