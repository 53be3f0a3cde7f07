#include "DoublyLinkedList.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <list>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestAllocator.h"

namespace {

// Checks every link of the list both ways and that it holds Want in order:
// the head's PrevNode and the tail's NextNode are null, each NextNode/PrevNode
// pair agrees, and DLL_GetNodeCount agrees with the walk.
testing::AssertionResult IsList(Node *Head, const std::vector<int> &Want) {
  if (Head != nullptr && Head->PrevNode != nullptr)
    return testing::AssertionFailure() << "head has a PrevNode";
  std::vector<int> Forward;
  Node *Tail = nullptr;
  for (Node *N = Head; N != nullptr; N = N->NextNode) {
    if (N->PrevNode != Tail)
      return testing::AssertionFailure()
             << "PrevNode of node " << Forward.size() << " is wrong";
    Forward.push_back(N->Data);
    Tail = N;
    if (Forward.size() > Want.size())
      return testing::AssertionFailure() << "more nodes than expected";
  }
  std::vector<int> Backward;
  for (Node *N = Tail; N != nullptr; N = N->PrevNode)
    Backward.insert(Backward.begin(), N->Data);
  if (Forward != Want || Backward != Want)
    return testing::AssertionFailure()
           << "values forward/backward differ from the expected ones";
  if (DLL_GetNodeCount(Head) != static_cast<int>(Want.size()))
    return testing::AssertionFailure()
           << "DLL_GetNodeCount gives " << DLL_GetNodeCount(Head);
  return testing::AssertionSuccess();
}

bool IsDetached(const Node *N) {
  return N->PrevNode == nullptr && N->NextNode == nullptr;
}

// Owns every node a test makes and releases them all at the end, linked or
// not, so that each test is leak-free without destroying its own list.
class ListTest : public testing::Test {
protected:
  ~ListTest() override {
    for (Node *N : Made)
      DLL_DestroyNode(N);
  }

  Node *Make(ElementType Value) {
    Made.push_back(DLL_CreateNode(Value));
    return Made.back();
  }

  // Appends a node for each value and returns the nodes in order.
  std::vector<Node *> Build(const std::vector<int> &Values) {
    std::vector<Node *> Nodes;
    for (int Value : Values) {
      Nodes.push_back(Make(Value));
      DLL_AppendNode(&List, Nodes.back());
    }
    return Nodes;
  }

  std::string Printed(Node *N) {
    testing::internal::CaptureStdout();
    PrintNode(N);
    return testing::internal::GetCapturedStdout();
  }

