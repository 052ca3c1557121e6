#include "engine/core/board/makemove.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/board/castling.h"
#include "engine/core/board/legality.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/zobrist.h"

namespace {

// Pawns and kings also make up the pawn-structure key. Its full computation looks for pawns in
// the slots from 8 up only (where a game has them), so a pawn placed in a lower slot by a
// set-up is left out here too.
inline bool InPawnKey(int slot, int type) {
  return type == King || (type == Pawn && (slot >= 8 || slot <= -8));
}

[[gnu::always_inline]] inline void MovePiece(int from, int to) {
  const int slot = Worker.Position.Board[from];
  Worker.Position.Board[to] = int8_t(slot);
  Worker.Position.Board[from] = 0;
  Worker.Position.Piece(slot).Square = uint8_t(to);
  const int type = Worker.Position.Piece(slot).PieceType;
  const int c = slot > 0 ? White : Black;
  const uint64_t squares = SquareBit(from) | SquareBit(to);
  Worker.Position.Occupancy[c] ^= squares;
  if (type == Pawn) Worker.Position.PawnSet[c] ^= squares;
  const int32_t change = PieceKey(slot, type, from) ^ PieceKey(slot, type, to);
  Worker.Position.Key ^= change;
  if (InPawnKey(slot, type)) Worker.Position.PawnKey ^= change;
}

// The counters of one piece type and colour change by delta: its count cell (white cells are
// the even ones of each pair) and the piece units, at 1 a minor piece, 2 a rook, 3 a queen.
// A change of the piece units may change the material part of the pawn-structure key, which
// it does only where the side has few pieces before or after (see FewPieceUnits).
void CountPiece(int type, int colour, int delta) {
  static constexpr int CountCell[7] = {
      0, WhitePawnCount, WhiteKnightCount, WhiteBishopCount, WhiteRookCount, WhiteQueenCount, 0};
  static constexpr int Units[7] = {0, 0, 1, 1, 2, 3, 0};
  if (CountCell[type] == 0) return;  // kings are not counted
  int8_t* b = Worker.Position.Board;
  b[CountCell[type] + 1 - colour] += delta;
  if (Units[type] == 0) return;
  int8_t& units = b[WhitePieceUnits + 1 - colour];
  const int8_t after = int8_t(units + delta * Units[type]);
  if (units >= FewPieceUnits && after >= FewPieceUnits) {
    units = after;
    return;
  }
  const int32_t before = PieceUnitsKey(b);
  units = after;
  Worker.Position.PawnKey ^= before ^ PieceUnitsKey(b);
}

[[gnu::always_inline]] inline void RemovePiece(int sq) {
  Worker.Position.FiftyCount = 0;
  const int slot = Worker.Position.Board[sq];
  PieceEntry& e = Worker.Position.Piece(slot);
  CountPiece(e.PieceType, e.Colour == White ? White : Black, -1);
  const int32_t part = PieceKey(slot, e.PieceType, sq);
  Worker.Position.Key ^= part;
  if (InPawnKey(slot, e.PieceType)) Worker.Position.PawnKey ^= part;
  // The pawn-structure key counts a king, even a captured one, on its square (NoSquare for a
  // king taken by an illegal move).
  if (e.PieceType == King) Worker.Position.PawnKey ^= PieceKey(slot, King, NoSquare);
  const int c = slot > 0 ? White : Black;
  Worker.Position.Occupancy[c] &= ~SquareBit(sq);
  if (e.PieceType == Pawn) Worker.Position.PawnSet[c] &= ~SquareBit(sq);
  e.Square = NoSquare;
  Worker.Position.Board[sq] = 0;
}

// The castling flags a move sets by its from-square and its to-square (see CornerFlag), and
// the castling part of the key that changes with them.
void SetMovedFlags(int from, int to) {
  if (!MaySetCastlingFlag(from, to)) return;
  const int king = KingFlag(from), fromCorner = CornerFlag(from), toCorner = CornerFlag(to);
  if (king == 0 && fromCorner == 0 && toCorner == 0) return;  // most moves touch no flag
  int8_t* b = Worker.Position.Board;
  const int32_t before = CastlingKey(b);
  if (king) b[king] = 1;
  if (fromCorner) b[fromCorner] = 1;
  if (toCorner) b[toCorner] = 1;
  Worker.Position.Key ^= before ^ CastlingKey(b);
}

// The side to move is part of both keys.
void SwitchSideAndKeys() {
  SwitchSide();
  Worker.Position.Key ^= BlackToMoveKey;
  Worker.Position.PawnKey ^= BlackToMoveKey;
}

// The block copy of make and unmake, as seventeen 16-byte loads and stores where the processor
// has them: the compiler's own copy of a block this size is a string move, whose start-up costs
// more than the copy.
inline void CopyPosition(TPosition& to, const TPosition& from) {
#if defined(__SSE2__)
  static_assert(sizeof(TPosition) % 16 == 0 && alignof(TPosition) == 16);
  constexpr int Blocks = int(sizeof(TPosition) / 16);
  const auto* source = reinterpret_cast<const __m128i*>(&from);
  auto* target = reinterpret_cast<__m128i*>(&to);
#pragma GCC unroll 17
  for (int i = 0; i < Blocks; ++i) _mm_store_si128(target + i, _mm_load_si128(source + i));
#else
  to = from;
#endif
}

#ifdef ENGINE_CHECKS
[[noreturn]] void InconsistentPosition() {
  __builtin_trap();
}
inline void CheckPosition() {
  if (!PositionIsConsistent()) InconsistentPosition();
  if (!KeysAreCurrent()) InconsistentPosition();
  if (!SquareSetsAreCurrent()) InconsistentPosition();
}
#else
inline void CheckPosition() {}
#endif

}  // namespace

