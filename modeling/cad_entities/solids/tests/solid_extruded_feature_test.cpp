// Extruded cuts and bosses rebuilt on a block from a square profile: by
// depth in each direction mode, up to a face of the base, with a draft; and
// the failures that keep the feature's old body.
#include <gtest/gtest.h>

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
#include "cad_entities/solids/SolidExtrudedFeatures.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "testing/log_capture.h"

namespace {

// The untouched base holds 4000; the expected volumes below are this plus or minus what the
// feature adds or removes.
constexpr double kSolidExtrudedFeatureBlock = 20 * 20 * 10;
// The rows give the draft in degrees, while the frustum formula needs its tangent, so the angle is
// converted to radians here.
const double kTan10 = std::tan(10 * std::numbers::pi / 180);

// Returns -1 when there is no body or it cannot be measured, a value no expected volume comes
// near, so a missing body fails the comparison.
double SolidExtrudedFeatureVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

// Counts the captured log lines that mention a message box; a line counts once however often the
// text occurs in it.
int SolidExtrudedFeatureReports(const zoltest::LogCapture& log) {
  int n = 0;
  for (const std::string& line : log.Lines()) n += line.find("message box") != std::string::npos;
  return n;
}

// A 4 by 4 square about (10, 10), counterclockwise seen from +z.
std::vector<Pt3D> Square(double z) { return {{8, 8, z}, {12, 8, z}, {12, 12, z}, {8, 12, z}}; }

// The square frustum of side 4 narrowing by the draft over the height.
double SolidExtrudedFeatureFrustum(double height, double tanDraft) {
  // The general formula divides by the tangent, so the straight prism needs its own case.
  if (tanDraft == 0) return 16 * height;
  // The side shrinks on both edges, hence the factor 2. Integrating the squared side over the
  // height gives (4³ - top³) / (6 tan). For height 3 and 10 degrees, top is about 2.94 and the
  // volume about 36.4, against 48 without draft.
  const double top = 4 - 2 * height * tanDraft;
  return (64 - top * top * top) / (6 * tanDraft);
}

// Builds the inputs of an extruded feature around a 20 by 20 by 10 block. The helpers are public
// because the table rows are lambdas outside the class that receive the fixture by reference.
class ExtrudedTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    // InstallSolidOperations writes into the global table itself, so the copy must come first for
    // TearDown to have something to restore.
    saved_ = SolidRebuildGroupsTable();
    InstallSolidOperations(SolidRebuildGroupsTable());
    base = BlockSolid({0, 0, 0}, {20, 20, 10});
  }
  void TearDown() override {
    // The wires belong to wires_, and the curves hold bare pointers to them. Clearing these first
    // means that no curve still refers to a wire when the base fixture tears down its entities.
    for (CurveClass* curve : curves_) curve->kernelEntity = nullptr;
    SolidRebuildGroupsTable() = saved_;
    KernelDocumentTest::TearDown();
  }

 public:
  // Makes a curve entity whose shape is the closed square at height z. The body stays owned by
  // wires_; growth of that vector moves only the owning pointers, so the address stored in the
  // curve stays valid.
  EntData* Outline(double z) {
    auto* curve = new CurveClass;
    wires_.push_back(MakePolylineWire(Square(z), true));
    curve->kernelEntity = wires_.back().get();
    curves_.push_back(curve);
    list_.Append(curve);
    return curve;
  }
  // Makes the same square as a covered face facing +z. Here the holder solid receives the body
  // through release(), unlike Outline, where the fixture keeps it.
  EntData* Sheet(double z) {
    auto* holder = new SolidClass;
    ReplaceAcisEntity(holder, CoverProfileWire(MakePolylineWire(Square(z), true).get(), {0, 0, 1}).release(), 1);
    list_.Append(holder);
    return holder;
  }
  // Links the base first and the profile second, both with the same kind. A null profile leaves
  // only the base link, which is how the no_profile row is made. The zero in auxId1 means the
  // depth applies; rows that extrude up to a face overwrite it with a face id.
  SolidClass* Feature(std::uint8_t subtype, EntData* profile, std::int16_t mode, double depth, double draft) {
    auto* f = new SolidClass;
    f->Header.SubType = subtype;
    f->data.S1 = mode;
    f->data.params[0] = depth;
    f->data.params[1] = draft;
    f->data.auxId1 = 0;
    list_.Append(f);
    const std::uint8_t link = subtype == ExtrudedSubtype::kCut ? LINK_SOLID_CUTOUT : LINK_SOLID_ADDON;
    LINK_AddLink(base, f, link, 0, 0);
    if (profile) LINK_AddLink(profile, f, link, 0, 0);
    return f;
  }
  // Writes the direction into params[4] to params[6], the same three values the Rebuild test reads
  // back as the stored direction.
  void Store(SolidClass* f, const Pt3D& d) {
    f->data.params[4] = d.x;
    f->data.params[5] = d.y;
    f->data.params[6] = d.z;
  }
  // Finds the base's face whose normal points down, with -0.99 instead of -1 to allow for
  // rounding, and returns its topology id, or -1 when no face qualifies.
  int BottomFaceId() {
    for (const kern::Ref& face : kern::Faces(*GetAcisEntity(base))) {
      kern::Pt n;
      if (kern::PlanarFaceNormal(face, n).ok() && n.z < -0.99) return GetTopologyId(face);
    }
    return -1;
  }
  // Copies a unit cube, set well away from the base, into the feature. Its volume of 1 makes it
  // easy to tell from any result of a rebuild.
  void GiveABody(SolidClass* feature) {
    SolidClass* old = BlockSolid({50, 0, 0}, {51, 1, 1});
    CopyAcisEntity(old, feature, 1);
  }

  SolidClass* base = nullptr;

 protected:
  SolidRebuildGroups saved_;
  std::vector<kern::BodyPtr> wires_;
  std::vector<CurveClass*> curves_;
};

