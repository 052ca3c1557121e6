/*
 * Turns search reports into WinBoard thinking lines, moving mate scores beyond 100000 on either
 * side and leaving other scores unchanged.
 */
#include "programs/sablemir/winboard/thinkingtext.h"

#include "programs/sablemir/uci/ucitext.h"

namespace {
constexpr int32_t WinBoardMate = 100000;
}  // namespace

std::string ThinkingText(int depth, int32_t score, int64_t centiseconds, int64_t nodes,
                         const std::string& line) {
  return std::to_string(depth) + " " + std::to_string(score) + " " + std::to_string(centiseconds) +
         " " + std::to_string(nodes) + " " + line;
}

int32_t WinBoardScore(int depth, int32_t score) {
  const int mate = MateMoves(depth, score);
  if (mate > 0) return WinBoardMate + mate;
  // The mate count is already negative: -2 gives -100002.
  if (mate < 0) return -WinBoardMate + mate;
  return score;
}

std::string WinBoardThinking(const TSearchReport& r) {
  if (r.Kind != SearchEvent::NewLine && r.Kind != SearchEvent::FinalLine) return "";
  // Milliseconds are cut to whole centiseconds, so 1239 shows as 123.
  return ThinkingText(r.Depth, WinBoardScore(r.Depth, r.Score), r.TimeMs / 10, r.Nodes,
                      r.Line ? ThinkingLine(*r.Line) : "");
}
