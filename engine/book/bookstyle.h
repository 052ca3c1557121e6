#pragma once
// Book styles: which guide book the engine asks before the main book.
#include <optional>
#include <string_view>

enum class BookStyle { Off, Normal, Broad, Solid, Hypermodern, Fighter, Gambit, Unusual };

// The guide book file of a style; nullptr for Off.
const char* BookStyleFile(BookStyle style);
// The style whose file is exactly name, if any (the menu's check mark after reading the
// configuration).
std::optional<BookStyle> BookStyleOfFile(std::string_view name);
// The menu's operation: a style with a file empties the guide slot, makes the file the guide
// book, loads both books and asks the book again from the next engine move; Off keeps the books
// loaded and stops asking them.
void ChooseBookStyle(BookStyle style);
