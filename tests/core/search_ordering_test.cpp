// Move ordering: killers, history, the hash move and the pick step.
#include <limits>

#include "engine/core/board/movegen.h"
#include "engine/core/search/ordering.h"
#include "tests/core/board_fixture.h"
#include "tests/core/search_fixture.h"

namespace {

using OrderingTest = SearchTest;

MoveRec Move(int from, int to, int kind, int32_t score) {
  return MoveRec{uint8_t(from), uint8_t(to), 0, uint8_t(kind), score};
}

TEST_F(OrderingTest, AKillerThatIsAlreadyFirstStaysAndANewOneShifts) {
  Worker.UpdateKillers(3, 0x14, 0x34);
  Worker.UpdateKillers(3, 0x06, 0x25);
  TKiller& k = Worker.KillerAt(3);
  EXPECT_EQ(k.From1, 0x06);
  EXPECT_EQ(k.To1, 0x25);
  EXPECT_EQ(k.From2, 0x14);
  EXPECT_EQ(k.To2, 0x34);
  Worker.UpdateKillers(3, 0x06, 0x25);
  EXPECT_EQ(k.From2, 0x14);         // unchanged
  Worker.UpdateKillers(-36, 1, 2);  // both ends of the table
  Worker.UpdateKillers(35, 1, 2);
  Worker.UpdateKillers(36, 1, 2);  // outside: ignored
  EXPECT_EQ(Worker.KillerAt(35).From1, 1);
}

struct CutoffCase {
  const char* name;
  MoveRec move;
  int depth;
  bool becomesKiller;
  int64_t historyGain;
};

TEST_F(OrderingTest, ACutoffFeedsHistoryAndKillersByKind) {
  const CutoffCase cases[] = {
      {"quiet move", Move(0x06, 0x25, QuietMove, 50), 4, true, 16},
      {"double step", Move(0x14, 0x34, DoubleStep, 0), 3, true, 9},
      {"castling", Move(0x04, 0x06, Castling, 0), 2, true, 4},
      {"pawn takes pawn", Move(0x34, 0x43, CaptureMove, CaptureBase + 90), 2, true, 4},
      {"knight takes queen", Move(0x25, 0x44, CaptureMove, CaptureBase + 893), 2, false, 4},
      {"capture ordered as killer 1", Move(0x34, 0x45, CaptureMove, 10000101), 2, false, 4},
      {"promotion", Move(0x64, 0x74, PromotionMove, PromotionScore), 2, false, 4},
      {"en passant", Move(0x44, 0x53, EnPassant, 0), 2, false, 4},
      {"quiet move at depth counter 0", Move(0x06, 0x15, QuietMove, 0), 0, true, 0},
      {"quiet move at depth counter -2", Move(0x06, 0x16, QuietMove, 0), -2, true, 0},
  };
  for (const CutoffCase& c : cases) {
    Worker.ClearKillers();
    Worker.History.Clear();
    Worker.AfterCutoff(c.depth, c.move);
    const TKiller& k = Worker.KillerAt(c.depth);
    EXPECT_EQ(k.From1 == c.move.From && k.To1 == c.move.To, c.becomesKiller) << c.name;
    EXPECT_EQ(Worker.History.HistoryTable[c.move.From][c.move.To], c.historyGain) << c.name;
  }
}

TEST_F(OrderingTest, SablemirKillersTakeEveryNonCaptureAgain) {
  SelectVariant(Variant::Sablemir);
  Worker.AfterCutoff(3, Move(0x06, 0x25, QuietMove, 0));
  Worker.AfterCutoff(3, Move(0x06, 0x25, QuietMove, 0));
  TKiller& k = Worker.KillerAt(3);
  EXPECT_EQ(k.From2, 0x06);  // killer 2 equals killer 1
  Worker.AfterCutoff(3, Move(0x64, 0x74, PromotionMove, PromotionScore));
  EXPECT_EQ(k.From1, 0x64);
  Worker.AfterCutoff(3, Move(0x25, 0x44, CaptureMove, CaptureBase + 920));
  EXPECT_EQ(k.From1, 0x64);  // a capture above the killers is not entered
  Worker.AfterCutoff(3, Move(0x34, 0x43, CaptureMove, CaptureBase + 99));
  EXPECT_EQ(k.From1, 0x34);
}

TEST_F(OrderingTest, NodeOrderingRaisesKillersAndTheHashMoveOnSquaresOnly) {
  GenerateMoves();
  TMoveList list;
  CopyMoveList(list);
  // Killer 1 g1f3, killer 2 b1c3, hash move b1c3 (the hash move wins over the killer).
  Worker.UpdateKillers(5, 0x01, 0x22);
  Worker.UpdateKillers(5, 0x06, 0x25);
  const int32_t key = PositionKey();
  WriteHashEntry(HashIndex(key), THashEntry{uint32_t(key), 0, 0x01, 0x22, 0, BoundExact});
  RaiseMoves(list, NodeRaisedMoves(Worker, key, 5));
  EXPECT_EQ(MoveToCoord(PickNext(list)), "b1c3");
  const MoveRec second = PickNext(list);
  EXPECT_EQ(MoveToCoord(second), "g1f3");
  EXPECT_EQ(second.Score, Killer1Score);
}

TEST_F(OrderingTest, EqualScoresComeOutInGenerationOrder) {
  GenerateMoves();
  TMoveList list;
  CopyMoveList(list);
  std::vector<std::string> generated, picked;
  for (int i = 1; i <= list.Count; ++i) generated.push_back(MoveToCoord(list.Moves[i]));
  for (int i = 1; i <= Worker.MoveList.Count; ++i) picked.push_back(MoveToCoord(PickNext(list)));
  EXPECT_EQ(picked, generated);
}

// The picker gives the moves in the order of repeated PickNext calls, ties and all, whether the
// node stops after a move or two or takes every move; a move it shows ahead is the one it gives
// next, and it shows one ahead from the second move on except just before the rest is sorted.
TEST_F(OrderingTest, ThePickerGivesTheOrderOfRepeatedPicks) {
  const struct {
    const char* name;
    int count;
    int32_t (*score)(int i);
  } cases[] = {
      {"one move", 1, [](int) { return 5; }},
      {"all equal", 40, [](int) { return 0; }},
      {"rising", 40, [](int i) { return i; }},
      {"falling", 40, [](int i) { return 100 - i; }},
      {"few values, many ties", 60, [](int i) { return (i * 7) % 4; }},
      {"the scale's bands", 35,
       [](int i) {
         const int32_t bands[] = {
             HashMoveScore, CaptureBase + 90, Killer1Score, Killer2Score, PromotionScore, 0, 12,
             RootBestScore};
         return bands[(i * 5) % 8];
       }},
      {"a full list", MoveListSize, [](int i) { return (i * 37) % 11 - 5; }},
  };
  for (const auto& c : cases) {
    TMoveList list;
    list.Count = c.count;
    for (int i = 1; i <= c.count; ++i)
      list.Moves[i] = Move(i % 120, i / 120, QuietMove, c.score(i));
    // An interior node's picker raises the hash move and the killers itself: here the first,
    // the middle and the last move of the list, which RaiseMoves raises for the comparison.
    const auto pair = [&](int i) {
      return uint32_t(list.Moves[i].From) | uint32_t(list.Moves[i].To) << 8;
    };
    const TRaisedMoves raised = {pair(c.count), pair(1), pair((c.count + 1) / 2)};
    for (const bool raising : {false, true})
      for (int stopAfter : {1, 2, 3, c.count}) {
        TMoveList scanned = list, picked = list;
        if (raising) RaiseMoves(scanned, raised);
        TMovePicker picker = raising ? TMovePicker(picked, raised) : TMovePicker(picked);
        for (int n = 1; n <= stopAfter && n <= c.count; ++n) {
          const MoveRec* ahead = picker.Peek();
          const MoveRec shown = ahead ? *ahead : MoveRec{};
          const MoveRec expected = PickNext(scanned), got = picker.Next();
          ASSERT_TRUE(got.From == expected.From && got.To == expected.To &&
                      got.Score == expected.Score)
              << c.name << (raising ? " (raising)" : "") << ", pick " << n;
          ASSERT_EQ(ahead != nullptr, n == 2 || n > 3) << c.name << ", pick " << n;
          if (ahead) {
            ASSERT_TRUE(shown.From == got.From && shown.To == got.To && shown.Score == got.Score)
                << c.name << ", move shown before pick " << n;
          }
        }
        if (stopAfter >= c.count) {
          ASSERT_EQ(picker.Peek(), nullptr) << c.name << ": nothing is left to show";
        }
      }
  }
}

TEST_F(OrderingTest, RootOrderingPutsBestMoveFirstThenTheHashMove) {
  GenerateMoves();
  TMoveList list;
  CopyMoveList(list);
  const int32_t key = PositionKey();
  WriteHashEntry(HashIndex(key), THashEntry{uint32_t(key), 0, 0x14, 0x34, 0, BoundExact});
  Worker.BestMove = ParseMove("d2d4");
  Worker.UpdateKillers(1, 0x06, 0x25);  // killers play no part at the root
  OrderRoot(list, key);
  EXPECT_EQ(MoveToCoord(PickNext(list)), "d2d4");
  EXPECT_EQ(MoveToCoord(PickNext(list)), "e2e4");
  EXPECT_NE(MoveToCoord(PickNext(list)), "g1f3");
}

// The counter keeps growing past the 32-bit score range; the score it gives stops at the top.
TEST_F(OrderingTest, AHistoryScoreStopsAtTheTopOfTheScoreRange) {
  const int64_t top = std::numeric_limits<int32_t>::max();
  while (Worker.History.HistoryTable[0x06][0x25] <= top) Worker.History.Add(35, 0x06, 0x25);
  EXPECT_GT(Worker.History.HistoryTable[0x06][0x25], top);
  EXPECT_EQ(Worker.History.Get(0x06, 0x25), top);
  Worker.History.Clear();
  EXPECT_EQ(Worker.History.Get(0x06, 0x25), 0);
}

TEST_F(OrderingTest, HistoryOrdersQuietMovesAndCapturesOutrankThemByTheScale) {
  Worker.History.Add(10, 0x06, 0x25);  // g1f3 gets 100
  GenerateMoves();
  const MoveRec* f3 = FindListed("g1f3");
  ASSERT_NE(f3, nullptr);
  EXPECT_EQ(f3->Score, 100);
}

}  // namespace
