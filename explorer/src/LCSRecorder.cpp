#include "LCSRecorder.h"

#include <cstddef>

#include "RecordedTable.h"

namespace {
// The run being recorded, and the steps of the calls not yet returned.
std::vector<LCSStep> *Recording = nullptr;
std::vector<std::size_t> OpenCalls;
} // namespace

// A call's cell is known only when it returns: the entry is stored with the
// depth it has, and completed by the write that ends the call.
void LCSStepEntered(void) {
  if (Recording == nullptr)
    return;
  const int Depth = static_cast<int>(OpenCalls.size());
  OpenCalls.push_back(Recording->size());
  Recording->push_back({LCSStepCall, -1, -1, Depth, 0});
}

// Each call writes its own cell once, just before it returns: the write is
// the return of the innermost open call. A write with no call open (which
// LCS as written never makes) is kept, at depth -1, rather than hidden.
void LCSCellWritten(int i, int j, int Value) {
  if (Recording == nullptr)
    return;
  int Depth = -1;
  if (!OpenCalls.empty()) {
    LCSStep &Call = (*Recording)[OpenCalls.back()];
    OpenCalls.pop_back();
    Call.i = i;
    Call.j = j;
    Depth = Call.Depth;
  }
  Recording->push_back({LCSStepReturn, i, j, Depth, Value});
}

int RunRecordedLCS(const char *X, const char *Y, int LEN_X, int LEN_Y,
                   int **Rows, std::vector<LCSStep> &Steps) {
  LCSTable Table;
  Table.Data = Rows;
  OpenCalls.clear();
  Recording = &Steps;
  const int Result = LCS(X, Y, LEN_X, LEN_Y, &Table);
  Recording = nullptr;
  return Result;
}
