// The player's helpers beside the game: legal targets, the hint, the scores of positions and
// the playing strength. Each must leave the game record and the engine's time state alone.
#include "engine/game/analysis.h"

#include <set>

#include "engine/book/bookchoice.h"
#include "engine/book/bookrandom.h"
#include "engine/core/board/legality.h"
#include "engine/game/clock.h"
#include "engine/game/fen.h"
#include "engine/game/frontend.h"
#include "engine/game/record.h"
#include "engine/game/setup.h"
#include "engine/game/strength.h"
#include "tests/core/board_fixture.h"
#include "tests/core/search_fixture.h"

namespace {

class AnalysisTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    OutOfBookCount = 6;  // no book in these tests
    StrengthElo = 0;
  }
  void TearDown() override {
    StrengthElo = 0;
    SearchTest::TearDown();
  }
  static void Setup(const char* fen) { ASSERT_TRUE(SetupPosition(fen, nullptr)) << fen; }
};

std::set<std::string> Squares(uint64_t targets) {
  std::set<std::string> names;
  for (int i = 0; i < 64; ++i)
    if (targets >> i & 1) names.insert(std::string{char('a' + i % 8), char('1' + i / 8)});
  return names;
}

// The targets are the legal moves' squares: a pinned piece keeps to its line, a king in check
// leaves it, castling and en passant are included, and the opponent's pieces have none.
TEST_F(AnalysisTest, LegalTargetsAreTheLegalMovesOfThePiece) {
  const struct {
    const char* fen;
    const char* square;
    std::set<std::string> targets;
  } cases[] = {
      {"4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", "e2", {}},  // pinned bishop
      {"4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", "e2", {"e3", "e4", "e5", "e6", "e7"}},
      {"4k3/8/8/8/8/8/3r4/4K3 w - - 0 1", "e1", {"d2", "f1"}},  // in check
      {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", {"c1", "d1", "d2", "e2", "f1", "f2", "g1"}},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", {"d6", "e6"}},  // en passant
      {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e8", {}},              // Black's king
      {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "a3", {}},              // empty square
  };
  for (const auto& c : cases) {
    Setup(c.fen);
    const int file = c.square[0] - 'a', rank = c.square[1] - '1';
    EXPECT_EQ(Squares(LegalTargets(file, rank)), c.targets) << c.fen << " " << c.square;
  }
  EXPECT_EQ(LegalTargets(-1, 0), 0u);
  EXPECT_EQ(LegalTargets(0, 8), 0u);
}

// The hint finds the mate, and the game, its record, the engine's clock and its chosen move
// are as before.
TEST_F(AnalysisTest, HintFindsTheMoveAndLeavesTheGame) {
  Setup("6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1");
  PlayMoves({"g1f1", "g8f8", "f1g1", "f8g8"}, nullptr);
  GoToPly(4);
  GameLimits.Mode = TimeMode::WholeGame;
  Time.BaseMs = 123456;
  Time.MsOfLastSearch = 777;
  Worker.BestMove = MoveRec{NoSquare, NoSquare, 0, 0, 0};
  const std::string fen = PositionFen();
  const int32_t lastPly = LastPly;
  GameLimits.MaxDepth = 3;
  const THint hint = FindHint();
  ASSERT_TRUE(hint.Found);
  EXPECT_EQ(hint.Coord, "a1a8");
  EXPECT_EQ(hint.San, "Ra8");
  EXPECT_EQ(PositionFen(), fen);
  EXPECT_EQ(LastPly, lastPly);
  EXPECT_EQ(Time.BaseMs, 123456);
  EXPECT_EQ(Time.MsOfLastSearch, 777);
  EXPECT_EQ(Worker.BestMove.From, NoSquare);
  EXPECT_FALSE(StopRequested.load());
  // From a position after a take-back, the moves to replay are kept.
  GoToPly(1);
  const std::string later = PositionFen();
  GoToPly(0);
  ASSERT_TRUE(FindHint().Found);
  EXPECT_EQ(LastPly, lastPly);
  GoToPly(1);
  EXPECT_EQ(PositionFen(), later);
  EXPECT_EQ(MoveToCoord(Worker.MoveHistory[1]), "g1f1");

  Setup("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");  // stalemate: nothing to hint
  EXPECT_FALSE(FindHint().Found);
}

// A stop asked for while no search runs is dropped, so the next search is not cut short.
TEST_F(AnalysisTest, AStopWithoutASearchIsDropped) {
  RequestSearchStop();
  EXPECT_FALSE(StopRequested.load());
  EXPECT_FALSE(SearchInProgress());
}

// Scores from White's side, mates counted in moves with their sign, the final positions of a
// game too.
TEST_F(AnalysisTest, PositionScoresAreFromWhitesSide) {
  SetClockSource(nullptr);  // the real clock ends the searches
  const struct {
    const char* fen;
    int mateIn;
    int sign;  // of the centipawns
  } cases[] = {
      {"6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", 1, 1},  // White mates
      {"k7/8/1K6/8/8/8/8/7R b - - 0 1", 1, 1},         // Black to move, mated next
      {"r5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", -1, -1},
      {"R5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", 0, 1},  // Black is mated on the board
      {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 0, 0},        // stalemate
      {"4k3/8/8/8/8/8/8/3QK3 w - - 0 1", 0, 1},        // a queen up
  };
  for (const auto& c : cases) {
    Setup(c.fen);
    const TPositionScore s = ScoreShownPosition(150);
    EXPECT_EQ(s.MateIn, c.mateIn) << c.fen;
    EXPECT_EQ((s.Centipawns > 0) - (s.Centipawns < 0), c.sign) << c.fen << " " << s.Centipawns;
  }
}

// On a countdown the engine budgets from what its clock shows, not from its own reckoning;
// without one its reckoning stands.
TEST_F(AnalysisTest, CountdownGivesTheEngineItsClock) {
  GameLimits.Mode = TimeMode::WholeGame;
  Time.BaseMs = 300000;
  SetCountdown(300);
  ResetClocks();
  BlackGameSeconds = 290;
  Setup("4k3/8/8/8/8/8/4P3/4K3 b - - 0 1");
  PassCountdownToEngine();
  SearchLimits limits = GameLimits;
  UpdateMoveBudget(limits);
  EXPECT_EQ(Time.BaseMs, 10000);
  EXPECT_LT(limits.HardLimitMs, 4000);
  EXPECT_TRUE(TimeRanOut(0) == false);
  BlackGameSeconds = 300;
  EXPECT_TRUE(TimeRanOut(0));
  EXPECT_EQ(GameClockShown(0), 0);
  SetCountdown(0);
  EXPECT_FALSE(TimeRanOut(0));
  EXPECT_EQ(GameClockShown(0), 300);
  Time.BaseMs = 300000;
  PassCountdownToEngine();
  EXPECT_EQ(Time.BaseMs, 300000);
  ResetClocks();
}

// Below full strength the search keeps to its node count and the move varies among good ones;
// at full strength the move is the search's own.
TEST_F(AnalysisTest, StrengthLimitsNodesAndDrawsAmongCloseMoves) {
  GameLimits.Mode = TimeMode::FixedDepth;
  GameLimits.MaxDepth = 6;
  GameLimits.MoveBudgetMs = TwelveHoursMs;
  SeedBookRandom(7);
  std::set<std::string> played;
  StrengthElo = WeakestElo();
  const TStrengthRow weakest = StrengthAt(StrengthElo);
  for (int i = 0; i < 12; ++i) {
    NewGame();
    ThinkAtStrength(GameLimits);
    EXPECT_TRUE(IsLegalMove(Worker.BestMove, PositionLegality())) << MoveToCoord(Worker.BestMove);
    played.insert(MoveToCoord(Worker.BestMove));
    // The limit is checked at the search's nodes; iteration 1 always ends.
    EXPECT_LT(Worker.Stat.Nodes, weakest.Nodes * 20);
  }
  EXPECT_GT(played.size(), 1u);

  StrengthElo = 0;
  NewGame();
  ThinkOnGame(GameLimits);
  const std::string full = MoveToCoord(Worker.BestMove);
  for (int i = 0; i < 3; ++i) {
    NewGame();
    ThinkAtStrength(GameLimits);
    EXPECT_EQ(MoveToCoord(Worker.BestMove), full);
  }
  EXPECT_EQ(Worker.Root.Lines, 1);  // the host's line count is restored
}

// The scale runs from the weakest to the strongest level: more nodes and narrower margins as
// the rating grows, and ratings outside it are held to its ends.
TEST_F(AnalysisTest, StrengthScaleGrowsWithTheRating) {
  TStrengthRow before = StrengthAt(WeakestElo() - 500);
  EXPECT_EQ(before.Nodes, StrengthLevel(1).Nodes);
  for (int32_t elo = WeakestElo(); elo <= StrongestElo() + 500; elo += 50) {
    const TStrengthRow row = StrengthAt(elo);
    EXPECT_GE(row.Nodes, before.Nodes) << elo;
    EXPECT_LE(row.MarginCp, before.MarginCp) << elo;
    EXPECT_GE(row.Lines, 1) << elo;
    before = row;
  }
  EXPECT_EQ(before.Nodes, StrengthLevel(StrengthLevelCount).Nodes);
}

}  // namespace
