#include "engine/game/interpreter.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/book/bookchoice.h"
#include "engine/core/board/history.h"
#include "engine/core/board/makemove.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/movetext.h"
#include "engine/core/eval/styles.h"
#include "engine/core/output.h"
#include "engine/core/search/search.h"
#include "engine/core/search/stats.h"
#include "engine/core/search/timecontrol.h"
#include "engine/core/variant.h"
#include "engine/core/worker.h"
#include "engine/game/clock.h"
#include "engine/game/init.h"
#include "engine/game/record.h"
#include "engine/game/strength.h"
#include "engine/game/tokens.h"

namespace {

bool Contains(const std::string& line, std::string_view word) {
  return line.find(word) != std::string::npos;
}

constexpr int32_t MinSearchDepth = 1;

// True when the move leaves the mover's king capturable. The slot above the current ply (a
// replayable move after a take-back) is kept as it was.
bool LeavesKingInCheck(const MoveRec& move) {
  const TReplaySlotGuard keep;
  MakeMove(move);
  const bool illegal = LastMoveWasIllegal();
  UnmakeMove();
  return illegal;
}

bool IsGeneratedMove(const MoveRec& move) {
  GenerateMoves();
  for (int i = 1; i <= Worker.MoveList.Count; ++i) {
    const MoveRec& m = Worker.MoveList.Moves[i];
    if (m.From == move.From && m.To == move.To && m.Kind == move.Kind) return true;
  }
  return false;
}

// The first generated move that does not leave the own king in check (there must be one).
MoveRec FirstLegalMove() {
  GenerateMoves();
  const TMoveList list = Worker.MoveList;
  for (int i = 1; i <= list.Count; ++i)
    if (!LeavesKingInCheck(list.Moves[i])) return list.Moves[i];
  return list.Moves[1];
}

}  // namespace

void NewGameCommand() {
  InitEngineTables();
  Worker.History.Clear();
  NewGame();
  // A WinBoard GUI's "new" also leaves the force state, so the engine answers the moves of
  // the new game.
  if (IsSablemir()) EngineStopped = ForceMode = 0;
}

void DepthCommand(const std::string& line) {
  if (const auto n = NumberValue(line)) {
    // Iteration 1 always runs, and no iteration goes past the killer and line tables.
    GameLimits.MaxDepth = std::clamp(*n, MinSearchDepth, MaxSearchDepth);
    GameLimits.MoveBudgetMs = TwelveHoursMs;
    GameLimits.HardLimitMs = 0;
    GameLimits.Mode = TimeMode::FixedDepth;
  }
}

void MoveTimeCommand(const std::string& line) {
  const auto read = SecondsValueMs(line);
  if (!read) return;
  const int64_t ms = ClampClockMs(*read);
  GameLimits.MoveBudgetMs = ms;
  GameLimits.HardLimitMs = 0;
  // A WinBoard GUI's "st N" is a limit it enforces: Sablemir keeps a reserve for the
  // unwinding of the search and the GUI's own exchange, and never passes the limit less
  // half of it.
  if (IsSablemir() && ms > 0) {
    const int64_t reserve = FixedTimeReserveMs(ms);
    GameLimits.MoveBudgetMs = ms - reserve;
    GameLimits.HardLimitMs = ms - reserve / 2;
  }
  GameLimits.MaxDepth = 28;
  GameLimits.Mode = TimeMode::FixedTime;
}

void ClockCommand(const std::string& line) {
  if (const auto n = SaturatedNumberValue(line)) SetBaseFromGui(GameLimits.Mode, *n);
}

void ForceCommand() {
  EngineStopped = ForceMode = 1;
}

void RemoveCommand() {
  UndoMove();
  UndoMove();
}

bool MoveCommand(const std::string& text) {
  if (!UserMove(text, false)) return false;
  if (EngineStopped == 0) EngineMove();
  return true;
}

