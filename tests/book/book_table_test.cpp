// Book and comment files and tables: loading, saving, adding, sorting and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/book/booktable.h"
#include "engine/book/cp1250.h"
#include "book_support.h"
#include "tests/book/full_disk.h"

namespace {

// Book tests steer the tables through globals: CurrentSlot and CurrentBookFile choose what
// LoadBook, SaveBook and AddEntry work on, while a single EntryCount serves both slots. Input
// files are built byte by byte with BookRecord, and results are read back from the table rows,
// which count from 1, or from the saved file. Loading both books changes the current file, so a
// test selects its slot and file again afterwards. Comments follow the same pattern through
// CommentTable and CommentCount.
const std::string Start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";
const std::string AfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -";

// Members are built before SetUp and destroyed after TearDown, so both the clearing and the
// restoring, which write and remove files, happen inside the temporary folder. The slot and file
// are chosen after StartWithEmptyBooks because its LoadBothBooks overwrites CurrentBookFile.
class BookTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartWithEmptyBooks();
    CurrentSlot = MainSlot;
    CurrentBookFile = "books/Test.obk";
  }
  void TearDown() override { RestoreBookDefaults(); }
  TempFolder folder_;
  RecordingOutput output_;
};

// Lists rows 1 to EntryCount as "first two key characters:move". The count is shared, so pass the
// slot it currently describes. A one-character key such as "a" is simply shorter, giving "a:a1a2".
std::vector<std::string> SlotMoves(int slot) {
  std::vector<std::string> moves;
  for (int i = 1; i <= EntryCount; ++i) {
    const BookEntry& e = BookTable[slot][i];
    moves.push_back(std::string(e.Key.View().substr(0, 2)) + ":" + std::string(e.Move.View()));
  }
  return moves;
}

// The file holds 3 * 92 + 10 bytes; the last 10 cannot fill a record and must not become a fourth
// row.
TEST_F(BookTableTest, TrailingPieceShorterThanARecordIsIgnored) {
  WriteBytes(CurrentBookFile, BookRecord(Start, "e2e4", 30) + BookRecord(Start, "d2d4", 20) +
                                  BookRecord(AfterE4, "e7e5", 12) + std::string(10, 'x'));
  LoadBook();
  EXPECT_EQ(EntryCount, 3);
  EXPECT_EQ(BookTable[MainSlot][3].Move.View(), "e7e5");
  EXPECT_EQ(BookTable[MainSlot][3].Frequency, 12);
}

// Frequencies 0 and -100 leave rows 1 and 2 occupied, so the live move sits in row 3 although
// EntryCount is 1. The count is therefore not the index of the last used row after such a load.
TEST_F(BookTableTest, RecordsThatAreNotLiveTakeRowsButAreNotCounted) {
  WriteBytes(CurrentBookFile, BookRecord(Start, "e2e4", 0) + BookRecord(Start, "d2d4", -100) +
                                  BookRecord(Start, "c2c4", 5));
  LoadBook();
  EXPECT_EQ(EntryCount, 1);
  EXPECT_EQ(BookTable[MainSlot][3].Move.View(), "c2c4");
}

// The length bytes claim 200 key characters and 9 move characters. Taken as they are they would
// reach past the fields, so the key length stops at BookKeySize and the move at its 4 bytes.
TEST_F(BookTableTest, LengthBytesBeyondTheirFieldsAreCut) {
  WriteBytes(CurrentBookFile, BookRecord(Start, "e2e4", 10, 0, 200, 9));
  LoadBook();
  ASSERT_EQ(EntryCount, 1);
  EXPECT_EQ(BookTable[MainSlot][1].Key.Length, BookKeySize);
  EXPECT_EQ(BookTable[MainSlot][1].Move.View(), "e2e4");
}

// The first call creates the row with frequency 10 and the repeat adds one, giving 11 without a
// second row.
TEST_F(BookTableTest, FeedingAMoveAgainRaisesItsFrequency) {
  EXPECT_TRUE(AddEntry(Start, "e2e4"));
  EXPECT_TRUE(AddEntry(Start, "e2e4"));
  ASSERT_EQ(EntryCount, 1);
  EXPECT_EQ(BookTable[MainSlot][1].Frequency, 11);
  EXPECT_EQ(BookTable[MainSlot][1].Mark, Normal);
}

