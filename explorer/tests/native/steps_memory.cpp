// What the page reads out of the steps module's memory, natively, for the
// check of the facts the page reads off the C++ (facts_check.mjs): the same
// lcs_steps as the page's module, its runs handed out as the module hands
// them out, as raw ints, so that only the facts say what each int is.
//   steps_memory WAY X Y   one line of JSON for the run of WAY (plain: LCS
//                          as compiled, recorded; memoised; rows) on X and Y:
//     {"calls":"digits","over":bool,"ints":[the steps' ints, in memory
//     order],"stacks":[[the ints LCSStackInts writes] at each step],
//     "table":[the table's cells, row by row]}; calls and over for the
//     plain recursion only, no steps when it is over.
//   steps_memory bound X Y {"calls":"digits","over":bool,"steps":N}: the
//                          plain recursion's count and its steps' number
//                          alone, for a run too long to print.
//   steps_memory node      {"bytes":[a node's bytes],"data":D,"prev":"P",
//                          "next":"N"}: a node holding D between the nodes
//                          at addresses P and N (decimal).
#include <inttypes.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "DoublyLinkedList.h"
#include "LCSSteps.h"

namespace {

void PrintInts(const int *Ints, size_t Count) {
  printf("[");
  for (size_t n = 0; n < Count; n++)
    printf("%s%d", n ? "," : "", Ints[n]);
  printf("]");
}

int PrintNode(void) {
  Node *Prev = DLL_CreateNode(-5), *Middle = DLL_CreateNode(123456789),
       *Next = DLL_CreateNode(7);
  if (Prev == nullptr || Middle == nullptr || Next == nullptr)
    return 1;
  Middle->PrevNode = Prev;
  Middle->NextNode = Next;
  unsigned char Bytes[sizeof(Node)];
  memcpy(Bytes, Middle, sizeof(Node));
  printf("{\"bytes\":[");
  for (size_t n = 0; n < sizeof Bytes; n++)
    printf("%s%u", n ? "," : "", Bytes[n]);
  printf("],\"data\":%d,\"prev\":\"%" PRIuPTR "\",\"next\":\"%" PRIuPTR "\"}\n",
         Middle->Data, reinterpret_cast<uintptr_t>(Prev),
         reinterpret_cast<uintptr_t>(Next));
  for (Node *N : {Prev, Middle, Next})
    DLL_DestroyNode(N);
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  if (argc == 2 && strcmp(argv[1], "node") == 0)
    return PrintNode();
  if (argc != 4) {
    fprintf(stderr, "usage: %s plain|bound|memoised|rows X Y | %s node\n",
            argv[0], argv[0]);
    return 2;
  }
  const std::string Way = argv[1], X = argv[2], Y = argv[3];
  MarkedTable T(X, Y, LCSNotComputed);
  std::vector<LCSStep> Steps;
  printf("{");
  if (Way == "plain" || Way == "bound") {
    const LCSStepsRecording R =
        RecordLCSSteps(X, Y, LCSStepsMaxCalls, T, Steps);
    if (R.Run && R.Fault != LCSRecordingWhole) {
      fprintf(stderr, "%s: %s\n", argv[0], LCSRecordingFaultText(R.Fault));
      return 1;
    }
    char Calls[LCSCountTextBytes];
    LCSCountText(R.Calls, Calls);
    printf("\"calls\":\"%s\",\"over\":%s,", Calls, R.Run ? "false" : "true");
    if (Way == "bound") {
      printf("\"steps\":%zu}\n", Steps.size());
      return 0;
    }
  } else if (Way == "memoised" || Way == "rows") {
    const LCSRecording R = Way == "memoised" ? MemoisedLCS(X, Y, T, Steps)
                                             : RowByRowLCS(X, Y, T, Steps);
    if (R.Fault != LCSRecordingWhole) {
      fprintf(stderr, "%s: %s\n", argv[0], LCSRecordingFaultText(R.Fault));
      return 1;
    }
  } else {
    fprintf(stderr, "%s: no way called %s\n", argv[0], argv[1]);
    return 2;
  }
  // The steps as StepData hands them out: the vector's memory, as ints.
  static_assert(sizeof(LCSStep) % sizeof(int) == 0, "a step is whole ints");
  std::vector<int> Ints(Steps.size() * sizeof(LCSStep) / sizeof(int));
  if (!Steps.empty())
    memcpy(Ints.data(), Steps.data(), Steps.size() * sizeof(LCSStep));
  printf("\"ints\":");
  PrintInts(Ints.data(), Ints.size());
  printf(",\"stacks\":[");
  std::vector<int> Out((X.size() + Y.size() + 1) * LCSFrameInts);
  for (size_t k = 0; k < Steps.size() && Way != "rows"; k++) {
    const int Frames = LCSStackInts(Steps, k, X, Y, Out.data());
    printf("%s", k ? "," : "");
    PrintInts(Out.data(), static_cast<size_t>(Frames) * LCSFrameInts);
  }
  printf("],\"table\":[");
  const char *Separator = "";
  for (const std::vector<int> &Row : T.Cells)
    for (int Cell : Row) {
      printf("%s%d", Separator, Cell);
      Separator = ",";
    }
  printf("]}\n");
  return 0;
}
