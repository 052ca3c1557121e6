#pragma once
// One row per named parameter (evaluation weights and switches, search switches and margins).
// The configuration reader and writer, the editors, the UCI options and the diagnostics all
// read these tables.
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

enum class ParamKind : uint8_t { Number, Switch };  // a switch holds 0 or 1, written ON / OFF

// The groups of the written configuration file, in the file's order: blocks of lines each
// opened by a ";" line. The window settings of the configuration (programs/config/settingtable.h) fill
// the first two.
enum class FileGroup : uint8_t {
  None,  // not written
  Window,
  Books,
  Material,
  Grain,
  Style,
  Pawns,
  Knights,
  Bishops,
  Rooks,
  Queens,
  King,
  KingAttacks,
  Mobility,
  Resign,
  EvalSwitches,
  Search,
};

// Where a row's line stands in the written configuration file: its group and its rank there.
// No two rows of one program's file share a place, except the two rows of a method (below),
// which are written as one line.
struct FilePlace {
  FileGroup Group = FileGroup::None;
  uint8_t Rank = 0;
  auto operator<=>(const FilePlace&) const = default;
};

// The blanks after a switch's word in the written file: " ON" / " OFF", " ON" / " OFF ", or
// " ON " / " OFF ". The reader finds either form.
enum class SwitchSpacing : uint8_t { Tight, BlankAfterOff, BlankAfterBoth };

// Which programs' engines have the parameter.
enum VariantMask : uint8_t { InArvendel = 1, InSablemir = 2, InBoth = 3 };

struct Param {
  const char* Key;  // configuration key exactly as in the files (may contain a blank)
  ParamKind Kind;
  int32_t Default;
  int32_t Min, Max;  // editor range; Min > Max means no limit (the full int range)
  uint8_t Variants;  // VariantMask
  // The field in the live object; always the current object, never a cached pointer.
  int32_t* (*Field)();
  // True for a parameter without a configuration key (only the editor shows it): the
  // configuration reader and writer skip the row, and Key is just its name.
  bool Keyless = false;
  // Where the writer puts the row's line. A switch sharing its key with a margin row is a
  // method ("FUT_1 OFF" / "FUT_1 150"): its line is the margin's, at the margin's place.
  FilePlace Place = {};
  SwitchSpacing Spacing = SwitchSpacing::Tight;
  // The key as the writer writes it, when that differs from Key; Arvendel's reader accepts both.
  const char* WrittenAs = nullptr;
};

// The largest magnitude a parameter takes (a hundred pawns, beyond every meaningful weight):
// with every weight inside it, the evaluation's sums and products stay within 32 bits.
constexpr int32_t ParamValueLimit = 10000;

// The range an editor or a GUI offers for a row: its editor range, or
// -ParamValueLimit..ParamValueLimit for a row without one.
inline int32_t ParamLowest(const Param& p) {
  return p.Min <= p.Max ? p.Min : -ParamValueLimit;
}
inline int32_t ParamHighest(const Param& p) {
  return p.Min <= p.Max ? p.Max : ParamValueLimit;
}

// The first row with this exact key (and, when given, this kind: FUT_1, FUT_2 and RAZOR have a
// switch row and a margin row under one key), or nullptr.
const Param* FindParam(std::span<const Param> table, std::string_view key,
                       std::optional<ParamKind> kind = std::nullopt);
