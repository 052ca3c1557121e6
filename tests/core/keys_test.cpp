// Position keys and the random-number file.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/board/zobrist.h"
#include "engine/core/search/hashtable.h"
#include "engine/game/randomfile.h"
#include "tests/core/board_fixture.h"

namespace {

// Runs a test in a fresh temporary folder, so "rand.dat" is the test's own.
class KeysTest : public BoardTest {
 protected:
  // The move into the new folder comes before the load, because the random file goes by its bare
  // name. The table must then be in place before the base class sets up the board.
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so the pattern has to be a writable array and not a
    // literal.
    char pattern[] = "/tmp/keys-XXXXXX";
    folder = mkdtemp(pattern);
    // With a null buffer getcwd allocates the string itself, and TearDown frees it after changing
    // back.
    previous = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    LoadOrCreateRandomFile();
    BoardTest::SetUp();
  }
  // rmdir removes only an empty folder, so rand.dat has to go first.
  void TearDown() override {
    std::remove("rand.dat");
    ASSERT_EQ(chdir(previous), 0);
    std::free(previous);
    rmdir(folder.c_str());
    BoardTest::TearDown();
  }
  static long FileSize(const char* name) {
    struct stat st;
    return stat(name, &st) == 0 ? long(st.st_size) : -1;
  }
  std::string folder;
  char* previous = nullptr;
};

// Both lines bring the same three knights to the same squares with black to move, so only the
// order of White's moves differs.
TEST_F(KeysTest, TranspositionsShareAKeyAndSidesDifferByTheBlackKey) {
  PlayLine("g1f3 g8f6 b1c3");
  const int32_t a = PositionKey();
  PlayLine("b1c3 g8f6 g1f3");
  EXPECT_EQ(PositionKey(), a);
  EXPECT_GE(a, 0);
  SwitchSide();
  EXPECT_EQ(PositionKey(), a ^ BlackToMoveKey);
}

TEST_F(KeysTest, EnPassantSquareIsNotPartOfTheKey) {
  PlayLine("e2e4 a7a6 e4e5 d7d5");  // e5xd6 possible
  const int32_t withEp = PositionKey();
  Worker.Position.EpSquare = NoSquare;
  EXPECT_EQ(PositionKey(), withEp);
}

// The castling flags are entries of the board array, so the test can set them directly. With the
// king flag set, clearing the rook flag again must not change the key: a king that has moved
// cannot castle whatever its rooks did.
TEST_F(KeysTest, RookFlagsCountOnlyWhileTheKingFlagIsClear) {
  const int32_t start = PositionKey();
  Worker.Position.Board[WhiteKingRookMoved] = 1;
  const int32_t rookMoved = PositionKey();
  EXPECT_NE(rookMoved, start);
  Worker.Position.Board[WhiteKingMoved] = 1;
  const int32_t kingMoved = PositionKey();
  Worker.Position.Board[WhiteKingRookMoved] = 0;
  EXPECT_EQ(PositionKey(), kingMoved);
}

// 6144 bytes are 128 rows of 12 values of 4 bytes. A second load that drew new numbers would
// change the keys.
TEST_F(KeysTest, SecondStartReadsTheSameTable) {
  const int32_t key = PositionKey();
  const int32_t pawnKey = PawnKingKey();
  EXPECT_EQ(FileSize("rand.dat"), 6144);
  LoadOrCreateRandomFile();
  EXPECT_EQ(PositionKey(), key);
  EXPECT_EQ(PawnKingKey(), pawnKey);
}

TEST_F(KeysTest, ShortOrOutOfRangeFileIsRegenerated) {
  for (int variant = 0; variant < 2; ++variant) {
    {
      std::ofstream out("rand.dat", std::ios::binary | std::ios::trunc);
      if (variant == 0) {
        out << "short";
      } else {
        std::string bytes(6144, '\0');
        // Byte 3 is the top byte of the first little-endian value, so 0x80 there sets its sign
        // bit.
        bytes[3] = char(0x80);  // the first value is negative
        out << bytes;
      }
    }
    LoadOrCreateRandomFile();
    EXPECT_EQ(FileSize("rand.dat"), 6144);
    for (auto& row : ZobristTable)
      for (int32_t v : row) ASSERT_GE(v, 0);
    EXPECT_GE(PositionKey(), 0);
  }
}