TEST_F(BookTableTest, AdditionsKeepTheSlotSorted) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> added;
    std::vector<std::string> expected;  // first two key characters and the move
  };
  // In the last case the byte E9 is 233 unsigned and sorts after 'z' (122); compared as a signed
  // char it would be -23 and come first.
  const std::vector<Case> cases = {
      {{{Start, "g1f3"}, {Start, "d2d4"}}, {"rn:d2d4", "rn:g1f3"}},
      {{{Start, "e2e4"}, {Start, "c2c4"}, {Start, "d2d4"}}, {"rn:c2c4", "rn:d2d4", "rn:e2e4"}},
      // keys first, then moves; a prefix sorts first; bytes compare unsigned
      {{{"b", "a1a2"}, {"ab", "a1a2"}, {"a", "h1h2"}, {"a", "a1a2"}},
       {"a:a1a2", "a:h1h2", "ab:a1a2", "b:a1a2"}},
      {{{"\xE9x", "a1a2"}, {"zz", "a1a2"}}, {"zz:a1a2", "\xE9x:a1a2"}},
  };
  for (const Case& c : cases) {
    StartWithEmptyBooks();
    CurrentSlot = MainSlot;
    for (const auto& [key, move] : c.added) AddEntry(key, move);
    EXPECT_EQ(SlotMoves(MainSlot), c.expected);
  }
}

// Three rows are added and one is deleted, so the file holds 2 * 92 = 184 bytes. Reloading shows
// that the two survivors are the right ones and still in order.
TEST_F(BookTableTest, SaveDropsDeletedAndEmptyRows) {
  AddEntry(Start, "e2e4");
  AddEntry(Start, "d2d4");
  AddEntry(AfterE4, "c7c5");
  DeleteEntry(Start, "d2d4");
  ASSERT_TRUE(SaveBook());
  EXPECT_EQ(std::filesystem::file_size(CurrentBookFile), 2u * BookRecordSize);
  LoadBook();
  // The position after 1.e4 sorts first ("4P3" before "8").
  EXPECT_EQ(SlotMoves(MainSlot), (std::vector<std::string>{"rn:c7c5", "rn:e2e4"}));
}

// Deleting overwrites the frequency instead of removing the row, so row 1 can be fed, and revived
// by ResetFrequency, at the same place. The final count of 1 shows that this cycle neither loses
// nor doubles the entry.
TEST_F(BookTableTest, MarkDeleteAndResetChangeTheFirstMatchingRow) {
  AddEntry(Start, "e2e4");
  AddEntry(Start, "e2e4");
  SetMark(Start, "e2e4", Great);
  SetMark(Start, "a2a3", Bad);  // no such entry: nothing changes
  EXPECT_EQ(BookTable[MainSlot][1].Mark, Great);
  DeleteEntry(Start, "e2e4");
  EXPECT_EQ(BookTable[MainSlot][1].Frequency, DeletedFrequency);
  AddEntry(Start, "e2e4");  // fed again while deleted: still not live
  EXPECT_EQ(BookTable[MainSlot][1].Frequency, DeletedFrequency + 1);
  ResetFrequency(Start, "e2e4");
  EXPECT_EQ(BookTable[MainSlot][1].Frequency, NewEntryFrequency);
  EXPECT_EQ(EntryCount, 1);
}

// Five rows are in memory when a file with one record is loaded. Rows 2 to 5 must be emptied too,
// or the save under another name would write them behind the loaded one.
TEST_F(BookTableTest, LoadingAShorterFileLeavesNoStaleRows) {
  for (const char* m : {"a2a3", "b2b3", "c2c4", "d2d4", "e2e4"}) AddEntry(Start, m);
  WriteBytes("books/Short.obk", BookRecord(AfterE4, "e7e5", 10));
  CurrentBookFile = "books/Short.obk";
  LoadBook();
  CurrentBookFile = "books/Saved.obk";
  ASSERT_TRUE(SaveBook());
  EXPECT_EQ(ReadBytes("books/Saved.obk"), BookRecord(AfterE4, "e7e5", 10));
}

