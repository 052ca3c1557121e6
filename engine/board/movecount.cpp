#include "engine/board/movecount.h"

#include <array>

#include "engine/board/legality.h"
#include "engine/board/lines.h"
#include "engine/board/makemove.h"
#include "engine/board/movegen.h"

namespace {

constexpr uint64_t FileA = 0x0101010101010101ULL;
constexpr uint64_t FileH = FileA << 7;
constexpr uint64_t RankSquares(int rank) {
  return uint64_t(0xFF) << (8 * rank);
}

// The four straight lines of a square together (LineSquares has the diagonal ones).
constexpr std::array<uint64_t, 128> MakeStraightLines() {
  std::array<uint64_t, 128> t{};
  for (int s = 0; s < 128; s++)
    t[s] = LineSquares.Bits[0][s] | LineSquares.Bits[1][s] | LineSquares.Bits[2][s] |
           LineSquares.Bits[3][s];
  return t;
}
constexpr std::array<uint64_t, 128> StraightLines = MakeStraightLines();

// The most moves the generator writes for one piece of each type (a pawn: three promoting
// moves of four each), so that a position whose list could overflow is left to it.
constexpr int MostMoves[8] = {0, 12, 8, 13, 14, 27, 8, 0};
constexpr int MostPawnMoves = MostMoves[Pawn];

// The number of squares of a set in a fixed number of steps: slider targets may be many.
inline int TargetCount(uint64_t set) {
  set -= (set >> 1) & 0x5555555555555555ULL;
  set = (set & 0x3333333333333333ULL) + ((set >> 2) & 0x3333333333333333ULL);
  set = (set + (set >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return int((set * 0x0101010101010101ULL) >> 56);
}

// The square of a line's set nearest to the line's start: the lowest for a direction up the
// board (positive 0x88 step), the highest for one down. The set is not empty.
inline uint64_t NearestOnLine(int line, uint64_t set) {
  return LineDirections[line] > 0 ? set & (0 - set) : uint64_t(1) << (63 - __builtin_clzll(set));
}

// The squares a slider on sq reaches along four lines from firstLine (0 the straight ones, 4
// the diagonal ones; see LineDirections): each line up to and with its first piece.
inline uint64_t SliderReach(int sq, int firstLine, uint64_t occupied) {
  uint64_t reach = 0;
  for (int line = firstLine; line < firstLine + 4; ++line) {
    uint64_t ray = LineSquares.Bits[line][sq];
    const uint64_t pieces = ray & occupied;
    if (pieces != 0) {
      const int first = LineDirections[line] > 0 ? LowestSquare(pieces) : HighestSquare(pieces);
      ray ^= LineSquares.Bits[line][first];
    }
    reach |= ray;
  }
  return reach;
}

// Pawn geometry of one colour: its steps forward and its two captures, as shifts of a set.
template <bool IsWhite>
struct PawnSteps {
  static uint64_t Forward(uint64_t set) { return IsWhite ? set << 8 : set >> 8; }
  static uint64_t East(uint64_t set) { return IsWhite ? (set & ~FileH) << 9 : (set & ~FileH) >> 7; }
  static uint64_t West(uint64_t set) { return IsWhite ? (set & ~FileA) << 7 : (set & ~FileA) >> 9; }
  // The squares from which pawns of this colour attack the squares of the set.
  static uint64_t AttackersOf(uint64_t set) {
    return IsWhite ? ((set & ~FileA) >> 9) | ((set & ~FileH) >> 7)
                   : ((set & ~FileA) << 7) | ((set & ~FileH) << 9);
  }
};

// The moves of the pawns of a set whose targets lie in `allowed`, as the generator writes
// them: a step forward to an empty square, a second one from the first two ranks, captures of
// any enemy piece, and four moves for each that starts on one of the last two ranks.
template <bool IsWhite>
int PawnMoveCount(uint64_t pawns, uint64_t empty, uint64_t enemy, uint64_t allowed) {
  using P = PawnSteps<IsWhite>;
  constexpr uint64_t promoting =
      IsWhite ? RankSquares(6) | RankSquares(7) : RankSquares(0) | RankSquares(1);
  constexpr uint64_t starting =
      IsWhite ? RankSquares(0) | RankSquares(1) : RankSquares(6) | RankSquares(7);
  const auto targets = [&](uint64_t from) {
    return TargetCount(P::Forward(from) & empty & allowed) +
           TargetCount(P::East(from) & enemy & allowed) +
           TargetCount(P::West(from) & enemy & allowed);
  };
  const uint64_t plain = pawns & ~promoting;
  const uint64_t secondStep = P::Forward(P::Forward(plain & starting) & empty) & empty;
  int count = targets(plain) + TargetCount(secondStep & allowed);
  if ((pawns & promoting) != 0) count += 4 * targets(pawns & promoting);
  return count;
}

// The pieces of one colour by the way they attack.
struct TAttackers {
  uint64_t Pawns, Knights, Kings;
  uint64_t Straight;  // rooks and queens
  uint64_t Diagonal;  // bishops and queens
};

TAttackers AttackersOf(int colour) {
  TAttackers a{Position.PawnSet[colour], 0, 0, 0, 0};
  for (uint64_t s = Position.Occupancy[colour] & ~a.Pawns; s != 0; s &= s - 1) {
    const uint64_t bit = s & (0 - s);
    switch (Position.At(SquareOfBit(__builtin_ctzll(s))).PieceType) {
      case Knight:
        a.Knights |= bit;
        break;
      case King:
        a.Kings |= bit;
        break;
      case Bishop:
        a.Diagonal |= bit;
        break;
      case Rook:
        a.Straight |= bit;
        break;
      case Queen:
        a.Straight |= bit;
        a.Diagonal |= bit;
        break;
      default:
        break;
    }
  }
  return a;
}

// True when a piece of `a` attacks sq, the board's pieces standing on `occupied`.
template <bool AttackerIsWhite>
bool Attacked(const TAttackers& a, int sq, uint64_t occupied) {
  if ((PawnSteps<AttackerIsWhite>::AttackersOf(SquareBit(sq)) & a.Pawns) != 0 ||
      (KnightTargets[sq] & a.Knights) != 0 || (KingTargets[sq] & a.Kings) != 0)
    return true;
  for (int first : {0, 4}) {
    const uint64_t sliders = first == 0 ? a.Straight : a.Diagonal;
    if (((first == 0 ? StraightLines[sq] : LineSquares.Diagonals[sq]) & sliders) == 0) continue;
    for (int line = first; line < first + 4; ++line) {
      const uint64_t pieces = LineSquares.Bits[line][sq] & occupied;
      if ((pieces & sliders) != 0 && (NearestOnLine(line, pieces) & sliders) != 0) return true;
    }
  }
  return false;
}

// The legality facts of PositionLegality, found from the sets: the enemy sliders on the
// king's lines give its pins (an own piece nearest to the king with the slider next) and its
// checks; pawns, knights and a king next to it give the other checks.
template <bool IsWhite>
TLegality LegalityFromSets(int king, const TAttackers& enemy, uint64_t own, uint64_t occupied) {
  TLegality facts;
  facts.King = king;
  facts.PinCount = 0;
  facts.InCheck = (PawnSteps<!IsWhite>::AttackersOf(SquareBit(king)) & enemy.Pawns) != 0 ||
                  (KnightTargets[king] & enemy.Knights) != 0 ||
                  (KingTargets[king] & enemy.Kings) != 0;
  for (int first : {0, 4}) {
    const uint64_t sliders = first == 0 ? enemy.Straight : enemy.Diagonal;
    if (((first == 0 ? StraightLines[king] : LineSquares.Diagonals[king]) & sliders) == 0) continue;
    for (int line = first; line < first + 4; ++line) {
      const uint64_t ray = LineSquares.Bits[line][king];
      if ((ray & sliders) == 0) continue;
      const uint64_t pieces = ray & occupied;
      const uint64_t nearest = NearestOnLine(line, pieces);
      if ((nearest & own) == 0) {
        if ((nearest & sliders) != 0) facts.InCheck = true;
        continue;
      }
      const uint64_t beyond = pieces ^ nearest;
      if (beyond == 0 || (NearestOnLine(line, beyond) & sliders) == 0) continue;
      facts.PinnedSquare[facts.PinCount] = uint8_t(SquareOfBit(__builtin_ctzll(nearest)));
      facts.PinStep[facts.PinCount] = int8_t(LineDirections[line]);
      ++facts.PinCount;
    }
  }
  facts.Attention = ~uint64_t(0);
  if (!facts.InCheck) {
    facts.Attention = SquareBit(king);
    for (int i = 0; i < facts.PinCount; ++i) facts.Attention |= SquareBit(facts.PinnedSquare[i]);
  }
  return facts;
}

// The line from the king through a pinned piece's square: the only targets it keeps.
uint64_t PinLine(const TLegality& facts, int sq) {
  for (int i = 0; i < facts.PinCount; ++i)
    if (facts.PinnedSquare[i] == sq)
      return LineSquares.Bits[LineSquares.Line[facts.PinStep[i] + 17]][facts.King];
  return ~uint64_t(0);
}

#ifdef ENGINE_CHECKS
// Debug builds: the facts found from the sets are PositionLegality's (pins in any order).
bool SameFacts(const TLegality& a, const TLegality& b) {
  if (a.InCheck != b.InCheck || a.King != b.King || a.PinCount != b.PinCount ||
      a.Attention != b.Attention)
    return false;
  for (int i = 0; i < a.PinCount; ++i) {
    bool found = false;
    for (int j = 0; j < b.PinCount; ++j)
      found |= a.PinnedSquare[i] == b.PinnedSquare[j] && a.PinStep[i] == b.PinStep[j];
    if (!found) return false;
  }
  return true;
}
#endif

// The count, or -1 when it is left to the generator: in check, or a list that could overflow.
template <bool IsWhite>
int CountFor(int king) {
  constexpr int us = IsWhite ? White : Black;
  const uint64_t own = Position.Occupancy[us], theirs = Position.Occupancy[us ^ 1];
  const uint64_t occupied = own | theirs, kingBit = SquareBit(king);
  const TAttackers enemy = AttackersOf(us ^ 1);
  const TLegality facts = LegalityFromSets<IsWhite>(king, enemy, own, occupied);
#ifdef ENGINE_CHECKS
  if (!SameFacts(facts, PositionLegality())) __builtin_trap();
#endif
  if (facts.InCheck) return -1;
  const uint64_t pinned = facts.Attention & ~kingBit;

  MoveRec special[MaxSpecialMoves];
  const int specials = CastlingAndEnPassant(special);
  int count = 0;
  for (int i = 0; i < specials; ++i) count += IsLegalMove(special[i], facts);

  // The king: each target that no enemy piece attacks once the king has left its square.
  for (uint64_t t = KingTargets[king] & ~own; t != 0; t &= t - 1)
    count += !Attacked<!IsWhite>(enemy, SquareOfBit(__builtin_ctzll(t)), occupied ^ kingBit);

  const uint64_t pawns = Position.PawnSet[us];
  int most = specials + MostMoves[King] + MostPawnMoves * TargetCount(pawns);
  for (uint64_t s = own & ~pawns & ~kingBit; s != 0; s &= s - 1) {
    const int sq = SquareOfBit(__builtin_ctzll(s));
    const int type = Position.At(sq).PieceType;
    most += MostMoves[type & 7];
    uint64_t targets;
    switch (type) {
      case Knight:
        targets = KnightTargets[sq];
        break;
      case Bishop:
        targets = SliderReach(sq, 4, occupied);
        break;
      case Rook:
        targets = SliderReach(sq, 0, occupied);
        break;
      case Queen:
        targets = SliderReach(sq, 0, occupied) | SliderReach(sq, 4, occupied);
        break;
      default:
        continue;
    }
    targets &= ~own;
    if ((s & (0 - s) & pinned) != 0) targets &= PinLine(facts, sq);
    count += TargetCount(targets);
  }
  if (most > MoveListSize) return -1;

  const uint64_t empty = ~occupied;
  count += PawnMoveCount<IsWhite>(pawns & ~pinned, empty, theirs, ~uint64_t(0));
  for (uint64_t p = pawns & pinned; p != 0; p &= p - 1)
    count += PawnMoveCount<IsWhite>(p & (0 - p), empty, theirs,
                                    PinLine(facts, SquareOfBit(__builtin_ctzll(p))));
  return count;
}

}  // namespace

int LegalMoveCount() {
  const bool white = Position.SideToMove == 1;
  const int king = white ? WhiteKingSquare() : BlackKingSquare();
  int count = -1;
  if (OnBoard(king)) count = white ? CountFor<true>(king) : CountFor<false>(king);
  if (count < 0) return CountLegalMoves();
#ifdef ENGINE_CHECKS
  if (count != CountLegalMoves()) __builtin_trap();
#endif
  return count;
}
