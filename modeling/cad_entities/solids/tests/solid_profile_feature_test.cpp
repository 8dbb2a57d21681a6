// Extrusions, revolves and path sweeps rebuilt from their linked profiles:
// the solid each mode makes, the profile ids the result keeps, and the
// failures that leave the old body (one report, or none for missing input).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/ProfileBodies.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidProfileFeatures.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "kernel/Primitives.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "testing/log_capture.h"

namespace {

constexpr double kSolidProfileFeaturePi = std::numbers::pi;
constexpr std::uint8_t kRevolve = 1, kSweep = 3, kExtrude = 4;

// A missing body or a failed measurement gives -1, which none of the expected volumes here can
// match.
double SolidProfileFeatureVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

// The entity must already hold a body, because the pointer is dereferenced without a check.
// ProfileModes gets here after asserting that the rebuild returned 1.
kern::Box BoxOf(EntData* e) {
  kern::Box box;
  EXPECT_TRUE(kern::BodyBox(*GetAcisEntity(e), false, box).ok());
  return box;
}

std::vector<int> SolidProfileFeatureIds(EntData* e, std::int16_t kind) {
  std::vector<int> ids;
  if (kern::Body* body = GetAcisEntity(e)) CollectTopologyIds(body, kind, ids);
  // Sorting makes the lists comparable whatever order the kernel visits the items in, and
  // std::includes in ProfileCarry requires sorted ranges.
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Counts the captured log lines that contain "message box", which is how these tests see a report
// to the user. A line counts once however often the text occurs in it.
int SolidProfileFeatureReports(const zoltest::LogCapture& log) {
  int n = 0;
  for (const std::string& line : log.Lines()) n += line.find("message box") != std::string::npos;
  return n;
}

// The corners of a square of side 10 and area 100, counterclockwise seen from +z. The first corner
// is not repeated at the end: callers close the outline with the wire's closed flag or by wrapping
// the index.
std::vector<Pt3D> SquareCorners(double cx, double cy, double z) {
  return {{cx - 5, cy - 5, z}, {cx + 5, cy - 5, z}, {cx + 5, cy + 5, z}, {cx - 5, cy + 5, z}};
}

class ProfileFeatureTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
  }
  void TearDown() override {
    // The curves borrow bodies owned by wires_, so their pointers are cleared before the base
    // teardown and before the wires are destroyed.
    for (CurveClass* curve : curves_) curve->kernelEntity = nullptr;
    SolidRebuildGroupsTable() = saved_;
    KernelDocumentTest::TearDown();
  }

 public:
  // This and the builders below are public because the free functions and the lambdas in the
  // parameter tables call them from outside the class.
  SolidClass* Block(const kern::Pt& low, const kern::Pt& high) { return BlockSolid(low, high); }
  // A listed solid holding the sheet body, with fresh ids.
  EntData* Sheet(double cx, double cy, double z = 0) {
    auto* holder = new SolidClass;
    // The outline wire is a temporary that lives until the end of this statement, long enough to
    // be covered. release() gives up the sheet's ownership to the holder, unlike Curve(), where
    // wires_ stays the owner.
    ReplaceAcisEntity(holder, CoverProfileWire(MakePolylineWire(SquareCorners(cx, cy, z), true).get(), {0, 0, 1})
                                  .release(),
                      1);
    list_.Append(holder);
    return holder;
  }
  // A listed curve whose kernel edges are the wire's.
  EntData* Curve(kern::BodyPtr wire) {
    auto* curve = new CurveClass;
    curve->kernelEntity = wire.get();
    // The raw pointer was taken on the line above because the move empties `wire`. It stays valid
    // when the vector grows, since the bodies themselves do not move.
    wires_.push_back(std::move(wire));
    curves_.push_back(curve);
    list_.Append(curve);
    return curve;
  }
  EntData* Outline(double cx, double cy) { return Curve(MakePolylineWire(SquareCorners(cx, cy, 0), true)); }
  EntData* Line(const Pt3D& a, const Pt3D& b) { return Curve(MakePolylineWire({a, b}, false)); }
  SolidClass* Feature(std::uint8_t subtype, std::uint8_t link, const std::vector<EntData*>& sources) {
    auto* solid = new SolidClass;
    solid->Header.SubType = subtype;
    list_.Append(solid);
    // Sources are linked in the order given, so callers put the profile first and the target, axis
    // line or path pieces after it.
    for (EntData* source : sources) LINK_AddLink(source, solid, link, 0, 0);
    return solid;
  }
  // The feature already holds a body that failures must leave.
  void GiveABody(SolidClass* feature) {
    // A unit cube with volume 1. The failure tests recognise the untouched old body by that
    // volume, which differs from what a successful feature here would have.
    SolidClass* old = BlockSolid({50, 0, 0}, {51, 1, 1});
    CopyAcisEntity(old, feature, 1);
  }


