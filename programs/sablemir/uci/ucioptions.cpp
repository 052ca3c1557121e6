/*
 * Lists the engine's UCI options and applies the values a GUI sends for them. UciOptionLines
 * writes the lines that answer "uci"; SetUciOption takes a name and a value, trying the fixed
 * engine options first and then the rows of the parameter tables. Both get those rows from
 * Options(), so a parameter is set under the name it is listed by. Apart from the strength pair
 * and the two globals defined here, settings live in the engine's own state, such as Worker.Root
 * or the fields the rows lead to. The main thread runs both between searches, and a refused value
 * leaves the setting as it was.
 */
#include "programs/sablemir/uci/ucioptions.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/eval/evalparams.h"
#include "engine/core/eval/styles.h"
#include "engine/core/params.h"
#include "engine/core/search/hashtable.h"
#include "engine/core/search/search.h"
#include "engine/core/search/searchparams.h"
#include "engine/game/strength.h"
#include "engine/game/threads.h"

bool UseOwnBook = true;
// Milliseconds held back from the clock for the exchange with the GUI. With 50, LimitsOf turns a
// move time of 1000 into a hard limit of 940: the margin is the lesser of 500 and 50 + 10.
int32_t MoveOverheadMs = 50;

namespace {

constexpr std::string_view OwnBookName = "OwnBook";
constexpr std::string_view OverheadName = "Move Overhead";
constexpr std::string_view HashName = "Hash";
constexpr std::string_view ClearHashName = "Clear Hash";
constexpr std::string_view ThreadsName = "Threads";
constexpr std::string_view MultiPvName = "MultiPV";
constexpr std::string_view PonderName = "Ponder";
constexpr std::string_view LimitStrengthName = "UCI_LimitStrength";
constexpr std::string_view EloName = "UCI_Elo";
// The two strength options: whether the rating holds, and the rating (the strongest level
// until a GUI sets another).
bool limitStrength = false;
// 0 means that no rating was set; ChosenElo then asks for the strongest level at the time of the
// call.
int32_t chosenElo = 0;
int32_t ChosenElo() {
  return chosenElo > 0 ? chosenElo : StrongestElo();
}
// The most the table may hold, in MiB; the option lists the table's present size as its
// default (2^21 entries until a GUI sets another).
constexpr int64_t MiB = int64_t(1) << 20;
// Widened to 64 bits before the multiplication so that the byte count cannot overflow; the
// division rounds down, so the listed maximum stays within MaxHashEntries.
constexpr int64_t MaxHashMiB = int64_t(HashEntryBytes) * MaxHashEntries / MiB;
constexpr int32_t MaxOverheadMs = 5000;
// A method that the configuration file switches off with "KEY OFF" has a switch row and a
// margin row under one key: the margin keeps the key, the switch is this suffix added.
constexpr std::string_view SwitchSuffix = " switch";

// One option: its row and the name it is listed under.
struct UciOption {
  // Points at the row in its parameter table; the name is a string of its own because a suffix may
  // be added to the key.
  const Param* Row;
  std::string Name;
};

// A row with a null or empty key, or one marked Keyless, has no name to list and stays hidden from
// the GUI.
bool IsKeyed(const Param& p) {
  return p.Key && *p.Key && !p.Keyless;
}

// The rows the configuration reader of the running engine knows, in its order.
std::vector<const Param*> KeyedRows() {
  std::vector<const Param*> rows;
  // The span is a view, so &p is the address of the table's row and not of a copy. The variant
  // must be selected before this runs, as main does first.
  for (std::span<const Param> table : {EvalParams(), StyleParams(), SearchParams()})
    for (const Param& p : table)
      if (InCurrentVariant(p) && IsKeyed(p)) rows.push_back(&p);
  return rows;
}

std::vector<UciOption> Options() {
  const std::vector<const Param*> rows = KeyedRows();
  std::vector<UciOption> options;
  for (const Param* p : rows) {
    std::string name = p->Key;
    // With a switch row and a number row both keyed "X", the number is listed as "X" and the
    // switch as "X switch"; a switch without such a twin keeps its plain key. The blank is
    // harmless, since SetOption joins the words of a name with single blanks.
    if (p->Kind == ParamKind::Switch)
      for (const Param* q : rows)
        if (q->Kind == ParamKind::Number && name == q->Key) {
          name += SwitchSuffix;
          break;
        }
    options.push_back({p, name});
  }
  return options;
}

// The listing and the check in SetUciOption share these two bounds, so the range shown is the
// range accepted.
int64_t MinOf(const Param& p) {
  return ParamLowest(p);
}
int64_t MaxOf(const Param& p) {
  return ParamHighest(p);
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// UCI option names ignore case. Comparing the lengths first refuses a mere prefix and keeps the
// index within both texts.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// "true" or "false" in any case; false when the text is neither.
bool CheckValue(std::string_view text, bool* on) {
  // *on is written on success alone, so callers may pass an uninitialised bool but must not read
  // it after a false.
  if (SameName(text, "true"))
    *on = true;
  else if (SameName(text, "false"))
    *on = false;
  else
    return false;
  return true;
}

// The number must fill the whole text: "12ms", "+5" and an empty text fail. A number beyond 64
// bits fails too, instead of being clamped as in a "go" line. *v may have been written even when
// the result is false.
bool WholeNumber(const std::string& text, int64_t* v) {
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, *v);
  return error == std::errc() && at == end && !text.empty();
}

std::string SpinLine(std::string_view name, int64_t value, int64_t min, int64_t max) {
  return std::string("option name ").append(name) + " type spin default " + std::to_string(value) +
         " min " + std::to_string(min) + " max " + std::to_string(max);
}

}  // namespace

