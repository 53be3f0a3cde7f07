// Each program's FinishOutput, through its main: when an earlier write
// failed and the final flush fails too, the line on standard error gives
// the flush's reason; only when the flush itself succeeds is the reason no
// longer known. The test links with fflush wrapped (-Wl,--wrap=fflush), so
// that the final flush can fail whatever the C library left in the buffer.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "ProgramMains.h"

namespace {
bool FlushFails = false;
}

extern "C" int __real_fflush(FILE *Stream);
// fflush, failing on standard output as a full disk would once FlushFails.
extern "C" int __wrap_fflush(FILE *Stream) {
  if (FlushFails && Stream == stdout) {
    errno = ENOSPC;
    return EOF;
  }
  return __real_fflush(Stream);
}

namespace {

struct Program {
  const char *Name;
  int (*Main)(void);
};
void PrintTo(const Program &P, std::ostream *Out) { *Out << P.Name; }

// Standard output on /dev/full, unbuffered: the program's writes fail,
// setting the stream's error indicator, and so will its final flush.
void FailEveryWrite(void) {
  if (freopen("/dev/full", "w", stdout) == nullptr ||
      setvbuf(stdout, nullptr, _IONBF, 0) != 0 || fputc('x', stdout) != EOF ||
      !ferror(stdout)) {
    fputs("the fixture could not make a write fail\n", stderr);
    _Exit(2);
  }
  FlushFails = true;
}

class FinishOutputTest : public testing::TestWithParam<Program> {};

TEST_P(FinishOutputTest, AFailedFlushAfterAFailedWriteGivesTheFlushsReason) {
  const Program P = GetParam();
  EXPECT_EXIT(
      {
        program_invocation_short_name = const_cast<char *>(P.Name);
        FailEveryWrite();
        // _Exit: no leak report after the line (the sanitizer build's), as
        // the program's own exit would make for what its main keeps.
        std::_Exit(P.Main());
      },
      testing::ExitedWithCode(1),
      "^" + std::string(P.Name) + ": write error: No space left on device\n$");
}

INSTANTIATE_TEST_SUITE_P(Programs, FinishOutputTest,
                         testing::Values(Program{"ListDemo", ListDemoMain},
                                         Program{"LCSDemo", LCSDemoMain},
                                         Program{"SumDemo", SumDemoMain}),
                         [](const testing::TestParamInfo<Program> &Info) {
                           return std::string(Info.param.Name);
                         });

} // namespace
