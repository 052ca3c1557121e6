#include "engine/core/board/movegen.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <utility>

#include "engine/core/board/history.h"
#include "engine/core/board/legality.h"
#include "engine/core/board/lines.h"
#include "engine/core/board/makemove.h"
#include "engine/core/variant.h"

const int32_t VictimValue[7] = {0, 100, 320, 330, 500, 925, 20000};
const int32_t AttackerValue[7] = {0, 10, 32, 33, 47, 92, 97};

namespace {

// What a capture costs its attacker in the ordering score: Sablemir subtracts the piece type.
const int32_t TypeCost[7] = {0, 1, 2, 3, 4, 5, 6};

// Writes generated moves into Worker.MoveList, places 1 onward. When the list is full, further
// moves are dropped (no position reached by play comes near the limit); a capture of the king still
// raises Worker.KingCaptureFlag. With RoomPerPiece the room is tested once per piece (NextPiece): a
// piece's moves past the end of the list land in the places after it and are dropped there.
// That suits the full generation, with many moves per piece; the captures, a few per position,
// test each move. Quiet moves get their history score when Scored; without it they score 0,
// for callers that only count the moves. The generator keeps its writer as a local and every
// step that writes is inlined into it, so that the place of the next move stays in a register
// instead of being read and written back in memory for every move.
template <bool Scored, bool RoomPerPiece>
class TMoveWriter {
 public:
  explicit TMoveWriter(const int32_t* attackerCost)
      : next_(&Worker.MoveList.Moves[1]),
        end_(&Worker.MoveList.Moves[MoveListSize + 1]),
        attackerCost_(attackerCost) {}
  // Before the moves of a piece (at most MaxPieceMoves): the moves written past a full list
  // are dropped, and the piece's moves go after the list's end, where there is room for them.
  [[gnu::always_inline]] void NextPiece() {
    if (RoomPerPiece && next_ > end_) next_ = end_;
  }
  // Sets Worker.MoveList.Count to the moves written within the list.
  [[gnu::always_inline]] void Finish() {
    NextPiece();
    Worker.MoveList.Count = int32_t(next_ - &Worker.MoveList.Moves[1]);
  }

  [[gnu::always_inline]] void Quiet(int from, int to, int kind) {
    if (!RoomPerPiece && next_ == end_) return;
    Put(from, to, 0, kind, Scored ? Worker.History.Get(from, to) : 0);
  }
  [[gnu::always_inline]] void Capture(int from, int to) {
    const int victim = Worker.Position.At(to).PieceType;
    if (victim == King) Worker.KingCaptureFlag = 1;
    if (!RoomPerPiece && next_ == end_) return;
    const int attacker = Worker.Position.At(from).PieceType;
    Put(from, to, 0, CaptureMove, CaptureBase + VictimValue[victim] - attackerCost_[attacker]);
  }
  [[gnu::always_inline]] void Promotion(int from, int to, int piece, int kind) {
    if (Worker.Position.At(to).PieceType == King) Worker.KingCaptureFlag = 1;
    if (!RoomPerPiece && next_ == end_) return;
    Put(from, to, piece, kind, PromotionScore);
  }

 private:
  // One store of the whole record instead of five where the layout allows it.
  [[gnu::always_inline]] void Put(int from, int to, int promotion, int kind, int32_t score) {
    if constexpr (PackedMoves) {
      // The squares are on the board (0..119), so they fill their bytes without a mask.
      const uint64_t packed = uint64_t(unsigned(from)) | uint64_t(unsigned(to)) << 8 |
                              uint64_t(uint8_t(promotion)) << 16 | uint64_t(uint8_t(kind)) << 24 |
                              uint64_t(uint32_t(score)) << 32;
      std::memcpy(next_++, &packed, sizeof packed);
    } else {
      *next_++ = {uint8_t(from), uint8_t(to), uint8_t(promotion), uint8_t(kind), score};
    }
  }
  static constexpr bool PackedMoves =
      sizeof(MoveRec) == 8 && offsetof(MoveRec, To) == 1 && offsetof(MoveRec, Promotion) == 2 &&
      offsetof(MoveRec, Kind) == 3 && offsetof(MoveRec, Score) == 4 &&
      std::endian::native == std::endian::little;

