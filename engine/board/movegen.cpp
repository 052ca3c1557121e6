/*
 * Generates moves for the side to move into the global MoveList and answers attack, check, mate,
 * stalemate and simple draw questions about the same Position. Generate resets MoveList and
 * KingCaptureFlag, adds castling and en passant, then walks the side's piece slots. Moves that
 * leave the own king attacked stay in the list; IsLegalMove sorts them out beforehand, or
 * LastMoveWasIllegal after the move is made. Both globals describe the latest generation, so read
 * or copy them before generating again.
 */
#include "engine/board/movegen.h"

#include <initializer_list>

#include "engine/board/legality.h"
#include "engine/board/lines.h"
#include "engine/board/makemove.h"
#include "engine/search/history.h"
#include "engine/variant.h"

TMoveList MoveList;
uint8_t KingCaptureFlag = 0;
const int32_t VictimValue[7] = {0, 100, 320, 330, 500, 925, 20000};
const int32_t AttackerValue[7] = {0, 10, 32, 33, 47, 92, 97};

namespace {

const int RookDirections[4] = {16, -16, 1, -1};
const int BishopDirections[4] = {17, 15, -15, -17};

// A new place in the list, or nullptr when the list is full (extra moves are dropped; no
// position reached by play comes near the limit).
inline MoveRec* NewPlace() {
  if (MoveList.Count >= MoveListSize) return nullptr;
  // Count is raised before it serves as the index, so moves occupy places 1..Count and loops over
  // the list start at 1.
  return &MoveList.Moves[++MoveList.Count];
}

void AddQuiet(int from, int to, int kind) {
  MoveRec* m = NewPlace();
  if (!m) return;
  *m = {uint8_t(from), uint8_t(to), 0, uint8_t(kind), History.Get(from, to)};
}

void AddCapture(int from, int to) {
  const int victim = Position.At(to).PieceType;
  // Set before asking for a place, so that a king capture is noticed even when the list is full.
  if (victim == King) KingCaptureFlag = 1;
  MoveRec* m = NewPlace();
  if (!m) return;
  const int attacker = Position.At(from).PieceType;
  // With AttackerValue, type 1 taking type 2 adds 320 - 10 = 310 to CaptureBase, more than type 2
  // taking type 3 with 330 - 32 = 298. With the bare type as cost the victim decides: 330 - 6 =
  // 324 still beats 320 - 1 = 319.
  const int32_t cost = IsSablemir() ? attacker : AttackerValue[attacker];
  *m = {uint8_t(from), uint8_t(to), 0, CaptureMove, CaptureBase + VictimValue[victim] - cost};
}

void AddPromotion(int from, int to, int piece, int kind) {
  if (Position.At(to).PieceType == King) KingCaptureFlag = 1;
  MoveRec* m = NewPlace();
  if (!m) return;
  *m = {uint8_t(from), uint8_t(to), uint8_t(piece), uint8_t(kind), PromotionScore};
}

void AddPromotions(int from, int to, int kind) {
  AddPromotion(from, to, Queen, kind);
  AddPromotion(from, to, Knight, kind);
  AddPromotion(from, to, Rook, kind);
  AddPromotion(from, to, Bishop, kind);
}

// Slot signs: white slots are positive, black ones negative.
inline bool HoldsBlack(int sq) {
  // OnBoard must be tested first: the same array also holds flags and counts, such as
  // WhiteKingMoved and WhitePawnCount, and a nonzero one would read as a piece.
  return OnBoard(sq) && Position.Board[sq] < 0;
}
inline bool HoldsWhite(int sq) {
  return OnBoard(sq) && Position.Board[sq] > 0;
}
inline bool HoldsEnemy(int sq, bool white) {
  return white ? HoldsBlack(sq) : HoldsWhite(sq);
}

// Relies on Generate having checked that the king stands on base + 4 and has not moved.
void AddCastling(bool white) {
  const int8_t* b = Position.Board;
  const int base = white ? 0 : 112;
  const int enemy = white ? Black : White;
  const int colour = white ? White : Black;
  const int kingRookFlag = white ? WhiteKingRookMoved : BlackKingRookMoved;
  const int queenRookFlag = white ? WhiteQueenRookMoved : BlackQueenRookMoved;
  // The king may neither start from nor cross an attacked square. Its landing square is not tested
  // here, just as for ordinary king steps.
  if (IsEmpty(base + 5) && IsEmpty(base + 6) && b[kingRookFlag] == 0 &&
      HasPiece(colour, Rook, base + 7) && !IsSquareAttacked(enemy, base + 4, true) &&
      !IsSquareAttacked(enemy, base + 5, true))
    AddQuiet(base + 4, base + 6, Castling);
  // base + 1 must be empty for the rook to pass, but the king does not cross it, so it needs no
  // attack test.
  if (IsEmpty(base + 3) && IsEmpty(base + 2) && IsEmpty(base + 1) && b[queenRookFlag] == 0 &&
      HasPiece(colour, Rook, base) && !IsSquareAttacked(enemy, base + 4, true) &&
      !IsSquareAttacked(enemy, base + 3, true))
    AddQuiet(base + 4, base + 2, Castling);
}

// Steps and rays of one piece. With capturesOnly, empty targets add nothing.
void PieceMoves(int sq, int type, bool white, bool capturesOnly) {
  auto steps = [&](const int* offsets) {
    for (int i = 0; i < 8; ++i) {
      const int t = sq + offsets[i];
      if (!OnBoard(t)) continue;
      if (Position.Board[t] == 0) {
        if (!capturesOnly) AddQuiet(sq, t, QuietMove);
      } else if (HoldsEnemy(t, white)) {
        AddCapture(sq, t);
      }
    }
  };
  auto rays = [&](const int* directions) {
    for (int i = 0; i < 4; ++i) {
      for (int t = sq + directions[i]; OnBoard(t); t += directions[i]) {
        if (Position.Board[t] == 0) {
          if (!capturesOnly) AddQuiet(sq, t, QuietMove);
          continue;
        }
        // The first piece met ends the ray, whether it is captured or belongs to the own side.
        if (HoldsEnemy(t, white)) AddCapture(sq, t);
        break;
      }
    }
  };
  switch (type) {
    case Knight:
      steps(KnightOffsets);
      break;
    case King:
      steps(KingOffsets);
      break;
    case Rook:
      rays(RookDirections);
      break;
    case Bishop:
      rays(BishopDirections);
      break;
    case Queen:
      rays(RookDirections);
      rays(BishopDirections);
      break;
    default:
      break;
  }
}

void WhitePawn(int sq, bool capturesOnly) {
  // From 96..103 a step forward reaches the last rank, so each move here promotes. With
  // capturesOnly a plain push is still added, but the queen is the one piece offered.
  if (sq > 95) {
    if (IsEmpty(sq + 16)) {
      if (capturesOnly)
        AddPromotion(sq, sq + 16, Queen, PromotionMove);
      else
        AddPromotions(sq, sq + 16, PromotionMove);
    }
    for (int t : {sq + 17, sq + 15}) {
      if (!HoldsBlack(t)) continue;
      if (capturesOnly)
        AddPromotion(sq, t, Queen, CapturePromotion);
      else
        AddPromotions(sq, t, CapturePromotion);
    }
    return;
  }
  if (!capturesOnly && IsEmpty(sq + 16)) {
    AddQuiet(sq, sq + 16, QuietMove);
    // Nested in the test of sq + 16 so that the pawn cannot jump: from 20, both 36 and 52 must be
    // empty.
    if (sq < 24 && IsEmpty(sq + 32)) AddQuiet(sq, sq + 32, DoubleStep);
  }
  if (HoldsBlack(sq + 17)) AddCapture(sq, sq + 17);
  if (HoldsBlack(sq + 15)) AddCapture(sq, sq + 15);
}

void BlackPawn(int sq, bool capturesOnly) {
  if (sq < 24) {
    if (IsEmpty(sq - 16)) {
      if (capturesOnly)
        AddPromotion(sq, sq - 16, Queen, PromotionMove);
      else
        AddPromotions(sq, sq - 16, PromotionMove);
    }
    for (int t : {sq - 15, sq - 17}) {
      if (!HoldsWhite(t)) continue;
      if (capturesOnly)
        AddPromotion(sq, t, Queen, CapturePromotion);
      else
        AddPromotions(sq, t, CapturePromotion);
    }
    return;
  }
  if (!capturesOnly && IsEmpty(sq - 16)) {
    AddQuiet(sq, sq - 16, QuietMove);
    // The mirror of White's double step: from 100, both 84 and 68 must be empty.
    if (sq > 95 && IsEmpty(sq - 32)) AddQuiet(sq, sq - 32, DoubleStep);
  }
  if (HoldsWhite(sq - 15)) AddCapture(sq, sq - 15);
  if (HoldsWhite(sq - 17)) AddCapture(sq, sq - 17);
}

void Generate(bool capturesOnly) {
  KingCaptureFlag = 0;
  MoveList.Count = 0;
  const bool white = Position.SideToMove == 1;
  const int ep = Position.EpSquare;
  if (white) {
    if (!capturesOnly) {
      if (WhiteKingSquare() == 4 && Position.Board[WhiteKingMoved] == 0) AddCastling(true);
      if (ep != NoSquare) {
        // White pawns capture by +17 and +15, so with ep at 84 the candidates stand on 67 and 69.
        // Going through AddQuiet, these captures get a history score, and capture generation
        // leaves them out.
        if (HasPiece(White, Pawn, ep - 17)) AddQuiet(ep - 17, ep, EnPassant);
        if (HasPiece(White, Pawn, ep - 15)) AddQuiet(ep - 15, ep, EnPassant);
      }
    }
  } else if (!capturesOnly) {
    if (BlackKingSquare() == 116 && Position.Board[BlackKingMoved] == 0) AddCastling(false);
    if (ep != NoSquare) {
      if (HasPiece(Black, Pawn, ep + 15)) AddQuiet(ep + 15, ep, EnPassant);
      if (HasPiece(Black, Pawn, ep + 17)) AddQuiet(ep + 17, ep, EnPassant);
    }
  }
  const int first = white ? 1 : -16;
  const int last = white ? 16 : -1;
  for (int slot = first; slot <= last; ++slot) {
    const PieceEntry& e = Position.Piece(slot);
    // A slot without a square has no piece on the board; its other fields must not be used.
    if (e.Square == NoSquare) continue;
    if (e.PieceType == Pawn) {
      if (white)
        WhitePawn(e.Square, capturesOnly);
      else
        BlackPawn(e.Square, capturesOnly);
    } else {
      PieceMoves(e.Square, e.PieceType, white, capturesOnly);
    }
  }
}

// The first piece met from sq along direction d, as a slot (0 when the edge comes first).
inline int FirstAlong(int sq, int d) {
  for (int t = sq + d; OnBoard(t); t += d)
    if (Position.Board[t] != 0) return Position.Board[t];
  return 0;
}

}  // namespace

