// Local face features, trims, stitches and plane splits of document solids:
// volumes and face counts, ids carried, and on every failure the feature's
// old body kept with one report.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisSplits.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/solids/SolidLocalFaces.h"
#include "cad_entities/solids/SolidOperations.h"
#include "cad_entities/solids/SolidRebuildGroups.h"
#include "cad_entities/solids/SolidSplitFeatures.h"
#include "cad_entities/solids/SolidSplitSource.h"
#include "cad_entities/solids/SolidSubtypes.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "kernel/Booleans.h"
#include "kernel/FaceQueries.h"
#include "kernel/FacetBodies.h"
#include "kernel/Kernel.h"
#include "kernel/Picks.h"
#include "kernel/Pieces.h"
#include "kernel/Primitives.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"
#include "testing/log_capture.h"

namespace {

// The tests link source bodies to a feature solid, fill in its parameters, call Rebuild, and
// compare the resulting volume and face count with values worked out by hand. The fixture supplies
// a block with side 10 as the usual source. Where a failure is expected, the feature first gets a
// body of volume 1, so a volume of 1 afterwards shows that nothing replaced it, and the log is
// counted for one report. The last two tests skip the links and call the healing and plane split
// functions directly. Topology ids read from the source bodies tell a feature which face or edge
// to work on.
constexpr std::uint8_t kSolidLocalSplitStateLink = 4;
constexpr std::uint8_t kSolidLocalSplitInputLink = 1;

// Gives -1 when the entity has no body or the measure fails, which no expected volume can match,
// so a missing body fails the comparison instead of crashing the test.
double SolidLocalSplitVolume(EntData* e) {
  double v = -1;
  kern::Body* body = GetAcisEntity(e);
  return body && GetAcisBodyVolume(body, &v) ? v : -1;
}

std::size_t FaceCount(EntData* e) {
  kern::Body* body = GetAcisEntity(e);
  return body ? kern::Faces(*body).size() : 0;
}

// Counts log lines, not occurrences: each line that mentions a message box adds one.
int SolidLocalSplitReports(const zoltest::LogCapture& log) {
  int n = 0;
  for (const std::string& line : log.Lines()) n += line.find("message box") != std::string::npos;
  return n;
}

// The id of the block's face whose outward normal is the axis direction.
int FaceIdFacing(EntData* solid, kern::Pt direction) {
  // The solid must already hold a body, as it is dereferenced unchecked. The normal is taken at
  // the middle of the face's parameter range, which is enough for a flat face; a face that cannot
  // be evaluated is skipped. The first match wins, and -1 means that no face points that way.
  for (const kern::Ref& face : kern::Faces(*GetAcisEntity(solid))) {
    kern::ParamBox box;
    kern::Pt point, normal;
    if (!kern::FaceParamBox(face, box).ok()) continue;
    if (!kern::FacePointAndNormal(face, (box.uLow + box.uHigh) / 2, (box.vLow + box.vHigh) / 2, point, normal).ok())
      continue;
    if (std::fabs(normal.x - direction.x) + std::fabs(normal.y - direction.y) + std::fabs(normal.z - direction.z) < 1e-9)
      return GetTopologyId(face);
  }
  return -1;
}

class SolidLocalSplitTest : public zoltest::KernelDocumentTest {
 protected:
  // The operations table goes in before a test can call Rebuild, and each test gets its own fresh
  // base block.
  void SetUp() override {
    KernelDocumentTest::SetUp();
    InstallSolidOperations(SolidRebuildGroupsTable());
    base = BlockSolid({0, 0, 0}, {10, 10, 10}, 120);
  }
  // The order of sources matters: the first is linked as the state the feature works on, the
  // others as plain inputs such as a tool or a trimming sheet. An empty list makes a feature
  // without links, which the healing test uses.
  SolidClass* Feature(std::uint8_t subtype, std::uint8_t kind, const std::vector<EntData*>& sources) {
    auto* s = new SolidClass;
    s->Header.SubType = subtype;
    list_.Append(s);
    bool first = true;
    for (EntData* source : sources) {
      LINK_AddLink(source, s, kind, 0, first ? kSolidLocalSplitStateLink : kSolidLocalSplitInputLink);
      first = false;
    }
    return s;
  }
  // A small body the feature holds before its rebuild, to see it kept.
  void GiveOldBody(SolidClass* feature) {
    // No successful rebuild in these tests is expected to give volume 1, so this cube cannot be
    // mistaken for a result.
    kern::BodyPtr old;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, old).ok());
    ReplaceAcisEntity(feature, old.release(), 1);
  }
  // Wraps any kernel body in a listed solid, closed ones such as the drum and the torus as well as
  // sheets. The body is released into the entity, so the caller's pointer is empty afterwards.
  SolidClass* SheetSolid(kern::BodyPtr body) {
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, body.release(), 1);
    list_.Append(solid);
    return solid;
  }
  SolidClass* base = nullptr;
};

