// Warps, parting-line tapers, face replacement by sheets, body repair and
// face merge on document solids; every failure keeps the old body.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisRepair.h"
#include "acis/TopologyIds.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/solids/SolidFaceSheets.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidPartingLine.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidWarp.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Booleans.h"
#include "kernel/MassProps.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/Splits.h"
#include "kernel/Topology.h"

namespace {

// Rebuilds solid features on a 10 x 10 x 10 block of volume 1000 and judges them by volume, face
// count, closure and the message boxes raised. The fixture makes the block and collects the boxes;
// Feature links a new solid to its sources and gives it a unit cube, so a failed rebuild shows as
// a volume still at 1. The warp, parting-line and face-replacement tests run tables of cases
// through Rebuild, while the merge and repair tests call their functions directly on a solid.
constexpr std::uint8_t kSolidWarpRepairStateLink = 4;
constexpr std::uint8_t kSolidWarpRepairInputLink = 1;

// Gives -1 when there is no body or it can't be measured. No expected volume equals that, so a
// lost body fails the comparison.
double SolidWarpRepairVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

std::size_t SolidWarpRepairFaceCount(EntData* e) {
  kern::Body* body = GetAcisEntity(e);
  return body ? kern::Faces(*body).size() : 0;
}

class SolidWarpRepairTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    InstallSolidOperations(SolidRebuildGroupsTable());
    base = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
    // Each box is answered with 1 at once and its text kept, so a test can clear the list and
    // count the messages of one rebuild.
    SetMessageBoxDlgAnswerer([this](const char* text, const char*, int) {
      boxes.push_back(text ? text : "");
      return 1;
    });
  }
  void TearDown() override {
    // The answerer captures the fixture, so it must go first; left installed, a later box would
    // write into a destroyed vector.
    SetMessageBoxDlgAnswerer({});
    KernelDocumentTest::TearDown();
  }
  // Source order matters: the first source gets the state link and the others input links, so
  // callers put the solid to be changed first. Nothing is rebuilt here, which lets the caller set
  // parameters before calling Rebuild.
  SolidClass* Feature(std::uint8_t subtype, std::uint8_t kind, const std::vector<EntData*>& sources) {
    auto* s = new SolidClass;
    s->Header.SubType = subtype;
    list_.Append(s);
    bool first = true;
    for (EntData* source : sources) {
      LINK_AddLink(source, s, kind, 0, first ? kSolidWarpRepairStateLink : kSolidWarpRepairInputLink);
      first = false;
    }
    // A small body the feature holds before its rebuild, to see it kept.
    kern::BodyPtr old;
    EXPECT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, old).ok());
    ReplaceAcisEntity(s, old.release(), 1);
    return s;
  }
  // The sheet takes over the body passed in; callers move theirs into it and must not use it
  // afterwards.
  ASurfClass* Sheet(kern::BodyPtr body) {
    auto* sheet = new ASurfClass;
    ReplaceAcisEntity(sheet, body.release(), 1);
    list_.Append(sheet);
    return sheet;
  }
  LineClass* Line(const Pt3D& a, const Pt3D& b) {
    const Pt3D points[2] = {a, b};
    auto* line = new LineClass(points, 2);
    list_.Append(line);
    return line;
  }
  SolidClass* base = nullptr;
  std::vector<std::string> boxes;
};

