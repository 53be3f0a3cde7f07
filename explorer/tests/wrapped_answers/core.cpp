// The main module in the page with wrapped answers, built for the browser
// tests alone: core.cpp's calls of RecurrenceSum, DLL_CreateNode and
// PrintNode, each renamed Wrapped<Name> by the build, reach the programs'
// code through these, which alter each answer in a way a test can name. The
// programs' own calls within their sources reach it unchanged; ListDemo's
// calls into the list module go through core.cpp, and so are wrapped too.
#include "DoublyLinkedList.h"
#include "RecurrenceSum.h"

// Adds in unsigned arithmetic, so that the altered answer wraps around as
// the int would, rather than overflow.
static int Plus(int Value, unsigned Amount) {
  return static_cast<int>(static_cast<unsigned>(Value) + Amount);
}

// Returns RecurrenceSum's result plus 1.
int WrappedRecurrenceSum(const int *Data, int SizeOfData) {
  return Plus(RecurrenceSum(Data, SizeOfData), 1);
}

// Returns a node made by DLL_CreateNode, holding NewData plus 1000.
Node *WrappedDLL_CreateNode(ElementType NewData) {
  return DLL_CreateNode(Plus(NewData, 1000));
}

// Prints PrintNode's line for the node as if its Data were 1 more; the node
// is left as it was.
void WrappedPrintNode(Node *_Node) {
  const ElementType Data = _Node->Data;
  _Node->Data = Plus(Data, 1);
  PrintNode(_Node);
  _Node->Data = Data;
}
