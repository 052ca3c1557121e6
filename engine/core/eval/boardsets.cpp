/*
 * Builds the bit sets that one evaluation's terms share. FillBoardSets uses shifts and table
 * look-ups on the occupancy, pawn sets and king squares the position keeps, so those must be
 * current first. BoardSetsAreCurrent rebuilds the occupied and pawn-attack sets from the board
 * cells instead, so the two ways check each other.
 */
#include "engine/core/eval/boardsets.h"

#include <cstring>

#include "engine/core/board/position.h"
#include "engine/core/eval/teval.h"

namespace {

// The edge files are masked off before a shift because bits wrap round the board: a white pawn on
// h2 (bit 15) shifted by 9 would land on a4 (bit 24).
constexpr uint64_t FileA = 0x0101010101010101ull;
constexpr uint64_t FileH = FileA << 7;

}  // namespace

void FillBoardSets() {
  const uint64_t white = Worker.Position.PawnSet[White], black = Worker.Position.PawnSet[Black];
  Worker.BoardSets.Occupied = Worker.Position.Occupancy[White] | Worker.Position.Occupancy[Black];
  // White's pawns attack up the board, black's down; none past the a and h files.
  Worker.BoardSets.PawnAttacks[White] = ((white & ~FileA) << 7) | ((white & ~FileH) << 9);
  Worker.BoardSets.PawnAttacks[Black] = ((black & ~FileH) >> 7) | ((black & ~FileA) >> 9);
  const int wk = WhiteKingSquare(), bk = BlackKingSquare();
  Worker.BoardSets.SliderZone[White] = Eval->KingZoneDownBits[bk];
  Worker.BoardSets.SliderZone[Black] = Eval->KingZoneUpBits[wk];
  Worker.BoardSets.KnightZone[White] = Eval->KingZoneUpBits[bk];
  Worker.BoardSets.KnightZone[Black] = Eval->KingZoneDownBits[wk];
}

bool BoardSetsAreCurrent() {
  TBoardSets board = Worker.BoardSets;  // the zones are copied from the tables
  board.Occupied = board.PawnAttacks[White] = board.PawnAttacks[Black] = 0;
  for (int sq = 0; sq < 128; sq++) {
    if (!OnBoard(sq) || Worker.Position.Board[sq] == 0) continue;
    const PieceEntry& e = Worker.Position.At(sq);
    board.Occupied |= uint64_t(1) << (RankOf(sq) * 8 + FileOf(sq));
    if (e.PieceType != Pawn) continue;
    // The squares the pawn attacks, one square ahead diagonally.
    for (int d : {15, 17}) {
      const int x = e.Colour == White ? sq + d : sq - d;
      if (OnBoard(x)) board.PawnAttacks[e.Colour] |= uint64_t(1) << (RankOf(x) * 8 + FileOf(x));
    }
  }
  // Comparing raw bytes works because the struct holds only uint64_t values, without padding.
  return std::memcmp(&board, &Worker.BoardSets, sizeof board) == 0 && SquareSetsAreCurrent();
}
