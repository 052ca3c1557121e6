/*
 * Turns a search report into one thinking line: depth, score, time, nodes and moves, parted by
 * single spaces.
 */
#include "wbengine/thinkingtext.h"

std::string ThinkingText(int depth, int32_t score, int64_t centiseconds, int64_t nodes,
                         const std::string& line) {
  return std::to_string(depth) + " " + std::to_string(score) + " " + std::to_string(centiseconds) +
         " " + std::to_string(nodes) + " " + line;
}

std::string WinBoardThinking(const TSearchReport& r) {
  // Reports of any other kind give an empty string.
  if (r.Kind != SearchEvent::NewLine && r.Kind != SearchEvent::FinalLine) return "";
  // The line carries centiseconds, so 1234 ms becomes 123; a null Line gives empty move text.
  return ThinkingText(r.Depth, r.Score, r.TimeMs / 10, r.Nodes, r.Line ? r.Line->Str() : "");
}