  MoveRec* next_;
  MoveRec* const end_;
  const int32_t* const attackerCost_;
};

// A quiet or capturing promotion: the queen only among captures, else all four.
template <bool CapturesOnly, class Out>
[[gnu::always_inline]] inline void AddPromotions(Out& out, int from, int to, int kind) {
  out.Promotion(from, to, Queen, kind);
  if (CapturesOnly) return;
  out.Promotion(from, to, Knight, kind);
  out.Promotion(from, to, Rook, kind);
  out.Promotion(from, to, Bishop, kind);
}

// Slot signs: white slots are positive, black ones negative.
template <bool IsWhite>
inline bool HoldsEnemy(int sq) {
  return OnBoard(sq) && (IsWhite ? Worker.Position.Board[sq] < 0 : Worker.Position.Board[sq] > 0);
}

template <class Out>
[[gnu::always_inline]] inline void AddCastling(Out& out, bool white) {
  const int8_t* b = Worker.Position.Board;
  const int base = white ? 0 : 112;
  const int enemy = white ? Black : White;
  const int colour = white ? White : Black;
  const int kingRookFlag = white ? WhiteKingRookMoved : BlackKingRookMoved;
  const int queenRookFlag = white ? WhiteQueenRookMoved : BlackQueenRookMoved;
  if (IsEmpty(base + 5) && IsEmpty(base + 6) && b[kingRookFlag] == 0 &&
      HasPiece(colour, Rook, base + 7) && !IsSquareAttacked(enemy, base + 4, true) &&
      !IsSquareAttacked(enemy, base + 5, true))
    out.Quiet(base + 4, base + 6, Castling);
  if (IsEmpty(base + 3) && IsEmpty(base + 2) && IsEmpty(base + 1) && b[queenRookFlag] == 0 &&
      HasPiece(colour, Rook, base) && !IsSquareAttacked(enemy, base + 4, true) &&
      !IsSquareAttacked(enemy, base + 3, true))
    out.Quiet(base + 4, base + 2, Castling);
}

// Steps of a knight or king. With CapturesOnly, empty targets add nothing, and a piece whose
// targets hold no enemy piece is passed over at once.
template <bool IsWhite, bool CapturesOnly, const auto& Offsets, class Out>
[[gnu::always_inline]] inline void StepMoves(Out& out, int sq,
                                             const std::array<uint64_t, 64>& targets) {
  if (CapturesOnly &&
      (targets[BitOf(sq)] & Worker.Position.Occupancy[IsWhite ? Black : White]) == 0)
    return;
  const int8_t* b = Worker.Position.Board;
  // Unrolled, so that every step is a constant instead of a read of the table.
#pragma GCC unroll 8
  for (int d : Offsets) {
    const int t = sq + d;
    if (!OnBoard(t)) continue;
    if (b[t] == 0) {
      if (!CapturesOnly) out.Quiet(sq, t, QuietMove);
    } else if (IsWhite ? b[t] < 0 : b[t] > 0) {
      out.Capture(sq, t);
    }
  }
}

// Rays of a slider, one direction after another.
template <bool IsWhite, const auto& Directions, class Out>
[[gnu::always_inline]] inline void RayMoves(Out& out, int sq) {
  const int8_t* b = Worker.Position.Board;
#pragma GCC unroll 4
  for (int d : Directions) {
    int t = sq + d;
    for (; OnBoard(t) && b[t] == 0; t += d) out.Quiet(sq, t, QuietMove);
    if (OnBoard(t) && (IsWhite ? b[t] < 0 : b[t] > 0)) out.Capture(sq, t);
  }
}

// The captures alone of a slider: the first piece on each line comes from the line's occupied
// squares (the lowest for a direction up the board, the highest for one down), without a walk.
// A slider with no enemy piece anywhere on its lines is passed over at once.
template <bool IsWhite, const auto& Directions, class Out>
[[gnu::always_inline]] inline void RayCaptures(Out& out, int sq) {
  const uint64_t occupied = Worker.Position.Occupancy[White] | Worker.Position.Occupancy[Black];
  const uint64_t enemy = Worker.Position.Occupancy[IsWhite ? Black : White];
  const int bit = BitOf(sq);
  const uint64_t lines =
      &Directions == &BishopDirections ? LineSquares.Diagonals[bit] : LineSquares.Straights[bit];
  if ((lines & enemy) == 0) return;
#pragma GCC unroll 4
  for (int d : Directions) {
    const uint64_t pieces = LineSquares.Bits[LineSquares.Line[d + 17]][bit] & occupied;
    if (pieces == 0) continue;
    // The first piece's bit is tested against the enemy's set before it becomes a square.
    const uint64_t first =
        d > 0 ? pieces & (0 - pieces) : uint64_t(1) << (63 - __builtin_clzll(pieces));
    if ((first & enemy) != 0) out.Capture(sq, LowestSquare(first));
  }
}

// A slider's moves, or only its captures.
template <bool IsWhite, bool CapturesOnly, const auto& Directions, class Out>
[[gnu::always_inline]] inline void SliderMoves(Out& out, int sq) {
  if constexpr (CapturesOnly)
    RayCaptures<IsWhite, Directions>(out, sq);
  else
    RayMoves<IsWhite, Directions>(out, sq);
}

// A pawn of the side to move: White moves up the board (+16), Black down (-16). The capture
// order is +17 then +15 for White, -15 then -17 for Black.
template <bool IsWhite, bool CapturesOnly, class Out>
[[gnu::always_inline]] inline void PawnMoves(Out& out, int sq) {
  constexpr int up = IsWhite ? 16 : -16;
  constexpr int captureA = IsWhite ? 17 : -15, captureB = IsWhite ? 15 : -17;
  const bool promoting = IsWhite ? sq > 95 : sq < 24;
  if (promoting) {
    if (IsEmpty(sq + up)) AddPromotions<CapturesOnly>(out, sq, sq + up, PromotionMove);
    if (HoldsEnemy<IsWhite>(sq + captureA))
      AddPromotions<CapturesOnly>(out, sq, sq + captureA, CapturePromotion);
    if (HoldsEnemy<IsWhite>(sq + captureB))
      AddPromotions<CapturesOnly>(out, sq, sq + captureB, CapturePromotion);
    return;
  }
  if (!CapturesOnly && IsEmpty(sq + up)) {
    out.Quiet(sq, sq + up, QuietMove);
    const bool onStartRank = IsWhite ? sq < 24 : sq > 95;
    if (onStartRank && IsEmpty(sq + 2 * up)) out.Quiet(sq, sq + 2 * up, DoubleStep);
  }
  // Most pawns have no enemy piece on either capture square: one look at the set says so.
  if ((PawnCaptureTargets[IsWhite ? White : Black][BitOf(sq)] &
       Worker.Position.Occupancy[IsWhite ? Black : White]) == 0)
    return;
  if (HoldsEnemy<IsWhite>(sq + captureA)) out.Capture(sq, sq + captureA);
  if (HoldsEnemy<IsWhite>(sq + captureB)) out.Capture(sq, sq + captureB);
}

// Castling and en passant first, then each piece of the side to move in slot order.
template <bool IsWhite, bool CapturesOnly, bool Scored>
void GenerateFor(const int32_t* attackerCost) {
  TMoveWriter<Scored, !CapturesOnly> out(attackerCost);
  if (!CapturesOnly) {
    if (IsWhite) {
      if (WhiteKingSquare() == 4 && Worker.Position.Board[WhiteKingMoved] == 0)
        AddCastling(out, true);
    } else if (BlackKingSquare() == 116 && Worker.Position.Board[BlackKingMoved] == 0) {
      AddCastling(out, false);
    }
    const int ep = Worker.Position.EpSquare;
    if (ep != NoSquare) {
      const int colour = IsWhite ? int(White) : int(Black);
      const int fromA = IsWhite ? ep - 17 : ep + 15, fromB = IsWhite ? ep - 15 : ep + 17;
      if (HasPiece(colour, Pawn, fromA)) out.Quiet(fromA, ep, EnPassant);
      if (HasPiece(colour, Pawn, fromB)) out.Quiet(fromB, ep, EnPassant);
    }
  }
  const PieceEntry* list = &Worker.Position.PieceList[IsWhite ? 17 : 0];
  for (int i = 0; i < 16; ++i) {
    const int sq = list[i].Square;
    if (sq == NoSquare) continue;
    out.NextPiece();
    switch (list[i].PieceType) {
      case Pawn:
        PawnMoves<IsWhite, CapturesOnly>(out, sq);
        break;
      case Knight:
        StepMoves<IsWhite, CapturesOnly, KnightOffsets>(out, sq, KnightTargets);
        break;
      case King:
        StepMoves<IsWhite, CapturesOnly, KingOffsets>(out, sq, KingTargets);
        break;
      case Rook:
        SliderMoves<IsWhite, CapturesOnly, RookDirections>(out, sq);
        break;
      case Bishop:
        SliderMoves<IsWhite, CapturesOnly, BishopDirections>(out, sq);
        break;
      case Queen:
        SliderMoves<IsWhite, CapturesOnly, RookDirections>(out, sq);
        SliderMoves<IsWhite, CapturesOnly, BishopDirections>(out, sq);
        break;
      default:
        break;
    }
  }
  out.Finish();
}

const int32_t* AttackerCost() {
  return IsSablemir() ? TypeCost : AttackerValue;
}

// The moves of the side to move (only the captures and queen promotions with CapturesOnly)
// into Worker.MoveList.
template <bool CapturesOnly, bool Scored>
void Generate() {
#ifdef ENGINE_CHECKS
  if (!SquareSetsAreCurrent()) __builtin_trap();  // the generators read the square sets
#endif
  Worker.KingCaptureFlag = 0;
  if (Worker.Position.SideToMove == 1)
    GenerateFor<true, CapturesOnly, Scored>(AttackerCost());
  else
    GenerateFor<false, CapturesOnly, Scored>(AttackerCost());
}

// The first piece met from sq along direction d, as a slot (0 when the edge comes first).
inline int FirstAlong(int sq, int d) {
  for (int t = sq + d; OnBoard(t); t += d)
    if (Worker.Position.Board[t] != 0) return Worker.Position.Board[t];
  return 0;
}

}  // namespace

