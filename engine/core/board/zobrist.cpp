/*
 * Computes the hash keys of a position by XOR of table values, so that a feature is removed by
 * applying its value a second time. The full key covers pieces, side to move and castling rights;
 * the pawn key covers pawns, kings, side to move and a coarse material class. Both can be built
 * from the piece list, and the full key can also be predicted for a move that has not been made.
 * The from-scratch and the predicted forms must use the same features, or equal positions get
 * different keys.
 */
#include "engine/core/board/zobrist.h"

#include <initializer_list>

#include "engine/core/board/castling.h"
#include "engine/core/board/position.h"

// Columns 0 to 5 are black's pawn to king and 6 to 11 white's. Rows 8, 9 and 10 are off-board
// squares, so they are free to carry the material and castling values.
int32_t ZobristTable[128][12];

// The argument is indexed by BoardCell, so it may be the board itself or a short copy of its
// flags. A king that has moved cancels both of its rights, whatever the rook flags say.
int32_t CastlingKey(const int8_t* flags) {
  int32_t key = 0;
  if (flags[WhiteKingMoved] == 0) {
    if (flags[WhiteKingRookMoved] == 0) key ^= ZobristTable[9][11];
    if (flags[WhiteQueenRookMoved] == 0) key ^= ZobristTable[10][11];
  }
  if (flags[BlackKingMoved] == 0) {
    if (flags[BlackKingRookMoved] == 0) key ^= ZobristTable[9][5];
    if (flags[BlackQueenRookMoved] == 0) key ^= ZobristTable[10][5];
  }
  return key;
}

// A side with few pieces (its piece units below FewPieceUnits) and the pawn ending (no pieces on
// either side) each have a constant and, for the first, a value of the off-board row 8.
int32_t PieceUnitsKey(const int8_t* b) {
  int32_t key = 0;
  if (b[WhitePieceUnits] < FewPieceUnits) key ^= 195936478 ^ ZobristTable[8][11];
  if (b[BlackPieceUnits] < FewPieceUnits) key ^= 169783770 ^ ZobristTable[8][5];
  if (b[WhitePieceUnits] == -16 && b[BlackPieceUnits] == -16) key ^= 233495534;
  return key;
}

int32_t PositionKey() {
  int32_t key = Worker.Position.SideToMove == 1 ? 0 : BlackToMoveKey;
  for (int slot = -16; slot <= -1; ++slot) {
    const PieceEntry& e = Worker.Position.Piece(slot);
    // A captured slot must be skipped: NoSquare (120) is a valid row of the table and would
    // silently change the key.
    if (e.Square != NoSquare) key ^= ZobristTable[e.Square][e.PieceType - 1];
  }
  for (int slot = 1; slot <= 16; ++slot) {
    const PieceEntry& e = Worker.Position.Piece(slot);
    if (e.Square != NoSquare) key ^= ZobristTable[e.Square][5 + e.PieceType];
  }
  return key ^ CastlingKey(Worker.Position.Board);
}

// Call this before the move is made: it reads the mover, the victim and the flags from the current
// board. A move with an off-board square or an empty origin returns the key unchanged.
int32_t KeyAfterMove(int32_t key, const MoveRec& move) {
  if (!OnBoard(move.From) || !OnBoard(move.To)) return key;
  const int8_t* b = Worker.Position.Board;
  const int mover = b[move.From];
  if (mover == 0) return key;
  const int type = Worker.Position.Piece(mover).PieceType;
  const bool promotes = move.Kind == PromotionMove || move.Kind == CapturePromotion;
  key ^= BlackToMoveKey ^ PieceKey(mover, type, move.From) ^
         PieceKey(mover, promotes ? move.Promotion : type, move.To);
  int victimSquare = NoSquare;
  if (move.Kind == CaptureMove || move.Kind == CapturePromotion) victimSquare = move.To;
  // The captured pawn stands one rank behind the target. White taking on d6 (83) removes the pawn
  // on d5 (67).
  if (move.Kind == EnPassant) victimSquare = mover > 0 ? move.To - 16 : move.To + 16;
  if (victimSquare != NoSquare && b[victimSquare] != 0) {
    const int victim = b[victimSquare];
    key ^= PieceKey(victim, Worker.Position.Piece(victim).PieceType, victimSquare);
  }
  // The king's step is already in the key as the mover's; only the rook is added here.
  if (move.Kind == Castling) {
    const auto [rookFrom, rookTo] = CastlingRook(move.To);
    if (rookFrom != NoSquare && b[rookFrom] != 0) {
      const int rook = b[rookFrom];
      const int rookType = Worker.Position.Piece(rook).PieceType;
      key ^= PieceKey(rook, rookType, rookFrom) ^ PieceKey(rook, rookType, rookTo);
    }
  }
  // The castling flags that the move sets (see MakeMove); most moves set none.
  if (!MaySetCastlingFlag(move.From, move.To)) return key;
  const int kingFlag = KingFlag(move.From), fromCorner = CornerFlag(move.From),
            toCorner = CornerFlag(move.To);
  if (kingFlag == 0 && fromCorner == 0 && toCorner == 0) return key;
  int8_t flags[BlackQueenRookMoved + 1];
  for (int cell = WhiteKingMoved; cell <= BlackQueenRookMoved; ++cell) flags[cell] = b[cell];
  // Cell 0 means that the square sets no flag. A flag that was already 1 leaves both castling keys
  // equal, and they cancel in the return below.
  for (int cell : {kingFlag, fromCorner, toCorner})
    if (cell) flags[cell] = 1;
  return key ^ CastlingKey(b) ^ CastlingKey(flags);
}

int32_t PawnKingKey() {
  int32_t key = Worker.Position.SideToMove == 1 ? 0 : BlackToMoveKey;
  key ^= PieceUnitsKey(Worker.Position.Board);
  // Pawns are looked for in slots 8 to 16 of each colour only. The type test drops other pieces in
  // that range, such as the knight that starts in slot 8.
  for (int slot = -16; slot <= -8; ++slot) {
    const PieceEntry& e = Worker.Position.Piece(slot);
    if (e.Square != NoSquare && e.PieceType == Pawn) key ^= ZobristTable[e.Square][0];
  }
  for (int slot = 8; slot <= 16; ++slot) {
    const PieceEntry& e = Worker.Position.Piece(slot);
    if (e.Square != NoSquare && e.PieceType == Pawn) key ^= ZobristTable[e.Square][6];
  }
  // The kings are read from slots 1 and -1 without a NoSquare test, so both must be on the board.
  key ^= ZobristTable[WhiteKingSquare()][11];
  key ^= ZobristTable[BlackKingSquare()][5];
  return key;
}

// Needs the pieces, the side to move, the castling flags and the piece units in place, since all
// of them enter the keys.
void ComputeKeys() {
  Worker.Position.Key = PositionKey();
  Worker.Position.PawnKey = PawnKingKey();
  ComputeSquareSets();
}
