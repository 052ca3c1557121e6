/*
 * Writes the position as one line: the placement from a8 to h1, the side to move, the castling
 * rights and the en passant square. Since the text serves as a lookup key, a change to any
 * character, even in an unusual field, stops it from matching stored records.
 */
#include "engine/core/board/posstring.h"

#include "engine/core/board/movegen.h"
#include "engine/core/board/position.h"

namespace {

// For occupied squares only: an empty one has the letter '.' and no colour, and the lower-case
// shift would turn it into 'N'.
char PieceChar(int sq) {
  const PieceEntry& e = Worker.Position.At(sq);
  const char letter = PieceLetters[e.PieceType];
  return e.Colour == White ? letter : char(letter - 'A' + 'a');
}

// Each colour writes its own part, so two kings that have moved give "--" rather than a single
// dash.
std::string CastlingField() {
  const int8_t* b = Worker.Position.Board;
  std::string field;
  if (b[WhiteKingMoved] == 1 || (b[WhiteKingRookMoved] == 1 && b[WhiteQueenRookMoved] == 1)) {
    field += '-';
  } else {
    if (b[WhiteKingRookMoved] == 0) field += 'K';
    if (b[WhiteQueenRookMoved] == 0) field += 'Q';
  }
  // The black part looks at the white queen-side flag: stored book keys depend on it.
  if (b[BlackKingMoved] == 1 || (b[BlackKingRookMoved] == 1 && b[WhiteQueenRookMoved] == 1)) {
    field += '-';
  } else {
    if (b[BlackKingRookMoved] == 0) field += 'k';
    if (b[BlackQueenRookMoved] == 0) field += 'q';
  }
  return field;
}

}  // namespace

std::string PositionString() {
  std::string text;
  int empty = 0;
  auto flush = [&] {
    if (empty > 0) text += std::to_string(empty);
    empty = 0;
  };
  // Counting down visits the ranks from 8 to 1 but the files from h to a; FileMirror turns the
  // files round. So n = 119 reads a8 (112), and n = 112 reads h8, which ends the rank.
  for (int n = 127; n >= 0; --n) {
    if (!OnBoard(n)) continue;
    const int sq = FileMirror[n];
    if (Worker.Position.Board[sq] == 0) {
      ++empty;
    } else {
      flush();
      text += PieceChar(sq);
    }
    if (n == 112 || n == 96 || n == 80 || n == 64 || n == 48 || n == 32 || n == 16) {
      flush();
      text += '/';
    }
  }
  text += Worker.Position.SideToMove == 1 ? " w " : " b ";
  text += CastlingField();
  // An EpSquare that is set but fails this test is written as "-".
  if (EpCapturePossible()) {
    text += ' ';
    text += SquareName[Worker.Position.EpSquare];
  } else {
    text += " -";
  }
  return text;
}
