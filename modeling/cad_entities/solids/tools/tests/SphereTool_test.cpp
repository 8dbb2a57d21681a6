// The sphere tool on scripted input: typed values per mode make or change a
// sphere as one undo group; a zero diameter is refused with a message and
// the field shows 1; a zero vector is refused silently; picks build a
// sphere each, and an answer short of its points does not end the tool.
#include <gtest/gtest.h>

#include <cmath>

#include "base/LanguageText.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/tools/SphereTool.h"
#include "cad_entities/solids/tools/tests/PrimitiveToolFixture.h"

namespace {

// Starts each test from a diameter of 1 and with the first-run flag off. The diameter is a global
// that the tool remembers, so a value typed in one test would otherwise show up in the next.
class SphereToolTest : public PrimitiveToolTest {
 protected:
  void SetUp() override {
    PrimitiveToolTest::SetUp();
    gSphereDiameter = 1.0;
    gSphereFirstRun = 0;
  }
};

TEST_F(SphereToolTest, TypedValuesMakeASpherePerModeAsOneUndoGroup) {
  struct Case {
    Handler handler;
    std::vector<const char*> fields;
    std::uint8_t subtype;
    // In mode 0 the typed -30 counts as a diameter of 30, giving radius 15. In mode 1 the vector
    // (0, 4, 0) gives its length, 4. In mode 2 the sides 6 and 4 give 2, half of the 4.
    double radius;
    double shown3;  // the field after the change
  } const cases[] = {
      {SphereTool_OnValues0, {"1", "2", "0", "-30"}, 100, 15, 30},
      {SphereTool_OnValues1, {"1", "2", "0", "0", "4", "0"}, 101, 4, 0},
      {SphereTool_OnValues2, {"0", "0", "0", "6", "4", "0"}, 102, 2, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subtype);
    gEntList->DeleteAll();
    // With no entity bound to the bar, typed values make a new sphere instead of changing one.
    DataEntryBar_Update(nullptr);
    Type(c.handler, c.fields);
    ASSERT_EQ(Solids().size(), 1u);
    double radius = 0;
    EXPECT_TRUE(SphereClass::GetCenterAndRadius(Solids()[0], nullptr, &radius));
    EXPECT_NEAR(radius, c.radius, 1e-9);
    EXPECT_NEAR(Shown(3), c.shown3, 1e-12);
    EXPECT_TRUE(boxes.empty()) << "no kernel message on the way";
    ExpectOneUndoneSolid(c.subtype);
  }
  // Modes 1 and 2 ran after mode 0, so this also shows that they leave the remembered diameter
  // alone.
  EXPECT_EQ(gSphereDiameter, 30) << "the diameter typed in mode 0 is remembered";
}

TEST_F(SphereToolTest, DegenerateValuesAreRefused) {
  struct Case {
    const char* what;
    Handler handler;
    std::vector<const char*> fields;
    // Passed on to the handler; 1 marks the cases where the values are only to be remembered and
    // no sphere made. A diameter near zero is refused even then.
    std::int16_t flag;
    int message;  // 0: refused silently
  } const cases[] = {
      {"zero diameter", SphereTool_OnValues0, {"0", "0", "0", "0"}, 0, 5299},
      {"tiny diameter, only remembered", SphereTool_OnValues0, {"0", "0", "0", "-1e-9"}, 1, 5299},
      {"zero vector", SphereTool_OnValues1, {"1", "1", "1", "0", "0", "0"}, 0, 0},
      {"zero vector on a rectangle", SphereTool_OnValues2, {"1", "1", "1", "0", "1e-7", "0"}, 0, 0},
      {"only remembered", SphereTool_OnValues1, {"0", "0", "0", "3", "0", "0"}, 1, 0},
      {"not a number", SphereTool_OnValues0, {"0", "x", "0", "2"}, 0, 7074},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    Type(c.handler, c.fields, 3, c.flag);
    EXPECT_TRUE(Solids().empty());
    // The value from SetUp, so no refused input has got into the remembered diameter.
    EXPECT_EQ(gSphereDiameter, 1);
    if (c.message == 0) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], LanguageText(static_cast<std::uint32_t>(c.message)));
      // Guards the comparison above, which would also hold if the text were missing on both sides.
      EXPECT_FALSE(boxes[0].empty());
    }
    if (c.message == 5299) {
      EXPECT_EQ(Shown(3), 1.0) << "the field shows 1";
    }
  }
}

TEST_F(SphereToolTest, TypedValuesChangeTheBoundSphere) {
  // Centre and surface point lie 1 apart, so the radius starts at 1, the value undo has to bring
  // back.
  auto* sphere = new SphereClass(Pt3D{0, 0, 0}, Pt3D{0, 0, 1});
  ASSERT_TRUE(gEntList->Append(sphere));
  DataEntryBar_Update(sphere);
  // Moves the centre to x = 2 and sets the radius through the vector (0, 3, 0), so one entry
  // changes both.
  Type(SphereTool_OnValues1, {"2", "0", "0", "0", "3", "0"});
  ASSERT_EQ(Solids().size(), 1u) << "the bound sphere is changed, no other made";
  EXPECT_NEAR(sphere->GetRadius(), 3, 1e-12);
  EXPECT_NEAR(P(sphere, 0).x, 2, 1e-12);
  gUndo->PerformUndo(0);
  EXPECT_NEAR(sphere->GetRadius(), 1, 1e-12) << "the change is one undo group";
}

TEST_F(SphereToolTest, PicksBuildASphereEachAndAShortAnswerEndsOnlyThePass) {
  // Each click gives only a centre; the size comes from this diameter, hence the stored radius of
  // 2.
  gSphereDiameter = 4;
  std::vector<JournalRecord> r;
  Click(r, 30, 270);
  Click(r, 100, 200);
  Esc(r);
  Play(r, [] { SphereTool_Run(0); });
  std::vector<SolidClass*> made = Solids();
  ASSERT_EQ(made.size(), 2u);
  for (SolidClass* s : made) EXPECT_EQ(s->data.params[0], 2);
  // Client x 100 is model x 10, so the second sphere stands at the second click.
  EXPECT_NEAR(P(made[1], 0).x, 10, 1e-9);
  gUndo->PerformUndo(0);
  EXPECT_EQ(Solids().size(), 1u) << "each sphere is its own undo group";

  // A centre without its surface point builds nothing and leaves the tool
  // running.
  gEntList->DeleteAll();
  r.clear();
  Click(r, 30, 270);
  // Enter comes after the centre alone, so the answer is one point short.
  Enter(r);
  JournalPlayRecords(r);
  SphereTool_Run(1);
  JournalStopPlayback();
  // Still 0, so the short answer was not taken as a wish to leave the tool.
  EXPECT_EQ(ToolChanged, 0);
  EXPECT_TRUE(Solids().empty());
}

}  // namespace
