#pragma once
// What the search did, counted in the one TStat object, and the texts built from the counters:
// the number and time formats of the hosts' texts and the statistics report.
#include <cstdint>
#include <string>

// Thirteen counters, set to 0 at the start of every search.
class TStat {
 public:
  void Reset();

  int64_t Nodes = 0;
  int64_t QuiescNodes = 0;
  int64_t PvNodes = 0;
  int64_t HashHits = 0;
  int64_t HashCutoffs = 0;
  int64_t NullMoves = 0;
  int64_t NullCutoffs = 0;
  int64_t DeltaCutoffs = 0;
  int64_t CheckExtensions = 0;
  int64_t Iids = 0;
  int64_t FutilityCutoffs = 0;
  int64_t Razorings = 0;
  int64_t Lmrs = 0;
  // Not a counter of the report: the deepest ply any node of the search stood at.
  int32_t MaxPly = 0;
};

// Nodes div 1000.
std::string KiloNodesText(int64_t nodes);
// "N Nps" (nodes per whole second), empty under one second.
std::string NpsText(int64_t nodes, int64_t seconds);
// "mm:ss", minutes not folded into hours: 59 -> "00:59", 4500 -> "75:00".
std::string ElapsedText(int64_t seconds);
// "a*100/b%" and the suffix, empty when b is 0.
std::string PercentText(int64_t a, int64_t b, const char* suffix);
// The report of the window's Statistics command.
std::string StatisticsReport();
