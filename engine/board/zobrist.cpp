/*
 * Builds position keys by XOR from ZobristTable, which must be loaded or filled first. PositionKey
 * computes a key from scratch, while KeyAfterMove derives the next one by XORing out what a move
 * removes and XORing in what it adds. The two must agree, so a term added to one belongs in the
 * other. PawnKingKey is a separate, coarser key over pawns, kings and a few material conditions.
 */
#include "engine/board/zobrist.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "engine/board/castling.h"
#include "engine/board/position.h"

int32_t ZobristTable[128][12];

namespace {

constexpr const char* RandomFileName = "rand.dat";
// Equals 2^31 - 2. Table values stay non-negative, and XOR of non-negative numbers cannot set the
// sign bit.
constexpr int32_t MaxRandomValue = 2147483646;
constexpr size_t TableBytes = sizeof ZobristTable;  // 6144

// Little-endian 32-bit values, rows 0..127, 12 values a row.
bool ReadTable(std::FILE* f) {
  unsigned char bytes[TableBytes];
  if (std::fread(bytes, 1, TableBytes, f) != TableBytes) return false;
  if (std::fgetc(f) != EOF) return false;  // longer than a table: not one of ours
  // Decoded here first, so a bad value halfway through leaves ZobristTable untouched.
  int32_t values[128 * 12];
  for (size_t i = 0; i < 128 * 12; ++i) {
    const uint32_t v = uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 |
                       uint32_t(bytes[4 * i + 2]) << 16 | uint32_t(bytes[4 * i + 3]) << 24;
    if (v > uint32_t(MaxRandomValue)) return false;  // would make keys negative
    values[i] = int32_t(v);
  }
  for (size_t i = 0; i < 128 * 12; ++i) ZobristTable[i / 12][i % 12] = values[i];
  return true;
}

void FillTable() {
  // The clock seed makes a different table each time, and keys from different tables do not match;
  // saving the file keeps them stable between runs.
  std::mt19937 generator(uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
  std::uniform_int_distribution<int32_t> uniform(0, MaxRandomValue);
  for (auto& row : ZobristTable)
    for (int32_t& value : row) value = uniform(generator);
}

// Written to a temporary file first, so a failed write never leaves a broken table behind.
void WriteTable() {
  unsigned char bytes[TableBytes];
  for (size_t i = 0; i < 128 * 12; ++i) {
    const uint32_t v = uint32_t(ZobristTable[i / 12][i % 12]);
    for (int k = 0; k < 4; ++k) bytes[4 * i + k] = uint8_t(v >> (8 * k));
  }
  const char* temporary = "rand.dat.tmp";
  std::FILE* f = std::fopen(temporary, "wb");
  if (!f) return;
  const bool written = std::fwrite(bytes, 1, TableBytes, f) == TableBytes;
  // Closing comes first in the test so that the file is closed even after a short write. Its
  // result counts too, since buffered bytes may fail to reach the disk until then.
  if (std::fclose(f) == 0 && written)
    std::rename(temporary, RandomFileName);
  else
    std::remove(temporary);
}

// The key of one piece on one square: black types 1..6 in columns 0..5, white in 6..11.
inline int32_t PiecePart(int slot, int type, int sq) {
  return ZobristTable[sq][slot > 0 ? 5 + type : type - 1];
}

// The castling rights' part of the key: a value per rook whose king and rook have not moved.
int32_t CastlingPart(const int8_t* flags) {
  int32_t key = 0;
  if (flags[WhiteKingMoved] == 0) {
    // Rows 9 and 10 lie beside the first rank, where no piece can stand, so these values do not
    // collide with a piece's.
    if (flags[WhiteKingRookMoved] == 0) key ^= ZobristTable[9][11];
    if (flags[WhiteQueenRookMoved] == 0) key ^= ZobristTable[10][11];
  }
  if (flags[BlackKingMoved] == 0) {
    if (flags[BlackKingRookMoved] == 0) key ^= ZobristTable[9][5];
    if (flags[BlackQueenRookMoved] == 0) key ^= ZobristTable[10][5];
  }
  return key;
}

}  // namespace

void LoadOrCreateRandomFile() {
  if (std::FILE* f = std::fopen(RandomFileName, "rb")) {
    const bool ok = ReadTable(f);
    std::fclose(f);
    if (ok) return;
  }
  FillTable();
  WriteTable();
}

int32_t PositionKey() {
  int32_t key = Position.SideToMove == 1 ? 0 : BlackToMoveKey;
  for (int slot = -16; slot <= -1; ++slot) {
    const PieceEntry& e = Position.Piece(slot);
    if (e.Square != NoSquare) key ^= ZobristTable[e.Square][e.PieceType - 1];
  }
  for (int slot = 1; slot <= 16; ++slot) {
    const PieceEntry& e = Position.Piece(slot);
    if (e.Square != NoSquare) key ^= ZobristTable[e.Square][5 + e.PieceType];
  }
  return key ^ CastlingPart(Position.Board);
}

// Must be called before the move is made, as it reads the mover and victim from the board. An
// off-board square or an empty From returns the key unchanged.
int32_t KeyAfterMove(int32_t key, const MoveRec& move) {
  if (!OnBoard(move.From) || !OnBoard(move.To)) return key;
  const int8_t* b = Position.Board;
  const int mover = b[move.From];
  if (mover == 0) return key;
  const int type = Position.Piece(mover).PieceType;
  const bool promotes = move.Kind == PromotionMove || move.Kind == CapturePromotion;
  key ^= BlackToMoveKey ^ PiecePart(mover, type, move.From) ^
         PiecePart(mover, promotes ? move.Promotion : type, move.To);
  int victimSquare = NoSquare;
  if (move.Kind == CaptureMove || move.Kind == CapturePromotion) victimSquare = move.To;
  // The captured pawn stands behind the target square: a white pawn landing on 84 takes the one on
  // 68.
  if (move.Kind == EnPassant) victimSquare = mover > 0 ? move.To - 16 : move.To + 16;
  if (victimSquare != NoSquare && b[victimSquare] != 0) {
    const int victim = b[victimSquare];
    key ^= PiecePart(victim, Position.Piece(victim).PieceType, victimSquare);
  }
  if (move.Kind == Castling) {
    const auto [rookFrom, rookTo] = CastlingRook(move.To);
    if (rookFrom != NoSquare && b[rookFrom] != 0) {
      const int rook = b[rookFrom];
      const int rookType = Position.Piece(rook).PieceType;
      key ^= PiecePart(rook, rookType, rookFrom) ^ PiecePart(rook, rookType, rookTo);
    }
  }
  // The castling flags that the move sets (see MakeMove).
  int8_t flags[BlackQueenRookMoved + 1];
  for (int cell = WhiteKingMoved; cell <= BlackQueenRookMoved; ++cell) flags[cell] = b[cell];
  // To is checked as well as From, because capturing a rook on its corner also ends that castling
  // right.
  for (int sq : {int(move.From), int(move.To)})
    if (const int cell = CornerFlag(sq)) flags[cell] = 1;
  if (const int cell = KingFlag(move.From)) flags[cell] = 1;
  // Rights held before and after cancel out, leaving the values of those the move loses.
  return key ^ CastlingPart(b) ^ CastlingPart(flags);
}

int32_t PawnKingKey() {
  int32_t key = Position.SideToMove == 1 ? 0 : BlackToMoveKey;
  const int8_t* b = Position.Board;
  // These material conditions enter the key so that equal pawn and king placements with different
  // piece strength get different keys.
  const bool whiteFew = b[WhitePieceUnits] < -12, blackFew = b[BlackPieceUnits] < -12;
  if (whiteFew) key ^= 195936478;
  if (blackFew) key ^= 169783770;
  if (NoPiecesLeft()) key ^= 233495534;
  for (int slot = -16; slot <= -8; ++slot) {
    const PieceEntry& e = Position.Piece(slot);
    // The type is tested because a slot in this range may hold something other than a pawn.
    if (e.Square != NoSquare && e.PieceType == Pawn) key ^= ZobristTable[e.Square][0];
  }
  for (int slot = 8; slot <= 16; ++slot) {
    const PieceEntry& e = Position.Piece(slot);
    if (e.Square != NoSquare && e.PieceType == Pawn) key ^= ZobristTable[e.Square][6];
  }
  key ^= ZobristTable[WhiteKingSquare()][11];
  key ^= ZobristTable[BlackKingSquare()][5];
  if (whiteFew) key ^= ZobristTable[8][11];
  if (blackFew) key ^= ZobristTable[8][5];
  return key;
}
