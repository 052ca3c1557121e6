// The thinking output a GUI shows: every move of every announced line is legal in its
// position, no mate is announced for a position that is not lost, and the move chosen is
// legal, in both variants, over random legal games.
#include <random>
#include <regex>
#include <sstream>

#include "engine/core/board/legality.h"
#include "engine/core/board/makemove.h"
#include "engine/core/board/movegen.h"
#include "engine/core/board/movetext.h"
#include "engine/game/fen.h"
#include "engine/game/record.h"
#include "tests/core/board_fixture.h"
#include "tests/core/search_fixture.h"

namespace {

using LinesTest = SearchTest;

// The generated, legal move of the position with these coordinates; From = NoSquare if none.
MoveRec LegalMoveNamed(const std::string& text) {
  GenerateMoves();
  const TLegality facts = PositionLegality();
  for (int i = 1; i <= Worker.MoveList.Count; ++i) {
    const MoveRec& m = Worker.MoveList.Moves[i];
    // A promotion letter (WinBoard's lines write one) names a promotion only.
    const bool promotion = m.Kind == PromotionMove || m.Kind == CapturePromotion;
    if (text.size() == 5 && !promotion) continue;
    if (MoveToCoord(m) == text.substr(0, 4) && IsLegalMove(m, facts)) return m;
  }
  return MoveRec{NoSquare, NoSquare, 0, 0, 0};
}

// Empty when every move of the line is legal in turn from the current position (which is kept),
// else the first move that is not.
std::string FirstIllegalMove(const std::vector<std::string>& moves) {
  int played = 0;
  std::string bad;
  for (const std::string& text : moves) {
    const MoveRec m = LegalMoveNamed(text);
    if (m.From == NoSquare) {
      bad = text;
      break;
    }
    MakeMove(m);
    ++played;
  }
  while (played-- > 0) UnmakeMove();
  return bad;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

bool IsSquarePair(const std::string& w) {
  static const std::regex move("[a-h][1-8][a-h][1-8][qrbn]?");
  return std::regex_match(w, move);
}

struct Announced {
  int depth;
  int32_t score;
  std::vector<std::string> moves;
};

// Some move of the side to move mates at once.
bool HasMateInOne() {
  GenerateMoves();
  const TMoveList list = Worker.MoveList;
  const TLegality facts = PositionLegality();
  for (int i = 1; i <= list.Count; ++i) {
    if (!IsLegalMove(list.Moves[i], facts)) continue;
    MakeMove(list.Moves[i]);
    const bool mate = IsCheckmate();
    UnmakeMove();
    if (mate) return true;
  }
  return false;
}

// Empty when a mate one move away that the line's score claims holds on the board: its first
// move mates, or (a score of being mated) lets the opponent mate at once. A king falls p plies
// below the root of a depth-d iteration at the score MateBase + d - p (negated when it is the
// own king).
std::string FalseShortMate(const Announced& a) {
  const int64_t plies = a.score > MateThreshold    ? int64_t(MateBase) + a.depth - a.score
                        : a.score < -MateThreshold ? int64_t(MateBase) + a.depth + a.score
                                                   : 0;
  if (plies != 2 && plies != 3) return "";
  const MoveRec first = LegalMoveNamed(a.moves[0]);
  if (first.From == NoSquare) return "illegal " + a.moves[0];
  MakeMove(first);
  const bool holds = plies == 2 ? IsCheckmate() : HasMateInOne();
  UnmakeMove();
  if (holds) return "";
  return std::string(plies == 2 ? "no mate after " : "no mate in one after ") + a.moves[0] +
         " (score " + std::to_string(a.score) + ")";
}

// The lines of the search just run, from Sablemir's thinking lines ("d score cs nodes line")
// or Arvendel's analysis pane ("d. line score" above a node-count line).
std::vector<Announced> AnnouncedLines(const Recorder& out) {
  std::vector<Announced> lines;
  auto movesOf = [](std::istringstream& in) {
    std::vector<std::string> moves;
    for (std::string w; in >> w && IsSquarePair(w);) moves.push_back(w);
    return moves;
  };
  if (IsSablemir()) {
    for (const std::string& t : out.thinking) {
      std::istringstream in(t);
      int depth;
      int64_t score, cs, nodes;
      in >> depth >> score >> cs >> nodes;
      lines.push_back({depth, int32_t(score), movesOf(in)});
    }
    return lines;
  }
  static const std::regex line(R"(^(\d+)\. ((?:[a-h][1-8][a-h][1-8] )*)\S*?(-?\d+)$)");
  std::istringstream pane(out.analysis);
  for (std::string l; std::getline(pane, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    std::smatch m;
    if (!std::regex_match(l, m, line)) continue;
    std::istringstream in(m[2].str());
    lines.push_back({std::stoi(m[1].str()), int32_t(std::stoi(m[3].str())), movesOf(in)});
  }
  return lines;
}

// Plays random legal moves from the start; calls visit at each position with a legal move.
template <typename Visit>
void RandomGame(std::mt19937& random, int plies, Visit visit) {
  for (int ply = 0; ply < plies && HasLegalMove() && GameHasRoom(); ++ply) {
    visit();
    GenerateMoves();
    const TLegality facts = PositionLegality();
    std::vector<MoveRec> legal;
    for (int i = 1; i <= Worker.MoveList.Count; ++i)
      if (IsLegalMove(Worker.MoveList.Moves[i], facts)) legal.push_back(Worker.MoveList.Moves[i]);
    const MoveRec m = legal[random() % legal.size()];
    ASSERT_TRUE(UserMove(MoveToCoord(m), false));
  }
}

TEST_F(LinesTest, EveryAnnouncedMoveIsLegalAndNoMateIsShownForALivePosition) {
  std::mt19937 random(15);
  int searches = 0, lines = 0;
  for (int game = 0; game < 6; ++game) {
    for (Variant v : {Variant::Arvendel, Variant::Sablemir}) {
      SetUp();
      SelectVariant(v);
      RandomGame(random, 160, [&] {
        if (Worker.Ply % 3 != 0) return;
        out.thinking.clear();
        ThinkToDepth(3);
        ++searches;
        const std::string where = std::string(IsSablemir() ? "Sablemir" : "Arvendel") + " game " +
                                  std::to_string(game) + " ply " + std::to_string(Worker.Ply);
        EXPECT_TRUE(LegalMoveNamed(MoveToCoord(Worker.BestMove)).From != NoSquare)
            << where << ": chose " << MoveToCoord(Worker.BestMove);
        for (const Announced& a : AnnouncedLines(out)) {
          ++lines;
          ASSERT_FALSE(a.moves.empty()) << where;
          EXPECT_EQ(FirstIllegalMove(a.moves), "")
              << where << " " << PositionFen() << " : " << Joined(a.moves);
          EXPECT_EQ(FalseShortMate(a), "") << where;
        }
      });
    }
  }
  EXPECT_GT(searches, 100);
  EXPECT_GT(lines, searches);
}

TEST_F(LinesTest, TheFaultsOfSmallPositions) {
  const struct {
    const char* name;
    const char* board;
    const char* previous;  // the move of the previous search, ordered first
  } cases[] = {
      // e1e2 steps onto the rook's file: no line of it, and no mate for a position that has none.
      {"a root move into check", "4k3/4r3/8/8/8/8/8/4K3", "e1e2"},
      // Taking the knight leaves a recognised draw, whose node returns before it builds a
      // line: the previous iteration's line must not follow the move ("h1g1 h1g1").
      {"a recognised draw below the root", "8/1b6/8/8/8/3k4/8/6nK", "h1g1"},
  };
  for (const auto& c : cases) {
    for (Variant v : {Variant::Arvendel, Variant::Sablemir}) {
      SetUp();
      SelectVariant(v);
      SetBoard(c.board, White);
      Worker.BestMove = ParseMove(c.previous);
      out.thinking.clear();
      ThinkToDepth(4);
      const std::vector<Announced> lines = AnnouncedLines(out);
      ASSERT_FALSE(lines.empty()) << c.name;
      for (const Announced& a : lines) {
        EXPECT_EQ(FirstIllegalMove(a.moves), "") << c.name << ": " << Joined(a.moves);
        EXPECT_GT(a.score, -MateThreshold) << c.name << ": " << Joined(a.moves);
      }
      EXPECT_NE(LegalMoveNamed(MoveToCoord(Worker.BestMove)).From, NoSquare) << c.name;
    }
  }
}

}  // namespace
