/*
 * Checks light entities: defaults, the geometry of their two points, copying, the building
 * interface and their stream records. Pts[0] is the position and Pts[1] the target, and the
 * direction is derived from the two. Record tests write a light with unusual settings and read it
 * into a fresh one, so a field that a version does not carry shows its default. The damage tests
 * write records field by field in the order the reader expects. Header.SubType is set on the
 * loading light before LoadData is called.
 */
#include "cad_entities/core/LightClass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntClasses.h"
#include "files/stream/ModelLength.h"
#include "files/stream/tests/stream_fixture.h"
#include "math/Xform3D.h"

namespace {

TEST(Light, DefaultsAndTheTargetAlongTheDirection) {
  LightClass plain;
  EXPECT_EQ(plain.Header.Kind, EntKind::kLight);
  EXPECT_EQ(plain.Kind(), LightKind::kDistant);
  EXPECT_EQ(plain.GetColor(), (RGBColor{255, 255, 255}));
  EXPECT_EQ(plain.Block.On, 1);
  EXPECT_DOUBLE_EQ(plain.Block.Intensity, 0.75);
  EXPECT_DOUBLE_EQ(plain.Block.ConeAngle, 45.0);
  EXPECT_DOUBLE_EQ(plain.Block.ConeDeltaAngle, 5.0);
  // A default light has no points at all, which is also why copying one yields null further down.
  EXPECT_EQ(plain.NumDefPts, 0);
  std::unique_ptr<EntData> made(NewEntityOfKind(EntKind::kLight));
  EXPECT_NE(dynamic_cast<LightClass*>(made.get()), nullptr) << "the kind makes a light";

  LightClass spot(LightKind::kSpot, {1, 2, 3}, {0, 2, 0}, 0.5);
  ASSERT_EQ(spot.NumDefPts, 2);
  EXPECT_EQ(spot.Kind(), LightKind::kSpot);
  EXPECT_DOUBLE_EQ(spot.Block.Intensity, 0.5);
  // The square root of 30201, about 173.78, so the target lands near y = 175.78. The given
  // direction has length 2, but its length does not enter into the distance.
  const double start = std::sqrt(100.0 * 100 * 2 + 101.0 * 101);
  EXPECT_NEAR(spot.Pts[1].y, 2 + start, 1e-9) << "at the distance of a new light's first two points";
  Pt3D d;
  spot.GetDirection(&d);
  EXPECT_NEAR(d.y, 1, 1e-12);

  // SetDirection moves the target and leaves the position. The direction's length is ignored: {0,
  // 3, 0} at distance 1 gives {0, 1, 0}. With a zero direction the old distance is kept, so a
  // target 2 away ends at z = -2.
  struct Case {
    const char* what;
    Pt3D target, direction, expected;
  };
  const Case cases[] = {
      {"keeps the distance", {0, 0, 4}, {1, 0, 0}, {4, 0, 0}},
      {"coinciding points give distance 1", {0, 0, 0}, {0, 3, 0}, {0, 1, 0}},
      {"a zero direction points down", {2, 0, 0}, {0, 0, 0}, {0, 0, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LightClass light;
    const Pt3D pts[2] = {{0, 0, 0}, c.target};
    light.AssignPoints(pts, 2);
    light.SetDirection(c.direction);
    EXPECT_NEAR(light.Pts[1].x, c.expected.x, 1e-12);
    EXPECT_NEAR(light.Pts[1].y, c.expected.y, 1e-12);
    EXPECT_NEAR(light.Pts[1].z, c.expected.z, 1e-12);
  }

  // Position 10 and target 6 are 4 apart. Spot and distant lights mirror the target through the
  // position to 14, while a point light keeps its target at 6. A second reversal therefore ends at
  // 6 for these three kinds.
  struct Reversal {
    std::uint8_t kind;
    double targetZ;  // after one reversal
  };
  for (const Reversal& r : {Reversal{LightKind::kSpot, 14}, Reversal{LightKind::kDistant, 14},
                            Reversal{LightKind::kPoint, 6}}) {
    SCOPED_TRACE(static_cast<int>(r.kind));
    LightClass light;
    light.Header.SubType = r.kind;
    const Pt3D pts[2] = {{0, 0, 10}, {0, 0, 6}};
    light.AssignPoints(pts, 2);
    light.ReverseDirection();
    EXPECT_NEAR(light.Pts[1].z, r.targetZ, 1e-12);
    light.ReverseDirection();
    EXPECT_NEAR(light.Pts[1].z, 6, 1e-12) << "twice gives the first target back";
  }

  // A refused code leaves the old value in place.
  EXPECT_FALSE(plain.SetAttenuation(9));
  EXPECT_EQ(plain.Block.Attenuation, 1);
  EXPECT_TRUE(plain.SetAttenuation(5));
  // Just the file name is kept; the folder part is dropped.
  plain.SetProjectorFile("C:\\dir\\Beam.bmp");
  EXPECT_EQ(plain.Block.ProjectorFile, "Beam.bmp");
}

TEST(Light, CopyTakesTheSettingsAndMovesThePoints) {
  LightClass spot(LightKind::kSpot, {0, 0, 10}, {0, 0, -1}, 0.9);
  spot.Block.ConeAngle = 30;
  spot.SetColor(10, 20, 30);
  Xform3D move;
  move.Translate(5, 0, 0);
  // The caller owns the copy, so it goes straight into a unique_ptr.
  std::unique_ptr<EntData> copy(spot.Copy(move));
  auto* light = dynamic_cast<LightClass*>(copy.get());
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->Kind(), LightKind::kSpot);
  EXPECT_DOUBLE_EQ(light->Block.ConeAngle, 30);
  EXPECT_DOUBLE_EQ(light->Block.Intensity, 0.9);
  EXPECT_EQ(light->GetColor(), (RGBColor{10, 20, 30}));
  EXPECT_DOUBLE_EQ(light->Pts[0].x, 5);
  // A copy is an entity in its own right and must not share the source's id.
  EXPECT_NE(light->Header.EntityId, spot.Header.EntityId);
  LightClass bare;
  EXPECT_EQ(bare.Copy(move), nullptr) << "nothing to copy without points";
}

// The building interface's light: the kinds there are, colours in 0..1,
// and a distant or spot light needs a target apart from its position.
TEST(Light, BuildingInterfaceMakesLightsAndRefusesBadArguments) {
  const Pt3D at{0, 0, 10}, target{0, 3, 6};
  EntData* out = nullptr;
  ASSERT_EQ(EntApi::NewLight(&at, &target, LightKind::kSpot, 1, 0, 0, 0.25, 7, 9, &out), EntApi::kDone);
  // On success the caller owns the new entity. Wrapping it at once frees it even if a later ASSERT
  // leaves the test early.
  std::unique_ptr<EntData> owned(out);
  auto* light = dynamic_cast<LightClass*>(out);
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->Kind(), LightKind::kSpot);
  EXPECT_EQ(light->GetColor(), (RGBColor{255, 0, 0}));
  EXPECT_DOUBLE_EQ(light->Pts[1].y, 3) << "the target stays where it was given";
  EXPECT_DOUBLE_EQ(light->Pts[1].z, 6);
  EXPECT_EQ(light->Block.AuxValue, 7);
  EXPECT_EQ(light->Block.AuxCount, 9);
  EXPECT_DOUBLE_EQ(light->Block.Intensity, 0.25);

  EntData* point = nullptr;
  // A point light may have its target on its position; the refusal rows below show that spot and
  // distant lights may not, since they would have no direction.
  EXPECT_EQ(EntApi::NewLight(&at, &at, LightKind::kPoint, 1, 1, 1, 0.75, 0, 0, &point), EntApi::kDone);
  delete point;

  // Comparisons with NaN are false, so a range check of the form "below 0 or above 1" would let it
  // through. The NaN rows require a check that turns it down.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Refusal {
    const char* what;
    const Pt3D* position;
    const Pt3D* target;
    std::uint8_t kind;
    double red;
    // A valid default, so rows that name another argument are not refused because of the
    // intensity.
    double intensity = 0.75;
  };
  const Refusal refusals[] = {
      {"kind 3 is no light", &at, &target, 3, 1},      {"kind past the table", &at, &target, 7, 1},
      {"colour above 1", &at, &target, 1, 1.5},        {"colour below 0", &at, &target, 1, -0.1},
      {"colour not a number", &at, &target, 1, nan},   {"spot on its own position", &at, &at, LightKind::kSpot, 1},
      {"distant on its own position", &at, &at, 0, 1}, {"no position", nullptr, &target, 1, 1},
      {"no target", &at, nullptr, 1, 1},               {"intensity below 0", &at, &target, 1, 1, -0.5},
      {"intensity not a number", &at, &target, 1, 1, nan},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    // Starts as a pointer that is not null and is not dereferenced here, so null afterwards proves
    // that a refusal clears the result.
    EntData* none = reinterpret_cast<EntData*>(1);
    EXPECT_EQ(EntApi::NewLight(r.position, r.target, r.kind, r.red, 0, 0, r.intensity, 0, 0, &none), EntApi::kRefused);
    EXPECT_EQ(none, nullptr);
  }
  // The other arguments are valid, so the null result pointer alone causes the refusal.
  EXPECT_EQ(EntApi::NewLight(&at, &target, 1, 1, 1, 1, 0.75, 0, 0, nullptr), EntApi::kRefused);
}