// make runs inside the test because entities can only be created once the fixture's document is
// set up. modeAfter and stored are the direction mode and direction expected after the rebuild.
struct ExtrudedRow {
  const char* name;
  std::function<SolidClass*(ExtrudedTest&)> make;
  double volume;
  std::int16_t modeAfter;
  Pt3D stored;
};

class ExtrudedRows : public ExtrudedTest, public testing::WithParamInterface<ExtrudedRow> {};

TEST_P(ExtrudedRows, Rebuild) {
  const ExtrudedRow& row = GetParam();
  SolidClass* feature = row.make(*this);
  // Capture starts after the feature is made, so only messages from the rebuild itself are
  // counted.
  zoltest::LogCapture log;
  ASSERT_EQ(RebuildFeatureOperation(feature), 1);
  EXPECT_EQ(SolidExtrudedFeatureReports(log), 0);
  EXPECT_NEAR(SolidExtrudedFeatureVolume(feature), row.volume, 1e-3);
  EXPECT_NEAR(SolidExtrudedFeatureVolume(base), kSolidExtrudedFeatureBlock, 1e-6) << "the base is not changed";
  // A rebuild that takes its direction from the profile's normal stores it and switches the mode:
  // 1 and 2 become 0, 3 becomes 4, while 0 and 4 stay as they were.
  EXPECT_EQ(feature->data.S1, row.modeAfter);
  EXPECT_NEAR(feature->data.params[4], row.stored.x, 1e-9);
  EXPECT_NEAR(feature->data.params[5], row.stored.y, 1e-9);
  EXPECT_NEAR(feature->data.params[6], row.stored.z, 1e-9);
}

const Pt3D kSolidExtrudedFeatureUp{0, 0, 1}, kSolidExtrudedFeatureDown{0, 0, -1};

