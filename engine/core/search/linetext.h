#pragma once
// The principal line found below each depth counter: its moves and the marker that ends it
// ("[rep] ", "[hash] " or "[hash]"). Fixed buffers, so that building a line inside the search
// allocates nothing; Str() gives the line as text ("e2e4 e7e5 [hash] ").
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/board/positiontypes.h"

// One move of a line: the squares, the promotion piece and the kind of the generated move.
struct TLineMove {
  uint8_t From, To, Promotion, Kind;

  MoveRec Move() const { return MoveRec{From, To, Promotion, Kind, 0}; }
};

// Room for the longest line the depth counters allow (73 moves) and a marker; a longer line
// loses its last moves.
struct TLineText {
  static constexpr int MaxMoves = 80;
  static constexpr int MaxMarker = 8;
  TLineMove Moves[MaxMoves];
  int32_t Count = 0;
  char Marker[MaxMarker];
  int32_t MarkerLength = 0;

  std::string_view MarkerView() const { return {Marker, size_t(MarkerLength)}; }
  // Each move's coordinate text and a blank, then the marker.
  std::string Str() const;
  void Clear() { Count = MarkerLength = 0; }
  // No moves, only the text (a marker; cut to MaxMarker characters).
  void Set(std::string_view marker);
  // This line := the move, then the line below.
  void SetMoveThen(const MoveRec& move, const TLineText& below);
  // The move added at the end (dropped when the line is full).
  void Append(const MoveRec& move);
};

constexpr int MinLineDepth = -36;
constexpr int MaxLineDepth = 36;

// LineText(d) is the line below depth counter d; counters outside -36..36 share a spare slot.
TLineText& LineText(int depth);

// "e2e4": from-square and to-square names, no promotion letter, into a 4-character buffer.
void CoordText(const MoveRec& move, char out[4]);
