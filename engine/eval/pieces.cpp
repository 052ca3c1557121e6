#include "engine/eval/pieces.h"

#include <algorithm>

#include "engine/eval/pawns.h"
#include "engine/eval/relative.h"
#include "engine/variant.h"

namespace {

// The enemy king zone of colour c's knights (the far side of the king) as one column of a
// zone table: entry x * ZoneStride is 1 for a zone square x.
constexpr int ZoneStride = sizeof Eval->KingZoneUp[0];
const uint8_t* KnightZone(int c) {
  return c == White ? &Eval->KingZoneUp[0][BlackKingSquare()]
                    : &Eval->KingZoneDown[0][WhiteKingSquare()];
}

// The squares from a square to the board's edge along each line direction d, as bit sets
// (bit rank * 8 + file): Bits[Line[d + 17]][square].
struct TLineSquares {
  int8_t Line[35]{};
  uint64_t Bits[8][128]{};
};
constexpr TLineSquares MakeLineSquares() {
  TLineSquares t;
  for (int i = 0; i < 8; i++) {
    const int d = LineDirections[i];
    t.Line[d + 17] = int8_t(i);
    for (int s = 0; s < 128; s++)
      for (int x = s + d; (s & 0x88) == 0 && (x & 0x88) == 0; x += d)
        t.Bits[i][s] |= uint64_t(1) << ((x >> 4) * 8 + (x & 7));
  }
  return t;
}
constexpr TLineSquares LineSquares = MakeLineSquares();

// The enemy king zone of colour c's sliders (the near side of the king) as a bit set, like
// LineSquares.
uint64_t SliderZoneBits(int c) {
  return c == White ? Eval->KingZoneDownBits[BlackKingSquare()]
                    : Eval->KingZoneUpBits[WhiteKingSquare()];
}

bool EnemyPawnAttacks(int c, int x) {
  return HasPiece(Enemy(c), Pawn, x + Off(c, 17)) || HasPiece(Enemy(c), Pawn, x + Off(c, 15));
}

// Sablemir's bishop and rook mobility: the number of empty squares, with 0, 1 and 3
// replaced by MOB_ZERO, MOB_ONE and MOB_TWO.
int32_t SablemirLineMobility(int count) {
  switch (count) {
    case 0:
      return Eval->MOB_ZERO;
    case 1:
      return Eval->MOB_ONE;
    case 3:
      return Eval->MOB_TWO;
    default:
      return count;
  }
}

// Threat values of a piece's line or move reaching an enemy piece, by attacker and victim.
int32_t ThreatValue(int attacker, int victim) {
  switch (victim) {
    case Knight:
      return attacker == Knight ? 0 : 5;
    case Bishop:
      return attacker == Bishop ? 0 : 5;
    case Rook:
      return attacker == Rook ? 0 : 15;
    case Queen:
      return 25;
    default:
      return 0;
  }
}

// Walks the lines of a bishop or rook. Counts empty squares and lets `onOwn` look at the own
// piece that ends a line; an enemy piece ending it is a threat.
template <typename OnOwn>
int WalkLines(int c, int s, int type, const int (&dirs)[4], OnOwn onOwn) {
  int count = 0;
  for (int d : dirs) {
    for (int x = s + d; OnBoard(x); x += d) {
      if (Position.Board[x] == 0) {
        count++;
        continue;
      }
      const PieceEntry& e = Position.At(x);
      if (e.Colour == c)
        onOwn(e, x, d);
      else if (!IsSablemir())  // Sablemir counts no threats
        Threats(c) += ThreatValue(type, e.PieceType);
      break;
    }
  }
  return count;
}

// The first ray among `dirs` that reaches the enemy king zone stops the scan.
bool AnyAttackRay(int c, int s, std::initializer_list<int> dirs, int32_t weight) {
  for (int d : dirs)
    if (AttackRay(c, s, d, weight)) return true;
  return false;
}

int32_t RookBlockedByKing(int c, int s) {
  using namespace sq;
  // Only a rook on the two files of a corner, on its first two ranks, can be shut in.
  if (RelRank(c, s) > 1 || (FileOf(s) > 1 && FileOf(s) < 6)) return 0;
  const int k = KingSquare(c);
  auto king = [c, k](std::initializer_list<int> squares) {
    for (int x : squares)
      if (k == Rel(c, x)) return true;
    return false;
  };
  auto pawn = [c](int x) { return HasPiece(c, Pawn, Rel(c, x)); };
  bool blocked = false;
  if (s == Rel(c, h1))
    blocked = king({f1, g1});
  else if (s == Rel(c, g1))
    blocked = king({f1});
  else if (s == Rel(c, h2))
    blocked = king({f1, g1, g2, h1}) && (pawn(g2) || pawn(f2));
  else if (s == Rel(c, g2))
    blocked = king({f1, g1}) && pawn(f2);
  else if (s == Rel(c, a1))
    blocked = king({c1, b1});
  else if (s == Rel(c, b1))
    blocked = king({c1});
  else if (s == Rel(c, a2))
    blocked = king({c1, b1, b2, a1}) && (pawn(b2) || pawn(c2));
  else if (s == Rel(c, b2))
    blocked = king({c1, b1}) && pawn(c2);
  return blocked ? Eval->K_BLOCK_R : 0;
}

// An outpost bonus: the table value once for each own pawn defending the square.
int32_t OutpostBonus(int c, int s, const SquareTable& table) {
  if (!Eval->OUTPOSTS || table(c, s) <= 0) return 0;
  int defenders = 0;
  if (HasPiece(c, Pawn, s + Off(c, -15))) defenders++;
  if (HasPiece(c, Pawn, s + Off(c, -17))) defenders++;
  return defenders * table(c, s);
}

}  // namespace

