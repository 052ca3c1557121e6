/*
 * Links book styles to guide book files through one table, searched in either direction. Choosing
 * a listed style reloads both books and clears the miss count. A style without a file just raises
 * that count so that BookProbe stops asking.
 */
#include "engine/book/bookstyle.h"

#include "engine/book/bookchoice.h"
#include "engine/book/booktable.h"

namespace {

struct StyleFile {
  BookStyle Style;
  const char* File;
};

constexpr StyleFile StyleFiles[] = {
    {BookStyle::Normal, "books/MainBook.obk"}, {BookStyle::Broad, "books/Broad.obk"},
    {BookStyle::Solid, "books/Solid.obk"},     {BookStyle::Hypermodern, "books/Hypermodern.obk"},
    {BookStyle::Fighter, "books/Fighter.obk"}, {BookStyle::Gambit, "books/Gambit.obk"},
    {BookStyle::Unusual, "books/Unusual.obk"},
};

// The count that keeps the book silent: above the five misses it allows.
constexpr int32_t BookSilent = 100;

}  // namespace

const char* BookStyleFile(BookStyle style) {
  for (const StyleFile& s : StyleFiles)
    if (s.Style == style) return s.File;
  return nullptr;
}

std::optional<BookStyle> BookStyleOfFile(std::string_view name) {
  for (const StyleFile& s : StyleFiles)
    if (name == s.File) return s.Style;
  return std::nullopt;
}

void ChooseBookStyle(BookStyle style) {
  const char* file = BookStyleFile(style);
  if (!file) {
    OutOfBookCount = BookSilent;
    return;
  }
  ClearSlot(GuideSlot);
  // Must be set before LoadBothBooks, which copies this name when it selects the guide slot.
  GuideBookName = file;
  LoadBothBooks();
  OutOfBookCount = 0;
}
