#pragma once
// The working folder of the program: the folder it was started in when that holds the data
// (books, styles, layouts), otherwise a per-user copy of the installed data.

// Makes the data folder the current directory; false when no data folder was found (the
// program then runs without books and pictures, in the folder it was started in).
bool EnterDataFolder();
