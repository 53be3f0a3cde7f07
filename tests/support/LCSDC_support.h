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
  TestTable(int Rows, int Columns, int Marker);
  TestTable(const std::string &X, const std::string &Y, int Marker);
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
// the counts' sum.
using Visits = std::vector<std::vector<uint64_t>>;
Visits VisitsByRule(const std::string &X, const std::string &Y);

// Returns the sum of all counts: the calls into LCS.
uint64_t Total(const Visits &V);

// LCSDemo's two strings, X (the row labels) and Y (the column labels), as
// its expected output shows them; exits with a message when that file
// can't be read.
struct StringPair {
  std::string X, Y;
};
StringPair LCSDemoStrings(void);

#endif
