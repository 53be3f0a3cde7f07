/*
 * Builds, links, walks and prints chains of heap nodes joined in both directions. A node starts
 * with both links null, gets spliced in by append or insert, and has to be unlinked before it is
 * freed, because freeing leaves its neighbours' pointers as they were. Functions that may replace
 * the first node take the address of the caller's head pointer.
 */
#include "DoublyLinkedList.h"

#include <err.h>
#include <stdio.h>
#include <stdlib.h>

Node *DLL_CreateNode(ElementType NewData) {
  Node *NewNode = static_cast<Node *>(malloc(sizeof(Node)));
  if (NewNode == nullptr)
    errx(EXIT_FAILURE, "out of memory");
  NewNode->Data = NewData;
  NewNode->PrevNode = nullptr;
  NewNode->NextNode = nullptr;
  return NewNode;
}

void DLL_DestroyNode(Node *Destroy) { free(Destroy); }

void DLL_AppendNode(Node **Head, Node *NewNode) {
  if (*Head == nullptr) {
    *Head = NewNode;
    return;
  }
  Node *Tail = *Head;
  while (Tail->NextNode != nullptr)
    Tail = Tail->NextNode;
  Tail->NextNode = NewNode;
  NewNode->PrevNode = Tail;
}

void DLL_InsertAfter(Node *Current, Node *NewNode) {
  // NewNode must copy Current's successor before Current->NextNode is overwritten below, or the
  // rest of the list would be lost.
  NewNode->NextNode = Current->NextNode;
  NewNode->PrevNode = Current;
  if (Current->NextNode != nullptr)
    Current->NextNode->PrevNode = NewNode;
  Current->NextNode = NewNode;
}

void DLL_RemoveNode(Node **Head, Node *Remove) {
  // Removing the head moves the caller's pointer: with 0, 1, 2, removing 0 makes 1 the head.
  if (*Head == Remove) {
    *Head = Remove->NextNode;
    if (*Head != nullptr)
      (*Head)->PrevNode = nullptr;
  } else {
    if (Remove->PrevNode != nullptr)
      Remove->PrevNode->NextNode = Remove->NextNode;
    if (Remove->NextNode != nullptr)
      Remove->NextNode->PrevNode = Remove->PrevNode;
  }
  // Cleared last, since the steps above join the neighbours through these links.
  Remove->PrevNode = nullptr;
  Remove->NextNode = nullptr;
}

// Steps only while Location is positive, so a Location of 0 or below gives
// the head and no decrement can overflow.
Node *DLL_GetNodeAt(Node *Head, int Location) {
  Node *Current = Head;
  while (Current != nullptr && Location > 0) {
    Current = Current->NextNode;
    Location--;
  }
  return Current;
}

int DLL_GetNodeCount(Node *Head) {
  int Count = 0;
  for (Node *Current = Head; Current != nullptr; Current = Current->NextNode)
    Count++;
  return Count;
}

void PrintNode(Node *_Node) {
  if (_Node->PrevNode == nullptr)
    printf("Prev: NULL");
  else
    printf("Prev: %d", _Node->PrevNode->Data);

  printf(" Current: %d ", _Node->Data);

  if (_Node->NextNode == nullptr)
    printf("Next: NULL\n");
  else
    printf("Next: %d\n", _Node->NextNode->Data);
}