void GenerateMoves() {
  Generate<false, true>();
}
void GenerateCaptures() {
  Generate<true, true>();
}
void GenerateMovesUnscored() {
  Generate<false, false>();
}

namespace {

// The attack test by looking outward from the square: pawns, knights and king on their
// squares, then the first piece along each line.
bool ScanForAttack(int colour, int sq, bool withKing) {
  if (colour == White) {
    if (HasPiece(White, Pawn, sq - 15) || HasPiece(White, Pawn, sq - 17)) return true;
  } else {
    if (HasPiece(Black, Pawn, sq + 17) || HasPiece(Black, Pawn, sq + 15)) return true;
  }
  for (int i = 0; i < 8; ++i) {
    if (HasPiece(colour, Knight, sq + KnightOffsets[i])) return true;
    if (withKing && HasPiece(colour, King, sq + KingOffsets[i])) return true;
  }
  for (int d : RookDirections) {
    const PieceEntry& e = Worker.Position.Piece(FirstAlong(sq, d));
    if (e.Colour == colour && (e.PieceType == Rook || e.PieceType == Queen)) return true;
  }
  for (int d : BishopDirections) {
    const PieceEntry& e = Worker.Position.Piece(FirstAlong(sq, d));
    if (e.Colour == colour && (e.PieceType == Bishop || e.PieceType == Queen)) return true;
  }
  return false;
}

// Whether the piece of the colour on `from` attacks sq: the square's difference table names the
// piece kinds that reach it in one move, and a slider's line is walked only when it points at
// the square. Most pieces are rejected by the one table look-up.
inline bool PieceAttacks(const PieceEntry& e, int from, int colour, int sq, bool withKing) {
  const int d = sq - from + 119;
  const uint8_t kinds = Lines.Attackers[d];
  if (kinds == 0) return false;
  switch (e.PieceType) {
    case Pawn:
      return (kinds & (colour == White ? WhitePawnBit : BlackPawnBit)) != 0;
    case Knight:
      return (kinds & KnightBit) != 0;
    case King:
      return withKing && (kinds & KingBit) != 0;
    case Bishop:
    case Rook:
    case Queen: {
      if ((kinds & AttackerBitOf(e.PieceType, colour)) == 0) return false;
      const int step = Lines.Step[d];
      int t = from + step;
      while (t != sq && Worker.Position.Board[t] == 0) t += step;
      return t == sq;
    }
    default:
      return false;
  }
}

// The same answer from the attacker's side: each piece of the colour in slot order.
bool PieceListAttack(int colour, int sq, bool withKing) {
  const PieceEntry* list = &Worker.Position.PieceList[colour == White ? 17 : 0];
  for (int i = 0; i < 16; ++i)
    if (list[i].Square != NoSquare && PieceAttacks(list[i], list[i].Square, colour, sq, withKing))
      return true;
  return false;
}

// The same answer again, from the colour's square sets, which must be current. Its pawns
// count only on the two squares a pawn captures on sq from (those a pawn of the other colour
// on sq would capture on), so they are found by one look at the pawn set and left out of the
// pieces that are looked at one by one: those of the set on the square's lines and knight
// steps. A piece on the board of the other colour where the set has a square is passed over.
bool ReachAttack(int colour, int sq, bool withKing) {
  const uint64_t pawns = Worker.Position.PawnSet[colour];
  const int bit = BitOf(sq);
  for (uint64_t near = PawnCaptureTargets[colour ^ 1][bit] & pawns; near != 0; near &= near - 1)
    if (HasPiece(colour, Pawn, LowestSquare(near))) return true;
  for (uint64_t near = Worker.Position.Occupancy[colour] & ~pawns & LineSquares.Reach[bit];
       near != 0; near &= near - 1) {
    const int from = LowestSquare(near);
    const PieceEntry& e = Worker.Position.At(from);
    if (e.Colour == colour && PieceAttacks(e, from, colour, sq, withKing)) return true;
  }
  return false;
}

// The answer of Test for a square on the board and a real colour; anything else takes the
// outward scan, which gives the defined answer for every input. Debug builds compare the two.
template <bool (*Test)(int, int, bool)>
inline bool CheckedAttack(int colour, int sq, bool withKing) {
  if (!OnBoard(sq) || (colour != White && colour != Black))
    return ScanForAttack(colour, sq, withKing);
  const bool attacked = Test(colour, sq, withKing);
#ifdef ENGINE_CHECKS
  if (attacked != ScanForAttack(colour, sq, withKing)) __builtin_trap();
#endif
  return attacked;
}

}  // namespace

