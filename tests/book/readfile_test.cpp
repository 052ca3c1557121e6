// Reading the files the programs load: only a plain file of a bounded size is read; a FIFO, a
// device, a folder or a link to one is refused at once, and a missing file is told apart.
#include "engine/book/readfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "tests/book/book_support.h"

namespace {

TEST(ReadFileTest, OnlyAPlainFileOfBoundedSizeIsRead) {
  TempFolder folder;
  std::ofstream("plain.txt") << "twelve bytes";
  ASSERT_EQ(mkfifo("fifo", 0644), 0);
  ASSERT_EQ(symlink("/dev/zero", "zero-link"), 0);
  ASSERT_EQ(symlink("plain.txt", "plain-link"), 0);
  const struct {
    const char* name;
    int64_t limit;
    FileRead expected;
    const char* why;
  } cases[] = {
      {"plain.txt", 12, FileRead::Read, ""},
      {"plain-link", 100, FileRead::Read, ""},  // a link to a plain file is that file
      {"plain.txt", 11, FileRead::Refused, "larger than 11 bytes"},
      {"missing.txt", 100, FileRead::Missing, ""},
      {"fifo", 100, FileRead::Refused, "not a regular file"},
      {"zero-link", 100, FileRead::Refused, "not a regular file"},
      {"/dev/zero", 100, FileRead::Refused, "not a regular file"},
      {"books", 100, FileRead::Refused, "not a regular file"},
  };
  for (const auto& c : cases) {
    std::string bytes = "old", why = "old";
    EXPECT_EQ(ReadRegularFile(c.name, c.limit, &bytes, &why), c.expected) << c.name;
    EXPECT_EQ(why, c.why) << c.name;
    EXPECT_EQ(bytes, c.expected == FileRead::Read ? "twelve bytes" : "") << c.name;
  }
  EXPECT_EQ(RefusedFileText("fifo", "not a regular file"), "Ignored fifo: not a regular file.");
}

}  // namespace
