/*
 * Checks the data a solid holds apart from its shape: the per-feature records addressed by numeric
 * codes, the byte that packs silhouette mode and facet flag, the settings a new solid picks up,
 * and what copying does. A value goes in through a setter and is read back through a getter or
 * straight from the public fields. The construction tests swap a global pointer for a local object
 * just while the solid is constructed, then put the old pointer back.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "acis/AcisBinding.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Body.h"
#include "preferences/DisplayPrefs.h"

namespace {

// Says which output of GetParam a code writes and how wide the stored value is. Short values also
// come back through the int output, after narrowing to 16 bits.
enum class Kind { Double, Int, Short };

struct CodeCase {
  int code;
  Kind kind;
  // The code that reads the same field.
  int sameAs;
};

// Every code, with the one other code that shares its field (0: none).
const CodeCase kCodes[] = {
    {1, Kind::Double, 3},  {2, Kind::Double, 4},  {3, Kind::Double, 1},  {4, Kind::Double, 2},
    {5, Kind::Int, 0},     {6, Kind::Int, 0},     {7, Kind::Int, 12},    {8, Kind::Int, 0},
    {9, Kind::Int, 0},     {10, Kind::Short, 11}, {11, Kind::Short, 10}, {12, Kind::Int, 7},
    {13, Kind::Double, 0}, {14, Kind::Double, 0}, {15, Kind::Double, 0}, {16, Kind::Short, 0},
};

TEST(SolidFeatureCodes, EachCodeStoresItsKindAndSharedCodesReadTheSameField) {
  for (const CodeCase& c : kCodes) {
    SolidFeature f;
    f.Init();
    // 70000 does not fit in 16 bits, which separates Short from Int: code 10 stores 70010 and
    // reads back 70010 - 65536 = 4474. Adding the code gives each code its own value, so reading a
    // wrong field shows.
    f.SetParam(c.code, 70000 + c.code, 0.5 + c.code);
    // -99 is never stored here, so an output that still holds it was not written.
    std::int32_t i = -99;
    double d = -99;
    f.GetParam(c.code, &i, &d);
    switch (c.kind) {
      case Kind::Double:
        EXPECT_EQ(d, 0.5 + c.code) << c.code;
        EXPECT_EQ(i, -99) << c.code << ": a double code writes no int";
        break;
      case Kind::Int:
        EXPECT_EQ(i, 70000 + c.code) << c.code;
        EXPECT_EQ(d, -99) << c.code;
        break;
      case Kind::Short:
        EXPECT_EQ(i, static_cast<std::int16_t>((70000 + c.code) & 0xFFFF)) << c.code << ": the low 16 bits, signed";
        break;
    }
    if (c.sameAs == 0) continue;
    std::int32_t i2 = -99;
    double d2 = -99;
    f.GetParam(c.sameAs, &i2, &d2);
    // Both outputs are compared, including one left at -99, so the partner code must agree in kind
    // as well as in field.
    EXPECT_EQ(i2, i) << c.code << " and " << c.sameAs;
    EXPECT_EQ(d2, d) << c.code << " and " << c.sameAs;
  }
}

TEST(SolidFeatureCodes, CodesOutsideTheRangeChangeAndWriteNothing) {
  // 0 and 17 lie just past the ends of the valid range 1 to 16.
  for (int code : {-1, 0, 17, 1000}) {
    SolidFeature f;
    f.SetParam(code, 5, 5.0);
    SolidFeature fresh;
    EXPECT_EQ(f.value1, fresh.value1) << code;
    EXPECT_EQ(f.featureId, -1) << code;
    EXPECT_EQ(f.int1, -1) << code;
    EXPECT_EQ(f.short1, 0) << code;
    std::int32_t i = 42;
    double d = 4.2;
    f.GetParam(code, &i, &d);
    EXPECT_EQ(i, 42) << code;
    EXPECT_EQ(d, 4.2) << code;
  }
}

TEST(SolidFeatureRecords, UnknownIdAppendsOneRecordAndKnownIdUpdatesIt) {
  SolidClass solid;
  solid.SetFeatureParam(1, 501, 0, 2.5);
  ASSERT_EQ(solid.data.features.size(), 1u);
  // This reference is read only before the next SetFeatureParam. Later checks look the record up
  // again, because an append may move the records.
  const SolidFeature& made = solid.data.features[0];
  EXPECT_EQ(made.featureId, 501);
  EXPECT_EQ(made.value1, 2.5);
  EXPECT_EQ(made.int1, -1);
  EXPECT_EQ(made.value2, 0.0);
  solid.SetFeatureParam(2, 501, 0, 4.0);
  ASSERT_EQ(solid.data.features.size(), 1u);
  EXPECT_EQ(solid.FindFeature(501)->value2, 4.0);
  // Code 9 is an int code, so the double argument is not stored, and the new id adds a second
  // record behind the first.
  solid.SetFeatureParam(9, 777, 777, 0);
  ASSERT_EQ(solid.data.features.size(), 2u);
  EXPECT_EQ(solid.data.features[1].featureId, 777);
  EXPECT_EQ(solid.data.features[1].value1, 0.0) << "only the id is held";
  EXPECT_EQ(solid.FindFeature(12345), nullptr);
}

// The byte holds the mode in its value modulo 100 and the flag as an added 100: 102 is mode 2 with
// the flag, and setting mode 1 gives 101.
struct SilhouetteCase {
  const char* name;
  std::uint8_t before;
  int mode;   // -1: leave the mode
  int flag;   // -1: leave the flag; else 0 or 1, applied twice
  std::uint8_t after;
};

const SilhouetteCase kSilhouette[] = {
    {"mode keeps the facet flag", 102, 1, -1, 101},
    {"mode without the flag", 2, 0, -1, 0},
    {"flag on twice adds once", 2, -1, 1, 102},
    {"flag off twice subtracts once", 101, -1, 0, 1},
    {"flag off when off", 1, -1, 0, 1},
};

TEST(SolidSilhouetteByte, ModeAndFacetFlagAreKeptApart) {
  for (const SilhouetteCase& c : kSilhouette) {
    SolidClass solid;
    solid.data.silhouette = c.before;
    if (c.mode >= 0) solid.SetResolutionMode(static_cast<std::int16_t>(c.mode));
    if (c.flag >= 0) {
      solid.SetResolutionFlag(c.flag != 0);
      // The repeat must change nothing. A second blind add would turn 102 into 202, and a second
      // blind subtraction would wrap 1 round to 157.
      solid.SetResolutionFlag(c.flag != 0);
    }
    EXPECT_EQ(solid.data.silhouette, c.after) << c.name;
    EXPECT_EQ(solid.GetResolutionMode(), c.after % 100) << c.name;
    EXPECT_EQ(solid.HasResolutionFlag(), c.after >= 100) << c.name;
  }
}

TEST(SolidConstruction, ANewSolidTakesTheWorkPlaneFrameAndTheDisplayDefaults) {
  CPClass plane(0);
  // The axes differ from the world's, so xDir.y and yDir.z being 1 below shows that the directions
  // came from this plane.
  plane.SetFrame(Pt3D(0, 1, 0), Pt3D(0, 0, 1), Pt3D(1, 0, 0), Pt3D(5, 5, 5));
  plane.UpdateDisplayFrame();
  CPClass* saved = gWorkPlane;
  gWorkPlane = &plane;
  SolidClass solid;
  // Restored at once, since the plane is a local and the global must not outlive it.
  gWorkPlane = saved;
  EXPECT_EQ(solid.Header.Kind, EntKind::kSolid);
  EXPECT_EQ(solid.Header.SubType, 0);
  EXPECT_EQ(solid.data.body, nullptr);
  EXPECT_TRUE(solid.data.features.empty());
  EXPECT_EQ(solid.data.silhouette, 2);
  EXPECT_EQ(solid.data.isoU, 0);
  EXPECT_EQ(solid.data.isoV, 0);
  EXPECT_EQ(solid.Header.DisplayLevel, 2);
  EXPECT_EQ(solid.data.auxIndex, -1);
  EXPECT_EQ(solid.data.materialIndex, -1);
  EXPECT_EQ(solid.data.xDir.y, 1.0);
  EXPECT_EQ(solid.data.yDir.z, 1.0);
  const Pt3D axes[2] = {Pt3D(1, 0, 0), Pt3D(0, 0, -1)};
  solid.SetAxes(axes);
  EXPECT_EQ(solid.data.xDir.x, 1.0);
  EXPECT_EQ(solid.data.yDir.z, -1.0);
  // A null array leaves the axes as they were.
  solid.SetAxes(nullptr);
  EXPECT_EQ(solid.data.yDir.z, -1.0);
}

TEST(SolidConstruction, DisplayPreferencesForSolidsGiveTheDisplaySettings) {
  zolDisplayPrefsGroup prefs;
  zolDisplayPrefsGroup::KindRecord solids;
  solids.isoU = 3;
  solids.isoV = 4;
  solids.silhouette = 101;
  solids.resolution = 4;
  solids.transparent = true;
  prefs.SetRecord(EntKind::kSolid, solids);
  // A second record of another kind, with default values, shows that the solid picks its settings
  // by kind.
  prefs.SetRecord(EntKind::kMesh, zolDisplayPrefsGroup::KindRecord{});
  zolDisplayPrefsGroup* saved = gDisplayPrefs;
  gDisplayPrefs = &prefs;
  SolidClass solid;
  gDisplayPrefs = saved;
  EXPECT_EQ(solid.data.isoU, 3);
  EXPECT_EQ(solid.data.isoV, 4);
  EXPECT_EQ(solid.data.silhouette, 101);
  EXPECT_TRUE(solid.HasResolutionFlag());
  EXPECT_EQ(solid.Header.DisplayLevel, 4);
  EXPECT_EQ(solid.ExtraFlag, 1);
}

using SolidDataCopy = zoltest::KernelDocumentTest;

TEST_F(SolidDataCopy, ACopyHasItsOwnBodyAndRecordsAndStaleDisplayData) {
  SolidClass* solid = BlockSolid({0, 0, 0}, {2, 2, 2}, 120);
  solid->SetFeatureParam(1, 11, 0, 0.25);
  solid->data.params[3] = 7.5;
  solid->data.faceColors[11] = RGBColor{};
  // Set to built so that the stale state of the copy is seen to come from copying.
  solid->data.displayState = SolidData::kDisplayBuilt;
  SolidData copy(solid->data);
  ASSERT_NE(copy.body, nullptr);
  EXPECT_NE(copy.body, solid->data.body) << "the body is copied, not shared";
  EXPECT_EQ(copy.params[3], 7.5);
  ASSERT_EQ(copy.features.size(), 1u);
  EXPECT_EQ(copy.features[0].value1, 0.25);
  EXPECT_EQ(copy.faceColors.size(), 1u);
  EXPECT_EQ(copy.displayState, SolidData::kDisplayStale);
  SolidData assigned;
  assigned = copy;
  EXPECT_NE(assigned.body, copy.body);
  // Assigns the object to itself through a second name. An assignment that freed its old body
  // before copying the source would lose the body here.
  const SolidData& same = assigned;
  assigned = same;
  EXPECT_NE(assigned.body, nullptr) << "assignment to itself keeps the body";
}

}  // namespace
