/*
 * Reads and writes standard move text by comparing it with the legal moves of the current
 * position. Reading strips the trailing marks, turns the rest into a pattern of wanted features
 * and accepts the move only if exactly one legal move fits. Writing builds the text from the
 * position before the move, then makes the move briefly to see whether it gives check or mate.
 * Both ways generate moves, so Worker.MoveList is overwritten, while the position itself is
 * restored.
 */
#include "engine/core/board/san.h"

#include <cctype>

#include "engine/core/board/makemove.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/movetext.h"

namespace {

// The legal moves of the current position, in generation order.
TMoveList LegalMoves() {
  // Each generated move is made, tested and taken back, since the test looks at the move just
  // made. The loop walks a copy, so it does not depend on what happens to Worker.MoveList
  // meanwhile.
  GenerateMoves();
  const TMoveList pseudo = Worker.MoveList;
  TMoveList legal;
  legal.Count = 0;
  for (int i = 1; i <= pseudo.Count; ++i) {
    MakeMove(pseudo.Moves[i]);
    const bool illegal = LastMoveWasIllegal();
    UnmakeMove();
    if (!illegal) legal.Moves[++legal.Count] = pseudo.Moves[i];
  }
  return legal;
}

bool IsFile(char c) {
  return c >= 'a' && c <= 'h';
}
bool IsRank(char c) {
  return c >= '1' && c <= '8';
}
bool IsPromotion(const MoveRec& m) {
  return m.Kind == PromotionMove || m.Kind == CapturePromotion;
}
bool IsCapture(const MoveRec& m) {
  return m.Kind == CaptureMove || m.Kind == CapturePromotion || m.Kind == EnPassant;
}

// What a move text asks for; -1 in a field means "any".
struct TSanPattern {
  int Piece = Pawn;
  int FromFile = -1, FromRank = -1;
  int To = NoSquare;
  int Promotion = None;  // None: no promotion written
  bool Capture = false;
  int CastleFile = -1;  // 6 king side, 2 queen side
};

// The mark "x" demands a capture, but its absence does not forbid one, so "ed5" can still name
// exd5.
bool Matches(const TSanPattern& p, const MoveRec& m) {
  if (p.CastleFile >= 0) return m.Kind == Castling && FileOf(m.To) == p.CastleFile;
  // Castling is also a king move to its target square, so "e1g1" finds it without the O-O form.
  if (m.Kind == Castling && p.Piece != King) return false;
  if (Worker.Position.At(m.From).PieceType != p.Piece || m.To != p.To) return false;
  if (p.FromFile >= 0 && FileOf(m.From) != p.FromFile) return false;
  if (p.FromRank >= 0 && RankOf(m.From) != p.FromRank) return false;
  if (p.Capture && !IsCapture(m)) return false;
  // A promotion written without a piece means the queen. Without this rule "e8" would fit all the
  // promotions on that square and be ambiguous.
  if (IsPromotion(m)) return m.Promotion == (p.Promotion == None ? Queen : p.Promotion);
  return p.Promotion == None;
}

// Reads the text into a pattern; false when it is not move text at all.
bool ReadPattern(std::string_view s, TSanPattern* p) {
  if (s == "O-O" || s == "0-0") {
    p->CastleFile = 6;
    return true;
  }
  if (s == "O-O-O" || s == "0-0-0") {
    p->CastleFile = 2;
    return true;
  }
  // Coordinate text: two squares and an optional lower-case promotion letter.
  if ((s.size() == 4 || s.size() == 5) && IsFile(s[0]) && IsRank(s[1]) && IsFile(s[2]) &&
      IsRank(s[3])) {
    // Coordinate text names no piece, so the board supplies it. An empty origin gives None, and
    // the text is then refused as malformed.
    p->Piece = Worker.Position.At(SquareNamed(s[0], s[1])).PieceType;
    p->FromFile = s[0] - 'a';
    p->FromRank = s[1] - '1';
    p->To = SquareNamed(s[2], s[3]);
    if (s.size() == 5) {
      p->Promotion = PieceOfLetter(char(std::toupper(static_cast<unsigned char>(s[4]))));
      if (p->Promotion < Knight || p->Promotion > Queen) return false;
    }
    return p->Piece != None;
  }
  // Case matters here: "B" is a bishop, while "b" is left in place as a file.
  if (!s.empty() && std::isupper(static_cast<unsigned char>(s[0]))) {
    p->Piece = PieceOfLetter(s[0]);
    if (p->Piece == None) return false;
    s.remove_prefix(1);
  }
  // A promotion suffix: "=Q", "Q" or "q" after the target's rank.
  if (s.size() >= 3 && IsRank(s[s.size() - 2])) {
    const char c = char(std::toupper(static_cast<unsigned char>(s.back())));
    const int piece = PieceOfLetter(c);
    if (piece >= Knight && piece <= Queen) {
      p->Promotion = piece;
      s.remove_suffix(1);
    }
  } else if (s.size() >= 4 && s[s.size() - 2] == '=') {
    p->Promotion = PieceOfLetter(char(std::toupper(static_cast<unsigned char>(s.back()))));
    if (p->Promotion < Knight || p->Promotion > Queen) return false;
    s.remove_suffix(2);
  }
  if (p->Promotion != None && p->Piece != Pawn) return false;
  // The target is taken from the end first, so whatever stands before it must be the origin.
  // "Nbd2" loses N, then d2, and the remaining "b" sets FromFile to 1. "exd8=Q" loses "=Q", then
  // d8, then "x", and leaves "e".
  if (s.size() < 2 || !IsFile(s[s.size() - 2]) || !IsRank(s.back())) return false;
  p->To = SquareNamed(s[s.size() - 2], s.back());
  s.remove_suffix(2);
  // What is left: an optional origin file and rank, then an optional capture or step mark.
  if (!s.empty() && (s.back() == 'x' || s.back() == ':' || s.back() == '-')) {
    p->Capture = s.back() != '-';
    s.remove_suffix(1);
  }
  if (!s.empty() && IsFile(s[0])) {
    p->FromFile = s[0] - 'a';
    s.remove_prefix(1);
  }
  if (!s.empty() && IsRank(s[0])) {
    p->FromRank = s[0] - '1';
    s.remove_prefix(1);
  }
  // Characters left over here mean the text had parts in the wrong order or unknown ones.
  return s.empty();
}

}  // namespace

