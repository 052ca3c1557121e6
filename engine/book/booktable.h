#pragma once
// Book and comment files and their in-memory tables: two book slots (guide and main) of
// fixed-size rows sharing one entry count, and the comments table.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int BookKeySize = 78;
constexpr int BookMoveSize = 4;
constexpr int CommentTextSize = 255;
constexpr int BookCapacity = 100000;  // entries per slot; row 0 stays empty
constexpr int CommentCapacity = 5000;
constexpr int BookRecordSize = 92;
constexpr int CommentRecordSize = 335;
constexpr int32_t DeletedFrequency = -100;
constexpr int32_t NewEntryFrequency = 10;

enum MoveMark : int32_t { Normal = 0, Bad = 1, Fine = 2, Great = 3, Dubious = 4, Final = 5 };
enum BookSlot : int { GuideSlot = 0, MainSlot = 1 };

// A length-prefixed text of at most N bytes, as stored in the files.
template <int N>
struct TFixedText {
  uint8_t Length = 0;
  char Chars[N] = {};
  std::string_view View() const { return {Chars, Length}; }
  void Set(std::string_view s);
  bool Empty() const { return Length == 0; }
};

// One book row: in position Key the move Move was fed Frequency times; Mark annotates it.
// Frequency above 0 means live, -100 deleted since loading.
struct BookEntry {
  TFixedText<BookKeySize> Key;
  TFixedText<BookMoveSize> Move;
  int32_t Frequency = 0;
  int32_t Mark = Normal;
};

// One comment row: the comment text (Windows-1250, CR LF line breaks) of position Key.
struct CommentEntry {
  TFixedText<BookKeySize> Key;
  TFixedText<CommentTextSize> Text;
};

// The book unit's state: one instance each, for the whole run.
extern BookEntry BookTable[2][BookCapacity + 1];
extern int32_t EntryCount;  // shared by both slots: rows 1..EntryCount are seen in either
extern int CurrentSlot;     // the slot that editing, listing and SaveBook work on
extern std::string CurrentBookFile;
extern CommentEntry CommentTable[CommentCapacity + 1];
extern int32_t CommentCount;
// Book file names (configuration keys MAIN_BOOK_NAME and GUIDE_BOOK_NAME).
extern std::string MainBookName;
extern std::string GuideBookName;
extern const char* const CommentsFileName;  // "books/Comments.eng"
// Moves newly added by AddEntry since the editor last reset it.
extern int32_t AddedMoveCount;

// The book operations' object; it holds the length of the editor's last random line. The
// window program creates one at start-up.
class TBook {
 public:
  int32_t LineLength = 0;
};
extern TBook Book;

void LoadBook();
void LoadBothBooks();
// Writes through a temporary file in the same folder, so a failed save keeps the old file.
bool SaveBook();
void LoadComments();
bool SaveComments();
// False, with a status message, when the slot has no room for a new row.
bool AddEntry(std::string_view key, std::string_view move);
void SortNewEntry(int n);
void SetMark(std::string_view key, std::string_view move, int32_t mark);
// Marks a live entry deleted; false when there is none (nothing changes).
bool DeleteEntry(std::string_view key, std::string_view move);
void ResetFrequency(std::string_view key, std::string_view move);
void ClearSlot(int slot);
// The comment of the current position as UTF-8 (empty when none).
std::string FindComment();
// Stores a UTF-8 text as the comment of key; false, with a status message, when full.
bool StoreComment(std::string_view key, std::string_view text);
// The position string cut to the stored key length.
std::string CurrentBookKey();

// The book editor's operations. The window reads and changes the book's state only through
// these and the operations above, never through the variables.
int32_t BookEntryCount();
// The slot that editing, listing and SaveBook work on.
int EditedSlot();
// Editing, listing and SaveBook switch to a slot and its file: the main slot with the main
// book name, the guide slot with the guide book name. Nothing is loaded.
void EditSlot(BookSlot slot);
// The edited book file and the guide book become the main book file; nothing is reloaded.
void RestoreBookNames();
// The rows of the edited slot in 1..EntryCount whose key is key, in row order, at most max.
std::vector<BookEntry> EditedEntries(std::string_view key, int max);
// The length of the editor's last random line (Book.LineLength).
int32_t BookLineLength();
void SetBookLineLength(int32_t length);