 protected:
  SolidRebuildGroups saved_;
  std::vector<kern::BodyPtr> wires_;
  std::vector<CurveClass*> curves_;
};

// The rows are built before any fixture exists, so each holds a function that makes its feature
// later, inside the fixture of the running test.
struct ModeRow {
  const char* name;
  std::function<SolidClass*(ProfileFeatureTest&)> make;
  double volume;
  double tolerance;
  double lowZ, highZ;  // the result's extent along z
};

class ProfileModes : public ProfileFeatureTest, public testing::WithParamInterface<ModeRow> {};

TEST_P(ProfileModes, Rebuild) {
  const ModeRow& row = GetParam();
  SolidClass* feature = row.make(*this);
  // Capture starts after the feature is made, so the count below covers the rebuild and not the
  // setup.
  zoltest::LogCapture log;
  ASSERT_EQ(RebuildProfileOperation(feature), 1);
  EXPECT_EQ(SolidProfileFeatureReports(log), 0);
  EXPECT_NEAR(SolidProfileFeatureVolume(feature), row.volume, row.tolerance);
  const kern::Box box = BoxOf(feature);
  EXPECT_NEAR(box.low.z, row.lowZ, 1e-3);
  EXPECT_NEAR(box.high.z, row.highZ, 1e-3);
}

// The distance goes to params[0], the direction to params[4] to [6], and the two options to S1 and
// S2. The direction need not have unit length: in the slanted row, {1, 0, 1} with distance 10
// rises 10 / sqrt(2), about 7.07, so the square of area 100 gives a volume of about 707. A target
// is linked after the profile.
SolidClass* Extruding(ProfileFeatureTest& t, EntData* profile, double distance, std::int16_t option0,
                      std::int16_t option1, const Pt3D& direction = {0, 0, 1}, EntData* target = nullptr) {
  std::vector<EntData*> sources{profile};
  if (target) sources.push_back(target);
  SolidClass* s = t.Feature(kExtrude, LINK_SOLID_EXTRUDE_VEC, sources);
  s->data.params[0] = distance;
  s->data.params[4] = direction.x;
  s->data.params[5] = direction.y;
  s->data.params[6] = direction.z;
  s->data.S1 = option0;
  s->data.S2 = option1;
  return s;
}