// One feature run on the base block. The value goes into parameter 3 of the feature record and
// moveWhat into S4; volume and faces are compared only when ok is true.
struct LocalRow {
  const char* name;
  std::uint8_t subtype;
  std::uint8_t kind;
  kern::Pt facing;  // {0,0,0}: a face id the base does not have
  double value;
  std::int16_t moveWhat;
  bool ok;
  double volume;
  std::size_t faces;
  int points = 2;  // defining points the feature holds
};

TEST_F(SolidLocalSplitTest, LocalFaceFeaturesOnABlock) {
  // Tilting one side by 0.1 radian about its bottom edge takes off a wedge 10 high, 10 long and 10
  // * tan(0.1) wide at the top, about 50.2, which leaves about 949.8.
  const double taperVolume = 1000 - 10 * 10 * 10 * std::tan(0.1) / 2;
  // The first taper row turns 0.1 radian into degrees, as the parameter is given in degrees. A
  // zero taper succeeds with the base unchanged, while a zero offset is a failure. Moving the top
  // by (3, 4, 5) only raises it by 5, because the 3 and 4 slide the plane within itself: 10 * 10 *
  // 15 = 1500. The top of a plain block cannot be removed, since the four upright sides never meet
  // to close the gap.
  const LocalRow rows[] = {
      {"taper a side", 231, LINK_SOLID_TAPER, {1, 0, 0}, 0.1 / 0.017453292519943295, 0, true, taperVolume, 6},
      {"taper by 0 takes the base as it is", 231, LINK_SOLID_TAPER, {1, 0, 0}, 0, 0, true, 1000, 6},
      {"taper of faces that are gone", 231, LINK_SOLID_TAPER, {0, 0, 0}, 5, 0, false, 0, 0},
      {"offset the top", 239, LINK_SOLID_OFFSET_FACE, {0, 0, 1}, 2, 0, true, 1200, 6},
      {"offset by 0", 239, LINK_SOLID_OFFSET_FACE, {0, 0, 1}, 0, 0, false, 0, 0},
      {"offset of faces that are gone", 239, LINK_SOLID_OFFSET_FACE, {0, 0, 0}, 2, 0, false, 0, 0},
      {"remove the top of a plain block", 233, LINK_SOLID_REMOVE_FACE, {0, 0, 1}, 0, 0, false, 0, 0},
      {"move the top", 234, LINK_SOLID_MOVE_FACE, {0, 0, 1}, 0, kMoveFaces, true, 1500, 6},
      {"move an edge that is gone", 234, LINK_SOLID_MOVE_FACE, {0, 0, 1}, 0, kMoveEdge, false, 0, 0},
      {"taper without its point", 231, LINK_SOLID_TAPER, {1, 0, 0}, 5, 0, false, 0, 0, 0},
      {"move the top without its two points", 234, LINK_SOLID_MOVE_FACE, {0, 0, 1}, 0, kMoveFaces, false, 0, 0, 1},
  };
  for (const LocalRow& row : rows) {
    SCOPED_TRACE(row.name);
    SolidClass* feature = Feature(row.subtype, row.kind, {base});
    const bool gone = row.facing.x == 0 && row.facing.y == 0 && row.facing.z == 0;
    // The number stands in for a face that no longer exists; a real direction must be found on the
    // block, or the test stops below.
    const int faceId = gone ? 987654 : FaceIdFacing(base, row.facing);
    ASSERT_NE(faceId, -1);
    SolidFeature record;
    record.featureId = faceId;
    record.SetParam(3, 0, row.value);
    feature->data.features = {record};
    feature->data.xDir = {0, 0, 1};
    feature->data.S4 = row.moveWhat;
    // The move runs from the first point to the second. Rows with fewer points check that the
    // feature refuses to work with too few.
    const Pt3D points[2] = {{0, 0, 0}, {3, 4, 5}};
    if (row.points > 0) feature->AssignPoints(points, row.points);
    GiveOldBody(feature);
    zoltest::LogCapture log(Log::Level::Warning);
    EXPECT_EQ(feature->Rebuild() != 0, row.ok);
    EXPECT_FALSE(log.Contains("Dangerous Memory Access")) << "points are counted before they are read";
    // Checked for good and bad rows alike: a feature must work on a copy and leave its source as
    // it was.
    EXPECT_NEAR(SolidLocalSplitVolume(base), 1000, 1e-6);
    if (!row.ok) {
      EXPECT_NEAR(SolidLocalSplitVolume(feature), 1, 1e-9) << "the old body stays";
      EXPECT_EQ(SolidLocalSplitReports(log), 1);
      continue;
    }
    EXPECT_EQ(SolidLocalSplitReports(log), 0);
    EXPECT_NEAR(SolidLocalSplitVolume(feature), row.volume, 1e-3);
    EXPECT_EQ(FaceCount(feature), row.faces);
    EXPECT_TRUE(EntityHasTopologyId(feature, faceId, false, kIdFaces)) << "the worked face keeps its id";
  }
}

