#pragma once
// The search's parameters (the one TSearch object), the score conventions shared by the search
// files and the types a search takes from its caller.
#include <cstdint>

#include "engine/core/board/positiontypes.h"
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

// The search parameters: switches and margins, named by their configuration keys (0/1 for the
// switches). One object, shared by every search thread and written only between searches (by
// the parameter table's readers: the configuration, the search editor, a host's options).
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
};

// The one parameter object of the program.
extern TSearch Search;