// The path is two lines joined at z = 5, 10 long in total, so a square of area 100 sweeps to 1000.
// With placement 1 the profile is swept from where it stands; with 0 it is brought to the start of
// the path, which is why the sheet made at (40, 40, 30) still yields a solid from z = 0 to 10.
SolidClass* Sweeping(ProfileFeatureTest& t, EntData* profile, double twist, std::int16_t placement) {
  SolidClass* s =
      t.Feature(kSweep, LINK_SOLID_SWEEP_PATH, {profile, t.Line({0, 0, 0}, {0, 0, 5}), t.Line({0, 0, 5}, {0, 0, 10})});
  s->data.params[0] = twist;
  s->data.S1 = placement;
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ProfileModes,
    testing::Values(
        ModeRow{"extrude_outline", [](ProfileFeatureTest& t) { return Extruding(t, t.Outline(0, 0), 10, 0, 0); },
                1000, 1e-6, 0, 10},
        ModeRow{"extrude_outline_to_the_other_side",
                [](ProfileFeatureTest& t) { return Extruding(t, t.Outline(0, 0), 10, 0, 2); }, 1000, 1e-6, -10, 0},
        ModeRow{"extrude_outline_drafted",
                [](ProfileFeatureTest& t) {
                  SolidClass* s = Extruding(t, t.Outline(0, 0), 10, 0, 0);
                  // The draft is given in degrees. A slope of 0.1 over a height of 10 moves each
                  // side in by 1, so the square shrinks from 10 to 8. The frustum formula 10 / 3 *
                  // (100 + 64 + sqrt(100 * 64)) then gives about 813.3.
                  s->data.params[1] = std::atan(0.1) * 180 / kSolidProfileFeaturePi;
                  return s;
                },
                10.0 / 3 * (100 + 64 + 80), 1e-4, 0, 10},
        ModeRow{"extrude_sheet_face",
                [](ProfileFeatureTest& t) { return Extruding(t, t.Sheet(0, 0), 5, 0, 0, {0, 0, -1}); }, 500, 1e-6,
                -5, 0},
        ModeRow{"extrude_a_face_of_a_solid_grows_it",
                [](ProfileFeatureTest& t) {
                  SolidClass* block = t.Block({0, 0, 0}, {10, 10, 10});
                  kern::Pt n;
                  // The extrusion follows the normal of the block's first face, adding 100 * 5 =
                  // 500 to the block's 1000. The row's z extent stays 0 to 10, which holds only if
                  // that first face is a side of the block; a top or bottom face would stretch it
                  // to 15.
                  EXPECT_TRUE(kern::PlanarFaceNormal(kern::Faces(*GetAcisEntity(block)).front(), n).ok());
                  return Extruding(t, block, 5, 0, 0, {n.x, n.y, n.z});
                },
                1500, 1e-6, 0, 10},
        ModeRow{"extrude_up_to_a_face",
                [](ProfileFeatureTest& t) {
                  EntData* target = t.Sheet(0, 0, 7);
                  SolidClass* s = Extruding(t, t.Sheet(0, 0), 1, 0, 0, {0, 0, 1}, target);
                  // The id of the target's face selects where the extrusion stops. The target
                  // sheet lies at z = 7, so the volume is 100 * 7 = 700; the distance of 1 passed
                  // above would have given 100, which shows that the face decides the length.
                  s->data.params[2] = SolidProfileFeatureIds(target, kIdFaces).front();
                  return s;
                },
                700, 1e-6, 0, 7},
        ModeRow{"profile_by_distance", [](ProfileFeatureTest& t) { return Extruding(t, t.Sheet(0, 0), 10, 1, 0); },
                1000, 1e-6, 0, 10},
        ModeRow{"profile_against_its_direction",
                [](ProfileFeatureTest& t) { return Extruding(t, t.Sheet(0, 0), 10, 1, 0, {0, 0, -1}); }, 1000, 1e-6,
                -10, 0},
        ModeRow{"profile_along_a_slanted_direction",
                [](ProfileFeatureTest& t) { return Extruding(t, t.Sheet(0, 0), 10, 1, 2, {1, 0, 1}); },
                1000 / std::sqrt(2.0), 1e-6, 0, 10 / std::sqrt(2.0)},
        ModeRow{"profile_up_to_a_body",
                [](ProfileFeatureTest& t) {
                  // With option 3 the linked body sets the length. Its underside is at z = 6 and
                  // reaches beyond the square on every side, so the result is 100 * 6 = 600 and
                  // not the 100 that the distance of 1 would give.
                  return Extruding(t, t.Sheet(0, 0), 1, 1, 3, {0, 0, 1}, t.Block({-20, -20, 6}, {20, 20, 8}));
                },
                600, 1e-4, 0, 6},
        ModeRow{"profile_symmetric", [](ProfileFeatureTest& t) { return Extruding(t, t.Sheet(0, 0), 10, 1, 4); },
                1000, 1e-6, -5, 5},
        ModeRow{"revolve_about_the_defining_points",
                [](ProfileFeatureTest& t) {
                  SolidClass* s = t.Feature(kRevolve, LINK_SOLID_LATHE_AXIS, {t.Sheet(20, 0)});
                  // The axis comes from the feature's own two points, the y axis here. The volume
                  // is the area times the path of the centre: 100 * 2 * pi * 20, about 12566. The
                  // square spans x = 15 to 25, so a full turn reaches 25 both ways along z.
                  const Pt3D axis[2] = {{0, 0, 0}, {0, 1, 0}};
                  s->AssignPoints(axis, 2);
                  s->data.params[0] = 360;
                  return s;
                },
                2 * kSolidProfileFeaturePi * 20 * 100, 1e-3, -25, 25},
        ModeRow{"revolve_about_an_axis_line",
                [](ProfileFeatureTest& t) {
                  SolidClass* s = t.Feature(kRevolve, LINK_SOLID_LATHE_AXIS,
                                            {t.Outline(20, 0), t.Line({0, 0, 0}, {0, 1, 0})});
                  // No points are assigned here, so the axis comes from the line linked after the
                  // outline. A positive turn about +y carries +x towards -z, hence the extent from
                  // -25 to 0, and a quarter turn gives a quarter of the full volume, about 3142.
                  s->data.params[0] = 90;
                  return s;
                },
                kSolidProfileFeaturePi / 2 * 20 * 100, 1e-3, -25, 0},
        ModeRow{"sweep_in_place", [](ProfileFeatureTest& t) { return Sweeping(t, t.Sheet(0, 0), 0, 1); }, 1000,
                1e-4, 0, 10},
        ModeRow{"sweep_placed_at_the_path_start",
                [](ProfileFeatureTest& t) { return Sweeping(t, t.Sheet(40, 40, 30), 0, 0); }, 1000, 1e-4, 0, 10},
        ModeRow{"sweep_outline_twisted", [](ProfileFeatureTest& t) { return Sweeping(t, t.Outline(0, 0), 90, 0); },
                1000, 5, 0, 10}),
    [](const testing::TestParamInfo<ModeRow>& info) { return info.param.name; });

