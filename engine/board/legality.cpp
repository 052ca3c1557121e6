#include "engine/board/legality.h"

#include "engine/board/lines.h"
#include "engine/board/makemove.h"
#include "engine/board/movegen.h"

namespace {

inline uint64_t SquareBit(int sq) {
  return uint64_t(1) << ((sq + (sq & 7)) >> 1);  // rank * 8 + file
}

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

bool DecideLegal(const MoveRec& move, const TLegality& facts) {
  const int king = facts.King;
  // Without a king on the board (a set-up position) the full make decides.
  if (!OnBoard(king) || !OnBoard(move.From) || !OnBoard(move.To)) return !MadeMoveIsIllegal(move);
  if (!facts.InCheck && move.From != king && move.Kind != EnPassant)
    return KeepsPinLine(move, facts);
  return KingSafeAfter(move, king, Position.SideToMove == 1);
}

}  // namespace

TLegality PositionLegality() {
  TLegality facts;
  const bool white = Position.SideToMove == 1;
  facts.King = white ? WhiteKingSquare() : BlackKingSquare();
  facts.InCheck = InCheck();
  facts.PinCount = 0;
  facts.Attention = ~uint64_t(0);
  if (!OnBoard(facts.King)) return facts;
  if (!facts.InCheck) facts.Attention = SquareBit(facts.King);
  const int8_t* b = Position.Board;
  const PieceEntry* enemy = &Position.PieceList[white ? 0 : 17];
  for (int i = 0; i < 16; ++i) {
    const PieceEntry& e = enemy[i];
    if (e.Square == NoSquare || e.PieceType < Bishop || e.PieceType > Queen) continue;
    if ((Lines.Attackers[facts.King - e.Square + 119] & AttackerBitOf(e.PieceType, 0)) == 0)
      continue;
    const int step = Lines.Step[e.Square - facts.King + 119];
    int shield = NoSquare;
    bool pinned = true;
    for (int t = facts.King + step; t != e.Square; t += step) {
      if (b[t] == 0) continue;
      if (shield != NoSquare || (white ? b[t] < 0 : b[t] > 0)) {
        pinned = false;  // two pieces between, or an enemy one
        break;
      }
      shield = t;
    }
    if (pinned && shield != NoSquare) {
      facts.PinnedSquare[facts.PinCount] = uint8_t(shield);
      facts.PinStep[facts.PinCount] = int8_t(step);
      ++facts.PinCount;
      facts.Attention |= SquareBit(shield);
    }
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