// Little-endian bytes of a table whose value i is value(i).
template <typename F>
std::string TableBytes(F value) {
  std::string bytes;
  for (uint32_t i = 0; i < 128 * 12; ++i)
    for (int k = 0; k < 4; ++k) bytes += char(uint8_t(uint32_t(value(i)) >> (8 * k)));
  return bytes;
}

TEST_F(KeysTest, DegenerateTablesAreRegeneratedAndRewritten) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const uint32_t spread = 2654435761u;  // distinct values for distinct i below 2^31
  // The product i * spread wraps at 32 bits, and the remainder plus 1 lies in 1..2147483646: i = 1
  // gives 2654435761 % 2147483646 + 1 = 506952116. The repeated block is 384 values long, which is
  // 32 rows of 12.
  const Case cases[] = {
      {"zero-filled", std::string(6144, '\0')},
      {"a constant", TableBytes([](uint32_t) { return 123456789u; })},
      {"a repeated block of 32 rows",
       TableBytes([&](uint32_t i) { return 1 + (i % 384) * spread % 2147483646u; })},
      {"one value twice",
       TableBytes([&](uint32_t i) { return 1 + (i == 700 ? 5 : i) * spread % 2147483646u; })},
      {"one zero",
       TableBytes([&](uint32_t i) { return i == 77 ? 0 : 1 + i * spread % 2147483646u; })},
  };
  for (const Case& c : cases) {
    {
      // The inner scope closes the stream, so that the bytes are written out before the load reads
      // them.
      std::ofstream out("rand.dat", std::ios::binary | std::ios::trunc);
      out << c.bytes;
    }
    LoadOrCreateRandomFile();
    EXPECT_TRUE(RandomTableIsUsable(ZobristTable)) << c.what;
    std::ifstream in("rand.dat", std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written.size(), 6144u) << c.what;
    EXPECT_NE(written, c.bytes) << c.what << ": the file was not rewritten";
    // The symptom of a poisoned table: a move that changes nothing in the key, so that every
    // position repeats the first.
    PlayLine("");
    const int32_t start = PositionKey();
    // After two plies White is to move again, so the side to move cannot hide a bad table. If all
    // values were equal, the values of a knight's old and new squares would cancel out under XOR.
    PlayLine("g1f3 g8f6");
    EXPECT_NE(PositionKey(), start) << c.what;
    // The rewritten table is the one read at the next start.
    const int32_t key = PositionKey();
    LoadOrCreateRandomFile();
    EXPECT_EQ(PositionKey(), key) << c.what;
  }
}

TEST(RandomTableTest, AUsableTableHasDistinctValuesInRange) {
  int32_t table[128][12];
  for (int i = 0; i < 128 * 12; ++i) table[i / 12][i % 12] = 1 + i;
  EXPECT_TRUE(RandomTableIsUsable(table));
  table[127][11] = 2147483646;
  EXPECT_TRUE(RandomTableIsUsable(table));
  // 2147483646 is the highest value accepted; the largest int32_t is already out of range.
  table[127][11] = 2147483647;
  EXPECT_FALSE(RandomTableIsUsable(table));
  table[127][11] = 1;  // the same as the first value
  EXPECT_FALSE(RandomTableIsUsable(table));
}

TEST_F(KeysTest, PawnKingKeyFollowsPawnsAndKingsOnly) {
  const int32_t start = PawnKingKey();
  PlayLine("g1f3 g8f6 f3g1 f6g8");
  EXPECT_EQ(PawnKingKey(), start);
  // After e2e4 Black is to move, so the comparison is with the start key as changed by the side
  // alone. The pawn has to make a difference beyond that.
  PlayLine("e2e4");
  EXPECT_NE(PawnKingKey(), start ^ BlackToMoveKey);
}

// The table has 2097152 = 2^21 slots. The low 21 bits of -5 are 2097147, a valid index, whereas
// the % operator would leave -5.
TEST(HashIndexTest, LowTwentyOneBits) {
  EXPECT_EQ(HashIndex(2097152), 0);
  EXPECT_EQ(HashIndex(2097151), 2097151);
  EXPECT_EQ(HashIndex(2097153), 1);
  EXPECT_GE(HashIndex(-5), 0);  // never before the table, whatever the key
}

}  // namespace
