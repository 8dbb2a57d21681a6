// Surfaces, groups and volumes of older files: the control net repair, the
// surface record's settings, weights and trims, clumps of each version and
// nested, and a cube read as a volume with and without AutoHeal.
#include <gtest/gtest.h>

#include <functional>

#include "acis/SurfaceOps.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "files/tarvexread/OldFormatTables.h"
#include "files/tarvexread/tests/ModelRecordWriters.h"
#include "files/tarvexread/tests/OldImportFixture.h"

namespace {

using namespace tarvex;
using zoltest::LineOf;

// Each net is a flat list of uCount rows with vCount points each, so the 2 by 3 case holds its
// first row in entries 0 to 2. Points a few ten-thousandths apart count as coincident here: in the
// 2 by 2 case the second point, 0.0005 from the first, comes back exactly on it.
TEST(ControlNetRepair, MovesCoincidentPointsApartAndCollapsesRows) {
  struct Case {
    const char* what;
    int uCount, vCount;
    std::vector<Pt3D> net;
    // The value RepairControlNet must return; the first case expects false together with an
    // untouched net.
    bool changed;
    std::vector<Pt3D> after;
  };
  const Pt3D o{0, 0, 0};
  const Case cases[] = {
      {"nothing to repair", 2, 3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}}, false,
       {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}}},
      // Two points a row: the first has no point before it.
      {"rows of two", 2, 2, {{0, 0, 0}, {0, 0, 0.0005}, {0, 1, 0}, {1, 1, 0}}, true,
       {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}}},
      {"first row collapsed", 3, 3, {o, {0.0002, 0, 0}, {0.0004, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0},
                                      {0, 2, 0}, {1, 2, 0}, {2, 2, 0}},
       true, {o, o, o, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0}}},
      // Along u the middle row moves a tenth of the way to the row after.
      {"rows on each other", 3, 2, {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {1, 2, 0}}, true,
       {{0, 0, 0}, {1, 0, 0}, {0, 0.2, 0}, {1, 0.2, 0}, {0, 2, 0}, {1, 2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The repair edits the net in place, so it works on a copy and the case table stays as
    // written.
    std::vector<Pt3D> net = c.net;
    EXPECT_EQ(RepairControlNet(net, c.uCount, c.vCount), c.changed);
    ASSERT_EQ(net.size(), c.after.size());
    for (std::size_t k = 0; k < net.size(); ++k) EXPECT_LT(Pt3DDistance(net[k], c.after[k]), 1e-9) << k;
  }
  // Three points cannot fill a 2 by 2 net, which needs four; a size mismatch is answered with
  // false.
  std::vector<Pt3D> wrongSize(3);
  EXPECT_FALSE(RepairControlNet(wrongSize, 2, 2));
}

// The three points lie within 0.0005 of each other, so MakeBoundaryCurve gives a point entity in
// place of a curve. The caller owns what it returns, hence the unique_ptr. For the spread points
// only "not a point" is required, which leaves the kind of curve open.
TEST(ControlNetRepair, BoundaryOfOnePointIsAPoint) {
  const Pt3D collapsed[] = {{1, 1, 1}, {1, 1, 1.0005}, {1, 1, 1}};
  std::unique_ptr<EntData> point(MakeBoundaryCurve(collapsed, 3));
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->Header.Kind, EntKind::kPoint);
  const Pt3D spread[] = {{0, 0, 0}, {1, 0.5, 0}, {2, 0, 0}};
  std::unique_ptr<EntData> curve(MakeBoundaryCurve(spread, 3));
  ASSERT_NE(curve, nullptr);
  EXPECT_NE(curve->Header.Kind, EntKind::kPoint);
}

