#pragma once
// Saving a whole file without ever losing the old one, and without writing through a link
// or into a file that another program planted next to it.
#include <string>
#include <string_view>

// Writes bytes to a new file of a unique name in name's folder (created exclusively, so a
// link or file already there is never opened), with the old file's permissions (0644 for a
// new one), makes them durable, renames the file over name and syncs the folder. When
// anything fails the temporary file is removed, the old file stays as it was and the result
// is false. Reports nothing: the books and the configuration say so through ReplaceFile,
// "rand.dat" is rewritten silently.
bool WriteFileReplacing(const std::string& name, std::string_view bytes);
// WriteFileReplacing, and the status text SaveFailedText(name) when it fails.
bool ReplaceFile(const std::string& name, std::string_view bytes);
// The status text of a failed save: "Could not save " name ".".
std::string SaveFailedText(const std::string& name);

// A seam for the fault tests, which set it to stop a save half way: when set, it is called
// with the temporary file's name once the first half of the bytes is in that file. The
// programs never set it.
extern void (*SaveInterruptedHook)(const std::string& temporary);
