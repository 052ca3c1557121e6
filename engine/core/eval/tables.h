#pragma once
// The evaluation's constant square tables. Each is written from white's point of view; black
// reads a vertically mirrored copy that BuildBlackTables fills.
#include <array>
#include <cstdint>

#include "engine/core/board/position.h"

// a1 <-> a8, e2 <-> e7. For an index of the board array (0..127) the rank bits flip; other
// values keep the arithmetic answer.
constexpr int MirrorSquare(int sq) {
  return (sq & ~0x7f) == 0 ? sq ^ 0x70 : 16 * (7 - sq / 16) + sq % 16;
}

// A square table for both colours: Of[White] as written, Of[Black] its mirror image.
struct SquareTable {
  int32_t Of[2][128] = {};
  // From 64 values in reading order: rank 8 first, files a..h.
  constexpr explicit SquareTable(const std::array<int16_t, 64>& rank8First) {
    for (int i = 0; i < 64; i++) Of[White][16 * (7 - i / 8) + i % 8] = rank8First[i];
  }
  int32_t operator()(int colour, int sq) const { return Of[colour][sq]; }
};

// Pawns.
extern SquareTable PawnCentreTable, SablemirPawnCentreTable, WeakPawnTable, PassedPawnTable,
    QueenSideStormTable, KingSideStormTable;
// Pieces.
extern SquareTable KnightTable, BishopTable, BishopPawnTable, RookTable, SablemirRookTable,
    RookLinkTable, RookOutpostTable, KnightOutpostTable, QueenDevelopmentTable, QueenCentreTable,
    SablemirQueenTable;
// King: the middle-game table is mirrored; the end-game tables serve both colours as written.
extern SquareTable KingMiddleTable;
extern const std::array<int32_t, 128> KingEndTable;
extern const std::array<int32_t, 128> KingAwayFromKingSideTable;
extern const std::array<int32_t, 128> KingAwayFromQueenSideTable;
// By the number of reachable empty squares, 0..14.
extern const int32_t BishopMobilityTable[15];
extern const int32_t RookMobilityTable[15];

// 1 for a light square (b1, a2, ...), 0 for a dark one and off the board.
extern const std::array<int32_t, 128> SquareColour;