MoveRec ParseSan(std::string_view text, std::string* reason) {
  MoveRec none{NoSquare, NoSquare, 0, 0, 0};
  std::string_view s = text;
  while (!s.empty() && (s.back() == '+' || s.back() == '#' || s.back() == '!' || s.back() == '?'))
    s.remove_suffix(1);
  TSanPattern pattern;
  // The legal moves are generated only for readable text. On success *reason is not touched, so a
  // caller should look at From and not at the reason.
  if (s.empty() || s.size() > 12 || !ReadPattern(s, &pattern)) {
    if (reason) *reason = "malformed move '" + std::string(text) + "'";
    return none;
  }
  const TMoveList legal = LegalMoves();
  MoveRec found = none;
  int count = 0;
  for (int i = 1; i <= legal.Count; ++i)
    if (Matches(pattern, legal.Moves[i])) {
      found = legal.Moves[i];
      ++count;
    }
  if (count == 1) return found;
  if (reason)
    *reason = (count == 0 ? "no legal move '" : "ambiguous move '") + std::string(text) + "'";
  return none;
}

std::string StandardSan(const MoveRec& move) {
  std::string text;
  if (move.Kind == Castling) {
    text = FileOf(move.To) == 6 ? "O-O" : "O-O-O";
  } else {
    const int type = Worker.Position.At(move.From).PieceType;
    const char* from = SquareName[move.From];
    if (type == Pawn) {
      if (IsCapture(move)) text = std::string(1, from[0]) + "x";
      text += SquareName[move.To];
      if (IsPromotion(move)) text += std::string("=") + PieceLetters[move.Promotion];
    } else {
      text = PieceLetters[type];
      // The list holds legal moves, so a pinned piece that could otherwise reach the square adds
      // no origin letter.
      text += Disambiguation(LegalMoves(), move);
      if (IsCapture(move)) text += "x";
      text += SquareName[move.To];
    }
  }
  // The mover and the capture had to be read before this point. A check that leaves no legal reply
  // is mate; a stalemate gets no sign, because the replies are counted only when there is a check.
  MakeMove(move);
  if (InCheck()) text += LegalMoves().Count == 0 ? "#" : "+";
  UnmakeMove();
  return text;
}
