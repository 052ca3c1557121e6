// Choosing a book move: entry scores, the choice within a slot, the probe over both slots and
// the book styles.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "book_support.h"
#include "engine/book/bookchoice.h"
#include "engine/book/bookrandom.h"
#include "engine/book/bookstyle.h"
#include "engine/book/booktable.h"
#include "engine/core/board/movetext.h"
#include "engine/core/board/posstring.h"
#include "engine/core/worker.h"
#include "tests/core/board_fixture.h"

namespace {

// Writes small books of hand-made records, loads them into the guide and main slots, and checks
// which move comes out. EntryScore turns a row's frequency and mark into a random score,
// ChooseMove takes the best row of one slot for the current position, and BookProbe tries the
// guide slot before the main one and leaves its move in Worker.BestMove. The book names,
// EntryCount, OutOfBookCount and the random seed are globals, so the fixture sets them up before a
// test and restores the book defaults afterwards. Records must be loaded before a probe, and
// PlayLine sets the position being asked about.
const std::string Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

class BookChoiceTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    StartWithEmptyBooks();
    OutOfBookCount = 0;
    // A fixed seed makes the draws repeatable in tests that do not seed for themselves.
    SeedBookRandom(12345);
  }
  void TearDown() override {
    RestoreBookDefaults();
    BoardTest::TearDown();
  }
  // Writes the records as a book file and loads it into both slots (guide and main).
  void LoadRecords(const std::string& guide, const std::string& main) {
    WriteBytes("books/G.obk", guide);
    WriteBytes("books/M.obk", main);
    // LoadBothBooks takes no arguments and works from these two globals, so the names must be set
    // before the call.
    GuideBookName = "books/G.obk";
    MainBookName = "books/M.obk";
    LoadBothBooks();
  }
  // As a member it is constructed before SetUp runs and destroyed after TearDown, so it outlives
  // both.
  TempFolder folder_;
};

std::string Numbered(const char* prefix, int i) {
  return std::string(prefix).append(std::to_string(i));
}

// Key and move are the same in every row, so two rows differ just in frequency and mark.
BookEntry Row(int32_t frequency, int32_t mark) {
  BookEntry e;
  e.Key.Set(Start);
  e.Move.Set("e2e4");
  e.Frequency = frequency;
  e.Mark = mark;
  return e;
}

// The shares of each mark add up to 8, one for each draw from 1 to 8. Bad subtracts 2000 (1 gives
// -1999), Fine doubles, Great adds 1000. Dubious halves and rounds down: 1 gives 0, 2 and 3 give
// 1, 8 gives 4, so its end scores come half as often as the middle ones.
TEST(EntryScore, EachMarkDrawsEveryScoreOfItsRangeEquallyOften) {
  struct Case {
    int32_t mark;
    std::map<int32_t, double> share;  // score -> expected share of the draws (f = 8)
  };
  const std::vector<Case> cases = {
      {Normal, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}},
      {Final, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}},
      {17, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}},
      {Bad,
       {{-1999, 1},
        {-1998, 1},
        {-1997, 1},
        {-1996, 1},
        {-1995, 1},
        {-1994, 1},
        {-1993, 1},
        {-1992, 1}}},
      {Fine, {{2, 1}, {4, 1}, {6, 1}, {8, 1}, {10, 1}, {12, 1}, {14, 1}, {16, 1}}},
      {Great,
       {{1001, 1}, {1002, 1}, {1003, 1}, {1004, 1}, {1005, 1}, {1006, 1}, {1007, 1}, {1008, 1}}},
      {Dubious, {{0, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 1}}},
  };
  const int draws = 80000;
  for (const Case& c : cases) {
    SeedBookRandom(2024);
    std::map<int32_t, int> seen;
    for (int i = 0; i < draws; ++i) ++seen[EntryScore(Row(8, c.mark))];
    std::set<int32_t> expectedScores, seenScores;
    for (const auto& [score, share] : c.share) expectedScores.insert(score);
    for (const auto& [score, count] : seen) seenScores.insert(score);
    // Comparing the sets catches a score outside the range, which the loop over expected shares
    // would not visit.
    EXPECT_EQ(seenScores, expectedScores) << "mark " << c.mark;
    for (const auto& [score, share] : c.share) {
      const double expected = draws * share / 8.0;
      // A share of 1 means 80000 / 8 = 10000 draws, give or take 500; a share of 2 means 20000,
      // give or take 1000.
      EXPECT_NEAR(seen[score], expected, expected * 0.05)
          << "mark " << c.mark << " score " << score;
    }
  }
}

