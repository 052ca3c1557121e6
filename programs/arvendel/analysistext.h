#pragma once
// Arvendel's texts of the search's reports (CR LF line ends, as the panes keep them): the
// analysis pane's lines, the root progress text and the tree dump's lines.
#include <cstdint>
#include <string>

#include "engine/game/reports.h"

// The message of the engine's resignation.
inline constexpr const char* ArvendelResignText = "I resign";

// The announcement of a better root line: the line with its score, then the node and time
// line; the pane adds one more line end.
std::string AnnounceText(int depth, const std::string& line, int32_t score, int64_t nodes,
                         int64_t improvementSeconds, int64_t secondsNow);
// The root's progress text for move i of n.
std::string ProgressText(int depth, int i, int n, const std::string& move, int64_t nodes,
                         int64_t seconds);

// What a report puts in front of the analysis pane (empty: nothing).
std::string AnalysisPaneText(const TSearchReport& report);
// The progress pane's text of a RootMove report.
std::string ProgressPaneText(const TSearchReport& report);
// The tree dump's line of a TreeNode report: the depth counter, the moves and the score.
std::string TreeDumpText(const TSearchReport& report);
