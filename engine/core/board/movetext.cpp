/*
 * Turns moves into text and coordinate text back into a move, reading the board as it stands
 * before the move. Parsing, and the algebraic text of a piece move, run GenerateMoves, which
 * refills Worker.MoveList, so a caller cannot count on that list staying as it was.
 */
#include "engine/core/board/movetext.h"

#include <cstring>

#include "engine/core/board/movegen.h"

std::string MoveToCoord(const MoveRec& move) {
  return std::string(SquareName[move.From]) + SquareName[move.To];
}

// Only on-board squares have two-character names, so the off-board placeholders are skipped.
// "e2e4" gives from 20 and to 52. A shorter text leaves to at NoSquare, and characters after the
// fourth are not looked at.
MoveRec ParseMove(const std::string& text) {
  MoveRec result{NoSquare, NoSquare, 0, 0, 0};
  int from = NoSquare, to = NoSquare;
  for (int i = 0; i < 120; ++i) {
    const char* name = SquareName[i];
    if (std::strlen(name) != 2) continue;
    if (text.size() >= 2 && text.compare(0, 2, name) == 0) from = i;
    if (text.size() >= 4 && text.compare(2, 2, name) == 0) to = i;
  }
  GenerateMoves();
  for (int i = 1; i <= Worker.MoveList.Count; ++i) {
    const MoveRec& m = Worker.MoveList.Moves[i];
    if (m.From == from && m.To == to) return m;
  }
  return result;
}

std::string SanPieceLetter(int square) {
  const PieceEntry& e = Worker.Position.At(square);
  if (e.Square == NoSquare || e.PieceType == Pawn) return "";
  return std::string(1, PieceLetters[e.PieceType]);
}

std::string Disambiguation(const TMoveList& moves, const MoveRec& move) {
  const int type = Worker.Position.At(move.From).PieceType;
  bool twin = false, sharesFile = false, sharesRank = false;
  for (int i = 1; i <= moves.Count; ++i) {
    const MoveRec& m = moves.Moves[i];
    if (m.To != move.To || m.From == move.From) continue;
    if (Worker.Position.At(m.From).PieceType != type) continue;
    twin = true;
    // The flags collect over all twins. With queens on a1, a5 and e1 that all reach e5, the a1
    // queen shares its file with one and its rank with the other, so it needs "a1".
    sharesFile |= FileOf(m.From) == FileOf(move.From);
    sharesRank |= RankOf(m.From) == RankOf(move.From);
  }
  if (!twin) return "";
  const char* from = SquareName[move.From];
  if (!sharesFile) return std::string(1, from[0]);
  if (!sharesRank) return std::string(1, from[1]);
  return from;
}

std::string MoveToSan(const MoveRec& move) {
  if (move.Kind == Castling) return FileOf(move.To) == 6 ? "0-0" : "0-0-0";
  const int moverType = Worker.Position.At(move.From).PieceType;
  std::string capture;
  // En passant lands on an empty square, so only the move's kind shows the capture.
  if (Worker.Position.Board[move.To] != 0 || move.Kind == EnPassant) {
    capture = "x";
    if (moverType == Pawn) capture = std::string(1, SquareName[move.From][0]) + "x";
  }
  std::string disambiguation;
  if (moverType != Pawn) {
    GenerateMoves();
    disambiguation = Disambiguation(Worker.MoveList, move);
  }
  return SanPieceLetter(move.From) + disambiguation + capture + SquareName[move.To];
}
