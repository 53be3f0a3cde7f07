#ifndef LCS_RECORDER_H
#define LCS_RECORDER_H

// Records a run of LCSDC.cpp's LCS as compiled in the build that reports
// each entry into LCS and each write into its table (RecordedTable.h). The
// entry hook is the build's own; all else is shared by every build.

#include <vector>

#include "LCSStep.h"

// Called by the build's entry hook on each entry into LCS; does nothing
// while no run is being recorded.
void LCSStepEntered(void);

// Runs the recorded LCS from LEN_X, LEN_Y over the table whose rows Rows
// holds (as LCSTable's Data does), and appends its calls and returns to
// Steps in the order they happened. Returns LCS's result.
int RunRecordedLCS(const char *X, const char *Y, int LEN_X, int LEN_Y,
                   int **Rows, std::vector<LCSStep> &Steps);

#endif
