#pragma once
// The configuration keys that are not engine parameters: the window settings, the notation and
// language words, the book file names and the playing-style mark. One row per key, in the
// order the reader tests them; each row's Place says where the writer puts its line.
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/params.h"

enum class SettingForm : uint8_t {
  Number,  // one number
  Pair,    // one number for two fields (width and height)
  Text,    // the text between "<" and ">"
  Word,    // one of two words: the first sets 0, the second 1
  Style,   // STYLE_NAME: a check mark of the playing-style menu, never written
};

struct WindowSetting {
  const char* Key;
  SettingForm Form;
  int32_t* Number = nullptr;  // Number and Pair
  int32_t* Second = nullptr;  // Pair
  std::string* Text = nullptr;
  uint8_t* Word = nullptr;
  const char* Words[2] = {nullptr, nullptr};
  bool IsPath = false;          // a file name: checked when it comes from a data file
  bool KeepWhenEmpty = false;   // an empty text changes nothing
  bool InSablemir = false;      // Sablemir's reader knows the key too
  bool MarksBookStyle = false;  // the guide book name also sets the book-style check mark
  bool WrittenWhenSet = false;  // a number written only when it is not 0 (files without it mean 0)
  FilePlace Place = {};         // the line's place in the written file; none for STYLE_NAME
};

std::span<const WindowSetting> WindowSettings();
