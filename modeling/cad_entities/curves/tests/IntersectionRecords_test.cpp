// Records of where entities meet, rebuilt from their links: their results
// follow the inputs, and a rebuild that cannot be made keeps the old ones.
#include "cad_entities/curves/IntersectionRecords.h"

#include <gtest/gtest.h>

#include <vector>

#include "acis/AcisBinding.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "cad_entities/core/MeshClass.h"
#include "cad_entities/curves/ConstructionSurfaces.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/PointClass.h"
#include "cad_entities/curves/tests/record_fixture.h"
#include "cad_entities/solids/SolidImprint.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/SurfClass.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

class IntersectionRecordTest : public zoltest::RecordDocumentTest {
 protected:
  SurfClass* ListedPlane(const Pt3D& origin, const Pt3D& normal) {
    auto* plane = Listed(new SurfClass);
    plane->Header.SetSubType(SurfClass::kClipPlaneSubType);
    plane->AssignPoints(&origin, 1);
    plane->Normal = normal;
    return plane;
  }
  // A record of the type with the inputs as parents and one stale result
  // as its child, all of the link kind.
  ASurfClass* Record(std::uint8_t type, std::uint8_t kind, const std::vector<EntData*>& inputs, EntData** stale) {
    ASurfClass* record = ListedSurface(nullptr, type);
    for (EntData* input : inputs) LINK_AddLink(input, record, kind, 0, LinkFlag::kDependency);
    *stale = ListedLine({100, 100, 100}, {101, 100, 100});
    LINK_AddLink(record, *stale, kind, 0, LinkFlag::kDependency);
    return record;
  }
};

kern::BodyPtr IntersectionRecordsBlock10() {
  kern::BodyPtr block;
  EXPECT_TRUE(kern::Block({0, 0, 0}, {10, 10, 10}, block).ok());
  return block;
}

// A plane through a block, a mesh or nothing: the section curves take the
// place of the stale result; a plane that misses keeps the empty record.
TEST_F(IntersectionRecordTest, PlaneCutRecordsFollowThePlane) {
  struct Case {
    const char* name;
    double planeZ;
    bool mesh;
    bool some;
  };
  const Case cases[] = {
      {"across the block", 5, false, true},
      {"moved off the block", 50, false, false},
      {"across a mesh", 5, true, true},
      {"moved off the mesh", 50, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EntData* target = nullptr;
    if (c.mesh) {
      const Pt3D quad[4] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
      target = Listed(new MeshClass(quad, 4));
    } else {
      target = Listed(new ASurfClass);
      ReplaceAcisEntity(target, IntersectionRecordsBlock10().release(), 1);
    }
    EntData* stale = nullptr;
    ASurfClass* record =
        Record(ASURF_PLANE_CUT, LINK_ISECT_PLNSURF, {ListedPlane({0, 0, c.planeZ}, {0, 0, 1}), target}, &stale);
    ASSERT_TRUE(record->Regenerate());
    const std::vector<EntData*> made = Children(record, LINK_ISECT_PLNSURF);
    EXPECT_EQ(!made.empty(), c.some);
    EXPECT_TRUE(stale->Header.IsDeleted(255));
    for (EntData* m : made)
      for (const double t : {0.0, 0.5, 1.0}) {
        Pt3D at, tangent;
        ASSERT_TRUE(CurveClass::Evaluate(m, t, 1, &at, &tangent));
        EXPECT_NEAR(at.z, 5, 1e-6) << "in the plane";
      }
  }
}

// Rebuilds that cannot be made fail and leave the old results linked and
// alive; only a rebuild that ran removes them.
TEST_F(IntersectionRecordTest, FailedRebuildsKeepTheirResults) {
  struct Case {
    const char* name;
    std::uint8_t type;
    std::uint8_t kind;
    bool deleteInput;
    bool targetWithoutBody;
  };
  const Case cases[] = {
      {"projection onto a target without a body", ASURF_PROJECTION, LINK_ISECT_CRVSURFPROJ, false, true},
      {"projection with its curve deleted", ASURF_PROJECTION, LINK_ISECT_CRVSURFPROJ, true, false},
      {"plane cut of a body that is gone", ASURF_PLANE_CUT, LINK_ISECT_PLNSURF, false, true},
      {"plane cut with its plane deleted", ASURF_PLANE_CUT, LINK_ISECT_PLNSURF, true, false},
      {"surface crossing with a body that is gone", ASURF_SURF_SURF, LINK_ISECT_SURFSURF, false, true},
      {"crossing points of a deleted curve", ASURF_CURVE_SURF, LINK_ISECT_CRVSURF, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A surface of a type without a builder keeps what it has: without a
    // body it stands up to date, but nothing can be worked out with it.
    ASurfClass* target = c.targetWithoutBody ? ListedSurface(nullptr, 0) : ListedSurface(IntersectionRecordsBlock10(), 225);
    EntData* first = nullptr;
    if (c.type == ASURF_PLANE_CUT)
      first = ListedPlane({0, 0, 5}, {0, 0, 1});
    else if (c.type == ASURF_SURF_SURF)
      first = ListedSurface(IntersectionRecordsBlock10(), 225);
    else
      first = ListedLine({2, 5, 20}, {8, 5, -20});
    std::vector<EntData*> inputs = {first, target};
    if (c.type == ASURF_CURVE_SURF) std::swap(inputs[0], inputs[1]);
    EntData* stale = nullptr;
    ASurfClass* record = Record(c.type, c.kind, inputs, &stale);
    const Pt3D direction[2] = {{0, 0, 0}, {0, 0, -1}};
    record->AssignPoints(direction, 2);
    record->RealParams[0] = 1;
    if (c.deleteInput) (c.type == ASURF_CURVE_SURF ? inputs[1] : inputs[0])->Header.Deleted = 1;
    EXPECT_FALSE(record->Regenerate());
    const std::vector<EntData*> kept = Children(record, c.kind);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], stale);
    EXPECT_FALSE(stale->Header.IsDeleted(255));
  }
}