bool CanBeChased(int c, int s) {
  const int e = Enemy(c);
  auto own = [c](int x) { return HasPiece(c, Pawn, x); };
  auto enemy = [e](int x) { return HasPiece(e, Pawn, x); };
  const int d15 = Off(c, 15), d17 = Off(c, 17), d31 = Off(c, 31), d33 = Off(c, 33);
  if (enemy(s + d33) && !own(s + d17) && !own(s + 2)) return true;
  if (enemy(s + d31) && !own(s + d15) && !own(s - 2)) return true;
  if (RelRank(c, s) == 3) {
    if (enemy(s + Off(c, 49)) && !own(s + d17) && !own(s + 2) && !own(s + d33)) return true;
    if (enemy(s + Off(c, 47)) && !own(s + d15) && !own(s - 2) && !own(s + d31)) return true;
  }
  return false;
}

bool AttackRay(int c, int s, int d, int32_t weight) {
  // The zone squares still ahead on the line. The walk ends when none is left (the squares
  // after them add nothing), so a line that passes no zone square is not walked at all.
  uint64_t ahead = LineSquares.Bits[LineSquares.Line[d + 17]][s] & SliderZoneBits(c);
  int blockers = 0, zoneSquares = 0;
  for (int x = s + d; ahead != 0; x += d) {
    const uint64_t bit = uint64_t(1) << ((x + (x & 7)) >> 1);  // rank * 8 + file
    if (ahead & bit) {  // the zone before the occupant: the last square counts too
      zoneSquares++;
      ahead &= ~bit;
    }
    if (Position.Board[x] != 0) {
      const PieceEntry& e = Position.At(x);
      blockers++;
      if (e.Colour == c && e.PieceType == Pawn) blockers++;
      if (MovesAlong(e.PieceType, d)) blockers--;
    }
    if (blockers > 1) break;
  }
  Pressure(c) += zoneSquares * weight;
  return zoneSquares != 0;
}

int32_t KnightOutpostBonus(int c, int s) {
  return OutpostBonus(c, s, KnightOutpostTable);
}