// The largest power of two of entries that fits, capped at MaxHashEntries. At 12 bytes an entry,
// 16 MiB gives 2^20 entries, which fill 12 MiB, as 2^21 would need 24; a later listing therefore
// shows 12, not 16.
int32_t TableEntriesIn(int64_t mib) {
  int64_t entries = 1;
  while (entries * 2 <= MaxHashEntries && entries * 2 * int64_t(HashEntryBytes) <= mib * MiB)
    entries *= 2;
  return int32_t(entries);
}

std::vector<std::string> UciOptionLines() {
  std::vector<std::string> lines;
  lines.push_back(
      std::string("option name ").append(OwnBookName).append(" type check default true"));
  lines.push_back(SpinLine(OverheadName, MoveOverheadMs, 0, MaxOverheadMs));
  // A table below 1 MiB (what "Hash 1" gives: the entries are 12 bytes) is listed as 1, the
  // option's least value.
  const int64_t tableMiB = std::max<int64_t>(1, int64_t(HashEntryBytes) * HashEntries / MiB);
  lines.push_back(SpinLine(HashName, tableMiB, 1, MaxHashMiB));
  lines.push_back(std::string("option name ").append(ClearHashName).append(" type button"));
  lines.push_back(SpinLine(ThreadsName, SearchThreads(), 1, MaxSearchThreads));
  lines.push_back(SpinLine(MultiPvName, Worker.Root.Lines, 1, TRootChoice::MaxLines));
  lines.push_back(
      std::string("option name ").append(PonderName).append(" type check default false"));
  lines.push_back(
      std::string("option name ")
          .append(LimitStrengthName)
          .append(limitStrength ? " type check default true" : " type check default false"));
  lines.push_back(SpinLine(EloName, ChosenElo(), WeakestElo(), StrongestElo()));
  for (const UciOption& o : Options()) {
    const Param& p = *o.Row;
    std::string line = "option name " + o.Name;
    // The current value stands as the default, so a repeated "uci" shows what has been set since.
    const int32_t value = *p.Field();
    if (p.Kind == ParamKind::Switch)
      line += std::string(" type check default ") + (value ? "true" : "false");
    else
      line += " type spin default " + std::to_string(value) + " min " + std::to_string(MinOf(p)) +
              " max " + std::to_string(MaxOf(p));
    lines.push_back(line);
  }
  return lines;
}

