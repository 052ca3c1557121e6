// The search's switches and margins and the resign keys, one row each. A margin that a file can
// switch off ("FUT_1 OFF") has two rows under its key: the switch first, then the margin.
#include "engine/search/searchparams.h"

#include "engine/search/search.h"

namespace {

#define FIELD(name) [] { return &Search.name; }

constexpr int32_t NoMin = 1, NoMax = 0;  // Min > Max: no limit

const Param rows[] = {
    {"NULL_IN_PV", ParamKind::Switch, 1, 0, 1, InBoth, FIELD(NullInPv)},
    {"IID", ParamKind::Switch, 1, 0, 1, InBoth, FIELD(Iid)},
    {"PVS", ParamKind::Switch, 1, 0, 1, InBoth, FIELD(Pvs)},
    {"LMR", ParamKind::Switch, 1, 0, 1, InArvendel, FIELD(Lmr)},
    {"FUT_1", ParamKind::Switch, 1, 0, 1, InBoth, FIELD(Fut1On)},
    {"FUT_1", ParamKind::Number, 200, NoMin, NoMax, InBoth, FIELD(Fut1)},
    {"FUT_2", ParamKind::Switch, 1, 0, 1, InBoth, FIELD(Fut2On)},
    {"FUT_2", ParamKind::Number, 500, NoMin, NoMax, InBoth, FIELD(Fut2)},
    {"RAZOR", ParamKind::Switch, 1, 0, 1, InArvendel, FIELD(RazorOn)},
    {"RAZOR", ParamKind::Number, 800, NoMin, NoMax, InArvendel, FIELD(Razor)},
    {"DISABLE_PVS_FROM", ParamKind::Number, 4, NoMin, NoMax, InBoth, FIELD(DisablePvsFrom)},
    {"DISABLE_IID_FROM", ParamKind::Number, 4, NoMin, NoMax, InBoth, FIELD(DisableIidFrom)},
    {"ASPIRATION_WINDOW", ParamKind::Number, 50, NoMin, NoMax, InBoth, FIELD(AspirationWindow)},
    {"RESIGN_VALUE", ParamKind::Number, -900, NoMin, NoMax, InBoth, FIELD(ResignValue)},
    {"RESIGN_BOARD_VAL", ParamKind::Number, -500, NoMin, NoMax, InBoth, FIELD(ResignBoardVal)},
    {"RESIGN_DURATION", ParamKind::Number, 3, NoMin, NoMax, InBoth, FIELD(ResignDuration)},
    // Switches of the search editor only (keyless): no configuration file reads or writes them.
    {"Hash in PV", ParamKind::Switch, 1, 0, 1, InArvendel, FIELD(HashInPv), true},
    {"Static Pruning", ParamKind::Switch, 0, 0, 1, InArvendel, FIELD(StaticPruning), true},
};

#undef FIELD

}  // namespace

std::span<const Param> SearchParams() {
  return rows;
}
