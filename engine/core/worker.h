#pragma once
// The search worker: everything a search writes, one object per thread, so that helper threads
// search beside the main thread without sharing anything but the transposition table. The main
// thread's worker is the game's: its position and stacks hold the game up to the ply shown, and
// the game layer and the programs read and set the position through it.
#include <cstdint>

#include "engine/core/board/history.h"
#include "engine/core/board/movelist.h"
#include "engine/core/board/positiontypes.h"
#include "engine/core/eval/boardsets.h"
#include "engine/core/eval/teval.h"
#include "engine/core/search/linetext.h"
#include "engine/core/search/stats.h"

class TWorker {
 public:
  // The position and its per-ply stacks. A helper copies the main thread's up to its ply at the
  // start of a search.
  TPosition Position{};
  TPosition PositionStack[MaxPly + 1]{};
  MoveRec MoveHistory[MaxPly + 1]{};
  int32_t KeyHistory[MaxPly + 1]{};
  // Per game ply: 1 when an en-passant capture was possible in the position at that ply.
  uint8_t EpHistory[MaxPly + 1]{};
  int32_t Ply = 0;

  // The move generator's list and its flag: raised when a generated capture would take a king.
  TMoveList MoveList{};
  uint8_t KingCaptureFlag = 0;
  THistory History{};  // zero at the thread's start

  // The chosen move, from the book or the search.
  MoveRec BestMove{NoSquare, NoSquare, 0, 0, 0};
  // Set by the time check when a search stops; no result reaches the table while it is set.
  bool SearchAborted = false;
  TStat Stat{};
  // Score and line of the last principal line announced, kept across searches (the resign rule
  // reads the score; Sablemir repeats the line when a search ends by time).
  int32_t LastAnnouncedScore = 0;
  TLineText LastAnnouncedLine{};
  // The line below each depth counter -36..36, then one spare slot for a counter outside that
  // range (see LineText).
  TLineText LineTexts[MaxLineDepth - MinLineDepth + 2]{};
  // The tree dump's moves of the node being left.
  TLineText DumpLine{};

  // The working fields and cache pointers of the evaluation, what its terms share, and the
  // pawns of each colour per file (index file + 1, so that the files beside a and h, 0 and 9,
  // always count as empty).
  TEvalWork EvalWork{};
  TBoardSets BoardSets{};
  int8_t PawnsOnFile[2][10]{};

  // Notes the ply of a node (the selective depth a host may show).
  void NoteNodePly(int32_t ply) {
    if (ply > Stat.MaxPly) Stat.MaxPly = ply;
  }
};

// Each thread's worker; constant-initialised, so that an access costs no initialisation check.
extern constinit thread_local TWorker Worker;
