#include "engine/book/booktable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/book/cp1250.h"
#include "engine/book/readfile.h"
#include "engine/book/savefile.h"
#include "engine/core/board/posstring.h"
#include "engine/core/output.h"

BookEntry BookTable[2][BookCapacity + 1];
int32_t EntryCount = 0;
int CurrentSlot = GuideSlot;
std::string CurrentBookFile;
CommentEntry CommentTable[CommentCapacity + 1];
int32_t CommentCount = 0;
int32_t AddedMoveCount = 0;
TBook Book;

template <int N>
void TFixedText<N>::Set(std::string_view s) {
  Length = static_cast<uint8_t>(std::min<size_t>(s.size(), N));
  std::memset(Chars, 0, N);
  std::memcpy(Chars, s.data(), Length);
}
template struct TFixedText<BookKeySize>;
template struct TFixedText<BookMoveSize>;
template struct TFixedText<CommentTextSize>;

namespace {

int32_t GetInt32(const uint8_t* p) {
  const uint32_t v =
      uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  return static_cast<int32_t>(v);
}

void PutInt32(uint8_t* p, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// A length byte larger than the field (foreign files) is cut to the field size; bytes beyond
// the length are not significant and are kept as zeros.
template <int N>
const uint8_t* GetText(const uint8_t* p, TFixedText<N>& text) {
  text.Set(std::string_view(reinterpret_cast<const char*>(p + 1), std::min<int>(p[0], N)));
  return p + 1 + N;
}

template <int N>
uint8_t* PutText(uint8_t* p, const TFixedText<N>& text) {
  p[0] = text.Length;
  std::memcpy(p + 1, text.Chars, N);
  return p + 1 + N;
}

void DecodeEntry(const uint8_t* p, BookEntry& e) {
  p = GetText(p, e.Key);
  p = GetText(p, e.Move);
  e.Frequency = GetInt32(p);
  e.Mark = GetInt32(p + 4);
}

void EncodeEntry(const BookEntry& e, uint8_t* p) {
  p = PutText(p, e.Key);
  p = PutText(p, e.Move);
  PutInt32(p, e.Frequency);
  PutInt32(p + 4, e.Mark);
}

void DecodeComment(const uint8_t* p, CommentEntry& c) {
  p = GetText(p, c.Key);
  GetText(p, c.Text);
}

void EncodeComment(const CommentEntry& c, uint8_t* p) {
  PutText(PutText(p, c.Key), c.Text);
}

// The rows of CurrentSlot; any value other than the guide slot means the main slot, so that a
// stray slot number can never index past the table.
BookEntry* CurrentRows() {
  return BookTable[CurrentSlot == GuideSlot ? GuideSlot : MainSlot];
}

std::string_view Cut(std::string_view s, size_t n) {
  return s.substr(0, std::min(s.size(), n));
}

bool Matches(const BookEntry& e, std::string_view key, std::string_view move) {
  return e.Key.View() == Cut(key, BookKeySize) && e.Move.View() == Cut(move, BookMoveSize);
}

// The first row of CurrentSlot in 1..EntryCount holding key and move, or nullptr (row 0 is
// always empty).
BookEntry* FindEntry(std::string_view key, std::string_view move) {
  const int last = std::clamp(EntryCount, 0, BookCapacity);
  for (int i = 1; i <= last; ++i)
    if (Matches(CurrentRows()[i], key, move)) return &CurrentRows()[i];
  return nullptr;
}

// Less by unsigned bytes; a prefix sorts first.
bool TextLess(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  const int c = std::memcmp(a.data(), b.data(), n);
  return c < 0 || (c == 0 && a.size() < b.size());
}

void ReportFull() {
  Output().BookFull();
}

// Turns any line breaks into CR LF.
std::string CrLf(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

// The stored text of a comment: Windows-1250, CR LF, at most 255 bytes, never ending in half
// a line break.
std::string StoredCommentText(std::string_view utf8) {
  std::string bytes = CrLf(Utf8ToCp1250(utf8));
  if (bytes.size() > CommentTextSize) bytes.resize(CommentTextSize);
  if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
  return bytes;
}

// A UTF-8 text with "\n" line breaks from a stored comment.
std::string ShownCommentText(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    out += bytes[i];
  }
  return Cp1250ToUtf8(out);
}

}  // namespace

std::string CurrentBookKey() {
  return std::string(Cut(PositionString(), BookKeySize));
}

void LoadBook() {
  EntryCount = 0;
  // Reading stops at the table's capacity, so any size of plain file is bounded.
  std::string why;
  std::FILE* f = OpenRegularFile(CurrentBookFile, -1, &why);
  if (!why.empty()) Output().Status(RefusedFileText(CurrentBookFile, why));
  if (!f) return;
  BookEntry* slot = CurrentRows();
  uint8_t record[BookRecordSize];
  int row = 0;
  while (row < BookCapacity && std::fread(record, 1, BookRecordSize, f) == BookRecordSize) {
    ++row;
    DecodeEntry(record, slot[row]);
    if (slot[row].Frequency > 0) ++EntryCount;
  }
  std::fclose(f);
  // Rows behind the last record would otherwise keep an earlier file's entries.
  std::fill(slot + row + 1, slot + BookCapacity + 1, BookEntry{});
}

void LoadBothBooks() {
  EditSlot(GuideSlot);
  LoadBook();
  EditSlot(MainSlot);
  LoadBook();
}

bool SaveBook() {
  std::string bytes;
  uint8_t record[BookRecordSize];
  for (int i = 1; i <= BookCapacity; ++i) {
    const BookEntry& e = CurrentRows()[i];
    if (e.Frequency <= 0 || e.Key.Empty()) continue;
    EncodeEntry(e, record);
    bytes.append(reinterpret_cast<const char*>(record), BookRecordSize);
  }
  return ReplaceFile(CurrentBookFile, bytes);
}

void LoadComments() {
  CommentCount = 0;
  std::string why;
  std::FILE* f = OpenRegularFile(CommentsFileName, -1, &why);
  if (!why.empty()) Output().Status(RefusedFileText(CommentsFileName, why));
  if (f != nullptr) {
    uint8_t record[CommentRecordSize];
    while (CommentCount < CommentCapacity &&
           std::fread(record, 1, CommentRecordSize, f) == CommentRecordSize)
      DecodeComment(record, CommentTable[++CommentCount]);
    std::fclose(f);
  }
  // Rows behind the count would otherwise be saved again with the next comments.
  std::fill(CommentTable + CommentCount + 1, CommentTable + CommentCapacity + 1, CommentEntry{});
}

bool SaveComments() {
  std::string bytes;
  uint8_t record[CommentRecordSize];
  // Only counted rows: a row behind the count is not a comment of the table.
  for (int i = 1; i <= std::clamp(CommentCount, 0, CommentCapacity); ++i) {
    if (CommentTable[i].Key.Empty()) continue;
    EncodeComment(CommentTable[i], record);
    bytes.append(reinterpret_cast<const char*>(record), CommentRecordSize);
  }
  return ReplaceFile(CommentsFileName, bytes);
}

bool AddEntry(std::string_view key, std::string_view move) {
  if (BookEntry* e = FindEntry(key, move)) {
    if (e->Frequency < INT32_MAX) ++e->Frequency;
    return true;
  }
  // The count is shared with the other slot: the next row may hold a live entry of this
  // slot's own file (a guide book longer than the main book), which must not be overwritten.
  if (EntryCount < 0 || EntryCount >= BookCapacity || !CurrentRows()[EntryCount + 1].Key.Empty()) {
    ReportFull();
    return false;
  }
  BookEntry& row = CurrentRows()[EntryCount + 1];
  row.Key.Set(key);
  row.Move.Set(move);
  row.Frequency = NewEntryFrequency;
  row.Mark = Normal;
  ++EntryCount;
  ++AddedMoveCount;
  SortNewEntry(EntryCount);
  return true;
}

void SortNewEntry(int n) {
  BookEntry* slot = CurrentRows();
  for (int i = std::min(n, BookCapacity); i >= 2; --i) {
    const BookEntry& a = slot[i];
    const BookEntry& b = slot[i - 1];
    const bool less = TextLess(a.Key.View(), b.Key.View()) ||
                      (a.Key.View() == b.Key.View() && TextLess(a.Move.View(), b.Move.View()));
    if (!less) return;
    std::swap(slot[i], slot[i - 1]);
  }
}

void SetMark(std::string_view key, std::string_view move, int32_t mark) {
  if (BookEntry* e = FindEntry(key, move)) e->Mark = mark;
}

bool DeleteEntry(std::string_view key, std::string_view move) {
  BookEntry* e = FindEntry(key, move);
  if (!e || e->Frequency == DeletedFrequency) return false;
  e->Frequency = DeletedFrequency;
  return true;
}

void ResetFrequency(std::string_view key, std::string_view move) {
  if (BookEntry* e = FindEntry(key, move)) e->Frequency = NewEntryFrequency;
}

void ClearSlot(int slot) {
  if (slot != GuideSlot && slot != MainSlot) return;
  for (int i = 1; i <= BookCapacity; ++i) BookTable[slot][i].Key.Length = 0;
}

std::string FindComment() {
  const std::string key = CurrentBookKey();
  for (int i = 1; i <= CommentCount; ++i)
    if (CommentTable[i].Key.View() == key) return ShownCommentText(CommentTable[i].Text.View());
  return {};
}

bool StoreComment(std::string_view key, std::string_view text) {
  const std::string_view k = Cut(key, BookKeySize);
  const std::string bytes = StoredCommentText(text);
  for (int i = 1; i <= CommentCount; ++i)
    if (CommentTable[i].Key.View() == k) {
      CommentTable[i].Text.Set(bytes);
      return true;
    }
  if (CommentCount >= CommentCapacity) {
    ReportFull();
    return false;
  }
  CommentEntry& row = CommentTable[++CommentCount];
  row.Key.Set(k);
  row.Text.Set(bytes);
  return true;
}

int32_t BookEntryCount() {
  return EntryCount;
}

int EditedSlot() {
  return CurrentSlot;
}

void EditSlot(BookSlot slot) {
  CurrentSlot = slot == GuideSlot ? GuideSlot : MainSlot;
  CurrentBookFile = CurrentSlot == GuideSlot ? GuideBookName : MainBookName;
}

void RestoreBookNames() {
  CurrentBookFile = "books/MainBook.obk";
  GuideBookName = "books/MainBook.obk";
}

std::vector<BookEntry> EditedEntries(std::string_view key, int max) {
  std::vector<BookEntry> rows;
  const BookEntry* slot = CurrentRows();
  const int last = std::clamp(EntryCount, 0, BookCapacity);
  for (int i = 1; i <= last && static_cast<int>(rows.size()) < max; ++i)
    if (slot[i].Key.View() == key) rows.push_back(slot[i]);
  return rows;
}

int32_t BookLineLength() {
  return Book.LineLength;
}

void SetBookLineLength(int32_t length) {
  Book.LineLength = length;
}
