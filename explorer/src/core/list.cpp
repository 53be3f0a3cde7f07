// The list module's bindings: where a node's fields lie, and each
// operation as it is.
#include <stddef.h>
#include <stdio.h>

#include "DoublyLinkedList.h"
#include "Export.h"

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