TEST_F(SolidLocalSplitTest, MovingAnEdgeUpStitchesTheRemadeFaces) {
  SolidClass* feature = Feature(234, LINK_SOLID_MOVE_FACE, {base});
  kern::Body* body = GetAcisEntity(base);
  const int top = FaceIdFacing(base, {0, 0, 1}), front = FaceIdFacing(base, {0, -1, 0});
  // Finds the edge shared by the top and front faces. Since one of the two ids must be the top's,
  // the equal sum forces the other to be the front's.
  for (const kern::Ref& edge : kern::Edges(*body)) {
    const std::vector<kern::Ref> faces = kern::EdgeFaces(edge);
    if (faces.size() == 2 && GetTopologyId(faces[0]) + GetTopologyId(faces[1]) == top + front &&
        (GetTopologyId(faces[0]) == top || GetTopologyId(faces[1]) == top))
      feature->data.auxId1 = GetTopologyId(edge);
  }
  ASSERT_NE(feature->data.auxId1, -1);
  feature->data.S4 = kMoveEdge;
  // The edge rises by 5 while the opposite top edge stays, so the top becomes a slope and a wedge
  // of 5 * 10 / 2 * 10 = 250 is added to the 1000.
  const Pt3D points[2] = {{1, 1, 1}, {1, 1, 6}};
  feature->AssignPoints(points, 2);
  ASSERT_TRUE(feature->Rebuild());
  EXPECT_NEAR(SolidLocalSplitVolume(feature), 1250, 1e-6);
  EXPECT_EQ(FaceCount(feature), 6u);
  EXPECT_TRUE(EntityHasTopologyId(feature, top, false, kIdFaces));

  // A corner cannot move without bending its faces: the body stays.
  feature->data.S4 = kMoveVertex;
  GiveOldBody(feature);
  zoltest::LogCapture log(Log::Level::Warning);
  feature->data.auxId1 = -1;
  EXPECT_FALSE(feature->Rebuild());
  EXPECT_NEAR(SolidLocalSplitVolume(feature), 1, 1e-9);
  EXPECT_EQ(SolidLocalSplitReports(log), 1);
}

