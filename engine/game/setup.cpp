/*
 * Replays a list of coordinate moves onto the game record, checking each one before it counts.
 * Every accepted move passes through parsing, the promotion letter, the room check, MakeMove and
 * the legality test, and only then are its key and LastPly stored. A failure stops the loop, and
 * the moves accepted before it stay played.
 */
#include "engine/game/setup.h"

#include "engine/core/board/makemove.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/movetext.h"
#include "engine/game/record.h"

namespace {

// The promotion piece named by a fifth character, or 0 when the character names none.
int PromotionPiece(char c) {
  switch (c) {
    case 'q':
      return Queen;
    case 'r':
      return Rook;
    case 'b':
      return Bishop;
    case 'n':
      return Knight;
    default:
      return 0;
  }
}

}  // namespace

bool PlayMovesFromStart(const std::vector<std::string>& moves, std::string* error) {
  InitPieceList();
  NewGame();
  return PlayMoves(moves, error);
}

bool PlayMoves(const std::vector<std::string>& moves, std::string* error) {
  for (const std::string& text : moves) {
    auto fail = [&](const char* why) {
      if (error) *error = why + (" '" + text + "'");
      return false;
    };
    if (text.size() < 4 || text.size() > 5) return fail("malformed move");
    MoveRec move = ParseMove(text);
    if (move.From == NoSquare) return fail("illegal or malformed move");
    const bool promotion = move.Kind == PromotionMove || move.Kind == CapturePromotion;
    // Without a fifth character, a promotion keeps the piece that ParseMove set.
    if (text.size() == 5) {
      const int piece = PromotionPiece(text[4]);
      if (!promotion || piece == 0) return fail("malformed move");
      move.Promotion = uint8_t(piece);
    }
    if (Worker.Ply >= GamePlyLimit) return fail("too many moves at");
    MakeMove(move);
    // Legality is tested on the board after the move, so a rejected move must be taken back.
    if (LastMoveWasIllegal()) {
      UnmakeMove();
      return fail("illegal move");
    }
    StoreGamePly();
    LastPly = Worker.Ply;
  }
  return true;
}
