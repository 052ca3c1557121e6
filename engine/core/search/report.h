#pragma once
// What the search tells its host, as facts: one report per event, which each program turns
// into its own text (the WinBoard thinking line, the UCI "info" line, the window's analysis
// pane, progress text and tree dump).
#include <cstdint>

#include "engine/core/board/position.h"
#include "engine/core/search/linetext.h"

enum class SearchEvent : uint8_t {
  Started,             // a search begins (the analysis pane is emptied)
  RootMove,            // root move MoveNumber of MoveCount is about to be searched
  NewLine,             // the root accepted a better line above alpha
  Candidate,           // a later root move beat the best one's null-window test
  FirstMoveFailedLow,  // the first root move scored at or below alpha
  FailLow,             // an iteration failed low and is searched again with the full window
  FinalLine,           // the search ended by time: the last line announced, once more
  TreeNode,            // the tree dump: a better move at a node, with the moves leading to it
};

// Score, line and counts of one event. Scores are centipawns from the root's side to move
// (MateBase and the depth counters mark mates, see search.h); times are milliseconds from the
// search start.
struct TSearchReport {
  SearchEvent Kind = SearchEvent::NewLine;
  int32_t Depth = 0;   // the iteration (TreeNode: the node's depth counter)
  int32_t Score = 0;   // NewLine, FinalLine, FirstMoveFailedLow, TreeNode
  int64_t Nodes = 0;   // the node counter at the event
  int64_t TimeMs = 0;  // at the line's improvement (FinalLine: the last iteration's end)
  int64_t NowMs = 0;   // at the event
  const TLineText* Line = nullptr;  // NewLine, FinalLine: the line; TreeNode: the moves to it
  MoveRec Move{};                   // RootMove, Candidate, FirstMoveFailedLow: the root move
  int32_t MoveNumber = 0;           // RootMove: 1..MoveCount
  int32_t MoveCount = 0;
  int32_t SelDepth = 0;   // the deepest ply reached; 0 when not counted
  int32_t MultiPv = 1;    // the rank of the line when several are searched
  int32_t HashFull = -1;  // per mille of the table in use; -1 when not counted
};
