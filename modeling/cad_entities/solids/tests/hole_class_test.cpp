// The hole solid's constructor and accessors: lengths in inches or the
// document unit, angles in degrees or radians, options in range.
#include <gtest/gtest.h>

#include <numbers>

#include "base/FoundationPrefs.h"
#include "base/LengthUnits.h"
#include "cad_entities/solids/HoleClass.h"

namespace {

// The document unit for the life of the object.
class DocumentUnit {
 public:
  // Publishes preferences that point at unit_ and keeps the previous ones for the destructor. The
  // object must therefore outlive every use of the unit, and nested objects must end in reverse
  // order.
  explicit DocumentUnit(LengthUnit unit) {
    unit_.UnitType = unit;
    FoundationPrefs prefs;
    prefs.unit = &unit_;
    before_ = PublishFoundationPrefs(prefs);
  }
  ~DocumentUnit() { PublishFoundationPrefs(before_); }
  // A copy would restore the old preferences a second time, and the published pointer would still
  // lead to the first object's unit.
  DocumentUnit(const DocumentUnit&) = delete;
  DocumentUnit& operator=(const DocumentUnit&) = delete;

 private:
  zolUnitPrefsGroup unit_;
  FoundationPrefs before_;
};

TEST(HoleClass, ConstructorTakesOnlyHoleFormsAndOptionsInRange) {
  struct Case {
    int subtype, option2, option1;
    // The options are accepted from 0 to 3 and become 0 otherwise, each by itself: 213 with 2 and
    // 5 keeps the 2 and drops the 5. Subtype 215 is refused as a form, yet its options 1 and 2 are
    // kept.
    int form, s4, s3;
  } const cases[] = {
      {213, 2, 5, 213, 2, 0}, {212, 3, 3, 212, 3, 3}, {214, -1, 1, 214, 0, 1}, {215, 1, 2, 0, 1, 2}, {140, 4, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subtype);
    HoleClass hole(static_cast<std::uint8_t>(c.subtype), static_cast<std::int16_t>(c.option2),
                   static_cast<std::int16_t>(c.option1));
    EXPECT_EQ(hole.GetForm(), c.form);
    EXPECT_EQ(hole.GetOption2(), c.s4);
    EXPECT_EQ(hole.GetOption1(), c.s3);
  }
}

// Each length accessor in inches and in the document unit: slot, the value
// stored for 25.4 given in millimetres (diameters keep their half).
TEST(HoleClass, LengthsAreStoredInInchesAndReadInEitherUnit) {
  using Set = void (HoleClass::*)(double, bool);
  using Get = double (HoleClass::*)(bool) const;
  struct Case {
    const char* what;
    Set set;
    Get get;
    int slot;
    double stored;
  } const cases[] = {
      {"diameter", &HoleClass::SetDiameter, &HoleClass::GetDiameter, 0, 0.5},
      {"diameter 2", &HoleClass::SetDiameter2, &HoleClass::GetDiameter2, 3, 0.5},
      {"depth", &HoleClass::SetDepth, &HoleClass::GetDepth, 1, 1.0},
      {"length 4", &HoleClass::SetLength4, &HoleClass::GetLength4, 4, 1.0},
      {"length 7", &HoleClass::SetLength7, &HoleClass::GetLength7, 7, 1.0},
      {"length 8", &HoleClass::SetLength8, &HoleClass::GetLength8, 8, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HoleClass hole(212, 0, 0);
    {
      // The inner scope ends this unit before the inch object publishes its own, so the two never
      // overlap.
      DocumentUnit mm(kUnitMillimetre);
      (hole.*c.set)(25.4, true);
      // 25.4 mm is 1 inch, and a diameter is stored as its half, 0.5.
      EXPECT_NEAR(hole.data.params[static_cast<std::size_t>(c.slot)], c.stored, 1e-12);
      EXPECT_NEAR((hole.*c.get)(true), 25.4, 1e-9);
      // Reading a diameter doubles the stored half, so 0.5 gives 1 inch again; the other lengths
      // are returned as stored.
      EXPECT_NEAR((hole.*c.get)(false), c.stored * (c.stored == 0.5 ? 2 : 1), 1e-12);
    }
    DocumentUnit inch(kUnitInch);
    (hole.*c.set)(10, false);
    EXPECT_EQ((hole.*c.get)(false), 10);
    // With inches as the document unit the flag makes no difference, hence the exact comparison.
    EXPECT_EQ((hole.*c.get)(true), 10);
  }
}

TEST(HoleClass, AnglesAreStoredInDegreesAndReadInEither) {
  using Set = void (HoleClass::*)(double, bool);
  using Get = double (HoleClass::*)(bool) const;
  struct Case {
    Set set;
    Get get;
    // Slot 4 is also the one used by SetLength4, so a hole can hold either that length or this
    // angle, and setting one overwrites the other.
    int slot;
  } const cases[] = {{&HoleClass::SetAngle2, &HoleClass::GetAngle2, 2}, {&HoleClass::SetAngle4, &HoleClass::GetAngle4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    HoleClass hole(214, 0, 0);
    (hole.*c.set)(std::numbers::pi / 2, true);
    EXPECT_NEAR(hole.data.params[static_cast<std::size_t>(c.slot)], 90, 1e-12);
    EXPECT_NEAR((hole.*c.get)(false), 90, 1e-12);
    (hole.*c.set)(45, false);
    // Given as 45 degrees and read as radians, pi / 4.
    EXPECT_NEAR((hole.*c.get)(true), std::numbers::pi / 4, 1e-15);
  }
}

TEST(HoleClass, OptionsOutOfRangeAreRefusedAndTheOldValueKept) {
  HoleClass hole(212, 1, 2);
  // 4 is just above the range and -1 just below it. The setters report a refusal by their result,
  // so a caller that ignores it goes on with the old value.
  EXPECT_FALSE(hole.SetOption1(4));
  EXPECT_FALSE(hole.SetOption2(-1));
  EXPECT_EQ(hole.GetOption1(), 2);
  EXPECT_EQ(hole.GetOption2(), 1);
  EXPECT_TRUE(hole.SetOption1(3));
  EXPECT_EQ(hole.data.S3, 3);
  EXPECT_TRUE(hole.SetSwitch(1));
  // The switch takes a narrower range than the options: 2 is refused here.
  EXPECT_FALSE(hole.SetSwitch(2));
  EXPECT_EQ(hole.GetSwitch(), 1);
}

TEST(HoleClass, AHoleBetweenTheSameFaceIsNotBuilt) {
  HoleClass hole(213, 3, 0);
  // The two values are compared with each other: 17 and 4 differ, 17 and 17 make the hole refer to
  // itself.
  hole.data.auxIndex = 17, hole.data.auxValue = 4;
  EXPECT_FALSE(HoleRefersToItself(&hole));
  hole.data.auxValue = 17;
  EXPECT_TRUE(HoleRefersToItself(&hole));
  SolidClass plain;
  // Equal values alone are not enough; the solid must be a hole as well.
  plain.data.auxIndex = plain.data.auxValue = 0;
  EXPECT_FALSE(HoleRefersToItself(&plain)) << "only hole solids";
  EXPECT_FALSE(HoleRefersToItself(nullptr));
}

}  // namespace
