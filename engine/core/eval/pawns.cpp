#include "engine/core/eval/pawns.h"

#include <algorithm>
#include <cstring>

#include "engine/core/board/zobrist.h"
#include "engine/core/eval/boardsets.h"
#include "engine/core/eval/king.h"
#include "engine/core/eval/relative.h"
#include "engine/core/eval/tables_hooks.h"
#include "engine/core/variant.h"

namespace {

bool OwnPawn(int c, int sq) {
  return HasPawn(c, sq);
}

// The fianchetto pattern of the g3 pawn (g6 for black).
int32_t FianchettoKingSide(int c) {
  using namespace sq;
  if (HasPiece(c, Bishop, Rel(c, g2)) || HasPiece(c, Bishop, Rel(c, h1)) ||
      HasPiece(c, Bishop, Rel(c, f3)) || HasPiece(c, Bishop, Rel(c, h3)))
    return 0;
  int32_t v = Eval->B_NO_FIANCH;
  const int k = KingSquare(c);
  if (OnFiles(k, 5, 7) || k == Rel(c, e1)) {
    const int fianchettoColour = SquareColour[Rel(c, g2)];
    if (!SlotOnBoard(BishopSlot(c, fianchettoColour)) &&
        SlotOnBoard(BishopSlot(Enemy(c), fianchettoColour)))
      v += Eval->K_COLOR_WEAK;
    else
      v += Eval->B_NO_FIANCH;
  }
  return v;
}

// Centre pawns on one colour while the own bishop of the other colour is gone and the
// enemy's is still there.
bool CentreColourMissing(int c, int pawnSq) {
  const int bishopColour = 1 - SquareColour[pawnSq];
  return !SlotOnBoard(BishopSlot(c, bishopColour)) &&
         SlotOnBoard(BishopSlot(Enemy(c), bishopColour));
}

}  // namespace

void ClearPawnsOnFile() {
  std::memset(Worker.PawnsOnFile, 0, sizeof Worker.PawnsOnFile);
}

void CountPawnFiles() {
  // Counted in a local table first: the stores then do not make every board read wait. The
  // pawns of the slots from 8 up (where a game has them) count, as in the pawn-structure key.
  // Without a test of the square: a captured pawn's NoSquare has file 8 and is counted in the
  // column beside h, which is cleared afterwards.
  int8_t counts[2][10] = {};
  for (int slot = 8; slot <= 16; slot++) {
    const PieceEntry& w = Worker.Position.Piece(slot);
    counts[White][FileOf(w.Square) + 1] += w.PieceType == Pawn;
    const PieceEntry& b = Worker.Position.Piece(-slot);
    counts[Black][FileOf(b.Square) + 1] += b.PieceType == Pawn;
  }
  counts[White][9] = counts[Black][9] = 0;
  std::memcpy(Worker.PawnsOnFile, counts, sizeof Worker.PawnsOnFile);
  FillBoardSets();
}

int32_t PawnBaseValue(int sq) {
  switch (FileOf(sq)) {
    case 0:
    case 7:
      return Eval->P_VALUE_AH;
    case 3:
    case 4:
      return Eval->P_VALUE_DE;
    default:
      return Eval->P_VALUE_N;
  }
}

namespace {

// By colour and square: the squares ahead on the file (FrontFile) and on the two files beside
// it (FrontSides), and the squares beside the file from the square's rank back to the first
// rank (BackSides). Bits rank * 8 + file; the first index is the colour (0 black, 1 white).
struct TPawnSpans {
  uint64_t FrontFile[2][128]{};
  uint64_t FrontSides[2][128]{};
  uint64_t BackSides[2][128]{};
};
constexpr TPawnSpans MakePawnSpans() {
  TPawnSpans t;
  auto on = [](int x) { return x >= 0 && (x & 0x88) == 0; };
  for (int c = 0; c < 2; c++) {
    const int up = c == 1 ? 16 : -16;
    for (int s = 0; s < 128; s++) {
      if (!on(s)) continue;
      for (int x = s + up; on(x); x += up) {
        t.FrontFile[c][s] |= SquareBit(x);
        if (on(x - 1)) t.FrontSides[c][s] |= SquareBit(x - 1);
        if (on(x + 1)) t.FrontSides[c][s] |= SquareBit(x + 1);
      }
      for (int x = s; on(x); x -= up) {
        if (on(x - 1)) t.BackSides[c][s] |= SquareBit(x - 1);
        if (on(x + 1)) t.BackSides[c][s] |= SquareBit(x + 1);
      }
    }
  }
  return t;
}
constexpr TPawnSpans PawnSpans = MakePawnSpans();

}  // namespace

