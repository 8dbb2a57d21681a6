// The constraint state colours and the layer switch: each state keeps its
// colour, a state outside the four is black and changes nothing.
#include <gtest/gtest.h>

#include "cad_entities/misc/ConstraintColours.h"

namespace {

TEST(ConstraintColours, EachStateKeepsItsColourAndOthersAreBlack) {
  RGBColor saved[kConstraintStates];
  for (std::int16_t s = 1; s <= kConstraintStates; ++s) saved[s - 1] = DcmGetStateColor(s);
  struct Row {
    std::int16_t state;
    RGBColor colour;
    bool kept;
  } const rows[] = {{1, {1, 2, 3}, true}, {4, {9, 8, 7}, true}, {0, {5, 5, 5}, false}, {5, {6, 6, 6}, false},
                    {-1, {7, 7, 7}, false}};
  for (const Row& r : rows) {
    RGBColor previous{42, 42, 42};
    DcmSetStateColor(&previous, r.state, r.colour);
    const RGBColor now = DcmGetStateColor(r.state);
    if (r.kept) {
      EXPECT_EQ(now, r.colour) << r.state;
      EXPECT_EQ(previous, saved[r.state - 1]) << r.state;
    } else {
      EXPECT_EQ(now, (RGBColor{0, 0, 0})) << r.state;
      EXPECT_EQ(previous, (RGBColor{42, 42, 42})) << "nothing given back for " << r.state;
    }
  }
  for (std::int16_t s = 1; s <= kConstraintStates; ++s) DcmSetStateColor(nullptr, s, saved[s - 1]);

  const std::int16_t was = DcmSetShowConstrLayer(0);
  EXPECT_EQ(DcmGetShowConstrLayer(), 0);
  EXPECT_EQ(DcmSetShowConstrLayer(7), 0);
  EXPECT_EQ(DcmGetShowConstrLayer(), 1) << "held as a switch";
  DcmSetShowConstrLayer(was);
}

}  // namespace
