// What the native build computes, for the explorer's browser tests to
// compare the page with. One command a run:
//   oracle lcs X Y [X Y]...
//                     LCS from the full lengths over a table first set to
//                     -1: {"value", "counted" (calls into LCS, counted as
//                     compiled), "cells" (row by row)} as JSON, a line for
//                     each pair X and Y in turn;
//   oracle print X Y  LCS_PrintTable's bytes for the table as LCSDemo
//                     prepares and fills it, zeroed first;
//   oracle list OP... the list module on the page's list (0 to 4 appended)
//                     for each OP in turn: append:V, insert:P:V, remove:P,
//                     lookup:P or count, as the page's controls do them; a
//                     JSON line per OP: {"line" (PrintNode's bytes, in
//                     hex), "found" (false where DLL_GetNodeAt gave null),
//                     "count", "nodes": [{"data", "prev", "next"}]}, links
//                     as positions (-1: a node not in the list), and for a
//                     remove "unlinked": the node as DLL_RemoveNode left
//                     it, before DLL_DestroyNode, {"data", "prev", "next"};
//   oracle sum N V... RecurrenceSum on the array V... for its first N
//                     elements: {"result", "calls" (the entries into
//                     RecurrenceSum, counted as compiled), "tails" (its
//                     result on each tail, from Data + 0 to Data + N - 1)};
//   oracle pairs      the long pairs of strings on which the plain
//                     recursion is cheap (tests/unit/LongCheapPairs.h), a
//                     JSON line {"x", "y"} each, in hex.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "DoublyLinkedList.h"
#include "LCSCallCounter.h"
#include "LCSDC.h"
#include "LCSModel.h"
#include "LongCheapPairs.h"
#include "RecurrenceSum.h"