// A cylinder of radius 5 from z = 0 to 10: its side moved and offset, its
// top edge raised and its side laid onto the inside of a coaxial torus of
// radii 12 and 8 about z = 5; each stays on its closed form.
TEST_F(SolidLocalSplitTest, TheSideAndTopEdgeOfACylinder) {
  kern::BodyPtr drum, ring;
  ASSERT_TRUE(kern::CylinderCone({0, 0, 0}, {0, 0, 10}, 5, 1, 5, nullptr, drum).ok());
  ASSERT_TRUE(kern::Torus({0, 0, 5}, 12, 8, ring).ok());
  SolidClass* cylinder = SheetSolid(std::move(drum));
  SolidClass* torus = SheetSolid(std::move(ring));
  int side = -1, topEdge = -1;
  for (const kern::Ref& face : kern::Faces(*GetAcisEntity(cylinder)))
    if (kern::FaceSurfaceKind(face) == 2) side = GetTopologyId(face);
  for (const kern::Ref& edge : kern::Edges(*GetAcisEntity(cylinder))) {
    kern::Pt middle, tangent;
    if (kern::EdgePointAndTangent(edge, 0.5, middle, tangent).ok() && std::fabs(middle.z - 10) < 1e-9)
      topEdge = GetTopologyId(edge);
  }
  ASSERT_NE(side, -1);
  ASSERT_NE(topEdge, -1);
  // At height u from the middle the torus's inner wall has radius 12 - sqrt(64 - u * u): 4 at the
  // waist and about 5.76 at both ends. Squaring this and integrating over u from -5 to 5 gives the
  // bracket, and times pi the volume is about 660.6.
  const double innerTorus = M_PI * (2080 - 250.0 / 3 - 24 * (5 * std::sqrt(39.0) + 64 * std::asin(5.0 / 8)));
  struct Case {
    const char* name;
    std::uint8_t subtype;
    std::uint8_t kind;
    std::int16_t moveWhat;
    Pt3D to;  // the second defining point, the first at the origin
    double value;
    double volume;
  };
  // Moving the side by 1 keeps radius 5 and height 10, so the volume stays 250 pi. An offset of 1
  // gives radius 6, 36 * 10 = 360 pi, and raising the top edge by 2 gives height 12, 25 * 12 = 300
  // pi.
  const Case cases[] = {
      {"side moved aside", 234, LINK_SOLID_MOVE_FACE, kMoveFaces, {1, 0, 0}, 0, M_PI * 250},
      {"side offset", 239, LINK_SOLID_OFFSET_FACE, 0, {}, 1, M_PI * 360},
      {"top edge raised", 234, LINK_SOLID_MOVE_FACE, kMoveEdge, {0, 0, 2}, 0, M_PI * 300},
      {"side onto a torus", 225, LINK_SOLID_REPLACE_FACE, 0, {}, 0, innerTorus},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SolidClass* feature = c.subtype == 225 ? Feature(c.subtype, c.kind, {cylinder, torus})
                                           : Feature(c.subtype, c.kind, {cylinder});
    SolidFeature record;
    record.featureId = side;
    record.SetParam(3, 0, c.value);
    feature->data.features = {record};
    feature->data.S4 = c.moveWhat;
    // Only the raised edge case needs the edge id; the others name the side. The torus face id
    // below is set in every case, though the torus is linked only for the replace.
    feature->data.auxId1 = c.moveWhat == kMoveEdge ? topEdge : side;
    feature->data.auxId2 = GetTopologyId(kern::Faces(*GetAcisEntity(torus)).front());
    const Pt3D points[2] = {{0, 0, 0}, c.to};
    feature->AssignPoints(points, 2);
    zoltest::LogCapture log(Log::Level::Warning);
    ASSERT_TRUE(feature->Rebuild());
    EXPECT_EQ(SolidLocalSplitReports(log), 0);
    // The tolerance is relative to the volume.
    EXPECT_NEAR(SolidLocalSplitVolume(feature), c.volume, 1e-4 * c.volume);
    EXPECT_EQ(FaceCount(feature), 3u);
    EXPECT_TRUE(kern::IsClosed(*GetAcisEntity(feature)));
    EXPECT_NEAR(SolidLocalSplitVolume(cylinder), M_PI * 250, 1e-6);
  }
}

