/*
 * Provides the list operations behind the baseline's driver, working on nodes that the caller
 * links, unlinks and frees in separate steps. The list has no record of its tail or length, so
 * appending, counting and lookup by position all walk from the head.
 */
#include "ListDemo_list.h"

#include <err.h>
#include <stdlib.h>

Node *CreateNode(int NewData) {
  Node *NewNode = malloc(sizeof(Node));
  if (NewNode == NULL)
    errx(EXIT_FAILURE, "out of memory");
  NewNode->Data = NewData;
  NewNode->PrevNode = NULL;
  NewNode->NextNode = NULL;
  return NewNode;
}

void DestroyNode(Node *Destroy) { free(Destroy); }

void AppendNode(Node **Head, Node *NewNode) {
  if (*Head == NULL) {
    *Head = NewNode;
    return;
  }
  Node *Tail = *Head;
  /* Stops on the last node, not past it, so there is still a node to link from; the empty list was
     handled above. */
  while (Tail->NextNode != NULL)
    Tail = Tail->NextNode;
  Tail->NextNode = NewNode;
  NewNode->PrevNode = Tail;
}

void InsertAfter(Node *Current, Node *NewNode) {
  NewNode->NextNode = Current->NextNode;
  NewNode->PrevNode = Current;
  if (Current->NextNode != NULL)
    Current->NextNode->PrevNode = NewNode;
  Current->NextNode = NewNode;
}

void RemoveNode(Node **Head, Node *Remove) {
  if (*Head == Remove) {
    *Head = Remove->NextNode;
    if (*Head != NULL)
      (*Head)->PrevNode = NULL;
  } else {
    if (Remove->PrevNode != NULL)
      Remove->PrevNode->NextNode = Remove->NextNode;
    if (Remove->NextNode != NULL)
      Remove->NextNode->PrevNode = Remove->PrevNode;
  }
  Remove->PrevNode = NULL;
  Remove->NextNode = NULL;
}

Node *GetNodeAt(Node *Head, int Location) {
  Node *Current = Head;
  /* With three nodes, Location 3 steps off the last one and returns null. */
  while (Current != NULL && Location > 0) {
    Current = Current->NextNode;
    Location--;
  }
  return Current;
}

int GetNodeCount(Node *Head) {
  int Count = 0;
  for (Node *Current = Head; Current != NULL; Current = Current->NextNode)
    Count++;
  return Count;
}
