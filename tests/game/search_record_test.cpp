// A search reads the game and leaves it as it was: its moves, its positions and their keys, the
// ply counters, the game pane's text and the resign count, also when the record holds moves
// above the position shown (after a take-back) and when the search runs out of time.
#include <optional>
#include <string>
#include <vector>

#include "engine/game/frontend.h"
#include "engine/game/interpreter.h"
#include "engine/game/record.h"
#include "tests/core/board_fixture.h"
#include "tests/core/search_fixture.h"

namespace {

using SearchRecordTest = SearchTest;

// What the game layer shows of the game at each ply of its record.
struct TPlyView {
  std::string Board;
  int32_t Key;
  int SideToMove;
  std::string LastMove;
};

struct TRecordView {
  int Ply, LastPly, ResignCount;
  std::string Pane, San, Coord;
  std::vector<TPlyView> Plies;  // 0..LastPly, each shown by GoToPly
};

// The squares of the last move as text ("4 1 4 3"), empty at the record's start.
std::string SquaresText(const std::optional<TMoveSquares>& s) {
  if (!s) return "";
  return std::to_string(s->FromFile) + " " + std::to_string(s->FromRank) + " " +
         std::to_string(s->ToFile) + " " + std::to_string(s->ToRank);
}

// Looks at every ply of the record through GoToPly, then shows the ply that was shown.
TRecordView ViewOfRecord() {
  TRecordView v{
      GamePly(), GameLastPly(), GameResignCount(), GamePaneText(), GameSanText(), GameCoordText(),
      {}};
  for (int ply = 0; ply <= v.LastPly; ++ply) {
    GoToPly(ply);
    v.Plies.push_back(
        {GameBoardText(), GameKeyAtPly(ply), GameSideToMove(), SquaresText(LastMoveSquares())});
    EXPECT_EQ(GameKey(), GameKeyAtPly(ply)) << "ply " << ply;
  }
  GoToPly(v.Ply);
  return v;
}

void ExpectSameRecord(const TRecordView& before, const TRecordView& after,
                      const std::string& what) {
  EXPECT_EQ(after.Ply, before.Ply) << what;
  EXPECT_EQ(after.LastPly, before.LastPly) << what;
  EXPECT_EQ(after.ResignCount, before.ResignCount) << what;
  EXPECT_EQ(after.Pane, before.Pane) << what;
  EXPECT_EQ(after.San, before.San) << what;
  EXPECT_EQ(after.Coord, before.Coord) << what;
  ASSERT_EQ(after.Plies.size(), before.Plies.size()) << what;
  for (size_t p = 0; p < before.Plies.size(); ++p) {
    EXPECT_EQ(after.Plies[p].Board, before.Plies[p].Board) << what << ", ply " << p;
    EXPECT_EQ(after.Plies[p].Key, before.Plies[p].Key) << what << ", ply " << p;
    EXPECT_EQ(after.Plies[p].SideToMove, before.Plies[p].SideToMove) << what << ", ply " << p;
    EXPECT_EQ(after.Plies[p].LastMove, before.Plies[p].LastMove) << what << ", ply " << p;
  }
}

// A clock that moves on 10 ms at every reading: a timed search of a second ends after its
// hundredth, in the middle of an iteration.
int clockReads = 0;
int64_t SteppingClock() {
  return 10 * int64_t(clockReads++);
}

TEST_F(SearchRecordTest, ASearchLeavesTheGameRecordAsItWas) {
  // A game whose record goes on above the ply shown: the search starts from ply 6 and its own
  // moves take the stack places of the game's plies 7 to 10.
  const char* game = "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1 f8e7";
  const struct {
    Variant variant;
    bool timed;
    int resignCount;  // as a game left it: the searches before lost for the engine's side
  } cases[] = {{Variant::Arvendel, false, 2},
               {Variant::Arvendel, true, 0},
               {Variant::Sablemir, false, 2},
               {Variant::Sablemir, true, 0}};
  for (const auto& c : cases) {
    for (bool takenBack : {false, true}) {
      SetUp();
      SelectVariant(c.variant);
      ExecuteCommand("new");
      for (const std::string& move : SplitMoves(game)) ASSERT_TRUE(UserMove(move, false)) << move;
      if (takenBack) GoToPly(6);
      SetGameResignCount(c.resignCount);
      const std::string what =
          std::string(c.variant == Variant::Sablemir ? "Sablemir" : "Arvendel") +
          (c.timed ? ", timed" : ", to depth 5") +
          (takenBack ? ", from ply 6 of 10" : ", from the last ply");
      const TRecordView before = ViewOfRecord();
      out.reports.clear();
      if (c.timed) {
        GameLimits.Mode = TimeMode::FixedTime;
        GameLimits.MoveBudgetMs = 1000;
        clockReads = 0;
        SetClockSource(SteppingClock);
        ThinkToDepth(30);
        SetClockSource(TestClock);
        bool endedByTime = false;
        for (const TSearchReport& r : out.reports) endedByTime |= r.Kind == SearchEvent::FinalLine;
        EXPECT_TRUE(endedByTime) << what;
      } else {
        ThinkToDepth(5);
        EXPECT_EQ(Worker.IterDepth, 5) << what;
      }
      ExpectSameRecord(before, ViewOfRecord(), what);
    }
  }
}

}  // namespace
