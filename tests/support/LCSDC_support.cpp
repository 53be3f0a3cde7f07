/*
 * Works out reference answers with plain loops, without calling LCS, and rebuilds the demo's two
 * strings from its expected printout. Both table fills start from borders that are already right
 * and go row by row, so the cells above, to the left and diagonally between are final when read.
 * Nothing is kept between calls except the state of the caller's random generator.
 */
#include "LCSDC_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

std::vector<std::vector<int>> LCSLengths(const std::string &X,
                                         const std::string &Y) {
  std::vector<std::vector<int>> L(X.size() + 1,
                                  std::vector<int>(Y.size() + 1, 0));
  for (size_t i = 1; i <= X.size(); i++)
    for (size_t j = 1; j <= Y.size(); j++)
      L[i][j] = X[i - 1] == Y[j - 1] ? L[i - 1][j - 1] + 1
                                     : std::max(L[i - 1][j], L[i][j - 1]);
  return L;
}

LCSCount BinomialByPascal(int n, int k) {
  std::vector<LCSCount> Row(n + 1, 0);
  Row[0] = 1;
  // r runs downwards so that Row[r - 1] still belongs to row m - 1; upwards, it would already
  // include this round's sum. Row 2 {1, 2, 1} becomes {1, 3, 3, 1}. k must lie in 0..n.
  for (int m = 1; m <= n; m++)
    for (int r = m; r > 0; r--)
      Row[r] += Row[r - 1];
  return Row[k];
}

LCSCount CallsFromCallees(const std::string &X, const std::string &Y) {
  // Border cells stay 1: a call there has no callees. "A" against "B" gives 1 + 1 + 1 = 3.
  std::vector<std::vector<LCSCount>> C(X.size() + 1,
                                       std::vector<LCSCount>(Y.size() + 1, 1));
  for (size_t i = 1; i <= X.size(); i++)
    for (size_t j = 1; j <= Y.size(); j++)
      C[i][j] = X[i - 1] == Y[j - 1] ? 1 + C[i - 1][j - 1]
                                     : 1 + C[i - 1][j] + C[i][j - 1];
  return C[X.size()][Y.size()];
}

std::string DecimalOf(LCSCount N) {
  const uint64_t Tenth = 10000000000000000000u; // 10^19
  char Text[64];
  // At most 3 in 128 bits, so each of the three parts fits 64 bits. Lower parts are padded to 19
  // digits to keep their inner zeros: 10^19 + 5 has Middle 1 and Low 5.
  const LCSCount High = N / Tenth / Tenth;
  const uint64_t Middle = static_cast<uint64_t>(N / Tenth % Tenth);
  const uint64_t Low = static_cast<uint64_t>(N % Tenth);
  if (High > 0)
    snprintf(Text, sizeof Text, "%llu%019llu%019llu",
             static_cast<unsigned long long>(High),
             static_cast<unsigned long long>(Middle),
             static_cast<unsigned long long>(Low));
  else if (Middle > 0)
    snprintf(Text, sizeof Text, "%llu%019llu",
             static_cast<unsigned long long>(Middle),
             static_cast<unsigned long long>(Low));
  else
    snprintf(Text, sizeof Text, "%llu", static_cast<unsigned long long>(Low));
  return Text;
}

std::string RandomString(size_t n, int Letters, std::mt19937 &Random) {
  std::string S(n, ' ');
  // Takes one draw per character, so a seed fixes the text; Letters must be at least 1.
  for (char &Ch : S)
    Ch = static_cast<char>('A' + Random() % Letters);
  return S;
}

// The printout's header is four spaces, then each character of Y and a
// space; each row after row 0 starts with its character of X.
StringPair LCSDemoStrings(void) {
  std::ifstream File(LCSDEMO_EXPECTED);
  std::string Line;
  StringPair Strings;
  if (std::getline(File, Line))
    for (size_t k = 4; k < Line.size(); k += 2)
      Strings.Y += Line[k];
  for (int Row = 0; std::getline(File, Line); Row++)
    if (Row > 0 && !Line.empty())
      Strings.X += Line[0];
  // A file that fails to open also ends here, since no line is read.
  if (Strings.X.empty() || Strings.Y.empty()) {
    fprintf(stderr, "cannot read LCSDemo's strings from %s\n",
            LCSDEMO_EXPECTED);
    exit(EXIT_FAILURE);
  }
  return Strings;
}
