// Writes the data behind LCS's figures into the directory it is given, from
// the project's own LCS in the build that counts its calls:
//   lcs_strings.gp  LCSDemo's two strings, for the plot's labels;
//   lcs_table.dat   LCSDemo's table as the recursion leaves it, a cell a
//                   line: row, column, 1 if the recursion reached it (else
//                   0), the value it holds, the times it was computed;
//   lcs_growth.dat  calls into LCS against the strings' length n, a length
//                   a line: n, identical strings, the median, fewest and
//                   most of nine random pairs over four letters, strings
//                   that share nothing, and the (n + 1)^2 cells that a
//                   table-filling method computes once each.
// Exits with a failure status, having written nothing, when the per-cell
// counts of the recursion's rule do not add up to the calls counted in
// LCSDemo's own run, or do not mark the same cells as LCS's footprint.
#include "LCSDC.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "LCSCallCounter.h"
#include "LCSDC_support.h"
#include "ProgramMains.h"

namespace {

// LCSDemo's strings.
const StringPair Demo = LCSDemoStrings();
const std::string &X = Demo.X;
const std::string &Y = Demo.Y;
const int Unreached = -1;

// Returns the calls LCSDemo's own run makes; its table goes to /dev/null,
// and so does anything else this program would print on standard output.
uint64_t CallsOfLCSDemo() {
  if (freopen("/dev/null", "w", stdout) == nullptr)
    return 0;
  ResetLCSCallsCounted();
  if (LCSDemoMain() != 0)
    return 0;
  return LCSCallsCounted();
}

// Returns the calls of nine random pairs of length n, sorted.
std::vector<uint64_t> CallsOfRandomPairs(size_t n, std::mt19937 &Random) {
  std::vector<uint64_t> Calls;
  for (int Pair = 0; Pair < 9; Pair++) {
    const std::string A = RandomString(n, 4, Random);
    Calls.push_back(CountLCSCalls(A, RandomString(n, 4, Random)));
  }
  std::sort(Calls.begin(), Calls.end());
  return Calls;
}

// Returns the table as LCS leaves it when every cell starts Unreached.
MarkedTable Footprint() {
  MarkedTable T(X, Y, Unreached);
  LCS(X.c_str(), Y.c_str(), static_cast<int>(X.size()),
      static_cast<int>(Y.size()), &T.Table);
  return T;
}

// Returns true when exactly the cells that LCS reached have a count.
bool SameCells(const MarkedTable &T, const Visits &Cells) {
  for (size_t i = 0; i < Cells.size(); i++)
    for (size_t j = 0; j < Cells[i].size(); j++)
      if ((T.Cells[i][j] != Unreached) != (Cells[i][j] > 0))
        return false;
  return true;
}

FILE *Create(const std::string &Directory, const char *Name) {
  const std::string Path = Directory + "/" + Name;
  FILE *File = fopen(Path.c_str(), "w");
  if (File == nullptr)
    perror(Path.c_str());
  return File;
}

bool WriteStrings(const std::string &Directory) {
  FILE *File = Create(Directory, "lcs_strings.gp");
  if (File == nullptr)
    return false;
  fprintf(File, "X = \"%s\"\nY = \"%s\"\n", X.c_str(), Y.c_str());
  return fclose(File) == 0;
}

bool WriteTable(const std::string &Directory, const MarkedTable &T,
                const Visits &Cells) {
  FILE *File = Create(Directory, "lcs_table.dat");
  if (File == nullptr)
    return false;
  fprintf(File, "# row column reached value computed\n");
  for (size_t i = 0; i <= X.size(); i++) {
    for (size_t j = 0; j <= Y.size(); j++) {
      const int Value = T.Cells[i][j];
      fprintf(File, "%zu %zu %d %d %llu\n", i, j, Value != Unreached,
              Value == Unreached ? 0 : Value,
              static_cast<unsigned long long>(Cells[i][j]));
    }
  }
  return fclose(File) == 0;
}

bool WriteGrowth(const std::string &Directory) {
  FILE *File = Create(Directory, "lcs_growth.dat");
  if (File == nullptr)
    return false;
  std::mt19937 Generator(2026);
  fprintf(File, "# n identical random-median random-fewest random-most "
                "nothing-shared table-cells\n");
  for (size_t n = 1; n <= 14; n++) {
    const std::string Identical(n, 'A');
    const std::vector<uint64_t> Random = CallsOfRandomPairs(n, Generator);
    fprintf(
        File, "%zu %llu %llu %llu %llu %llu %zu\n", n,
        static_cast<unsigned long long>(CountLCSCalls(Identical, Identical)),
        static_cast<unsigned long long>(Random[Random.size() / 2]),
        static_cast<unsigned long long>(Random.front()),
        static_cast<unsigned long long>(Random.back()),
        static_cast<unsigned long long>(
            CountLCSCalls(std::string(n, 'A'), std::string(n, 'B'))),
        (n + 1) * (n + 1));
  }
  return fclose(File) == 0;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const Visits Cells = VisitsByRule(X, Y);
  const uint64_t Counted = CallsOfLCSDemo();
  if (Total(Cells) != Counted) {
    fprintf(stderr,
            "the per-cell counts add up to %llu, but LCSDemo's run "
            "made %llu calls into LCS\n",
            static_cast<unsigned long long>(Total(Cells)),
            static_cast<unsigned long long>(Counted));
    return 1;
  }
  const MarkedTable T = Footprint();
  if (!SameCells(T, Cells)) {
    fputs("the cells LCS reached are not those the rule counts\n", stderr);
    return 1;
  }
  const bool Written = WriteStrings(argv[1]) && WriteTable(argv[1], T, Cells) &&
                       WriteGrowth(argv[1]);
  return Written ? 0 : 1;
}
