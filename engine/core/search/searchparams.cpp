// The search's switches and margins and the resign keys, one row each. A margin that a file can
// switch off ("FUT_1 OFF") has two rows under its key: the switch first, then the margin.
#include "engine/core/search/searchparams.h"

#include "engine/core/search/search.h"

namespace {

#define FIELD(name) [] { return &Search.name; }

constexpr int32_t NoMin = 1, NoMax = 0;  // Min > Max: no limit

// Each keyed row's place in the configuration file: the resign keys have a group of their own,
// the rest form the search group (the two rows of a method stand at one place).
constexpr FilePlace SearchAt(uint8_t rank) {
  return {FileGroup::Search, rank};
}
constexpr FilePlace ResignAt(uint8_t rank) {
  return {FileGroup::Resign, rank};
}
constexpr auto Tight = SwitchSpacing::Tight, Blanks = SwitchSpacing::BlankAfterBoth;

const Param rows[] = {
    {"NULL_IN_PV", ParamKind::Switch, 1, 0, 1, InBoth, FIELD(NullInPv), false, SearchAt(1), Tight},
    {"IID", ParamKind::Switch, 1, 0, 1, InBoth, FIELD(Iid), false, SearchAt(2), Blanks},
    {"PVS", ParamKind::Switch, 1, 0, 1, InBoth, FIELD(Pvs), false, SearchAt(3), Blanks},
    {"LMR", ParamKind::Switch, 1, 0, 1, InArvendel, FIELD(Lmr), false, SearchAt(4), Blanks},
    {"FUT_1", ParamKind::Switch, 1, 0, 1, InBoth, FIELD(Fut1On), false, SearchAt(7)},
    {"FUT_1", ParamKind::Number, 200, NoMin, NoMax, InBoth, FIELD(Fut1), false, SearchAt(7)},
    {"FUT_2", ParamKind::Switch, 1, 0, 1, InBoth, FIELD(Fut2On), false, SearchAt(8)},
    {"FUT_2", ParamKind::Number, 500, NoMin, NoMax, InBoth, FIELD(Fut2), false, SearchAt(8)},
    {"RAZOR", ParamKind::Switch, 1, 0, 1, InArvendel, FIELD(RazorOn), false, SearchAt(9)},
    {"RAZOR", ParamKind::Number, 800, NoMin, NoMax, InArvendel, FIELD(Razor), false, SearchAt(9)},
    {"DISABLE_PVS_FROM", ParamKind::Number, 4, NoMin, NoMax, InBoth, FIELD(DisablePvsFrom), false,
     SearchAt(5)},
    {"DISABLE_IID_FROM", ParamKind::Number, 4, NoMin, NoMax, InBoth, FIELD(DisableIidFrom), false,
     SearchAt(6)},
    {"ASPIRATION_WINDOW", ParamKind::Number, 50, NoMin, NoMax, InBoth, FIELD(AspirationWindow),
     false, SearchAt(10)},
    {"RESIGN_VALUE", ParamKind::Number, -900, NoMin, NoMax, InBoth, FIELD(ResignValue), false,
     ResignAt(1)},
    {"RESIGN_BOARD_VAL", ParamKind::Number, -500, NoMin, NoMax, InBoth, FIELD(ResignBoardVal),
     false, ResignAt(2)},
    {"RESIGN_DURATION", ParamKind::Number, 3, NoMin, NoMax, InBoth, FIELD(ResignDuration), false,
     ResignAt(3)},
    // Switches of the search editor only (keyless): no configuration file reads or writes them.
    {"Hash in PV", ParamKind::Switch, 1, 0, 1, InArvendel, FIELD(HashInPv), true},
    {"Static Pruning", ParamKind::Switch, 0, 0, 1, InArvendel, FIELD(StaticPruning), true},
};

#undef FIELD

}  // namespace

std::span<const Param> SearchParams() {
  return rows;
}
