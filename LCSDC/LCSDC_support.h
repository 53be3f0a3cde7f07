#ifndef LCSDC_SUPPORT_H
#define LCSDC_SUPPORT_H

// Helpers for LCS's tests and benchmark.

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
inline std::string RandomString(size_t n, int Letters, std::mt19937 &Random) {
  std::string S(n, ' ');
  for (char &Ch : S)
    Ch = static_cast<char>('A' + Random() % Letters);
  return S;
}

// Returns the number of calls into LCS that the plain recursion makes from
// the full lengths of X and Y, by its rule: one per call, and from [i][j] the
// calls of [i-1][j-1] on a match, else those of [i-1][j] and [i][j-1].
inline uint64_t CallsByRule(const std::string &X, const std::string &Y) {
  std::vector<std::vector<uint64_t>> Calls(
      X.size() + 1, std::vector<uint64_t>(Y.size() + 1, 1));
  for (size_t i = 1; i <= X.size(); i++)
    for (size_t j = 1; j <= Y.size(); j++)
      Calls[i][j] =
          1 + (X[i - 1] == Y[j - 1] ? Calls[i - 1][j - 1]
                                    : Calls[i - 1][j] + Calls[i][j - 1]);
  return Calls[X.size()][Y.size()];
}

#endif