void GenerateMoves() {
  Generate(false);
}
void GenerateCaptures() {
  Generate(true);
}

namespace {

// The attack test by looking outward from the square: pawns, knights and king on their
// squares, then the first piece along each line.
bool ScanForAttack(int colour, int sq, bool withKing) {
  if (colour == White) {
    // White pawns capture towards higher squares, so an attacker of sq stands 15 or 17 below it;
    // for Black the signs turn round.
    if (HasPiece(White, Pawn, sq - 15) || HasPiece(White, Pawn, sq - 17)) return true;
  } else {
    if (HasPiece(Black, Pawn, sq + 17) || HasPiece(Black, Pawn, sq + 15)) return true;
  }
  for (int i = 0; i < 8; ++i) {
    if (HasPiece(colour, Knight, sq + KnightOffsets[i])) return true;
    if (withKing && HasPiece(colour, King, sq + KingOffsets[i])) return true;
  }
  for (int d : RookDirections) {
    // An empty line gives slot 0, so Piece(0) must not look like a slider of either colour.
    const PieceEntry& e = Position.Piece(FirstAlong(sq, d));
    if (e.Colour == colour && (e.PieceType == Rook || e.PieceType == Queen)) return true;
  }
  for (int d : BishopDirections) {
    const PieceEntry& e = Position.Piece(FirstAlong(sq, d));
    if (e.Colour == colour && (e.PieceType == Bishop || e.PieceType == Queen)) return true;
  }
  return false;
}

// The same answer from the attacker's side: each piece of the colour is tested against the
// square's difference table, and a slider's line is walked only when it points at the square.
// Most pieces are rejected by one table look-up.
bool PieceListAttack(int colour, int sq, bool withKing) {
  const int8_t* b = Position.Board;
  // Black's sixteen entries start at index 0 and White's at 17; index 16 belongs to neither side.
  const PieceEntry* list = &Position.PieceList[colour == White ? 17 : 0];
  const uint8_t pawnBit = colour == White ? WhitePawnBit : BlackPawnBit;
  for (int i = 0; i < 16; ++i) {
    const PieceEntry& e = list[i];
    if (e.Square == NoSquare) continue;
    // Squares run from 0 to 119, so adding 119 turns the difference into an index 0..238. A piece
    // on 0 and a target on 48 give 167.
    const int d = sq - e.Square + 119;
    const uint8_t kinds = Lines.Attackers[d];
    if (kinds == 0) continue;
    switch (e.PieceType) {
      case Pawn:
        if (kinds & pawnBit) return true;
        break;
      case Knight:
        if (kinds & KnightBit) return true;
        break;
      case King:
        if (withKing && (kinds & KingBit)) return true;
        break;
      case Bishop:
      case Rook:
      case Queen: {
        if ((kinds & AttackerBitOf(e.PieceType, colour)) == 0) break;
        const int step = Lines.Step[d];
        // Starts one step out so that the attacker does not block itself. The loop compares with
        // sq before looking for a blocker, because the target may be occupied, for instance by a
        // king. With step 16 from 0 to 48 it visits 16, 32 and 48.
        int t = e.Square + step;
        while (t != sq && b[t] == 0) t += step;
        if (t == sq) return true;
        break;
      }
      default:
        break;
    }
  }
  return false;
}

}  // namespace