  Node *List = nullptr;
  std::vector<Node *> Made;
};

// Each function's suite, on the shared fixture.
using DLL_CreateNodeTest = ListTest;
using DLL_AppendNodeTest = ListTest;
using DLL_GetNodeCountTest = ListTest;
using DLL_GetNodeAtTest = ListTest;
using DLL_InsertAfterTest = ListTest;
using DLL_RemoveNodeTest = ListTest;
using PrintNodeTest = ListTest;
using DoublyLinkedListTest = ListTest;

TEST_F(DLL_CreateNodeTest, HoldsValueDetached) {
  Node *N = Make(-42);
  EXPECT_EQ(N->Data, -42);
  EXPECT_TRUE(IsDetached(N));
}

TEST(DLL_CreateNodeDeathTest, OutOfMemoryNamesTheProgram) {
  // The message takes the name of whichever program runs; here it is set.
  EXPECT_EXIT(
      {
        program_invocation_short_name = const_cast<char *>("ListDemo");
        FailMallocAfter(0);
        DLL_CreateNode(1);
      },
      testing::ExitedWithCode(EXIT_FAILURE), "^ListDemo: out of memory\n$");
}

TEST(DLL_DestroyNodeTest, ReleasesTheNodesBlockOnce) {
  Node *N = DLL_CreateNode(5);
  const long Before = FreeCount();
  DLL_DestroyNode(N);
  EXPECT_EQ(FreeCount() - Before, 1);
  EXPECT_EQ(LastFreed(), static_cast<void *>(N));
}

TEST_F(DLL_AppendNodeTest, ToEmptyMakesTheHead) {
  Node *N = Make(9);
  DLL_AppendNode(&List, N);
  EXPECT_EQ(List, N);
  EXPECT_TRUE(IsDetached(N));
  EXPECT_TRUE(IsList(List, {9}));
}

// Values from 0 up, n of them, or spread over the whole int range.
std::vector<int> Counting(int n) {
  std::vector<int> Values(n);
  for (int k = 0; k < n; k++)
    Values[k] = k;
  return Values;
}

std::vector<int> Spread(int n) {
  std::vector<int> Values(n);
  for (int k = 0; k < n; k++)
    Values[k] = static_cast<int>(static_cast<unsigned>(k) * 2654435761u);
  return Values;
}

TEST_F(DLL_AppendNodeTest, AddsAtTheTailInOrder) {
  const std::vector<int> Lists[] = {
      {0, 1, 2, 3, 4},
      {INT_MIN, INT_MAX, -1, 0, 1, INT_MIN + 1, INT_MAX - 1},
      Spread(3000), // long enough that a count that stops early shows
  };
  for (const std::vector<int> &Values : Lists) {
    SCOPED_TRACE(std::to_string(Values.size()) + " values");
    List = nullptr;
    std::vector<Node *> Nodes = Build(Values);
    EXPECT_EQ(List, Nodes[0]);
    EXPECT_TRUE(IsList(List, Values));
  }
}

TEST_F(DLL_GetNodeAtTest, Positions) {
  // Every position of lists short and long, and the positions past them.
  for (int n : {5, 3000}) {
    SCOPED_TRACE(std::to_string(n) + " nodes");
    List = nullptr;
    std::vector<Node *> Nodes = Build(Counting(n));
    for (int Location = 0; Location < n; Location++)
      ASSERT_EQ(DLL_GetNodeAt(List, Location), Nodes[Location])
          << "Location " << Location;
    for (int Location : {n, n + 1, 100 * n, INT_MAX})
      EXPECT_EQ(DLL_GetNodeAt(List, Location), nullptr)
          << "Location " << Location;
    for (int Location : {-1, -n, INT_MIN})
      EXPECT_EQ(DLL_GetNodeAt(List, Location), Nodes[0])
          << "Location " << Location;
  }
}

TEST_F(DLL_GetNodeAtTest, NullHeadGivesNull) {
  EXPECT_EQ(DLL_GetNodeAt(nullptr, 0), nullptr);
  EXPECT_EQ(DLL_GetNodeAt(nullptr, -1), nullptr);
  EXPECT_EQ(DLL_GetNodeAt(nullptr, 3), nullptr);
}

TEST_F(DLL_GetNodeCountTest, NullHeadIsZero) {
  EXPECT_EQ(DLL_GetNodeCount(nullptr), 0);
}

TEST_F(DLL_GetNodeCountTest, CountsEveryNode) {
  for (int n : {1, 2, 5, 1024, 1025, 3000}) {
    List = nullptr;
    Build(Counting(n));
    EXPECT_EQ(DLL_GetNodeCount(List), n);
  }
}

TEST_F(DLL_InsertAfterTest, EachPosition) {
  struct Case {
    std::vector<int> Values;
    int Position;
    std::vector<int> After;
  };
  const Case Cases[] = {
      {{0, 1, 2, 3, 4}, 2, {0, 1, 2, 3000, 3, 4}}, // a middle node
      {{0, 1, 2}, 2, {0, 1, 2, 3000}},             // the last node
      {{1}, 0, {1, 3000}},                         // the only node
      {{0, 1, 2}, 0, {0, 3000, 1, 2}},             // the head
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE("inserting after position " + std::to_string(C.Position) +
                 " of " + std::to_string(C.Values.size()));
    List = nullptr;
    std::vector<Node *> Nodes = Build(C.Values);
    Node *N = Make(3000);
    DLL_InsertAfter(Nodes[C.Position], N);
    EXPECT_EQ(Nodes[C.Position]->NextNode, N);
    EXPECT_EQ(N->PrevNode, Nodes[C.Position]);
    EXPECT_TRUE(IsList(List, C.After));
  }
}

TEST_F(DLL_RemoveNodeTest, EachPosition) {
  struct Case {
    std::vector<int> Values;
    int Position;
    std::vector<int> Left;
  };
  const Case Cases[] = {
      {{5}, 0, {}},                       // the only node
      {{0, 1, 2, 3, 4}, 0, {1, 2, 3, 4}}, // the head
      {{0, 1, 2, 3, 4}, 2, {0, 1, 3, 4}}, // a middle node
      {{0, 1, 2, 3, 4}, 4, {0, 1, 2, 3}}, // the last node
      {{0, 1}, 1, {0}},                   // the last of two
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE("removing position " + std::to_string(C.Position) + " of " +
                 std::to_string(C.Values.size()));
    List = nullptr;
    std::vector<Node *> Nodes = Build(C.Values);
    Node *Removed = Nodes[C.Position];
    DLL_RemoveNode(&List, Removed);
    EXPECT_TRUE(IsDetached(Removed));
    EXPECT_EQ(Removed->Data, C.Values[C.Position]);
    EXPECT_TRUE(IsList(List, C.Left));
  }
}

TEST_F(PrintNodeTest, Lines) {
  struct Case {
    std::vector<int> Values;
    std::vector<std::string> Lines; // one for each node, in order
  };
  const Case Cases[] = {
      {{7}, {"Prev: NULL Current: 7 Next: NULL\n"}},
      {{1, 2, -3},
       {"Prev: NULL Current: 1 Next: 2\n", "Prev: 1 Current: 2 Next: -3\n",
        "Prev: 2 Current: -3 Next: NULL\n"}},
      {{INT_MIN}, {"Prev: NULL Current: -2147483648 Next: NULL\n"}},
      {{INT_MIN, INT_MAX, -1, 0},
       {"Prev: NULL Current: -2147483648 Next: 2147483647\n",
        "Prev: -2147483648 Current: 2147483647 Next: -1\n",
        "Prev: 2147483647 Current: -1 Next: 0\n",
        "Prev: -1 Current: 0 Next: NULL\n"}},
      {{65536, -65536, 32768},
       {"Prev: NULL Current: 65536 Next: -65536\n",
        "Prev: 65536 Current: -65536 Next: 32768\n",
        "Prev: -65536 Current: 32768 Next: NULL\n"}},
  };
  for (const Case &C : Cases) {
    List = nullptr;
    std::vector<Node *> Nodes = Build(C.Values);
    for (size_t k = 0; k < Nodes.size(); k++)
      EXPECT_EQ(Printed(Nodes[k]), C.Lines[k]) << "node " << k;
  }
}

// Random sequences of appends, inserts and removals, each step checked
// against std::list over the whole list.
TEST_F(DoublyLinkedListTest, MatchesStdListOverRandomOperations) {
  for (unsigned Seed = 1; Seed <= 200; Seed++) {
    SCOPED_TRACE("seed " + std::to_string(Seed));
    std::mt19937 Random(Seed);
    std::list<int> Model;
    List = nullptr;
    for (int Step = 0; Step < 100; Step++) {
      const int Count = static_cast<int>(Model.size());
      const int Value = static_cast<int>(Random()); // any int
      const int Position = Count == 0 ? 0 : static_cast<int>(Random() % Count);
      switch (Count == 0 ? 0 : Random() % 3) {
      case 0:
        DLL_AppendNode(&List, Make(Value));
        Model.push_back(Value);
        break;
      case 1:
        DLL_InsertAfter(DLL_GetNodeAt(List, Position), Make(Value));
        Model.insert(std::next(Model.begin(), Position + 1), Value);
        break;
      default: {
        Node *Removed = DLL_GetNodeAt(List, Position);
        DLL_RemoveNode(&List, Removed);
        ASSERT_TRUE(IsDetached(Removed));
        Model.erase(std::next(Model.begin(), Position));
      }
      }
      ASSERT_TRUE(IsList(List, std::vector<int>(Model.begin(), Model.end())))
          << "after step " << Step;
    }
  }
}

} // namespace
