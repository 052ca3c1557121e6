#pragma once
// The principal line found below each depth counter, as text ("e2e4 e7e5 [hash] "). Fixed
// buffers, so that building a line inside the search allocates nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/board/position.h"

// Room for the longest line the depth counters allow (73 moves of five characters) and a
// marker; a longer text is cut.
struct TLineText {
  static constexpr int Capacity = 400;
  char Text[Capacity];
  int32_t Length = 0;

  std::string_view View() const { return {Text, size_t(Length)}; }
  std::string Str() const { return std::string(View()); }
  void Set(std::string_view s);
  // This text := the move's coordinate text, a blank, then the line below.
  void SetMoveThen(const MoveRec& move, const TLineText& below);
};

constexpr int MinLineDepth = -36;
constexpr int MaxLineDepth = 36;

// LineText(d) is the line below depth counter d; counters outside -36..36 share a spare slot.
TLineText& LineText(int depth);

// "e2e4": from-square and to-square names, no promotion letter, into a 4-character buffer.
void CoordText(const MoveRec& move, char out[4]);
