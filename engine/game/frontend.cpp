/*
 * Forwards the window's questions and orders to the engine's shared state, mostly one global or
 * one call each. Position queries read Worker at the ply shown, while LastPly can lie further on
 * after a take-back. The move helpers work on that same Worker, so they regenerate its move list.
 * A caller that stops a search pairs RequestSearchStop with ClearSearchStop after the search has
 * returned.
 */
#include "engine/game/frontend.h"

#include "engine/core/board/makemove.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/movetext.h"
#include "engine/core/board/position.h"
#include "engine/core/board/posstring.h"
#include "engine/core/eval/styles.h"
#include "engine/core/eval/teval.h"
#include "engine/core/search/search.h"
#include "engine/core/search/searchparams.h"
#include "engine/core/search/stats.h"
#include "engine/core/search/timecontrol.h"
#include "engine/game/analysis.h"
#include "engine/game/interpreter_state.h"
#include "engine/game/record.h"

int GameSideToMove() {
  return Worker.Position.SideToMove;
}
int GamePly() {
  return Worker.Ply;
}
int GameLastPly() {
  return LastPly;
}
int32_t GameKey() {
  return Worker.Position.Key;
}
int32_t GameKeyAtPly(int ply) {
  // Bounded by LastPly rather than Worker.Ply, so positions above a take-back can still be asked
  // for.
  return ply >= 0 && ply <= LastPly ? Worker.PositionStack[ply].Key : 0;
}
int GameResignCount() {
  return ResignCount;
}
void SetGameResignCount(int count) {
  ResignCount = count;
}
std::string GameBoardText() {
  return PositionString();
}
int GameLegalMoveCount() {
  return CountLegalMoves();
}

std::optional<TMoveSquares> LastMoveSquares() {
  if (Worker.Ply < 1 || Worker.Ply > MaxPly) return std::nullopt;
  const MoveRec& m = Worker.MoveHistory[Worker.Ply];
  if (!OnBoard(m.From) || !OnBoard(m.To)) return std::nullopt;
  // A square is 16 * rank + file, so a move from e2 (20) gives file 4, rank 1.
  return TMoveSquares{FileOf(m.From), RankOf(m.From), FileOf(m.To), RankOf(m.To)};
}

bool IsGeneratedMoveText(const std::string& text) {
  return ParseMove(text).From != NoSquare;
}

std::string GeneratedMovesWhere(const std::function<bool()>& holds) {
  std::string result;
  // MakeMove writes the slot above the current ply, which after a take-back still holds a
  // replayable move.
  const TReplaySlotGuard keep;
  GenerateMoves();
  // The loop walks a copy because `holds` may itself generate moves and overwrite Worker.MoveList.
  const TMoveList moves = Worker.MoveList;
  for (int i = 1; i <= moves.Count; ++i) {
    MakeMove(moves.Moves[i]);
    if (holds()) result += MoveToCoord(moves.Moves[i]) + " ";
    UnmakeMove();
  }
  Worker.MoveList = moves;
  return result;
}

void RunMoveGenerations(int count) {
  for (int i = 0; i < count; ++i) GenerateMoves();
}

bool EnginePlaysWhite() {
  return EngineColour == White;
}

void CreateEngineObjects() {
  CreateEval();
}
void FreeEngineObjects() {
  FreeEval();
}
void SetDefaultStyleWeights() {
  ResetStyleSettings();
}
void SetDefaultResignValues() {
  // The defaults of the search table's resign rows.
  for (const char* key : {"RESIGN_VALUE", "RESIGN_BOARD_VAL", "RESIGN_DURATION"})
    if (const Param* row = FindParam(SearchParams(), key)) *row->Field() = row->Default;
}
void SetUpNewGame() {
  NewGame();
}

bool EngineIsThinking() {
  return EngineThinking != 0;
}
bool EngineIsStopped() {
  return EngineStopped != 0;
}
void SetEngineStopped(bool stopped) {
  EngineStopped = stopped ? 1 : 0;
}
void SetEngineThinking(bool thinking) {
  EngineThinking = thinking ? 1 : 0;
}
void RequestSearchStop() {
  // A request set while idle would linger and cut short the next search.
  if (SearchInProgress()) StopRequested = true;
}
void ClearSearchStop() {
  StopRequested = false;
}

int32_t SearchToFixedDepth(int32_t depth) {
  SearchLimits limits;
  limits.Mode = TimeMode::FixedDepth;
  limits.MaxDepth = depth;
  // The huge budget leaves the depth, not the clock, to end the search; GameLimits is untouched
  // because the limits are local.
  limits.MoveBudgetMs = TwelveHoursMs;
  return ThinkOnGame(limits);
}

std::string SearchStatisticsText() {
  return StatisticsReport();
}
EvaluationTexts EvaluationDetails() {
  return RunEvaluationDetails();
}