// The profile's face and edge ids are kept where the sweep starts, and a
// rebuild gives every item the id it had.
struct CarryRow {
  const char* name;
  std::function<SolidClass*(ProfileFeatureTest&, EntData* sheet)> make;
};

class ProfileCarry : public ProfileFeatureTest, public testing::WithParamInterface<CarryRow> {};

TEST_P(ProfileCarry, KeepsTheProfilesIds) {
  // Centred at x = 20, the sheet stays clear of the y axis that the revolve row turns about.
  EntData* sheet = Sheet(20, 0);
  SolidClass* feature = GetParam().make(*this, sheet);
  ASSERT_EQ(RebuildProfileOperation(feature), 1);
  for (std::int16_t kind : {kIdFaces, kIdEdges}) {
    const std::vector<int> before = SolidProfileFeatureIds(sheet, kind);
    const std::vector<int> after = SolidProfileFeatureIds(feature, kind);
    ASSERT_FALSE(before.empty());
    // The profile's ids must be among the result's ids, not equal to them: the sides made by the
    // sweep add more, which the next check confirms.
    EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end())) << kind;
    EXPECT_GT(after.size(), before.size()) << "the swept items have ids of their own";
  }
  const std::vector<int> faces = SolidProfileFeatureIds(feature, kIdFaces), edges = SolidProfileFeatureIds(feature, kIdEdges);
  // The second rebuild runs on a feature that already has a body. The lists must match exactly,
  // since anything that refers to a face or edge by id would otherwise lose it or find another
  // one.
  ASSERT_EQ(RebuildProfileOperation(feature), 1);
  EXPECT_EQ(SolidProfileFeatureIds(feature, kIdFaces), faces);
  EXPECT_EQ(SolidProfileFeatureIds(feature, kIdEdges), edges);
}

