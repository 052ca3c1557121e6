// The texts of the statistics and of the search's reports in both programs, byte for byte.
#include <gtest/gtest.h>

#include "engine/core/search/stats.h"
#include "programs/arvendel/analysistext.h"
#include "programs/sablemir/winboard/thinkingtext.h"

namespace {

// Minutes never carry into hours: 4500 seconds is 75:00. Two digits are a minimum, so 6000 seconds
// gives three, 100:00.
TEST(SearchStatsText, ElapsedTimeIsMinutesAndSecondsWithTwoDigits) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {{0, "00:00"},  {7, "00:07"},   {59, "00:59"},   {60, "01:00"},
               {65, "01:05"}, {605, "10:05"}, {4500, "75:00"}, {6000, "100:00"}};
  for (const auto& c : cases) EXPECT_EQ(ElapsedText(c.seconds), c.text) << c.seconds;
}

TEST(SearchStatsText, NodesPerSecondAndPercentages) {
  // With no whole second elapsed there is no rate, and the text is empty instead of the result of
  // a division by zero.
  EXPECT_EQ(NpsText(5000, 0), "");
  EXPECT_EQ(NpsText(5000, 2), "2500 Nps");
  EXPECT_EQ(NpsText(int64_t(1) << 40, 1), "1099511627776 Nps");  // no 32-bit overflow
  // Percentages are cut, not rounded, and the suffix is appended as given.
  EXPECT_EQ(PercentText(1, 3, " of x"), "33% of x");
  // A zero total drops the suffix too, so the caller gets an empty string.
  EXPECT_EQ(PercentText(5, 0, " of x"), "");
  // Both operands have only zeros in their low 32 bits, so narrowing either to 32 bits before the
  // division would lose the 75.
  EXPECT_EQ(PercentText(int64_t(3) << 32, int64_t(4) << 32, ""), "75%");
  // 45678 / 1000 is cut to 45, not rounded up to 46.
  EXPECT_EQ(KiloNodesText(45678), "45");
}

// The counters belong to the global Worker, so they are reset first to make those not set here
// read 0.
TEST(SearchStatsText, TheReportListsEveryCounter) {
  Worker.Stat.Reset();
  Worker.Stat.Nodes = 3000;
  Worker.Stat.QuiescNodes = 1000;
  Worker.Stat.HashHits = 3;
  Worker.Stat.HashCutoffs = 1;
  Worker.Stat.CheckExtensions = 7;
  Worker.Stat.Iids = 2;
  Worker.Stat.PvNodes = 40;
  Worker.Stat.FutilityCutoffs = 5;
  Worker.Stat.DeltaCutoffs = 6;
  Worker.Stat.Razorings = 8;
  Worker.Stat.Lmrs = 9;
  // 1000 of 3000 nodes and 1 of 3 hits both give 33%. The null-move line ends in a comma and a
  // space because its percentage, with a total of 0, is empty.
  EXPECT_EQ(StatisticsReport(),
            "3000 nodes 1000 quiesc nodes, 33% of quiesc nodes\r\n"
            "3 hash hits, 1 hash cutoffs, 33% of hash cutoffs\r\n"
            "0 null moves, 0 null move cutoffs, \r\n"
            "7 check extensions\r\n"
            "2 IID 40 PV nodes\r\n"
            "futility cutoffs: 5 Delta cutoffs: 6\r\n"
            "razoring: 8, LMR: 9");
  // Leaves no counts behind for later tests in the same process.
  Worker.Stat.Reset();
}

TEST(SearchStatsText, TheAnnouncementAndTheThinkingLine) {
  EXPECT_EQ(AnnounceText(3, "e2e4 e7e5 [hash] ", 25, 12345, 0, 0),
            "3. e2e4 e7e5 [hash] 25\r\n   12345 nodes in 00:00 \r\n");
  // The last two arguments are separate times in seconds: 65 is shown as 01:05, while 130 divides
  // the nodes, 12345 / 130 = 94. Dividing by 65 would give 189.
  EXPECT_EQ(AnnounceText(7, "d2d4 ", -40, 12345, 65, 130),
            "7. d2d4 -40\r\n   12345 nodes in 01:05 94 Nps\r\n");
  EXPECT_EQ(ThinkingText(5, -31, 300, 98765, "e2e4 e7e5 "), "5 -31 300 98765 e2e4 e7e5 ");
}

