#pragma once
// The alpha-beta search: the one TSearch object with its switches, margins and killers, the
// principal-line texts and the score conventions shared by the search files.
#include <atomic>
#include <cstdint>

#include "engine/core/board/position.h"
#include "engine/core/search/limits.h"
#include "engine/core/search/linetext.h"

// Scores, side to move's view.
constexpr int32_t MateBase = 10000;       // + depth counter: the side to move can take a king
constexpr int32_t MateThreshold = 9900;   // beyond +-9900 a score is a mate score
constexpr int32_t IllegalQuiesce = 9900;  // quiescence's answer to an illegal position
constexpr int32_t StalemateTest = -9000;  // a move scoring below this is tested for stalemate
constexpr int32_t NoScore = -30000;       // no move yet; a search cut off by time
constexpr int32_t RootWindow = 30001;     // the full root window is -30001..30001

// The deepest iteration a search runs: the root's depth counter, from which the tree counts down.
constexpr int MaxSearchDepth = 35;
// Depth counters that index the killers (-36..35) and the line texts (-36..36).
constexpr int MinDepthCounter = -36;
constexpr int MaxKillerDepth = MaxSearchDepth;
// Extensions never lower a horizon below this, so that every depth counter of the tree stays
// inside the tables above.
constexpr int MinHorizon = -34;

// What a host may ask of the root besides the limits: only some of its moves (UCI's
// searchmoves), and several lines, each the best without the moves of the lines before it
// (MultiPV). Neither is in use unless a host sets it.
struct TRootChoice {
  static constexpr int MaxLines = 10;
  static constexpr int MaxMoves = 256;
  int32_t Lines = 1;      // 1..MaxLines
  int32_t OnlyCount = 0;  // 0: every move
  TLineMove Only[MaxMoves];
};

// What a search takes from the game record at its start.
struct TGameStart {
  int32_t FirstKeyPly = 0;  // the first ply of the stacks whose key a repetition test compares
  int32_t LastPly = 0;      // the ply of the game's last move (the tree dump's lines start there)
};

// The resign rule on the search just ended: tested only when it ended by time.
enum class ResignVerdict : uint8_t { Untested, GivesUp, Holds };

// The two killer moves of one depth counter; killer 1 is the most recent.
struct TKiller {
  int32_t From1, To1, From2, To2;
};

// The search object: switches and margins (named by their configuration keys, 0/1 for the
// switches), the killers and the state of the iteration in progress.
class TSearch {
 public:
  TSearch();
  void SetDefaults();

  // Parameters (see SearchParams() for keys and defaults).
  int32_t NullInPv, Iid, Pvs, Lmr;
  int32_t Fut1On, Fut1, Fut2On, Fut2, RazorOn, Razor;
  int32_t DisablePvsFrom, DisableIidFrom, AspirationWindow;
  int32_t ResignValue, ResignBoardVal, ResignDuration;
  int32_t HashInPv, StaticPruning;

  int32_t IterDepth = 0;
  int32_t ExtLimit = 0;
  bool FailedLow = false;
  // The limits of the search in progress, copied from the caller's by Think (the fail-low
  // extension lengthens this copy's budget only).
  SearchLimits Limits;
  TRootChoice Root;
  int32_t RootPly = 0;  // the game's ply at the start of the search in progress
  TGameStart Game;
  ResignVerdict Resign = ResignVerdict::Untested;
  // A helper thread's search object: it reads no clock, reports nothing and publishes its node
  // count in *HelperNodesOut; it stops when the main thread raises HelperStop.
  bool Helper = false;
  std::atomic<int64_t>* HelperNodesOut = nullptr;
  TKiller Killers[MaxKillerDepth - MinDepthCounter + 1];

  TKiller& KillerAt(int depth) { return Killers[depth - MinDepthCounter]; }
  const TKiller& KillerAt(int depth) const { return Killers[depth - MinDepthCounter]; }
  void UpdateKillers(int depth, int from, int to);
  void ClearKillers();

  // Iterative deepening on the position on the board under `limits`, with the game's earlier
  // positions as `game` gives them; the move is left in Worker.BestMove and the resign rule's
  // verdict in Resign. The search writes nothing of the game record.
  int32_t Think(const SearchLimits& limits, const TGameStart& game);
  // A helper thread's search beside the main thread's Think, on a copy of its position and of
  // this object: the same iterative deepening, the helpers numbered odd starting one ply
  // deeper, so that the threads do not all search one depth at a time.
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

 private:
  bool RootMoveWanted(const MoveRec& move) const;
  // Lines 2.. of an iteration when the host asks for several.
  void SearchFurtherLines(int depth);
  // The moves of the lines already ranked in this iteration, which the next line skips.
  TLineMove Ranked[TRootChoice::MaxLines];
  int32_t RankedCount = 0;
  int32_t LineNumber = 1;  // the line the root searches now
};

// The one search object of the program.
extern TSearch Search;
