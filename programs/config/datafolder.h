#pragma once
// The folder a program works in: the folder it was started in when that holds the data
// (books, settings), otherwise a per-user copy of the data installed with the program.
#include <string>
#include <vector>

struct DataFolderPlaces {
  // Files or folders, any one of which marks a folder as holding the program's data.
  std::vector<std::string> Markers;
  // Where the installed data may be, tried in order; relative places count from the folder
  // of the running program (an install moved to another prefix keeps finding its data).
  std::vector<std::string> Installed;
  // The name of the per-user copy below $XDG_DATA_HOME (or ~/.local/share).
  std::string UserFolder;
};

// The per-user folder of that name: $XDG_DATA_HOME/NAME, else $HOME/.local/share/NAME; empty
// when neither variable is set.
std::string UserDataFolder(const std::string& name);

// Makes the data folder the current directory. The current folder stays when it holds data;
// otherwise the first installed folder that holds data is copied into the user's folder
// (files that are there already, the user's own, are kept) and that folder becomes the
// current one. False when no data folder was found: the current folder then stays too.
bool EnterDataFolder(const DataFolderPlaces& places);