bool IsSquareAttacked(int colour, int sq, bool withKing) {
  // The piece-list test needs a square on the board and a real colour; anything else takes
  // the outward scan, which gives the defined answer for every input.
  if (!OnBoard(sq) || (colour != White && colour != Black))
    return ScanForAttack(colour, sq, withKing);
  const bool attacked = PieceListAttack(colour, sq, withKing);
#ifdef ENGINE_CHECKS
  if (attacked != ScanForAttack(colour, sq, withKing)) __builtin_trap();
#endif
  return attacked;
}

// Generates the opponent's replies as if the side to move had passed; KingCaptureFlag then tells
// whether that side is in check. The side is restored, but MoveList is left holding the opponent's
// moves.
void TestInCheck() {
  SwitchSide();
  GenerateMoves();
  SwitchSide();
}

bool InCheck() {
  const bool white = Position.SideToMove == 1;
  return IsSquareAttacked(white ? Black : White, white ? WhiteKingSquare() : BlackKingSquare(),
                          true);
}

bool LastMoveWasIllegal() {
  // The side to move attacks the enemy king exactly when its capture generation would raise
  // KingCaptureFlag; the attack test answers the same without building the list.
  const bool white = Position.SideToMove == 1;
  const bool illegal =
      IsSquareAttacked(white ? White : Black, white ? BlackKingSquare() : WhiteKingSquare(), true);
#ifdef ENGINE_CHECKS
  // In a checking build this refills MoveList and KingCaptureFlag, so callers must not count on
  // either surviving the call.
  GenerateCaptures();
  if ((KingCaptureFlag != 0) != illegal) __builtin_trap();
#endif
  return illegal;
}

