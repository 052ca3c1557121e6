#include "engine/search/linetext.h"

#include <algorithm>
#include <cstring>

namespace {
// Slots -36..36, then one spare slot for a counter outside that range.
TLineText lines[MaxLineDepth - MinLineDepth + 2];
}  // namespace

void TLineText::Set(std::string_view s) {
  Length = int32_t(std::min<size_t>(s.size(), Capacity));
  std::memcpy(Text, s.data(), size_t(Length));
}

void TLineText::SetMoveThen(const MoveRec& move, const TLineText& below) {
  char head[5];
  CoordText(move, head);
  head[4] = ' ';
  // `below` may be this very slot's neighbour but never this slot; copy the tail first.
  const int32_t tail = std::min<int32_t>(below.Length, Capacity - 5);
  std::memmove(Text + 5, below.Text, size_t(tail));
  std::memcpy(Text, head, 5);
  Length = 5 + tail;
}

TLineText& LineText(int depth) {
  // Counter -36 has slot 0, 36 has slot 72; the spare is slot 73.
  if (depth < MinLineDepth || depth > MaxLineDepth) return lines[MaxLineDepth - MinLineDepth + 1];
  return lines[depth - MinLineDepth];
}

// Writes no terminating zero, so the reader must give the length, as Str does.
void CoordText(const MoveRec& move, char out[4]) {
  const char* from = OnBoard(move.From) ? SquareName[move.From] : "??";
  const char* to = OnBoard(move.To) ? SquareName[move.To] : "??";
  out[0] = from[0];
  out[1] = from[1];
  out[2] = to[0];
  out[3] = to[1];
}