// After the addition the rows are a, b, c. Reloading fills rows 1 and 2 with b and c, so an
// uncleared row 3 would still hold c and the save would write it twice.
TEST_F(BookTableTest, ReloadAfterUnsavedAdditionsSavesNoDuplicates) {
  const std::string original = BookRecord("b", "a1a2", 10) + BookRecord("c", "a1a2", 10);
  WriteBytes(CurrentBookFile, original);
  LoadBook();
  AddEntry("a", "a1a2");  // sorts first and pushes the loaded rows down by one
  LoadBook();             // the unsaved addition is dropped
  ASSERT_EQ(EntryCount, 2);
  ASSERT_TRUE(SaveBook());
  EXPECT_EQ(ReadBytes(CurrentBookFile), original);
}

// Saving an empty slot succeeds and leaves a file of zero bytes; it is not treated as a failure.
TEST_F(BookTableTest, ClearedSlotSavesNothing) {
  AddEntry(Start, "e2e4");
  ClearSlot(MainSlot);
  ASSERT_TRUE(SaveBook());
  EXPECT_EQ(std::filesystem::file_size(CurrentBookFile), 0u);
}

// The guide fills rows 1 to 3, but EntryCount ends as 2, the main book's count. Trusting that
// count, an addition to the guide would take row 3 and destroy "g2", so it is refused and reported
// once through BookFull.
TEST_F(BookTableTest, GuideAdditionNeverOverwritesALiveRowBeyondTheSharedCount) {
  std::string guide, main;
  for (const char* key : {"g0", "g1", "g2"}) guide += BookRecord(key, "e2e4", 10);
  main = BookRecord("m", "e2e4", 10) + BookRecord("n", "e2e4", 10);
  WriteBytes("books/G.obk", guide);
  WriteBytes("books/M.obk", main);
  GuideBookName = "books/G.obk";
  MainBookName = "books/M.obk";
  LoadBothBooks();
  ASSERT_EQ(EntryCount, 2);
  CurrentSlot = GuideSlot;
  CurrentBookFile = GuideBookName;
  EXPECT_FALSE(AddEntry("new", "d2d4"));
  EXPECT_EQ(output_.BookFullCount, 1);
  EXPECT_EQ(BookTable[GuideSlot][3].Key.View(), "g2");
  EXPECT_EQ(EntryCount, 2);
}

// The loop runs to BookCapacity inclusive and so writes one record too many. Raising the frequency
// of "k7" needs no new row, which is why it works in a full slot.
TEST_F(BookTableTest, FullSlotRefusesAnAddition) {
  std::string bytes;
  bytes.reserve(size_t(BookCapacity + 1) * BookRecordSize);
  for (int i = 0; i <= BookCapacity; ++i) {
    std::string key = "k";
    bytes += BookRecord(key.append(std::to_string(i)), "a1a2", 1);
  }
  WriteBytes(CurrentBookFile, bytes);
  LoadBook();
  ASSERT_EQ(EntryCount, BookCapacity);  // the record beyond the capacity is ignored
  EXPECT_FALSE(AddEntry("another", "a1a2"));
  EXPECT_EQ(output_.BookFullCount, 1);
  EXPECT_TRUE(AddEntry("k7", "a1a2"));  // an existing entry still counts up
}

// The first save leaves 92 bytes and the second needs 184, while the limit stops at 92. The inner
// scope lifts the limit again as soon as the save has returned.
TEST_F(BookTableTest, FailedSaveKeepsTheOldFile) {
  AddEntry(Start, "e2e4");
  ASSERT_TRUE(SaveBook());
  const std::string before = ReadBytes(CurrentBookFile);
  AddEntry(Start, "d2d4");
  {
    const FullDisk full(BookRecordSize);  // room for one record, not for two
    EXPECT_FALSE(SaveBook());
  }
  EXPECT_EQ(ReadBytes(CurrentBookFile), before);
}

// The guide loads its single row first, yet the missing main book sets the shared count to 0, so
// that row is hidden as well.
TEST_F(BookTableTest, MissingMainBookHidesBothSlots) {
  WriteBytes("books/G.obk", BookRecord("g", "e2e4", 10));
  GuideBookName = "books/G.obk";
  MainBookName = "books/Missing.obk";
  LoadBothBooks();
  EXPECT_EQ(EntryCount, 0);
  EXPECT_EQ(CurrentSlot, MainSlot);
  EXPECT_EQ(CurrentBookFile, "books/Missing.obk");
}

