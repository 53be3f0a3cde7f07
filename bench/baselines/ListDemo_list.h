/* The list operations of ListDemo's baseline. */
#ifndef LISTDEMO_LIST_H
#define LISTDEMO_LIST_H

typedef struct tagNode {
  int Data;
  struct tagNode *PrevNode;
  struct tagNode *NextNode;
} Node;

Node *CreateNode(int NewData);
void DestroyNode(Node *Destroy);
void AppendNode(Node **Head, Node *NewNode);
void InsertAfter(Node *Current, Node *NewNode);
/* Head is passed by address because removing the first node changes the caller's pointer; Remove
   itself stays allocated until DestroyNode is called. */
void RemoveNode(Node **Head, Node *Remove);
Node *GetNodeAt(Node *Head, int Location);
int GetNodeCount(Node *Head);

#endif
