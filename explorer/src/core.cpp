// The page's main module: the three programs' own code, compiled unchanged
// (each main renamed <Program>Main, and ListDemo's calls into the list
// module renamed so that a run can be stepped), and the entry points the
// page calls.
// Only the bindings below are the explorer's; each calls the programs' code
// and adds nothing to what it computes.
#include <emscripten.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "DoublyLinkedList.h"
#include "LCSDC.h"
#include "LCSModel.h"
#include "ProgramMains.h"
#include "RecurrenceSum.h"

#define EXPORT extern "C" EMSCRIPTEN_KEEPALIVE

// The programs' runs. Each returns its main's exit status; what it writes
// reaches the page through the module's standard output. None hands out
// memory.
EXPORT int RunListDemo(void) { return ListDemoMain(); }
EXPORT int RunLCSDemo(void) { return LCSDemoMain(); }
EXPORT int RunSumDemo(void) { return SumDemoMain(); }

// Writes into the caller's Out[4] where the fields of a Node lie, as this
// build lays them out: its size, then the offsets of Data, PrevNode and
// NextNode.
EXPORT void NodeLayout(int *Out) {
  Out[0] = sizeof(Node);
  Out[1] = offsetof(Node, Data);
  Out[2] = offsetof(Node, PrevNode);
  Out[3] = offsetof(Node, NextNode);
}

// The list module's operations, as they are: each returns what the operation
// returns. A node from CreateNode is the caller's, released by DestroyNode.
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
// Prints the node's line, as PrintNode does, and flushes it to the page.
EXPORT void PrintNodeLine(Node *_Node) {
  PrintNode(_Node);
  fflush(stdout);
}

// RecurrenceSum.cpp is compiled here with -finstrument-function-entry-bare:
// every entry into one of its functions calls this hook, so the entries
// during one call of RecurrenceSum are the calls the recursion made.
static double SumEntries = 0;
extern "C" void __cyg_profile_func_enter_bare(void) { SumEntries++; }

// Returns RecurrenceSum's result on the caller's array; *Calls gets the calls
// it made.
EXPORT int Sum(const int *Data, int SizeOfData, double *Calls) {
  SumEntries = 0;
  const int Result = RecurrenceSum(Data, SizeOfData);
  *Calls = SumEntries;
  return Result;
}

// Stepping through ListDemo's own run. ListDemo's main is compiled with each
// list operation it calls renamed Stepped<Operation> (explorer/CMakeLists.txt),
// so that its calls, and only its, reach the operation through the
// definitions below: while a stepped run is on, each flushes what the
// program printed and pauses until the page resumes it.
static bool Stepping = false;

// Pauses the stepped run after the operation named Operation, handing the
// page its name (in this module's heap, owned by the module), its arguments
// and its result; it resumes when the page's onListStep settles.
EM_ASYNC_JS(void, PauseAfter,
            (const char *Operation, intptr_t A, intptr_t B, intptr_t Result),
            { await Module.onListStep(Operation, A, B, Result); });

static void Step(const char *Operation, intptr_t A, intptr_t B,
                 intptr_t Result) {
  if (!Stepping)
    return;
  fflush(stdout);
  PauseAfter(Operation, A, B, Result);
}

// Returns the exit status of ListDemo's main, run with a pause after each of
// its calls into the list module.
EXPORT int StepListDemo(void) {
  Stepping = true;
  const int Status = ListDemoMain();
  Stepping = false;
  return Status;
}

Node *SteppedDLL_CreateNode(ElementType NewData) {
  Node *NewNode = DLL_CreateNode(NewData);
  Step("DLL_CreateNode", NewData, 0, reinterpret_cast<intptr_t>(NewNode));
  return NewNode;
}
void SteppedDLL_DestroyNode(Node *Destroy) {
  DLL_DestroyNode(Destroy);
  Step("DLL_DestroyNode", reinterpret_cast<intptr_t>(Destroy), 0, 0);
}
void SteppedDLL_AppendNode(Node **Head, Node *NewNode) {
  DLL_AppendNode(Head, NewNode);
  Step("DLL_AppendNode", reinterpret_cast<intptr_t>(Head),
       reinterpret_cast<intptr_t>(NewNode), 0);
}
void SteppedDLL_InsertAfter(Node *Current, Node *NewNode) {
  DLL_InsertAfter(Current, NewNode);
  Step("DLL_InsertAfter", reinterpret_cast<intptr_t>(Current),
       reinterpret_cast<intptr_t>(NewNode), 0);
}
void SteppedDLL_RemoveNode(Node **Head, Node *Remove) {
  DLL_RemoveNode(Head, Remove);
  Step("DLL_RemoveNode", reinterpret_cast<intptr_t>(Head),
       reinterpret_cast<intptr_t>(Remove), 0);
}
Node *SteppedDLL_GetNodeAt(Node *Head, int Location) {
  Node *Found = DLL_GetNodeAt(Head, Location);
  Step("DLL_GetNodeAt", reinterpret_cast<intptr_t>(Head), Location,
       reinterpret_cast<intptr_t>(Found));
  return Found;
}
int SteppedDLL_GetNodeCount(Node *Head) {
  const int Count = DLL_GetNodeCount(Head);
  Step("DLL_GetNodeCount", reinterpret_cast<intptr_t>(Head), 0, Count);
  return Count;
}

// Returns the calls the plain recursion will make from the full lengths of
// X and Y, by its rule, before any run: what a run will cost. Exact below
// 2^53. X and Y stay the caller's.
EXPORT double CallsByRule(const char *X, const char *Y) {
  return Total(VisitsByRule<double>(X, Y));
}

// Writes the calls the plain recursion will make from the full lengths of X
// and Y, by its rule, exactly (for |X| + |Y| <= 130, LCSModel.h), as decimal
// digits, NUL-terminated, into the caller's Out, which has room for
// LCSCountTextBytes bytes; returns the digits. X and Y stay the caller's.
EXPORT int CallsByRuleText(const char *X, const char *Y, char *Out) {
  return LCSCountText(Total(VisitsByRule<LCSCount>(X, Y)), Out);
}