namespace {

[[gnu::always_inline]] inline bool IsPassedOf(int c, int s) {
  // No pawn ahead on the file and no enemy pawn ahead beside it.
  const uint64_t pawns = Worker.Position.PawnSet[White] | Worker.Position.PawnSet[Black];
  return (pawns & PawnSpans.FrontFile[c][s]) == 0 &&
         (Worker.Position.PawnSet[Enemy(c)] & PawnSpans.FrontSides[c][s]) == 0;
}

[[gnu::always_inline]] inline int32_t PassedValueOf(int c, int s) {
  if (!IsPassedOf(c, s)) return 0;
  int32_t r = PassedPawnTable(c, s);
  if (OwnPawn(c, s - 1) || OwnPawn(c, s + 1) || OwnPawn(c, s + Off(c, -15)) ||
      OwnPawn(c, s + Off(c, -17)))
    r = (5 * r) / 4;
  if (PieceUnits(White) >= -12 || PieceUnits(Black) >= -12) return r;
  const int ek = KingSquare(Enemy(c));
  r -= Eval->Proximity[s][ek];
  if (NoPiecesLeft()) {
    const int pd = 7 - RelRank(c, s);
    int kd = std::max(std::abs(FileOf(s) - FileOf(ek)), 7 - RelRank(c, ek));
    if (Worker.Position.SideToMove == Enemy(c)) kd -= 1;
    if (kd > pd && pd < Runner(c)) Runner(c) = pd;
  }
  return r;
}

[[gnu::always_inline]] inline bool IsWeakOf(int c, int s) {
  const int f = FileOf(s);
  if (PawnsOn(c, f - 1) == 0 && PawnsOn(c, f + 1) == 0) return true;
  // No own pawn beside it on its rank or behind it.
  return (Worker.Position.PawnSet[c] & PawnSpans.BackSides[c][s]) == 0;
}

[[gnu::always_inline]] inline int32_t WeakValueOf(int c, int s) {
  if (!IsWeakOf(c, s)) return 0;
  const int e = Enemy(c);
  int32_t v = WeakPawnTable(c, s) + Eval->P_WEAK;
  if (PawnsOn(e, FileOf(s)) == 0) v -= 5;
  if (HasPawn(e, s + Off(c, 16))) v += 5;
  if (PieceUnits(White) < -12 && PieceUnits(Black) < -12) v -= Eval->Proximity[s][KingSquare(e)];
  return v;
}

}  // namespace

bool IsPassed(int c, int s) {
  return IsPassedOf(c, s);
}
int32_t PassedValue(int c, int s) {
  return PassedValueOf(c, s);
}
bool IsWeak(int c, int s) {
  return IsWeakOf(c, s);
}
int32_t WeakValue(int c, int s) {
  return WeakValueOf(c, s);
}

namespace {

template <bool Sablemir>
[[gnu::always_inline]] inline int32_t PawnStaticOf(int c, int s) {
  using namespace sq;
  const SquareTable& centre = Sablemir ? SablemirPawnCentreTable : PawnCentreTable;
  int32_t v = PassedValueOf(c, s) + centre(c, s) + WeakValueOf(c, s) + PawnBaseValue(s);
  if (!Sablemir && PieceUnits(c) > -12) {  // Sablemir has no pawn storms
    const int own = KingSquare(c), enemy = KingSquare(Enemy(c));
    if (OnFiles(own, 5, 7) && OnFiles(enemy, 0, 2)) v += QueenSideStormTable(c, s);
    if (OnFiles(own, 0, 2) && OnFiles(enemy, 5, 7)) v += KingSideStormTable(c, s);
  }
  if (s == Rel(c, d4)) {
    if (OwnPawn(c, Rel(c, c4))) v += 10;
    if (OwnPawn(c, Rel(c, e4))) v += 15;
    if (OwnPawn(c, Rel(c, e3))) v += 5;
    if (OwnPawn(c, Rel(c, c3))) v += 5;
  } else if (s == Rel(c, e4)) {
    if (OwnPawn(c, Rel(c, d2))) v -= 5;
  } else if (s == Rel(c, e2)) {
    if (OwnPawn(c, Rel(c, d2))) v -= 10;
  }
  return v;
}

// The static terms of the colour's pawns of slots 9 to 16, summed from its own side.
template <bool Sablemir, int C>
int32_t PawnStaticSum() {
  int32_t v = 0;
  for (int i = 9; i <= 16; i++) {
    const PieceEntry& e = Worker.Position.Piece(C == White ? i : -i);
    if (e.Square != NoSquare && e.PieceType == Pawn) v += PawnStaticOf<Sablemir>(C, e.Square);
  }
  return v;
}

}  // namespace

int32_t PawnStatic(int c, int s) {
  return IsSablemir() ? PawnStaticOf<true>(c, s) : PawnStaticOf<false>(c, s);
}

