// The stepper's runs, natively, for the explorer's browser tests: the same
// lcs_steps that the page's module is built from, compiled for this machine.
//   steps_oracle [--stacks-at=K,K...] WAY X Y [X Y]...
//                          one line of JSON for the run of WAY (plain: LCS
//                          as compiled, recorded; memoised; rows) on each
//                          pair X and Y, in turn:
//     {"over":true} when the plain recursion is over the stepper's bound;
//     else {"steps":[[Kind,i,j,Depth,Value,Parent],...],
//           "stacks":[[[i,j,Branch,Part],...] at each step, or only at
//                     steps K (null at the others: a run of a million
//                     steps has a billion frames in all)],
//           "trace":{"bytes":"hex","path":[[i,j],...]}}, the stacks for a
//     recursion only, the trace for the two recursions only. Exits 1,
//     saying which rule, when the recording broke one (LCSRecorder.h).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <set>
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

// The steps whose stacks are printed; empty: all.
std::set<size_t> StacksAt;

void PrintStacks(const std::vector<LCSStep> &Steps, const std::string &X,
                 const std::string &Y) {
  printf(",\"stacks\":[");
  for (size_t k = 0; k < Steps.size(); k++) {
    if (!StacksAt.empty() && !StacksAt.count(k)) {
      printf("%snull", k ? "," : "");
      continue;
    }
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

// Prints the run of Way on X and Y; returns main's status.
int PrintRun(const std::string &Way, const std::string &X, const std::string &Y,
             const char *Program) {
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
      fprintf(stderr, "%s: %s\n", Program, LCSRecordingFaultText(R.Fault));
      return 1;
    }
  } else {
    const LCSRecording R = Way == "memoised" ? MemoisedLCS(X, Y, T, Steps)
                                             : RowByRowLCS(X, Y, T, Steps);
    if (R.Fault != LCSRecordingWhole) {
      fprintf(stderr, "%s: %s\n", Program, LCSRecordingFaultText(R.Fault));
      return 1;
    }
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

// Reads --stacks-at=K,K... into StacksAt; returns false where a K is not
// a step number.
bool ReadStacksAt(const char *List) {
  for (const char *At = List; *At;) {
    char *End;
    const unsigned long long K = strtoull(At, &End, 10);
    if (End == At || (*End && *End != ','))
      return false;
    StacksAt.insert(static_cast<size_t>(K));
    At = *End ? End + 1 : End;
  }
  return !StacksAt.empty();
}

} // namespace

int main(int argc, char **argv) {
  const char *Program = argv[0];
  const char Flag[] = "--stacks-at=";
  if (argc > 1 && strncmp(argv[1], Flag, sizeof Flag - 1) == 0) {
    if (!ReadStacksAt(argv[1] + sizeof Flag - 1)) {
      fprintf(stderr, "%s: %s names no step numbers\n", Program, argv[1]);
      return 2;
    }
    argv++, argc--;
  }
  if (argc < 4 || argc % 2 != 0) {
    fprintf(stderr,
            "usage: %s [--stacks-at=K,K...] plain|memoised|rows X Y [X Y]...\n",
            Program);
    return 2;
  }
  const std::string Way = argv[1];
  if (Way != "plain" && Way != "memoised" && Way != "rows") {
    fprintf(stderr, "%s: no way called %s\n", Program, argv[1]);
    return 2;
  }
  for (int k = 2; k < argc; k += 2)
    if (const int Status = PrintRun(Way, argv[k], argv[k + 1], Program))
      return Status;
  return 0;
}