TEST_F(SolidWarpRepairTest, WarpScalesTheBaseByItsFactors) {
  SolidClass* cylinder = nullptr;
  {
    kern::BodyPtr body;
    ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 4}, 2, 1, 2, nullptr, body).ok());
    cylinder = new SolidClass;
    ReplaceAcisEntity(cylinder, body.release(), 1);
    list_.Append(cylinder);
  }
  // Radius 2 squared times height 4 times pi is about 50.27, so doubling x should give about
  // 100.53.
  const double cylinderVolume = M_PI * 4 * 4;
  struct Case {
    const char* name;
    bool onCylinder;
    double x, y, z;
    bool ok;
  };
  // The tiny factor must still give a real body, of volume 1000 x 0.0000004 = 0.0004. A factor of
  // 0 would leave no volume at all and is refused with one box.
  for (const Case& c : {Case{"x doubled", false, 2, 1, 1, true}, Case{"each axis", false, 0.5, 3, 1.5, true},
                        Case{"unchanged", false, 1, 1, 1, true}, Case{"tiny factor", false, 0.0000004, 1, 1, true},
                        Case{"elliptical cylinder", true, 2, 1, 1, true}, Case{"flattened", false, 1, 0, 1, false}}) {
    SCOPED_TRACE(c.name);
    EntData* source = c.onCylinder ? static_cast<EntData*>(cylinder) : base;
    SolidClass* warp = Feature(238, LINK_SOLID_WARP, {source});
    warp->data.params[0] = c.x;
    warp->data.params[1] = c.y;
    warp->data.params[2] = c.z;
    boxes.clear();
    EXPECT_EQ(warp->Rebuild() != 0, c.ok);
    EXPECT_EQ(boxes.size(), c.ok ? 0u : 1u);
    const double before = c.onCylinder ? cylinderVolume : 1000;
    EXPECT_NEAR(SolidWarpRepairVolume(source), before, 1e-6 * before) << "the base is left as it was";
    if (!c.ok) {
      EXPECT_NEAR(SolidWarpRepairVolume(warp), 1, 1e-9) << "the old body stays";
      continue;
    }
    EXPECT_GT(SolidWarpRepairVolume(warp), 0);
    // The tolerance follows the expected volume. For the tiny factor it is 0.00000004; a tolerance
    // taken from the base's 1000 alone would be 0.1 and let almost any small volume pass.
    EXPECT_NEAR(SolidWarpRepairVolume(warp), before * c.x * c.y * c.z, 1e-4 * before * c.x * c.y * c.z);
    // Scaling may change the kind of a surface, as with the elliptical cylinder, but must neither
    // split nor drop a face.
    EXPECT_EQ(SolidWarpRepairFaceCount(warp), SolidWarpRepairFaceCount(source));
  }
}

