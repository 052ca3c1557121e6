/*
 * Turns search counters and times into text with integer division that drops fractions; the report
 * reads Worker.Stat directly, so it covers what was counted since the last Reset.
 */
#include "engine/core/search/stats.h"

#include <cstdio>

#include "engine/core/worker.h"

// Assigning a fresh object brings back each member's initialiser, so MaxPly restarts with the
// counters.
void TStat::Reset() {
  *this = TStat();
}

std::string KiloNodesText(int64_t nodes) {
  return std::to_string(nodes / 1000);
}

std::string NpsText(int64_t nodes, int64_t seconds) {
  if (seconds == 0) return "";
  return std::to_string(nodes / seconds) + " Nps";
}

namespace {
// Two is a minimum width: 5 gives "05", 100 stays "100".
std::string TwoDigits(int64_t v) {
  char b[24];
  std::snprintf(b, sizeof b, "%02lld", static_cast<long long>(v));
  return b;
}
}  // namespace

std::string ElapsedText(int64_t seconds) {
  return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

// Multiplying first keeps the fraction: 1 of 3 gives 100 / 3 = 33, where 1 / 3 * 100 would give 0.
std::string PercentText(int64_t a, int64_t b, const char* suffix) {
  if (b == 0) return "";
  return std::to_string(a * 100 / b) + "%" + suffix;
}

std::string StatisticsReport() {
  const TStat& s = Worker.Stat;
  std::string r;
  // With Nodes at 0 the percentage and its suffix vanish, but the comma before them stays.
  r += std::to_string(s.Nodes) + " nodes " + std::to_string(s.QuiescNodes) + " quiesc nodes" +
       ", " + PercentText(s.QuiescNodes, s.Nodes, " of quiesc nodes") + "\r\n";
  r += std::to_string(s.HashHits) + " hash hits, " + std::to_string(s.HashCutoffs) +
       " hash cutoffs" + ", " + PercentText(s.HashCutoffs, s.HashHits, " of hash cutoffs") + "\r\n";
  r += std::to_string(s.NullMoves) + " null moves, " + std::to_string(s.NullCutoffs) +
       " null move cutoffs" + ", " +
       PercentText(s.NullCutoffs, s.NullMoves, " of null move cutoffs") + "\r\n";
  r += std::to_string(s.CheckExtensions) + " check extensions" + "\r\n";
  r += std::to_string(s.Iids) + " IID " + std::to_string(s.PvNodes) + " PV nodes" + "\r\n";
  r += "futility cutoffs: " + std::to_string(s.FutilityCutoffs) +
       " Delta cutoffs: " + std::to_string(s.DeltaCutoffs) + "\r\n";
  r += "razoring: " + std::to_string(s.Razorings) + ", LMR: " + std::to_string(s.Lmrs);
  return r;
}
