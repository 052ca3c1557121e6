#include "engine/game/fen.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/board/movegen.h"
#include "engine/core/board/position.h"
#include "engine/core/board/zobrist.h"
#include "engine/game/record.h"

namespace {

// A board read from the placement field: type and colour per 0x88 square.
struct TPlacement {
  int8_t Type[128] = {};
  uint8_t Colour[128] = {};
};

// Blanks, tabs and line ends all separate fields: a record copied from a file or a window
// often brings its line end along.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !IsBlank(text[i])) ++i;
    if (i > start) fields.push_back(text.substr(start, i - start));
  }
  return fields;
}

// The piece type of a FEN letter (either case), 0 for any other character.
int TypeOfLetter(char c) {
  return PieceOfLetter(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
}

// The placement field: ranks 8 down to 1 separated by "/", each of exactly 8 squares.
bool ReadPlacement(std::string_view field, TPlacement* board, const char** reason) {
  int rank = 7, file = 0;
  for (const char c : field) {
    if (c == '/') {
      if (file != 8 || rank == 0) {
        *reason = rank == 0 ? "the board does not hold 8 ranks"
                            : "a rank of the board does not hold 8 squares";
        return false;
      }
      --rank;
      file = 0;
    } else if (c >= '1' && c <= '8') {
      file += c - '0';
      if (file > 8) {
        *reason = "a rank of the board does not hold 8 squares";
        return false;
      }
    } else if (const int type = TypeOfLetter(c)) {
      if (file > 7) {
        *reason = "a rank of the board does not hold 8 squares";
        return false;
      }
      const int sq = 16 * rank + file++;
      board->Type[sq] = int8_t(type);
      board->Colour[sq] = c >= 'a' ? Black : White;
    } else {
      *reason = "the board holds a character that is neither a piece nor a count of squares";
      return false;
    }
  }
  if (rank != 0 || file != 8) {
    *reason = rank != 0 ? "the board does not hold 8 ranks"
                        : "a rank of the board does not hold 8 squares";
    return false;
  }
  return true;
}

// The slot a piece of this type prefers on this square (unsigned), or 0 for none.
int KindSlot(int type, int sq, const bool* used) {
  switch (type) {
    case King:
      return used[1] ? 0 : 1;
    case Queen:
      return used[2] ? 0 : 2;
    case Rook:
      return !used[3] ? 3 : !used[4] ? 4 : 0;
    case Bishop: {
      const int slot = (FileOf(sq) + RankOf(sq)) % 2 == 0 ? 5 : 6;  // a1 is dark
      return used[slot] ? 0 : slot;
    }
    case Knight:
      return !used[7] ? 7 : !used[8] ? 8 : 0;
    case Pawn: {
      const int slot = 9 + FileOf(sq);
      return used[slot] ? 0 : slot;
    }
    default:
      return 0;
  }
}

// Gives each piece of one colour its slot: first every piece that finds a free slot of its
// kind, in the scan a1..a8, b1..b8, .. h8; then the others take the free pawn slots in order.
bool AssignSlots(const TPlacement& board, int colour, TPosition* pos) {
  bool used[17] = {};
  int overflow[16];
  int overflowCount = 0;
  for (int file = 0; file < 8; ++file) {
    for (int rank = 0; rank < 8; ++rank) {
      const int sq = 16 * rank + file;
      if (board.Type[sq] == None || board.Colour[sq] != colour) continue;
      if (const int slot = KindSlot(board.Type[sq], sq, used)) {
        used[slot] = true;
        pos->Board[sq] = int8_t(colour == White ? slot : -slot);
      } else {
        if (overflowCount == 16) return false;
        overflow[overflowCount++] = sq;
      }
    }
  }
  int next = 9;
  for (int i = 0; i < overflowCount; ++i) {
    while (next <= 16 && used[next]) ++next;
    if (next > 16) return false;
    used[next] = true;
    pos->Board[overflow[i]] = int8_t(colour == White ? next : -next);
  }
  return true;
}

// Fills the piece list and the counters of the board cells from the slots on the board.
void FillPieces(const TPlacement& board, TPosition* pos) {
  for (int s = -16; s <= 16; ++s) {
    PieceEntry& e = pos->Piece(s);
    e.PieceType = None;
    e.Square = NoSquare;
    e.Colour = s > 0 ? White : s < 0 ? Black : NoColour;
  }
  static constexpr int CountCell[7] = {
      0, WhitePawnCount, WhiteKnightCount, WhiteBishopCount, WhiteRookCount, WhiteQueenCount, 0};
  static constexpr int Units[7] = {0, 0, 1, 1, 2, 3, 0};
  int8_t* b = pos->Board;
  b[WhitePieceUnits] = b[BlackPieceUnits] = -16;
  for (int sq = 0; sq < 128; ++sq) {
    if (!OnBoard(sq) || b[sq] == 0) continue;
    const int type = board.Type[sq];
    PieceEntry& e = pos->Piece(b[sq]);
    e.PieceType = int8_t(type);
    e.Square = uint8_t(sq);
    const int shift = board.Colour[sq] == White ? 0 : 1;
    if (CountCell[type] != 0) ++b[CountCell[type] + shift];
    b[WhitePieceUnits + shift] += int8_t(Units[type]);
  }
}

// The castling field sets the moved flags. A right that the board contradicts (the king or
// the rook is not on its square) is dropped. A side with neither right gets its king flag, a
// side with one right the flag of the other rook.
bool ReadCastling(std::string_view field, const TPlacement& board, TPosition* pos) {
  bool right[4] = {};  // K Q k q
  if (field != "-") {
    for (const char c : field) {
      const char* p = std::strchr("KQkq", c);
      if (c == '\0' || !p || right[p - "KQkq"]) return false;
      right[p - "KQkq"] = true;
    }
  }
  auto holds = [&](int sq, int type, int colour) {
    return board.Type[sq] == type && board.Colour[sq] == colour;
  };
  for (int colour : {White, Black}) {
    const int base = colour == White ? 0 : 112;
    bool* r = right + (colour == White ? 0 : 2);
    if (!holds(base + 4, King, colour)) r[0] = r[1] = false;
    if (!holds(base + 7, Rook, colour)) r[0] = false;
    if (!holds(base, Rook, colour)) r[1] = false;
    int8_t* b = pos->Board;
    const int shift = colour == White ? 0 : 1;
    b[WhiteKingMoved + shift] = !r[0] && !r[1];
    b[(colour == White ? WhiteKingRookMoved : BlackKingRookMoved)] = !r[0];
    b[(colour == White ? WhiteQueenRookMoved : BlackQueenRookMoved)] = !r[1];
  }
  return true;
}

// The en-passant square, kept only when an enemy pawn stands just past it and the square and
// the pawn's start square are empty (the pawn may just have made its double step).
bool ReadEpSquare(std::string_view field, const TPlacement& board, TPosition* pos) {
  pos->EpSquare = NoSquare;
  if (field == "-") return true;
  const bool white = pos->SideToMove == 1;
  if (field.size() != 2 || field[0] < 'a' || field[0] > 'h' || field[1] != (white ? '6' : '3'))
    return false;
  const int sq = 16 * (field[1] - '1') + (field[0] - 'a');
  const int pawn = white ? sq - 16 : sq + 16, start = white ? sq + 16 : sq - 16;
  const int enemy = white ? Black : White;
  if (board.Type[pawn] == Pawn && board.Colour[pawn] == enemy && board.Type[sq] == None &&
      board.Type[start] == None)
    pos->EpSquare = uint8_t(sq);
  return true;
}

// A whole decimal counter of at most six digits.
bool ReadCounter(std::string_view field, int* value) {
  if (field.empty() || field.size() > 6) return false;
  int n = 0;
  for (const char c : field) {
    if (c < '0' || c > '9') return false;
    n = 10 * n + (c - '0');
  }
  *value = n;
  return true;
}

}  // namespace

