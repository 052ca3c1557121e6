#pragma once
// The configuration file: lines of a key and a value, found by containment, read by both
// programs ("arvendel.ini", "sablemir.ini") and by the window's style and layout files;
// written by Arvendel. The running variant decides which keys the reader knows.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/params.h"

// Where a file comes from. File names in the user's own configuration stay as written; a file
// name set by a style or layout file must be a plain relative path inside the working folder.
enum class ConfigOrigin { UserFile, DataFile };

// A file's number for an engine parameter beyond ParamValueLimit (engine/core/params.h) is read
// as that limit with its sign.

// Applies every line of the file; false when it does not exist (nothing changes). The window
// program redraws its view afterwards (RefreshView).
bool LoadConfigFile(const std::string& name, ConfigOrigin origin = ConfigOrigin::UserFile);
// Applies one line; false when a number key found no number, which skips the rest of the line.
bool ApplyConfigLine(std::string_view line, ConfigOrigin origin = ConfigOrigin::UserFile);
// Writes the current settings through a temporary file; false when the file could not be
// written (the old one is kept).
bool SaveConfigFile(const std::string& name);
// The text SaveConfigFile writes.
std::string ConfigFileText();
// True for a relative path inside the working folder: not empty, no leading "/" or "\", no
// "..", no drive or network prefix, no control characters.
bool IsSafeDataPath(std::string_view path);