int32_t KnightTerm(int c, int s) {
  using namespace sq;
  const int e = Enemy(c);
  int32_t v = KnightTable(c, s) + Eval->N_VALUE;
  // Counted in locals and added to the accumulators once.
  const bool sablemir = IsSablemir();
  const uint8_t* zone = KnightZone(c);
  int safe = 0, zoneSquares = 0;
  int32_t threats = 0;
  for (int d : KnightOffsets) {
    const int t = s + d;
    if (!OnBoard(t)) continue;
    const PieceEntry& victim = Position.At(t);
    if (victim.Colour == e && !sablemir) threats += ThreatValue(Knight, victim.PieceType);
    if (victim.Colour != c && !EnemyPawnAttacks(c, t)) safe++;
    if (zone[t * ZoneStride] != 0) zoneSquares++;
  }
  Threats(c) += threats;
  Mobility(c) += safe * Eval->KNIGHT_MOB_UNIT;
  Pressure(c) += zoneSquares * Eval->N_ATTACKS_K;
  if (safe == 0) Mobility(c) += sablemir ? Eval->MOB_ZERO : -6;
  if (safe == 1) Mobility(c) += sablemir ? Eval->MOB_ONE : -2;
  if (zoneSquares != 0) Attackers(c)++;
  v += KnightOutpostBonus(c, s);
  auto enemyPawn = [c, e](int x) { return HasPiece(e, Pawn, Rel(c, x)); };
  if ((s == Rel(c, a7) && enemyPawn(b7) && enemyPawn(c6)) ||
      (s == Rel(c, h7) && enemyPawn(g7) && enemyPawn(f6)) ||
      (s == Rel(c, a8) && (enemyPawn(a7) || enemyPawn(c7))) ||
      (s == Rel(c, h8) && (enemyPawn(h7) || enemyPawn(f7))))
    v += Eval->KNIGHT_TRAPPED;
  if (!IsSablemir() && CanBeChased(c, s)) v += Eval->N_UNSTABLE;
  return v;
}

int32_t BishopTerm(int c, int s) {
  using namespace sq;
  const int e = Enemy(c);
  int32_t v = BishopTable(c, s) + Eval->B_VALUE;
  const int forwardRight = Off(c, 17), forwardLeft = Off(c, 15);
  const int dirs[4] = {forwardRight, forwardLeft, Off(c, -15), Off(c, -17)};
  const int count = WalkLines(
      c, s, Bishop, dirs, [c, forwardRight, forwardLeft](const PieceEntry& own, int x, int d) {
        if (!IsSablemir() && own.PieceType == Pawn && (d == forwardRight || d == forwardLeft))
          Blockages(c) += BishopPawnTable(c, x);
      });
  Mobility(c) += IsSablemir() ? SablemirLineMobility(count) : BishopMobilityTable[count];
  // Black's order -15, -17, +17, +15 is the mirror of white's.
  if (AnyAttackRay(c, s, {dirs[0], dirs[1], dirs[2], dirs[3]}, Eval->B_ATTACKS_K)) Attackers(c)++;
  if (!IsSablemir() && CanBeChased(c, s)) v += Eval->B_UNSAFE;

  const int k = KingSquare(c);
  if ((s == Rel(c, c1) && (k == Rel(c, a1) || k == Rel(c, b1) || k == Rel(c, a2))) ||
      (s == Rel(c, f1) && (k == Rel(c, g1) || k == Rel(c, h1) || k == Rel(c, h2))))
    v = v - BishopTable(c, s) + 5;

  auto enemyIs = [c, e](int type, int x) { return HasPiece(e, type, Rel(c, x)); };
  auto queenOrKing = [&](int x) { return enemyIs(Queen, x) || enemyIs(King, x); };
  auto empty = [c](int x) { return IsEmpty(Rel(c, x)); };
  // A pinned knight in front of the enemy queen or king, directly or one square further.
  auto pin = [&](int knight, int near, int far) {
    return enemyIs(Knight, knight) && (queenOrKing(near) || (empty(near) && queenOrKing(far)));
  };
  if ((s == Rel(c, g5) && pin(f6, e7, d8)) || (s == Rel(c, h4) && empty(g5) && pin(f6, e7, d8)) ||
      (s == Rel(c, b5) && pin(c6, d7, e8)) || (s == Rel(c, a4) && empty(b5) && pin(c6, d7, e8)))
    v += Eval->B_PINS;

  auto enemyPawns = [&](int x, int y) { return enemyIs(Pawn, x) && enemyIs(Pawn, y); };
  int32_t trapped = 0;
  if ((s == Rel(c, a6) && enemyPawns(b5, c6)) || (s == Rel(c, h6) && enemyPawns(g5, f6)))
    trapped += Eval->B_TRAP_A6;
  if ((s == Rel(c, a7) && enemyPawns(b6, c7)) || (s == Rel(c, h7) && enemyPawns(g6, f7)))
    trapped += Eval->B_TRAP_A7;
  if (IsSablemir())  // Sablemir counts a trapped bishop in its own value
    v += trapped;
  else
    Blockages(c) += trapped;
  return v;
}