bool SetupPosition(std::string_view fen, std::string* reason) {
  const char* why = nullptr;
  auto refuse = [&](const char* text) {
    if (reason) *reason = text;
    return false;
  };
  const std::vector<std::string_view> fields = SplitFields(fen);
  if (fields.size() != 4 && fields.size() != 6)
    return refuse("a FEN record has 6 fields (or 4 without the move counters)");

  TPlacement board;
  if (!ReadPlacement(fields[0], &board, &why)) return refuse(why);
  int kings[2] = {};
  for (int sq = 0; sq < 128; ++sq) {
    if (!OnBoard(sq) || board.Type[sq] == None) continue;
    if (board.Type[sq] == King) ++kings[board.Colour[sq]];
    if (board.Type[sq] == Pawn && (RankOf(sq) == 0 || RankOf(sq) == 7))
      return refuse("a pawn stands on the first or the last rank");
  }
  if (kings[White] != 1) return refuse("white must have exactly one king");
  if (kings[Black] != 1) return refuse("black must have exactly one king");

  TPosition pos;
  std::memset(&pos, 0, sizeof pos);
  if (!AssignSlots(board, White, &pos)) return refuse("white has more pieces than slots");
  if (!AssignSlots(board, Black, &pos)) return refuse("black has more pieces than slots");
  FillPieces(board, &pos);

  if (fields[1] != "w" && fields[1] != "b") return refuse("the side to move is neither w nor b");
  pos.SideToMove = fields[1] == "w" ? 1 : 0;
  if (!ReadCastling(fields[2], board, &pos)) return refuse("the castling field is malformed");
  if (!ReadEpSquare(fields[3], board, &pos)) return refuse("the en-passant field is malformed");
  int halfMoves = 0, moveNumber = 1;
  if (fields.size() == 6) {
    if (!ReadCounter(fields[4], &halfMoves)) return refuse("the half-move clock is not a number");
    if (halfMoves > MaxFiftyCount) return refuse("the half-move clock is too large");
    if (!ReadCounter(fields[5], &moveNumber)) return refuse("the move number is not a number");
    moveNumber = std::max(moveNumber, 1);
  }
  pos.FiftyCount = uint16_t(halfMoves);

  // The side to move must not be able to take the enemy king.
  const TPosition saved = Worker.Position;
  Worker.Position = pos;
  const bool white = pos.SideToMove == 1;
  const bool kingTakeable =
      IsSquareAttacked(white ? White : Black, white ? BlackKingSquare() : WhiteKingSquare(), true);
  if (kingTakeable) {
    Worker.Position = saved;
    return refuse("the side to move can take the enemy king");
  }
#ifdef ENGINE_CHECKS
  if (!PositionIsConsistent()) __builtin_trap();
#endif
  ComputeKeys();
  Worker.PositionStack[0] = Worker.Position;
  Worker.Ply = 0;
  LastPly = 0;
  ResignCount = 0;
  Worker.KeyHistory[0] = PositionKey();
  Worker.EpHistory[0] = EpCapturePossible() ? 1 : 0;
  StartMoveNumber = moveNumber;
  FirstKeyPly = 0;
  return true;
}

