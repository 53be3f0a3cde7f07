#include "LCSSteps.h"

#include <algorithm>

#include "LCSRecorder.h"

namespace {

int Length(const std::string &S) { return static_cast<int>(S.size()); }

// The part of a frame at [i][j] whose call in progress is at [Ci][Cj].
LCSPart PartInCall(int i, int j, int Ci, int Cj) {
  if (Ci == i - 1 && Cj == j - 1)
    return LCSPartDiagonal;
  return Ci == i - 1 ? LCSPartA : LCSPartB;
}

} // namespace

LCSBranch LCSBranchOf(const std::string &X, const std::string &Y, int i,
                      int j) {
  if (i == 0 || j == 0)
    return LCSBranchEmpty;
  return X[i - 1] == Y[j - 1] ? LCSBranchMatch : LCSBranchTwoCalls;
}

std::vector<LCSFrame> LCSStackAt(const std::vector<LCSStep> &Steps, size_t k,
                                 const std::string &X, const std::string &Y) {
  std::vector<const LCSStep *> Open;
  if (Steps[k].Kind != LCSStepFill) {
    const int Own =
        Steps[k].Kind == LCSStepCall ? static_cast<int>(k) : Steps[k].Parent;
    for (int s = Own; s >= 0; s = Steps[s].Parent)
      Open.push_back(&Steps[s]);
  }
  std::reverse(Open.begin(), Open.end());
  std::vector<LCSFrame> Stack;
  for (size_t f = 0; f < Open.size(); f++) {
    const int i = Open[f]->i, j = Open[f]->j;
    LCSPart Part;
    if (f + 1 < Open.size())
      Part = PartInCall(i, j, Open[f + 1]->i, Open[f + 1]->j);
    else if (Steps[k].Kind == LCSStepCall)
      Part = LCSPartEntered;
    else
      Part = Steps[k].Kind == LCSStepReuse ? LCSPartReusing : LCSPartReturning;
    Stack.push_back({i, j, LCSBranchOf(X, Y, i, j), Part});
  }
  return Stack;
}

int LCSStackInts(const std::vector<LCSStep> &Steps, size_t k,
                 const std::string &X, const std::string &Y, int *Out) {
  const std::vector<LCSFrame> Stack = LCSStackAt(Steps, k, X, Y);
  for (const LCSFrame &F : Stack) {
    Out[LCSFrameI] = F.i;
    Out[LCSFrameJ] = F.j;
    Out[LCSFrameBranch] = F.Branch;
    Out[LCSFramePart] = F.Part;
    Out += LCSFrameInts;
  }
  return static_cast<int>(Stack.size());
}

LCSStepsRecording RecordLCSSteps(const std::string &X, const std::string &Y,
                                 double MaxCalls, MarkedTable &T,
                                 std::vector<LCSStep> &Steps) {
  const LCSCount Calls = Total(VisitsByRule<LCSCount>(X, Y));
  if (static_cast<double>(Calls) > MaxCalls)
    return {Calls, false, LCSRecordingWhole};
  // A whole run is a call and a return a call: room for them at once, not
  // a vector grown by doubling to twice that, its old copies freed.
  Steps.reserve(Steps.size() + 2 * static_cast<size_t>(Calls));
  const LCSRecording R = RunRecordedLCS(X.c_str(), Y.c_str(), Length(X),
                                        Length(Y), T.RowPointers.data(), Steps);
  return {Calls, true, R.Fault};
}

LCSRecording MemoisedLCS(const std::string &X, const std::string &Y,
                         MarkedTable &T, std::vector<LCSStep> &Steps) {
  return RunRecordedMemoised(X.c_str(), Y.c_str(), Length(X), Length(Y),
                             T.RowPointers.data(), Steps);
}

LCSRecording RowByRowLCS(const std::string &X, const std::string &Y,
                         MarkedTable &T, std::vector<LCSStep> &Steps) {
  return RunRecordedRowByRow(X.c_str(), Y.c_str(), Length(X), Length(Y),
                             T.RowPointers.data(), Steps);
}

// From a cell whose characters match, the plain recursion reached the
// diagonal; from one where they differ, both the cell above and the cell to
// the left. So every cell this walk steps to was reached and holds its
// prefixes' LCS length, and a cell's length is its diagonal's plus one, or
// the larger of its two neighbours': following it loses nothing.
LCSTrace TraceLCS(const std::string &X, const std::string &Y,
                  const MarkedTable &T) {
  LCSTrace Trace;
  int i = Length(X), j = Length(Y);
  Trace.Path.push_back({i, j});
  while (i > 0 && j > 0) {
    if (X[i - 1] == Y[j - 1]) {
      Trace.Characters.insert(Trace.Characters.begin(), X[i - 1]);
      i--;
      j--;
    } else if (T.Cells[i - 1][j] >= T.Cells[i][j - 1]) {
      i--;
    } else {
      j--;
    }
    Trace.Path.push_back({i, j});
  }
  return Trace;
}
