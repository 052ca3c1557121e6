#include "engine/core/eval/king.h"

#include <initializer_list>
#include <iterator>
#include <utility>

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
    if (!Sablemir) Worker.EvalWork.DrawScaleAllowed = 0;
    if (KingMoved(c) && OnFiles(s, 3, 4)) v += Eval->K_UNCASTLED;
  } else {
    v += KingEndTable[s];
    if (Worker.Position.Board[WhitePawnCount] + Worker.Position.Board[BlackPawnCount] > 0) {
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

namespace {

// The corner patterns, each written once, for White's pieces against a black king castled on
// g8. The same tests hold, mirrored, against a black king on b8 (files mirrored) and, with the
// colours swapped, against a white king on g1 (ranks mirrored) and b1 (both). A pattern holds
// when all its tests do; the values add up.
enum class CornerTest : uint8_t {
  Always,        // the place of a test a pattern does not have
  Attacker,      // a piece of the attacking side, of Type (or Type2 when that is not None)
  Defender,      // a piece of the defending side, of Type
  Empty,         // an empty square
  NoOwnPawns,    // no pawn of the defending side on the square's file
  NoPawns,       // no pawn of either side on the square's file
  QueenOnBoard,  // the attacking side's first queen (slot 2) not captured
  Unguarded,     // the square not attacked by the defending side, its king not counted
};
struct TCornerTest {
  CornerTest Kind = CornerTest::Always;
  int8_t Type = None, Type2 = None;
  uint8_t Square = 0;
};
constexpr int MaxCornerTests = 7;
struct TCornerPattern {
  TCornerTest Tests[MaxCornerTests];
  // For the attacking side, by the defending king's square (g8, b8, g1, b1), then by whether the
  // attacking side is to move.
  int16_t Value[4][2];
};

constexpr TCornerTest AttackerOn(int type, int square, int type2 = None) {
  return {CornerTest::Attacker, int8_t(type), int8_t(type2), uint8_t(square)};
}
constexpr TCornerTest DefenderOn(int type, int square) {
  return {CornerTest::Defender, int8_t(type), None, uint8_t(square)};
}
constexpr TCornerTest On(CornerTest kind, int square = 0) {
  return {kind, None, None, uint8_t(square)};
}

// The same value for every square and either side to move.
constexpr TCornerPattern Pattern(std::initializer_list<TCornerTest> tests, int16_t value) {
  TCornerPattern p{};
  int n = 0;
  for (const TCornerTest& t : tests) p.Tests[n++] = t;
  for (auto& byMover : p.Value) byMover[0] = byMover[1] = value;
  return p;
}

using enum CornerTest;
constexpr TCornerPattern KnightAndQueen = Pattern(
    {AttackerOn(Knight, sq::g5), AttackerOn(Queen, sq::h5), On(Empty, sq::h7), On(Empty, sq::h6)},
    200);
constexpr TCornerPattern QueenAndBishop = Pattern(
    {AttackerOn(Queen, sq::h6), On(NoOwnPawns, sq::g7), On(NoOwnPawns, sq::h7),
     AttackerOn(Bishop, sq::d3), On(Empty, sq::e4), On(Empty, sq::f5), DefenderOn(Pawn, sq::f7)},
    120);
constexpr TCornerPattern PawnAndRook = Pattern(
    {AttackerOn(Pawn, sq::g5), On(NoPawns, sq::h7), AttackerOn(Rook, sq::h1), On(QueenOnBoard)},
    75);
// Not symmetric: with the attacking side not to move, 400 against g8 but 200 against the other
// three squares.
constexpr TCornerPattern FianchettoMate = [] {
  TCornerPattern p = Pattern(
      {AttackerOn(Queen, sq::h6), AttackerOn(Pawn, sq::f6, Bishop), On(Unguarded, sq::g7)}, 1200);
  p.Value[0][0] = 400;
  p.Value[1][0] = p.Value[2][0] = p.Value[3][0] = 200;
  return p;
}();
constexpr TCornerPattern CornerPatterns[] = {KnightAndQueen, QueenAndBishop, PawnAndRook,
                                             FianchettoMate};

// The defending king's squares, and a square of the pattern as seen against each: b8 mirrors
// the files, g1 the ranks, b1 both.
constexpr int CastledSquares[4] = {sq::g8, sq::b8, sq::g1, sq::b1};
constexpr int Mirrored(int square, int corner) {
  return square ^ (corner & 1 ? 7 : 0) ^ (corner & 2 ? 0x70 : 0);
}

// Every pattern begins with an attacking piece on g5 or h6 (mirrored): a king on a castled
// square with no attacking piece on either is ruled out by one look at the occupied squares.
constexpr bool BeginsOnGateSquares() {
  for (const TCornerPattern& p : CornerPatterns)
    if (p.Tests[0].Kind != Attacker || (p.Tests[0].Square != sq::g5 && p.Tests[0].Square != sq::h6))
      return false;
  return true;
}
static_assert(BeginsOnGateSquares());

// One test against the castled square Corner stands for (0 g8, 1 b8, 2 g1, 3 b1). The tests
// and their squares are constants of each build of a pattern.
template <int Corner, TCornerTest T>
[[gnu::always_inline]] inline bool Holds() {
  constexpr int attacker = Corner < 2 ? White : Black, defender = attacker ^ 1;
  constexpr int x = Mirrored(T.Square, Corner);
  if constexpr (T.Kind == Attacker)
    return HasPiece(attacker, T.Type, x) || (T.Type2 != None && HasPiece(attacker, T.Type2, x));
  else if constexpr (T.Kind == Defender)
    return HasPiece(defender, T.Type, x);
  else if constexpr (T.Kind == Empty)
    return IsEmpty(x);
  else if constexpr (T.Kind == NoOwnPawns)
    return PawnsOn(defender, FileOf(x)) == 0;
  else if constexpr (T.Kind == NoPawns)
    return PawnsOn(White, FileOf(x)) + PawnsOn(Black, FileOf(x)) == 0;
  else if constexpr (T.Kind == QueenOnBoard)
    return SlotOnBoard(attacker == White ? 2 : -2);
  else if constexpr (T.Kind == Unguarded)
    return !IsSquareAttacked(defender, x, false);
  else
    return true;
}

template <int Corner, size_t P, size_t... I>
[[gnu::always_inline]] inline int32_t PatternValue(int toMove, std::index_sequence<I...>) {
  return (Holds<Corner, CornerPatterns[P].Tests[I]>() && ...)
             ? CornerPatterns[P].Value[Corner][toMove]
             : 0;
}

// The patterns against the defending king on the castled square Corner stands for, white's
// point of view.
template <int Corner, size_t... P>
int32_t CornerValue(std::index_sequence<P...>) {
  constexpr int attacker = Corner < 2 ? White : Black;
  const uint64_t attackers = Worker.Position.Occupancy[attacker];
  if ((attackers & (SquareBit(Mirrored(sq::g5, Corner)) | SquareBit(Mirrored(sq::h6, Corner)))) ==
      0)
    return 0;
  const int toMove = Worker.Position.SideToMove == attacker ? 1 : 0;
  const int32_t v =
      (PatternValue<Corner, P>(toMove, std::make_index_sequence<MaxCornerTests>{}) + ...);
  return attacker == White ? v : -v;
}
template <int Corner>
int32_t CornerValue() {
  return CornerValue<Corner>(std::make_index_sequence<std::size(CornerPatterns)>{});
}

// A king on its corner square with an enemy pawn in front of it. Not symmetric: each counts
// +120 for White, whichever king is cornered.
struct TCornerPawn {
  int KingColour, King, Pawn;
};
constexpr TCornerPawn CornerPawns[] = {{White, sq::h1, sq::h2},
                                       {White, sq::a1, sq::a2},
                                       {Black, sq::h8, sq::h7},
                                       {Black, sq::a8, sq::a7}};
constexpr int32_t CornerPawnValue = 120;

}  // namespace

int32_t CombinationPatterns() {
  // The kings' squares are the cheapest test and rule most positions out.
  using namespace sq;
  const int wk = WhiteKingSquare(), bk = BlackKingSquare();
  if (!(bk == g8 || bk == b8 || bk == h8 || bk == a8 || wk == g1 || wk == b1 || wk == h1 ||
        wk == a1))
    return 0;
  int32_t v = 0;
  if (bk == CastledSquares[0]) v += CornerValue<0>();
  if (bk == CastledSquares[1]) v += CornerValue<1>();
  if (wk == CastledSquares[2]) v += CornerValue<2>();
  if (wk == CastledSquares[3]) v += CornerValue<3>();
  for (const TCornerPawn& c : CornerPawns)
    if ((c.KingColour == White ? wk : bk) == c.King && HasPiece(Enemy(c.KingColour), Pawn, c.Pawn))
      v += CornerPawnValue;
  return v;
}