// The square covers 16, so depth 3 is worth 48. Mode 2 reverses the +z normal and cuts down into
// the block: 4000 - 48. Mode 1 goes up from the top face and meets no material. Mode 3 stores +z
// yet still removes 48, because the profile is first moved back by the depth and then swept from 7
// up to 10.
INSTANTIATE_TEST_SUITE_P(
    Modes, ExtrudedRows,
    testing::Values(
        ExtrudedRow{"cut_negated_normal",
                    [](ExtrudedTest& t) { return t.Feature(218, t.Outline(10), 2, 3, 0); }, kSolidExtrudedFeatureBlock - 48, 0, kSolidExtrudedFeatureDown},
        ExtrudedRow{"cut_normal_away_removes_nothing",
                    [](ExtrudedTest& t) { return t.Feature(218, t.Outline(10), 1, 3, 0); }, kSolidExtrudedFeatureBlock, 0, kSolidExtrudedFeatureUp},
        ExtrudedRow{"cut_normal_then_stored_moves_back",
                    [](ExtrudedTest& t) { return t.Feature(218, t.Outline(10), 3, 3, 0); }, kSolidExtrudedFeatureBlock - 48, 4, kSolidExtrudedFeatureUp},
        ExtrudedRow{"cut_stored_sheet",
                    [](ExtrudedTest& t) {
                      SolidClass* f = t.Feature(218, t.Sheet(10), 4, 3, 0);
                      t.Store(f, kSolidExtrudedFeatureUp);
                      return f;
                    },
                    kSolidExtrudedFeatureBlock - 48, 4, kSolidExtrudedFeatureUp},
        ExtrudedRow{"cut_stored_direction_kept",
                    [](ExtrudedTest& t) {
                      SolidClass* f = t.Feature(218, t.Outline(10), 0, 4, 0);
                      // The vector has length 2, but depth 4 still removes 16 * 4 = 64: only its
                      // direction counts. The rebuild must also leave it stored as given, not
                      // scaled to unit length.
                      t.Store(f, {0, 0, -2});
                      return f;
                    },
                    kSolidExtrudedFeatureBlock - 64, 0, {0, 0, -2}},
        ExtrudedRow{"cut_with_draft",
                    [](ExtrudedTest& t) { return t.Feature(218, t.Outline(10), 2, 3, 10); },
                    kSolidExtrudedFeatureBlock - SolidExtrudedFeatureFrustum(3, kTan10), 0, kSolidExtrudedFeatureDown},
        ExtrudedRow{"boss_by_depth", [](ExtrudedTest& t) { return t.Feature(219, t.Outline(10), 1, 5, 0); },
                    kSolidExtrudedFeatureBlock + 80, 0, kSolidExtrudedFeatureUp},
        ExtrudedRow{"boss_with_draft", [](ExtrudedTest& t) { return t.Feature(219, t.Outline(10), 1, 5, 10); },
                    kSolidExtrudedFeatureBlock + SolidExtrudedFeatureFrustum(5, kTan10), 0, kSolidExtrudedFeatureUp},
        ExtrudedRow{"boss_stored_sheet_moves_back",
                    [](ExtrudedTest& t) {
                      // The sheet lies at 13; moved back by its depth of 3 it starts on the
                      // block's top at 10 and adds 16 * 3 = 48.
                      SolidClass* f = t.Feature(219, t.Sheet(13), 4, 3, 0);
                      t.Store(f, kSolidExtrudedFeatureUp);
                      return f;
                    },
                    kSolidExtrudedFeatureBlock + 48, 4, kSolidExtrudedFeatureUp},
        ExtrudedRow{"boss_up_to_face",
                    [](ExtrudedTest& t) {
                      // The distance from -5 to the bottom face at 0 decides the height, so 16 * 5
                      // = 80 is added and the depth of 1 is not used.
                      SolidClass* f = t.Feature(219, t.Outline(-5), 1, 1, 0);
                      f->data.auxId1 = t.BottomFaceId();
                      return f;
                    },
                    kSolidExtrudedFeatureBlock + 80, 0, kSolidExtrudedFeatureUp},
        ExtrudedRow{"boss_up_to_face_with_draft",
                    [](ExtrudedTest& t) {
                      // The same height of 5 with draft: the side narrows from 4 at -5 to about
                      // 2.24 at the block, adding about 49.9.
                      SolidClass* f = t.Feature(219, t.Outline(-5), 1, 1, 10);
                      f->data.auxId1 = t.BottomFaceId();
                      return f;
                    },
                    kSolidExtrudedFeatureBlock + SolidExtrudedFeatureFrustum(5, kTan10), 0, kSolidExtrudedFeatureUp}),
    [](const testing::TestParamInfo<ExtrudedRow>& info) { return info.param.name; });

