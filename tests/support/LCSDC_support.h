#ifndef LCSDC_SUPPORT_H
#define LCSDC_SUPPORT_H

// Helpers for LCS's tests, benchmark and figures, beside the model of its
// recursion (LCSModel.h).

#include <random>
#include <string>
#include <vector>

#include "LCSDC.h"
#include "LCSModel.h"

// The tests' name for the model's marked table.
using TestTable = MarkedTable;

// Returns every prefix pair's LCS length, [i][j] for 0 <= i <= |X| and
// 0 <= j <= |Y|, filled bottom-up: the truth the tests hold LCS to.
std::vector<std::vector<int>> LCSLengths(const std::string &X,
                                         const std::string &Y);

// Returns C(n, k), by Pascal's rule, in 128 bits: exact while it fits.
LCSCount BinomialByPascal(int n, int k);

// Returns the calls a call of the plain recursion at [|X|][|Y|] makes, its
// own included, counted from each cell's callees up (a call at [i][j] makes
// itself and its callees' calls), in 128 bits: the recursion's cost by
// another way than VisitsByRule's, which passes each cell's count on down.
LCSCount CallsFromCallees(const std::string &X, const std::string &Y);

// Returns N as decimal digits, by 64-bit halves: another way than
// LCSCountText's.
std::string DecimalOf(LCSCount N);

// Returns n characters drawn by Random from the first Letters capitals.
std::string RandomString(size_t n, int Letters, std::mt19937 &Random);

// LCSDemo's two strings, X (the row labels) and Y (the column labels), as
// its expected output shows them; exits with a message when that file
// can't be read.
struct StringPair {
  std::string X, Y;
};
StringPair LCSDemoStrings(void);

#endif
