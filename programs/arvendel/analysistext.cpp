/*
 * Turns search reports into the text of the analysis pane, the progress pane and the tree dump.
 * The report functions unpack a report, cut its milliseconds to whole seconds and pass the values
 * to AnnounceText or ProgressText, which do the layout. Nothing is kept between calls.
 */
#include "programs/arvendel/analysistext.h"

namespace {

std::string MoveText(const MoveRec& m) {
  // CoordText writes four characters and no terminating zero, so the string is built with an
  // explicit length.
  char c[4];
  CoordText(m, c);
  return std::string(c, 4);
}

std::string LineOf(const TSearchReport& r) {
  // A report without a line gives empty text instead of following a null pointer.
  return r.Line ? r.Line->Str() : std::string();
}

}  // namespace

std::string AnnounceText(int depth, const std::string& line, int32_t score, int64_t nodes,
                         int64_t improvementSeconds, int64_t secondsNow) {
  return std::to_string(depth) + ". " + line + std::to_string(score) + "\r\n" + "   " +
         std::to_string(nodes) + " nodes in " + ElapsedText(improvementSeconds) + " " +
         NpsText(nodes, secondsNow) + "\r\n";
}

std::string ProgressText(int depth, int i, int n, const std::string& move, int64_t nodes,
                         int64_t seconds) {
  std::string t = "Depth " + std::to_string(depth) + ", move " + std::to_string(i) + "/" +
                  std::to_string(n) + " " + move + "\r\n" + KiloNodesText(nodes) + " kNodes in " +
                  ElapsedText(seconds) + " ";
  // The rate gets its own row only from the first full second on, which also keeps the divisor
  // above zero.
  if (seconds >= 1) t += "\r\n" + NpsText(nodes, seconds);
  return t + "\r\n";
}

std::string AnalysisPaneText(const TSearchReport& r) {
  const std::string depth = std::to_string(r.Depth);
  switch (r.Kind) {
    case SearchEvent::NewLine:
      return AnnounceText(r.Depth, LineOf(r), r.Score, r.Nodes, r.TimeMs / 1000, r.NowMs / 1000) +
             "\r\n";
    case SearchEvent::Candidate:
      return depth + ". " + MoveText(r.Move) + " [candidate] \r\n";
    case SearchEvent::FirstMoveFailedLow:
      return "[failed low on the first move] " + MoveText(r.Move) + " " + std::to_string(r.Score) +
             "\r\n";
    case SearchEvent::FailLow:
      return "Fail low\r\n";
    // Other kinds, such as Started and RootMove, add nothing to this pane.
    default:
      return "";
  }
}

std::string ProgressPaneText(const TSearchReport& r) {
  return ProgressText(r.Depth, r.MoveNumber, r.MoveCount, MoveText(r.Move), r.Nodes,
                      r.NowMs / 1000);
}

std::string TreeDumpText(const TSearchReport& r) {
  return std::to_string(r.Depth) + " " + LineOf(r) + std::to_string(r.Score) + "\r\n";
}