// The first rebuild leaves mode 0 and a downward direction behind, and the second reads them. It
// removes 16 * 5 = 80 from the whole base, not from the earlier result, so the first cut of 48
// does not add up with it.
TEST_F(ExtrudedTest, RebuildingAgainUsesTheStoredDirection) {
  SolidClass* feature = Feature(218, Outline(10), 2, 3, 0);
  ASSERT_EQ(RebuildFeatureOperation(feature), 1);
  feature->data.params[0] = 5;
  ASSERT_EQ(RebuildFeatureOperation(feature), 1);
  EXPECT_NEAR(SolidExtrudedFeatureVolume(feature), kSolidExtrudedFeatureBlock - 80, 1e-3);
}

// reports is the number of message box lines the failed rebuild must log; some failures are silent
// and some tell the user.
struct SolidExtrudedFeatureFailureRow {
  const char* name;
  std::function<SolidClass*(ExtrudedTest&)> make;
  int reports;
};

class ExtrudedFailures : public ExtrudedTest, public testing::WithParamInterface<SolidExtrudedFeatureFailureRow> {};

TEST_P(ExtrudedFailures, KeepTheOldBody) {
  const SolidExtrudedFeatureFailureRow& row = GetParam();
  SolidClass* feature = row.make(*this);
  // The body is given after make, so that the failing rebuild has something to keep.
  GiveABody(feature);
  kern::Body* old = GetAcisEntity(feature);
  zoltest::LogCapture log;
  EXPECT_EQ(RebuildFeatureOperation(feature), 0);
  // Comparing pointers shows that the very same body is still attached, not an equal copy; the
  // volume check below shows that it was not altered either.
  EXPECT_EQ(GetAcisEntity(feature), old);
  EXPECT_NEAR(SolidExtrudedFeatureVolume(feature), 1, 1e-9);
  EXPECT_EQ(SolidExtrudedFeatureReports(log), row.reports);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ExtrudedFailures,
    testing::Values(
        SolidExtrudedFeatureFailureRow{"no_profile", [](ExtrudedTest& t) { return t.Feature(218, nullptr, 2, 3, 0); }, 0},
        SolidExtrudedFeatureFailureRow{"cut_draft_of_a_right_angle", [](ExtrudedTest& t) { return t.Feature(218, t.Outline(10), 2, 3, 90); },
                   0},
        SolidExtrudedFeatureFailureRow{"no_stored_direction", [](ExtrudedTest& t) { return t.Feature(218, t.Outline(10), 0, 3, 0); }, 0},
        SolidExtrudedFeatureFailureRow{"up_to_face_gone",
                   [](ExtrudedTest& t) {
                     SolidClass* f = t.Feature(219, t.Outline(-5), 1, 1, 0);
                     // An id that is meant to match no face of the base, as after the face it
                     // named has gone.
                     f->data.auxId1 = 987654;
                     return f;
                   },
                   0},
        SolidExtrudedFeatureFailureRow{"draft_beyond_a_right_angle",
                   [](ExtrudedTest& t) { return t.Feature(219, t.Outline(10), 1, 3, 95); }, 1},
        SolidExtrudedFeatureFailureRow{"up_to_face_behind",
                   [](ExtrudedTest& t) {
                     // Mode 2 reverses the normal, so the boss heads down from -5 while the face
                     // it should reach lies above it at 0.
                     SolidClass* f = t.Feature(219, t.Outline(-5), 2, 1, 0);
                     f->data.auxId1 = t.BottomFaceId();
                     return f;
                   },
                   1}),
    [](const testing::TestParamInfo<SolidExtrudedFeatureFailureRow>& info) { return info.param.name; });

}  // namespace
