/*
 * Ties the key of each window setting to the form of its value and to the variable that holds it,
 * and finds a row by its key. The rows point at the live variables, so reading or writing through
 * a row acts on the settings themselves, not on a copy.
 */
#include "config/settingtable.h"

#include "book/booktable.h"
#include "config/settings.h"
#include "engine/game/record.h"

namespace {

using F = SettingForm;

// The two pairs differ in order: SQUARE_SIZE has the width in Number and the height in Second,
// BOARD_SIZE the height first. STYLE_NAME points at no variable and gives only its words.
const WindowSetting Rows[] = {
    {.Key = "CHESS_FONT", .Form = F::Text, .Text = &Settings.ChessFont, .KeepWhenEmpty = true},
    {.Key = "BACKGROUND_IMAGE", .Form = F::Text, .Text = &Settings.BackgroundImage, .IsPath = true},
    {.Key = "CHESS_FONT_SIZE", .Form = F::Number, .Number = &Settings.ChessFontSize},
    {.Key = "SQUARE_SIZE",
     .Form = F::Pair,
     .Number = &Settings.SquareWidth,
     .Second = &Settings.SquareHeight},
    {.Key = "BOARD_SIZE",
     .Form = F::Pair,
     .Number = &Settings.BoardHeight,
     .Second = &Settings.BoardWidth},
    {.Key = "BOARD_LINE_WIDTH", .Form = F::Number, .Number = &Settings.BoardLineWidth},
    {.Key = "LIGHT_SQUARES", .Form = F::Number, .Number = &Settings.LightSquares},
    {.Key = "DARK_SQUARES", .Form = F::Number, .Number = &Settings.DarkSquares},
    {.Key = "WHITE_PIECES", .Form = F::Number, .Number = &Settings.WhitePieces},
    {.Key = "BLACK_PIECES", .Form = F::Number, .Number = &Settings.BlackPieces},
    {.Key = "DARK_FONT_COLOR", .Form = F::Number, .Number = &Settings.DarkFontColor},
    {.Key = "LIGHT_FONT_COLOR", .Form = F::Number, .Number = &Settings.LightFontColor},
    {.Key = "WINDOW_FONT_COLOR", .Form = F::Number, .Number = &Settings.WindowFontColor},
    {.Key = "WINDOW_COLOR", .Form = F::Number, .Number = &Settings.WindowColor},
    {.Key = "BOARD_BG_COLOR", .Form = F::Number, .Number = &Settings.BoardBgColor},
    {.Key = "NOTATION", .Form = F::Word, .Word = &Notation, .Words = {"SAN", "PGN"}},
    {.Key = "LANGUAGE", .Form = F::Word, .Word = &Language, .Words = {"POLISH", "ENGLISH"}},
    {.Key = "MAIN_BOOK_NAME",
     .Form = F::Text,
     .Text = &MainBookName,
     .IsPath = true,
     .InSablemir = true},
    {.Key = "GUIDE_BOOK_NAME",
     .Form = F::Text,
     .Text = &GuideBookName,
     .IsPath = true,
     .InSablemir = true,
     .MarksBookStyle = true},
    {.Key = "STYLE_NAME", .Form = F::Style, .Words = {"smart", "objective"}},
};

}  // namespace

std::span<const WindowSetting> WindowSettings() {
  return Rows;
}

// The key must match exactly, including case. An unknown key gives nullptr, which the caller has
// to test; a found row stays valid for the whole run, as the table is static.
const WindowSetting* FindWindowSetting(const std::string& key) {
  for (const WindowSetting& s : Rows)
    if (key == s.Key) return &s;
  return nullptr;
}
