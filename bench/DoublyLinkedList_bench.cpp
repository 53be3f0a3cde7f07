// How the list operations' cost grows with the list's length n, each fitted
// to the curve it is expected to follow.
#include "DoublyLinkedList.h"

#include <benchmark/benchmark.h>

namespace {

Node *Build(int n) {
  Node *List = nullptr;
  for (int i = 0; i < n; i++)
    DLL_AppendNode(&List, DLL_CreateNode(i));
  return List;
}

void Destroy(Node **List) {
  while (*List != nullptr) {
    Node *Head = *List;
    DLL_RemoveNode(List, Head);
    DLL_DestroyNode(Head);
  }
}

// Appending n nodes one at a time: each append walks to the tail. Releasing
// them again is timed too, being linear: pausing the timer around it would
// cost more than it does at small n.
void BM_DLL_AppendNode(benchmark::State &State) {
  const int n = static_cast<int>(State.range(0));
  for (auto _ : State) {
    Node *List = Build(n);
    benchmark::DoNotOptimize(List);
    Destroy(&List);
  }
  State.SetComplexityN(n);
}
BENCHMARK(BM_DLL_AppendNode)
    ->RangeMultiplier(2)
    ->Range(16, 4096)
    ->Complexity(benchmark::oNSquared);

// Listing by position as ListDemo does: each element looked up afresh.
void BM_ListByPosition(benchmark::State &State) {
  const int n = static_cast<int>(State.range(0));
  Node *List = Build(n);
  for (auto _ : State) {
    const int Count = DLL_GetNodeCount(List);
    for (int i = 0; i < Count; i++)
      benchmark::DoNotOptimize(DLL_GetNodeAt(List, i)->Data);
  }
  State.SetComplexityN(n);
  Destroy(&List);
}
BENCHMARK(BM_ListByPosition)
    ->RangeMultiplier(2)
    ->Range(16, 4096)
    ->Complexity(benchmark::oNSquared);

void BM_DLL_GetNodeCount(benchmark::State &State) {
  const int n = static_cast<int>(State.range(0));
  Node *List = Build(n);
  for (auto _ : State)
    benchmark::DoNotOptimize(DLL_GetNodeCount(List));
  State.SetComplexityN(n);
  Destroy(&List);
}
BENCHMARK(BM_DLL_GetNodeCount)
    ->RangeMultiplier(2)
    ->Range(16, 4096)
    ->Complexity(benchmark::oN);

// Inserting after a node already in hand (the middle one), then unlinking
// the new node again so that the list keeps its length.
void BM_DLL_InsertAfter(benchmark::State &State) {
  const int n = static_cast<int>(State.range(0));
  Node *List = Build(n);
  Node *Middle = DLL_GetNodeAt(List, n / 2);
  Node *NewNode = DLL_CreateNode(-1);
  for (auto _ : State) {
    DLL_InsertAfter(Middle, NewNode);
    DLL_RemoveNode(&List, NewNode);
    benchmark::ClobberMemory();
  }
  State.SetComplexityN(n);
  DLL_DestroyNode(NewNode);
  Destroy(&List);
}
BENCHMARK(BM_DLL_InsertAfter)
    ->RangeMultiplier(2)
    ->Range(16, 4096)
    ->Complexity(benchmark::o1);

} // namespace
