#include "RecurrenceSum.h"

#include <climits>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Each run sits in a vector of its exact size, so that a read past its end
// shows under the address sanitizer.
TEST(RecurrenceSumTest, Cases) {
  struct Case {
    std::vector<int> Data;
    int Want;
  };
  const Case Cases[] = {
      {{42}, 42},                   // one element, no recursion
      {{-7}, -7},                   // one negative element
      {{3, 4}, 7},                  // the shortest recursion
      {{-5, 3, -1}, -3},            // negative values
      {{1000, -1000, 1, -1, 2}, 2}, // terms that cancel
      // One element of any value.
      {{0}, 0},
      {{INT_MAX}, INT_MAX},
      {{INT_MIN}, INT_MIN},
      {{65536}, 65536},
      {{-65537}, -65537},
      // Sums, and sums of tails, past 16 bits.
      {{1, 65535}, 65536},
      {{0, 70000}, 70000},
      {{5, 40000, 30000}, 70005},
      {{-1, -65535, -2}, -65538},
      {std::vector<int>(1000, 2000000), 2000000000},
      // Up to the limits of int, without passing them.
      {{1, INT_MAX - 1}, INT_MAX},
      {{INT_MAX - 10, 4, 6}, INT_MAX},
      {{-2, INT_MIN + 5, -3}, INT_MIN},
      {{INT_MIN, INT_MAX}, -1},
      {{INT_MAX, INT_MIN, 1}, 0},
  };
  for (const Case &C : Cases) {
    const int Size = static_cast<int>(C.Data.size());
    EXPECT_EQ(RecurrenceSum(C.Data.data(), Size), C.Want) << "size " << Size;
  }
}

TEST(RecurrenceSumTest, PrefixesOfOneTo150) {
  std::vector<int> Data(150);
  std::iota(Data.begin(), Data.end(), 1);
  for (int n : {1, 2, 3, 10, 55, 149, 150})
    EXPECT_EQ(RecurrenceSum(Data.data(), n), n * (n + 1) / 2) << "n = " << n;
}

TEST(RecurrenceSumTest, EmptyOrNegativeRunIsZeroAndReadsNothing) {
  // A null Data would fault on any read.
  for (int Size : {0, -1, -150})
    EXPECT_EQ(RecurrenceSum(nullptr, Size), 0) << "size " << Size;
}

} // namespace
