#ifndef LONG_CHEAP_PAIRS_H
#define LONG_CHEAP_PAIRS_H

// Pairs of strings up to 64 bytes long on which the plain recursion still
// makes few calls, so that its values, footprint and calls can be checked
// on long prefixes: work skipped only past some length shows on these.

#include <string>
#include <vector>

#include "LCSDC_support.h"

inline std::vector<StringPair> LongCheapPairs(void) {
  std::string Letters; // the alphabet over and over, 64 bytes
  std::string Period;  // ABCD over and over, 64 bytes
  for (int k = 0; k < 64; k++) {
    Letters += static_cast<char>('A' + k % 26);
    Period += static_cast<char>('A' + k % 4);
  }
  std::string Marked = Letters;
  Marked[3] = Marked[5] = Marked[7] = '#';
  const std::string As(64, 'A');
  std::string Bs = As;
  Bs[42] = Bs[55] = 'B';
  return {
      {Letters, Letters},             // identical: the diagonal alone
      {Letters, Marked},              // three differences near the start
      {As, Bs},                       // two differences past 40 bytes
      {Bs, As},                       // the same, the sides swapped
      {Period, Period.substr(0, 40)}, // one a prefix of the other
      {Period.substr(0, 40), Period}, // the same, the sides swapped
  };
}

#endif
