// The search allocates nothing per node: a counting global operator new watches a deep search
// below the root (the root itself builds its report texts, which may allocate).
#include <cstdlib>
#include <new>

#include "tests/core/board_fixture.h"
#include "tests/core/search_fixture.h"

namespace {
long long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using AllocationTest = SearchTest;

TEST_F(AllocationTest, SearchingBelowTheRootAllocatesNothing) {
  const char* lines[] = {"e2e4 e7e5 g1f3 b8c6 f1b5 a7a6",
                         "d2d4 d7d5 c2c4 e7e6 b1c3 g8f6 c1g5 f8e7"};
  for (const Variant v : {Variant::Arvendel, Variant::Sablemir}) {
    for (const char* line : lines) {
      SelectVariant(v);
      PlayLine(line);
      Worker.IterDepth = 7;  // every pruning rule is in play
      Worker.ExtLimit = 3;
      const long long before = allocations;
      Worker.SearchPV(6, -30001, 30001, 0, false);
      Worker.SearchNonPV(6, -30, 30, 0, false, false);
      EXPECT_EQ(allocations - before, 0) << line;
      EXPECT_GT(Worker.Stat.Nodes, 10000) << line;
    }
  }
}

TEST_F(AllocationTest, TheCounterSeesTheTreeDumpTexts) {
  PlayLine("e2e4 e7e5");
  out.treeDump = true;  // the dump builds a text per new best move at depth counter 1
  Worker.IterDepth = 7;
  const long long before = allocations;
  Worker.SearchPV(7, -30001, 30001, 0, false);
  EXPECT_GT(allocations - before, 0);
  EXPECT_FALSE(out.treeDumpText.empty());
}

TEST_F(AllocationTest, AWholeSearchAllocatesOnlyAtTheRoot) {
  PlayLine("e2e4 e7e5 g1f3 b8c6 f1b5 a7a6");
  const long long before = allocations;
  ThinkToDepth(7);
  // Root texts: a few per root move and iteration, far fewer than the nodes.
  EXPECT_LT(allocations - before, 5000);
  EXPECT_GT(Worker.Stat.Nodes, 50000);
}

}  // namespace