INSTANTIATE_TEST_SUITE_P(
    Carry, ProfileCarry,
    testing::Values(CarryRow{"extrude",
                             [](ProfileFeatureTest& t, EntData* sheet) { return Extruding(t, sheet, 10, 0, 0); }},
                    CarryRow{"revolve",
                             [](ProfileFeatureTest& t, EntData* sheet) {
                               SolidClass* s = t.Feature(kRevolve, LINK_SOLID_LATHE_AXIS, {sheet});
                               const Pt3D axis[2] = {{0, 0, 0}, {0, 1, 0}};
                               s->AssignPoints(axis, 2);
                               // After half a turn the start of the solid is still an open end
                               // with a face on it. A full turn would close the ring on itself,
                               // leaving no end face where the profile stood.
                               s->data.params[0] = 180;
                               return s;
                             }},
                    CarryRow{"sweep", [](ProfileFeatureTest& t, EntData* sheet) { return Sweeping(t, sheet, 0, 0); }}),
    [](const testing::TestParamInfo<CarryRow>& info) { return info.param.name; });

// Failures: 0, the old body kept, and as many reports as the row says.
struct SolidProfileFeatureFailureRow {
  const char* name;
  // The function returns the operation's result and hands the feature back through the reference,
  // so the test can still inspect the body after the failure.
  std::function<short(ProfileFeatureTest&, SolidClass*& feature)> run;
  int reports;
};

class ProfileFailures : public ProfileFeatureTest, public testing::WithParamInterface<SolidProfileFeatureFailureRow> {};

