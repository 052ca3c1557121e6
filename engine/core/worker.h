#pragma once
// The search worker: everything a search writes, one object per thread, so that helper threads
// search beside the main thread without sharing anything but the transposition table. The main
// thread's worker is the game's: its position and stacks hold the game up to the ply shown, and
// the game layer and the programs read and set the position through it.
#include <atomic>
#include <cstdint>

#include "engine/core/board/history.h"
#include "engine/core/board/movelist.h"
#include "engine/core/board/positiontypes.h"
#include "engine/core/eval/boardsets.h"
#include "engine/core/eval/teval.h"
#include "engine/core/search/linetext.h"
#include "engine/core/search/search.h"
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

  // The killers, kept across searches and games, and the state of the iteration in progress.
  TKiller Killers[MaxKillerDepth - MinDepthCounter + 1]{};
  int32_t IterDepth = 0;
  int32_t ExtLimit = 0;
  bool FailedLow = false;
  // The limits of the search in progress, copied from the caller's by Think (the fail-low
  // extension lengthens this copy's budget only).
  SearchLimits Limits{};
  // What the host asks of the root besides the limits; set between searches.
  TRootChoice Root{};
  int32_t RootPly = 0;  // the game's ply at the start of the search in progress
  TGameStart Game{};
  ResignVerdict Resign = ResignVerdict::Untested;
  // A helper thread's worker: it reads no clock, reports nothing and publishes its node count
  // in *HelperNodesOut; it stops when the main thread raises HelperStop.
  bool Helper = false;
  std::atomic<int64_t>* HelperNodesOut = nullptr;
  // The moves of the lines already ranked in this iteration, which the next line skips.
  TLineMove Ranked[TRootChoice::MaxLines]{};
  int32_t RankedCount = 0;
  int32_t LineNumber = 1;      // the line the root searches now
  int32_t CompletedDepth = 0;  // the main thread's deepest completed iteration

  // Notes the ply of a node (the selective depth a host may show).
  void NoteNodePly(int32_t ply) {
    if (ply > Stat.MaxPly) Stat.MaxPly = ply;
  }

  TKiller& KillerAt(int depth) { return Killers[depth - MinDepthCounter]; }
  const TKiller& KillerAt(int depth) const { return Killers[depth - MinDepthCounter]; }
  void UpdateKillers(int depth, int from, int to);
  void ClearKillers();

  // The search, with the parameters of Search. Iterative deepening on the position on the board
  // under `limits`, with the game's earlier positions as `game` gives them; the move is left in
  // BestMove and the resign rule's verdict in Resign. The search writes nothing of the game
  // record.
  int32_t Think(const SearchLimits& limits, const TGameStart& game);
  // A helper thread's search beside the main thread's Think, on a copy of its position: the
  // same iterative deepening, each helper leaving out some iterations (HelperSkipsDepth), so
  // that the threads do not all search one depth at a time. Each completed iteration is
  // published; the first thread to complete the deepest one ends the search, and the main
  // thread takes a deeper helper's result as its own.
  void HelperThink(int index, std::atomic<int64_t>& nodes);
  // A helper's time check: publishes its node count and tells whether the main thread stopped
  // the helpers (then the search is aborted).
  bool HelperStopSeen();
  // The routines of the search, each for the variant selected (IsSablemir); the search itself
  // chooses the variant once, at the root, and calls the compiled procedures of the variant
  // below it: the `...Of<Sablemir>` and `Node<Pv, Sablemir>`.
  int32_t SearchRoot(int32_t depth, int32_t alpha, int32_t beta);
  int32_t SearchPV(int depth, int32_t alpha, int32_t beta, int horizon, bool nullMove);
  int32_t SearchNonPV(int depth, int32_t alpha, int32_t beta, int horizon, bool nullMove,
                      bool reduced);
  int32_t Quiesce(int32_t alpha, int32_t beta, bool firstCall);
  int32_t CaptureGain(int from, int to, bool firstCall) const;

  // The parts the routines share (public so that tests can drive them).
  void AfterCutoff(int depth, const MoveRec& move);
  bool IsRepetition(int32_t key) const;

  template <bool Sablemir>
  int32_t SearchRootOf(int32_t depth, int32_t alpha, int32_t beta);
  // The node procedure of SearchPV (Pv) and SearchNonPV.
  template <bool Pv, bool Sablemir>
  int32_t Node(int depth, int32_t alpha, int32_t beta, int horizon, bool nullMove, bool reduced);
  template <bool Sablemir>
  int32_t QuiesceOf(int32_t alpha, int32_t beta, bool firstCall);
  template <bool Sablemir>
  int32_t CaptureGainOf(int from, int to, bool firstCall) const;
  template <bool Sablemir>
  void AfterCutoffOf(int depth, const MoveRec& move);

  bool RootMoveWanted(const MoveRec& move) const;
  // Lines 2.. of an iteration when the host asks for several.
  void SearchFurtherLines(int depth);
  // With helper threads: when a helper has completed a deeper iteration than the main thread,
  // its move, score and line become the search's and are announced (a completed iteration
  // counts for more than the main thread's unfinished one of the same depth).
  void TakeDeeperHelperResult(int32_t& result);
};

// Each thread's worker; constant-initialised, so that an access costs no initialisation check.
extern constinit thread_local TWorker Worker;
