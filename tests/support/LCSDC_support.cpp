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

std::string RandomString(size_t n, int Letters, std::mt19937 &Random) {
  std::string S(n, ' ');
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
  if (Strings.X.empty() || Strings.Y.empty()) {
    fprintf(stderr, "cannot read LCSDemo's strings from %s\n",
            LCSDEMO_EXPECTED);
    exit(EXIT_FAILURE);
  }
  return Strings;
}