namespace {

int Lcs(const std::string &X, const std::string &Y) {
  MarkedTable T(X, Y, -1);
  ResetLCSCallsCounted();
  const int Value = LCS(X.c_str(), Y.c_str(), static_cast<int>(X.size()),
                        static_cast<int>(Y.size()), &T.Table);
  const uint64_t Counted = LCSCallsCounted();
  printf("{\"value\":%d,\"counted\":%llu,\"cells\":[", Value,
         static_cast<unsigned long long>(Counted));
  const char *Separator = "";
  for (const std::vector<int> &Row : T.Cells)
    for (int Cell : Row) {
      printf("%s%d", Separator, Cell);
      Separator = ",";
    }
  printf("]}\n");
  return 0;
}

int Print(const std::string &X, const std::string &Y) {
  MarkedTable T(X, Y, 0);
  LCS(X.c_str(), Y.c_str(), static_cast<int>(X.size()),
      static_cast<int>(Y.size()), &T.Table);
  LCS_PrintTable(&T.Table, X.c_str(), Y.c_str(), static_cast<int>(X.size()),
                 static_cast<int>(Y.size()));
  return 0;
}

std::string Hex(const char *Bytes, size_t Size) {
  std::string Out;
  char Byte[3];
  for (size_t k = 0; k < Size; k++) {
    snprintf(Byte, sizeof Byte, "%02x", static_cast<unsigned char>(Bytes[k]));
    Out += Byte;
  }
  return Out;
}

// Returns what PrintNode writes for the node, in hex.
std::string PrintedHex(Node *N) {
  char *Buffer = nullptr;
  size_t Size = 0;
  FILE *Saved = stdout;
  stdout = open_memstream(&Buffer, &Size);
  PrintNode(N);
  fclose(stdout);
  stdout = Saved;
  std::string Line = Hex(Buffer, Size);
  free(Buffer);
  return Line;
}

// A node's Data and links as JSON, links as positions in the list.
void PrintNodeJson(const Node *N, const std::map<const Node *, int> &Position) {
  const auto Link = [&Position](const Node *To) {
    if (To == nullptr)
      return printf("null");
    const auto Found = Position.find(To);
    return printf("%d", Found == Position.end() ? -1 : Found->second);
  };
  printf("{\"data\":%d,\"prev\":", N->Data);
  Link(N->PrevNode);
  printf(",\"next\":");
  Link(N->NextNode);
  printf("}");
}

void PrintState(Node *List, const std::string &Line, bool Found,
                const Node *Unlinked) {
  std::map<const Node *, int> Position;
  int Count = 0;
  for (Node *N = List; N != nullptr; N = N->NextNode)
    Position[N] = Count++;
  printf("{\"line\":\"%s\",\"found\":%s,\"count\":%d,\"nodes\":[", Line.c_str(),
         Found ? "true" : "false", DLL_GetNodeCount(List));
  for (Node *N = List; N != nullptr; N = N->NextNode) {
    printf("%s", N == List ? "" : ",");
    PrintNodeJson(N, Position);
  }
  printf("]");
  if (Unlinked != nullptr) {
    printf(",\"unlinked\":");
    PrintNodeJson(Unlinked, Position);
  }
  printf("}\n");
}

int List(int Count, char **Ops) {
  Node *List = nullptr;
  for (int k = 0; k < 5; k++)
    DLL_AppendNode(&List, DLL_CreateNode(k));
  for (int k = 0; k < Count; k++) {
    int Position = 0, Value = 0;
    std::string Line;
    bool Found = true;
    Node Unlinked{};
    bool Removed = false;
    if (sscanf(Ops[k], "append:%d", &Value) == 1) {
      Node *N = DLL_CreateNode(Value);
      DLL_AppendNode(&List, N);
      Line = PrintedHex(N);
    } else if (sscanf(Ops[k], "insert:%d:%d", &Position, &Value) == 2) {
      Node *Current = DLL_GetNodeAt(List, Position);
      Found = Current != nullptr;
      if (Found) {
        Node *N = DLL_CreateNode(Value);
        DLL_InsertAfter(Current, N);
        Line = PrintedHex(N);
      }
    } else if (sscanf(Ops[k], "remove:%d", &Position) == 1) {
      Node *Current = DLL_GetNodeAt(List, Position);
      Found = Current != nullptr;
      if (Found) {
        Line = PrintedHex(Current);
        DLL_RemoveNode(&List, Current);
        Unlinked = *Current;
        Removed = true;
        DLL_DestroyNode(Current);
      }
    } else if (sscanf(Ops[k], "lookup:%d", &Position) == 1) {
      Node *Current = DLL_GetNodeAt(List, Position);
      Found = Current != nullptr;
      if (Found)
        Line = PrintedHex(Current);
    } else if (strcmp(Ops[k], "count") != 0) {
      fprintf(stderr, "unknown operation: %s\n", Ops[k]);
      return 2;
    }
    PrintState(List, Line, Found, Removed ? &Unlinked : nullptr);
  }
  while (List != nullptr) {
    Node *Head = List;
    DLL_RemoveNode(&List, Head);
    DLL_DestroyNode(Head);
  }
  return 0;
}

// The entries into RecurrenceSum, counted as compiled: its build here
// reports each function entry (-finstrument-functions) to the hook, which
// the link wraps with the one below (-Wl,--wrap), ahead of LCS's counter.
uint64_t SumEntries = 0;

int Sum(int Count, char **Values) {
  std::vector<int> Data;
  for (int k = 1; k < Count; k++)
    Data.push_back(atoi(Values[k]));
  const int N = atoi(Values[0]);
  SumEntries = 0;
  const int Result = RecurrenceSum(Data.data(), N);
  printf("{\"result\":%d,\"calls\":%llu,\"tails\":[", Result,
         static_cast<unsigned long long>(SumEntries));
  for (int k = 0; k < N; k++)
    printf("%s%d", k ? "," : "", RecurrenceSum(Data.data() + k, N - k));
  printf("]}\n");
  return 0;
}

int Pairs(void) {
  for (const StringPair &P : LongCheapPairs())
    printf("{\"x\":\"%s\",\"y\":\"%s\"}\n", Hex(P.X.data(), P.X.size()).c_str(),
           Hex(P.Y.data(), P.Y.size()).c_str());
  return 0;
}

} // namespace

extern "C" void __real___cyg_profile_func_enter(void *Function, void *Site);
extern "C" void __wrap___cyg_profile_func_enter(void *Function, void *Site) {
  if (reinterpret_cast<uintptr_t>(Function) ==
      reinterpret_cast<uintptr_t>(&RecurrenceSum))
    SumEntries++;
  __real___cyg_profile_func_enter(Function, Site);
}

int main(int argc, char **argv) {
  if (argc >= 4 && argc % 2 == 0 && strcmp(argv[1], "lcs") == 0) {
    for (int k = 2; k < argc; k += 2)
      Lcs(argv[k], argv[k + 1]);
    return 0;
  }
  if (argc == 4 && strcmp(argv[1], "print") == 0)
    return Print(argv[2], argv[3]);
  if (argc >= 2 && strcmp(argv[1], "list") == 0)
    return List(argc - 2, argv + 2);
  if (argc >= 3 && strcmp(argv[1], "sum") == 0)
    return Sum(argc - 2, argv + 2);
  if (argc == 2 && strcmp(argv[1], "pairs") == 0)
    return Pairs();
  fprintf(stderr,
          "usage: %s lcs X Y [X Y]... | print X Y | list OP... | sum N V... "
          "| pairs\n",
          argv[0]);
  return 2;
}
