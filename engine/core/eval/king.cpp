#include "engine/core/eval/king.h"

#include "engine/core/board/movegen.h"
#include "engine/core/eval/pawns.h"
#include "engine/core/eval/relative.h"
#include "engine/core/eval/styles.h"
#include "engine/core/variant.h"

namespace {

// A queen of colour `queenColour` on q, defended by its own side (king counted) and not
// attacked by the other side (king not counted).
bool QueenMateThreat(int queenColour, int q) {
  return HasPiece(queenColour, Queen, q) && IsSquareAttacked(queenColour, q, true) &&
         !IsSquareAttacked(Enemy(queenColour), q, false);
}

bool NoPawnsOnFiles(int first, int last) {
  for (int f = first; f <= last; f++)
    if (PawnsOn(White, f) + PawnsOn(Black, f) != 0) return false;
  return true;
}

}  // namespace

int32_t KingShield(int c) {
  const int s = KingSquare(c), f = FileOf(s);
  auto pawn = [c](int x) { return HasPawn(c, x); };
  int32_t v = 0;
  if (pawn(s + Off(c, 16)) || pawn(s + Off(c, 32)))
    v += Eval->P_PROTECTS_K;
  else if (PawnsOn(c, f) == 0)
    v += Eval->P_DESERTED_K;
  if (pawn(s + Off(c, 17)) || pawn(s + Off(c, 33)) || pawn(s + 1))
    v += Eval->P_PROTECTS_K;
  else if (OnBoard(s + 1) && PawnsOn(c, f + 1) == 0)
    v += Eval->P_DESERTED_K;
  if (pawn(s + Off(c, 15)) || pawn(s + Off(c, 31)) || pawn(s - 1))
    v += Eval->P_PROTECTS_K;
  else if (OnBoard(s - 1) && PawnsOn(c, f - 1) == 0)
    v += Eval->P_DESERTED_K;
  return v * (c == White ? WhiteShieldWeight : BlackShieldWeight) / 100;
}

template <bool Sablemir>
int32_t KingTermOf(int c, int s) {
  using namespace sq;
  const int e = Enemy(c);
  int32_t v = 0;
  if (PieceUnits(e) > -12) {
    if (!Sablemir) EvalWork.DrawScaleAllowed = 0;
    if (KingMoved(c) && OnFiles(s, 3, 4)) v += Eval->K_UNCASTLED;
  } else {
    v += KingEndTable[s];
    if (Position.Board[WhitePawnCount] + Position.Board[BlackPawnCount] > 0) {
      if (NoPawnsOnFiles(4, 7)) v += KingAwayFromKingSideTable[s];
      if (NoPawnsOnFiles(0, 3)) v += KingAwayFromQueenSideTable[s];
    }
  }
  if (Sablemir) return v;  // Sablemir knows no queen mate threat
  if ((RelRank(c, s) == 0 && QueenMateThreat(e, s + Off(c, 16))) ||
      (s == Rel(c, h1) && QueenMateThreat(e, Rel(c, g2))) ||
      (s == Rel(c, a1) && QueenMateThreat(e, Rel(c, b2))))
    v = -1000;
  return v;
}
template int32_t KingTermOf<true>(int, int);
template int32_t KingTermOf<false>(int, int);

int32_t KingTerm(int c, int s) {
  return IsSablemir() ? KingTermOf<true>(c, s) : KingTermOf<false>(c, s);
}

int32_t AttackValue(int32_t pressure, int32_t attackers) {
  switch (attackers) {
    case 0:
    case 1:
      return 0;
    case 2:
      return pressure;
    case 3:
      return 2 * pressure;
    case 4:
      return 4 * pressure;
    default:
      return 8 * pressure;
  }
}