// A net surface takes four boundary curves; a boundary collapsed to a point
// leaves the net builder three, and the entity keeps no body.
TEST(ControlNetRepair, RebuildsThroughFourBoundaryCurves) {
  const std::vector<Pt3D> net = {{0, 0, 0}, {1, 0, 0.1}, {2, 0, 0}, {0, 1, 0.2}, {1, 1, 0},
                                 {2, 1, 0.2}, {0, 2, 0}, {1, 2, 0.3}, {2, 2, 0}};
  ASurfClass rebuilt;
  EXPECT_TRUE(RebuildFromBoundary(net, 3, 3, &rebuilt));
  EXPECT_NE(rebuilt.Body, nullptr);
  std::vector<Pt3D> collapsed = net;
  // Entries 0 to 2 are the first row, one of the four sides of the net. Making them equal turns
  // that side into a point and leaves three curves.
  collapsed[1] = collapsed[2] = collapsed[0];
  ASurfClass refused;
  EXPECT_FALSE(RebuildFromBoundary(collapsed, 3, 3, &refused));
  EXPECT_EQ(refused.Body, nullptr);
  // Nine points are given for a 3 by 2 net, which takes six.
  EXPECT_FALSE(RebuildFromBoundary(net, 3, 2, &refused)) << "a net of another size";
}

class SurfaceVolumeTest : public zoltest::OldImportDocumentTest {
 protected:
  // Writes one model named "Body" and imports it. The count covers top-level records only: a clump
  // with two members still counts as 1, because its members are written inside it.
  void ImportRecords(std::int32_t count, std::function<void(OldFormatStream&)> write, bool autoHeal = false) {
    zoltest::OldProductFile file;
    file.models = {{"Body", count, std::move(write)}};
    OldImportSettings settings;
    settings.autoHeal = autoHeal ? 1 : 0;
    Import(file, &settings);
  }
  // Gives the direct members of a group. Members of a group nested in it are not included, which
  // the nested clump test relies on.
  static std::vector<EntData*> Members(EntData* group) {
    zolList list;
    GroupClass::ForEachMember(group, &list);
    std::vector<EntData*> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(static_cast<EntData*>(list.Get(i)));
    return out;
  }
  static std::string NameOf(EntData* group) { return static_cast<GroupClass*>(group)->GroupName; }
  // Link numbers start at 1, so the loop asks for n + 1 and stops at the first number that gives
  // no entity; n is then the count of links of that kind.
  static int Links(EntData* entity, std::uint8_t kind) {
    int n = 0;
    EntData* other = nullptr;
    while (LINK_GetPLink(entity->Links, kind, n + 1, &other) && other) ++n;
    return n;
  }
  // Narrows Entities(kind) to what is visible. Tests compare the two to tell entities that were
  // hidden from entities that were never made.
  std::vector<EntData*> Shown(int kind) const {
    std::vector<EntData*> out;
    for (EntData* e : Entities(kind))
      if (e->Header.Shown) out.push_back(e);
    return out;
  }
};

