// The search's parameter table: keys, defaults and the live fields they name.
#include <cstring>
#include <set>
#include <string>

#include "engine/core/search/searchparams.h"
#include "tests/core/search_fixture.h"

namespace {

using SearchParamsTest = SearchTest;

TEST_F(SearchParamsTest, EveryRowNamesALiveFieldHoldingItsDefault) {
  // A set keeps each pointer once, so a field named by two rows would leave it smaller than the
  // table.
  std::set<int32_t*> fields;
  for (const Param& p : SearchParams()) {
    // This holds only while the live fields still have their starting values, so the write of 77
    // further down has to come after the loop.
    EXPECT_EQ(*p.Field(), p.Default) << p.Key;
    fields.insert(p.Field());
  }
  EXPECT_EQ(fields.size(), SearchParams().size());  // no two rows share a field
  *FindParam(SearchParams(), "ASPIRATION_WINDOW")->Field() = 77;
  // Writing through the row's pointer and reading the named member shows that the row points at
  // the live field itself, not at a copy or at some other row's field.
  EXPECT_EQ(Search.AspirationWindow, 77);
}

TEST_F(SearchParamsTest, EachKeyHasItsKindDefaultAndVariants) {
  const struct {
    const char* key;
    ParamKind kind;
    int32_t value;
    uint8_t variants;
  } rows[] = {
      {"NULL_IN_PV", ParamKind::Switch, 1, InBoth},
      {"IID", ParamKind::Switch, 1, InBoth},
      {"PVS", ParamKind::Switch, 1, InBoth},
      {"LMR", ParamKind::Switch, 1, InArvendel},
      {"FUT_1", ParamKind::Number, 200, InBoth},
      {"FUT_2", ParamKind::Number, 500, InBoth},
      {"RAZOR", ParamKind::Number, 800, InArvendel},
      {"DISABLE_PVS_FROM", ParamKind::Number, 4, InBoth},
      {"DISABLE_IID_FROM", ParamKind::Number, 4, InBoth},
      {"ASPIRATION_WINDOW", ParamKind::Number, 50, InBoth},
      {"RESIGN_VALUE", ParamKind::Number, -900, InBoth},
      {"RESIGN_BOARD_VAL", ParamKind::Number, -500, InBoth},
      {"RESIGN_DURATION", ParamKind::Number, 3, InBoth},
  };
  for (const auto& r : rows) {
    const Param* found = nullptr;
    // The kind is compared as well as the key because FUT_1 names two rows, a switch and a number.
    // By key alone, the 200 expected here could be checked against the switch's default of 1.
    for (const Param& p : SearchParams())
      if (std::strcmp(p.Key, r.key) == 0 && p.Kind == r.kind) found = &p;
    // ASSERT leaves the test at a missing row, before the null pointer is read below.
    ASSERT_NE(found, nullptr) << r.key;
    EXPECT_EQ(found->Default, r.value) << r.key;
    EXPECT_EQ(found->Variants, r.variants) << r.key;
    EXPECT_FALSE(found->Keyless) << r.key;
  }
  // A margin that can be switched off: the switch row comes first, on by default.
  const Param* fut1 = FindParam(SearchParams(), "FUT_1");
  EXPECT_EQ(fut1->Kind, ParamKind::Switch);
  EXPECT_EQ(fut1->Default, 1);
}

// Keyless rows are still found by FindParam, under their texts with spaces; the flag is what sets
// them apart from the rows checked above.
TEST_F(SearchParamsTest, TheEditorOnlySwitchesHaveNoKey) {
  const Param* hash = FindParam(SearchParams(), "Hash in PV");
  const Param* statics = FindParam(SearchParams(), "Static Pruning");
  ASSERT_NE(hash, nullptr);
  ASSERT_NE(statics, nullptr);
  EXPECT_TRUE(hash->Keyless);
  EXPECT_TRUE(statics->Keyless);
  EXPECT_EQ(hash->Default, 1);
  EXPECT_EQ(statics->Default, 0);
}

}  // namespace