TEST(SearchStatsText, TheProgressText) {
  EXPECT_EQ(ProgressText(4, 2, 20, "g1f3", 45678, 0),
            "Depth 4, move 2/20 g1f3\r\n45 kNodes in 00:00 \r\n");
  // The rate comes from the full node count, 45678 / 2 = 22839, not from the shortened 45. At 0
  // seconds, as above, the whole rate line is left out with its line break.
  EXPECT_EQ(ProgressText(4, 2, 20, "g1f3", 45678, 2),
            "Depth 4, move 2/20 g1f3\r\n45 kNodes in 00:02 \r\n22839 Nps\r\n");
}

// Builds a quiet move from coordinate text such as "g1f3". It reads four characters without
// checking the length and consults no board.
MoveRec Quiet(const char* t) {
  return MoveRec{uint8_t(SquareNamed(t[0], t[1])), uint8_t(SquareNamed(t[2], t[3])), 0, QuietMove,
                 0};
}

// One report of each kind, as each program writes it.
TEST(SearchReportText, EachReportIsWrittenAsEachProgramWritesIt) {
  // The line is built from its end: the marker first, then e7e5 and e2e4, each put in front of
  // what is there. The tail is passed as a copy because the same object is being rewritten.
  TLineText line;
  line.Set("[hash] ");
  line.SetMoveThen(Quiet("e7e5"), TLineText(line));
  line.SetMoveThen(Quiet("e2e4"), TLineText(line));
  ASSERT_EQ(line.Str(), "e2e4 e7e5 [hash] ");
  const MoveRec g1f3 = Quiet("g1f3");
  // In the first case the two times differ on purpose: TimeMs 3000 gives 00:03 and WinBoard's 300
  // hundredths, while NowMs 4999 counts as 4 whole seconds for the rate, 98765 / 4 = 24691. An
  // empty string means that the program writes nothing for that report.
  const struct {
    TSearchReport report;
    const char* pane;
    const char* winboard;
  } cases[] = {
      {{.Kind = SearchEvent::NewLine,
        .Depth = 5,
        .Score = -31,
        .Nodes = 98765,
        .TimeMs = 3000,
        .NowMs = 4999,
        .Line = &line},
       "5. e2e4 e7e5 [hash] -31\r\n   98765 nodes in 00:03 24691 Nps\r\n\r\n",
       "5 -31 300 98765 e2e4 e7e5 [hash] "},
      {{.Kind = SearchEvent::FinalLine,
        .Depth = 6,
        .Score = 12,
        .Nodes = 5,
        .TimeMs = 65000,
        .NowMs = 65000,
        .Line = &line},
       "",
       "6 12 6500 5 e2e4 e7e5 [hash] "},
      {{.Kind = SearchEvent::Candidate, .Depth = 4, .Move = g1f3}, "4. g1f3 [candidate] \r\n", ""},
      {{.Kind = SearchEvent::FirstMoveFailedLow, .Depth = 4, .Score = -7, .Move = g1f3},
       "[failed low on the first move] g1f3 -7\r\n",
       ""},
      {{.Kind = SearchEvent::FailLow, .Depth = 4}, "Fail low\r\n", ""},
      {{.Kind = SearchEvent::RootMove, .Depth = 4, .Move = g1f3, .MoveNumber = 2, .MoveCount = 20},
       "",
       ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnalysisPaneText(c.report), c.pane) << c.pane;
    EXPECT_EQ(WinBoardThinking(c.report), c.winboard) << c.winboard;
  }
  // TimeMs stays unset, so the time shown can come only from NowMs: 2500 ms is cut to 2 seconds.
  const TSearchReport progress{.Kind = SearchEvent::RootMove,
                               .Depth = 4,
                               .Nodes = 45678,
                               .NowMs = 2500,
                               .Move = g1f3,
                               .MoveNumber = 2,
                               .MoveCount = 20};
  EXPECT_EQ(ProgressPaneText(progress),
            "Depth 4, move 2/20 g1f3\r\n45 kNodes in 00:02 \r\n22839 Nps\r\n");
  const TSearchReport node{.Kind = SearchEvent::TreeNode, .Depth = 1, .Score = 25, .Line = &line};
  EXPECT_EQ(TreeDumpText(node), "1 e2e4 e7e5 [hash] 25\r\n");
}

}  // namespace
