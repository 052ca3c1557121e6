// Searches with helper threads beside the main thread: the result is still a move of the position
// and the main thread's position and stacks stay as they were, the helpers' nodes count in the
// reports, every way a search ends parks the helpers, and one thread again searches exactly as a
// single thread does.
#include <cstring>

#include "engine/core/board/legality.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/movetext.h"
#include "engine/core/search/workers.h"
#include "tests/core/search_fixture.h"

namespace {

class ThreadsTest : public SearchTest {
 protected:
  void TearDown() override {
    SetWorkerThreads(1);
    SearchTest::TearDown();
  }
};

// A middle-game position with enough moves for the helpers to search other trees.
constexpr const char* Middlegame = "r2q1rk1/pp2bppp/2n1pn2/3p4/3P4/2NBPN2/PP3PPP/R2Q1RK1";

// The move is one of the position's generated moves and legal.
bool IsLegalGeneratedMove(const MoveRec& move) {
  GenerateMoves();
  for (int i = 1; i <= Worker.MoveList.Count; ++i) {
    const MoveRec& m = Worker.MoveList.Moves[i];
    if (m.From == move.From && m.To == move.To && m.Promotion == move.Promotion)
      return IsLegalMove(m, PositionLegality());
  }
  return false;
}

int64_t NodesOfSingleThreadSearch(int depth) {
  CreateEval();  // empty caches
  ClearHashTable();
  Worker.History.Clear();
  Worker.ClearKillers();
  SetBoard(Middlegame, White);
  ThinkToDepth(depth);
  return Worker.Stat.Nodes;
}

TEST_F(ThreadsTest, FourThreadsFindTheMateAndLeaveTheMainPositionAsItWas) {
  for (Variant v : {Variant::Arvendel, Variant::Sablemir}) {
    SelectVariant(v);
    SetBoard("6k1/5ppp/8/8/8/8/8/R5K1", White);
    ASSERT_EQ(SetWorkerThreads(4), 4);
    const TPosition before = Worker.Position;
    const int ply = Worker.Ply;
    ThinkToDepth(6);
    EXPECT_EQ(MoveToCoord(Worker.BestMove), "a1a8");
    EXPECT_EQ(std::memcmp(&Worker.Position, &before, sizeof before), 0);
    EXPECT_EQ(Worker.Ply, ply);
    EXPECT_GT(HelperNodes(), 0);
    // The reports count the helpers' nodes with the main thread's.
    ASSERT_FALSE(out.reports.empty());
    EXPECT_GT(out.reports.back().Nodes, Worker.Stat.Nodes);
  }
}

TEST_F(ThreadsTest, ANodeLimitEndsTheSearchOfEveryThread) {
  SetBoard(Middlegame, White);
  SetWorkerThreads(4);
  SearchLimits limits = GameLimits;
  limits.MaxDepth = MaxSearchDepth;
  limits.Nodes = 20000;
  ThinkOnGame(limits);  // returns only once the helpers are parked
  EXPECT_TRUE(IsLegalGeneratedMove(Worker.BestMove));
  // A second search starts them again from the parked state.
  ThinkToDepth(4);
  EXPECT_TRUE(IsLegalGeneratedMove(Worker.BestMove));
}

TEST_F(ThreadsTest, OneThreadAfterFourSearchesAsASingleThreadDoes) {
  NodesOfSingleThreadSearch(6);  // the first search of the position after a new board differs
  const int64_t single = NodesOfSingleThreadSearch(6);
  SetWorkerThreads(4);
  ClearHashTable();
  SetBoard(Middlegame, White);
  ThinkToDepth(6);
  EXPECT_EQ(SetWorkerThreads(1), 1);
  EXPECT_EQ(HelperNodes(), 0);
  EXPECT_EQ(NodesOfSingleThreadSearch(6), single);
}

// A helper that completed the last iteration of a search ended it; the flag it raised ends no
// later search, with or without helpers.
TEST_F(ThreadsTest, ASearchEndedByAHelperEndsNoLaterSearch) {
  NodesOfSingleThreadSearch(6);
  const int64_t single = NodesOfSingleThreadSearch(6);
  HelperFinished.store(true);  // as left by a search whose helper finished first
  EXPECT_EQ(NodesOfSingleThreadSearch(6), single);
}

}  // namespace
