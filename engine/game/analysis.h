#pragma once
// Work for the player beside the game: the legal targets of a piece, the engine's hint, a
// search of the shown position that plays nothing, the scores of a game's positions and the
// stop of a search in progress. None of them touches the game record, the window's clocks or
// the engine's own time accounting.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/output.h"

// The squares the piece on (file, rank) may legally move to, one bit each: bit rank * 8 + file
// (a1 is bit 0). 0 when no piece of the side to move stands there.
uint64_t LegalTargets(int file, int rank);

// The move the engine would play in the position shown, from the book or a search under the
// game's time settings at full strength.
struct THint {
  bool Found = false;
  std::string Coord;  // "e2e4", a promotion with its letter ("e7e8q")
  std::string San;    // "e4"
  int FromFile = 0, FromRank = 0, ToFile = 0, ToRank = 0;
};
THint FindHint();

// True while one of the searches started here or an engine move runs (RequestSearchStop of
// engine/game/frontend.h then ends it).
bool SearchInProgress();

// Searches the position shown without a limit of time or depth (up to the deepest iteration),
// reporting its lines, until RequestSearchStop(). Plays nothing; an engine resignation found on
// the way is not reported.
void AnalyseShownPosition();

// The score of the position shown, in centipawns from White's side, from a search of about
// `ms` milliseconds; a mate as MateMoves counts it (0 when none) from White's side too.
struct TPositionScore {
  int32_t Centipawns = 0;
  int MateIn = 0;  // N: White mates in N moves; -N: Black mates in N; 0: no mate
};
TPositionScore ScoreShownPosition(int64_t ms);

// Moves to mate for a mate score found by an iteration of that depth: N when the side to move
// mates, -N when it is mated; 0 for every other score.
int MateMoves(int depth, int32_t score);

// An output that passes every report on to the one installed before it, while it is
// installed (it restores that one when it goes), and keeps the root's last lines: per rank,
// the iteration, score and first move of its latest line. A host may hold back the
// resignation and the lines after the first.
class TSearchWatch : public EngineOutput {
 public:
  static constexpr int MaxRanks = 10;
  struct TRankLine {
    bool Seen = false;
    int32_t Depth = 0, Score = 0;
    MoveRec Move{};
  };

  TSearchWatch(bool holdResignation, bool firstLineOnly);
  ~TSearchWatch() override;
  TSearchWatch(const TSearchWatch&) = delete;
  TSearchWatch& operator=(const TSearchWatch&) = delete;

  TRankLine Lines[MaxRanks + 1];  // by rank 1..MaxRanks

  void Announce(GameEnd end) override { next_.Announce(end); }
  void Status(const std::string& text) override { next_.Status(text); }
  void Console(const std::string& text) override { next_.Console(text); }
  void SetGameText(const std::string& text) override { next_.SetGameText(text); }
  void AppendGameText(const std::string& text) override { next_.AppendGameText(text); }
  void ResetStatusFont() override { next_.ResetStatusFont(); }
  void BookFull() override { next_.BookFull(); }
  void ProcessEvents() override { next_.ProcessEvents(); }
  void SearchReport(const TSearchReport& report) override;
  void Resign() override;
  void EngineMoved(const std::string& move) override { next_.EngineMoved(move); }
  int ChoosePromotion() override { return next_.ChoosePromotion(); }
  bool TreeDumpOn() override { return next_.TreeDumpOn(); }
  void Quit() override { next_.Quit(); }

 private:
  EngineOutput& next_;
  bool holdResignation_, firstLineOnly_;
};

// Runs `work` (a search) with the record's later moves (above the ply shown), the engine's time
// accounting, its resignation count, its last line's score and its chosen move as they were
// before, and with the stop request cleared before and after.
void WithEngineStateKept(const std::function<void()>& work);