int32_t PawnStructure(bool useCache) {
  const int32_t key = Worker.Position.PawnKey;
  CacheEntry& slot = Worker.EvalWork.PawnCache[CacheIndex(key)];
  if (useCache && slot.Key == key) return slot.Score;
  int32_t v = 0;
  Worker.EvalWork.WhiteRunner = Worker.EvalWork.BlackRunner = 9;
  if (IsSablemir())
    v += PawnStaticSum<true, White>() - PawnStaticSum<true, Black>();
  else
    v += PawnStaticSum<false, White>() - PawnStaticSum<false, Black>();
  for (int f = 0; f < 8; f++) {
    for (int c : {White, Black}) {
      if (PawnsOn(c, f) > 1) v += Sign(c) * Eval->P_DOUBLE;
      if (PawnsOn(c, f) > 2) v += Sign(c) * 2 * Eval->P_DOUBLE;
    }
  }
  // Each side's shelter counts while the opponent still has pieces to attack with.
  for (int c : {White, Black})
    if (PieceUnits(Enemy(c)) >= -12)
      v += Sign(c) * (KingShield(c) + KingMiddleTable(c, KingSquare(c)));
  if (NoPiecesLeft()) {
    const int32_t w = Worker.EvalWork.WhiteRunner, b = Worker.EvalWork.BlackRunner;
    if (w != 9 && (b == 9 || b > w + 1)) v += Eval->P_RUNNING;
    if (b != 9 && (w == 9 || w > b + 1)) v -= Eval->P_RUNNING;
  }
  slot.Key = key;
  slot.Score = CacheScore(v);
  return v;
}

namespace {

template <bool Sablemir>
[[gnu::always_inline]] inline int32_t PawnDynamicOf(int c, int s) {
  using namespace sq;
  const int e = Enemy(c);
  int32_t v = 0;
  if (!Sablemir) {  // Sablemir counts no pawn threats
    for (int d : {Off(c, 17), Off(c, 15)}) {
      const int t = s + d;
      if (!OnBoard(t) || Worker.Position.At(t).Colour != e) continue;
      switch (Worker.Position.At(t).PieceType) {
        case Knight:
        case Bishop:
          Threats(c) += 30;
          break;
        case Rook:
          Threats(c) += 50;
          break;
        case Queen:
          Threats(c) += 90;
          break;
        default:
          break;
      }
    }
  }
  // The pawn's square seen from white's side picks its pattern (Rel is its own inverse).
  switch (Rel(c, s)) {
    case c2:
      if (OwnPawn(c, Rel(c, d4)) && HasPiece(c, Knight, Rel(c, c3)) && !OwnPawn(c, Rel(c, e4)))
        v += Eval->KNIGHT_HINDERS;
      break;
    case d2:
      if (!IsEmpty(Rel(c, d3))) v += Eval->P_BLOCKED_DE;
      break;
    case e2:
      if (!IsEmpty(Rel(c, e3))) v += Eval->P_BLOCKED_DE;
      break;
    case c5:
      if (PawnsOnBoth(e, Rel(c, c6), Rel(c, d5)) && OwnPawn(c, Rel(c, d4)) &&
          PawnsOn(e, 1) >= PawnsOn(c, 1))
        v -= 10;
      break;
    case g3:
      if (PieceUnits(e) > -12) v += FianchettoKingSide(c);
      break;
    case b3:
      if (PieceUnits(e) > -12 && !HasPiece(c, Bishop, Rel(c, b2)) &&
          !HasPiece(c, Bishop, Rel(c, a3))) {
        v += Eval->B_NO_FIANCH;
        const int fianchettoColour = SquareColour[Rel(c, b2)];
        if (!SlotOnBoard(BishopSlot(c, fianchettoColour)) &&
            SlotOnBoard(BishopSlot(e, fianchettoColour)) && OnFiles(KingSquare(c), 0, 2))
          v += Eval->K_COLOR_WEAK;
      }
      break;
    case f3:
      if (OwnPawn(c, Rel(c, e4)) && !OwnPawn(c, Rel(c, d2)) && CentreColourMissing(c, s))
        v += Eval->B_CENT_MISS;
      break;
    case c3:
      if (OwnPawn(c, Rel(c, d4)) && !OwnPawn(c, Rel(c, e2)) && CentreColourMissing(c, s))
        v += Eval->B_CENT_MISS;
      break;
    default:
      break;
  }
  return v;
}

template <int C>
int32_t SablemirPawnPatternsOf() {
  int32_t v = 0;
  for (uint64_t pawns = Worker.Position.PawnSet[C] & PawnPatternSets[C]; pawns != 0;
       pawns &= pawns - 1)
    v += PawnDynamicOf<true>(C, LowestSquare(pawns));
  return v;
}

}  // namespace

int32_t PawnDynamic(int c, int s) {
  return IsSablemir() ? PawnDynamicOf<true>(c, s) : PawnDynamicOf<false>(c, s);
}

int32_t SablemirPawnPatterns(int c) {
  return c == White ? SablemirPawnPatternsOf<White>() : SablemirPawnPatternsOf<Black>();
}