void MakeMove(const MoveRec& move) {
  ++Worker.Ply;
  Worker.Position.EpSquare = NoSquare;
  const bool white = Worker.Position.SideToMove == 1;
  if (Worker.Position.At(move.From).PieceType == Pawn)
    Worker.Position.FiftyCount = 0;
  else if (Worker.Position.FiftyCount <
           MaxFiftyCount)  // saturates: a very long game keeps its verdict
    ++Worker.Position.FiftyCount;
  if (move.Kind == EnPassant) RemovePiece(white ? move.To - 16 : move.To + 16);
  SetMovedFlags(move.From, move.To);
  switch (move.Kind) {
    case CaptureMove:
    case CapturePromotion:
      RemovePiece(move.To);
      break;
    case Castling: {
      const RookShift rook = CastlingRook(move.To);
      if (rook.From != NoSquare) MovePiece(rook.From, rook.To);
      break;
    }
    case DoubleStep:
      Worker.Position.EpSquare = uint8_t(white ? move.To - 16 : move.To + 16);
      break;
    default:
      break;
  }
  MovePiece(move.From, move.To);
  if (move.Kind == PromotionMove || move.Kind == CapturePromotion) {
    const int slot = Worker.Position.Board[move.To];
    const int c = Worker.Position.Piece(slot).Colour;
    CountPiece(Pawn, c, -1);
    const int piece =
        move.Promotion >= Knight && move.Promotion <= Rook ? int(move.Promotion) : int(Queen);
    CountPiece(piece, c, +1);
    Worker.Position.Piece(slot).PieceType = int8_t(move.Promotion);
    if (Worker.Position.Piece(slot).PieceType != Pawn)
      Worker.Position.PawnSet[slot > 0 ? White : Black] &= ~SquareBit(move.To);
    // The pawn that MovePiece put on To becomes the new piece; it leaves the pawn key.
    const int32_t pawn = PieceKey(slot, Pawn, move.To);
    Worker.Position.Key ^= pawn ^ PieceKey(slot, move.Promotion, move.To);
    if (InPawnKey(slot, Pawn)) Worker.Position.PawnKey ^= pawn;
  }
  SwitchSideAndKeys();
  CopyPosition(Worker.PositionStack[Worker.Ply], Worker.Position);
  Worker.MoveHistory[Worker.Ply] = move;
  CheckPosition();
}

void UnmakeMove() {
  --Worker.Ply;
  CopyPosition(Worker.Position, Worker.PositionStack[Worker.Ply]);
  CheckPosition();
}

void MakeNullMove() {
  ++Worker.Ply;
  SwitchSideAndKeys();
  Worker.Position.EpSquare = NoSquare;
  CopyPosition(Worker.PositionStack[Worker.Ply], Worker.Position);
  CheckPosition();
}

int CountLegalMoves() {
  GenerateMovesUnscored();  // only counted: no ordering scores needed
  const TLegality facts = PositionLegality();
  int legal = 0;
  for (int i = 1; i <= Worker.MoveList.Count; ++i)
    legal += IsLegalMove(Worker.MoveList.Moves[i], facts);
  return legal;
}
