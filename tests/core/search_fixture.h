#pragma once
// Helpers for the search tests: positions from a board diagram, and a clean search state.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/board/history.h"
#include "engine/core/board/position.h"
#include "engine/core/board/zobrist.h"
#include "engine/core/eval/teval.h"
#include "engine/core/search/hashtable.h"
#include "engine/core/search/search.h"
#include "engine/core/search/stats.h"
#include "engine/core/search/timecontrol.h"
#include "engine/core/variant.h"
#include "engine/core/worker.h"
#include "engine/game/bench_positions.h"
#include "engine/game/init.h"
#include "engine/game/interpreter.h"
#include "engine/game/record.h"
#include "tests/core/recorder.h"

// Sets up the board of a FEN piece field ("6k1/5ppp/8/8/8/8/8/R5K1") with the side to move,
// no castling rights and no en-passant square, as ply 0 of a new game.
inline void SetBoard(const std::string& field, int sideToMove) {
  InitPieceList();
  ClearBoard();
  int8_t* b = Worker.Position.Board;
  int nextSlot[2] = {2, 2};
  int rank = 7, file = 0;
  for (char ch : field) {
    if (ch == '/') {
      --rank;
      file = 0;
      continue;
    }
    if (ch >= '1' && ch <= '8') {
      file += ch - '0';
      continue;
    }
    const bool white = ch >= 'A' && ch <= 'Z';
    const char lower = char(white ? ch + 32 : ch);
    const int type = int(std::string(".pnbrqk").find(lower));
    const int colour = white ? 1 : 0;
    int slot = type == King ? 1 : nextSlot[colour]++;
    if (!white) slot = -slot;
    PutPiece(type, 16 * rank + file, slot);
    ++file;
  }
  for (int c = 0; c < 2; ++c) {
    int n[7] = {};
    for (int s = 1; s <= 16; ++s) {
      const PieceEntry& e = Worker.Position.Piece(c == 1 ? s : -s);
      if (e.Square != NoSquare) ++n[e.PieceType];
    }
    b[WhitePawnCount + 1 - c] = int8_t(n[Pawn]);
    b[WhiteKnightCount + 1 - c] = int8_t(n[Knight]);
    b[WhiteBishopCount + 1 - c] = int8_t(n[Bishop]);
    b[WhiteRookCount + 1 - c] = int8_t(n[Rook]);
    b[WhiteQueenCount + 1 - c] = int8_t(n[Queen]);
    b[WhitePieceUnits + 1 - c] = int8_t(-16 + n[Knight] + n[Bishop] + 2 * n[Rook] + 3 * n[Queen]);
  }
  for (int cell = WhiteKingMoved; cell <= BlackQueenRookMoved; ++cell) b[cell] = 1;
  Worker.Position.SideToMove = uint8_t(sideToMove);
  ComputeKeys();
  Worker.PositionStack[0] = Worker.Position;
  Worker.EpHistory[0] = 0;
  Worker.KeyHistory[0] = PositionKey();
}

// A fixed clock for tests: the time they set, in milliseconds.
inline int64_t testClockMs = 0;
inline int64_t TestClock() {
  return testClockMs;
}

// A "level" line and what it leaves in the time control: the mode, the move budget and the
// clock's base, increment and moves left of a period.
struct LevelCase {
  const char* line;
  int timeMode;
  int64_t budgetMs, baseMs, incrementMs, movesLeft;
};

// Runs the line on a cleared clock with a move budget of 77 ms, so that a field the line does
// not set shows as left alone.
inline void ExpectLevelReads(const LevelCase& c) {
  Time = TTimeState();
  GameLimits.MoveBudgetMs = 77;
  ExecuteCommand(c.line);
  EXPECT_EQ(int(GameLimits.Mode), c.timeMode) << c.line;
  EXPECT_EQ(GameLimits.MoveBudgetMs, c.budgetMs) << c.line;
  EXPECT_EQ(Time.BaseMs, c.baseMs) << c.line;
  EXPECT_EQ(Time.IncrementMs, c.incrementMs) << c.line;
  EXPECT_EQ(Time.MovesLeft, c.movesLeft) << c.line;
}

// Every search test starts from Arvendel's variant, default switches, empty tables and a
// clock that stands still (so that no search stops by time).
class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectVariant(Variant::Arvendel);
    SetFixedKeys();
    Search.SetDefaults();
    Worker.ClearKillers();
    Worker.History.Clear();
    ClearHashTable();
    Worker.Stat.Reset();
    testClockMs = 0;
    SetClockSource(TestClock);
    Time = TTimeState();
    GameLimits = SearchLimits{};
    GameLimits.MaxDepth = 7;
    GameLimits.MoveBudgetMs = 10000;
    GameLimits.Mode = TimeMode::WholeGame;
    Worker.Limits = GameLimits;  // for the tests that call the search routines directly
    Worker.SearchAborted = false;
    EngineStopped = 0;
    Worker.BestMove = MoveRec{NoSquare, NoSquare, 0, 0, 0};
    CreateEval();
    InitEngineTables();
    InitPieceList();
    NewGame();
  }
  void TearDown() override {
    SetClockSource(nullptr);
    SelectVariant(Variant::Arvendel);
  }
  Recorder out;
};

// Quick engine answers for tests that play through the interpreter: depth 2, and a time
// budget that never runs out.
class QuickEngineTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    GameLimits.MaxDepth = 2;
    GameLimits.MoveBudgetMs = TwelveHoursMs;
    GameLimits.Mode = TimeMode::FixedDepth;
  }
};