// A character outside the code page becomes one "?", whatever its UTF-8 length. The loop over 256
// values, zero byte included, requires the two conversions to be exact inverses for bytes the code
// page leaves undefined too.
TEST(Cp1250, PolishLettersHaveTheirCodePageBytes) {
  const std::string text = "Zażółć gęślą jaźń ŁŚŻŹĆŃÓĘĄ €";
  const std::string bytes =
      "Za\xBF\xF3\xB3\xE6 g\xEA\x9C\x6C\xB9 ja\x9F\xF1 \xA3\x8C\xAF\x8F\xC6\xD1\xD3\xCA\xA5 \x80";
  EXPECT_EQ(Utf8ToCp1250(text), bytes);
  EXPECT_EQ(Cp1250ToUtf8(bytes), text);
  EXPECT_EQ(Utf8ToCp1250("日"), "?");
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(all)), all);
}

class CommentTableTest : public BookTableTest {};

// Comments keep the order in which they were stored, unlike book rows: AfterE4 stays second
// although its key sorts first. CommentCount is zeroed before loading so that the final checks
// rest on the file.
TEST_F(CommentTableTest, TextIsStoredInTheCodePageWithCrLfAndCut) {
  ASSERT_TRUE(StoreComment(Start, "Otwarcie\nżółte"));
  ASSERT_TRUE(StoreComment(AfterE4, std::string(300, 'a')));
  ASSERT_TRUE(StoreComment(Start, "Początek\ngry"));  // same key: replaced
  ASSERT_EQ(CommentCount, 2);
  EXPECT_EQ(CommentTable[1].Text.View(), "Pocz\xB9tek\r\ngry");
  EXPECT_EQ(CommentTable[2].Text.Length, CommentTextSize);
  ASSERT_TRUE(SaveComments());
  EXPECT_EQ(std::filesystem::file_size(CommentsFileName), 2u * CommentRecordSize);
  CommentCount = 0;
  LoadComments();
  ASSERT_EQ(CommentCount, 2);
  EXPECT_EQ(CommentTable[1].Key.View(), Start);
  EXPECT_EQ(CommentTable[1].Text.View(), "Pocz\xB9tek\r\ngry");
}

// Once the file is gone, "d" takes row 1. Rows 2 and 3 must not reach the new file, which holds
// exactly one record.
TEST_F(CommentTableTest, ReloadingWithoutAFileLeavesNoOldCommentsToSave) {
  for (const char* key : {"a", "b", "c"}) StoreComment(key, "x");
  ASSERT_TRUE(SaveComments());
  LoadComments();
  ASSERT_EQ(CommentCount, 3);
  std::filesystem::remove(CommentsFileName);
  LoadComments();
  EXPECT_EQ(CommentCount, 0);
  StoreComment("d", "y");
  ASSERT_TRUE(SaveComments());
  EXPECT_EQ(std::filesystem::file_size(CommentsFileName), 1u * CommentRecordSize);
}

// With CR LF for the line feed the text is 254 + 2 + 1 = 257 bytes. A cut that falls between CR
// and LF drops the CR as well, leaving the 254 letters.
TEST_F(CommentTableTest, CutNeverLeavesHalfALineBreak) {
  ASSERT_TRUE(StoreComment(Start, std::string(254, 'a') + "\nb"));
  EXPECT_EQ(CommentTable[1].Text.View(), std::string(254, 'a'));
}

// Replacing the text under the existing key "17" needs no new row, so a full table still accepts
// it and the count stays put.
TEST_F(CommentTableTest, FullTableRefusesANewComment) {
  for (int i = 0; i < CommentCapacity; ++i) ASSERT_TRUE(StoreComment(std::to_string(i), "x"));
  EXPECT_FALSE(StoreComment("one more", "x"));
  EXPECT_EQ(output_.BookFullCount, 1);
  EXPECT_TRUE(StoreComment("17", "changed"));
  EXPECT_EQ(CommentCount, CommentCapacity);
}

}  // namespace
