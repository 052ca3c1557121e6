#include "engine/core/board/legality.h"

#include "engine/core/board/castling.h"
#include "engine/core/board/lines.h"
#include "engine/core/board/makemove.h"
#include "engine/core/board/movegen.h"

namespace {

// A move that is neither the king's nor an en-passant capture, made while the king is not
// attacked, can only expose the king along the line from the king through its from-square,
// and only when the mover was pinned there: it is then legal exactly when it stays on that
// line (between the king and the pinner, or on the pinner's square).
bool KeepsPinLine(const MoveRec& move, const TLegality& facts) {
  for (int i = 0; i < facts.PinCount; ++i)
    if (facts.PinnedSquare[i] == move.From)
      return Lines.Step[move.To - facts.King + 119] == facts.PinStep[i];
  return true;
}

// Places the move's pieces on the board cells that the attack test reads (and takes a
// captured piece off the list), asks it about the king's new square, and puts all back.
bool KingSafeAfter(const MoveRec& move, int king, bool white) {
  int8_t* b = Worker.Position.Board;
  const int from = move.From, to = move.To;
  const int mover = b[from], target = b[to];
  int capturedSquare = NoSquare;
  if (move.Kind == EnPassant)
    capturedSquare = white ? to - 16 : to + 16;
  else if (target != 0)
    capturedSquare = to;
  const int captured = capturedSquare == NoSquare ? 0 : b[capturedSquare];
  const RookShift shift = move.Kind == Castling ? CastlingRook(to) : RookShift{NoSquare, NoSquare};
  const int rookFrom = shift.From, rookTo = shift.To;
  const int rook = rookFrom == NoSquare ? 0 : b[rookFrom];
  const int rookTarget = rookTo == NoSquare ? 0 : b[rookTo];

  if (captured != 0) {
    b[capturedSquare] = 0;
    Worker.Position.Piece(captured).Square = NoSquare;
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
    Worker.Position.Piece(captured).Square = uint8_t(capturedSquare);
  }
  return safe;
}

// The mover's king is capturable after a full make of the move; the stacks' slot above the
// current ply is put back afterwards.
bool MadeMoveIsIllegal(const MoveRec& move) {
  const TPosition saved = Worker.PositionStack[Worker.Ply + 1];
  const MoveRec savedMove = Worker.MoveHistory[Worker.Ply + 1];
  const bool white = Worker.Position.SideToMove == 1;
  MakeMove(move);
  const bool illegal = IsSquareAttacked(Worker.Position.SideToMove,
                                        white ? WhiteKingSquare() : BlackKingSquare(), true);
  UnmakeMove();
  Worker.PositionStack[Worker.Ply + 1] = saved;
  Worker.MoveHistory[Worker.Ply + 1] = savedMove;
  return illegal;
}

bool DecideLegal(const MoveRec& move, const TLegality& facts) {
  const int king = facts.King;
  // Without a king on the board (a set-up position) the full make decides.
  if (!OnBoard(king) || !OnBoard(move.From) || !OnBoard(move.To)) return !MadeMoveIsIllegal(move);
  if (!facts.InCheck && move.From != king && move.Kind != EnPassant)
    return KeepsPinLine(move, facts);
  return KingSafeAfter(move, king, Worker.Position.SideToMove == 1);
}

}  // namespace

// One pass over the enemy pieces finds both the attacks on the king and the pins: a piece
// that can reach the king's square attacks it when nothing stands between, and pins the one
// own piece that does.
TLegality PositionLegality() {
  TLegality facts;
  const bool white = Worker.Position.SideToMove == 1;
  const int king = white ? WhiteKingSquare() : BlackKingSquare();
  facts.King = king;
  facts.PinCount = 0;
  facts.Attention = ~uint64_t(0);
  if (!OnBoard(king)) {
    facts.InCheck = InCheck();
    return facts;
  }
  const int8_t* b = Worker.Position.Board;
  const PieceEntry* enemy = &Worker.Position.PieceList[white ? 0 : 17];
  const uint8_t pawnBit = white ? BlackPawnBit : WhitePawnBit;
  bool inCheck = false;
  for (int i = 0; i < 16; ++i) {
    const PieceEntry& e = enemy[i];
    if (e.Square == NoSquare) continue;
    const uint8_t kinds = Lines.Attackers[king - e.Square + 119];
    if (kinds == 0) continue;
    switch (e.PieceType) {
      case Pawn:
        if (kinds & pawnBit) inCheck = true;
        break;
      case Knight:
        if (kinds & KnightBit) inCheck = true;
        break;
      case King:
        if (kinds & KingBit) inCheck = true;
        break;
      case Bishop:
      case Rook:
      case Queen: {
        if ((kinds & AttackerBitOf(e.PieceType, 0)) == 0) break;
        const int step = Lines.Step[e.Square - king + 119];
        int shield = NoSquare;
        bool blocked = false;
        for (int t = king + step; t != e.Square; t += step) {
          if (b[t] == 0) continue;
          if (shield != NoSquare || (white ? b[t] < 0 : b[t] > 0)) {
            blocked = true;  // two pieces between, or an enemy one
            break;
          }
          shield = t;
        }
        if (blocked) break;
        if (shield == NoSquare) {
          inCheck = true;
        } else {
          facts.PinnedSquare[facts.PinCount] = uint8_t(shield);
          facts.PinStep[facts.PinCount] = int8_t(step);
          ++facts.PinCount;
        }
        break;
      }
      default:
        break;
    }
  }
  facts.InCheck = inCheck;
#ifdef ENGINE_CHECKS
  if (inCheck != InCheck()) __builtin_trap();
#endif
  if (!inCheck) {
    facts.Attention = SquareBit(king);
    for (int i = 0; i < facts.PinCount; ++i) facts.Attention |= SquareBit(facts.PinnedSquare[i]);
  }
  return facts;
}

bool IsLegalMoveSlow(const MoveRec& move, const TLegality& facts) {
  const bool legal = DecideLegal(move, facts);
#ifdef ENGINE_CHECKS
  if (legal == MadeMoveIsIllegal(move)) __builtin_trap();
#endif
  return legal;
}
