#include "RecurrenceSum.h"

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
