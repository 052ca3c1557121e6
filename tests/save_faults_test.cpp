// Saves that are cut short: the program killed in the middle of SaveBook, SaveComments and
// SaveConfigFile, and a disk that takes no more bytes. The old file must stay as it was, byte
// for byte, and a failed save must say so.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "book/booktable.h"
#include "book/savefile.h"
#include "book_support.h"
#include "config/configfile.h"
#include "engine/eval/teval.h"
#include "engine/variant.h"
#include "tests/recorder.h"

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
      setenv(PauseInSaveVariable, marker.c_str(), 1);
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
    const std::string temp = std::string(s.file) + ".tmp";
    EXPECT_TRUE(Exists(temp)) << s.name << " writes through a temporary file";
    kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << s.name;
    EXPECT_EQ(ReadBytes(s.file), old) << s.name << ": the old file was changed";
    // The next run saves over the leftover temporary file.
    EXPECT_TRUE(s.save()) << s.name;
    EXPECT_NE(ReadBytes(s.file), old) << s.name;
    EXPECT_FALSE(Exists(temp)) << s.name;
  }
}

// Files may grow to a few bytes only, as on a full disk: a write past that fails (the signal
// that would end the program is ignored meanwhile).
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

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
    EXPECT_FALSE(Exists(std::string(s.file) + ".tmp")) << s.name;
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
      {"temporary name is a folder", "books/other.obk", "books/other.obk.tmp"},
  };
  for (const Case& c : cases) {
    if (c.folderFirst) std::filesystem::create_directories(c.folderFirst);
    out_.statuses.clear();
    EXPECT_FALSE(ReplaceFile(c.name, "new bytes")) << c.what;
    EXPECT_EQ(out_.statuses, std::vector<std::string>{SaveFailedText(c.name)}) << c.what;
    if (!c.folderFirst || std::string(c.folderFirst) == c.name) {
      EXPECT_FALSE(Exists(std::string(c.name) + ".tmp")) << c.what;
    }
  }
}

}  // namespace
