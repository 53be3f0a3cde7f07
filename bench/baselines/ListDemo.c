/* ListDemo's run in plain C, the baseline of its budget test: the same
   nodes, list operations (compiled apart from the driver, as the program's
   module is), output and checks of the output. */
#include <err.h>
#include <stdio.h>
#include <stdlib.h>

#include "ListDemo_list.h"

static void PrintList(Node *List) {
  int Count = GetNodeCount(List);
  for (int i = 0; i < Count; i++) {
    Node *Current = GetNodeAt(List, i);
    printf("List[%d] : %d\n", i, Current->Data);
  }
}

static void DestroyList(Node **List) {
  int Count = GetNodeCount(*List);
  for (int i = 0; i < Count; i++) {
    Node *Current = GetNodeAt(*List, 0);
    if (Current != NULL) {
      RemoveNode(List, Current);
      DestroyNode(Current);
    }
  }
}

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
  Node *List = NULL;

  for (int i = 0; i < 5; i++) {
    Node *NewNode = CreateNode(i);
    AppendNode(&List, NewNode);
  }
  PrintList(List);

  printf("\nInserting 3000 After [2]...\n\n");
  Node *Current = GetNodeAt(List, 2);
  Node *NewNode = CreateNode(3000);
  InsertAfter(Current, NewNode);
  PrintList(List);

  printf("\nDestroying List...\n");
  DestroyList(&List);

  return FinishOutput();
}
