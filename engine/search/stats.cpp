/*
 * Holds the search's global counters and turns counts and times into display text. The small
 * formatters return pieces that the larger reports join, and a rate or percentage with a zero
 * divisor becomes empty text. Only StatisticsReport reads the counters itself; the others work
 * from their arguments. All divisions are on integers, so fractions are dropped.
 */
#include "engine/search/stats.h"

#include <cstdio>

TStat Stat;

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
std::string TwoDigits(int64_t v) {
  char b[24];
  std::snprintf(b, sizeof b, "%02lld", static_cast<long long>(v));
  return b;
}
}  // namespace

// Minutes are not carried into hours and may grow past two digits: 125 seconds gives "02:05", 3725
// gives "62:05".
std::string ElapsedText(int64_t seconds) {
  return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

// Multiplying before dividing keeps the integer percentage: 50 of 200 gives 5000 / 200 = "25%",
// where 50 / 200 first would give 0.
std::string PercentText(int64_t a, int64_t b, const char* suffix) {
  if (b == 0) return "";
  return std::to_string(a * 100 / b) + "%" + suffix;
}

std::string StatisticsReport() {
  const TStat& s = Stat;
  std::string r;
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
  // The last row has no line end, unlike those above it.
  r += "razoring: " + std::to_string(s.Razorings) + ", LMR: " + std::to_string(s.Lmrs);
  return r;
}

std::string AnnounceText(int depth, const std::string& line, int32_t score, int64_t nodes,
                         int64_t improvementSeconds, int64_t secondsNow) {
  // The score follows the line directly, so the line must bring its own trailing blank, as
  // SetMoveThen leaves one after each move. The time shown is that of the improvement, while the
  // rate divides by the time now.
  return std::to_string(depth) + ". " + line + std::to_string(score) + "\r\n" + "   " +
         std::to_string(nodes) + " nodes in " + ElapsedText(improvementSeconds) + " " +
         NpsText(nodes, secondsNow) + "\r\n";
}

std::string ThinkingText(int depth, int32_t score, int64_t seconds, int64_t nodes,
                         const std::string& line) {
  // Whole seconds are written as hundredths, so 3 seconds prints as 300.
  return std::to_string(depth) + " " + std::to_string(score) + " " + std::to_string(seconds * 100) +
         " " + std::to_string(nodes) + " " + line;
}

std::string ProgressText(int depth, int i, int n, const std::string& move, int64_t nodes,
                         int64_t seconds) {
  std::string t = "Depth " + std::to_string(depth) + ", move " + std::to_string(i) + "/" +
                  std::to_string(n) + " " + move + "\r\n" + KiloNodesText(nodes) + " kNodes in " +
                  ElapsedText(seconds) + " ";
  if (seconds >= 1) t += "\r\n" + NpsText(nodes, seconds);
  return t + "\r\n";
}
