#ifndef DOUBLY_LINKED_LIST_H
#define DOUBLY_LINKED_LIST_H

// A doubly linked list of integers. A list is nothing but the caller's
// pointer to its first node (null for the empty list); the module keeps no
// state of its own.
//
// Ownership: every node is a heap block made by DLL_CreateNode and released
// only by DLL_DestroyNode. The caller owns the head pointer and every node,
// linked or detached. No other operation allocates or frees anything.

typedef int ElementType;

typedef struct tagNode {
  ElementType Data;
  struct tagNode *PrevNode; // null for the first node
  struct tagNode *NextNode; // null for the last node
} Node;

// Returns a new detached node holding NewData, owned by the caller. Never
// returns null: when memory can't be had it prints "NAME: out of memory" on
// standard error, NAME being the running program's, and exits with a
// failure status.
Node *DLL_CreateNode(ElementType NewData);

// Releases a detached node; unlink it first with DLL_RemoveNode.
void DLL_DestroyNode(Node *Destroy);

// Adds the detached NewNode at the tail of the list *Head; on an empty list
// NewNode becomes the head. Linear in the list's length.
void DLL_AppendNode(Node **Head, Node *NewNode);

// Links the detached NewNode in directly after Current.
void DLL_InsertAfter(Node *Current, Node *NewNode);

// Unlinks Remove from the list *Head and leaves it detached, both links null,
// still owned by the caller. Frees nothing.
void DLL_RemoveNode(Node **Head, Node *Remove);

// Returns the node at zero-based position Location; null when Location is at
// or beyond the count. A negative Location gives the head. Linear in Location.
Node *DLL_GetNodeAt(Node *Head, int Location);

// Returns the number of nodes in the list; 0 for a null head.
int DLL_GetNodeCount(Node *Head);

// Writes one line to standard output: the values of _Node's predecessor,
// _Node itself and its successor, with NULL for a missing neighbour.
void PrintNode(Node *_Node);

#endif