// The tool's top lies at z = 12 and faces the same way as the base's top, so the base grows to 10
// * 10 * 12 = 1200. The tool's bottom is parallel but faces the opposite way, and its side is
// perpendicular; both are refused and the old body stays.
TEST_F(SolidLocalSplitTest, AFaceTakesTheParallelPlaneOfAnotherFace) {
  SolidClass* tool = BlockSolid({20, 0, 0}, {30, 10, 12}, 120);
  struct Case {
    const char* name;
    kern::Pt toolFacing;
    bool ok;
    double volume;
  };
  for (const Case& c : {Case{"top to the tool's top", {0, 0, 1}, true, 1200},
                        Case{"top to the tool's bottom", {0, 0, -1}, false, 0},
                        Case{"top to a side", {1, 0, 0}, false, 0}}) {
    SCOPED_TRACE(c.name);
    SolidClass* feature = Feature(225, LINK_SOLID_REPLACE_FACE, {base, tool});
    feature->data.auxId1 = FaceIdFacing(base, {0, 0, 1});
    feature->data.auxId2 = FaceIdFacing(tool, c.toolFacing);
    GiveOldBody(feature);
    zoltest::LogCapture log(Log::Level::Warning);
    EXPECT_EQ(feature->Rebuild() != 0, c.ok);
    EXPECT_NEAR(SolidLocalSplitVolume(feature), c.ok ? c.volume : 1, 1e-6);
    EXPECT_EQ(SolidLocalSplitReports(log), c.ok ? 0 : 1);
    EXPECT_EQ(kern::ResAbs(), kern::DefaultResAbs) << "the relaxed retry puts the resolution back";
  }
}

TEST_F(SolidLocalSplitTest, RemovingABossFeatureGivesThePlainBlock) {
  kern::BodyPtr body, boss;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 10, 10}, body).ok());
  ASSERT_TRUE(kern::Block({4, 4, 10}, {6, 6, 12}, boss).ok());
  ASSERT_TRUE(kern::Unite(*boss, *body).ok());
  SolidClass* bossed = SheetSolid(std::move(body));
  SolidClass* feature = Feature(233, LINK_SOLID_REMOVE_FACE, {bossed});
  for (const kern::Ref& face : kern::Faces(*GetAcisEntity(bossed))) {
    kern::Box box;
    ASSERT_TRUE(kern::ItemBox(face, true, box).ok());
    // Only faces reaching above z = 10 belong to the boss: its four sides and its top, five in
    // all. The block's own top, with the boss standing on it, ends at 10 and is skipped.
    if (box.high.z <= 10 + 1e-6) continue;
    SolidFeature record;
    record.featureId = GetTopologyId(face);
    feature->data.features.push_back(record);
  }
  ASSERT_EQ(feature->data.features.size(), 5u);
  ASSERT_TRUE(feature->Rebuild());
  EXPECT_NEAR(SolidLocalSplitVolume(feature), 1000, 1e-6);
  EXPECT_EQ(FaceCount(feature), 6u);
}