// The first match decides, so a fixed option would hide a parameter row of the same name. `reason`
// may be null; it is written on failure only.
bool SetUciOption(const std::string& name, const std::string& value, std::string* reason) {
  auto fail = [&](const std::string& why) {
    if (reason) *reason = why;
    return false;
  };
  if (SameName(name, OwnBookName)) {
    bool on;
    if (!CheckValue(value, &on)) return fail("OwnBook takes true or false, not '" + value + "'");
    UseOwnBook = on;
    return true;
  }
  if (SameName(name, HashName)) {
    int64_t mib = 0;
    // The range check comes before TableEntriesIn, whose product of MiB and bytes relies on a
    // bounded argument.
    if (!WholeNumber(value, &mib) || mib < 1 || mib > MaxHashMiB)
      return fail("Hash takes a whole number of MiB in 1.." + std::to_string(MaxHashMiB) +
                  ", not '" + value + "'");
    if (!ResizeHashTable(TableEntriesIn(mib)))
      return fail("no memory for a table of " + value + " MiB; the table stays as it was");
    return true;
  }
  if (SameName(name, ClearHashName)) {
    ClearHashTable();  // a button: any value is ignored
    return true;
  }
  // A count from 1 to `most`, or the reason why the value is none.
  auto count = [&](std::string_view option, int64_t most, int64_t* n) {
    if (WholeNumber(value, n) && *n >= 1 && *n <= most) return true;
    fail(std::string(option) + " takes a whole number in 1.." + std::to_string(most) + ", not '" +
         value + "'");
    return false;
  };
  if (SameName(name, ThreadsName)) {
    int64_t threads = 0;
    if (!count(ThreadsName, MaxSearchThreads, &threads)) return false;
    SetSearchThreads(int(threads));
    return true;
  }
  if (SameName(name, MultiPvName)) {
    int64_t lines = 0;
    if (!count(MultiPvName, TRootChoice::MaxLines, &lines)) return false;
    // More than one line also keeps ChooseMove from playing out of the book.
    Worker.Root.Lines = int32_t(lines);
    return true;
  }
  if (SameName(name, PonderName)) {
    bool on;  // the GUI says whether it will send "go ponder"; nothing to set here
    if (!CheckValue(value, &on)) return fail("Ponder takes true or false, not '" + value + "'");
    return true;
  }
  if (SameName(name, LimitStrengthName)) {
    bool on;
    if (!CheckValue(value, &on))
      return fail("UCI_LimitStrength takes true or false, not '" + value + "'");
    limitStrength = on;
    // The rating is taken from ChosenElo here, so the GUI may send UCI_Elo before or after this
    // option; switching off puts 0 in StrengthElo but keeps the chosen rating for the next time.
    StrengthElo = on ? ChosenElo() : 0;
    return true;
  }
  if (SameName(name, EloName)) {
    int64_t elo = 0;
    if (!WholeNumber(value, &elo) || elo < WeakestElo() || elo > StrongestElo())
      return fail("UCI_Elo takes a whole number in " + std::to_string(WeakestElo()) + ".." +
                  std::to_string(StrongestElo()) + ", not '" + value + "'");
    chosenElo = int32_t(elo);
    // While the limit is off the rating is just remembered.
    if (limitStrength) StrengthElo = chosenElo;
    return true;
  }
  if (SameName(name, OverheadName)) {
    int64_t v = 0;
    if (!WholeNumber(value, &v))
      return fail("Move Overhead takes a whole number, not '" + value + "'");
    if (v < 0 || v > MaxOverheadMs)
      return fail("Move Overhead must lie in 0.." + std::to_string(MaxOverheadMs));
    MoveOverheadMs = int32_t(v);
    return true;
  }
  for (const UciOption& o : Options()) {
    if (!SameName(name, o.Name)) continue;
    const Param& p = *o.Row;
    if (p.Kind == ParamKind::Switch) {
      bool on;
      if (!CheckValue(value, &on))
        return fail(o.Name + " takes true or false, not '" + value + "'");
      *p.Field() = on ? 1 : 0;
      return true;
    }
    int64_t v = 0;
    if (!WholeNumber(value, &v)) return fail(o.Name + " takes a whole number, not '" + value + "'");
    // Checked in 64 bits before the value is narrowed to the 32-bit field, so a huge number is
    // refused and does not wrap into the range.
    if (v < MinOf(p) || v > MaxOf(p))
      return fail(o.Name + " must lie in " + std::to_string(MinOf(p)) + ".." +
                  std::to_string(MaxOf(p)));
    *p.Field() = int32_t(v);
    return true;
  }
  return fail("no option named '" + name + "'");
}
