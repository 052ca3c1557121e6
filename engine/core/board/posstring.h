#pragma once
// The FEN-like position text that keys book and comment records and drives the board view.
#include <string>

std::string PositionString();