TEST_F(SolidLocalSplitTest, ASolidToolKeepsTheNearestPieceAndASheetTrimsItsFrontSide) {
  // The slab spans the block between z = 4 and 6 and leaves two pieces of 400, one below and one
  // above. The point (5, 5, 9) set in the parameters lies in the upper one.
  SolidClass* slab = BlockSolid({-5, -5, 4}, {15, 15, 6}, 120);
  SolidClass* trim = Feature(228, LINK_SOLID_SHAVE, {base, slab});
  trim->data.params[2] = 5, trim->data.params[3] = 5, trim->data.params[4] = 9;
  ASSERT_TRUE(trim->Rebuild());
  EXPECT_NEAR(SolidLocalSplitVolume(trim), 400, 1e-6);

  // The top face of a larger block as a sheet: it faces up, is turned over
  // as a kernel-surface tool would be, so the part below is cut away.
  kern::BodyPtr big, sheet;
  ASSERT_TRUE(kern::Block({-5, -5, -5}, {15, 15, 3}, big).ok());
  SolidClass* holder = SheetSolid(std::move(big));
  const int topId = FaceIdFacing(holder, {0, 0, 1});
  for (const kern::Ref& face : kern::Faces(*GetAcisEntity(holder))) {
    if (GetTopologyId(face) == topId) {
      ASSERT_TRUE(kern::PieceBody(face, sheet).ok());
    }
  }
  ASSERT_NE(sheet, nullptr);
  // The sheet lies at z = 3 and is wider than the block, so it cuts right across: 300 below and
  // 700 above. The first rebuild keeps the upper part, the flipped one the lower.
  auto* knife = new ASurfClass;
  ReplaceAcisEntity(knife, sheet.release(), 1);
  list_.Append(knife);
  SolidClass* cut = Feature(228, LINK_SOLID_SHAVE, {base, knife});
  ASSERT_TRUE(cut->Rebuild());
  EXPECT_NEAR(SolidLocalSplitVolume(cut), 700, 1e-6);
  cut->data.S1 = 1;  // flipped: the part above goes
  ASSERT_TRUE(cut->Rebuild());
  EXPECT_NEAR(SolidLocalSplitVolume(cut), 300, 1e-6);
}

bool PlaneAtFive(EntData*, Pt3D* point, Pt3D* normal) {
  *point = {1000, -2000, 5};  // far off the base: the disk must still reach it
  *normal = {0, 0, 1};
  return true;
}

TEST_F(SolidLocalSplitTest, APlaneToolBecomesADiskAcrossTheBase) {
  auto* plane = new EntData;
  plane->Header.SetKind(2);
  plane->Header.SubType = 10;
  list_.Append(plane);
  SolidClass* trim = Feature(228, LINK_SOLID_SHAVE, {base, plane});
  // The plane entity has no kernel body, so until a query is installed that can read its point and
  // normal, the trim must fail and keep the old body.
  GiveOldBody(trim);
  {
    zoltest::LogCapture log(Log::Level::Warning);
    EXPECT_FALSE(trim->Rebuild()) << "no way to read the plane";
    EXPECT_EQ(SolidLocalSplitReports(log), 1);
    EXPECT_NEAR(SolidLocalSplitVolume(trim), 1, 1e-9);
  }
  SetPlaneEntityQuery(PlaneAtFive);
  EXPECT_TRUE(trim->Rebuild());
  // The disk is turned over: the material below the plane goes.
  EXPECT_NEAR(SolidLocalSplitVolume(trim), 500, 1e-6);
  trim->data.S1 = 1;
  EXPECT_TRUE(trim->Rebuild());
  EXPECT_NEAR(SolidLocalSplitVolume(trim), 500, 1e-6);
  // Both halves measure 500, so the volume cannot show that the flip worked. A top at z = 5 proves
  // that the lower half was kept.
  kern::Box box;
  ASSERT_TRUE(kern::BodyBox(*GetAcisEntity(trim), true, box).ok());
  EXPECT_NEAR(box.high.z, 5, 1e-6);
  // The query is shared by all tests, so it is taken out again.
  SetPlaneEntityQuery(nullptr);
}

TEST_F(SolidLocalSplitTest, TwoHalfShellsStitchIntoTheBlock) {
  std::vector<kern::BodyPtr> faces;
  for (const kern::Ref& face : kern::Faces(*GetAcisEntity(base))) {
    kern::BodyPtr sheet;
    ASSERT_TRUE(kern::PieceBody(face, sheet).ok());
    faces.push_back(std::move(sheet));
  }
  ASSERT_EQ(faces.size(), 6u);
  std::vector<EntData*> halves;
  for (int h = 0; h < 2; ++h) {
    std::vector<const kern::Body*> three;
    // The first half takes faces 0 to 2 and the second faces 3 to 5, so together they use each
    // face of the block once.
    for (int k = 0; k < 3; ++k) three.push_back(faces[static_cast<std::size_t>(h * 3 + k)].get());
    kern::BodyPtr half;
    ASSERT_TRUE(kern::SewSheets(three, 1e-6, half).ok());
    halves.push_back(SheetSolid(std::move(half)));
  }
  // S3 tells the outcome of the stitch: 1 for a closed body, as here, and 2 for the open sheet of
  // three faces further down.
  SolidClass* stitch = Feature(223, LINK_SOLID_SURFACE, halves);
  stitch->data.params[0] = 0.01;
  ASSERT_TRUE(stitch->Rebuild());
  EXPECT_NEAR(SolidLocalSplitVolume(stitch), 1000, 1e-6);
  EXPECT_EQ(FaceCount(stitch), 6u);
  EXPECT_EQ(stitch->data.S3, 1) << "closed";

  // One half alone stays open: healing accepts it only as an open sheet.
  SolidClass* open = Feature(223, LINK_SOLID_SURFACE, {halves[0]});
  open->data.params[0] = 0.01;
  open->data.params[3] = 1;
  ASSERT_TRUE(open->Rebuild());
  EXPECT_EQ(open->data.S3, 2);
  EXPECT_EQ(FaceCount(open), 3u);
}

