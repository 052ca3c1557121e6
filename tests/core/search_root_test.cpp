// The root: iterative deepening, aspiration, the single-move rule, the analysis texts, the
// usable-score range and the resign rule, in both variants.
#include <regex>

#include "engine/core/board/makemove.h"
#include "tests/core/board_fixture.h"
#include "tests/core/search_fixture.h"

namespace {

using RootTest = SearchTest;

int Iterations(const Recorder& r, int depth) {
  const std::string head = "Depth " + std::to_string(depth) + ", move 1/";
  int n = 0;
  for (const std::string& p : r.progressLog) n += p.rfind(head, 0) == 0;
  return n;
}

TEST_F(RootTest, ASingleLegalMoveIsSearchedToDepthThree) {
  // The white king has no square; only the pawn can move.
  SetBoard("1r4k1/8/8/8/8/7P/7r/K7", White);
  ThinkToDepth(10);
  EXPECT_EQ(Worker.IterDepth, 3);
  EXPECT_EQ(MoveToCoord(Worker.BestMove), "h3h4");
  EXPECT_EQ(Iterations(out, 4), 0);
  EXPECT_EQ(Iterations(out, 3), 1);
}

TEST_F(RootTest, AnIterationOutsideTheAspirationWindowIsSearchedAgain) {
  PlayLine("e2e4 e7e5");
  Search.AspirationWindow = 0;  // every window after the first is empty
  ThinkToDepth(4);
  EXPECT_EQ(Iterations(out, 1), 1);
  for (int d = 2; d <= 4; ++d) EXPECT_EQ(Iterations(out, d), 2) << d;
  SetUp();
  out.progressLog.clear();
  PlayLine("e2e4 e7e5");
  Search.AspirationWindow = 30000;  // nothing falls outside
  ThinkToDepth(4);
  for (int d = 1; d <= 4; ++d) EXPECT_EQ(Iterations(out, d), 1) << d;
}

TEST_F(RootTest, TheAnalysisShowsEachBetterLineNewestFirst) {
  SetBoard("6k1/5ppp/8/8/8/8/8/R5K1", White);
  ThinkToDepth(3);
  // "3. a1a8 ... 10001\r\n   N nodes in 00:00 \r\n\r\n" heads the pane.
  const std::regex announce(
      R"(^3\. a1a8 ([a-h][1-8][a-h][1-8] |\[hash\] ?|\[rep\] )*10001\r\n   \d+ nodes in 00:00 \r\n\r\n)");
  EXPECT_TRUE(std::regex_search(out.analysis, announce)) << out.analysis;
  EXPECT_EQ(out.progress.rfind("Depth 3, move ", 0), 0u);
  EXPECT_TRUE(out.thinking.empty());
}

TEST_F(RootTest, ALaterMoveWhoseScoutFailsHighIsShownAsCandidate) {
  // Taking the queen is the best move, but the king move is tried first.
  SetBoard("4k3/8/8/3q4/8/8/3R4/4K3", White);
  Worker.BestMove = ParseMove("e1f1");
  ThinkToDepth(1);
  EXPECT_NE(out.analysis.find("1. d2d5 [candidate] \r\n"), std::string::npos) << out.analysis;
  EXPECT_EQ(MoveToCoord(Worker.BestMove), "d2d5");
}

TEST_F(RootTest, SablemirSendsWinBoardLinesOnlyAndTakesOnlySmallScores) {
  SelectVariant(Variant::Sablemir);
  SetBoard("6k1/5ppp/8/8/8/8/8/R5K1", White);
  const int32_t v = ThinkToDepth(3);
  EXPECT_EQ(v, 0);  // the mate score is outside -1000..1000
  EXPECT_EQ(MoveToCoord(Worker.BestMove), "a1a8");
  ASSERT_FALSE(out.thinking.empty());
  // The mate in one move is sent as WinBoard shows mates: 100000 + 1.
  const std::regex line(R"(^3 100001 0 \d+ a1a8 ([a-h][1-8][a-h][1-8] |\[hash\] ?|\[rep\] )*$)");
  EXPECT_TRUE(std::regex_match(out.thinking.back(), line)) << out.thinking.back();
  EXPECT_TRUE(out.analysis.empty());
  EXPECT_TRUE(out.progressLog.empty());
  SelectVariant(Variant::Arvendel);
  SetBoard("6k1/5ppp/8/8/8/8/8/R5K1", White);
  EXPECT_EQ(ThinkToDepth(3), 10001);
}

// A clock that stands at 0 for the first three iterations and at 2 seconds afterwards: with a
// budget of one second, iteration 4 ends every search by time. ThinkLate starts each search
// with the iteration counter at 0, so that its start reads 0.
int64_t LateFromIterationFour() {
  return Worker.IterDepth >= 4 ? 2000 : 0;
}

void ThinkLate() {
  Worker.IterDepth = 0;
  ThinkToDepth(28);
}

constexpr const char* Lost = "k7/8/1q6/1r6/8/8/8/7K";  // White has only the king
constexpr const char* Even = "k7/8/1q6/8/8/8/8/1Q5K";

TEST_F(RootTest, TheThirdLostTimedSearchInARowResignsAndLaterOnesSayNothingMore) {
  SetClockSource(LateFromIterationFour);
  ExecuteCommand("st 1");
  ResignCount = 0;
  const struct {
    const char* board;
    int resignCount;
    size_t resigns;
  } steps[] = {{Lost, 1, 0}, {Lost, 2, 0}, {Even, 0, 0}, {Lost, 1, 0},
               {Lost, 2, 0}, {Lost, 3, 1}, {Lost, 4, 1}, {Lost, 5, 1}};
  for (const auto& s : steps) {
    SetBoard(s.board, White);
    ThinkLate();
    EXPECT_EQ(ResignCount, s.resignCount) << s.board;
    EXPECT_EQ(out.resigns.size(), s.resigns) << s.board;
  }
  EXPECT_EQ(out.resigns.back(), "I resign");
}

TEST_F(RootTest, ASearchEndedByDepthLeavesTheResignCount) {
  SetBoard(Lost, White);
  ResignCount = 2;
  ThinkToDepth(3);
  EXPECT_EQ(ResignCount, 2);
  EXPECT_TRUE(out.resigns.empty());
}

TEST_F(RootTest, SablemirResignsWithItsLineAndRepeatsTheLastLineWhenTimeEndsTheSearch) {
  SelectVariant(Variant::Sablemir);
  SetClockSource(LateFromIterationFour);
  ExecuteCommand("st 1");
  ResignCount = 2;
  SetBoard(Lost, White);
  ThinkLate();
  ASSERT_EQ(out.resigns.size(), 1u);
  EXPECT_EQ(out.resigns[0], "resign");
  ASSERT_GE(out.thinking.size(), 2u);
  // The final line: the iteration in progress (4), the last announced score and line, the
  // seconds to the end of the last iteration (2) and the nodes.
  const std::regex fields(R"(^(\d+) (-?\d+) (\d+) (\d+) (.*)$)");
  std::smatch last, announced;
  ASSERT_TRUE(std::regex_match(out.thinking.back(), last, fields));
  ASSERT_TRUE(std::regex_match(out.thinking[out.thinking.size() - 2], announced, fields));
  EXPECT_EQ(last[1], "4");
  EXPECT_EQ(last[2], announced[2]);
  EXPECT_EQ(last[3], "200");
  EXPECT_EQ(last[5], announced[5]);
}

}  // namespace
