/*
 * Exercises two ways of adding an array solid to the model, and the functions that translate
 * duplicate settings into the solid's Array fields. Attachment depends on a regenerator installed
 * beforehand through a setter, and its answer decides whether the solid stays. The attach tests
 * open an undo group first, because the outcome is judged by what the group and the entity list
 * hold afterwards. The field test needs neither: it fills one bare solid and reads it back.
 */
#include "misc/transform/FeatureArrays.h"
#include "misc/transform/FeatureXform.h"

#include <gtest/gtest.h>

#include "cad_entities/solids/SolidClass.h"
#include "transform_fixture.h"

namespace {

using zoltest::TransformTest;

class FeatureArrayTest : public TransformTest {
 protected:
  void TearDown() override {
    // The regenerator is set outside the fixture, so one left installed would decide the outcome
    // of later tests.
    SetFeatureArrayRegenerator(nullptr);
    TransformTest::TearDown();
  }
  static SolidClass* Array(std::uint8_t subType) {
    auto* solid = new SolidClass;
    solid->Header.SetSubType(subType);
    return solid;
  }
  int Listed() const {
    int n = 0;
    // Deleted entities can still sit in the list, so they are counted by their flag and not by
    // list length.
    for (EntListElement* e = list_.Head(); e; e = e->Next()) n += e->GetEnt()->Header.Deleted ? 0 : 1;
    return n;
  }
};

TEST_F(FeatureArrayTest, AttachKeepsOnlyArraysThatRegenerate) {
  struct Case {
    const char* what;
    FeatureArrayRegenerator regenerator;
    std::uint8_t subType;
    std::int16_t result;
    int listed;
  } cases[] = {
      {"no regeneration yet", nullptr, FeatureArraySubType::kPolar, 0, 0},
      {"regeneration fails", [](SolidClass*) { return false; }, FeatureArraySubType::kLinear, 0, 0},
      {"not an array", [](SolidClass*) { return true; }, 0, 0, 0},
      {"regenerated", [](SolidClass*) { return true; }, FeatureArraySubType::kSpherical, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list_.Clear(true);
    undo_.ClearAll();
    SetFeatureArrayRegenerator(c.regenerator);
    undo_.BeginGroup("Array", 1);
    EXPECT_EQ(AttachFeatureArray(Array(c.subType)), c.result);
    undo_.CloseGroup();
    EXPECT_EQ(Listed(), c.listed);
    if (c.result) {
      DoUndoCommand(0);
      EXPECT_EQ(Listed(), 0) << "the array goes with its group";
    }
  }
}

TEST_F(FeatureArrayTest, BuildTakesBackOnlyItsOwnGroup) {
  Line({0, 0, 0}, {1, 0, 0});
  undo_.BeginGroup("earlier", 1);
  undo_.RecordChange(list_.Head()->GetEnt());
  undo_.CloseGroup();

  // An empty group of the step: nothing to take back, the earlier group stays.
  undo_.BeginGroup("step", 1);
  // Taken while the group is open, so that the attach call can tell the step's own group from the
  // earlier one.
  UndoCommand* group = undo_.TopUndoCmd();
  EXPECT_EQ(AttachFeatureArrayInGroup(Array(FeatureArraySubType::kPolar), group), 0);
  undo_.CloseGroup();
  EXPECT_EQ(undo_.CountUndoGroups(), 1);

  // A group holding work of the step goes back whole.
  undo_.BeginGroup("step", 1);
  group = undo_.TopUndoCmd();
  undo_.RecordChange(list_.Head()->GetEnt());
  EXPECT_EQ(AttachFeatureArrayInGroup(Array(FeatureArraySubType::kPolar), group), 0);
  // A failed attach may already have taken the group off the stack; closing then would act on the
  // wrong state.
  if (undo_.TopUndoCmd() == group) undo_.CloseGroup();
  EXPECT_EQ(undo_.CountUndoGroups(), 1);
  EXPECT_EQ(undo_.TopUndoCmd()->FirstAction() != nullptr, true);
}

TEST_F(FeatureArrayTest, FieldsOfEachSubtype) {
  SolidClass solid;
  LinearDupValues linear;
  linear.vector1 = {3, 0, 0};
  linear.vector2 = {0, -2, 0};
  FillLinearArrayParams(linear, {0, 0, 1}, &solid);
  EXPECT_EQ(solid.Array.ArrayCount1, 5);
  EXPECT_EQ(solid.Array.ArrayCount2, 3);
  EXPECT_DOUBLE_EQ(solid.Array.ArrayValue1, 3);
  // The sign stays in the value and the direction is positive: -2 times (0, 1, 0) gives back (0,
  // -2, 0).
  EXPECT_DOUBLE_EQ(solid.Array.ArrayValue2, -2);
  ExpectNear(solid.Array.ArrayVector2, {0, 1, 0}, "row direction");

  PolarDupValues polar;
  polar.numCopies = 4;
  polar.angle = 90;
  polar.angleAsTotal = 0;
  ExchangePolarArrayParams(polar, {0, 0, 2}, {3, 0, 0}, &solid);
  EXPECT_DOUBLE_EQ(solid.Array.ArrayValue1, 90);
  // With angleAsTotal 0 the 90 is the step between copies, and the total is 90 x (4 - 1) = 270.
  EXPECT_DOUBLE_EQ(solid.Array.ArrayValue2, 270);
  ExpectNear(solid.Array.ArrayVector1, {0, 0, 1}, "unit normal");
  ExpectNear(solid.Array.ArrayVector2, {1, 0, 0}, "unit X");

  CylinDupValues cylin;
  cylin.turnAngle = 15;
  cylin.rotCenter = {1, 2, 3};
  ExchangeCylinArrayParams(cylin, {0, 0, 1}, &solid);
  EXPECT_DOUBLE_EQ(solid.Array.ArrayValue4, 15);
  ExpectNear(solid.Array.ArrayVector2, {1, 2, 3}, "centre");

  SpherDupValues spher;
  spher.verNumCopies = 3;
  spher.verAngle = 180;
  ExchangeSpherArrayParams(spher, &solid);
  EXPECT_EQ(solid.Array.ArrayCount1, 3);
  // Here the 180 is the whole span: 180 / (3 - 1) = 90 between neighbours.
  EXPECT_DOUBLE_EQ(solid.Array.ArrayValue1, 90);
}

}  // namespace