void ExecuteCommand(const std::string& line) {
  // "go" is ignored at ply 2, except after WinBoard's "force": a GUI that has set up a game of
  // two plies that way (an opening it plays from) then waits for the engine's move.
  if (Contains(line, "go") && (Worker.Ply != 2 || ForceMode)) GoCommand();
  if (Contains(line, "new")) NewGameCommand();
  if (Contains(line, "level ")) LevelCommand(line);
  if (Contains(line, "list")) ListMoves();
  if (Contains(line, "sd ")) DepthCommand(line);
  if (Contains(line, "st ")) MoveTimeCommand(line);
  // WinBoard's "time N": the engine's clock as the GUI keeps it, in centiseconds.
  if (IsSablemir() && Contains(line, "time ")) ClockCommand(line);
  if (Contains(line, "stest")) SpeedTest();
  if (Contains(line, "stop")) EngineStopped = 1;
  // WinBoard's "force" (sent before a GUI sets up a game with its moves): the moves that follow
  // are played but not answered until "go", as after "stop".
  if (IsSablemir() && Contains(line, "force")) ForceCommand();
  if (Contains(line, "undo")) UndoMove();
  // WinBoard's "remove": the user's take-back of the last two plies.
  if (IsSablemir() && Contains(line, "remove")) RemoveCommand();
  if (Contains(line, "quit")) Output().Quit();
  if (line.size() >= 4) MoveCommand(line);
}

bool UserMove(const std::string& text, bool interactive) {
  MoveRec move = ParseMove(text);
  if (move.From == NoSquare) return false;
  if (LeavesKingInCheck(move)) return false;
  if (!GameHasRoom()) return false;
  if (move.Kind == PromotionMove || move.Kind == CapturePromotion) {
    move.Promotion = Queen;
    if (interactive) {
      move.Promotion = uint8_t(Output().ChoosePromotion());
    } else if (text.size() > 4) {
      if (text[4] == 'n') move.Promotion = Knight;
      if (text[4] == 'b') move.Promotion = Bishop;
      if (text[4] == 'r') move.Promotion = Rook;
    }
  }
  if (!IsSablemir()) RecordMoveText(move);
  MakeMove(move);
  AfterMove(move);
  return true;
}

void EngineMove() {
  // A finished game (mate or stalemate) or a full game record: nothing to play.
  if (!HasLegalMove() || !GameHasRoom()) return;
  EngineThinking = 1;
  AssignStyleWeights();  // the engine takes the side to move
  PassCountdownToEngine();
  UpdateMoveBudget(GameLimits);
  if (!BookProbe()) {
    ++OutOfBookCount;
    ThinkAtStrength(GameLimits);
  }
  // A root move into check can outscore every legal one when all of them are mated and the
  // table returns mate scores stored by a deeper search; a legal move is played instead.
  if (IsGeneratedMove(Worker.BestMove) && LeavesKingInCheck(Worker.BestMove))
    Worker.BestMove = FirstLegalMove();
  const MoveRec move = Worker.BestMove;
  // Never play a move that is not one of this position's own (a stale one would corrupt it).
  if (IsGeneratedMove(move)) {
    if (!IsSablemir()) RecordMoveText(move);
    MakeMove(move);
    Output().EngineMoved(MoveToCoord(move));
    AfterMove(move);
  }
  EngineThinking = 0;
}

void GoCommand() {
  EngineStopped = ForceMode = 0;
  EngineColour = Worker.Position.SideToMove;
  EngineMove();
}

int32_t ThinkToDepth(int32_t depth) {
  // The position may be one shown after a take-back: the moves above it stay replayable.
  const TRecordAboveGuard keepRecord;
  SearchLimits limits = GameLimits;
  limits.MaxDepth = depth;
  return ThinkOnGame(limits);
}

void ListMoves() {
  Output().Console(" List of generated moves: \n");
  GenerateMoves();
  const TMoveList list = Worker.MoveList;
  for (int i = 1; i <= list.Count; ++i) Output().Console(MoveToCoord(list.Moves[i]) + " ");
  Output().Console("\n");
}

void SpeedTest() {
  Output().Console(" Testing move generation speed, please wait... \n");
  const int64_t start = ClockNow();
  for (int i = 0; i < 10000000; ++i) GenerateMoves();
  const int64_t seconds = (ClockNow() - start) / 1000;
  Output().Console(ElapsedText(seconds) + "\n");
}
