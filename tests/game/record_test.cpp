// The game record: steps around game moves, take-back and replay, the game text and the
// game-end verdicts.
#include "engine/game/record.h"

#include <algorithm>
#include <cstring>

#include "engine/game/fen.h"
#include "tests/core/board_fixture.h"
#include "tests/core/recorder.h"

namespace {

class RecordTest : public BoardTest {
 protected:
  // A move played in the game, as the interpreter plays one.
  void Play(const std::string& text) {
    const MoveRec m = ParseCoord(text);
    ASSERT_NE(m.From, NoSquare) << text;
    RecordMoveText(m);
    MakeMove(m);
    AfterMove(m);
  }
  void PlayAll(const std::string& line) {
    for (const std::string& m : SplitMoves(line)) Play(m);
  }
  bool Announced(GameEnd what) const {
    for (GameEnd a : out.announcements)
      if (a == what) return true;
    return false;
  }
  Recorder out;
};

// The first position of a game is on record, whether the game is a new one or set up from a
// FEN record: returning to it twice is its third occurrence, claimed once.
TEST_F(RecordTest, TheFirstPositionCountsTowardsARepetition) {
  struct Start {
    const char* fen;  // nullptr: a new game
    const char* cycle;
  };
  for (const Start& start : {Start{nullptr, "g1f3 g8f6 f3g1 f6g8"},
                             Start{"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a2 e8d8 a2a1 d8e8"}}) {
    NewGame();
    if (start.fen != nullptr) {
      ASSERT_TRUE(SetupPosition(start.fen, nullptr));
    }
    out.announcements.clear();
    PlayAll(start.cycle);
    EXPECT_FALSE(Announced(GameEnd::Repetition)) << start.cycle;
    const std::vector<std::string> moves = SplitMoves(start.cycle);
    for (size_t i = 0; i + 1 < moves.size(); ++i) Play(moves[i]);
    EXPECT_FALSE(Announced(GameEnd::Repetition)) << start.cycle;
    Play(moves.back());
    EXPECT_EQ(std::count(out.announcements.begin(), out.announcements.end(), GameEnd::Repetition),
              1)
        << start.cycle;
  }
}

TEST_F(RecordTest, AnEnPassantChanceMakesADifferentPosition) {
  PlayAll("e2e4 a7a6 e4e5 d7d5");  // e5xd6 possible here, never again below
  PlayAll("g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8");
  EXPECT_FALSE(Announced(GameEnd::Repetition));
  PlayAll("g1f3 g8f6 f3g1 f6g8");
  EXPECT_TRUE(Announced(GameEnd::Repetition));
}

TEST_F(RecordTest, FiftyMoveRuleAfterTheHundredthPly) {
  SetUpPosition("Ke1 Ra1", "Ke8 Rh8", White);
  Worker.Position.FiftyCount = Worker.PositionStack[0].FiftyCount = 98;
  Play("a1a2");
  EXPECT_FALSE(Announced(GameEnd::FiftyMoves));
  Play("h8h7");
  EXPECT_TRUE(Announced(GameEnd::FiftyMoves));
}

struct MaterialCase {
  const char* white;
  const char* black;
  const char* move;
  int verdicts;  // insufficient-material announcements
};

class MaterialTest : public RecordTest, public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(MaterialTest, Announcements) {
  const MaterialCase& c = GetParam();
  SetUpPosition(c.white, c.black, White);
  Play(c.move);
  int count = 0;
  for (GameEnd a : out.announcements) count += a == GameEnd::InsufficientMaterial;
  EXPECT_EQ(count, c.verdicts) << c.white << " / " << c.black;
}

INSTANTIATE_TEST_SUITE_P(Endings, MaterialTest,
                         ::testing::Values(MaterialCase{"Kc1 Nd4", "Ke6 Pd5", "d4c6", 0},
                                           MaterialCase{"Kc1 Nd4", "Kf8", "c1d2", 1},
                                           MaterialCase{"Kc1 Nd4 Ne4", "Kf8", "c1d2", 1},
                                           MaterialCase{"Kc1 Bd4", "Kf8 Na5", "c1d2", 0},
                                           MaterialCase{"Kc1 Rd4", "Kf8", "c1d2", 0},
                                           // bare kings: both sides' test holds, and
                                           // the draw is claimed once
                                           MaterialCase{"Kc1", "Kf8 Nd2", "c1d2", 1}));

// Sablemir claims the material draw only where a WinBoard GUI agrees: a lone minor piece, not
// two knights (xboard forfeits that claim).
TEST_F(RecordTest, SablemirClaimsNoDrawForTwoKnights) {
  SelectVariant(Variant::Sablemir);
  const MaterialCase cases[] = {{"Kc1 Nd4 Ne4", "Kf8", "c1d2", 0},
                                {"Ka1", "Kf8 Nd4 Ne4", "a1b1", 0},
                                {"Kc1 Nd4", "Kf8", "c1d2", 1}};
  for (const MaterialCase& c : cases) {
    out.announcements.clear();
    SetUpPosition(c.white, c.black, White);
    Play(c.move);
    int count = 0;
    for (GameEnd a : out.announcements) count += a == GameEnd::InsufficientMaterial;
    EXPECT_EQ(count, c.verdicts) << c.white << " / " << c.black;
  }
}

TEST_F(RecordTest, CheckmateIsAnnouncedAndNeverAsADraw) {
  SetUpPosition("Kf7 Qg5", "Kh8", White);
  Worker.Position.FiftyCount = Worker.PositionStack[0].FiftyCount =
      99;  // the mating move would also reach the fifty-move limit
  Play("g5g7");
  EXPECT_EQ(out.announcements, std::vector<GameEnd>{GameEnd::Checkmate});
}

TEST_F(RecordTest, Stalemate) {
  SetUpPosition("Kf7 Qg5", "Kh8", White);
  Play("g5g6");
  EXPECT_EQ(out.announcements, std::vector<GameEnd>{GameEnd::Stalemate});
}

TEST_F(RecordTest, TakeBackAndReplay) {
  PlayAll("e2e4 e7e5 g1f3 b8c6 f1b5");
  UndoMove();
  UndoMove();
  UndoMove();
  RedoMove();
  RedoMove();
  EXPECT_EQ(Worker.Ply, LastPly - 1);
  EXPECT_EQ(
      std::memcmp(&Worker.Position, &Worker.PositionStack[Worker.Ply], sizeof Worker.Position), 0);
  Play("f1c4");
  EXPECT_EQ(LastPly, Worker.Ply);
  EXPECT_EQ(LastPly, 5);
  // Nothing happens past either end.
  RedoMove();
  EXPECT_EQ(Worker.Ply, 5);
  Worker.Ply = 1;
  UndoMove();
  UndoMove();
  EXPECT_EQ(Worker.Ply, 0);
}

// The window's jumps to either end of the record, and a move tried in the middle of it: the
// positions are the ones the moves lead to, and the replay is untouched by the try.
TEST_F(RecordTest, GoToPlyAndTriedMovesKeepTheReplay) {
  PlayAll("e2e4 e7e5 g1f3 b8c6");
  const struct {
    int ply;
    const char* fen;
  } cases[] = {
      {0, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
      {2, "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2"},
      {4, "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"},
      {9, "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"},  // clamped
  };
  for (const auto& c : cases) {
    GoToPly(c.ply);
    EXPECT_EQ(PositionFen(), c.fen) << c.ply;
  }
  GoToPly(2);
  {
    const TReplaySlotGuard keep;
    const MoveRec tried = ParseCoord("d2d4");
    MakeMove(tried);
    UnmakeMove();
  }
  RedoMove();
  EXPECT_EQ(MoveToCoord(Worker.MoveHistory[Worker.Ply]), "g1f3");
  EXPECT_EQ(LastPly, 4);
  EndRecordHere();
  EXPECT_EQ(LastPly, 3);
  RedoMove();
  EXPECT_EQ(Worker.Ply, 3);  // nothing to replay past the new end
}

TEST_F(RecordTest, GameTextsInBothNotations) {
  PlayAll("e2e4 e7e5 g1f3");
  EXPECT_EQ(GameSanText(), "1.e4 e5 2.Nf3 ");
  EXPECT_EQ(Worker.Ply, 3);
  EXPECT_EQ(GameCoordText(), " e2e4 e7e5\r\n g1f3");
  // While playing, the pane is the game text so far and the new move's algebraic text.
  EXPECT_EQ(out.gameText, "1.e4 e5 2.Nf3");
}

// A game set up from a FEN record numbers its moves from the record's move number, and one
// that starts with Black to move writes its first move "N...".
TEST_F(RecordTest, GameTextsFromAFenRecordCountFromItsMoveNumber) {
  ASSERT_TRUE(SetupPosition("4k3/8/8/8/8/8/4P3/4K3 b - - 0 30", nullptr));
  PlayAll("e8d8 e2e4 d8e8");
  EXPECT_EQ(GameSanText(), "30...Kd8 31.e4 Ke8 ");
  EXPECT_EQ(out.gameText, "30...Kd8 31.e4 Ke8");
  EXPECT_EQ(GameCoordText(), " e8d8\r\n e2e4 d8e8\r\n");
  ASSERT_TRUE(SetupPosition("4k3/8/8/8/8/8/4P3/4K3 w - - 0 12", nullptr));
  PlayAll("e2e4 e8d8");
  EXPECT_EQ(GameSanText(), "12.e4 Kd8 ");
}

TEST_F(RecordTest, CoordinateNotationAppendsAfterEachMove) {
  Notation = 0;
  PlayAll("e2e4 e7e5");
  Notation = 1;
  EXPECT_EQ(out.gameText, "1.e4 e2e4e5 e7e5\r\n");
}

TEST_F(RecordTest, SablemirKeepsNoGamePane) {
  SelectVariant(Variant::Sablemir);
  PlayAll("e2e4 e7e5");
  EXPECT_EQ(out.gameText, "");
}

TEST_F(RecordTest, FullStacksRefuseAnotherGameMove) {
  EXPECT_TRUE(GameHasRoom());
  Worker.Ply = GamePlyLimit;
  EXPECT_FALSE(GameHasRoom());
  EXPECT_EQ(out.statuses.size(), 1u);
  Worker.Ply = 0;
}

}  // namespace
