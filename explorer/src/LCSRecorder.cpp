#include "LCSRecorder.h"

#include <cstddef>

#include "RecordedTable.h"
// After RecordedTable.h, so that its functions take the recording table.
#include "LCSWays.h"

namespace {

// The way whose run is recorded, each by its own rules.
enum Way { PlainWay, MemoisedWay, RowsWay };

struct Cell {
  int i, j;
};

// A call not yet returned: its call step, and where its callees' cells
// begin in Callees.
struct OpenCall {
  std::size_t Step;
  std::size_t Callees;
};

// The run being recorded: its way, its steps from First on, its calls open,
// the cells of the returned callees of those calls (innermost last; the
// plain recursion's, whose cells are known only as they return), the cell
// the first call owns, and the first rule broken.
struct Run {
  Way Of = PlainWay;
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

// Ends the innermost open call with a step of Kind that gives Value.
void EndCall(int Kind, int Value) {
  const OpenCall Call = Recording.Open.back();
  Recording.Open.pop_back();
  const LCSStep Entry = (*Recording.Steps)[Call.Step];
  Recording.Steps->push_back({Kind, Entry.i, Entry.j, Entry.Depth, Value,
                              static_cast<int>(Call.Step)});
}

// A memoised call's cell is the first it reads: its caller's neighbour, or
// the first call's own. A cell already computed is returned as it stands.
void MemoisedRead(int i, int j, int Value) {
  std::vector<LCSStep> &Steps = *Recording.Steps;
  const std::vector<OpenCall> &Open = Recording.Open;
  LCSStep &Entry = Steps[Open.back().Step];
  if (Entry.i >= 0)
    return;
  const LCSStep *Caller =
      Open.size() > 1 ? &Steps[Open[Open.size() - 2].Step] : nullptr;
  const bool Kept = Caller != nullptr
                        ? Calls({Caller->i, Caller->j}, {i, j})
                        : i == Recording.Top.i && j == Recording.Top.j;
  if (!Kept) {
    Recording.Fault = LCSRecordingNotOwnCell;
    return;
  }
  Entry.i = i;
  Entry.j = j;
  if (Value != LCS_NOT_COMPUTED)
    EndCall(LCSStepReuse, Value);
}

// A memoised call writes the cell it read, once, as it returns.
void MemoisedWrite(int i, int j, int Value) {
  const LCSStep &Entry = (*Recording.Steps)[Recording.Open.back().Step];
  if (Entry.i != i || Entry.j != j) {
    Recording.Fault = LCSRecordingNotOwnCell;
    return;
  }
  EndCall(LCSStepReturn, Value);
}

// A plain call writes its own cell once, just before it returns: the write
// is the return of the innermost open call, whose callees have all
// returned, and tells that call's cell.
void PlainWrite(int i, int j, int Value) {
  const OpenCall Call = Recording.Open.back();
  const Cell Own = {i, j};
  bool Kept = Recording.Open.size() > 1 ||
              (i == Recording.Top.i && j == Recording.Top.j);
  for (std::size_t c = Call.Callees; c < Recording.Callees.size(); c++)
    Kept = Kept && Calls(Own, Recording.Callees[c]);
  if (!Kept) {
    Recording.Fault = LCSRecordingNotOwnCell;
    return;
  }
  Recording.Callees.resize(Call.Callees);
  Recording.Callees.push_back(Own);
  LCSStep &Entry = (*Recording.Steps)[Call.Step];
  Entry.i = i;
  Entry.j = j;
  EndCall(LCSStepReturn, Value);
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
  case LCSRecordingCallBeforeRead:
    return "A recorded memoised call made a call before it read its own "
           "cell.";
  }
  return nullptr;
}

// A call's cell is known only once it reads or writes it: the entry is
// stored with its depth and caller, and completed then.
void LCSStepEntered(void) {
  if (!Recorded() || Recording.Of == RowsWay)
    return;
  std::vector<LCSStep> &Steps = *Recording.Steps;
  if (Recording.Open.empty() && Steps.size() > Recording.First) {
    Recording.Fault = LCSRecordingCallAfterEnd;
    return;
  }
  if (Recording.Of == MemoisedWay && !Recording.Open.empty() &&
      Steps[Recording.Open.back().Step].i < 0) {
    Recording.Fault = LCSRecordingCallBeforeRead;
    return;
  }
  const int Depth = static_cast<int>(Recording.Open.size());
  const int Parent = Recording.Open.empty()
                         ? -1
                         : static_cast<int>(Recording.Open.back().Step);
  Recording.Open.push_back({Steps.size(), Recording.Callees.size()});
  Steps.push_back({LCSStepCall, -1, -1, Depth, 0, Parent});
}

// Only a memoised call's first read of its own cell tells the recording
// anything: LCS reads a cell only to return what it wrote, and a fill reads
// cells filled before.
void LCSCellRead(int i, int j, int Value) {
  if (Recorded() && Recording.Of == MemoisedWay && !Recording.Open.empty())
    MemoisedRead(i, j, Value);
}

void LCSCellWritten(int i, int j, int Value) {
  if (!Recorded())
    return;
  if (Recording.Of == RowsWay) {
    Recording.Steps->push_back({LCSStepFill, i, j, 0, Value, -1});
    return;
  }
  if (Recording.Open.empty()) {
    Recording.Fault = LCSRecordingWriteWithNoCall;
    return;
  }
  if (Recording.Of == MemoisedWay)
    MemoisedWrite(i, j, Value);
  else
    PlainWrite(i, j, Value);
}

namespace {

// Runs Play, a way's run from [LEN_X][LEN_Y] over the table whose rows
// Rows holds, recorded by that way's rules into Steps.
template <typename Playing>
LCSRecording Record(Way Of, int LEN_X, int LEN_Y, int **Rows,
                    std::vector<LCSStep> &Steps, Playing Play) {
  LCSTable Table;
  Table.Data = Rows;
  Recording = Run();
  Recording.Of = Of;
  Recording.Steps = &Steps;
  Recording.First = Steps.size();
  Recording.Top = {LEN_X, LEN_Y};
  const int Result = Play(&Table);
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

} // namespace

LCSRecording RunRecordedLCS(const char *X, const char *Y, int LEN_X, int LEN_Y,
                            int **Rows, std::vector<LCSStep> &Steps) {
  return Record(PlainWay, LEN_X, LEN_Y, Rows, Steps, [&](LCSTable *Table) {
    return LCS(X, Y, LEN_X, LEN_Y, Table);
  });
}

LCSRecording RunRecordedMemoised(const char *X, const char *Y, int LEN_X,
                                 int LEN_Y, int **Rows,
                                 std::vector<LCSStep> &Steps) {
  return Record(MemoisedWay, LEN_X, LEN_Y, Rows, Steps, [&](LCSTable *Table) {
    return LCS_Memoised(X, Y, LEN_X, LEN_Y, Table);
  });
}

LCSRecording RunRecordedRowByRow(const char *X, const char *Y, int LEN_X,
                                 int LEN_Y, int **Rows,
                                 std::vector<LCSStep> &Steps) {
  return Record(RowsWay, LEN_X, LEN_Y, Rows, Steps, [&](LCSTable *Table) {
    return LCS_RowByRow(X, Y, LEN_X, LEN_Y, Table);
  });
}