struct LightClassRecordCase {
  const char* what;
  short fileVersion;
  std::uint8_t kind;
  std::int16_t version;  // written
  // Tell which groups of fields are expected to survive; a group that does not must come back with
  // the defaults of a fresh light.
  bool shadows, areaNormal, linePoints;
};

class LightRecordTest : public StreamTest, public ::testing::WithParamInterface<std::tuple<short, LightClassRecordCase>> {};

TEST_P(LightRecordTest, WhatEachVersionKeeps) {
  const short mode = std::get<0>(GetParam());
  const LightClassRecordCase& c = std::get<1>(GetParam());
  LightClass light;
  light.Header.SubType = c.kind;
  // The values checked below differ from the defaults, for instance On 0 against 1 and Intensity
  // 0.4 against 0.75, so a field that was not read cannot pass by chance.
  light.Block.On = 0;
  light.Block.Intensity = 0.4;
  light.Block.Attenuation = 3;
  light.Block.CastsShadows = 0;
  light.Block.ConeAngle = 60;
  light.Block.ConeDeltaAngle = 2;
  light.Block.BeamDistribution = 3.5;
  light.Block.AreaNormal = {0, 0, 1};
  light.Block.ShowShape = 0;
  light.Block.ShadowOption = 1;
  light.Block.ShadowSoftness = 3;
  light.Block.AuxValue = -5;
  light.Block.AuxScale = 2.5;
  light.Block.AuxCount = 11;
  light.Block.ProjectorFile = "Beam.bmp";
  const Pt3D line[3] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}};
  // Given to each kind of light, but expected back just for the line light; the spot and area rows
  // thus show that their records leave these points out.
  light.AssignDisplayPoints(line, kDispPolyline, 3);
  light.SaveData(stream_, mode, c.fileVersion);
  // A marker right behind the record. It reads back as 777 only if LoadData stops exactly where
  // the record ends.
  ModelWriteLong(stream_, mode, 777);
  const std::string bytes = Contents();
  ModelTextResetLevel();

  LightClass loaded;
  loaded.Header.SubType = c.kind;
  ASSERT_EQ(loaded.LoadData(stream_, mode), kEntKeep);
  EXPECT_EQ(ModelReadLong(stream_, mode), 777) << "the reader ends at the record's end";
  const LightBlock defaults;
  EXPECT_EQ(loaded.Block.On, 0);
  EXPECT_DOUBLE_EQ(loaded.Block.Intensity, 0.4);
  EXPECT_EQ(loaded.Block.Attenuation, 3);
  EXPECT_EQ(loaded.Block.CastsShadows, 0);
  EXPECT_DOUBLE_EQ(loaded.Block.ConeAngle, 60);
  EXPECT_DOUBLE_EQ(loaded.Block.BeamDistribution, 3.5);
  EXPECT_EQ(loaded.Block.ProjectorFile, "Beam.bmp");
  EXPECT_EQ(loaded.Block.ShadowSoftness, c.shadows ? 3 : defaults.ShadowSoftness);
  EXPECT_EQ(loaded.Block.AuxCount, c.shadows ? 11 : defaults.AuxCount);
  EXPECT_DOUBLE_EQ(loaded.Block.AreaNormal.z, c.areaNormal ? 1 : 0);
  // Kept from record version 5 on: the rows with version 6 read back the stored 0, those with 2
  // and 3 stay at the default 1.
  EXPECT_EQ(loaded.Block.ShowShape, c.version >= 5 ? 0 : 1);
  EXPECT_EQ(loaded.NumDispPts, c.linePoints ? 3 : 0);
  if (c.linePoints) {
    EXPECT_FLOAT_EQ(loaded.DispPts[2].y, 2.f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Versions, LightRecordTest,
    ::testing::Combine(::testing::Values(kModelStreamText, kModelStreamBinary),
                       ::testing::Values(LightClassRecordCase{"file 2", 2, LightKind::kSpot, 2, false, false, false},
                                         LightClassRecordCase{"file 5", 5, LightKind::kSpot, 3, true, false, false},
                                         LightClassRecordCase{"file 9", 9, LightKind::kSpot, 6, true, true, false},
                                         LightClassRecordCase{"line light, file 9", 9, LightKind::kLine, 6, true, true, true},
                                         LightClassRecordCase{"area light, file 9", 9, LightKind::kArea, 6, true,
                                                              true, false})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param) == kModelStreamText ? "Text" : "Binary") + "_" +
             std::to_string(info.index);
    });