// The top face of a block from z = -5 to `top`, facing up.
kern::BodyPtr SheetAt(double top) {
  kern::BodyPtr big, sheet;
  EXPECT_TRUE(kern::Block({-5, -5, -5}, {15, 15, top}, big).ok());
  for (const kern::Ref& face : kern::Faces(*big)) {
    kern::Box box;
    EXPECT_TRUE(kern::ItemBox(face, true, box).ok());
    // The upright faces start at z = -5, so only the top face lies wholly at the given height.
    if (box.low.z > top - 1e-9) {
      EXPECT_TRUE(kern::PieceBody(face, sheet).ok());
    }
  }
  return sheet;
}

// Child links are counted from 1 and read until there are none left. The pieces come back in link
// order, which the test relies on when it compares the list between rebuilds; a child that is not
// a solid would appear as null.
std::vector<SolidClass*> Pieces(SolidClass* source) {
  std::vector<SolidClass*> pieces;
  EntData* child = nullptr;
  for (int n = 1; LINK_GetCLink(source->Links, LINK_SOLID_SPLIT, n, &child) && child; ++n)
    pieces.push_back(dynamic_cast<SolidClass*>(child));
  return pieces;
}

TEST_F(SolidLocalSplitTest, ASplitSourceKeepsHandingEachShapeToTheSamePiece) {
  // The sheet at z = 4 faces up, so the part behind it is the lower 400 and the part in front is
  // the upper 600.
  auto* knife = new ASurfClass;
  ReplaceAcisEntity(knife, SheetAt(4).release(), 1);
  list_.Append(knife);
  SolidClass* source = Feature(kSolidSubtypeSplitSource, LINK_SOLID_SPLIT, {base, knife});
  ASSERT_TRUE(source->Rebuild());
  std::vector<SolidClass*> pieces = Pieces(source);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NEAR(SolidLocalSplitVolume(pieces[0]), 400, 1e-6) << "behind the sheet first";
  EXPECT_NEAR(SolidLocalSplitVolume(pieces[1]), 600, 1e-6);
  EXPECT_EQ(pieces[0]->Header.SubType, kSplitPieceSubtype);

  // Rebuilding with unchanged inputs must reuse the same solids; comparing the pointers catches
  // pieces that were replaced by equal ones.
  ASSERT_TRUE(source->Rebuild());
  ASSERT_EQ(Pieces(source), pieces) << "no new pieces for the same shapes";
  EXPECT_NEAR(SolidLocalSplitVolume(pieces[1]), 600, 1e-6);

  // The sheet leaves the block: one whole piece, the other one parked.
  ReplaceAcisEntity(knife, SheetAt(20).release(), 1);
  knife->Header.OutOfDate = 0;  // a bare kernel surface cannot regenerate itself
  ASSERT_TRUE(source->Rebuild());
  // With the sheet at z = 20, above the block, everything lies behind it. The first piece takes
  // the whole 1000, and the second stays linked but is marked as parked, so the list of pieces
  // does not shrink.
  ASSERT_EQ(Pieces(source), pieces);
  EXPECT_NEAR(SolidLocalSplitVolume(pieces[0]), 1000, 1e-6);
  EXPECT_EQ(pieces[1]->Header.Member, kSplitPieceParked);
}

