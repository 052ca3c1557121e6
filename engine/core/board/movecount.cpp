#include "engine/core/board/movecount.h"

#include <array>

#include "engine/core/board/legality.h"
#include "engine/core/board/lines.h"
#include "engine/core/board/makemove.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/processor.h"

namespace {

// Squares here are bit numbers of the square sets (rank * 8 + file), which index the tables
// below directly; the board is read at the 0x88 square SquareOfBit gives.
constexpr uint64_t FileA = 0x0101010101010101ULL;
constexpr uint64_t FileH = FileA << 7;
constexpr uint64_t RankSquares(int rank) {
  return uint64_t(0xFF) << (8 * rank);
}
constexpr uint64_t Bit(int bit) {
  return uint64_t(1) << bit;
}

// Lines of lines.h joined both ways through a square, by its bit.
struct TCrossingLines {
  uint64_t File[64]{};        // up and down
  uint64_t Diagonal17[64]{};  // both ways along the a1-h8 direction
  uint64_t Diagonal15[64]{};  // both ways along the h1-a8 direction
};
constexpr TCrossingLines MakeCrossingLines() {
  TCrossingLines t;
  const auto& line = LineSquares.Bits;
  for (int b = 0; b < 64; b++) {
    t.File[b] = line[0][b] | line[1][b];
    t.Diagonal17[b] = line[4][b] | line[7][b];
    t.Diagonal15[b] = line[5][b] | line[6][b];
  }
  return t;
}
constexpr TCrossingLines CrossingLines = MakeCrossingLines();

// The most moves the generator writes for one piece of each type (a pawn: three promoting
// moves of four each), so that a position whose list could overflow is left to it.
constexpr int MostMoves[8] = {0, 12, 8, 13, 14, 27, 8, 0};
constexpr int MaxSpecialMoves = 4;  // two castling moves, two en-passant captures

// The number of squares of a set, in a fixed number of steps (slider targets may be many):
// the popcnt instruction where the processor has it (see LegalMoveCount), else by halves. The
// functions of the count are inlined (always_inline) into the one compiled for popcnt, so
// that none of them is left outside it to count without the instruction.
struct HardwareCount {
  [[gnu::always_inline]] static int Of(uint64_t set) { return __builtin_popcountll(set); }
};
struct PortableCount {
  [[gnu::always_inline]] static int Of(uint64_t set) {
    set -= (set >> 1) & 0x5555555555555555ULL;
    set = (set & 0x3333333333333333ULL) + ((set >> 2) & 0x3333333333333333ULL);
    set = (set + (set >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return int((set * 0x0101010101010101ULL) >> 56);
  }
};

inline int FirstBit(uint64_t set) {
  return __builtin_ctzll(set);
}

// The type of the piece on the square of a one-square set.
inline int TypeAt(uint64_t square) {
  return Worker.Position.At(SquareOfBit(FirstBit(square))).PieceType;
}

// True when a piece of the type moves along the line (0-3 straight, 4-7 diagonal).
inline bool SlidesAlong(int type, int line) {
  return type == Queen || type == (line < 4 ? Rook : Bishop);
}

// True when one of the squares holds a piece of the type.
inline bool AnyOfType(uint64_t squares, int type) {
  for (; squares != 0; squares &= squares - 1)
    if (TypeAt(squares & (0 - squares)) == type) return true;
  return false;
}

// The squares a slider on a square reaches along a line that crosses the ranks (a file or a
// diagonal, one square per rank, without the slider's own): up to and with the first piece
// each way. Taking the slider's bit from the line's pieces turns over the squares from it up
// to the first piece above; the same on the board turned upside down (bytes reversed) gives
// the squares below.
[[gnu::always_inline]] inline uint64_t CrossingReach(uint64_t occupied, uint64_t line,
                                                     uint64_t slider) {
  uint64_t up = occupied & line;
  uint64_t down = __builtin_bswap64(up);
  up -= slider;
  down -= __builtin_bswap64(slider);
  return (up ^ __builtin_bswap64(down)) & line;
}

// Along a rank: the squares reached from each file, by the pieces on the six inner files.
constexpr std::array<std::array<uint8_t, 64>, 8> MakeRankReach() {
  std::array<std::array<uint8_t, 64>, 8> t{};
  for (int file = 0; file < 8; file++)
    for (int inner = 0; inner < 64; inner++) {
      const int pieces = inner << 1;
      for (int step : {1, -1})
        for (int f = file + step; f >= 0 && f < 8; f += step) {
          t[file][inner] |= uint8_t(1 << f);
          if (pieces & (1 << f)) break;
        }
    }
  return t;
}
constexpr std::array<std::array<uint8_t, 64>, 8> RankReach = MakeRankReach();

// The squares a rook or a bishop on square b reaches: each line up to and with its first piece.
[[gnu::always_inline]] inline uint64_t RookReach(int b, uint64_t occupied) {
  const int rankShift = b & ~7;
  return CrossingReach(occupied, CrossingLines.File[b], Bit(b)) |
         uint64_t(RankReach[b & 7][(occupied >> (rankShift + 1)) & 63]) << rankShift;
}
[[gnu::always_inline]] inline uint64_t BishopReach(int b, uint64_t occupied) {
  return CrossingReach(occupied, CrossingLines.Diagonal17[b], Bit(b)) |
         CrossingReach(occupied, CrossingLines.Diagonal15[b], Bit(b));
}

// Pawn geometry of one colour: its step forward and its two captures, as shifts of a set.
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
// any enemy piece, and four moves for each that starts on one of the last two ranks. No
// square is the target of both a step and a second step (the pawn that steps there would
// stand in the way of the other), so the two are counted together.
template <bool IsWhite, class Count>
[[gnu::always_inline]] inline int PawnMoveCount(uint64_t pawns, uint64_t empty, uint64_t enemy,
                                                uint64_t allowed) {
  using P = PawnSteps<IsWhite>;
  constexpr uint64_t promoting =
      IsWhite ? RankSquares(6) | RankSquares(7) : RankSquares(0) | RankSquares(1);
  constexpr uint64_t starting =
      IsWhite ? RankSquares(0) | RankSquares(1) : RankSquares(6) | RankSquares(7);
  const uint64_t targets = enemy & allowed;
  const uint64_t plain = pawns & ~promoting;
  const uint64_t step = P::Forward(plain) & empty;
  const uint64_t secondStep = P::Forward(step & P::Forward(starting)) & empty;
  int count = Count::Of((step | secondStep) & allowed) + Count::Of(P::East(plain) & targets) +
              Count::Of(P::West(plain) & targets);
  if (const uint64_t last = pawns & promoting; last != 0)
    count += 4 * (Count::Of(P::Forward(last) & empty & allowed) +
                  Count::Of(P::East(last) & targets) + Count::Of(P::West(last) & targets));
  return count;
}

// The pieces of the colour that attacks in Attacked.
struct TAttackers {
  uint64_t Pawns;
  uint64_t Pieces;  // the others
};

// The line (0-7, as in LineDirections) from one square to another on it, and the squares
// between them.
inline int LineFromTo(int from, int to) {
  return LineSquares.Line[Lines.Step[SquareOfBit(to) - SquareOfBit(from) + 119] + 17];
}
inline uint64_t Between(int line, int from, int to) {
  return LineSquares.Bits[line][from] ^ LineSquares.Bits[line][to] ^ Bit(to);
}

// True when a piece of `a` attacks square b, the board's pieces standing on `occupied`. The
// types are read from the board only for pieces that stand where one of them could attack.
template <bool AttackerIsWhite>
bool Attacked(const TAttackers& a, int b, uint64_t occupied) {
  if ((PawnSteps<AttackerIsWhite>::AttackersOf(Bit(b)) & a.Pawns) != 0 ||
      AnyOfType(KnightTargets[b] & a.Pieces, Knight) || AnyOfType(KingTargets[b] & a.Pieces, King))
    return true;
  for (uint64_t c = (LineSquares.Straights[b] | LineSquares.Diagonals[b]) & a.Pieces; c != 0;
       c &= c - 1) {
    const int from = FirstBit(c), line = LineFromTo(b, from);
    if (SlidesAlong(TypeAt(c & (0 - c)), line) && (Between(line, b, from) & occupied) == 0)
      return true;
  }
  return false;
}

// The legality facts of PositionLegality, found from the sets: an enemy slider on one of the
// king's lines gives a check when nothing stands between, a pin when one own piece does;
// pawns, knights and a king next to the king give the other checks.
template <bool IsWhite>
TLegality LegalityFromSets(int king, const TAttackers& enemy, uint64_t own, uint64_t occupied) {
  const int k = BitOf(king);
  TLegality facts;
  facts.King = king;
  facts.PinCount = 0;
  facts.InCheck = (PawnSteps<!IsWhite>::AttackersOf(Bit(k)) & enemy.Pawns) != 0 ||
                  AnyOfType(KnightTargets[k] & enemy.Pieces, Knight) ||
                  AnyOfType(KingTargets[k] & enemy.Pieces, King);
  for (uint64_t c = (LineSquares.Straights[k] | LineSquares.Diagonals[k]) & enemy.Pieces; c != 0;
       c &= c - 1) {
    const int from = FirstBit(c), line = LineFromTo(k, from);
    if (!SlidesAlong(TypeAt(c & (0 - c)), line)) continue;
    const uint64_t between = Between(line, k, from) & occupied;
    if (between == 0) {
      facts.InCheck = true;
    } else if ((between & (between - 1)) == 0 && (between & own) != 0) {
      facts.PinnedSquare[facts.PinCount] = uint8_t(SquareOfBit(FirstBit(between)));
      facts.PinStep[facts.PinCount] = int8_t(LineDirections[line]);
      ++facts.PinCount;
    }
  }
  facts.Attention = ~uint64_t(0);
  if (!facts.InCheck) {
    facts.Attention = Bit(k);
    for (int i = 0; i < facts.PinCount; ++i) facts.Attention |= SquareBit(facts.PinnedSquare[i]);
  }
  return facts;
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

// The legal castling moves of a king on its start square, out of check: the generator's
// conditions (an unmoved king and rook, empty squares between them, the square the king
// crosses not attacked), and the king's target not attacked. The rook that lands beside the
// king blocks no attack: one along that rank would have reached the king's square first.
template <bool IsWhite>
int CastlingCount(int king, const TAttackers& enemy, uint64_t withoutKing) {
  constexpr int base = IsWhite ? 0 : 112, baseBit = IsWhite ? 0 : 56;
  const int8_t* b = Worker.Position.Board;
  if (king != base + 4 || b[IsWhite ? WhiteKingMoved : BlackKingMoved] != 0) return 0;
  constexpr int colour = IsWhite ? White : Black;
  constexpr uint64_t kingSide = Bit(baseBit + 5) | Bit(baseBit + 6);
  constexpr uint64_t queenSide = Bit(baseBit + 1) | Bit(baseBit + 2) | Bit(baseBit + 3);
  int count = 0;
  if ((withoutKing & kingSide) == 0 && b[IsWhite ? WhiteKingRookMoved : BlackKingRookMoved] == 0 &&
      HasPiece(colour, Rook, base + 7) && !Attacked<!IsWhite>(enemy, baseBit + 5, withoutKing))
    count += !Attacked<!IsWhite>(enemy, baseBit + 6, withoutKing);
  if ((withoutKing & queenSide) == 0 &&
      b[IsWhite ? WhiteQueenRookMoved : BlackQueenRookMoved] == 0 && HasPiece(colour, Rook, base) &&
      !Attacked<!IsWhite>(enemy, baseBit + 3, withoutKing))
    count += !Attacked<!IsWhite>(enemy, baseBit + 2, withoutKing);
  return count;
}

// The legal en-passant captures: each pawn beside the square behind a double step, tested by
// the legality test (the capture empties two squares of the king's lines).
int EnPassantCount(const TLegality& facts) {
  const int ep = Worker.Position.EpSquare;
  const bool white = Worker.Position.SideToMove == 1;
  int count = 0;
  for (const int from : {white ? ep - 17 : ep + 15, white ? ep - 15 : ep + 17})
    if (HasPiece(white ? White : Black, Pawn, from))
      count += IsLegalMove({uint8_t(from), uint8_t(ep), 0, EnPassant, 0}, facts);
  return count;
}

// The line from the king through a pinned piece's square: the only targets it keeps.
uint64_t PinLine(const TLegality& facts, int sq) {
  for (int i = 0; i < facts.PinCount; ++i)
    if (facts.PinnedSquare[i] == sq)
      return LineSquares.Bits[LineSquares.Line[facts.PinStep[i] + 17]][BitOf(facts.King)];
  return ~uint64_t(0);
}

// The count, or -1 when it is left to the generator: in check, or a list that could overflow.
template <bool IsWhite, class Count>
[[gnu::always_inline]] inline int CountFor(int king) {
  constexpr int us = IsWhite ? White : Black;
  const uint64_t own = Worker.Position.Occupancy[us], theirs = Worker.Position.Occupancy[us ^ 1];
  const uint64_t occupied = own | theirs, kingBit = SquareBit(king);
  const TAttackers enemy{Worker.Position.PawnSet[us ^ 1],
                         theirs & ~Worker.Position.PawnSet[us ^ 1]};
  const TLegality facts = LegalityFromSets<IsWhite>(king, enemy, own, occupied);
#ifdef ENGINE_CHECKS
  if (!SameFacts(facts, PositionLegality())) __builtin_trap();
#endif
  if (facts.InCheck) return -1;
  const uint64_t pinned = facts.Attention & ~kingBit;

  // The king: each target that no enemy piece attacks once the king has left its square.
  // Nothing attacks the king where it stands, so no enemy line runs through its square, and
  // the squares beside it are attacked or not as they will be when it stands there.
  const uint64_t withoutKing = occupied ^ kingBit;
  int count = 0;
  for (uint64_t t = KingTargets[FirstBit(kingBit)] & ~own; t != 0; t &= t - 1)
    count += !Attacked<!IsWhite>(enemy, FirstBit(t), withoutKing);
  count += CastlingCount<IsWhite>(king, enemy, withoutKing);
  if (Worker.Position.EpSquare != NoSquare) count += EnPassantCount(facts);

  const uint64_t pawns = Worker.Position.PawnSet[us];
  int most = MaxSpecialMoves + MostMoves[King] + MostMoves[Pawn] * Count::Of(pawns);
  for (uint64_t s = own & ~pawns & ~kingBit; s != 0; s &= s - 1) {
    const int b = FirstBit(s);
    const int type = Worker.Position.At(SquareOfBit(b)).PieceType;
    most += MostMoves[type & 7];
    uint64_t targets;
    switch (type) {
      case Knight:
        targets = KnightTargets[b];
        break;
      case Bishop:
        targets = BishopReach(b, occupied);
        break;
      case Rook:
        targets = RookReach(b, occupied);
        break;
      case Queen:
        targets = RookReach(b, occupied) | BishopReach(b, occupied);
        break;
      default:
        continue;
    }
    targets &= ~own;
    if ((Bit(b) & pinned) != 0) targets &= PinLine(facts, SquareOfBit(b));
    count += Count::Of(targets);
  }
  if (most > MoveListSize) return -1;

  const uint64_t empty = ~occupied;
  count += PawnMoveCount<IsWhite, Count>(pawns & ~pinned, empty, theirs, ~uint64_t(0));
  for (uint64_t p = pawns & pinned; p != 0; p &= p - 1)
    count += PawnMoveCount<IsWhite, Count>(p & (0 - p), empty, theirs,
                                           PinLine(facts, SquareOfBit(FirstBit(p))));
  return count;
}

// The count with the popcnt instruction, for x86 processors that have it; other processors
// count with whatever instruction the compiler has for them.
#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("popcnt")]]
#endif
int CountWithPopcnt(bool white, int king) {
  return white ? CountFor<true, HardwareCount>(king) : CountFor<false, HardwareCount>(king);
}
int CountWithoutPopcnt(bool white, int king) {
  return white ? CountFor<true, PortableCount>(king) : CountFor<false, PortableCount>(king);
}

}  // namespace

int LegalMoveCount() {
  static const bool popcnt = ProcessorHasPopcnt();
  const bool white = Worker.Position.SideToMove == 1;
  const int king = white ? WhiteKingSquare() : BlackKingSquare();
  int count = -1;
  if (OnBoard(king))
    count = popcnt ? CountWithPopcnt(white, king) : CountWithoutPopcnt(white, king);
  if (count < 0) return CountLegalMoves();
#ifdef ENGINE_CHECKS  // both ways of counting sets, and the generator, give the same number
  if (count != CountWithoutPopcnt(white, king) || count != CountLegalMoves()) __builtin_trap();
#endif
  return count;
}