class LightDamageTest : public StreamTest {
 protected:
  // A binary record of version 4 or 6 (the area normal left out), with the
  // given long as the line light's point count; cut bytes from its end.
  void Write(std::int16_t version, std::int32_t points, int cut) {
    // Empties the stream, so a case does not see bytes of the one before.
    Replace("");
    const short mode = kModelStreamBinary;
    const long field = ModelWriteLengthBegin(stream_, mode);
    ModelWriteShort(stream_, mode, version);
    ModelWriteChar(stream_, mode, 1);
    ModelWriteDouble(stream_, mode, 1);
    ModelWriteShort(stream_, mode, 42);  // attenuation out of the table
    ModelWriteChar(stream_, mode, 1);
    for (int i = 0; i < 3; ++i) ModelWriteDouble(stream_, mode, 1);
    ModelWriteLong(stream_, mode, points);
    // Six floats make two points of three coordinates, so a count of 2 fits the record while -1
    // and 100000000 contradict it.
    for (int i = 0; i < 6; ++i) ModelWriteFloat(stream_, mode, 1.f);
    ModelWriteChar(stream_, mode, 1);
    ModelWriteShort(stream_, mode, 2);
    ModelWriteLong(stream_, mode, 0);
    ModelWriteDouble(stream_, mode, 1);
    ModelWriteLong(stream_, mode, 4);
    ModelWriteString(stream_, mode, "");
    ModelWriteLengthEnd(stream_, mode, field);
    std::string bytes = Contents();
    // Cut after the length was written, so the length promises more bytes than the stream still
    // holds.
    bytes.resize(bytes.size() - static_cast<std::size_t>(cut));
    Replace(bytes);
  }
};