TEST_P(ProfileFailures, KeepTheOldBody) {
  SolidClass* feature = nullptr;
  // Unlike in ProfileModes, capture begins before the feature is made, so a report raised during
  // the setup would count against the row too.
  zoltest::LogCapture log;
  EXPECT_EQ(GetParam().run(*this, feature), 0);
  EXPECT_EQ(SolidProfileFeatureReports(log), GetParam().reports);
  // Stops here if a row never set its feature; the volume check after it needs one.
  ASSERT_TRUE(feature);
  EXPECT_NEAR(SolidProfileFeatureVolume(feature), 1, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ProfileFailures,
    testing::Values(
        SolidProfileFeatureFailureRow{"extrude_without_length",
                   [](ProfileFeatureTest& t, SolidClass*& f) {
                     // The profile is fine but the distance is 0. This is an invalid value, not a
                     // missing input, so one report is expected.
                     f = Extruding(t, t.Outline(0, 0), 0, 0, 0);
                     t.GiveABody(f);
                     return RebuildProfileOperation(f);
                   },
                   1},
        SolidProfileFeatureFailureRow{"extrude_without_profile",
                   [](ProfileFeatureTest& t, SolidClass*& f) {
                     f = t.Feature(kExtrude, LINK_SOLID_EXTRUDE_VEC, {});
                     t.GiveABody(f);
                     return RebuildProfileOperation(f);
                   },
                   0},
        SolidProfileFeatureFailureRow{"symmetric_half_missing",
                   [](ProfileFeatureTest& t, SolidClass*& f) {
                     f = t.Feature(kExtrude, LINK_SOLID_EXTRUDE_VEC, {});
                     f->data.params[0] = 10;
                     f->data.S2 = 4;
                     t.GiveABody(f);
                     // The sheet is passed straight to ExtrudeProfile while the feature itself has
                     // no linked source. With S2 at 4 this must fail with one report, in contrast
                     // to the row above, where the rebuild finds no profile and stays silent.
                     return ExtrudeProfile(f, t.Sheet(0, 0));
                   },
                   1},
        SolidProfileFeatureFailureRow{"profile_up_to_no_body",
                   [](ProfileFeatureTest& t, SolidClass*& f) {
                     // The target is a solid that was never given a body, so there is nothing to
                     // stop the extrusion at. It does not fall back to the distance of 1: the old
                     // body has to stay.
                     f = Extruding(t, t.Sheet(0, 0), 1, 1, 3, {0, 0, 1}, t.Feature(0, 0, {}));
                     t.GiveABody(f);
                     return RebuildProfileOperation(f);
                   },
                   1},
        SolidProfileFeatureFailureRow{"revolve_drafted_square_to_the_axis",
                   [](ProfileFeatureTest& t, SolidClass*& f) {
                     f = t.Feature(kRevolve, LINK_SOLID_LATHE_AXIS, {t.Sheet(20, 0)});
                     f->data.params[0] = 90;
                     // A draft of 270 degrees points square to the direction of travel, where the
                     // tangent has no finite value, so no narrowing can be worked out from it. The
                     // angle of turn is valid, and the failure is expected without a report.
                     f->data.params[1] = 270;
                     t.GiveABody(f);
                     return AcisRevolveProfile(t.Sheet(20, 0), {0, 1, 0}, {0, 0, 0}, f);
                   },
                   0},
        SolidProfileFeatureFailureRow{"sweep_without_path",
                   [](ProfileFeatureTest& t, SolidClass*& f) {
                     // The profile is linked but no path piece follows it, which counts as missing
                     // input and is not reported.
                     f = t.Feature(kSweep, LINK_SOLID_SWEEP_PATH, {t.Sheet(0, 0)});
                     t.GiveABody(f);
                     return RebuildProfileOperation(f);
                   },
                   0}),
    [](const testing::TestParamInfo<SolidProfileFeatureFailureRow>& info) { return info.param.name; });

// A drafted revolve narrows the square as its centre travels the quarter
// circle of radius 20: the offset square's area integrated along the path.
TEST_F(ProfileFeatureTest, ADraftedRevolveNarrowsAlongItsTurn) {
  SolidClass* f = Feature(kRevolve, LINK_SOLID_LATHE_AXIS, {Sheet(20, 0)});
  f->data.params[0] = 90;
  f->data.params[1] = 5;
  zoltest::LogCapture log;
  // The axis is given as a direction and then a point on it, here +y through the origin. The
  // profile is passed directly, so this second sheet is the one revolved and not the one linked to
  // the feature.
  ASSERT_EQ(AcisRevolveProfile(Sheet(20, 0), {0, 1, 0}, {0, 0, 0}, f), 1);
  EXPECT_EQ(SolidProfileFeatureReports(log), 0);
  // k is how far each side moves in per radian: 20 of arc times tan 5 degrees, about 1.75. The
  // side at angle a is 10 - 2ka, and 20 * (10 - 2ka)^2 integrated from 0 to t gives the expression
  // below. It comes to about 1731, against 3142 without the draft, and the side ends at about 4.5.
  // It must stay positive, which limits the draft and the turn that can be used here.
  const double k = 20 * std::tan(5 * kSolidProfileFeaturePi / 180), t = kSolidProfileFeaturePi / 2;
  const double expected = 80 * (25 * t - 5 * k * t * t + k * k * t * t * t / 3);
  EXPECT_NEAR(SolidProfileFeatureVolume(f), expected, 0.005 * expected);
}

// A composite polygon stands for its members joined end to end, however
// many there are.
TEST_F(ProfileFeatureTest, ACompositePolygonIsSweptAsTheOutlineOfItsMembers) {
  constexpr int kMembers = 240;
  auto* polygon = new CurveClass;
  polygon->Header.Kind = EntKind::kPolygon;
  polygon->Header.SubType = kCompositePolygonSubtype;
  list_.Append(polygon);
  std::vector<Pt3D> corners;
  for (int i = 0; i < kMembers; ++i) {
    const double a = 2 * kSolidProfileFeaturePi * i / kMembers;
    corners.push_back({10 * std::cos(a), 10 * std::sin(a), 0});
  }
  // The index wraps, so the last member runs from corner 239 back to corner 0. Without that the
  // outline would stay open.
  for (int i = 0; i < kMembers; ++i)
    LINK_AddLink(Line(corners[i], corners[(i + 1) % kMembers]), polygon, LINK_POLYGON, 0, 0);
  SolidClass* feature = Sweeping(*this, polygon, 0, 1);
  ASSERT_EQ(RebuildProfileOperation(feature), 1);
  // The area of a regular polygon with 240 corners on a circle of radius 10, n / 2 * r^2 * sin(2 *
  // pi / n), is about 314.12, so the volume over the path of 10 is about 3141.2. The tolerance is
  // tight enough to tell it from a true cylinder, at about 3141.6.
  const double area = kMembers / 2.0 * 100 * std::sin(2 * kSolidProfileFeaturePi / kMembers);
  EXPECT_NEAR(SolidProfileFeatureVolume(feature), area * 10, 1e-6);
  // Each member's side along each of the path's two curves, and the ends.
  EXPECT_EQ(kern::Faces(*GetAcisEntity(feature)).size(), static_cast<size_t>(2 * kMembers + 2));
}

// Curves joined into a flat outline are covered into a sheet; curves that
// do not close are told once and leave the target as it was.
TEST_F(ProfileFeatureTest, CurvesAreCoveredIntoASheet) {
  const std::vector<Pt3D> c = SquareCorners(0, 0, 0);
  std::vector<EntData*> sides;
  for (int i = 0; i < 4; ++i) sides.push_back(Line(c[i], c[(i + 1) % 4]));
  auto* target = new SolidClass;
  list_.Append(target);
  // Success returns 4, the number of curves passed in, while failure below returns 0.
  ASSERT_EQ(CoverCurvesToSheet(sides, target), 4);
  ASSERT_EQ(kern::Faces(*GetAcisEntity(target)).size(), 1u);
  // Drops the side from corner 3 back to corner 0, so the three left are joined but do not close.
  sides.pop_back();
  // This target starts with a body of volume 1, so the last check can tell whether the failed
  // cover replaced it.
  SolidClass* kept = Block({0, 0, 0}, {1, 1, 1});
  zoltest::LogCapture log;
  EXPECT_EQ(CoverCurvesToSheet(sides, kept), 0);
  EXPECT_EQ(SolidProfileFeatureReports(log), 1);
  EXPECT_NEAR(SolidProfileFeatureVolume(kept), 1, 1e-9);
}

// A sweep up to a target that has no body fails: the old body stays and
// the failure is told once.
TEST_F(ProfileFeatureTest, ASweepUpToATargetWithoutABodyFailsOnce) {
  auto* target = new SolidClass;
  list_.Append(target);
  // The feature has no links because the profile, the path and the target are all passed directly
  // in the call below. That path is valid, which leaves the empty target as the cause of the
  // failure.
  SolidClass* feature = Feature(kSweep, LINK_SOLID_SWEEP_PATH, {});
  feature->data.S2 = 2;
  GiveABody(feature);
  zoltest::LogCapture log;
  EXPECT_EQ(AcisSweepAlongPath(Sheet(0, 0), {Line({0, 0, 0}, {0, 0, 10})}, feature, nullptr, target), 0);
  EXPECT_EQ(SolidProfileFeatureReports(log), 1);
  EXPECT_NEAR(SolidProfileFeatureVolume(feature), 1, 1e-9);
}

// A failed rebuild marks the solid as failed and keeps its body.
TEST_F(ProfileFeatureTest, AFailedRebuildIsMarkedAndKeepsTheBody) {
  // The zero distance makes the rebuild fail while the linked outline stays usable, so setting the
  // distance later is enough to mend the feature.
  SolidClass* feature = Extruding(*this, Outline(0, 0), 0, 0, 0);
  GiveABody(feature);
  zoltest::LogCapture log;
  // The mark is checked after the solid's own Rebuild(), whereas the tables above call
  // RebuildProfileOperation directly and look at the result and the body.
  EXPECT_EQ(feature->Rebuild(), 0);
  EXPECT_EQ(SolidProfileFeatureReports(log), 1);
  EXPECT_EQ(feature->data.rebuildState, SolidData::kRebuildFailed);
  EXPECT_NEAR(SolidProfileFeatureVolume(feature), 1, 1e-9);
  // Mended, it builds again and is no longer marked.
  feature->data.params[0] = 10;
  EXPECT_EQ(feature->Rebuild(), 1);
  EXPECT_NE(feature->data.rebuildState, SolidData::kRebuildFailed);
  // The new solid has replaced the old unit cube: 100 * 10 = 1000.
  EXPECT_NEAR(SolidProfileFeatureVolume(feature), 1000, 1e-6);
}

}  // namespace