int32_t CombinationPatterns() {
  using namespace sq;
  auto w = [](int type, int x) { return HasPiece(White, type, x); };
  auto b = [](int type, int x) { return HasPiece(Black, type, x); };
  auto empty = [](int x) { return IsEmpty(x); };
  auto noPawns = [](int file) { return PawnsOn(White, file) + PawnsOn(Black, file) == 0; };
  const int wk = WhiteKingSquare(), bk = BlackKingSquare();
  const bool whiteToMove = Position.SideToMove == White;
  // Each pattern tests the king's square first: it is the cheapest test and rules most out.
  // Every pattern needs a king on a corner or next to one; those against a king on g8 all need
  // a white piece on g5 or h6 as well, and so on for the other three castled squares, so that
  // most positions are ruled out by a few tests of the kings and the occupied squares.
  const uint64_t white = Position.Occupancy[White], black = Position.Occupancy[Black];
  auto any = [](uint64_t pieces, int x, int y) {
    return (pieces & (SquareBit(x) | SquareBit(y))) != 0;
  };
  const bool onG8 = bk == g8 && any(white, g5, h6), onB8 = bk == b8 && any(white, b5, a6);
  const bool onG1 = wk == g1 && any(black, g4, h3), onB1 = wk == b1 && any(black, b4, a3);
  if (!(onG8 || onB8 || onG1 || onB1 || wk == h1 || wk == a1 || bk == h8 || bk == a8)) return 0;
  int32_t v = 0;
  // Knight and queen against the castled king's corner.
  if (onG8 && w(Knight, g5) && w(Queen, h5) && empty(h7) && empty(h6)) v += 200;
  if (onB8 && w(Knight, b5) && w(Queen, a5) && empty(a7) && empty(a6)) v += 200;
  if (onG1 && b(Knight, g4) && b(Queen, h4) && empty(h2) && empty(h3)) v -= 200;
  if (onB1 && b(Knight, b4) && b(Queen, a4) && empty(a2) && empty(a3)) v -= 200;
  // Queen and bishop against a king without its wing pawns.
  if (onG8 && w(Queen, h6) && PawnsOn(Black, 6) + PawnsOn(Black, 7) == 0 && w(Bishop, d3) &&
      empty(e4) && empty(f5) && b(Pawn, f7))
    v += 120;
  if (onB8 && w(Queen, a6) && PawnsOn(Black, 0) + PawnsOn(Black, 1) == 0 && w(Bishop, e3) &&
      empty(d4) && empty(c5) && b(Pawn, c7))
    v += 120;
  if (onG1 && b(Queen, h3) && PawnsOn(White, 6) + PawnsOn(White, 7) == 0 && b(Bishop, d6) &&
      empty(e5) && empty(f4) && w(Pawn, f2))
    v -= 120;
  if (onB1 && b(Queen, a3) && PawnsOn(White, 0) + PawnsOn(White, 1) == 0 && b(Bishop, e6) &&
      empty(d5) && empty(c4) && w(Pawn, c2))
    v -= 120;
  // A pawn and a rook on the open rook file against the castled king.
  if (onG1 && b(Pawn, g4) && noPawns(7) && b(Rook, h8) && SlotOnBoard(-2)) v -= 75;
  if (onB1 && b(Pawn, b4) && noPawns(0) && b(Rook, a8) && SlotOnBoard(-2)) v -= 75;
  if (onG8 && w(Pawn, g5) && noPawns(7) && w(Rook, h1) && SlotOnBoard(2)) v += 75;
  if (onB8 && w(Pawn, b5) && noPawns(0) && w(Rook, a1) && SlotOnBoard(2)) v += 75;
  // A pawn on the king's corner: +120 for white in all four cases.
  if (wk == h1 && b(Pawn, h2)) v += 120;
  if (wk == a1 && b(Pawn, a2)) v += 120;
  if (bk == h8 && w(Pawn, h7)) v += 120;
  if (bk == a8 && w(Pawn, a7)) v += 120;
  // Queen mating on the fianchetto square.
  if (onG8 && w(Queen, h6) && (w(Pawn, f6) || w(Bishop, f6)) && !IsSquareAttacked(Black, g7, false))
    v += whiteToMove ? 1200 : 400;
  if (onB8 && w(Queen, a6) && (w(Pawn, c6) || w(Bishop, c6)) && !IsSquareAttacked(Black, b7, false))
    v += whiteToMove ? 1200 : 200;
  if (onG1 && b(Queen, h3) && (b(Pawn, f3) || b(Bishop, f3)) && !IsSquareAttacked(White, g2, false))
    v -= whiteToMove ? 200 : 1200;
  if (onB1 && b(Queen, a3) && (b(Pawn, c3) || b(Bishop, c3)) && !IsSquareAttacked(White, b2, false))
    v -= whiteToMove ? 200 : 1200;
  return v;
}
