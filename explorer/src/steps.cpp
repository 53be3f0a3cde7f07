// The stepper's module: LCSDC.cpp's LCS recorded call by call as compiled
// (lcs_steps), the explorer's memoised and row-by-row ways to the same
// table recorded as compiled too, and the entry points the page calls. A module
// of its own, so that recording never slows the LCS worker's full run, whose
// build counts entries with a hook of its own.
#include <string>
#include <vector>

#include "Export.h"
#include "LCSSteps.h"

// A recorded run: its strings, the table it left (cells never written at
// LCSNotComputed), its steps, and, for a recording that broke a rule
// (LCSRecorder.h), the sentence saying which, its steps then none.
struct StepRun {
  StepRun(const char *X, const char *Y)
      : X(X), Y(Y), Table(this->X, this->Y, LCSNotComputed) {}
  std::string X, Y;
  MarkedTable Table;
  std::vector<LCSStep> Steps;
  const char *Failure = nullptr;
};

// Returns the plain recursion's run from the full lengths of X and Y,
// recorded from the compiled LCS, or null, running nothing, when it would
// make more than MaxCalls calls; either way writes the calls it makes by
// the recursion's rule, exactly, as decimal digits, NUL-terminated, into
// the caller's CallsText, which has room for LCSCountTextBytes bytes. A
// run whose recording broke a rule has no steps and a StepsFailure. The
// caller frees the run with FreeSteps.
EXPORT StepRun *RecordSteps(const char *X, const char *Y, double MaxCalls,
                            char *CallsText) {
  StepRun *R = new StepRun(X, Y);
  const LCSStepsRecording Recording =
      RecordLCSSteps(R->X, R->Y, MaxCalls, R->Table, R->Steps);
  LCSCountText(Recording.Calls, CallsText);
  if (!Recording.Run) {
    delete R;
    return nullptr;
  }
  R->Failure = LCSRecordingFaultText(Recording.Fault);
  return R;
}

// Returns, for a run whose recording broke a rule of its way's shape, the
// sentence saying which (static); null for every other run.
EXPORT const char *StepsFailure(const StepRun *R) { return R->Failure; }

// Returns the memoised recursion's run on X and Y, recorded from the
// compiled LCS_Memoised; freed with FreeSteps. A run whose recording broke
// a rule has no steps and a StepsFailure.
EXPORT StepRun *MemoisedSteps(const char *X, const char *Y) {
  StepRun *R = new StepRun(X, Y);
  R->Failure =
      LCSRecordingFaultText(MemoisedLCS(R->X, R->Y, R->Table, R->Steps).Fault);
  return R;
}

// Returns the row-by-row filling's run on X and Y, recorded from the
// compiled LCS_RowByRow; freed with FreeSteps. A run whose recording broke
// a rule has no steps and a StepsFailure.
EXPORT StepRun *RowByRowSteps(const char *X, const char *Y) {
  StepRun *R = new StepRun(X, Y);
  R->Failure =
      LCSRecordingFaultText(RowByRowLCS(R->X, R->Y, R->Table, R->Steps).Fault);
  return R;
}

// Releases a run and everything it handed out.
EXPORT void FreeSteps(StepRun *R) { delete R; }

// Returns the number of steps of the run.
EXPORT int StepCount(const StepRun *R) {
  return static_cast<int>(R->Steps.size());
}

// Returns the run's steps, 6 ints a step (Kind, i, j, Depth, Value, Parent,
// as LCSStep lays them out), owned by the run.
EXPORT const int *StepData(const StepRun *R) {
  static_assert(sizeof(LCSStep) == 6 * sizeof(int), "LCSStep is 6 ints");
  return R->Steps.empty() ? nullptr : &R->Steps.front().Kind;
}

// Writes the call stack during step k into the caller's Out, LCSFrameInts
// ints a frame laid out as LCSFrameField numbers them (i, j, LCSBranch,
// LCSPart), outermost first; returns its frames. Out has room for
// |X| + |Y| + 1 frames, the deepest the recursion goes.
EXPORT int StackAt(const StepRun *R, int k, int *Out) {
  return LCSStackInts(R->Steps, k, R->X, R->Y, Out);
}

// Returns the branch (an LCSBranch) a call or a fill at step k's cell takes
// on the run's strings: for a fill, which line of LCS_RowByRow filled it.
EXPORT int StepBranch(const StepRun *R, int k) {
  const LCSStep &S = R->Steps[k];
  return LCSBranchOf(R->X, R->Y, S.i, S.j);
}

// Writes one longest common subsequence, traced back through the run's
// table, into the caller's Characters (room for min(|X|, |Y|) + 1 bytes,
// NUL-terminated), and the cells it was read from into Path, 2 ints a cell
// (i, j), from [|X|][|Y|]; Path has room for |X| + |Y| + 1 cells. Returns
// the path's cells.
EXPORT int TraceSteps(const StepRun *R, char *Characters, int *Path) {
  const LCSTrace Trace = TraceLCS(R->X, R->Y, R->Table);
  for (char Ch : Trace.Characters)
    *Characters++ = Ch;
  *Characters = '\0';
  for (const LCSCell &C : Trace.Path) {
    *Path++ = C.i;
    *Path++ = C.j;
  }
  return static_cast<int>(Trace.Path.size());
}