bool IsSquareAttacked(int colour, int sq, bool withKing) {
  return CheckedAttack<PieceListAttack>(colour, sq, withKing);
}

bool IsSquareAttackedFromSets(int colour, int sq, bool withKing) {
  return CheckedAttack<ReachAttack>(colour, sq, withKing);
}

void TestInCheck() {
  SwitchSide();
  GenerateMoves();
  SwitchSide();
}

bool InCheck() {
  const bool white = Worker.Position.SideToMove == 1;
  return IsSquareAttacked(white ? Black : White, white ? WhiteKingSquare() : BlackKingSquare(),
                          true);
}

namespace {

// The verdict of GivesCheck by playing the move: for the moves that change more than two
// squares, and for debug builds.
[[gnu::noinline, gnu::cold]] bool CheckByMaking(const MoveRec& move) {
  MakeMove(move);
  const bool check = InCheck();
  UnmakeMove();
  return check;
}

}  // namespace

// Before the move nothing of the mover attacks the enemy king, so after it only the moved piece
// on its target square can, or a slider along the line from the king through the square the
// piece leaves. En passant and castling change a third square: they are made and tested.
bool GivesCheck(const MoveRec& move) {
  const bool white = Worker.Position.SideToMove == 1;
  const int king = white ? BlackKingSquare() : WhiteKingSquare();
  const int from = move.From, to = move.To;
  if (move.Kind == EnPassant || move.Kind == Castling || !OnBoard(king) || !OnBoard(from) ||
      !OnBoard(to))
    return CheckByMaking(move);
  const int mover = white ? White : Black;
  const int8_t* b = Worker.Position.Board;
  const bool promotes = move.Kind == PromotionMove || move.Kind == CapturePromotion;
  const int type = promotes ? int(move.Promotion) : int(Worker.Position.At(from).PieceType);
  // Once the move is made, the square left is empty and the target square holds the piece.
  const auto emptyAfter = [&](int t) { return t == from || (t != to && b[t] == 0); };
  bool check = false;
  const int d = king - to + 119;
  const uint8_t kinds = Lines.Attackers[d];
  if (kinds != 0 && (kinds & AttackerBitOf(type, mover)) != 0) {
    if (type == Bishop || type == Rook || type == Queen) {
      const int step = Lines.Step[d];
      int t = to + step;
      while (t != king && emptyAfter(t)) t += step;
      check = t == king;
    } else {
      check = true;  // a pawn, knight or king next to its target
    }
  }
  if (!check) {
    const int step = Lines.Step[from - king + 119];  // from the king toward the square left
    if (step != 0) {
      int t = king + step;
      while (OnBoard(t) && emptyAfter(t)) t += step;
      if (t == to) {
        check = MovesAlong(type, step);
      } else if (OnBoard(t)) {
        const PieceEntry& e = Worker.Position.At(t);
        check = e.Colour == mover && MovesAlong(e.PieceType, step);
      }
    }
  }
#ifdef ENGINE_CHECKS
  if (check != CheckByMaking(move)) __builtin_trap();
#endif
  return check;
}

