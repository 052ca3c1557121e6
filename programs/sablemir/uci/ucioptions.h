#pragma once
// The UCI engine's options: one per keyed parameter row of the running engine (evaluation
// weights and switches, the six style settings, the search's switches and margins), named by
// its configuration key, plus OwnBook, Move Overhead, Hash (MiB), Threads, MultiPV, Ponder and
// the playing strength (UCI_LimitStrength, UCI_Elo).
#include <cstdint>
#include <string>
#include <vector>

// Whether the engine asks its books before searching (the OwnBook option).
extern bool UseOwnBook;
// Milliseconds a move costs on the GUI's clock beyond the search (the exchange with the GUI and
// its own work), which the time allocation keeps back for every move still to come.
extern int32_t MoveOverheadMs;

// The "option name ..." lines the "uci" command lists, in table order; each option's default
// is its value now (the table's default unless the configuration file set another).
std::vector<std::string> UciOptionLines();
// Sets an option (name without regard to case, value as the GUI sent it); false with a
// one-line reason when the name is unknown or the value does not fit its type.
bool SetUciOption(const std::string& name, const std::string& value, std::string* reason);

// The most entries, a power of two, that fit in `mib` MiB: one at the least, and no more than
// the table may hold. UCI's Hash and WinBoard's memory both size the table by it.
int32_t TableEntriesIn(int64_t mib);
