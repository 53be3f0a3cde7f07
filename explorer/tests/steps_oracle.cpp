// The stepper's runs, natively, for the explorer's browser tests: the same
// lcs_steps that the page's module is built from, compiled for this machine.
//   steps_oracle WAY X Y   one line of JSON for the run of WAY (plain: LCS
//                          as compiled, recorded; memoised; rows) on X and Y:
//     {"over":true} when the plain recursion is over the stepper's bound;
//     else {"steps":[[Kind,i,j,Depth,Value,Parent],...],
//           "stacks":[[[i,j,Branch,Part],...] at each step],
//           "trace":{"bytes":"hex","path":[[i,j],...]}}, the stacks for a
//     recursion only, the trace for the two recursions only. Exits 1,
//     saying which rule, when the recording broke one (LCSRecorder.h).
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "LCSSteps.h"

namespace {

void PrintSteps(const std::vector<LCSStep> &Steps) {
  printf("\"steps\":[");
  for (size_t k = 0; k < Steps.size(); k++) {
    const LCSStep &S = Steps[k];
    printf("%s[%d,%d,%d,%d,%d,%d]", k ? "," : "", S.Kind, S.i, S.j, S.Depth,
           S.Value, S.Parent);
  }
  printf("]");
}

void PrintStacks(const std::vector<LCSStep> &Steps, const std::string &X,
                 const std::string &Y) {
  printf(",\"stacks\":[");
  for (size_t k = 0; k < Steps.size(); k++) {
    printf("%s[", k ? "," : "");
    const std::vector<LCSFrame> Stack = LCSStackAt(Steps, k, X, Y);
    for (size_t f = 0; f < Stack.size(); f++)
      printf("%s[%d,%d,%d,%d]", f ? "," : "", Stack[f].i, Stack[f].j,
             Stack[f].Branch, Stack[f].Part);
    printf("]");
  }
  printf("]");
}

void PrintTrace(const LCSTrace &Trace) {
  printf(",\"trace\":{\"bytes\":\"");
  for (unsigned char Ch : Trace.Characters)
    printf("%02x", Ch);
  printf("\",\"path\":[");
  for (size_t k = 0; k < Trace.Path.size(); k++)
    printf("%s[%d,%d]", k ? "," : "", Trace.Path[k].i, Trace.Path[k].j);
  printf("]}");
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: %s plain|memoised|rows X Y\n", argv[0]);
    return 2;
  }
  const std::string Way = argv[1], X = argv[2], Y = argv[3];
  MarkedTable T(X, Y, LCSNotComputed);
  std::vector<LCSStep> Steps;
  if (Way == "plain") {
    const LCSStepsRecording R =
        RecordLCSSteps(X, Y, LCSStepsMaxCalls, T, Steps);
    if (!R.Run) {
      printf("{\"over\":true}\n");
      return 0;
    }
    if (R.Fault != LCSRecordingWhole) {
      fprintf(stderr, "%s: %s\n", argv[0], LCSRecordingFaultText(R.Fault));
      return 1;
    }
  } else if (Way == "memoised") {
    MemoisedLCS(X, Y, T, Steps);
  } else if (Way == "rows") {
    RowByRowLCS(X, Y, T, Steps);
  } else {
    fprintf(stderr, "%s: no way called %s\n", argv[0], argv[1]);
    return 2;
  }
  printf("{");
  PrintSteps(Steps);
  if (Way != "rows")
    PrintStacks(Steps, X, Y);
  if (Way != "rows")
    PrintTrace(TraceLCS(X, Y, T));
  printf("}\n");
  return 0;
}