TEST_F(SolidWarpRepairTest, PartingLineTapersBothSidesOfTheLine) {
  kern::BodyPtr disk, farDisk;
  // Radius 20 reaches past the block's corners, about 7.07 from the centre, so the disk at height
  // 5 cuts all four sides. The one at height 50 is clear of the block.
  ASSERT_TRUE(kern::PlaneDiskSheet({5, 5, 5}, {0, 0, 1}, 20, disk).ok());
  ASSERT_TRUE(kern::PlaneDiskSheet({5, 5, 50}, {0, 0, 1}, 20, farDisk).ok());
  ASurfClass* tool = Sheet(std::move(disk));
  ASurfClass* missing = Sheet(std::move(farDisk));
  // The four lines close a loop around the block at height 5, the same split that the disk makes.
  const std::vector<EntData*> belt = {Line({0, 0, 5}, {10, 0, 5}), Line({10, 0, 5}, {10, 10, 5}),
                                      Line({10, 10, 5}, {0, 10, 5}), Line({0, 10, 5}, {0, 0, 5})};
  const std::vector<EntData*> offBody = {Line({20, 0, 5}, {30, 0, 5})};
  const double t = std::tan(5 * 0.017453292519943295);
  // At distance h from the parting line the section is a square of side 10 - 2ht. Summed over h
  // from 0 to 5 this gives 500 - 500t + 500tt/3, so at 5 degrees one half loses about 42.47 and
  // tapering both leaves about 915.06.
  const double halfLoss = 500 * t - 500 * t * t / 3;  // a 10 x 10 x 5 half with its sides leaning in
  struct Case {
    const char* name;
    std::vector<EntData*> sources;  // after the base
    double first, second;
    bool ok;
    double volume;
    std::size_t boxes;
    double up = 1;  // the taper direction's z
  };
  // Both failing cases keep the old body, but the sheet that misses raises no box while the curves
  // off the body raise one. The volume given for a failing case is not read.
  const Case cases[] = {
      {"sheet, both sides", {tool}, 5, 5, true, 1000 - 2 * halfLoss, 0},
      {"sheet, first (upper) side only", {tool}, 5, 0, true, 1000 - halfLoss, 0},
      {"curves, both sides", belt, 5, 5, true, 1000 - 2 * halfLoss, 0},
      {"curves, second (lower) side only", belt, 0, 5, true, 1000 - halfLoss, 0},
      {"downwards the first side is the lower", belt, 5, 0, true, 1000 - halfLoss, 0, -1},
      {"a sheet that misses the body", {missing}, 5, 5, false, 0, 0},
      {"curves off the body", offBody, 5, 5, false, 0, 1},
  };
  // Just inside the untapered block near its top and bottom corners: the
  // tapered side leaves such a point outside.
  const auto inside = [](EntData* e, double z) {
    // At height 9.9, which is 4.9 from the line, a 5 degree side has moved in by about 0.43 and
    // passed the point at x = 0.2. Height 0.1 mirrors this below the line.
    kern::PointRelation relation = kern::PointRelation::Outside;
    EXPECT_TRUE(kern::Classify(*GetAcisEntity(e), {0.2, 5, z}, 1e-6, relation).ok());
    return relation == kern::PointRelation::Inside;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<EntData*> sources = {base};
    sources.insert(sources.end(), c.sources.begin(), c.sources.end());
    SolidClass* feature = Feature(232, LINK_SOLID_PARTINGLINE, sources);
    feature->data.xDir = {0, 0, c.up};
    feature->data.params[0] = c.first;
    feature->data.params[1] = c.second;
    boxes.clear();
    EXPECT_EQ(feature->Rebuild() != 0, c.ok);
    EXPECT_EQ(boxes.size(), c.boxes);
    EXPECT_NEAR(SolidWarpRepairVolume(base), 1000, 1e-6);
    if (!c.ok) {
      EXPECT_NEAR(SolidWarpRepairVolume(feature), 1, 1e-9) << "the old body stays";
      continue;
    }
    EXPECT_NEAR(SolidWarpRepairVolume(feature), c.volume, 1e-3);
    // The sides are split even where one half stays upright: four sides in two halves make 8, plus
    // top and bottom.
    EXPECT_EQ(SolidWarpRepairFaceCount(feature), 10u);
    // With the direction reversed the first angle belongs to the lower half, so the two are
    // swapped before the check.
    const double upper = c.up > 0 ? c.first : c.second, lower = c.up > 0 ? c.second : c.first;
    EXPECT_EQ(inside(feature, 9.9), upper == 0) << "the side further along the direction is the first";
    EXPECT_EQ(inside(feature, 0.1), lower == 0);
  }
}