int32_t RookTerm(int c, int s) {
  const int e = Enemy(c), ek = KingSquare(e);
  const SquareTable& table = IsSablemir() ? SablemirRookTable : RookTable;
  int32_t v = table(c, s) + Eval->R_VALUE;
  const int count = WalkLines(c, s, Rook, RookDirections, [c](const PieceEntry& own, int, int) {
    if (own.PieceType == Rook) RooksLinked(c) = 1;
  });
  Mobility(c) += IsSablemir() ? SablemirLineMobility(count) / 2 : RookMobilityTable[count];

  // Both colours scan +16 before -16 (not mirrored for black).
  bool hit = false;
  if (std::abs(FileOf(s) - FileOf(ek)) <= 1) hit = AnyAttackRay(c, s, {16, -16}, Eval->R_ATTACKS_K);
  if (!hit && std::abs(RankOf(s) - RankOf(ek)) <= 1)
    hit = AnyAttackRay(c, s, {1, -1}, Eval->R_ATTACKS_K);
  if (hit) Attackers(c)++;

  const bool linkBonus = !IsSablemir() && RooksLinked(c) && PieceUnits(c) > -12;
  // White's linked rooks get the bonus anywhere; black's only on a file without black pawns.
  if (linkBonus && c == White) v += RookLinkTable(c, s);
  if (PawnsOn(c, FileOf(s)) == 0) {
    v += PawnsOn(e, FileOf(s)) == 0 ? Eval->R_OPEN : Eval->R_HALF;
    if (std::abs(FileOf(s) - FileOf(ek)) <= 1) v += Eval->R_PRESS_K;
    v += OutpostBonus(c, s, RookOutpostTable);
    if (linkBonus && c == Black) v += RookLinkTable(c, s);
  } else if (IsSablemir()) {  // Sablemir counts the shut-in rook in its own value
    v += RookBlockedByKing(c, s);
  } else {
    Blockages(c) += RookBlockedByKing(c, s);
  }
  return v;
}

int32_t QueenTerm(int c, int s) {
  using namespace sq;
  const int e = Enemy(c), ek = KingSquare(e);
  int32_t v = Eval->Q_VALUE + Eval->Q_DIST_K * Eval->Proximity[s][ek];

  // Both colours scan in the same order (not mirrored for black), stopping at the first hit.
  const int32_t w = Eval->Q_ATTACKS_K;
  bool hit = std::abs(FileOf(s) - FileOf(ek)) <= 1 && AnyAttackRay(c, s, {16, -16}, w);
  if (!hit && std::abs(RankOf(s) - RankOf(ek)) <= 1) hit = AnyAttackRay(c, s, {1, -1}, w);
  if (!hit) hit = AnyAttackRay(c, s, {17, 15, -15, -17}, w);
  if (hit) Attackers(c)++;

  bool earlyTest;
  if (IsSablemir()) {  // one table, and the early test whatever the enemy minor pieces
    v += SablemirQueenTable(c, s);
    earlyTest = true;
  } else {
    const int n = Count(e, WhiteKnightCount) + Count(e, WhiteBishopCount);
    const int32_t qd = QueenDevelopmentTable(c, s), qc = QueenCentreTable(c, s);
    switch (std::min(n, 4)) {
      case 0:
        v += 4 * qc;
        break;
      case 1:
        v += qd + 3 * qc;
        break;
      case 2:
        v += 2 * qd + 2 * qc;
        break;
      case 3:
        v += 3 * qd + qc;
        break;
      default:
        v += 4 * qd;
        break;
    }
    earlyTest = n >= 3;
  }
  if (earlyTest && RelRank(c, s) >= 3) {
    if (HasPiece(c, Knight, Rel(c, b1))) v += Eval->Q_EARLY;
    if (HasPiece(c, Knight, Rel(c, g1))) v += Eval->Q_EARLY;
    if (HasPiece(c, Bishop, Rel(c, c1))) v += Eval->Q_EARLY;
    if (HasPiece(c, Bishop, Rel(c, f1))) v += Eval->Q_EARLY;
  }
  return v;
}