TEST_F(SolidLocalSplitTest, ASingleSolidAndManySurfacesGoStraightToHealing) {
  SolidClass* healed = Feature(223, LINK_SOLID_SURFACE, {});
  ASSERT_EQ(HealEntityBody({base}, healed, 1, 0, 0, 1, 0, 0.1, 0.1), 1);
  EXPECT_NEAR(SolidLocalSplitVolume(healed), 1000, 1e-6);
  EXPECT_EQ(healed->data.S3, 1);

  kern::BodyPtr prism;
  ASSERT_TRUE(kern::Prism(28, 5, 1, 10, prism).ok());
  double expected = -1;
  // Measured before the prism is taken apart, as the healed body must come back to this volume.
  ASSERT_TRUE(GetAcisBodyVolume(prism.get(), &expected));
  std::vector<EntData*> faces;
  for (const kern::Ref& face : kern::Faces(*prism)) {
    kern::BodyPtr sheet;
    ASSERT_TRUE(kern::PieceBody(face, sheet).ok());
    faces.push_back(SheetSolid(std::move(sheet)));
  }
  // The 28 sides and two ends of the prism, each now a sheet solid of its own.
  ASSERT_EQ(faces.size(), 30u);
  SolidClass* many = Feature(223, LINK_SOLID_SURFACE, {});
  ASSERT_EQ(HealEntityBody(faces, many, 0, 0, 0, 1, 0, 0.1, 0.3), 1);
  EXPECT_NEAR(SolidLocalSplitVolume(many), expected, 1e-6);
  EXPECT_EQ(many->data.S3, 1);
  // With no inputs there is nothing to heal, and the call must answer 0.
  EXPECT_EQ(HealEntityBody({}, many, 0, 0, 0, 1, 0, 0.1, 0.3), 0);
}

// The volumes are listed in the order the pieces must come back, the one behind the plane first;
// an empty list means that no piece is handed back.
struct PlaneSplitRow {
  const char* name;
  Pt3D point, normal;
  std::int16_t keepBackOnly, mustCut;
  short result;
  std::vector<double> volumes;
};

TEST_F(SolidLocalSplitTest, PlaneSplitsHandBackPiecesBehindThenInFront) {
  // The plane x = 3 leaves 300 behind it and 700 in front. A plane that misses the block still
  // succeeds with the whole body as its single piece, whichever side that is on, unless mustCut is
  // set, which turns the miss into a failure. A zero normal defines no plane and fails too.
  const PlaneSplitRow rows[] = {
      {"through the middle", {3, 0, 0}, {1, 0, 0}, 0, 0, 1, {300, 700}},
      {"back only", {3, 0, 0}, {1, 0, 0}, 1, 0, 1, {300}},
      {"body wholly behind", {20, 0, 0}, {1, 0, 0}, 0, 0, 1, {1000}},
      {"body wholly in front is the whole piece", {-20, 0, 0}, {1, 0, 0}, 0, 0, 1, {1000}},
      {"missed with must-cut", {-20, 0, 0}, {1, 0, 0}, 0, 1, 0, {}},
      {"no normal", {3, 0, 0}, {0, 0, 0}, 0, 0, 0, {}},
  };
  for (const PlaneSplitRow& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<kern::BodyPtr> pieces;
    zoltest::LogCapture log(Log::Level::Warning);
    EXPECT_EQ(AcisSeparateBody(base, row.point, row.normal, pieces, row.keepBackOnly, row.mustCut), row.result);
    ASSERT_EQ(pieces.size(), row.volumes.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      double v = -1;
      ASSERT_TRUE(GetAcisBodyVolume(pieces[i].get(), &v));
      EXPECT_NEAR(v, row.volumes[i], 1e-6);
    }
    // Splitting hands out new bodies, so the base must still measure 1000 after every row,
    // including those that fail.
    EXPECT_NEAR(SolidLocalSplitVolume(base), 1000, 1e-6);
  }
}

}  // namespace
