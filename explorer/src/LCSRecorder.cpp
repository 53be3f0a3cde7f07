#include "LCSRecorder.h"

#include <cstddef>

#include "RecordedTable.h"

namespace {

struct Cell {
  int i, j;
};

// A call not yet returned: its call step, and where its callees' cells
// begin in Callees.
struct OpenCall {
  std::size_t Step;
  std::size_t Callees;
};

// The run being recorded: its steps from First on, its calls open, the cells
// of the returned callees of those calls (innermost last), the cell the
// first call owns, and the first rule broken.
struct Run {
  std::vector<LCSStep> *Steps = nullptr;
  std::size_t First = 0;
  std::vector<OpenCall> Open;
  std::vector<Cell> Callees;
  Cell Top = {0, 0};
  LCSRecordingFault Fault = LCSRecordingWhole;
};
Run Recording;

// Whether an entry or a write now is recorded: a run is on, no rule broken.
bool Recorded(void) {
  return Recording.Steps != nullptr && Recording.Fault == LCSRecordingWhole;
}

// Returns whether From can call To: one step up, left or diagonally up-left,
// within the table.
bool Calls(Cell From, Cell To) {
  const int Up = From.i - To.i, Left = From.j - To.j;
  return (Up == 1 || Up == 0) && (Left == 1 || Left == 0) && Up + Left > 0 &&
         To.i >= 0 && To.j >= 0;
}

} // namespace

const char *LCSRecordingFaultText(LCSRecordingFault Fault) {
  switch (Fault) {
  case LCSRecordingWhole:
    break;
  case LCSRecordingNoCall:
    return "The recorded run entered no call of LCS.";
  case LCSRecordingWriteWithNoCall:
    return "The recorded run wrote a cell with no call of LCS open.";
  case LCSRecordingNotOwnCell:
    return "A recorded call of LCS wrote a cell other than its own.";
  case LCSRecordingCallAfterEnd:
    return "The recorded run entered a call of LCS after its first call "
           "returned.";
  case LCSRecordingCallsOpen:
    return "The recorded run ended with calls of LCS that never wrote their "
           "cell.";
  }
  return nullptr;
}

// A call's cell is known only when it returns: the entry is stored with its
// depth and caller, and completed by the write that ends the call.
void LCSStepEntered(void) {
  if (!Recorded())
    return;
  std::vector<LCSStep> &Steps = *Recording.Steps;
  if (Recording.Open.empty() && Steps.size() > Recording.First) {
    Recording.Fault = LCSRecordingCallAfterEnd;
    return;
  }
  const int Depth = static_cast<int>(Recording.Open.size());
  const int Parent = Recording.Open.empty()
                         ? -1
                         : static_cast<int>(Recording.Open.back().Step);
  Recording.Open.push_back({Steps.size(), Recording.Callees.size()});
  Steps.push_back({LCSStepCall, -1, -1, Depth, 0, Parent});
}

// Each call writes its own cell once, just before it returns: the write is
// the return of the innermost open call, whose callees have all returned.
void LCSCellWritten(int i, int j, int Value) {
  if (!Recorded())
    return;
  if (Recording.Open.empty()) {
    Recording.Fault = LCSRecordingWriteWithNoCall;
    return;
  }
  const OpenCall Call = Recording.Open.back();
  Recording.Open.pop_back();
  const Cell Own = {i, j};
  bool Kept =
      !Recording.Open.empty() || (i == Recording.Top.i && j == Recording.Top.j);
  for (std::size_t c = Call.Callees; c < Recording.Callees.size(); c++)
    Kept = Kept && Calls(Own, Recording.Callees[c]);
  if (!Kept) {
    Recording.Fault = LCSRecordingNotOwnCell;
    return;
  }
  Recording.Callees.resize(Call.Callees);
  Recording.Callees.push_back(Own);
  std::vector<LCSStep> &Steps = *Recording.Steps;
  LCSStep &Entry = Steps[Call.Step];
  Entry.i = i;
  Entry.j = j;
  Steps.push_back(
      {LCSStepReturn, i, j, Entry.Depth, Value, static_cast<int>(Call.Step)});
}

LCSRecording RunRecordedLCS(const char *X, const char *Y, int LEN_X, int LEN_Y,
                            int **Rows, std::vector<LCSStep> &Steps) {
  LCSTable Table;
  Table.Data = Rows;
  Recording = Run();
  Recording.Steps = &Steps;
  Recording.First = Steps.size();
  Recording.Top = {LEN_X, LEN_Y};
  const int Result = LCS(X, Y, LEN_X, LEN_Y, &Table);
  if (Recording.Fault == LCSRecordingWhole) {
    if (Steps.size() == Recording.First)
      Recording.Fault = LCSRecordingNoCall;
    else if (!Recording.Open.empty())
      Recording.Fault = LCSRecordingCallsOpen;
  }
  const LCSRecordingFault Fault = Recording.Fault;
  if (Fault != LCSRecordingWhole)
    Steps.resize(Recording.First);
  Recording = Run();
  return {Result, Fault};
}
