#pragma once
// Helpers of the book and configuration tests: a private working folder, record bytes written
// by hand, and an output that counts refusals.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/book/bookchoice.h"
#include "engine/book/booktable.h"
#include "engine/core/output.h"

// Runs a test inside a fresh temporary folder (the programs read their files relative to the
// working directory) and returns to the previous one afterwards.
class TempFolder {
 public:
  TempFolder() {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "bookcfg-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    std::filesystem::current_path(path_);
    std::filesystem::create_directories("books");
  }
  ~TempFolder() {
    std::filesystem::current_path(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path previous_, path_;
};

inline void WriteBytes(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One 92-byte book record, with length bytes as given (they may exceed their fields).
inline std::string BookRecord(const std::string& key, const std::string& move, int32_t frequency,
                              int32_t mark = 0, int keyLength = -1, int moveLength = -1) {
  std::string r(BookRecordSize, '\0');
  r[0] = static_cast<char>(keyLength < 0 ? key.size() : keyLength);
  r.replace(1, key.size(), key);
  r[79] = static_cast<char>(moveLength < 0 ? move.size() : moveLength);
  r.replace(80, move.size(), move);
  for (int i = 0; i < 4; ++i) {
    r[84 + i] = static_cast<char>(static_cast<uint32_t>(frequency) >> (8 * i));
    r[88 + i] = static_cast<char>(static_cast<uint32_t>(mark) >> (8 * i));
  }
  return r;
}

// Both slots and the comments empty, through the program's own loading: an empty book file
// clears a slot, a missing comments file the comments. Runs inside a TempFolder.
inline void StartWithEmptyBooks() {
  WriteBytes("empty.obk", "");
  GuideBookName = MainBookName = "empty.obk";
  LoadBothBooks();
  std::filesystem::remove(CommentsFileName);
  LoadComments();  // no comments file: an empty table
}

// The book state a program starts with: empty slots, the built-in file names, the book asked.
// Tests that load books call it when they end, so that no other test sees their books.
inline void RestoreBookDefaults() {
  StartWithEmptyBooks();
  GuideBookName = "books/GuideBook.obk";
  MainBookName = "books/MainBook.obk";
  CurrentSlot = GuideSlot;
  CurrentBookFile.clear();
  OutOfBookCount = 0;
}

class RecordingOutput : public EngineOutput {
 public:
  RecordingOutput() { SetOutput(this); }
  ~RecordingOutput() override { SetOutput(nullptr); }
  void BookFull() override { ++BookFullCount; }
  void Status(const std::string& text) override { StatusTexts.push_back(text); }
  int BookFullCount = 0;
  std::vector<std::string> StatusTexts;
};
