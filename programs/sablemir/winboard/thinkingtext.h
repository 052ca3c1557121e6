#pragma once
// Sablemir's WinBoard texts of the search's reports: the thinking line and the resignation.
#include <cstdint>
#include <string>

#include "engine/core/search/report.h"

inline constexpr const char* WinBoardResignText = "resign";

// The thinking line: depth, score, centiseconds, nodes, line.
std::string ThinkingText(int depth, int32_t score, int64_t centiseconds, int64_t nodes,
                         const std::string& line);
// The score as WinBoard shows it: a mate in N moves as 100000 + N, mated in N as -100000 - N.
int32_t WinBoardScore(int depth, int32_t score);
// The thinking line of a NewLine or FinalLine report; empty for every other event.
std::string WinBoardThinking(const TSearchReport& report);
