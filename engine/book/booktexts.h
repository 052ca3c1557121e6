#pragma once
// Texts of the book unit, indexed by the language (0 Polish, 1 English).

// Shown when an addition to the book or the comments is refused for lack of room.
inline constexpr const char* BookFullText[2] = {"Książka jest pełna", "Book is full"};
