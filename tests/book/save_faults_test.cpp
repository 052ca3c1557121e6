// Saves that are cut short or attacked: the program killed in the middle of SaveBook,
// SaveComments and SaveConfigFile, a disk that takes no more bytes, and links or folders
// planted where a save used to put its temporary file. The old file must stay as it was, byte
// for byte, a failed save must say so, and no file but the saved one may change.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "book_support.h"
#include "engine/book/booktable.h"
#include "engine/book/savefile.h"
#include "engine/core/board/zobrist.h"
#include "engine/core/eval/teval.h"
#include "engine/core/variant.h"
#include "engine/game/randomfile.h"
#include "programs/config/configfile.h"
#include "tests/book/full_disk.h"
#include "tests/core/recorder.h"

namespace {

// One kind of save: the file it replaces, how to give the program contents that differ by
// generation, and the save itself.
struct Saver {
  const char* name;
  const char* file;
  void (*fill)(int generation);
  bool (*save)();
};

void FillBook(int generation) {
  CurrentSlot = MainSlot;
  CurrentBookFile = "books/MainBook.obk";
  ClearSlot(MainSlot);
  EntryCount = 0;
  for (int i = 0; i < 20 + generation; ++i)
    AddEntry("key " + std::to_string(i) + " of " + std::to_string(generation), "e2e4");
}

void FillComments(int generation) {
  CommentCount = 0;
  for (int i = 0; i < 3 + generation; ++i)
    StoreComment("key " + std::to_string(i), "comment of generation " + std::to_string(generation));
}

void FillConfig(int generation) {
  SelectVariant(Variant::Arvendel);
  Eval->TEMPO = 10 + generation;
  MainBookName = "books/Book" + std::to_string(generation) + ".obk";
}

bool SaveArvendelIni() {
  return SaveConfigFile("arvendel.ini");
}

const Saver Savers[] = {
    {"SaveBook", "books/MainBook.obk", FillBook, SaveBook},
    {"SaveComments", "books/Comments.eng", FillComments, SaveComments},
    {"SaveConfigFile", "arvendel.ini", FillConfig, SaveArvendelIni},
};

bool Exists(const std::string& name) {
  return std::filesystem::exists(name);
}

// The fault tests' stop in the middle of a save: the temporary file's name goes to the marker
// file the test waits for, then the process waits to be killed.
const char* pauseMarker = nullptr;
void PauseForKill(const std::string& temporary) {
  const std::string part = std::string(pauseMarker) + ".part";
  std::ofstream(part) << temporary;
  std::filesystem::rename(part, pauseMarker);  // the marker appears with its text
  for (;;) pause();
}

class SaveFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectVariant(Variant::Arvendel);
    CreateEval();
  }
  void TearDown() override {
    ClearSlot(MainSlot);
    EntryCount = 0;
    CommentCount = 0;
    MainBookName = "books/MainBook.obk";
    CreateEval();
  }
  // Saves generation 1 and returns the file's bytes.
  static std::string SaveOldFile(const Saver& s) {
    s.fill(1);
    EXPECT_TRUE(s.save()) << s.name;
    const std::string old = ReadBytes(s.file);
    EXPECT_FALSE(old.empty()) << s.name;
    return old;
  }
  TempFolder folder_;
  Recorder out_;
};

TEST_F(SaveFaultsTest, AProgramKilledInTheMiddleOfASaveKeepsTheOldFile) {
  for (const Saver& s : Savers) {
    const std::string old = SaveOldFile(s);
    s.fill(2);
    const std::string marker = std::string("paused-in-") + s.name;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      pauseMarker = marker.c_str();
      SaveInterruptedHook = PauseForKill;
      s.save();
      _exit(3);  // the hook never lets the save return
    }
    // Wait for the save to reach its pause (or for the child to end, which is a failure).
    int status = 0;
    bool ended = false;
    while (!Exists(marker) && !ended) {
      ended = waitpid(child, &status, WNOHANG) == child;
      usleep(1000);
    }
    ASSERT_FALSE(ended) << s.name << " ended without pausing, status " << status;
    const std::string temp = ReadBytes(marker);
    EXPECT_EQ(TemporaryFilesOf(s.file), std::vector<std::string>{temp})
        << s.name << " writes through a temporary file in the same folder";
    kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << s.name;
    EXPECT_EQ(ReadBytes(s.file), old) << s.name << ": the old file was changed";
    // The next run saves beside the killed run's leftover, which it leaves alone.
    EXPECT_TRUE(s.save()) << s.name;
    EXPECT_NE(ReadBytes(s.file), old) << s.name;
    EXPECT_EQ(TemporaryFilesOf(s.file), std::vector<std::string>{temp}) << s.name;
    std::filesystem::remove(temp);
  }
}

TEST_F(SaveFaultsTest, ASaveOnAFullDiskFailsSaysSoAndKeepsTheOldFile) {
  for (const Saver& s : Savers) {
    const std::string old = SaveOldFile(s);
    s.fill(2);
    out_.statuses.clear();
    bool saved = true;
    {
      const FullDisk full(64);
      saved = s.save();
    }
    EXPECT_FALSE(saved) << s.name << " reported success";
    EXPECT_EQ(out_.statuses, std::vector<std::string>{SaveFailedText(s.file)}) << s.name;
    EXPECT_EQ(ReadBytes(s.file), old) << s.name << ": the old file was changed";
    EXPECT_TRUE(TemporaryFilesOf(s.file).empty()) << s.name;
  }
}

