/*
 * Checks that IsSablemir follows the latest SelectVariant call, switching both ways.
 */
#include "engine/core/variant.h"

#include <gtest/gtest.h>

TEST(Variant, SelectionIsRemembered) {
  SelectVariant(Variant::Sablemir);
  EXPECT_TRUE(IsSablemir());
  SelectVariant(Variant::Arvendel);
  EXPECT_FALSE(IsSablemir());
}
