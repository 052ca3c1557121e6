#pragma once
// The game record on the per-ply stacks: steps around every game move, take-back, replay,
// the game text and the game-end verdicts.
#include <string>

#include "engine/core/board/position.h"
#include "engine/core/search/limits.h"

// The record's own counters beside the stacks, which hold its positions, moves and keys:
// - LastPly: the record's last ply (above the ply shown after a take-back);
// - FirstKeyPly: the first ply whose key the repetition tests compare: 0, as every game (a new
//   one or one set up from a FEN record) records the key of its first position, so that a
//   return to it counts as a repetition;
// - StartMoveNumber: the full-move number of the position in Worker.PositionStack[0], 1 for a new
//   game, the record's own number for a game set up from a FEN record;
// - ResignCount: the searches in a row that met the resign rule.
extern int32_t LastPly;
extern int32_t FirstKeyPly;
extern int32_t StartMoveNumber;
extern int32_t ResignCount;

// The initial position and an empty record.
void NewGame();
// Searches the game position under `limits` (the move is left in Worker.BestMove) with the record's
// earlier positions as repetitions, and counts the resign rule's verdict: the engine gives up
// (Output().Resign) once that many searches in a row met it.
int32_t ThinkOnGame(const SearchLimits& limits);

// 1: algebraic text in the game pane ("PGN"), 0: coordinate text ("SAN").
extern uint8_t Notation;

void RecordMoveText(const MoveRec& move);
void AfterMove(const MoveRec& move);
// Stores the key and the en-passant chance of the game position at the current ply.
void StoreGamePly();
void GameEndCheck();
void UndoMove();
void RedoMove();
// Shows the record at a ply (clamped to 0..LastPly); the moves above it stay replayable.
void GoToPly(int ply);
// Ends the record at the ply shown: the moves above it are no longer replayable.
void EndRecordHere();

// Trying a move on the game position (MakeMove, then UnmakeMove) overwrites the stack slot
// above the current ply, which holds the move that a replay after a take-back plays. The guard
// keeps that slot while it lives and puts it back when it goes out of scope.
class TReplaySlotGuard {
 public:
  TReplaySlotGuard();
  ~TReplaySlotGuard();
  TReplaySlotGuard(const TReplaySlotGuard&) = delete;
  TReplaySlotGuard& operator=(const TReplaySlotGuard&) = delete;

 private:
  int slot_;
  TPosition position_;
  MoveRec move_;
};
// A search from a ply shown after a take-back plays its own moves into the stack places of the
// record's later plies, which a replay needs. The guard keeps those plies (positions, moves,
// keys, en-passant chances) while it lives and puts them back when it goes out of scope.
// One at a time: they are kept in one static store.
class TRecordAboveGuard {
 public:
  TRecordAboveGuard();
  ~TRecordAboveGuard();
  TRecordAboveGuard(const TRecordAboveGuard&) = delete;
  TRecordAboveGuard& operator=(const TRecordAboveGuard&) = delete;

 private:
  int first_, last_;  // the plies kept, none when first_ > last_
};
std::string GameSanText();
std::string GameCoordText();
// The game pane's text in the chosen notation (Notation): algebraic or coordinate.
std::string GamePaneText();
// False, with a status text, when the stacks have no room for another game move.
bool GameHasRoom();
