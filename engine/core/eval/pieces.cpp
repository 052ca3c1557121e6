#include "engine/core/eval/pieces.h"

#include <algorithm>
#include <array>

#include "engine/core/board/processor.h"
#include "engine/core/eval/boardsets.h"
#include "engine/core/eval/pawns.h"
#include "engine/core/eval/relative.h"
#include "engine/core/variant.h"

namespace {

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

// What one or more piece terms add to their colour's accumulators in Eval, summed in locals
// and added once.
struct TPieceSums {
  int32_t Mobility = 0, Pressure = 0, Attackers = 0, Threats = 0, Blockages = 0;
};
void AddSums(int c, const TPieceSums& sums) {
  Mobility(c) += sums.Mobility;
  Pressure(c) += sums.Pressure;
  Attackers(c) += sums.Attackers;
  Threats(c) += sums.Threats;
  Blockages(c) += sums.Blockages;
}

// The lines of a bishop or rook: counts the empty squares before the first piece on each line
// and lets `onOwn` look at an own piece (given by its bit) that ends a line; an enemy piece
// ending it is a threat (not in Sablemir). The first piece is found in the line's set of
// occupied squares: the lowest bit for a direction up the board, the highest for one down;
// the squares before it are the line's length less the length beyond it and its own square.
template <bool Sablemir, typename OnOwn>
int WalkLines(int c, int s, int type, const int (&dirs)[4], TPieceSums& sums, OnOwn onOwn) {
  const int from = BitOf(s);
  int count = 0;
  for (int d : dirs) {
    const int line = LineSquares.Line[d + 17];
    const uint64_t occupied = LineSquares.Bits[line][from] & Worker.BoardSets.Occupied;
    count += LineSquares.Length[line][from];
    if (occupied == 0) continue;
    const int x = d > 0 ? __builtin_ctzll(occupied) : 63 - __builtin_clzll(occupied);
    count -= LineSquares.Length[line][x] + 1;
    if ((Worker.Position.Occupancy[c] >> x) & 1)
      onOwn(x, d);
    else if constexpr (!Sablemir)
      sums.Threats += ThreatValue(type, Worker.Position.At(SquareOfBit(x)).PieceType);
  }
  return count;
}

// By two square bits on one rank or file: the squares between them; 0 for two squares on no
// common rank or file, which are told apart by Shares.
struct TBetween {
  uint64_t Squares[64][64]{};
  bool Shares[64][64]{};
};
constexpr TBetween MakeBetween() {
  TBetween t;
  for (int a = 0; a < 64; a++)
    for (int b = 0; b < 64; b++) {
      const int fa = a & 7, ra = a >> 3, fb = b & 7, rb = b >> 3;
      if (a == b || (fa != fb && ra != rb)) continue;
      t.Shares[a][b] = true;
      const int df = (fb > fa) - (fb < fa), dr = (rb > ra) - (rb < ra);
      for (int f = fa + df, r = ra + dr; f != fb || r != rb; f += df, r += dr)
        t.Squares[a][b] |= uint64_t(1) << (r * 8 + f);
    }
  return t;
}
constexpr TBetween Between = MakeBetween();

// Whether two of the squares of a set (rooks) share a rank or file with no piece between them.
[[gnu::always_inline]] inline bool TwoSeeEachOther(uint64_t rooks, uint64_t occupied) {
  for (; (rooks & (rooks - 1)) != 0; rooks &= rooks - 1) {
    const int low = __builtin_ctzll(rooks);
    for (uint64_t others = rooks & (rooks - 1); others != 0; others &= others - 1) {
      const int high = __builtin_ctzll(others);
      if (Between.Shares[low][high] && (Between.Squares[low][high] & occupied) == 0) return true;
    }
  }
  return false;
}

// Whether the first piece on one of the rook's lines is a rook of its own colour.
bool SeesOwnRook(int c, int s) {
  bool seen = false;
  TPieceSums unused;
  WalkLines<true>(c, s, Rook, RookDirections, unused, [&seen](int x, int) {
    if (Worker.Position.At(SquareOfBit(x)).PieceType == Rook) seen = true;
  });
  return seen;
}

// AttackRay with the enemy king zone of c's sliders and the occupied squares given, from the
// slider's bit. Inlined, so that a term's fixed directions fold into its rays.
[[gnu::always_inline]] inline bool ZoneRay(int c, int from, int d, int32_t weight,
                                           uint64_t sliderZone, uint64_t occupiedSquares,
                                           int32_t& pressure) {
  // The zone squares on the line count up to the square where the line stops: the pieces on
  // it are visited in order, and a line that passes no zone square is not looked at.
  const int line = LineSquares.Line[d + 17];
  const uint64_t zone = LineSquares.Bits[line][from] & sliderZone;
  if (zone == 0) return false;
  uint64_t reached = zone;
  uint64_t occupied = LineSquares.Bits[line][from] & occupiedSquares;
  int blockers = 0;
  while (occupied != 0) {
    const int x = d > 0 ? __builtin_ctzll(occupied) : 63 - __builtin_clzll(occupied);
    occupied &= ~(uint64_t(1) << x);
    const uint64_t beyond = LineSquares.Bits[line][x];
    if ((zone & beyond) == 0) break;  // no zone square after this one: all of them count
    // A pawn is one blocker, an own pawn two; a piece is one, none when it moves along the
    // line (a queen, a rook on a straight line, a bishop on a diagonal).
    if (((Worker.Position.PawnSet[White] | Worker.Position.PawnSet[Black]) >> x) & 1) {
      blockers += ((Worker.Position.PawnSet[c] >> x) & 1) != 0 ? 2 : 1;
    } else {
      const int type = Worker.Position.At(SquareOfBit(x)).PieceType;
      const bool straight = line < 4;
      if (!(type == Queen || type == (straight ? Rook : Bishop))) blockers++;
    }
    if (blockers > 1) {
      reached = zone & ~beyond;
      break;
    }
  }
  const int zoneSquares = SquareCount(reached);
  pressure += zoneSquares * weight;
  return zoneSquares != 0;
}

// The first ray among `dirs` that reaches the enemy king zone stops the scan (the zone and
// the occupied squares of the evaluation under way).
template <typename... Directions>
[[gnu::always_inline]] inline bool AnyAttackRay(int c, int from, int32_t weight, TPieceSums& sums,
                                                Directions... dirs) {
  const uint64_t zone = Worker.BoardSets.SliderZone[c], occupied = Worker.BoardSets.Occupied;
  return (ZoneRay(c, from, dirs, weight, zone, occupied, sums.Pressure) || ...);
}

// Whether any diagonal of the square meets the zone c's sliders aim at: most bishops and
// queens are far from the enemy king, and none of their diagonal rays needs a look.
bool DiagonalsMeetZone(int c, int bit) {
  return (LineSquares.Diagonals[bit] & Worker.BoardSets.SliderZone[c]) != 0;
}

// The squares of a list given from white's side as a set by colour (ranks mirrored for black):
// the squares where a term has a pattern, so that a piece elsewhere skips its tests.
struct TPatternSquares {
  uint64_t Of[2];
};
constexpr TPatternSquares PatternSquares(std::initializer_list<int> whiteSquares) {
  uint64_t set = 0;
  for (int x : whiteSquares) set |= SquareBit(x);
  return {{__builtin_bswap64(set), set}};
}
constexpr TPatternSquares KnightTrapSquares = PatternSquares({sq::a7, sq::h7, sq::a8, sq::h8});
constexpr TPatternSquares RookCornerSquares =
    PatternSquares({sq::a1, sq::b1, sq::g1, sq::h1, sq::a2, sq::b2, sq::g2, sq::h2});
constexpr TPatternSquares BishopPatternSquares = PatternSquares(
    {sq::c1, sq::f1, sq::g5, sq::h4, sq::b5, sq::a4, sq::a6, sq::h6, sq::a7, sq::h7});
bool OnPatternBit(const TPatternSquares& squares, int c, int bit) {
  return ((squares.Of[c] >> bit) & 1) != 0;
}
bool OnPatternSquare(const TPatternSquares& squares, int c, int s) {
  return OnPatternBit(squares, c, BitOf(s));
}

// The squares from which the king shuts in an own rook near its corner.
constexpr TPatternSquares ShuttingKingSquares =
    PatternSquares({sq::a1, sq::b1, sq::c1, sq::f1, sq::g1, sq::h1, sq::b2, sq::g2});

// By a king's square: the squares on its file and the files beside it, and those on its rank
// and the ranks beside it (bits rank * 8 + file). A rook or queen looks at its file rays and
// its rank rays only when it stands in these sets. NoSquare counts as file 8 of rank 7, as
// its arithmetic file and rank give.
struct TNearKing {
  uint64_t Files[128]{};
  uint64_t Ranks[128]{};
};
constexpr TNearKing MakeNearKing() {
  TNearKing t;
  for (int k = 0; k < 128; k++)
    for (int x = 0; x < 64; x++) {
      const int df = (x & 7) - k % 16, dr = (x >> 3) - k / 16;
      if (df >= -1 && df <= 1) t.Files[k] |= uint64_t(1) << x;
      if (dr >= -1 && dr <= 1) t.Ranks[k] |= uint64_t(1) << x;
    }
  return t;
}
constexpr TNearKing NearKing = MakeNearKing();
bool OnNearFile(int bit, int king) {
  return ((NearKing.Files[king] >> bit) & 1) != 0;
}
bool OnNearRank(int bit, int king) {
  return ((NearKing.Ranks[king] >> bit) & 1) != 0;
}

int32_t RookBlockedByKing(int c, int s) {
  using namespace sq;
  // Only a rook on the two files of a corner, on its first two ranks, can be shut in, and
  // only by a king on one of a few squares.
  if (RelRank(c, s) > 1 || (FileOf(s) > 1 && FileOf(s) < 6)) return 0;
  const int k = KingSquare(c);
  if (!OnPatternSquare(ShuttingKingSquares, c, k)) return 0;
  auto king = [c, k](std::initializer_list<int> squares) {
    for (int x : squares)
      if (k == Rel(c, x)) return true;
    return false;
  };
  auto pawn = [c](int x) { return HasPawn(c, Rel(c, x)); };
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
[[gnu::always_inline]] inline int32_t OutpostBonus(int c, int s, const SquareTable& table) {
  if (!Eval->OUTPOSTS || table(c, s) <= 0) return 0;
  int defenders = 0;
  if (HasPawn(c, s + Off(c, -15))) defenders++;
  if (HasPawn(c, s + Off(c, -17))) defenders++;
  return defenders * table(c, s);
}

}  // namespace

bool CanBeChased(int c, int s) {
  const int e = Enemy(c);
  auto own = [c](int x) { return HasPawn(c, x); };
  auto enemy = [e](int x) { return HasPawn(e, x); };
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
  const uint64_t zone = c == White ? Eval->KingZoneDownBits[BlackKingSquare()]
                                   : Eval->KingZoneUpBits[WhiteKingSquare()];
  return ZoneRay(c, BitOf(s), d, weight, zone,
                 Worker.Position.Occupancy[White] | Worker.Position.Occupancy[Black], Pressure(c));
}

int32_t KnightOutpostBonus(int c, int s) {
  return OutpostBonus(c, s, KnightOutpostTable);
}

namespace {

template <bool Sablemir>
[[gnu::always_inline]] inline int32_t KnightValue(int c, int s, int from, TPieceSums& sums) {
  using namespace sq;
  const int e = Enemy(c);
  int32_t v = KnightTable(c, s) + Eval->N_VALUE;
  constexpr bool sablemir = Sablemir;
  const uint64_t targets = KnightTargets[from];
  const int safe =
      SquareCount(targets & ~Worker.Position.Occupancy[c] & ~Worker.BoardSets.PawnAttacks[e]);
  const int zoneSquares = SquareCount(targets & Worker.BoardSets.KnightZone[c]);
  int32_t threats = 0;
  if (!sablemir)
    for (uint64_t victims = targets & Worker.Position.Occupancy[e]; victims != 0;
         victims &= victims - 1)
      threats +=
          ThreatValue(Knight, Worker.Position.At(SquareOfBit(__builtin_ctzll(victims))).PieceType);
  sums.Threats += threats;
  sums.Mobility += safe * Eval->KNIGHT_MOB_UNIT;
  sums.Pressure += zoneSquares * Eval->N_ATTACKS_K;
  if (safe == 0) sums.Mobility += sablemir ? Eval->MOB_ZERO : -6;
  if (safe == 1) sums.Mobility += sablemir ? Eval->MOB_ONE : -2;
  if (zoneSquares != 0) sums.Attackers++;
  v += KnightOutpostBonus(c, s);
  auto enemyPawn = [c, e](int x) { return HasPawn(e, Rel(c, x)); };
  if (OnPatternBit(KnightTrapSquares, c, from) &&
      ((s == Rel(c, a7) && enemyPawn(b7) && enemyPawn(c6)) ||
       (s == Rel(c, h7) && enemyPawn(g7) && enemyPawn(f6)) ||
       (s == Rel(c, a8) && (enemyPawn(a7) || enemyPawn(c7))) ||
       (s == Rel(c, h8) && (enemyPawn(h7) || enemyPawn(f7)))))
    v += Eval->KNIGHT_TRAPPED;
  if (!Sablemir && CanBeChased(c, s)) v += Eval->N_UNSTABLE;
  return v;
}

template <bool Sablemir>
[[gnu::always_inline]] inline int32_t BishopValue(int c, int s, int from, TPieceSums& sums) {
  using namespace sq;
  const int e = Enemy(c);
  int32_t v = BishopTable(c, s) + Eval->B_VALUE;
  const int forwardRight = Off(c, 17), forwardLeft = Off(c, 15);
  int count;
  if constexpr (Sablemir) {  // no threats or blockages: only the count
    count = DiagonalReach(from, Worker.BoardSets.Occupied);
#ifdef ENGINE_CHECKS
    if (count != WalkLines<true>(c, s, Bishop, BishopDirections, sums, [](int, int) {}))
      __builtin_trap();  // the diagonal look-ups disagree with the walk
#endif
  } else {
    // The count and the blockages do not depend on the order of the lines.
    count = WalkLines<false>(c, s, Bishop, BishopDirections, sums,
                             [c, forwardRight, forwardLeft, &sums](int x, int d) {
                               if (((Worker.Position.PawnSet[c] >> x) & 1) != 0 &&
                                   (d == forwardRight || d == forwardLeft))
                                 sums.Blockages += BishopPawnTable(c, SquareOfBit(x));
                             });
  }
  sums.Mobility += Sablemir ? SablemirLineMobility(count) : BishopMobilityTable[count];
  // Black's order -15, -17, +17, +15 is the mirror of white's.
  const int32_t w = Eval->B_ATTACKS_K;
  if (DiagonalsMeetZone(c, from) && (c == White ? AnyAttackRay(c, from, w, sums, 17, 15, -15, -17)
                                                : AnyAttackRay(c, from, w, sums, -15, -17, 17, 15)))
    sums.Attackers++;
  if (!Sablemir && CanBeChased(c, s)) v += Eval->B_UNSAFE;
  if (!OnPatternBit(BishopPatternSquares, c, from)) return v;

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
  if (Sablemir)  // Sablemir counts a trapped bishop in its own value
    v += trapped;
  else
    sums.Blockages += trapped;
  return v;
}

template <bool Sablemir>
[[gnu::always_inline]] inline int32_t RookValue(int c, int s, int from, TPieceSums& sums) {
  const int e = Enemy(c), ek = KingSquare(e);
  const SquareTable& table = Sablemir ? SablemirRookTable : RookTable;
  int32_t v = table(c, s) + Eval->R_VALUE;
  int count;
  if constexpr (Sablemir) {  // no threats and no link bonus: only the count (the caller sets
                             // the linked-rook flag)
    count = StraightReach(from, Worker.BoardSets.Occupied);
#ifdef ENGINE_CHECKS
    if (count != WalkLines<true>(c, s, Rook, RookDirections, sums, [](int, int) {}))
      __builtin_trap();  // the rank and file look-ups disagree with the walk
#endif
  } else {
    count = WalkLines<false>(c, s, Rook, RookDirections, sums, [c](int x, int) {
      if (Worker.Position.At(SquareOfBit(x)).PieceType == Rook) RooksLinked(c) = 1;
    });
  }
  sums.Mobility += Sablemir ? SablemirLineMobility(count) / 2 : RookMobilityTable[count];

  // Both colours scan +16 before -16 (not mirrored for black).
  bool hit = false;
  if (OnNearFile(from, ek)) hit = AnyAttackRay(c, from, Eval->R_ATTACKS_K, sums, 16, -16);
  if (!hit && OnNearRank(from, ek)) hit = AnyAttackRay(c, from, Eval->R_ATTACKS_K, sums, 1, -1);
  if (hit) sums.Attackers++;

  const bool linkBonus = !Sablemir && RooksLinked(c) && PieceUnits(c) > -12;
  // White's linked rooks get the bonus anywhere; black's only on a file without black pawns.
  if (linkBonus && c == White) v += RookLinkTable(c, s);
  if (PawnsOn(c, FileOf(s)) == 0) {
    v += PawnsOn(e, FileOf(s)) == 0 ? Eval->R_OPEN : Eval->R_HALF;
    if (OnNearFile(from, ek)) v += Eval->R_PRESS_K;
    v += OutpostBonus(c, s, RookOutpostTable);
    if (linkBonus && c == Black) v += RookLinkTable(c, s);
  } else if (!OnPatternBit(RookCornerSquares, c, from)) {
    // Only a rook near a corner can be shut in.
  } else if (Sablemir) {  // Sablemir counts the shut-in rook in its own value
    v += RookBlockedByKing(c, s);
  } else {
    sums.Blockages += RookBlockedByKing(c, s);
  }
  return v;
}

template <bool Sablemir>
[[gnu::always_inline]] inline int32_t QueenValue(int c, int s, int from, TPieceSums& sums) {
  using namespace sq;
  const int e = Enemy(c), ek = KingSquare(e);
  int32_t v = Eval->Q_VALUE + Eval->Q_DIST_K * Eval->Proximity[s][ek];

  // Both colours scan in the same order (not mirrored for black), stopping at the first hit.
  const int32_t w = Eval->Q_ATTACKS_K;
  bool hit = OnNearFile(from, ek) && AnyAttackRay(c, from, w, sums, 16, -16);
  if (!hit && OnNearRank(from, ek)) hit = AnyAttackRay(c, from, w, sums, 1, -1);
  if (!hit) hit = DiagonalsMeetZone(c, from) && AnyAttackRay(c, from, w, sums, 17, 15, -15, -17);
  if (hit) sums.Attackers++;

  bool earlyTest;
  if (Sablemir) {  // one table, and the early test whatever the enemy minor pieces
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

// A term on its own, as the public functions and Arvendel's loop run it: its sums go to the
// accumulators at once.
template <bool Sablemir, int Type>
int32_t TermAlone(int c, int s) {
  TPieceSums sums;
  int32_t v;
  if constexpr (Type == Knight)
    v = KnightValue<Sablemir>(c, s, BitOf(s), sums);
  else if constexpr (Type == Bishop)
    v = BishopValue<Sablemir>(c, s, BitOf(s), sums);
  else if constexpr (Type == Rook)
    v = RookValue<Sablemir>(c, s, BitOf(s), sums);
  else
    v = QueenValue<Sablemir>(c, s, BitOf(s), sums);
  AddSums(c, sums);
  return v;
}

}  // namespace

template <bool Sablemir>
int32_t KnightTermOf(int c, int s) {
  return TermAlone<Sablemir, Knight>(c, s);
}
template <bool Sablemir>
int32_t BishopTermOf(int c, int s) {
  return TermAlone<Sablemir, Bishop>(c, s);
}
template <bool Sablemir>
int32_t RookTermOf(int c, int s) {
  if (Sablemir && SeesOwnRook(c, s)) RooksLinked(c) = 1;
  return TermAlone<Sablemir, Rook>(c, s);
}
template <bool Sablemir>
int32_t QueenTermOf(int c, int s) {
  return TermAlone<Sablemir, Queen>(c, s);
}
template int32_t KnightTermOf<true>(int, int);
template int32_t KnightTermOf<false>(int, int);
template int32_t BishopTermOf<true>(int, int);
template int32_t BishopTermOf<false>(int, int);
template int32_t RookTermOf<true>(int, int);
template int32_t RookTermOf<false>(int, int);
template int32_t QueenTermOf<true>(int, int);
template int32_t QueenTermOf<false>(int, int);

#ifdef ENGINE_CHECKS
bool RooksSeeEachOther(int c) {
  for (int slot = 2; slot <= 16; slot++) {
    const PieceEntry& p = Worker.Position.Piece(c == White ? slot : -slot);
    if (p.Square != NoSquare && p.PieceType == Rook && SeesOwnRook(c, p.Square)) return true;
  }
  return false;
}
#endif

namespace {

template <int C>
[[gnu::always_inline]] inline int32_t SablemirPieceTermsOf() {
  int32_t v = 0;
  TPieceSums sums;
  uint64_t rooks = 0;
  // The squares of the colour's pieces other than its pawns and king (SquareMask: none for a
  // board without that king).
  uint64_t pieces =
      Worker.Position.Occupancy[C] & ~Worker.Position.PawnSet[C] & ~SquareMask(KingSquare(C));
  for (; pieces != 0; pieces &= pieces - 1) {
    const int bit = __builtin_ctzll(pieces), s = SquareOfBit(bit);
    switch (Worker.Position.At(s).PieceType) {
      case Knight:
        v += KnightValue<true>(C, s, bit, sums);
        break;
      case Bishop:
        v += BishopValue<true>(C, s, bit, sums);
        break;
      case Rook:
        v += RookValue<true>(C, s, bit, sums);
        rooks |= uint64_t(1) << bit;
        break;
      case Queen:
        v += QueenValue<true>(C, s, bit, sums);
        break;
      default:
        break;
    }
  }
  AddSums(C, sums);
  if (TwoSeeEachOther(rooks, Worker.BoardSets.Occupied)) RooksLinked(C) = 1;
  return v;
}

// The loop of each colour compiled for processors with the popcnt instruction, which then
// counts the knight's squares and the zone squares of a ray in one step each, and for others.
template <int C>
#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("popcnt")]]
#endif
[[gnu::noinline]] int32_t
SablemirPieceTermsWithPopcnt() {
  return SablemirPieceTermsOf<C>();
}
template <int C>
[[gnu::noinline]] int32_t SablemirPieceTermsWithoutPopcnt() {
  return SablemirPieceTermsOf<C>();
}

}  // namespace

int32_t SablemirPieceTerms(int c) {
  static const bool popcnt = ProcessorHasPopcnt();
#ifdef ENGINE_CHECKS  // the build without popcnt gives the same sum and the same accumulators
  if (popcnt) {
    auto fields = [c] {
      return std::array<int32_t, 6>{Mobility(c), Pressure(c),  Attackers(c),
                                    Threats(c),  Blockages(c), RooksLinked(c)};
    };
    const std::array<int32_t, 6> before = fields();
    const int32_t portable = c == White ? SablemirPieceTermsWithoutPopcnt<White>()
                                        : SablemirPieceTermsWithoutPopcnt<Black>();
    const std::array<int32_t, 6> after = fields();
    Mobility(c) = before[0], Pressure(c) = before[1], Attackers(c) = before[2];
    Threats(c) = before[3], Blockages(c) = before[4], RooksLinked(c) = uint8_t(before[5]);
    const int32_t v =
        c == White ? SablemirPieceTermsWithPopcnt<White>() : SablemirPieceTermsWithPopcnt<Black>();
    if (v != portable || fields() != after) __builtin_trap();
    return v;
  }
#endif
  if (c == White)
    return popcnt ? SablemirPieceTermsWithPopcnt<White>()
                  : SablemirPieceTermsWithoutPopcnt<White>();
  return popcnt ? SablemirPieceTermsWithPopcnt<Black>() : SablemirPieceTermsWithoutPopcnt<Black>();
}

int32_t KnightTerm(int c, int s) {
  return IsSablemir() ? KnightTermOf<true>(c, s) : KnightTermOf<false>(c, s);
}
int32_t BishopTerm(int c, int s) {
  return IsSablemir() ? BishopTermOf<true>(c, s) : BishopTermOf<false>(c, s);
}
int32_t RookTerm(int c, int s) {
  return IsSablemir() ? RookTermOf<true>(c, s) : RookTermOf<false>(c, s);
}
int32_t QueenTerm(int c, int s) {
  return IsSablemir() ? QueenTermOf<true>(c, s) : QueenTermOf<false>(c, s);
}