bool HasLegalMove() {
  GenerateMoves();
  // Worked out once for the position and handed to each legality test.
  const bool inCheck = InCheck();
  for (int i = 1; i <= MoveList.Count; ++i)
    if (IsLegalMove(MoveList.Moves[i], inCheck)) return true;
  return false;
}

bool IsCheckmate() {
  TestInCheck();
  // The flag has to be read before HasLegalMove, whose own generation resets it.
  return KingCaptureFlag == 1 && !HasLegalMove();
}

bool IsStalemate() {
  TestInCheck();
  return KingCaptureFlag == 0 && !HasLegalMove();
}

// With one pawn left, the draw needs the defending king right in front of it. For a white king on
// 36 and a black pawn on 52, the black king must be on 68 with White to move, or on 67 or 69 with
// Black to move. A white pawn uses the same offsets negated. Other pawn cases in this branch
// return false.
bool IsRecognisedDraw() {
  const int8_t* b = Position.Board;
  const int wk = WhiteKingSquare(), bk = BlackKingSquare();
  if (b[WhitePieceUnits] == -16 && b[BlackPieceUnits] == -16) {
    const int wp = b[WhitePawnCount], bp = b[BlackPawnCount];
    const bool whiteToMove = Position.SideToMove == 1;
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
  // Both sides at exactly -16 were settled above, so at least one side differs here.
  return b[WhitePawnCount] == 0 && b[BlackPawnCount] == 0 && b[WhitePieceUnits] <= -15 &&
         b[BlackPieceUnits] <= -15 && !IsEdgeSquare(wk) && !IsEdgeSquare(bk) &&
         !IsSquareAttacked(White, bk, true) && !IsSquareAttacked(Black, wk, true);
}

bool EpCapturePossible() {
  if (Position.EpSquare == NoSquare) return false;
  // A set EpSquare does not prove that a pawn can capture there, so the list is searched. This
  // overwrites MoveList, and the capture found may still expose the own king.
  GenerateMoves();
  for (int i = 1; i <= MoveList.Count; ++i)
    if (MoveList.Moves[i].Kind == EnPassant) return true;
  return false;
}