// Line-light counts are bounded by the record; cut records fail; a record
// this class cannot take whole is passed over by its length.
TEST_F(LightDamageTest, CountsAndCutsAreBoundedByTheRecord) {
  struct Case {
    const char* what;
    std::int16_t version;
    std::int32_t points;
    int cut;
    short expected;
  };
  const Case cases[] = {
      {"two points", 4, 2, 0, kEntKeep},
      {"a count far beyond the record", 4, 100000000, 0, kEntLoadFailed},
      {"a negative count", 4, -1, 0, kEntLoadFailed},
      {"cut inside the points", 4, 2, 9, kEntLoadFailed},
      {"version 0", 0, 2, 0, kEntSkip},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.version, c.points, c.cut);
    LightClass light;
    light.Header.SubType = LightKind::kLine;
    // Two kinds of refusal are told apart: kEntLoadFailed for a record that is damaged, and
    // kEntSkip for a version that the class does not take, whose content is left alone.
    EXPECT_EQ(light.LoadData(stream_, kModelStreamBinary), c.expected);
    if (c.expected == kEntKeep) {
      EXPECT_EQ(light.NumDispPts, 2);
      EXPECT_EQ(light.Block.Attenuation, 1) << "a code outside the table becomes 1";
    } else {
      // A failed load must not leave points behind, above all not a count without data.
      EXPECT_EQ(light.NumDispPts, 0);
    }
  }
  Write(8, 0, 0);
  LightClass newer;
  newer.Header.SubType = LightKind::kLine;
  EXPECT_EQ(newer.LoadData(stream_, kModelStreamBinary), kEntSkip) << "a newer version stays as it was read";
  // The record is the only thing in the stream, so stopping at the stream's end means that the
  // whole of it was passed over.
  const long at = std::ftell(stream_);
  std::fseek(stream_, 0, SEEK_END);
  EXPECT_EQ(at, std::ftell(stream_)) << "passed over by its length";
}

}  // namespace
