#include "programs/sablemir/uci/ucitext.h"

#include "engine/core/board/movetext.h"
#include "engine/core/search/search.h"

namespace {

char PromotionLetter(int piece) {
  switch (piece) {
    case Knight:
      return 'n';
    case Bishop:
      return 'b';
    case Rook:
      return 'r';
    default:
      return 'q';
  }
}

// The piece types of the board, walked along a line of moves: what a move text needs to know
// which moves promote, with the second piece that castling and en passant move.
struct TLineBoard {
  int8_t Type[128] = {};

  TLineBoard() {
    for (int sq = 0; sq < 128; ++sq) {
      if (!OnBoard(sq) || Worker.Position.Board[sq] == 0) continue;
      Type[sq] = Worker.Position.At(sq).PieceType;
    }
  }

  bool PromotesAt(int from, int to) const {
    return Type[from] == Pawn && (RankOf(to) == 0 || RankOf(to) == 7);
  }

  void Play(int from, int to, int promotion) {
    const int type = Type[from];
    if (type == King && (to - from == 2 || from - to == 2)) {
      const int rookFrom = to > from ? from + 3 : from - 4, rookTo = (from + to) / 2;
      Type[rookTo] = Type[rookFrom];
      Type[rookFrom] = None;
    }
    if (type == Pawn && FileOf(from) != FileOf(to) && Type[to] == None)
      Type[16 * RankOf(from) + FileOf(to)] = None;  // en passant
    Type[to] = int8_t(promotion ? promotion : type);
    Type[from] = None;
  }
};

}  // namespace

std::string UciMove(const MoveRec& move) {
  std::string text = MoveToCoord(move);
  if (move.Kind == PromotionMove || move.Kind == CapturePromotion)
    text += PromotionLetter(move.Promotion);
  return text;
}

std::string UciScore(int depth, int32_t score) {
  const int mate = MateMoves(depth, score);
  if (mate != 0) return "mate " + std::to_string(mate);
  return "cp " + std::to_string(score);
}

namespace {

// The line's moves with their promotion letters, each followed by a blank. A line that leaves
// the board's pieces (a stale table move) ends there when `stopAtStale`; otherwise such a
// move is written without a letter.
std::string MovesWithLetters(const TLineText& line, bool stopAtStale) {
  TLineBoard board;
  std::string out;
  for (int i = 0; i < line.Count; ++i) {
    const MoveRec move = line.Moves[i].Move();
    const bool stale = !OnBoard(move.From) || !OnBoard(move.To) || board.Type[move.From] == None;
    if (stale && stopAtStale) return out;
    int promotion = 0;
    if (!stale && board.PromotesAt(move.From, move.To))
      promotion =
          move.Promotion >= Knight && move.Promotion <= Queen ? int(move.Promotion) : int(Queen);
    out += MoveToCoord(move);
    if (promotion) out += PromotionLetter(promotion);
    out += ' ';
    if (!stale) board.Play(move.From, move.To, promotion);
  }
  return out;
}

}  // namespace

std::string UciLine(const TLineText& line) {
  std::string out = MovesWithLetters(line, true);
  if (!out.empty()) out.pop_back();
  return out;
}

std::string ThinkingLine(const TLineText& line) {
  return MovesWithLetters(line, false) + std::string(line.MarkerView());
}