// A zigzag over a flat strip crosses it once per segment, well over a
// hundred times: every crossing becomes a point.
TEST_F(IntersectionRecordTest, CurveSurfaceRecordsKeepEveryCrossing) {
  kern::BodyPtr strip;
  ASSERT_TRUE(kern::Block({0, 0, -0.5}, {200, 10, 0.5}, strip).ok());
  ASurfClass* surface = ListedSurface(std::move(strip), 225);
  struct Case {
    const char* name;
    int segments;
  };
  const Case cases[] = {{"a few", 3}, {"more than a hundred", 101}, {"many", 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Pt3D> zigzag;
    for (int i = 0; i <= c.segments; ++i) zigzag.push_back({1.0 + i, 5, i % 2 ? 3.0 : -3.0});
    EntData* curve = Listed(new LineClass(zigzag.data(), static_cast<int>(zigzag.size())));
    curve->Regenerate();
    EntData* stale = nullptr;
    ASurfClass* record = Record(ASURF_CURVE_SURF, LINK_ISECT_CRVSURF, {surface, curve}, &stale);
    ASSERT_TRUE(record->Regenerate());
    const std::vector<EntData*> points = Children(record, LINK_ISECT_CRVSURF);
    EXPECT_EQ(points.size(), 2u * c.segments) << "each segment passes through the top and the bottom";
    for (EntData* p : points) EXPECT_EQ(p->Header.Kind, EntKind::kPoint);
  }
}

// Two overlapping blocks by replacement mode: 0 and 2 attach the crossing
// curves in place of the stale one, any other mode attaches none.
TEST_F(IntersectionRecordTest, SurfaceCrossingsFollowTheReplacementMode) {
  struct Case {
    std::uint8_t mode;
    bool attached;
  };
  const Case cases[] = {{0, true}, {2, true}, {7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    kern::BodyPtr shifted;
    ASSERT_TRUE(kern::Block({5, 5, 5}, {15, 15, 15}, shifted).ok());
    EntData* stale = nullptr;
    ASurfClass* record = Record(ASURF_SURF_SURF, LINK_ISECT_SURFSURF,
                                {ListedSurface(IntersectionRecordsBlock10(), 225), ListedSurface(std::move(shifted), 225)}, &stale);
    record->Options[0] = c.mode;
    ASSERT_TRUE(record->Regenerate());
    const std::vector<EntData*> made = Children(record, LINK_ISECT_SURFSURF);
    if (c.attached) {
      EXPECT_GE(made.size(), 3u);
      EXPECT_TRUE(stale->Header.IsDeleted(255));
    } else {
      ASSERT_EQ(made.size(), 1u);
      EXPECT_EQ(made[0], stale);
    }
  }
}

// An imprint surface takes the target's body with every loose curve traced
// on it, and follows when one of them changes.
TEST_F(IntersectionRecordTest, ImprintSurfacesTraceEveryLooseCurve) {
  ASurfClass* target = ListedSurface(IntersectionRecordsBlock10(), 225);
  ASurfClass* imprint = ListedSurface(nullptr, ASURF_IMPRINT);
  const Pt3D direction[2] = {{0, 0, 0}, {0, 0, -1}};
  imprint->AssignPoints(direction, 2);
  LINK_AddLink(target, imprint, LINK_BODY_IMPRINT, 0, LinkFlag::kDependency);
  auto* first = static_cast<LineClass*>(ListedLine({3, -5, 20}, {3, 15, 20}));
  LINK_AddLink(first, imprint, LINK_BODY_IMPRINT, 0, LinkFlag::kDependency);
  LINK_AddLink(ListedLine({7, -5, 20}, {7, 15, 20}), imprint, LINK_BODY_IMPRINT, 0, LinkFlag::kDependency);
  ASSERT_TRUE(imprint->Regenerate());
  ASSERT_NE(GetAcisEntity(imprint), nullptr);
  EXPECT_EQ(kern::Faces(*GetAcisEntity(imprint)).size(), 14u) << "each line splits the four faces it sweeps across";
  const Pt3D moved[2] = {{30, -5, 20}, {30, 15, 20}};
  first->AssignPoints(moved, 2);
  first->Regenerate();
  ASSERT_TRUE(imprint->Regenerate());
  EXPECT_EQ(kern::Faces(*GetAcisEntity(imprint)).size(), 10u) << "the moved line misses the block";
  EXPECT_EQ(kern::Faces(*GetAcisEntity(target)).size(), 6u) << "the target is not changed";
}

}  // namespace
