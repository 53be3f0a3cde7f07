#include "DoublyLinkedList.h"

#include <err.h>
#include <stdio.h>

// Prints every element, each looked up afresh by its position.
static void PrintList(Node *List) {
  int Count = DLL_GetNodeCount(List);
  for (int i = 0; i < Count; i++) {
    Node *Current = DLL_GetNodeAt(List, i);
    printf("List[%d] : %d\n", i, Current->Data);
  }
}

// Unlinks and releases the head once for each node counted at the start,
// which leaves the list empty.
static void DestroyList(Node **List) {
  int Count = DLL_GetNodeCount(*List);
  for (int i = 0; i < Count; i++) {
    Node *Current = DLL_GetNodeAt(*List, 0);
    if (Current != nullptr) {
      DLL_RemoveNode(List, Current);
      DLL_DestroyNode(Current);
    }
  }
}

// Returns 0 when all output reached standard output; otherwise reports the
// write error on standard error, after the program's name, and returns 1.
// The reason is given only when the final flush fails: when an earlier
// write failed, errno may since have changed.
static int FinishOutput(void) {
  if (fflush(stdout) != 0) {
    warn("write error");
    return 1;
  }
  if (ferror(stdout)) {
    warnx("write error");
    return 1;
  }
  return 0;
}

int main(void) {
  Node *List = nullptr;

  for (int i = 0; i < 5; i++) {
    Node *NewNode = DLL_CreateNode(i);
    DLL_AppendNode(&List, NewNode);
  }
  PrintList(List);

  printf("\nInserting 3000 After [2]...\n\n");
  Node *Current = DLL_GetNodeAt(List, 2);
  Node *NewNode = DLL_CreateNode(3000);
  DLL_InsertAfter(Current, NewNode);
  PrintList(List);

  printf("\nDestroying List...\n");
  DestroyList(&List);

  return FinishOutput();
}