TEST_F(SaveFaultsTest, ASaveThatCannotCreateOrRenameFailsAndLeavesNoTemporaryFile) {
  struct Case {
    const char* what;
    const char* name;
    const char* folderFirst;  // made before the save, so that the save fails
  };
  const Case cases[] = {
      {"missing folder", "missing/file.obk", nullptr},
      {"target is a folder", "books/folder.obk", "books/folder.obk"},
  };
  for (const Case& c : cases) {
    if (c.folderFirst) std::filesystem::create_directories(c.folderFirst);
    out_.statuses.clear();
    EXPECT_FALSE(ReplaceFile(c.name, "new bytes")) << c.what;
    EXPECT_EQ(out_.statuses, std::vector<std::string>{SaveFailedText(c.name)}) << c.what;
    EXPECT_TRUE(TemporaryFilesOf(c.name).empty()) << c.what;
  }
}

// "rand.dat" as a save: a missing table is drawn and written.
bool CreateRandomFile() {
  std::filesystem::remove(RandomFileName);
  LoadOrCreateRandomFile();
  return ReadBytes(RandomFileName).size() == RandomFileBytes;
}

TEST_F(SaveFaultsTest, ASaveNeverWritesThroughWhatIsPlantedAtTheTemporaryName) {
  const Saver savers[] = {
      Savers[0], Savers[1], Savers[2], {"rand.dat", RandomFileName, [](int) {}, CreateRandomFile}};
  int32_t keys[128][12];
  std::memcpy(keys, ZobristTable, sizeof keys);
  const std::string precious = "a file of the user's, outside the data folder\n";
  const std::string victim = (folder_.Path() / "victim.txt").string();
  const std::string missing = (folder_.Path() / "never-created.txt").string();
  enum Plant { LinkToFile, LinkToNothing, Folder };
  for (const Plant plant : {LinkToFile, LinkToNothing, Folder}) {
    for (const Saver& s : savers) {
      WriteBytes(victim, precious);
      const std::string planted = std::string(s.file) + ".tmp";
      if (plant == Folder) {
        std::filesystem::create_directory(planted);
      } else {
        const std::string& target = plant == LinkToFile ? victim : missing;
        ASSERT_EQ(symlink(target.c_str(), planted.c_str()), 0);
      }
      s.fill(1);
      out_.statuses.clear();
      EXPECT_TRUE(s.save()) << s.name << ", plant " << plant;
      EXPECT_TRUE(out_.statuses.empty()) << s.name << ", plant " << plant;
      EXPECT_EQ(ReadBytes(victim), precious) << s.name << " wrote through the link";
      EXPECT_FALSE(Exists(missing)) << s.name << " created the link's target";
      struct stat st {};
      ASSERT_EQ(lstat(s.file, &st), 0) << s.name;
      EXPECT_TRUE(S_ISREG(st.st_mode)) << s.name << " leaves a plain file";
      EXPECT_EQ(st.st_mode & 0777, 0644u) << s.name;
      ASSERT_EQ(lstat(planted.c_str(), &st), 0) << s.name << ": the planted name is gone";
      EXPECT_EQ(S_ISLNK(st.st_mode), plant != Folder) << s.name;
      EXPECT_TRUE(TemporaryFilesOf(s.file).empty()) << s.name;
      std::filesystem::remove(planted);
      std::filesystem::remove(s.file);
    }
  }
  std::memcpy(ZobristTable, keys, sizeof keys);
}

TEST_F(SaveFaultsTest, ASaveKeepsThePermissionsOfTheFileItReplaces) {
  WriteBytes("books/Private.obk", "old");
  ASSERT_EQ(chmod("books/Private.obk", 0600), 0);
  ASSERT_TRUE(ReplaceFile("books/Private.obk", "new"));
  struct stat st {};
  ASSERT_EQ(stat("books/Private.obk", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadBytes("books/Private.obk"), "new");
}

// A link planted at the name is replaced by a plain file of the new-file mode: the target's
// bits (set-user included) are not copied, and the target is untouched. A replaced file of its
// own keeps its permission bits only.
TEST_F(SaveFaultsTest, ASaveCopiesNoBitsThroughALinkAndNoSpecialBits) {
  WriteBytes("victim", "target");
  ASSERT_EQ(chmod("victim", 04755), 0);
  ASSERT_EQ(symlink("../victim", "books/Linked.obk"), 0);
  ASSERT_TRUE(ReplaceFile("books/Linked.obk", "new"));
  struct stat st {};
  ASSERT_EQ(lstat("books/Linked.obk", &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(ReadBytes("victim"), "target");
  WriteBytes("books/Special.obk", "old");
  ASSERT_EQ(chmod("books/Special.obk", 06750), 0);
  ASSERT_TRUE(ReplaceFile("books/Special.obk", "new"));
  ASSERT_EQ(stat("books/Special.obk", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0750u);
}

}  // namespace
