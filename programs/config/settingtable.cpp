/*
 * Maps each configuration key to the global variable that holds its value, together with its form,
 * flags and place in the written file. The rows hold pointers, not values, so a write through a
 * row changes the live setting and a read sees its current value. Callers reach the rows through
 * one accessor, as a read-only span. The order of the rows and their Place ranks are independent
 * orders.
 */
#include "programs/config/settingtable.h"

#include "engine/book/booktable.h"
#include "engine/game/record.h"
#include "engine/game/strength.h"
#include "programs/config/settings.h"

namespace {

using F = SettingForm;

// Places in the written file: the window group, then the book names' group.
constexpr FilePlace Window(uint8_t rank) {
  return {FileGroup::Window, rank};
}
// Ranks start again at 1 here, so a rank is unique only within its group: Window(1) is
// BACKGROUND_IMAGE and Books(1) is MAIN_BOOK_NAME.
constexpr FilePlace Books(uint8_t rank) {
  return {FileGroup::Books, rank};
}

// Form decides which pointers are set, and the unnamed ones stay null; STYLE_NAME has no target
// pointer at all. CHESS_FONT is the first row but has rank 2, behind BACKGROUND_IMAGE with rank 1.
// A new row needs a rank unused in its group, and its initializers must follow the field order of
// WindowSetting.
const WindowSetting Rows[] = {
    {.Key = "CHESS_FONT",
     .Form = F::Text,
     .Text = &Settings.ChessFont,
     .KeepWhenEmpty = true,
     .Place = Window(2)},
    {.Key = "BACKGROUND_IMAGE",
     .Form = F::Text,
     .Text = &Settings.BackgroundImage,
     .IsPath = true,
     .Place = Window(1)},
    {.Key = "CHESS_FONT_SIZE",
     .Form = F::Number,
     .Number = &Settings.ChessFontSize,
     .Place = Window(3)},
    {.Key = "SQUARE_SIZE",
     .Form = F::Pair,
     .Number = &Settings.SquareWidth,
     .Second = &Settings.SquareHeight,
     .Place = Window(6)},
    {.Key = "BOARD_SIZE",
     .Form = F::Pair,
     .Number = &Settings.BoardHeight,
     .Second = &Settings.BoardWidth,
     .Place = Window(4)},
    {.Key = "BOARD_LINE_WIDTH",
     .Form = F::Number,
     .Number = &Settings.BoardLineWidth,
     .Place = Window(5)},
    {.Key = "LIGHT_SQUARES",
     .Form = F::Number,
     .Number = &Settings.LightSquares,
     .Place = Window(7)},
    {.Key = "DARK_SQUARES", .Form = F::Number, .Number = &Settings.DarkSquares, .Place = Window(8)},
    {.Key = "WHITE_PIECES", .Form = F::Number, .Number = &Settings.WhitePieces, .Place = Window(9)},
    {.Key = "BLACK_PIECES",
     .Form = F::Number,
     .Number = &Settings.BlackPieces,
     .Place = Window(10)},
    {.Key = "DARK_FONT_COLOR",
     .Form = F::Number,
     .Number = &Settings.DarkFontColor,
     .Place = Window(14)},
    {.Key = "LIGHT_FONT_COLOR",
     .Form = F::Number,
     .Number = &Settings.LightFontColor,
     .Place = Window(13)},
    {.Key = "WINDOW_FONT_COLOR",
     .Form = F::Number,
     .Number = &Settings.WindowFontColor,
     .Place = Window(12)},
    {.Key = "WINDOW_COLOR",
     .Form = F::Number,
     .Number = &Settings.WindowColor,
     .Place = Window(11)},
    {.Key = "BOARD_BG_COLOR",
     .Form = F::Number,
     .Number = &Settings.BoardBgColor,
     .Place = Window(15)},
    {.Key = "NOTATION",
     .Form = F::Word,
     .Word = &Notation,
     .Words = {"SAN", "PGN"},
     .Place = Window(16)},
    {.Key = "LANGUAGE",
     .Form = F::Word,
     .Word = &Language,
     .Words = {"POLISH", "ENGLISH"},
     .Place = Window(17)},
    // The engine's playing rating; 0 (not written) is full strength.
    {.Key = "ENGINE_ELO",
     .Form = F::Number,
     .Number = &StrengthElo,
     .WrittenWhenSet = true,
     .Place = Window(18)},
    {.Key = "MAIN_BOOK_NAME",
     .Form = F::Text,
     .Text = &MainBookName,
     .IsPath = true,
     .InSablemir = true,
     .Place = Books(1)},
    {.Key = "GUIDE_BOOK_NAME",
     .Form = F::Text,
     .Text = &GuideBookName,
     .IsPath = true,
     .InSablemir = true,
     .MarksBookStyle = true,
     .Place = Books(2)},
    {.Key = "STYLE_NAME", .Form = F::Style, .Words = {"smart", "objective"}},
};

}  // namespace

// The span takes its length from the array, so a new row needs no count changed. The array is
// static, so the span stays valid while the program runs.
std::span<const WindowSetting> WindowSettings() {
  return Rows;
}
