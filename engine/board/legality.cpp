#include "engine/board/legality.h"

#include "engine/board/lines.h"
#include "engine/board/makemove.h"
#include "engine/board/movegen.h"

namespace {

// A move that is neither the king's nor an en-passant capture, made while the king is not
// attacked, can only expose the king along the line from the king through its from-square:
// the king is then attacked exactly when the first piece beyond on that line, with the mover
// on its new square, is an enemy slider that moves along it.
bool OpensNoLine(const MoveRec& move, int king, bool white) {
  const int step = Lines.Step[move.From - king + 119];
  if (step == 0) return true;
  const int8_t* b = Position.Board;
  for (int t = king + step; OnBoard(t); t += step) {
    if (t == move.To) return true;
    if (t == move.From || b[t] == 0) continue;
    const int slot = b[t];
    if (white ? slot > 0 : slot < 0) return true;  // an own piece still shields the king
    const int type = Position.Piece(slot).PieceType;
    const bool slider = type == Bishop || type == Rook || type == Queen;
    return !(slider && (Lines.Attackers[king - t + 119] & AttackerBitOf(type, 0)) != 0);
  }
  return true;
}

// Places the move's pieces on the board cells (and the king's and a captured piece's list
// entries) that the attack test reads, asks it, and puts everything back.
bool KingSafeAfter(const MoveRec& move, int king, bool white) {
  int8_t* b = Position.Board;
  const int from = move.From, to = move.To;
  const int mover = b[from], target = b[to];
  int capturedSquare = NoSquare;
  if (move.Kind == EnPassant)
    capturedSquare = white ? to - 16 : to + 16;
  else if (target != 0)
    capturedSquare = to;
  const int captured = capturedSquare == NoSquare ? 0 : b[capturedSquare];
  int rookFrom = NoSquare, rookTo = NoSquare;
  if (move.Kind == Castling) {
    switch (to) {
      case 6:
        rookFrom = 7, rookTo = 5;
        break;
      case 2:
        rookFrom = 0, rookTo = 3;
        break;
      case 118:
        rookFrom = 119, rookTo = 117;
        break;
      case 114:
        rookFrom = 112, rookTo = 115;
        break;
      default:
        break;
    }
  }
  const int rook = rookFrom == NoSquare ? 0 : b[rookFrom];
  const int rookTarget = rookTo == NoSquare ? 0 : b[rookTo];

  if (captured != 0) {
    b[capturedSquare] = 0;
    Position.Piece(captured).Square = NoSquare;
  }
  b[from] = 0;
  b[to] = int8_t(mover);
  if (rookFrom != NoSquare) {
    b[rookFrom] = 0;
    b[rookTo] = int8_t(rook);
  }
  const int kingNow = from == king ? to : king;
  const bool safe = !IsSquareAttacked(white ? Black : White, kingNow, true);
  if (rookFrom != NoSquare) {
    b[rookTo] = int8_t(rookTarget);
    b[rookFrom] = int8_t(rook);
  }
  b[to] = int8_t(target);
  b[from] = int8_t(mover);
  if (captured != 0) {
    b[capturedSquare] = int8_t(captured);
    Position.Piece(captured).Square = uint8_t(capturedSquare);
  }
  return safe;
}

// The mover's king is capturable after a full make of the move; the stacks' slot above the
// current ply is put back afterwards.
bool MadeMoveIsIllegal(const MoveRec& move) {
  const TPosition saved = PositionStack[Ply + 1];
  const MoveRec savedMove = MoveHistory[Ply + 1];
  const bool white = Position.SideToMove == 1;
  MakeMove(move);
  const bool illegal =
      IsSquareAttacked(Position.SideToMove, white ? WhiteKingSquare() : BlackKingSquare(), true);
  UnmakeMove();
  PositionStack[Ply + 1] = saved;
  MoveHistory[Ply + 1] = savedMove;
  return illegal;
}

bool DecideLegal(const MoveRec& move, bool inCheck) {
  const bool white = Position.SideToMove == 1;
  const int king = white ? WhiteKingSquare() : BlackKingSquare();
  // Without a king on the board (a set-up position) the full make decides.
  if (!OnBoard(king) || !OnBoard(move.From) || !OnBoard(move.To)) return !MadeMoveIsIllegal(move);
  if (!inCheck && move.From != king && move.Kind != EnPassant)
    return OpensNoLine(move, king, white);
  return KingSafeAfter(move, king, white);
}

}  // namespace

bool IsLegalMove(const MoveRec& move, bool inCheck) {
  const bool legal = DecideLegal(move, inCheck);
#ifdef ENGINE_CHECKS
  if (legal == MadeMoveIsIllegal(move)) __builtin_trap();
#endif
  return legal;
}
