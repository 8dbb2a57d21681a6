// The ellipsoid tool on scripted input: typed values per mode make or
// change an ellipsoid as one undo group; negative diameters count by their
// size; degenerate values are refused silently in modes 0 and 1 and name
// the flat direction in mode 2.
#include <gtest/gtest.h>

#include "base/LanguageText.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/tools/EllipsoidTool.h"
#include "cad_entities/solids/tools/tests/PrimitiveToolFixture.h"

namespace {

// The remembered sizes are globals that outlive a test, so they are reset here; the refusal test
// relies on finding 1 in the sizes it checks.
class EllipsoidToolTest : public PrimitiveToolTest {
 protected:
  void SetUp() override {
    PrimitiveToolTest::SetUp();
    gEllipsoidSizes = {};
    gEllipsoidFirstRun = 0;
  }
};

TEST_F(EllipsoidToolTest, TypedValuesMakeAnEllipsoidPerModeAsOneUndoGroup) {
  // Fields 0 to 2 hold the centre and the rest depend on the mode. Mode 0 halves diameters, so
  // -20, 6, 4 give 10, 3, 2. Mode 1 takes the first semi-axis as the length of the vector (0, 5,
  // 0), then 2 and 1 as typed. Mode 2 halves the box's extents, so 8, 6, 4 give 4, 3, 2.
  struct Case {
    Handler handler;
    std::vector<const char*> fields;
    std::uint8_t subtype;
    double a, b, c;  // semi-axes
  } const cases[] = {
      {EllipsoidTool_OnValues0, {"1", "2", "0", "-20", "6", "4"}, 163, 10, 3, 2},
      {EllipsoidTool_OnValues1, {"0", "0", "0", "0", "5", "0", "2", "1"}, 164, 5, 2, 1},
      {EllipsoidTool_OnValues2, {"0", "0", "0", "8", "6", "4"}, 165, 4, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subtype);
    gEntList->DeleteAll();
    // With no solid bound to the bar, the typed values make a new ellipsoid instead of changing
    // the one from the previous case.
    DataEntryBar_Update(nullptr);
    Type(c.handler, c.fields);
    ASSERT_EQ(Solids().size(), 1u);
    const auto& params = Solids()[0]->data.params;
    EXPECT_NEAR(params[0], c.a, 1e-9);
    EXPECT_NEAR(params[1], c.b, 1e-9);
    EXPECT_NEAR(params[2], c.c, 1e-9);
    EXPECT_TRUE(boxes.empty());
    ExpectOneUndoneSolid(c.subtype);
  }
  EXPECT_EQ(Shown(3), 8) << "mode 2's fields show what was typed";
  // This 20 comes from the first case and must survive the other two: the 8 typed in mode 2 does
  // not replace it.
  EXPECT_EQ(gEllipsoidSizes.diameters[0], 20) << "a negative diameter counts by its size";
}

TEST_F(EllipsoidToolTest, DegenerateValuesAreRefused) {
  struct Case {
    const char* what;
    Handler handler;
    std::vector<const char*> fields;
    int message;  // 0: refused silently
    int field;
  } const cases[] = {
      {"zero diameter", EllipsoidTool_OnValues0, {"0", "0", "0", "2", "0", "2"}, 0, 0},
      {"negative semi-axis", EllipsoidTool_OnValues1, {"0", "0", "0", "1", "0", "0", "-1", "1"}, 0, 0},
      {"zero semi-axis", EllipsoidTool_OnValues1, {"0", "0", "0", "1", "0", "0", "1", "0"}, 0, 0},
      {"zero first semi-axis", EllipsoidTool_OnValues1, {"0", "0", "0", "0", "0", "0", "1", "1"}, 0, 0},
      {"no extent along X", EllipsoidTool_OnValues2, {"0", "0", "0", "0", "2", "3"}, 3356, 3},
      {"no extent along Y", EllipsoidTool_OnValues2, {"0", "0", "0", "2", "0", "3"}, 3357, 4},
      {"no height", EllipsoidTool_OnValues2, {"0", "0", "0", "2", "2", "0"}, 3360, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    DataEntryBar_SetMode(0);
    Type(c.handler, c.fields);
    EXPECT_TRUE(Solids().empty());
    // Refused values must not be remembered: the first row types 0 for this diameter, yet it stays
    // 1.
    EXPECT_EQ(gEllipsoidSizes.diameters[1], 1);
    EXPECT_EQ(gEllipsoidSizes.semiAxis3, 1);
    if (c.message == 0) {
      EXPECT_TRUE(boxes.empty());
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], LanguageText(static_cast<std::uint32_t>(c.message)));
    // The bar moves to the field at fault: 2, 0, 3 has no extent along Y, so field 4 becomes
    // current.
    EXPECT_EQ(GetDataEntryBar()->Current, c.field);
  }
}

TEST_F(EllipsoidToolTest, BoxDraggedBuildsTheEllipsoidInsideIt) {
  LookFromFront();
  std::vector<JournalRecord> r;
  // The first two points span the 6 by 4 base and the third raises it to 2, so the semi-axes are
  // 3, 2 and 1.
  Drag(r, {0, 0, 0}, {6, 4, 0}, {6, 4, 2});
  Esc(r);
  Play(r, [] { EllipsoidTool_Run(2); });
  const std::vector<SolidClass*> made = Solids();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->Header.SubType, 165);
  // Dragged points land only near the given coordinates. An error of 0.4 in an extent halves to
  // 0.2 in a semi-axis, which is why the vector check below allows twice as much.
  EXPECT_NEAR(made[0]->data.params[0], 3, 0.2);
  EXPECT_NEAR(made[0]->data.params[1], 2, 0.2);
  EXPECT_NEAR(made[0]->data.params[2], 1, 0.2);
  EXPECT_NEAR(gEllipsoidSizes.diameters[2], 2, 0.2) << "the box's height is remembered";
  EXPECT_NEAR(gEllipsoidSizes.vector.x, 6, 0.4) << "the vector fields show the box";
}

}  // namespace
