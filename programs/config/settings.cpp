/*
 * Holds the window settings; a reset replaces the whole struct, clearing both menu marks.
 */
#include "programs/config/settings.h"

TWindowSettings Settings;
uint8_t Language = 0;

void RestoreWindowSettings() {
  const int32_t boardBg = Settings.BoardBgColor;
  Settings = TWindowSettings{};
  Settings.DarkSquares = 10789024;
  Settings.BoardBgColor = boardBg;
}
