// The alpha-beta routines: mate and draw scores, and the gates of every pruning, reduction and
// extension rule, seen through the search's own counters.
#include "engine/core/board/makemove.h"
#include "engine/core/board/movegen.h"
#include "engine/core/eval/evaluate.h"
#include "tests/core/board_fixture.h"
#include "tests/core/search_fixture.h"

namespace {

using AlphaBetaTest = SearchTest;

struct MateCase {
  const char* board;
  int depth;
  int32_t score;  // 10000 + depth - 2 x moves to mate
  const char* bestMove;
};

TEST_F(AlphaBetaTest, MatesAreFoundWithTheirDistanceInTheScore) {
  const MateCase cases[] = {
      {"6k1/5ppp/8/8/8/8/8/R5K1", 3, 10001, "a1a8"},  // mate in 1
      {"6k1/5ppp/8/8/8/8/8/R5K1", 5, 10003, "a1a8"},
      {"7k/8/8/8/8/8/R7/1R4K1", 5, 10001, nullptr},  // mate in 2
      {"8/8/8/8/8/8/8/k1K4R", 7, 10001, nullptr},    // mate in 3
  };
  for (const MateCase& c : cases) {
    SetUp();
    SetBoard(c.board, White);
    const int32_t v = ThinkToDepth(c.depth);
    EXPECT_EQ(v, c.score) << c.board << " depth " << c.depth;
    if (c.bestMove) {
      EXPECT_EQ(MoveToCoord(Worker.BestMove), c.bestMove) << c.board;
    }
  }
}

TEST_F(AlphaBetaTest, MatedAndStalematedNodesScoreByTheirOwnPosition) {
  Worker.IterDepth = 4;
  SetBoard("k7/1Q6/1K6/8/8/8/8/8", Black);  // mated
  for (int d = 2; d <= 4; ++d) {
    ClearHashTable();
    EXPECT_EQ(Worker.SearchPV(d, -30001, 30001, 0, false), -(10000 + d - 1)) << d;
    ClearHashTable();
    EXPECT_EQ(Worker.SearchNonPV(d, -30001, 30001, 0, false, false), -(10000 + d - 1)) << d;
  }
  SetBoard("k7/2Q5/1K6/8/8/8/8/8", Black);  // stalemated
  ClearHashTable();
  EXPECT_EQ(Worker.SearchPV(3, -30001, 30001, 0, false), 0);
  ClearHashTable();
  EXPECT_EQ(Worker.SearchNonPV(3, -30001, 30001, 0, false, false), 0);
}

TEST_F(AlphaBetaTest, ANodeWithoutAnyPseudoLegalMoveIsMateOrStalemate) {
  // The black king on a1 is walled in by its own pawns, which cannot move either.
  const struct {
    const char* board;
    int32_t score;
  } cases[] = {{"7K/8/8/8/8/8/pp6/kp6", 0},                   // stalemate
               {"7K/8/8/8/8/8/ppN5/kp6", -(10000 + 3 - 1)}};  // the knight checks: mate
  for (const auto& c : cases) {
    SetBoard(c.board, Black);
    GenerateMoves();
    ASSERT_EQ(Worker.MoveList.Count, 0) << c.board;
    Worker.IterDepth = 3;
    ClearHashTable();
    EXPECT_EQ(Worker.SearchPV(3, -30001, 30001, 0, false), c.score) << c.board;
    ClearHashTable();
    EXPECT_EQ(Worker.SearchNonPV(3, -30001, 30001, 0, false, false), c.score) << c.board;
  }
}

TEST_F(AlphaBetaTest, AnEarlierPositionOfTheGameScoresZeroAtItsFirstRecurrence) {
  PlayLine("g1f3 g8f6 f3g1 f6g8 g1f3");  // the position after ply 1 again
  Worker.IterDepth = 3;
  EXPECT_EQ(Worker.SearchNonPV(3, -500, 500, 0, false, false), 0);
  EXPECT_EQ(Worker.Stat.Nodes, 1);
  EXPECT_EQ(Worker.SearchPV(3, -500, 500, 0, false), 0);
  EXPECT_EQ(LineText(3).Str(), "[rep] ");
}

// The repetition test finds a key at every ply from the first compared one to the ply before
// the node's, in games of every length (keys are compared several at a time), and nowhere else.
TEST_F(AlphaBetaTest, TheRepetitionTestComparesExactlyTheEarlierPlies) {
  const int32_t key = 777;
  for (int first : {0, 1}) {
    for (int ply = 0; ply <= 40; ++ply) {
      for (int at = 0; at <= ply + 1; ++at) {
        for (int p = 0; p <= ply + 9; ++p) Worker.KeyHistory[p] = 1000 + p;
        Worker.KeyHistory[at] = key;
        Worker.Game.FirstKeyPly = first;
        Worker.Ply = ply;
        const bool expected = at >= first && at < ply;
        ASSERT_EQ(Worker.IsRepetition(key), expected)
            << "first " << first << ", ply " << ply << ", key at " << at;
      }
    }
  }
  Worker.Game.FirstKeyPly = 0;
  Worker.Ply = 0;
}

// After a new game, the search sees a return to the initial position as a repetition.
TEST_F(AlphaBetaTest, TheInitialPositionOfANewGameIsARepetitionToTheSearch) {
  PlayLine("g1f3 g8f6 f3g1");
  const MoveRec back = ParseMove("f6g8");
  MakeMove(back);
  EXPECT_TRUE(Worker.IsRepetition(PositionKey()));
}

// A non-PV node far below alpha, with few enough pieces that no null move is tried.
// White: Ka1, Rd1, Be3, pawns a2 b2 c2; Black: Kh8, Rg8, pawns g7 h7. No white move checks.
constexpr const char* QuietBoard = "6rk/6pp/8/8/8/4B3/PPP5/K2R4";

struct GateCase {
  const char* name;
  int remaining;  // depth counter - horizon
  int iterDepth;
  int64_t TStat::*counter;
  bool expected;
};

TEST_F(AlphaBetaTest, FutilityAndRazoringStartAtTheirIterationDepths) {
  const GateCase cases[] = {
      {"FUT_1 not at iteration 6", 1, 6, &TStat::FutilityCutoffs, false},
      {"FUT_1 from iteration 7", 1, 7, &TStat::FutilityCutoffs, true},
      {"FUT_2 not at iteration 7", 2, 7, &TStat::FutilityCutoffs, false},
      {"FUT_2 from iteration 8", 2, 8, &TStat::FutilityCutoffs, true},
      {"razoring not at iteration 7", 3, 7, &TStat::Razorings, false},
      {"razoring from iteration 8", 3, 8, &TStat::Razorings, true},
  };
  for (const GateCase& c : cases) {
    SetUp();
    SetBoard(QuietBoard, White);
    const int32_t alpha = Evaluate(true) + 1000;
    Worker.IterDepth = c.iterDepth;
    Worker.SearchNonPV(c.remaining, alpha, alpha + 1, 0, false, false);
    EXPECT_EQ(Worker.Stat.*c.counter > 0, c.expected) << c.name;
  }
}

TEST_F(AlphaBetaTest, FutilityIsOffWhenSwitchedOffOrAlphaIsAMateScore) {
  SetBoard(QuietBoard, White);
  Worker.IterDepth = 8;
  Search.Fut1On = 0;
  Worker.SearchNonPV(1, Evaluate(true) + 1000, Evaluate(true) + 1001, 0, false, false);
  EXPECT_EQ(Worker.Stat.FutilityCutoffs, 0);
  Search.Fut1On = 1;
  Worker.SearchNonPV(1, 9950, 9951, 0, false, false);
  EXPECT_EQ(Worker.Stat.FutilityCutoffs, 0);
}

TEST_F(AlphaBetaTest, SablemirFutilityPrunesFromTheFirstMoveAtAnyIteration) {
  SelectVariant(Variant::Sablemir);
  SetBoard(QuietBoard, White);
  Worker.IterDepth = 1;
  GenerateMoves();
  const int moves = Worker.MoveList.Count;
  const int32_t alpha = Evaluate(true) + 1000;
  // Every move is quiet here, so every one is pruned without a child node.
  Worker.SearchNonPV(1, alpha, alpha + 1, 0, false, false);
  EXPECT_EQ(Worker.Stat.Nodes, 1);
  EXPECT_EQ(Worker.Stat.FutilityCutoffs, 0);  // Sablemir has no such counter
  EXPECT_GT(moves, 3);
}

TEST_F(AlphaBetaTest, LateMovesFromTheNineteenthAreReducedFromIterationSix) {
  SetBoard(QuietBoard, White);
  GenerateMoves();
  const int moves = Worker.MoveList.Count;
  ASSERT_GE(moves, 25);
  for (int i = 1; i <= moves; ++i) {  // no move checks or nears promotion
    MakeMove(Worker.MoveList.Moves[i]);
    EXPECT_FALSE(InCheck()) << MoveToCoord(Worker.MoveList.Moves[i]);
    UnmakeMove();
    GenerateMoves();
  }
  const struct {
    int iterDepth;
    bool reduced;
    int64_t lmrs;
  } cases[] = {{6, false, moves - 18}, {5, false, 0}, {6, true, 0}};
  for (const auto& c : cases) {
    ClearHashTable();
    Worker.Stat.Reset();
    Worker.IterDepth = c.iterDepth;
    Worker.SearchNonPV(2, -29000, 29000, 0, false, c.reduced);
    EXPECT_EQ(Worker.Stat.Lmrs, c.lmrs) << c.iterDepth << " " << c.reduced;
  }
  SelectVariant(Variant::Sablemir);
  ClearHashTable();
  Worker.Stat.Reset();
  Worker.IterDepth = 6;
  Worker.SearchNonPV(2, -29000, 29000, 0, false, false);
  EXPECT_EQ(Worker.Stat.Lmrs, 0);
}

TEST_F(AlphaBetaTest, InternalIterativeDeepeningRunsAtFiveNotFour) {
  const struct {
    int depth;
    int32_t pvs, iid, disableFrom;
    int64_t expected;
  } cases[] = {{5, 1, 1, 4, 1}, {4, 1, 1, 4, 0}, {5, 0, 1, 4, 0},
               {5, 1, 0, 4, 0}, {2, 1, 1, 0, 1},  // D - 2 = 0 still runs
               {1, 1, 1, 0, 0}};  // D - 2 < 0 would recurse below its own horizon forever
  for (const auto& c : cases) {
    SetUp();
    PlayLine("e2e4 e7e5 g1f3 b8c6");
    Search.Pvs = c.pvs;
    Search.Iid = c.iid;
    Search.DisableIidFrom = c.disableFrom;
    Worker.IterDepth = c.depth;
    Worker.SearchPV(c.depth, -30001, 30001, 0, false);
    EXPECT_EQ(Worker.Stat.Iids > 0, c.expected > 0) << c.depth << " " << c.pvs << c.iid;
  }
  SetUp();
  PlayLine("e2e4 e7e5 g1f3 b8c6");
  Worker.IterDepth = 5;
  Worker.SearchPV(5, -30001, 30001, 0, false);
  EXPECT_EQ(Worker.Stat.Iids, 1);  // only the node itself: its children find their keys
}

TEST_F(AlphaBetaTest, TheNullMoveSearchIsTwoOrThreePliesShallower) {
  const struct { int depth, nullDepth; } cases[] = {{6, 4}, {7, 4}, {5, 3}};
  for (const auto& c : cases) {
    SetUp();
    PlayLine("e2e4 e7e5 g1f3 b8c6");
    MakeNullMove();
    const int32_t nullKey = PositionKey();
    UnmakeMove();
    Worker.IterDepth = c.depth;
    Worker.SearchNonPV(c.depth, -20, 20, 0, false, false);
    EXPECT_GT(Worker.Stat.NullMoves, 0) << c.depth;
    const THashEntry e = ReadHashEntry(HashIndex(nullKey));
    EXPECT_EQ(e.Key, uint32_t(nullKey)) << c.depth;
    EXPECT_EQ(e.Depth, c.nullDepth) << c.depth;
  }
}

// At depth counter 3 only the node itself can pass: its children have remaining depth 2.
TEST_F(AlphaBetaTest, TheNullMoveNeedsMaterialNoCheckAndRemainingDepthThree) {
  const struct {
    const char* name;
    const char* line;  // moves from the start, or nullptr for QuietBoard
    int depth;
    bool pv;
    int32_t nullInPv;
    int64_t expected;
  } cases[] = {
      {"non-PV node", "e2e4 e7e5", 3, false, 1, 1},
      {"remaining depth 2", "e2e4 e7e5", 2, false, 1, 0},
      {"side to move in check", "e2e4 f7f6 d1h5", 3, false, 1, 0},
      {"too little material", nullptr, 3, false, 1, 0},
      {"PV node with NULL_IN_PV", "e2e4 e7e5", 3, true, 1, 1},
      {"PV node without NULL_IN_PV", "e2e4 e7e5", 3, true, 0, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    if (c.line) {
      PlayLine(c.line);
    } else {
      SetBoard(QuietBoard, White);  // units -13 + -14 <= -22
    }
    Search.NullInPv = c.nullInPv;
    Search.Iid = 0;
    Worker.IterDepth = c.depth;
    if (c.pv) {
      Worker.SearchPV(c.depth, -20, 20, 0, false);
    } else {
      Worker.SearchNonPV(c.depth, -20, 20, 0, false, false);
    }
    EXPECT_EQ(Worker.Stat.NullMoves, c.expected) << c.name;
  }
}

TEST_F(AlphaBetaTest, TheWindowGetsItsEventsOnlyFromIterationTwoAtRemainingFive) {
  const struct {
    int iterDepth, depth;
    bool events;
  } cases[] = {{1, 5, false}, {2, 5, true}, {2, 4, false}};
  for (const auto& c : cases) {
    SetUp();
    PlayLine("d2d4 d7d5");
    Worker.IterDepth = c.iterDepth;
    const int before = out.eventCalls;
    Worker.SearchPV(c.depth, -30001, 30001, 0, false);
    EXPECT_EQ(out.eventCalls > before, c.events) << c.iterDepth << " " << c.depth;
  }
}

TEST_F(AlphaBetaTest, ACheckIsExtendedUntilTheHorizonReachesTheLimit) {
  // White to move can check at once; ExtLimit 0 allows no extension, 2 allows some.
  SetBoard("4k3/8/8/8/8/8/8/R3K3", White);
  Worker.IterDepth = 2;
  Worker.ExtLimit = 0;
  Worker.SearchPV(2, -30001, 30001, 0, false);
  EXPECT_EQ(Worker.Stat.CheckExtensions, 0);
  ClearHashTable();
  Worker.ExtLimit = 2;
  Worker.SearchPV(2, -30001, 30001, 0, false);
  EXPECT_GT(Worker.Stat.CheckExtensions, 0);
}

TEST_F(AlphaBetaTest, PvNodesScoutLaterMovesOnlyUpToDisablePvsFrom) {
  // The same D = 4 node with scouts (DISABLE_PVS_FROM 4) and without (3): without them every
  // move's child is a PV node.
  int64_t pvNodes[2];
  int moves = 0;
  for (int disableFrom : {4, 3}) {
    SetUp();
    PlayLine("e2e4 e7e5");
    GenerateMoves();
    moves = Worker.MoveList.Count;
    Search.DisablePvsFrom = disableFrom;
    Worker.IterDepth = 4;
    Search.Iid = 0;
    Search.NullInPv = 0;
    Worker.SearchPV(4, -30001, 30001, 0, false);
    pvNodes[disableFrom - 3] = Worker.Stat.PvNodes;
  }
  EXPECT_GE(pvNodes[0], 1 + moves);
  EXPECT_LT(pvNodes[1], pvNodes[0]);
}

TEST_F(AlphaBetaTest, PawnExtensionsNearTheTableEndsStayInside) {
  // Pawns that keep arriving next to promotion would lower the horizon without end; at the
  // bottom of the depth counters the extension stops.
  SetBoard("4k3/8/PPPPPPPP/8/8/8/pppppppp/4K3", White);
  Worker.IterDepth = 7;
  Worker.ExtLimit = 3;
  const int32_t v = Worker.SearchPV(MinHorizon + 3, -30001, 30001, MinHorizon + 1, false);
  EXPECT_GT(v, -30001);
  EXPECT_LT(v, 30001);
}

}  // namespace
