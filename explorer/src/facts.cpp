// The facts the page reads off the C++ that defines them, printed as one
// JSON object on standard output: how the steps module lays out a step and
// a frame and numbers their kinds, branches and parts; what an unwritten
// cell holds; the stepper's bound; where a list node's fields lie; and the
// room a count of calls takes as text. Built for the page with Emscripten,
// so that the node's layout is WebAssembly's, and natively for the native
// tests.
#include <stddef.h>
#include <stdio.h>

#include "DoublyLinkedList.h"
#include "LCSSteps.h"

// The index of an int field of LCSStep, as the page reads a step.
#define STEP_FIELD(Field)                                                      \
  static_cast<int>(offsetof(LCSStep, Field) / sizeof(int))

static_assert(sizeof(LCSStep) % sizeof(int) == 0, "a step is whole ints");

int main(void) {
  printf("{\n");
  printf(" \"step\": {\"ints\": %d, \"fields\": {\"kind\": %d, \"i\": %d, "
         "\"j\": %d, \"depth\": %d, \"value\": %d, \"parent\": %d},\n",
         static_cast<int>(sizeof(LCSStep) / sizeof(int)), STEP_FIELD(Kind),
         STEP_FIELD(i), STEP_FIELD(j), STEP_FIELD(Depth), STEP_FIELD(Value),
         STEP_FIELD(Parent));
  printf("          \"kinds\": {\"call\": %d, \"return\": %d, \"reuse\": %d, "
         "\"fill\": %d}},\n",
         LCSStepCall, LCSStepReturn, LCSStepReuse, LCSStepFill);
  printf(" \"frame\": {\"ints\": %d, \"fields\": {\"i\": %d, \"j\": %d, "
         "\"branch\": %d, \"part\": %d},\n",
         LCSFrameInts, LCSFrameI, LCSFrameJ, LCSFrameBranch, LCSFramePart);
  printf("           \"branches\": {\"empty\": %d, \"match\": %d, "
         "\"twoCalls\": %d},\n",
         LCSBranchEmpty, LCSBranchMatch, LCSBranchTwoCalls);
  printf("           \"parts\": {\"entered\": %d, \"diagonal\": %d, \"a\": %d, "
         "\"b\": %d, \"returning\": %d, \"reusing\": %d}},\n",
         LCSPartEntered, LCSPartDiagonal, LCSPartA, LCSPartB, LCSPartReturning,
         LCSPartReusing);
  printf(" \"unwritten\": %d,\n", LCSNotComputed);
  printf(" \"stepsMaxCalls\": %.0f,\n", LCSStepsMaxCalls);
  printf(" \"stringBytes\": %d,\n", LCSMaxStringBytes);
  printf(
      " \"node\": {\"size\": %d, \"data\": %d, \"prev\": %d, \"next\": %d},\n",
      static_cast<int>(sizeof(Node)), static_cast<int>(offsetof(Node, Data)),
      static_cast<int>(offsetof(Node, PrevNode)),
      static_cast<int>(offsetof(Node, NextNode)));
  printf(" \"callsTextBytes\": %d\n", LCSCountTextBytes);
  printf("}\n");
  return fflush(stdout) != 0 || ferror(stdout);
}