// Doubling a draw above 1073741823 exceeds INT32_MAX, as does adding 1000 to a draw close to it. A
// sum that wrapped round would be negative and fail these bounds.
TEST(EntryScore, HugeFrequenciesDoNotOverflow) {
  SeedBookRandom(1);
  for (int i = 0; i < 100; ++i) {
    EXPECT_GT(EntryScore(Row(INT32_MAX, Fine)), 0);
    EXPECT_GT(EntryScore(Row(INT32_MAX, Great)), 1000);
  }
}

// A row can be chosen only with a score above 0. Dubious with frequency 1 gives 1 / 2 = 0, and Bad
// with frequency 2000 reaches 2000 - 2000 = 0 at best, so both fail on every draw.
TEST_F(BookChoiceTest, PositionsWithoutAChoosableMoveGiveNone) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"FILL only", BookRecord(Start, "FILL", 50)},
      {"deleted", BookRecord(Start, "e2e4", DeletedFrequency)},
      {"frequency 0", BookRecord(Start, "e2e4", 0) + BookRecord(Start, "d2d4", 0)},
      {"dubious of frequency 1", BookRecord(Start, "e2e4", 1, Dubious)},
      {"not a move of the position", BookRecord(Start, "e2e5", 50)},
      {"other position", BookRecord(Start + "x", "e2e4", 50)},
      {"bad of frequency 2000", BookRecord(Start, "e2e4", 2000, Bad)},
  };
  for (const auto& [name, records] : cases) {
    LoadRecords("", records + BookRecord("filler", "a1a2", 10));
    // Several seeds show that the refusal does not hang on one lucky draw.
    for (int seed = 1; seed <= 20; ++seed) {
      SeedBookRandom(seed);
      MoveRec move{};
      EXPECT_EQ(ChooseMove(MainSlot, &move), "NONE") << name;
    }
    EXPECT_FALSE(BookProbe()) << name;
  }
}

// Frequency 1 leaves 1 as the only possible draw, so both rows tie under every seed and row order
// alone decides.
TEST_F(BookChoiceTest, EqualScoresGoToTheEarlierRow) {
  LoadRecords("", BookRecord(Start, "g1f3", 1) + BookRecord(Start, "d2d4", 1));
  for (int seed = 1; seed <= 50; ++seed) {
    SeedBookRandom(seed);
    MoveRec move{};
    ASSERT_EQ(ChooseMove(MainSlot, &move), "g1f3");
    EXPECT_EQ(MoveToCoord(move), "g1f3");
  }
}

// Great with frequency 1 scores 1001 and beats any draw up to 1000. Bad with frequency 5000 scores
// above 0 for draws over 2000, so either move can win. Dubious with frequency 3 scores 0, 1 or 1
// against a fixed 1; the tie goes to the earlier e2e4, leaving c2c4 to win when the draw is 1.
TEST_F(BookChoiceTest, MarksDecideAgainstFrequencies) {
  struct Case {
    std::string records;
    std::set<std::string> allowed;
  };
  const std::vector<Case> cases = {
      {BookRecord(Start, "e2e4", 1000) + BookRecord(Start, "d2d4", 1, Great), {"d2d4"}},
      {BookRecord(Start, "e2e4", 5000, Bad) + BookRecord(Start, "d2d4", 1), {"e2e4", "d2d4"}},
      {BookRecord(Start, "e2e4", 3, Dubious) + BookRecord(Start, "c2c4", 1, Final),
       {"e2e4", "c2c4"}},
  };
  for (const Case& c : cases) {
    LoadRecords("", c.records);
    std::set<std::string> chosen;
    for (int seed = 1; seed <= 200; ++seed) {
      SeedBookRandom(seed);
      chosen.insert(ChooseMove(MainSlot, nullptr));
    }
    EXPECT_EQ(chosen, c.allowed);
  }
}

TEST_F(BookChoiceTest, FrequenciesWeightTheChoice) {
  LoadRecords("", BookRecord(Start, "e2e4", 900) + BookRecord(Start, "a2a3", 100));
  int rare = 0;
  for (int i = 0; i < 2000; ++i)
    if (ChooseMove(MainSlot, nullptr) == "a2a3") ++rare;
  // a2a3 wins only when it draws above every e2e4 draw: about 100 * 101 / 2 / 90000 = 5.6 %.
  EXPECT_GT(rare, 60);
  // About 110 of the 2000 choices are expected, so the bounds leave room for chance but would
  // catch an even split or a rare move that never wins.
  EXPECT_LT(rare, 170);
}

