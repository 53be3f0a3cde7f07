// The page's main module: the three programs' own code, compiled unchanged
// (each main renamed <Program>Main), and the entry points the page calls.
// Only the bindings below are the explorer's; each calls the programs' code
// and adds nothing to what it computes.
#include <emscripten.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "DoublyLinkedList.h"
#include "LCSDC.h"
#include "LCSDC_support.h"
#include "RecurrenceSum.h"

int ListDemoMain(void);
int LCSDemoMain(void);
int SumDemoMain(void);

#define EXPORT extern "C" EMSCRIPTEN_KEEPALIVE

// The programs' runs. Each returns its main's exit status; what it writes
// reaches the page through the module's standard output.
EXPORT int RunListDemo(void) { return ListDemoMain(); }
EXPORT int RunLCSDemo(void) { return LCSDemoMain(); }
EXPORT int RunSumDemo(void) { return SumDemoMain(); }

// Where the fields of a Node lie, as this build lays them out: its size,
// then the offsets of Data, PrevNode and NextNode.
EXPORT void NodeLayout(int *Out) {
  Out[0] = sizeof(Node);
  Out[1] = offsetof(Node, Data);
  Out[2] = offsetof(Node, PrevNode);
  Out[3] = offsetof(Node, NextNode);
}

// The list module's operations, as they are.
EXPORT Node *CreateNode(ElementType NewData) { return DLL_CreateNode(NewData); }
EXPORT void DestroyNode(Node *Destroy) { DLL_DestroyNode(Destroy); }
EXPORT void AppendNode(Node **Head, Node *NewNode) {
  DLL_AppendNode(Head, NewNode);
}
EXPORT void InsertAfter(Node *Current, Node *NewNode) {
  DLL_InsertAfter(Current, NewNode);
}
EXPORT void RemoveNode(Node **Head, Node *Remove) {
  DLL_RemoveNode(Head, Remove);
}
EXPORT Node *GetNodeAt(Node *Head, int Location) {
  return DLL_GetNodeAt(Head, Location);
}
EXPORT int GetNodeCount(Node *Head) { return DLL_GetNodeCount(Head); }
EXPORT void PrintNodeLine(Node *_Node) {
  PrintNode(_Node);
  fflush(stdout);
}

// RecurrenceSum.cpp is compiled here with -finstrument-function-entry-bare:
// every entry into one of its functions calls this hook, so the entries
// during one call of RecurrenceSum are the calls the recursion made.
static double SumEntries = 0;
extern "C" void __cyg_profile_func_enter_bare(void) { SumEntries++; }

// Returns RecurrenceSum's result; *Calls gets the calls it made.
EXPORT int Sum(const int *Data, int SizeOfData, double *Calls) {
  SumEntries = 0;
  const int Result = RecurrenceSum(Data, SizeOfData);
  *Calls = SumEntries;
  return Result;
}

// Stepping through ListDemo's own run. The build links the list operations
// wrapped (-Wl,--wrap): each call from ListDemo's main, or from the
// bindings above, reaches the true operation through the wrapper below,
// which, while a stepped run is on, flushes what the program printed and
// pauses until the page resumes it.
static bool Stepping = false;

// Which operation was called, for the page.
enum Operation {
  OpCreateNode,
  OpDestroyNode,
  OpAppendNode,
  OpInsertAfter,
  OpRemoveNode,
  OpGetNodeAt,
  OpGetNodeCount
};

EM_ASYNC_JS(void, PauseAfter, (int Op, intptr_t A, intptr_t B, intptr_t Result),
            { await Module.onListStep(Op, A, B, Result); });

static void Step(Operation Op, intptr_t A, intptr_t B, intptr_t Result) {
  if (!Stepping)
    return;
  fflush(stdout);
  PauseAfter(Op, A, B, Result);
}

EXPORT int StepListDemo(void) {
  Stepping = true;
  const int Status = ListDemoMain();
  Stepping = false;
  return Status;
}

// The wrapped operations go by their linkage names.
extern "C" {
Node *__real__Z14DLL_CreateNodei(ElementType);
void __real__Z15DLL_DestroyNodeP7tagNode(Node *);
void __real__Z14DLL_AppendNodePP7tagNodeS0_(Node **, Node *);
void __real__Z15DLL_InsertAfterP7tagNodeS0_(Node *, Node *);
void __real__Z14DLL_RemoveNodePP7tagNodeS0_(Node **, Node *);
Node *__real__Z13DLL_GetNodeAtP7tagNodei(Node *, int);
int __real__Z16DLL_GetNodeCountP7tagNode(Node *);

Node *__wrap__Z14DLL_CreateNodei(ElementType NewData) {
  Node *NewNode = __real__Z14DLL_CreateNodei(NewData);
  Step(OpCreateNode, NewData, 0, reinterpret_cast<intptr_t>(NewNode));
  return NewNode;
}
void __wrap__Z15DLL_DestroyNodeP7tagNode(Node *Destroy) {
  __real__Z15DLL_DestroyNodeP7tagNode(Destroy);
  Step(OpDestroyNode, reinterpret_cast<intptr_t>(Destroy), 0, 0);
}
void __wrap__Z14DLL_AppendNodePP7tagNodeS0_(Node **Head, Node *NewNode) {
  __real__Z14DLL_AppendNodePP7tagNodeS0_(Head, NewNode);
  Step(OpAppendNode, reinterpret_cast<intptr_t>(Head),
       reinterpret_cast<intptr_t>(NewNode), 0);
}
void __wrap__Z15DLL_InsertAfterP7tagNodeS0_(Node *Current, Node *NewNode) {
  __real__Z15DLL_InsertAfterP7tagNodeS0_(Current, NewNode);
  Step(OpInsertAfter, reinterpret_cast<intptr_t>(Current),
       reinterpret_cast<intptr_t>(NewNode), 0);
}
void __wrap__Z14DLL_RemoveNodePP7tagNodeS0_(Node **Head, Node *Remove) {
  __real__Z14DLL_RemoveNodePP7tagNodeS0_(Head, Remove);
  Step(OpRemoveNode, reinterpret_cast<intptr_t>(Head),
       reinterpret_cast<intptr_t>(Remove), 0);
}
Node *__wrap__Z13DLL_GetNodeAtP7tagNodei(Node *Head, int Location) {
  Node *Found = __real__Z13DLL_GetNodeAtP7tagNodei(Head, Location);
  Step(OpGetNodeAt, reinterpret_cast<intptr_t>(Head), Location,
       reinterpret_cast<intptr_t>(Found));
  return Found;
}
int __wrap__Z16DLL_GetNodeCountP7tagNode(Node *Head) {
  const int Count = __real__Z16DLL_GetNodeCountP7tagNode(Head);
  Step(OpGetNodeCount, reinterpret_cast<intptr_t>(Head), 0, Count);
  return Count;
}
}

// The calls the plain recursion will make from the full lengths of X and
// Y, by its rule, before any run: what a run will cost. Exact below 2^53.
EXPORT double CallsByRule(const char *X, const char *Y) {
  return Total(VisitsByRule<double>(X, Y));
}