bool LastMoveWasIllegal() {
  // The side to move attacks the enemy king exactly when its capture generation would raise
  // Worker.KingCaptureFlag; the attack test answers the same without building the list.
  const bool white = Worker.Position.SideToMove == 1;
  const bool illegal =
      IsSquareAttacked(white ? White : Black, white ? BlackKingSquare() : WhiteKingSquare(), true);
#ifdef ENGINE_CHECKS
  GenerateCaptures();
  if ((Worker.KingCaptureFlag != 0) != illegal) __builtin_trap();
#endif
  return illegal;
}

bool HasLegalMove() {
  GenerateMoves();
  const TLegality facts = PositionLegality();
  for (int i = 1; i <= Worker.MoveList.Count; ++i)
    if (IsLegalMove(Worker.MoveList.Moves[i], facts)) return true;
  return false;
}

bool IsCheckmate() {
  TestInCheck();
  return Worker.KingCaptureFlag == 1 && !HasLegalMove();
}

bool IsStalemate() {
  TestInCheck();
  return Worker.KingCaptureFlag == 0 && !HasLegalMove();
}

bool IsRecognisedDraw() {
  const int8_t* b = Worker.Position.Board;
  const int wk = WhiteKingSquare(), bk = BlackKingSquare();
  if (b[WhitePieceUnits] == -16 && b[BlackPieceUnits] == -16) {
    const int wp = b[WhitePawnCount], bp = b[BlackPawnCount];
    const bool whiteToMove = Worker.Position.SideToMove == 1;
    if (wp == 0 && bp == 0) return !IsSquareAttacked(White, bk, true);
    if (wp == 0 && bp == 1) {
      if (!HasPiece(Black, Pawn, wk + 16)) return false;
      if (whiteToMove) return HasPiece(Black, King, wk + 32);
      return HasPiece(Black, King, wk + 33) || HasPiece(Black, King, wk + 31);
    }
    if (bp == 0 && wp == 1) {
      if (!HasPiece(White, Pawn, bk - 16)) return false;
      if (!whiteToMove) return HasPiece(White, King, bk - 32);
      return HasPiece(White, King, bk - 31) || HasPiece(White, King, bk - 33);
    }
    return false;
  }
  return b[WhitePawnCount] == 0 && b[BlackPawnCount] == 0 && b[WhitePieceUnits] <= -15 &&
         b[BlackPieceUnits] <= -15 && !IsEdgeSquare(wk) && !IsEdgeSquare(bk) &&
         !IsSquareAttacked(White, bk, true) && !IsSquareAttacked(Black, wk, true);
}

bool EpCapturePossible() {
  if (Worker.Position.EpSquare == NoSquare) return false;
  GenerateMoves();
  for (int i = 1; i <= Worker.MoveList.Count; ++i)
    if (Worker.MoveList.Moves[i].Kind == EnPassant) return true;
  return false;
}
