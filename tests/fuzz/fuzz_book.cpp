// Book and comment files through LoadBook and LoadComments. The first byte picks the file kind
// (bit 0: comments), the slot (bit 1: main) and the variant (bit 2: Sablemir); the rest is
// the file. The tables must hold only rows that fit their fields, a book move must be one of
// the position's moves, and what SaveBook and SaveComments write must load back to the same
// rows.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/book/bookchoice.h"
#include "engine/book/booktable.h"
#include "engine/core/board/movegen.h"
#include "engine/core/worker.h"
#include "engine/game/interpreter.h"
#include "tests/fuzz/fuzz_engine.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "book: %s\n", what);
  std::abort();
}

void WriteFile(const char* name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

bool IsGenerated(const MoveRec& move) {
  GenerateMoves();
  for (int i = 1; i <= Worker.MoveList.Count; ++i) {
    const MoveRec& m = Worker.MoveList.Moves[i];
    if (m.From == move.From && m.To == move.To && m.Kind == move.Kind) return true;
  }
  return false;
}

// The live rows of a slot, as SaveBook would keep them.
std::vector<std::string> LiveRows(int slot) {
  std::vector<std::string> rows;
  for (int i = 1; i <= BookCapacity; ++i) {
    const BookEntry& e = BookTable[slot][i];
    if (e.Key.Length > BookKeySize || e.Move.Length > BookMoveSize) Fail("a text past its field");
    if (e.Frequency <= 0 || e.Key.Empty()) continue;
    rows.push_back(std::string(e.Key.View()) + '|' + std::string(e.Move.View()) + '|' +
                   std::to_string(e.Frequency) + '|' + std::to_string(e.Mark));
  }
  return rows;
}

void ProbeBook() {
  for (int slot : {GuideSlot, MainSlot}) {
    MoveRec move{NoSquare, NoSquare, 0, 0, 0};
    const std::string text = ChooseMove(slot, &move);
    if (text != "NONE" && !IsGenerated(move)) Fail("a chosen move that is not generated");
  }
  if (BookProbe() && !IsGenerated(Worker.BestMove)) Fail("a book move that is not generated");
}

void FuzzBookFile(int slot, const uint8_t* data, size_t size) {
  // The other slot empty, so that no earlier input's rows take part.
  CurrentSlot = slot == MainSlot ? GuideSlot : MainSlot;
  CurrentBookFile = "empty.obk";
  LoadBook();
  WriteFile("fuzz.obk", data, size);
  CurrentSlot = slot;
  CurrentBookFile = "fuzz.obk";
  LoadBook();
  if (EntryCount < 0 || EntryCount > BookCapacity) Fail("entry count outside the table");
  ProbeBook();
  UserMove("e2e4", false);
  ProbeBook();
  AddEntry(CurrentBookKey(), "e7e5");
  SetMark(CurrentBookKey(), "e7e5", Great);
  ProbeBook();
  const std::vector<std::string> before = LiveRows(slot);
  CurrentBookFile = "saved.obk";
  if (!SaveBook()) Fail("the book could not be written");
  LoadBook();
  if (LiveRows(slot) != before) Fail("the saved book loads back to other rows");
}

void FuzzCommentsFile(const uint8_t* data, size_t size) {
  WriteFile(CommentsFileName, data, size);
  LoadComments();
  if (CommentCount < 0 || CommentCount > CommentCapacity) Fail("comment count outside the table");
  FindComment();
  StoreComment(CurrentBookKey(), std::string(reinterpret_cast<const char*>(data), size % 300));
  const std::string stored = FindComment();
  if (!SaveComments()) Fail("the comments could not be written");
  LoadComments();
  if (FindComment() != stored) Fail("the saved comment loads back to another text");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUpEngine();
  EnterScratchFolder();
  WriteFile("empty.obk", nullptr, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  FuzzNewGame(flags & 4 ? Variant::Sablemir : Variant::Arvendel);
  if (flags & 1)
    FuzzCommentsFile(data + 1, size - 1);
  else
    FuzzBookFile(flags & 2 ? MainSlot : GuideSlot, data + 1, size - 1);
  CheckInvariants("book");
  return 0;
}
