#pragma once
// The window program's display settings and menu marks, read and written through the
// configuration file. One instance for the whole run: `Settings`.
//
// Colours are Windows colour values: blue * 65536 + green * 256 + red.
// Settings kept elsewhere: `Notation` (engine/game/record.h), the book file names
// `MainBookName` and `GuideBookName` (engine/book/booktable.h), the evaluation and search parameters
// (their tables), the six style weights (the evaluation's table).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/book/bookstyle.h"

// Check mark set on the "Playing style" menu by the STYLE_NAME key.
enum class PlayingStyleMark : uint8_t { Unchanged, Smart, Objective };

// Colours, fonts and sizes of the board window.
struct TWindowSettings {
  int32_t LightSquares = 12632256;   // LIGHT_SQUARES
  int32_t DarkSquares = 8421504;     // DARK_SQUARES
  int32_t WhitePieces = 16777215;    // WHITE_PIECES
  int32_t BlackPieces = 0;           // BLACK_PIECES
  int32_t DarkFontColor = 0;         // DARK_FONT_COLOR: game clocks, name of the side to move
  int32_t LightFontColor = 8421504;  // LIGHT_FONT_COLOR: move clocks, the other name
  int32_t WindowFontColor = 0;       // WINDOW_FONT_COLOR: text of the three panes
  int32_t WindowColor = 16777215;    // WINDOW_COLOR: background of the panes
  int32_t BoardBgColor = 12632256;   // BOARD_BG_COLOR: board grid background
  std::string BackgroundImage = "graf/marble3.bmp";  // BACKGROUND_IMAGE
  std::string ChessFont = "Chess Merida";            // CHESS_FONT
  int32_t ChessFontSize = 28;                        // CHESS_FONT_SIZE
  int32_t SquareWidth = 40;                          // SQUARE_SIZE sets width and height
  int32_t SquareHeight = 40;
  int32_t BoardWidth = 353;  // BOARD_SIZE sets width and height
  int32_t BoardHeight = 353;
  int32_t BoardLineWidth = 1;  // BOARD_LINE_WIDTH
  // Set by the last STYLE_NAME line read; the menu applies it after start-up.
  PlayingStyleMark StyleMark = PlayingStyleMark::Unchanged;
  // Set when a GUIDE_BOOK_NAME line names a style's book exactly: that style gets the check mark.
  std::optional<BookStyle> BookStyleMark;
};

extern TWindowSettings Settings;

// 0 Polish, 1 English (LANGUAGE). The language menu items change the texts, not this value.
extern uint8_t Language;

// The values "Restore original" gives the display settings (BOARD_BG_COLOR is kept).
void RestoreWindowSettings();