TEST_F(BookChoiceTest, ProbeAsksTheGuideFirstAndTheMainBookForTheRest) {
  PlayLine("e2e4");
  // The key of the second position is taken from the board itself, then the empty line returns to
  // the start.
  const std::string afterE4 = PositionString();
  PlayLine("");
  LoadRecords(BookRecord(Start, "c2c4", 10) + BookRecord("x", "a1a2", 10),
              BookRecord(Start, "e2e4", 10) + BookRecord(afterE4, "c7c5", 10));
  ASSERT_TRUE(BookProbe());
  EXPECT_EQ(MoveToCoord(Worker.BestMove), "c2c4");
  // The guide has no row for this position, so the answer must come from the main slot.
  PlayLine("e2e4");
  ASSERT_TRUE(BookProbe());
  EXPECT_EQ(MoveToCoord(Worker.BestMove), "c7c5");
  PlayLine("e2e4 c7c5");
  EXPECT_FALSE(BookProbe());
}

TEST_F(BookChoiceTest, GuideMoveThatIsNoMoveOfThePositionFallsThroughToTheMainBook) {
  LoadRecords(BookRecord(Start, "e2e5", 10), BookRecord(Start, "d2d4", 10));
  EXPECT_EQ(ChooseMove(GuideSlot, nullptr), "NONE");
  ASSERT_TRUE(BookProbe());
  EXPECT_EQ(MoveToCoord(Worker.BestMove), "d2d4");
}

// EntryCount is the main book's count, 20 here, and bounds the search of both slots. The guide's
// c2c4 in row 30 lies beyond it; if it were seen, the probe would return it before e2e4.
TEST_F(BookChoiceTest, GuideBookIsSeenOnlyUpToTheMainBooksCount) {
  std::string guide, main;
  for (int i = 0; i < 29; ++i) guide += BookRecord(Numbered("g", 100 + i), "a1a2", 10);
  guide += BookRecord(Start, "c2c4", 10);  // row 30
  for (int i = 0; i < 19; ++i) main += BookRecord(Numbered("m", 100 + i), "a1a2", 10);
  main += BookRecord(Start, "e2e4", 10);  // row 20
  LoadRecords(guide, main);
  ASSERT_EQ(EntryCount, 20);
  EXPECT_EQ(ChooseMove(GuideSlot, nullptr), "NONE");
  ASSERT_TRUE(BookProbe());
  EXPECT_EQ(MoveToCoord(Worker.BestMove), "e2e4");
}

// Tests the boundary on both sides: a count of 5 still gets an answer, a count of 6 gets none
// although the position is in the book.
TEST_F(BookChoiceTest, BookIsSilentAfterSixMisses) {
  LoadRecords("", BookRecord(Start, "e2e4", 10));
  OutOfBookCount = 5;
  EXPECT_TRUE(BookProbe());
  OutOfBookCount = 6;
  EXPECT_FALSE(BookProbe());
}

TEST_F(BookChoiceTest, BookStylesSwitchTheGuideBookAndTheBookBackOn) {
  std::filesystem::create_directories("books");
  // The file must exist before the style is chosen, because choosing it loads the guide slot at
  // once.
  WriteBytes("books/Gambit.obk", BookRecord(Start, "f2f4", 10));
  LoadRecords("", BookRecord(Start, "e2e4", 10));
  ChooseBookStyle(BookStyle::Off);
  EXPECT_FALSE(BookProbe());
  ChooseBookStyle(BookStyle::Gambit);
  // Choosing a style clears the miss count, so a book that had fallen silent answers again.
  EXPECT_EQ(OutOfBookCount, 0);
  EXPECT_EQ(GuideBookName, "books/Gambit.obk");
  EXPECT_EQ(CurrentSlot, MainSlot);
  EXPECT_EQ(CurrentBookFile, "books/M.obk");
  ASSERT_TRUE(BookProbe());
  EXPECT_EQ(MoveToCoord(Worker.BestMove), "f2f4");
  // A style whose file is missing leaves the guide slot empty: the main book answers.
  ChooseBookStyle(BookStyle::Hypermodern);
  ASSERT_TRUE(BookProbe());
  EXPECT_EQ(MoveToCoord(Worker.BestMove), "e2e4");
  EXPECT_EQ(BookStyleOfFile("books/MainBook.obk"), BookStyle::Normal);
  // The folder is part of the match, so the bare file name belongs to no style.
  EXPECT_EQ(BookStyleOfFile("MainBook.obk"), std::nullopt);
}

// Comments are found by position string: after e2e4 the key differs and the result is an empty
// text.
TEST_F(BookChoiceTest, CommentOfTheCurrentPositionIsFound) {
  ASSERT_TRUE(StoreComment(Start, "Początek"));
  EXPECT_EQ(FindComment(), "Początek");
  PlayLine("e2e4");
  EXPECT_EQ(FindComment(), "");
}

}  // namespace
