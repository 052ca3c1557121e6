/*
 * Makes moves on the global Position and takes them back by copying. MakeMove changes the position
 * in place, then stores the result and the move at the new ply; UnmakeMove steps down a ply and
 * copies the position stored there. So PositionStack[Ply] must hold the current position before a
 * move is made. Legality is not tested while making a move.
 */
#include "engine/board/makemove.h"

#include "engine/board/castling.h"
#include "engine/board/legality.h"
#include "engine/board/movegen.h"

namespace {

// A piece on the target must have gone through RemovePiece first, or its list entry would still
// name the square.
void MovePiece(int from, int to) {
  const int slot = Position.Board[from];
  Position.Board[to] = int8_t(slot);
  Position.Board[from] = 0;
  Position.Piece(slot).Square = uint8_t(to);
}

// The counters of one piece type and colour change by delta: its count cell (white cells are
// the even ones of each pair) and the piece units, at 1 a minor piece, 2 a rook, 3 a queen.
void CountPiece(int type, int colour, int delta) {
  static constexpr int CountCell[7] = {
      0, WhitePawnCount, WhiteKnightCount, WhiteBishopCount, WhiteRookCount, WhiteQueenCount, 0};
  static constexpr int Units[7] = {0, 0, 1, 1, 2, 3, 0};
  if (CountCell[type] == 0) return;  // kings are not counted
  int8_t* b = Position.Board;
  // 1 - colour picks the cell of the pair, 0 for White and 1 for Black. Losing a black rook takes
  // 1 from its count and 2 from Black's units.
  b[CountCell[type] + 1 - colour] += delta;
  b[WhitePieceUnits + 1 - colour] += delta * Units[type];
}

void RemovePiece(int sq) {
  // MakeMove has already counted the move by now, so this reset has the last word for captures.
  Position.FiftyCount = 0;
  const int slot = Position.Board[sq];
  PieceEntry& e = Position.Piece(slot);
  CountPiece(e.PieceType, e.Colour == White ? White : Black, -1);
  e.Square = NoSquare;
  Position.Board[sq] = 0;
}

// The castling flags a move sets by its from-square and its to-square (see CornerFlag).
void SetMovedFlags(int from, int to) {
  int8_t* b = Position.Board;
  if (const int cell = KingFlag(from)) b[cell] = 1;
  if (const int cell = CornerFlag(from)) b[cell] = 1;
  // A capture on a corner ends castling with the rook there, although that rook never moved.
  if (const int cell = CornerFlag(to)) b[cell] = 1;
}

#ifdef ENGINE_CHECKS
[[noreturn]] void InconsistentPosition() {
  __builtin_trap();
}
inline void CheckPosition() {
  if (!PositionIsConsistent()) InconsistentPosition();
}
#else
inline void CheckPosition() {}
#endif

}  // namespace

void MakeMove(const MoveRec& move) {
  ++Ply;
  Position.EpSquare = NoSquare;
  const bool white = Position.SideToMove == 1;
  if (Position.At(move.From).PieceType == Pawn)
    Position.FiftyCount = 0;
  else if (Position.FiftyCount < 255)  // saturates: a very long game keeps its verdict
    ++Position.FiftyCount;
  // The captured pawn stands one rank behind the target: a white pawn landing on f6 (85) removes
  // the one on f5 (69).
  if (move.Kind == EnPassant) RemovePiece(white ? move.To - 16 : move.To + 16);
  SetMovedFlags(move.From, move.To);
  switch (move.Kind) {
    case CaptureMove:
    case CapturePromotion:
      RemovePiece(move.To);
      break;
    case Castling: {
      const RookShift rook = CastlingRook(move.To);
      if (rook.From != NoSquare) MovePiece(rook.From, rook.To);
      break;
    }
    case DoubleStep:
      Position.EpSquare = uint8_t(white ? move.To - 16 : move.To + 16);
      break;
    default:
      break;
  }
  MovePiece(move.From, move.To);
  if (move.Kind == PromotionMove || move.Kind == CapturePromotion) {
    const int slot = Position.Board[move.To];
    const int c = Position.Piece(slot).Colour;
    CountPiece(Pawn, c, -1);
    const int piece =
        move.Promotion >= Knight && move.Promotion <= Rook ? int(move.Promotion) : int(Queen);
    CountPiece(piece, c, +1);
    Position.Piece(slot).PieceType = int8_t(move.Promotion);
  }
  // The side changes before the copy, so the stored position is complete and UnmakeMove has
  // nothing to adjust.
  SwitchSide();
  PositionStack[Ply] = Position;
  MoveHistory[Ply] = move;
  CheckPosition();
}

void UnmakeMove() {
  --Ply;
  Position = PositionStack[Ply];
  CheckPosition();
}

// The right to capture en passant lapses as after a real move. MoveHistory gets no entry for this
// ply.
void MakeNullMove() {
  ++Ply;
  SwitchSide();
  Position.EpSquare = NoSquare;
  PositionStack[Ply] = Position;
}

int CountLegalMoves() {
  GenerateMoves();
  const TLegality facts = PositionLegality();
  int legal = 0;
  for (int i = 1; i <= MoveList.Count; ++i) legal += IsLegalMove(MoveList.Moves[i], facts);
  return legal;
}
