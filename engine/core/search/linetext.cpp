/*
 * Builds lines in the worker's fixed slots: SetMoveThen puts a move before a copy of the line
 * below and takes over its marker, and Str turns the result into text.
 */
#include "engine/core/search/linetext.h"

#include <algorithm>
#include <cstring>

#include "engine/core/worker.h"

namespace {

TLineMove LineMove(const MoveRec& m) {
  return TLineMove{m.From, m.To, m.Promotion, m.Kind};
}
}  // namespace

std::string TLineText::Str() const {
  std::string s;
  s.reserve(size_t(Count) * 5 + size_t(MarkerLength));
  for (int i = 0; i < Count; ++i) {
    char c[4];
    CoordText(Moves[i].Move(), c);
    s.append(c, 4);
    s += ' ';
  }
  s.append(MarkerView());
  return s;
}

void TLineText::Set(std::string_view marker) {
  Count = 0;
  // No terminating zero is stored, so MarkerLength alone tells where the marker ends.
  MarkerLength = int32_t(std::min<size_t>(marker.size(), MaxMarker));
  std::memcpy(Marker, marker.data(), size_t(MarkerLength));
}

void TLineText::SetMoveThen(const MoveRec& move, const TLineText& below) {
  // `below` may be this very slot's neighbour but never this slot.
  const int32_t tail = std::min<int32_t>(below.Count, MaxMoves - 1);
  // Place 0 is left for the move: from a full line of 80, 79 are kept and the last is lost.
  std::memmove(Moves + 1, below.Moves, sizeof(TLineMove) * size_t(tail));
  Moves[0] = LineMove(move);
  Count = 1 + tail;
  MarkerLength = below.MarkerLength;
  std::memcpy(Marker, below.Marker, size_t(MarkerLength));
}

void TLineText::Append(const MoveRec& move) {
  if (Count < MaxMoves) Moves[Count++] = LineMove(move);
}

TLineText& LineText(int depth) {
  // Depths -36..36 take slots 0..72; all others share slot 73 and overwrite each other's line
  // there.
  if (depth < MinLineDepth || depth > MaxLineDepth)
    return Worker.LineTexts[MaxLineDepth - MinLineDepth + 1];
  return Worker.LineTexts[depth - MinLineDepth];
}

void CoordText(const MoveRec& move, char out[4]) {
  // The test keeps a square off the board from indexing SquareName.
  const char* from = OnBoard(move.From) ? SquareName[move.From] : "??";
  const char* to = OnBoard(move.To) ? SquareName[move.To] : "??";
  out[0] = from[0];
  out[1] = from[1];
  out[2] = to[0];
  out[3] = to[1];
}
