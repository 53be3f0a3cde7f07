#ifndef LCS_RECORDER_H
#define LCS_RECORDER_H

// Records a run of LCSDC.cpp's LCS, or of either other way to its table
// (LCSWays.h), as compiled in the build that reports each entry into a
// function and each read and write of the table (RecordedTable.h). The
// entry hook is the build's own; all else is shared by every build.
//
// The build reports entries, not returns. A call of LCS returns by the
// write it makes of its own cell, once, just before it returns. A call of
// LCS_Memoised first reads its own cell: one already computed it returns
// as it stands (a reuse), any other it writes once before it returns. The
// table filled row by row makes no call: each write is a fill. The
// recording holds each way to that, and to the rest of a run's shape, and
// names the first rule a run broke; a broken recording adds no step.

#include <vector>

#include "LCSStep.h"

// How a recording ended: whole, or the first rule of a run's shape it broke.
enum LCSRecordingFault {
  LCSRecordingWhole,           // every rule kept: the steps are the run's
  LCSRecordingNoCall,          // the run entered no call
  LCSRecordingWriteWithNoCall, // a cell was written with no call open
  LCSRecordingNotOwnCell,      // a call wrote a cell other than its own
  LCSRecordingCallAfterEnd,    // a call was entered after the first returned
  LCSRecordingCallsOpen,       // the run ended with calls that never wrote
  LCSRecordingCallBeforeRead,  // a memoised call called before it read its
                               // own cell
};

// Returns a sentence saying which rule Fault names; null for a whole one.
const char *LCSRecordingFaultText(LCSRecordingFault Fault);

// Called by the build's entry hook on each entry into LCS or LCS_Memoised
// (the bare hook's on any entry); does nothing while no run is being
// recorded, nor while the table filled row by row is.
void LCSStepEntered(void);

struct LCSRecording {
  int Result;              // what LCS returned
  LCSRecordingFault Fault; // LCSRecordingWhole, or the first rule broken
};

// Runs the recorded LCS from LEN_X, LEN_Y over the table whose rows Rows
// holds (as LCSTable's Data does), and appends its calls and returns to
// Steps in the order they happened; when the run breaks a rule, leaves
// Steps as it was. A call's own cell is [LEN_X][LEN_Y] for the first call,
// and for any other one step up, left or diagonally up-left of its caller's.
LCSRecording RunRecordedLCS(const char *X, const char *Y, int LEN_X, int LEN_Y,
                            int **Rows, std::vector<LCSStep> &Steps);

// As RunRecordedLCS, for LCS_Memoised over a table whose every cell holds
// LCS_NOT_COMPUTED: its calls, returns and reuses.
LCSRecording RunRecordedMemoised(const char *X, const char *Y, int LEN_X,
                                 int LEN_Y, int **Rows,
                                 std::vector<LCSStep> &Steps);

// As RunRecordedLCS, for LCS_RowByRow: a fill step for each write.
LCSRecording RunRecordedRowByRow(const char *X, const char *Y, int LEN_X,
                                 int LEN_Y, int **Rows,
                                 std::vector<LCSStep> &Steps);

#endif