// A net with a point beyond the entity interface's limit (|x| + |y| + |z|
// below 1e9), or placed beyond it by its weight, makes no surface.
TEST_F(SurfaceVolumeTest, SurfaceTakesSettingsAndTreatsZeroWeightsAsOne) {
  // Four patches are written and two must arrive. The tall one has corners at z = 1.1e34, and the
  // far one is pushed out by its last weight: 1 / 1e-12 is 1e12, past the limit of 1e9.
  ImportRecords(4, [](OldFormatStream& s) {
    NurbSurfRecord plain = zoltest::PlanarPatch({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0);
    plain.setting5 = 5;
    plain.setting6 = 0;
    zoltest::PutRecord(s, plain);
    // Rational, a weight of 0 at the last corner: the corner stays at (1, 1, 0).
    NurbSurfRecord rational = zoltest::PlanarPatch({0, 0, 2}, {1, 0, 0}, {0, 1, 0}, SurfFlag::kRational);
    // Dividing by this weight would leave the corner without a finite place. Taken as 1 it stays
    // at (1, 1), which the extents checked below confirm.
    rational.weights = {1, 1, 1, 0};
    zoltest::PutRecord(s, rational);
    NurbSurfRecord tall = zoltest::PlanarPatch({0, 0, 0}, {1, 0, 0}, {0, 0, 1.1e34}, 0);
    zoltest::PutRecord(s, tall);
    NurbSurfRecord far = zoltest::PlanarPatch({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, SurfFlag::kRational);
    far.weights = {1, 1, 1, 1e-12};
    zoltest::PutRecord(s, far);
  });
  const auto surfaces = Entities(EntKind::kKernelSurface);
  // An ASSERT, since both entries are indexed afterwards.
  ASSERT_EQ(surfaces.size(), 2u);
  auto* first = static_cast<ASurfClass*>(surfaces[0]);
  EXPECT_EQ(first->Header.SubType, 225);
  // The settings written as 5 and 0 come back as 3 and 0, so they are not simply copied across.
  EXPECT_EQ(first->IsoU, 3);
  EXPECT_EQ(first->IsoV, 0);
  Pt3D low, high;
  ASSERT_TRUE(surfaces[1]->GetOwnExtents(0, &low, &high));
  EXPECT_NEAR(high.x, 1, 1e-6);
  EXPECT_NEAR(high.y, 1, 1e-6);
  // The patch lies wholly at z = 2; a box that started from the origin would report 0 here.
  EXPECT_NEAR(low.z, 2, 1e-6) << "the box holds the surface only, not the origin";
}

// Loop flag 1 discards its curves; a surface of class version 3 reads no
// loops at all and is left whole, as is one whose loop count is more than
// its record holds (below the 65,520 the count may reach); the record after
// it is read all the same.
TEST_F(SurfaceVolumeTest, TrimLoopsBoundTheSurfaceUnlessDiscardedOrTooOld) {
  // The boundaryCurves field drives the checks: 4 means the loop was kept and 0 means the surface
  // is whole. Only the last case states a loop count of its own; it claims 60000 loops while a
  // single one is written.
  struct Case {
    const char* what;
    std::uint16_t version;
    std::int16_t loopFlag;
    std::size_t boundaryCurves;
    std::int32_t loopCount = -1;
  };
  for (const Case c : {Case{"kept loop", 4, 0, 4}, Case{"discarded loop", 4, 1, 0}, Case{"version 3", 3, 0, 0},
                       Case{"count past the record", 4, 0, 0, 60000}}) {
    SCOPED_TRACE(c.what);
    ImportRecords(2, [c](OldFormatStream& s) {
      ClassVersion(s, 72, c.version);
      NurbSurfRecord patch = zoltest::PlanarPatch({0, 0, 0}, {2, 0, 0}, {0, 2, 0});
      zoltest::TrimLoop loop = zoltest::SquareLoop();
      // Pulls the right side of the square loop in to parameter 0.5. The end of curve 0, both ends
      // of curve 1 and the start of curve 2 must move together, or the loop would no longer close.
      // On a patch 2 wide, 0.5 is x = 1.
      loop.curves[0][1].x = 0.5;
      loop.curves[1][0].x = loop.curves[1][1].x = 0.5;
      loop.curves[2][0].x = 0.5;
      loop.flag = c.loopFlag;
      zoltest::PutTrimmedSurface(s, patch, {loop}, c.loopCount);
      // The height z = 5 marks this line, so the loop over all entities below can tell it from the
      // boundary curves.
      LineRecord after = LineOf({0, 0, 5}, {1, 0, 5});
      zoltest::PutRecord(s, after);
    });
    const auto surfaces = Entities(EntKind::kKernelSurface);
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_EQ(Shown(EntKind::kKernelSurface).size(), 1u);
    ASSERT_EQ(Shown(EntKind::kLine).size(), 1u) << "the record after the surface";
    // Subtracts the surface and the line after it; whatever remains must be boundary curves.
    const std::size_t curves = Entities().size() - 2;
    EXPECT_EQ(curves, c.boundaryCurves) << "no trim curve of its own reaches the model";
    EXPECT_EQ(static_cast<std::size_t>(Links(surfaces[0], LINK_PROFILE)), c.boundaryCurves);
    for (EntData* e : Entities()) {
      if (e != surfaces[0] && e->Pts[0].z != 5) {
        EXPECT_FALSE(e->Header.Shown) << "boundary curves are hidden";
      }
    }
    // The face ends at x = 1 when trimmed, at 2 when whole.
    Pt3D foot, du, dv;
    // The point hovers over (1.8, 1), inside the 2 by 2 patch but beyond the trimmed part. A whole
    // surface gives a foot at x = 1.8, a trimmed one pulls it back to its edge at x = 1.
    ASSERT_TRUE(ProjectPointToSurfaceEntity(surfaces[0], {1.8, 1, 0.5}, &foot, &du, &dv));
    EXPECT_NEAR(foot.x, c.boundaryCurves ? 1 : 1.8, 1e-3);
    // The checks count all entities in the document, so those of this case must go before the next
    // import.
    list_.Clear(true);
  }
}

// The same clump is written under three class versions. Version 1 applies neither its matrix nor
// its colour, version 2 applies the matrix only, and version 3 applies both.
TEST_F(SurfaceVolumeTest, ClumpsGroupTheirMembersByVersion) {
  struct Case {
    std::uint16_t version;
    std::uint8_t color;
    RGBColor groupColor;
    double movedX;
  };
  // Three rows of four numbers with the shift in the last column: x becomes x + 5, y and z stay.
  const double matrix[12] = {1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0};
  for (const Case c : {Case{1, 3, OldColorToRGB(0), 0}, Case{2, 3, OldColorToRGB(0), 5},
                       Case{3, 3, OldColorToRGB(3), 5}}) {
    SCOPED_TRACE(c.version);
    ImportRecords(1, [&](OldFormatStream& s) {
      ClassVersion(s, 45, c.version);
      ClumpRecord clump;
      ClumpRecord::Init(45, clump);
      clump.header.color = c.color;
      // Must equal the number of records writeMembers puts out, here one line for each of the two
      // y values.
      clump.memberCount = 2;
      std::copy(matrix, matrix + 12, clump.matrix);
      clump.writeMembers = [](OldFormatStream& out) {
        for (double y : {0.0, 1.0}) {
          LineRecord line = LineOf({0, y, 0}, {1, y, 0});
          zoltest::PutRecord(out, line);
        }
      };
      zoltest::PutRecord(s, clump);
    });
    const auto groups = Entities(EntKind::kGroup);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(NameOf(groups[0]), "Tarvex Group");
    EXPECT_EQ(groups[0]->GetColor(), c.groupColor);
    const auto lines = Entities(EntKind::kLine);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Members(groups[0]).size(), 2u);
    // Both lines start at x = 0, so the check holds whichever of them is listed first: 0 without
    // the matrix, 5 with it.
    EXPECT_NEAR(static_cast<LineClass*>(lines[0])->Pts[0].x, c.movedX, 1e-9);
    list_.Clear(true);
  }
}

TEST_F(SurfaceVolumeTest, NestedClumpsLinkEachMemberToItsInnermostGroup) {
  ImportRecords(1, [](OldFormatStream& s) {
    ClumpRecord outer;
    ClumpRecord::Init(45, outer);
    // Counts the line and the inner clump. The line inside the inner clump belongs to that clump's
    // own count of 1.
    outer.memberCount = 2;
    outer.writeMembers = [](OldFormatStream& out) {
      LineRecord line = LineOf({0, 0, 0}, {1, 0, 0});
      zoltest::PutRecord(out, line);
      ClumpRecord inner;
      ClumpRecord::Init(45, inner);
      inner.memberCount = 1;
      inner.writeMembers = [](OldFormatStream& o) {
        LineRecord nested = LineOf({0, 1, 0}, {1, 1, 0});
        zoltest::PutRecord(o, nested);
      };
      zoltest::PutRecord(out, inner);
    };
    zoltest::PutRecord(s, outer);
  });
  const auto groups = Entities(EntKind::kGroup);
  ASSERT_EQ(groups.size(), 2u);
  // The inner group is read, and so listed, first.
  EntData* inner = groups[0];
  EntData* outer = groups[1];
  const auto outerMembers = Members(outer), innerMembers = Members(inner);
  ASSERT_EQ(outerMembers.size(), 2u);
  ASSERT_EQ(innerMembers.size(), 1u);
  EXPECT_EQ(innerMembers[0]->Header.Kind, EntKind::kLine);
  // The outer group holds the inner group itself and not the line within it; a line linked to both
  // would be a member twice.
  EXPECT_TRUE(std::find(outerMembers.begin(), outerMembers.end(), inner) != outerMembers.end());
  EXPECT_TRUE(std::find(outerMembers.begin(), outerMembers.end(), innerMembers[0]) == outerMembers.end());
}

// One cube is imported twice. With AutoHeal the six faces end up hidden behind one solid and no
// group is made; without it they stay visible in a group named "Volume".
TEST_F(SurfaceVolumeTest, CubeVolumeBecomesASolidOrAVolumeGroup) {
  const zoltest::UnitCube cube;
  const std::vector<std::array<Pt3D, 3>> faces(cube.faces.begin(), cube.faces.end());
  for (const bool heal : {true, false}) {
    SCOPED_TRACE(heal ? "AutoHeal" : "no AutoHeal");
    ImportRecords(1, [&](OldFormatStream& s) { zoltest::PutVolume(s, cube.Edges(), faces); }, heal);
    const auto surfaces = Entities(EntKind::kKernelSurface);
    ASSERT_EQ(surfaces.size(), 6u);
    for (EntData* surface : surfaces) {
      EXPECT_EQ(surface->Header.SubType, 36) << "bound by the volume's edges";
      // Six faces with four links each make 24, twice the 12 edges: neighbouring faces share an
      // edge entity and no copies are made, as the line count below shows.
      EXPECT_EQ(Links(surface, LINK_PROFILE), 4);
    }
    EXPECT_EQ(Entities(EntKind::kLine).size(), 12u);
    EXPECT_TRUE(Shown(EntKind::kLine).empty()) << "every edge bounds a face";
    const auto solids = Entities(EntKind::kSolid);
    const auto groups = Entities(EntKind::kGroup);
    if (heal) {
      ASSERT_EQ(solids.size(), 1u);
      EXPECT_EQ(solids[0]->Header.SubType, 223);
      EXPECT_EQ(Links(solids[0], LINK_SOLID_SURFACE), 6);
      EXPECT_TRUE(Shown(EntKind::kKernelSurface).empty());
      EXPECT_TRUE(groups.empty());
    } else {
      EXPECT_TRUE(solids.empty());
      ASSERT_EQ(groups.size(), 1u);
      EXPECT_EQ(NameOf(groups[0]), "Volume");
      EXPECT_EQ(Members(groups[0]).size(), 6u);
      EXPECT_EQ(Shown(EntKind::kKernelSurface).size(), 6u);
    }
    list_.Clear(true);
  }
}

// The fourth side's only edge crosses it at its middle: the trim lies on it
// at t = 0.5 and nowhere else, so the face is bound by its own trims.
TEST_F(SurfaceVolumeTest, TrimOnAnEdgeOnlyAtItsMiddleBoundsTheFaceByItsTrims) {
  // The first three edges run along sides of the unit square. The fourth stands upright at (0,
  // 0.5) and meets the side x = 0 only at (0, 0.5, 0), so a test of the midpoint alone would
  // wrongly accept it.
  const std::vector<std::array<Pt3D, 2>> edges = {
      {Pt3D(0, 0, 0), Pt3D(1, 0, 0)},  {Pt3D(1, 0, 0), Pt3D(1, 1, 0)},
      {Pt3D(1, 1, 0), Pt3D(0, 1, 0)},  {Pt3D(0, 0.5, -1), Pt3D(0, 0.5, 1)}};
  const std::vector<std::array<Pt3D, 3>> faces = {{Pt3D(0, 0, 0), Pt3D(1, 0, 0), Pt3D(0, 1, 0)}};
  ImportRecords(1, [&](OldFormatStream& s) { zoltest::PutVolume(s, edges, faces); });
  const auto surfaces = Entities(EntKind::kKernelSurface);
  ASSERT_EQ(surfaces.size(), 1u);
  // Differs from the subtype of the cube's faces, which are bound by the volume's edges.
  EXPECT_EQ(surfaces[0]->Header.SubType, 225);
  EXPECT_EQ(Links(surfaces[0], LINK_PROFILE), 4) << "its own boundary curves";
  EXPECT_EQ(Shown(EntKind::kLine).size(), 4u) << "the volume's edges stay as they were";
  const auto groups = Entities(EntKind::kGroup);
  // A single face still gets a group when AutoHeal is off.
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(Members(groups[0]).size(), 1u);
}

}  // namespace