namespace {

// A sketch holds its plane and a point besides its four lines: the lines
// alone are its profile, which extrudes, revolves and sweeps like any
// closed outline.
TEST_F(ProfileFeatureTest, AClosedSketchExtrudesRevolvesAndSweeps) {
  const auto sketchedSquare = [this] {
    auto* sketch = new SolidClass;
    sketch->Header.SubType = kSolidSubtypeSketchSolid;
    list_.Append(sketch);
    auto* plane = new EntData;
    plane->Header.SetKind(EntKind::kSurface);
    list_.Append(plane);
    // The plane and the point are linked ahead of the lines, so the profile cannot be found by
    // taking the first linked entities; the ones that are not curves have to be passed over.
    LINK_AddLink(plane, sketch, LINK_SKETCH, 0, 1);
    // The square is centred at x = 20 to keep it off the y axis used by the revolve row. The sweep
    // row leaves it there with placement 1, although its path runs along x = 0.
    const std::vector<Pt3D> c = SquareCorners(20, 0, 0);
    auto* point = new EntData;
    point->Header.SetKind(EntKind::kPoint);
    point->AssignPoints(&c[0], 1);
    list_.Append(point);
    LINK_AddLink(point, sketch, LINK_SKETCH, 0, 2);
    for (int i = 0; i < 4; ++i) LINK_AddLink(Line(c[i], c[(i + 1) % 4]), sketch, LINK_SKETCH, 0, 2);
    return sketch;
  };
  // These rows are built inside the running test, so their functions can capture the fixture. The
  // square's area of 100 gives 400 for a height of 4, 1000 along the path of 10, and about 12566
  // for the full turn at radius 20.
  const struct {
    const char* name;
    std::function<SolidClass*(EntData*)> feature;
    double volume;
  } rows[] = {
      {"extrude", [this](EntData* s) { return Extruding(*this, s, 4, 0, 0); }, 400},
      {"extrude as the tool sets it", [this](EntData* s) { return Extruding(*this, s, 4, 1, 0); }, 400},
      {"revolve",
       [this](EntData* s) {
         SolidClass* f = Feature(kRevolve, LINK_SOLID_LATHE_AXIS, {s, Line({0, 0, 0}, {0, 10, 0})});
         f->data.params[0] = 360;
         return f;
       },
       100 * 2 * kSolidProfileFeaturePi * 20},
      {"sweep", [this](EntData* s) { return Sweeping(*this, s, 0, 1); }, 1000},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Every row gets a sketch of its own, so no feature shares its profile with an earlier one.
    SolidClass* feature = row.feature(sketchedSquare());
    zoltest::LogCapture log;
    ASSERT_EQ(RebuildProfileOperation(feature), 1);
    EXPECT_EQ(SolidProfileFeatureReports(log), 0);
    // The tolerance is relative, a thousandth of the expected volume, because the rows range from
    // 400 to about 12566.
    EXPECT_NEAR(SolidProfileFeatureVolume(feature), row.volume, 1e-3 * row.volume);
  }
}

}  // namespace
