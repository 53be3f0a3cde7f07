// ListDemo's own run, stepped: paused after each of its calls into the
// list module.
#include <emscripten.h>
#include <stdint.h>
#include <stdio.h>

#include "DoublyLinkedList.h"
#include "Export.h"
#include "ProgramMains.h"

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
