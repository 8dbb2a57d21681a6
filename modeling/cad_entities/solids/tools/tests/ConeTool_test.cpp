// The cone tool on scripted input: typed values per mode make or change a
// cone that comes to a point as one undo group; degenerate sizes are
// refused silently in modes 0 and 1 and name the failing extent in mode 2;
// a pair of picks short of its apex builds nothing and is asked again.
#include <gtest/gtest.h>

#include "base/LanguageText.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/tools/ConeTool.h"
#include "cad_entities/solids/tools/tests/PrimitiveToolFixture.h"

namespace {

// Tests of the cone tool's three value handlers and of its pick loop. Each starts from the default
// sizes, radius 1 and height 1, because the tool remembers the last sizes globally and both the
// handlers and the loop read or change them.
class ConeToolTest : public PrimitiveToolTest {
 protected:
  void SetUp() override {
    PrimitiveToolTest::SetUp();
    gConeSizes = {};
    gConeFirstRun = 0;
  }
};

// In mode 0 the fields are a base point, a diameter and a height: 4 gives radius 2. In mode 1 an
// axis vector follows the point, and its length is the height: (0, 3, 4) gives 5, and diameter 6
// gives radius 3. In mode 2 three extents follow the point: 4 along X gives radius 2 and the last
// one, 3, is the height.
TEST_F(ConeToolTest, TypedValuesMakeAConePerModeAsOneUndoGroup) {
  struct Case {
    Handler handler;
    std::vector<const char*> fields;
    std::uint8_t subtype;
    double radius, height;
  } const cases[] = {
      {ConeTool_OnValues0, {"1", "2", "0", "4", "5"}, 160, 2, 5},
      {ConeTool_OnValues1, {"1", "2", "0", "0", "3", "4", "6"}, 161, 3, 5},
      {ConeTool_OnValues2, {"0", "0", "0", "4", "2", "3"}, 162, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subtype);
    gEntList->DeleteAll();
    // Unbinds the bar from any solid, so the typed values make a new cone instead of changing one.
    DataEntryBar_Update(nullptr);
    Type(c.handler, c.fields);
    ASSERT_EQ(Solids().size(), 1u);
    const SolidClass* cone = Solids()[0];
    EXPECT_NEAR(cone->data.params[0], c.radius, 1e-9);
    EXPECT_EQ(cone->data.params[2], 0) << "the cone comes to a point";
    EXPECT_NEAR(cone->data.params[3], c.height, 1e-9);
    EXPECT_NEAR(gConeSizes.height, c.height, 1e-12);
    EXPECT_TRUE(boxes.empty());
    ExpectOneUndoneSolid(c.subtype);
  }
}

TEST_F(ConeToolTest, DegenerateSizesAreRefused) {
  struct Case {
    const char* what;
    Handler handler;
    std::vector<const char*> fields;
    int message;  // 0: refused silently
    // The bar field that should be current after a refusal in mode 2, counted from 0: the extents
    // are fields 3, 4 and 5, after the three of the point. Silent rows leave the loop before this
    // is compared.
    int field;
  } const cases[] = {
      {"zero diameter", ConeTool_OnValues0, {"0", "0", "0", "0", "5"}, 0, 0},
      {"tiny height", ConeTool_OnValues0, {"0", "0", "0", "2", "-1e-9"}, 0, 0},
      {"zero axis", ConeTool_OnValues1, {"1", "1", "1", "0", "0", "0", "2"}, 0, 0},
      {"zero diameter on an axis", ConeTool_OnValues1, {"0", "0", "0", "0", "0", "3", "0"}, 0, 0},
      {"no extent along X", ConeTool_OnValues2, {"0", "0", "0", "0", "2", "3"}, 3356, 3},
      {"no extent along Y", ConeTool_OnValues2, {"0", "0", "0", "2", "0", "3"}, 3357, 4},
      {"top in the work plane", ConeTool_OnValues2, {"0", "0", "0", "2", "2", "0"}, 3358, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    DataEntryBar_SetMode(0);
    Type(c.handler, c.fields);
    EXPECT_TRUE(Solids().empty());
    // A refused entry must not replace the remembered sizes, so both still hold their default of
    // 1.
    EXPECT_EQ(gConeSizes.radius, 1);
    EXPECT_EQ(gConeSizes.height, 1);
    if (c.message == 0) {
      EXPECT_TRUE(boxes.empty());
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], LanguageText(static_cast<std::uint32_t>(c.message)));
    EXPECT_EQ(GetDataEntryBar()->Current, c.field);
  }
}

TEST_F(ConeToolTest, TypedValuesChangeTheBoundConeOrAreOnlyRemembered) {
  auto* cone = new ConeClass(Pt3D{0, 0, 0}, 1.0, 2.0);
  ASSERT_TRUE(gEntList->Append(cone));
  DataEntryBar_Update(cone);
  // Diameter 6 and height 7 go to the bound cone, giving radius 3. Undoing once brings back the
  // radius of 1 it was made with.
  Type(ConeTool_OnValues0, {"3", "0", "0", "6", "7"});
  ASSERT_EQ(Solids().size(), 1u) << "the bound cone is changed, no other made";
  EXPECT_NEAR(cone->data.params[0], 3, 1e-12);
  EXPECT_NEAR(cone->data.params[3], 7, 1e-12);
  gUndo->PerformUndo(0);
  EXPECT_NEAR(cone->data.params[0], 1, 1e-12) << "the change is one undo group";
  // With these last two arguments the entry reaches only the remembered sizes: diameter 10 is kept
  // as radius 5 and height as 9, while the bound cone stays at radius 1.
  Type(ConeTool_OnValues0, {"0", "0", "0", "10", "9"}, 3, 1);
  EXPECT_NEAR(cone->data.params[0], 1, 1e-12);
  EXPECT_EQ(gConeSizes.radius, 5);
  EXPECT_EQ(gConeSizes.height, 9);
}

TEST_F(ConeToolTest, AnAxisShortOfItsApexBuildsNothingAndIsAskedAgain) {
  // The script gives points only, so the radius has to come from the remembered sizes.
  gConeSizes.radius = 0.5;
  std::vector<JournalRecord> r;
  // Ten pixels make one unit here. Enter cuts the first pair short after one point at x = 3; the
  // next two clicks form a full pair from x = 10, 70 pixels apart, so the height is 7.
  Click(r, 30, 270);
  Enter(r);
  Click(r, 100, 270);
  Click(r, 100, 200);
  Esc(r);
  Play(r, [] { ConeTool_Run(1); });
  const std::vector<SolidClass*> made = Solids();
  ASSERT_EQ(made.size(), 1u) << "only the full pair builds";
  EXPECT_EQ(made[0]->Header.SubType, 161);
  // The height alone could not show this: from the lone point to the second click is also 70
  // pixels, so a cone wrongly built on it would be 7 high too. Only the base at x = 10 tells them
  // apart.
  EXPECT_NEAR(P(made[0], 0).x, 10, 1e-9) << "the lone first point is not reused";
  EXPECT_NEAR(gConeSizes.height, 7, 1e-9);
}

}  // namespace
