#include "engine/core/eval/endgame.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/eval/pawns.h"
#include "engine/core/eval/relative.h"
#include "engine/core/variant.h"

namespace {

bool KingOn(int c, std::initializer_list<int> whiteSquares) {
  const int k = KingSquare(c);
  return std::any_of(whiteSquares.begin(), whiteSquares.end(),
                     [c, k](int x) { return k == Rel(c, x); });
}

bool AllPawnsOnFile(int c, int file) {
  return PawnsOn(c, file) == Count(c, WhitePawnCount);
}

// The slot of colour e's original bishop on the squares of `colourForWhite` when the defender
// c is white, on the other colour when c is black (mirroring swaps the square colours).
bool StrongBishop(int c, int e, int colourForWhite) {
  return SlotOnBoard(BishopSlot(e, c == White ? colourForWhite : 1 - colourForWhite));
}

// Colour c, with one minor piece and no pawns, cannot win; nor can the side with two knights
// against it.
bool LoneMinor(int c, int32_t score) {
  const int e = Enemy(c);
  if (Count(c, WhitePawnCount) != 0 || PieceUnits(c) != -15) return false;
  return Sign(c) * score > 0 ||
         (Count(e, WhitePawnCount) == 0 && PieceUnits(e) == -14 && Count(e, WhiteKnightCount) == 2);
}

// Pawn ending: the pawnless king c holds the enemy's rook pawns in the corner.
bool RookPawnsHeld(int c) {
  using namespace sq;
  const int e = Enemy(c);
  if (Count(c, WhitePawnCount) != 0 || Count(e, WhitePawnCount) == 0) return false;
  return (AllPawnsOnFile(e, 0) && KingOn(c, {a1, b1, a2, b2})) ||
         (AllPawnsOnFile(e, 7) && KingOn(c, {h1, g1, h2, g2}));
}

// King and pawns of c against one minor piece and pawns of the stronger enemy: the set-ups
// in which the bishop cannot win. Squares are given for a white defender.
bool BishopCannotWin(int c, int32_t score) {
  using namespace sq;
  const int e = Enemy(c);
  if (PieceUnits(c) != -16 || PieceUnits(e) != -15 || Sign(e) * score <= 0 ||
      Count(e, WhitePawnCount) == 0)
    return false;
  auto own = [c](int x) { return HasPawn(c, Rel(c, x)); };
  auto enemy = [c, e](int x) { return HasPawn(e, Rel(c, x)); };
  constexpr int Light = 1, Dark = 0;
  return (AllPawnsOnFile(e, 0) && StrongBishop(c, e, Light) && KingOn(c, {a1, b1, a2, b2})) ||
         (AllPawnsOnFile(e, 7) && StrongBishop(c, e, Dark) && KingOn(c, {h1, g1, h2, g2})) ||
         (AllPawnsOnFile(e, 0) && own(a2) && enemy(a3) && StrongBishop(c, e, Dark) &&
          KingOn(c, {a1, b1, c2, b2})) ||
         (AllPawnsOnFile(e, 7) && own(h2) && enemy(h3) && StrongBishop(c, e, Light) &&
          KingOn(c, {h1, g1, f2, g2})) ||
         (AllPawnsOnFile(e, 1) && own(b2) && enemy(b3) && StrongBishop(c, e, Light) &&
          KingOn(c, {a1, b1, c1, d2})) ||
         (AllPawnsOnFile(e, 6) && own(g2) && enemy(g3) && StrongBishop(c, e, Dark) &&
          KingOn(c, {h1, g1, f1, e2}));
}

}  // namespace

bool OppositeBishops() {
  const int8_t* b = Worker.Position.Board;
  if (b[WhiteBishopCount] != 1 || b[BlackBishopCount] != 1) return false;
  const bool darkGone = !SlotOnBoard(5) && !SlotOnBoard(-5);
  const bool lightGone = !SlotOnBoard(6) && !SlotOnBoard(-6);
  return !darkGone && !lightGone;
}

int EndgameClass() {
  const int8_t* b = Worker.Position.Board;
  const int wu = b[WhitePieceUnits], bu = b[BlackPieceUnits];
  int cls = 0;
  if (wu == -16 && bu == -16) cls = 1;
  if (wu == -15 && bu == -15) {
    const int wb = b[WhiteBishopCount], bb = b[BlackBishopCount];
    if (OppositeBishops())
      cls = 3;
    else if (wb == 0 && bb == 0)
      cls = 4;
    else if (wb != bb)
      cls = 5;
    else
      cls = 2;
    if ((b[WhitePawnCount] == 1 && b[BlackPawnCount] == 0 && wb > 0) ||
        (b[BlackPawnCount] == 1 && b[WhitePawnCount] == 0 && bb > 0))
      cls = 7;
  }
  if (wu == -14 && bu == -14 && b[WhiteRookCount] == 1 && b[BlackRookCount] == 1)
    cls = b[WhitePawnCount] + b[BlackPawnCount] == 1 ? 6 : 8;
  return cls;
}

bool KingBlocksPawn(int c) {
  const int towardsEnemy = Off(c, 16);  // the enemy pawn comes from there
  for (int x = KingSquare(c) + towardsEnemy; OnBoard(x); x += towardsEnemy)
    if (HasPawn(Enemy(c), x)) return true;
  return false;
}

bool RookPawnDrawPattern(int c) {
  using namespace sq;
  const int e = Enemy(c);
  auto own = [c](int type, int x) { return HasPiece(c, type, Rel(c, x)); };
  auto enemy = [c, e](int type, int x) { return HasPiece(e, type, Rel(c, x)); };
  return (own(Pawn, a7) && own(Rook, a8) && KingOn(e, {g2, h2}) &&
          (enemy(Rook, a1) || enemy(Rook, a2) || enemy(Rook, a3))) ||
         (own(Pawn, h7) && own(Rook, h8) && KingOn(e, {b2, a2}) &&
          (enemy(Rook, h1) || enemy(Rook, h2) || enemy(Rook, h3)));
}

bool WrongBishopDraw(int32_t t) {
  for (int strong : {White, Black}) {
    if (Sign(strong) * t <= 0) continue;
    const int weak = Enemy(strong);
    if (!KingBlocksPawn(weak)) continue;
    // The bishop that does not run on the colour of the defending king's square.
    const int kingColour = SquareColour[KingSquare(weak)];
    if (SlotOnBoard(BishopSlot(strong, 1 - kingColour))) return true;
  }
  return false;
}

bool DrawishMaterial(int32_t t) {
  if (LoneMinor(White, t) || LoneMinor(Black, t)) return true;
  if (NoPiecesLeft() && (RookPawnsHeld(White) || RookPawnsHeld(Black))) return true;
  return BishopCannotWin(White, t) || BishopCannotWin(Black, t);
}

// Scaling and draw rules of the end-games with few pieces, white's point of view.
int32_t ScaleEndgame(int32_t t) {
  switch (EndgameClass()) {
    case 1:
      if (!IsSablemir()) t = (5 * t) / 4;  // Sablemir does not scale pawn endings
      break;
    case 3:
      t = t / 2;
      break;
    case 6:
      if (t > 0) {
        if (KingBlocksPawn(Black)) t = (2 * t) / 3;
        if (RookPawnDrawPattern(White)) t = 0;
      }
      if (t < 0) {
        if (KingBlocksPawn(White)) t = (2 * t) / 3;
        if (RookPawnDrawPattern(Black)) t = 0;
      }
      break;
    case 7:
      if (WrongBishopDraw(t)) t = 0;
      break;
    default:
      break;
  }
  if (DrawishMaterial(t)) t = 0;
  return t;
}
