#include "engine/board/makemove.h"

#include "engine/board/legality.h"
#include "engine/board/movegen.h"

namespace {

void MovePiece(int from, int to) {
  const int slot = Position.Board[from];
  Position.Board[to] = int8_t(slot);
  Position.Board[from] = 0;
  Position.Piece(slot).Square = uint8_t(to);
}

// Counter cells of one colour: white cells are the even ones of each pair.
inline int8_t& Cell(int whiteCell, int colour) {
  return Position.Board[whiteCell + 1 - colour];
}

void RemovePiece(int sq) {
  Position.FiftyCount = 0;
  const int slot = Position.Board[sq];
  PieceEntry& e = Position.Piece(slot);
  const int c = e.Colour == White ? White : Black;
  switch (e.PieceType) {
    case Pawn:
      --Cell(WhitePawnCount, c);
      break;
    case Knight:
      --Cell(WhiteKnightCount, c);
      --Cell(WhitePieceUnits, c);
      break;
    case Bishop:
      --Cell(WhiteBishopCount, c);
      --Cell(WhitePieceUnits, c);
      break;
    case Rook:
      --Cell(WhiteRookCount, c);
      Cell(WhitePieceUnits, c) -= 2;
      break;
    case Queen:
      --Cell(WhiteQueenCount, c);
      Cell(WhitePieceUnits, c) -= 3;
      break;
    default:
      break;
  }
  e.Square = NoSquare;
  Position.Board[sq] = 0;
}

// The castling flag a move sets when it starts on, or lands on, one of these squares. A move
// that lands on a rook's corner sets the flag too, so that a rook captured there can never be
// replaced by another rook that then castles.
void SetMovedFlags(int from, int to) {
  int8_t* b = Position.Board;
  switch (from) {
    case 0:
      b[WhiteQueenRookMoved] = 1;
      break;
    case 4:
      b[WhiteKingMoved] = 1;
      break;
    case 7:
      b[WhiteKingRookMoved] = 1;
      break;
    case 112:
      b[BlackQueenRookMoved] = 1;
      break;
    case 116:
      b[BlackKingMoved] = 1;
      break;
    case 119:
      b[BlackKingRookMoved] = 1;
      break;
    default:
      break;
  }
  switch (to) {
    case 0:
      b[WhiteQueenRookMoved] = 1;
      break;
    case 7:
      b[WhiteKingRookMoved] = 1;
      break;
    case 112:
      b[BlackQueenRookMoved] = 1;
      break;
    case 119:
      b[BlackKingRookMoved] = 1;
      break;
    default:
      break;
  }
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
  if (move.Kind == EnPassant) RemovePiece(white ? move.To - 16 : move.To + 16);
  SetMovedFlags(move.From, move.To);
  switch (move.Kind) {
    case CaptureMove:
    case CapturePromotion:
      RemovePiece(move.To);
      break;
    case Castling:
      switch (move.To) {
        case 6:
          MovePiece(7, 5);
          break;
        case 2:
          MovePiece(0, 3);
          break;
        case 118:
          MovePiece(119, 117);
          break;
        case 114:
          MovePiece(112, 115);
          break;
        default:
          break;
      }
      break;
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
    --Cell(WhitePawnCount, c);
    switch (move.Promotion) {
      case Knight:
        ++Cell(WhiteKnightCount, c);
        ++Cell(WhitePieceUnits, c);
        break;
      case Bishop:
        ++Cell(WhiteBishopCount, c);
        ++Cell(WhitePieceUnits, c);
        break;
      case Rook:
        ++Cell(WhiteRookCount, c);
        Cell(WhitePieceUnits, c) += 2;
        break;
      default:
        ++Cell(WhiteQueenCount, c);
        Cell(WhitePieceUnits, c) += 3;
        break;
    }
    Position.Piece(slot).PieceType = int8_t(move.Promotion);
  }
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