TEST_F(SolidWarpRepairTest, FaceReplacedBySheetsOnlyWhenTheyCloseTheBody) {
  // Finds the top face by its position: its box starts at z = 10, while those of the sides and the
  // bottom start at 0. The id is read from the base's own face, since the feature names the face
  // to replace by it.
  const int top = [&] {
    for (const kern::Ref& face : kern::Faces(*GetAcisEntity(base))) {
      kern::Box box;
      kern::BodyPtr piece;
      if (kern::PieceBody(face, piece).ok() && kern::BodyBox(*piece, true, box).ok() &&
          std::fabs(box.low.z - 10) < 1e-9)
        return GetTopologyId(face);
    }
    return -1;
  }();
  ASSERT_NE(top, -1);
  struct Case {
    const char* name;
    double lid;  // height of the square sheet given as the tool
    bool ok;
    bool faceGone = false;
  };
  for (const Case& c : {Case{"a lid where the face was", 10, true}, Case{"a lid above the gap", 12, false},
                        Case{"a face that is gone", 10, false, true}}) {
    SCOPED_TRACE(c.name);
    kern::BodyPtr block, lid;
    ASSERT_TRUE(kern::Block({0, 0, c.lid - 1}, {10, 10, c.lid}, block).ok());
    // The lid is cut from a slab 1 thick. Its sides reach from lid - 1 to lid and its bottom lies
    // at lid - 1, so just the top has both ends of its box at lid.
    for (const kern::Ref& face : kern::Faces(*block)) {
      kern::Box box;
      kern::BodyPtr piece;
      if (kern::PieceBody(face, piece).ok() && kern::BodyBox(*piece, true, box).ok() &&
          std::fabs(box.low.z - c.lid) < 1e-9 && std::fabs(box.high.z - c.lid) < 1e-9)
        lid = std::move(piece);
    }
    ASSERT_TRUE(lid);
    SolidClass* feature = Feature(243, LINK_SOLID_REPLACE_FACE, {base, Sheet(std::move(lid))});
    // In the last case the lid itself would fit, so the failure comes from the face id alone.
    feature->data.auxId1 = c.faceGone ? 987654 : top;
    boxes.clear();
    EXPECT_EQ(feature->Rebuild() != 0, c.ok);
    EXPECT_EQ(boxes.size(), c.ok ? 0u : 1u);
    EXPECT_NEAR(SolidWarpRepairVolume(feature), c.ok ? 1000 : 1, 1e-6);
    if (c.ok) {
      EXPECT_TRUE(kern::IsClosed(*GetAcisEntity(feature)));
    }
  }
}

TEST_F(SolidWarpRepairTest, MergeCountsFacesBeforeAndAfter) {
  kern::BodyPtr left, right;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {5, 10, 10}, left).ok());
  ASSERT_TRUE(kern::Block({5, 0, 0}, {10, 10, 10}, right).ok());
  // The result is left in the second argument. The wall at x = 5 disappears, but the four long
  // sides stay split there: 4 x 2 faces plus 2 ends make 10, which merging brings down to 6.
  ASSERT_TRUE(kern::Unite(*right, *left).ok());
  ReplaceAcisEntity(base, left.release(), 1);
  // Starting from -1 shows up a count that the merge fails to write.
  int counts[4] = {-1, -1, -1, -1};
  ASSERT_EQ(MergeEntityFaces(base, counts), 1);
  EXPECT_EQ(counts[kOtherBefore], 0);
  EXPECT_EQ(counts[kAnalyticBefore], 10);
  EXPECT_EQ(counts[kOtherAfter], 0);
  EXPECT_EQ(counts[kAnalyticAfter], 6);
  EXPECT_EQ(SolidWarpRepairFaceCount(base), 6u);
  EXPECT_NEAR(SolidWarpRepairVolume(base), 1000, 1e-6);

  SolidClass* empty = new SolidClass;
  list_.Append(empty);
  int none[4] = {-1, -1, -1, -1};
  EXPECT_EQ(MergeEntityFaces(empty, none), 0);
  // Without a body the merge returns 0 but still sets all four counts to 0.
  for (int n : none) EXPECT_EQ(n, 0);
}

TEST_F(SolidWarpRepairTest, RepairGivesTheHealedBody) {
  // The block is already whole, so repair must report success and change neither its volume nor
  // its closure.
  EXPECT_EQ(RepairAcisEntity(base), 1);
  EXPECT_NEAR(SolidWarpRepairVolume(base), 1000, 1e-6);
  EXPECT_TRUE(kern::IsClosed(*GetAcisEntity(base)));
  SolidClass* empty = new SolidClass;
  list_.Append(empty);
  EXPECT_EQ(RepairAcisEntity(empty), 0);
}

}  // namespace
