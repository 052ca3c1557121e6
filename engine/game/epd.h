#pragma once
// Lines of a test-suite file: a position's four FEN fields followed by operations such as
// `bm Qxf7+; am Nf3; id "name";`.
#include <string>
#include <string_view>
#include <vector>

// One line, read but not yet checked against its position.
struct TEpdRecord {
  std::string Fen;  // the four fields, then the half-move clock and the move number
  std::string Id;   // empty when the line has no id
  std::vector<std::string> BestMoves;   // the operands of bm, as written
  std::vector<std::string> AvoidMoves;  // the operands of am, as written
  int DirectMate = 0;                   // dm: the side to move mates in this many moves; 0 none
};

// Reads a line. The half-move clock and move number come from the hmvc and fmvn operations,
// or from two numbers right after the fourth field (a six-field FEN); otherwise 0 and 1.
// Operations the suites use for other purposes (c0, ce, pv, ...) are skipped. False with a
// one-line reason when the line has fewer than four fields, a bm or am without a move, a dm
// that is not a number from 1 to 99, or an unterminated string.
bool ParseEpdLine(std::string_view line, TEpdRecord* record, std::string* reason);