std::string PositionFen() {
  std::string fen;
  for (int rank = 7; rank >= 0; --rank) {
    int empty = 0;
    for (int file = 0; file < 8; ++file) {
      const int sq = 16 * rank + file;
      const PieceEntry& e = Worker.Position.At(sq);
      if (e.PieceType == None) {
        ++empty;
        continue;
      }
      if (empty > 0) fen += char('0' + empty);
      empty = 0;
      const char letter = PieceLetters[e.PieceType];
      fen += e.Colour == White ? letter : char(letter - 'A' + 'a');
    }
    if (empty > 0) fen += char('0' + empty);
    if (rank > 0) fen += '/';
  }
  fen += Worker.Position.SideToMove == 1 ? " w " : " b ";

  // A right as castling needs it: neither the king nor the rook has moved and both stand on
  // their squares.
  const int8_t* b = Worker.Position.Board;
  auto may = [&](int colour, int kingFlag, int rookFlag, int rookSq) {
    const int kingSq = colour == White ? 4 : 116;
    return b[kingFlag] == 0 && b[rookFlag] == 0 && HasPiece(colour, King, kingSq) &&
           HasPiece(colour, Rook, rookSq);
  };
  std::string castling;
  if (may(White, WhiteKingMoved, WhiteKingRookMoved, 7)) castling += 'K';
  if (may(White, WhiteKingMoved, WhiteQueenRookMoved, 0)) castling += 'Q';
  if (may(Black, BlackKingMoved, BlackKingRookMoved, 119)) castling += 'k';
  if (may(Black, BlackKingMoved, BlackQueenRookMoved, 112)) castling += 'q';
  fen += castling.empty() ? "-" : castling;

  // The en-passant square only when a pawn of the side to move stands beside the pawn that
  // passed over it (as the generator's test), so that equal positions give equal records.
  const int ep = Worker.Position.EpSquare;
  const bool white = Worker.Position.SideToMove == 1;
  const int colour = white ? White : Black;
  const bool epCapture = ep != NoSquare && (HasPiece(colour, Pawn, white ? ep - 17 : ep + 15) ||
                                            HasPiece(colour, Pawn, white ? ep - 15 : ep + 17));
  fen += ' ';
  fen += epCapture ? SquareName[ep] : "-";

  const int32_t blackStarts = Worker.PositionStack[0].SideToMove == 0 ? 1 : 0;
  fen += ' ' + std::to_string(Worker.Position.FiftyCount) + ' ' +
         std::to_string(StartMoveNumber + (std::max(Worker.Ply, 0) + blackStarts) / 2);
  return fen;
}
