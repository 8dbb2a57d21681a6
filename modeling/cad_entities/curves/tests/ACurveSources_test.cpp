// Kernel curves remade from what they were made of: a solid's edge that
// follows its solid, the crossing of two swept curves, the start of a
// helix's winding; and points inserted where their feet fall.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "acis/AcisTransforms.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/EdgeCurveFromEntity.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Primitives.h"
#include "undo/UndoManager.h"

namespace {

// An entity that holds a body, as a solid does.
class BodyHolder : public EntData {
 public:
  // The kind is what makes this holder pass for a solid, while the class itself adds only the body
  // slot.
  BodyHolder() { Header.SetKind(EntKind::kSolid); }
  // The holder owns its body. The slot is still null if no body was ever given, as with the bare
  // holder at the end of the undo test.
  ~BodyHolder() override { DeleteAcisEntity(body_); }
  // Hands out the address of the pointer, not the body, so that kernel code can put another body
  // into the slot. ReplaceAcisEntity fills it this way in the solid edge test.
  kern::Body** KernelBodySlot() override { return &body_; }

 private:
  kern::Body* body_ = nullptr;
};

// Evaluates the curve at t and hands back the point, with the derivative in d when the caller
// passes one. A failed evaluation is reported with its t, but the test goes on with the point as
// it then stands, so later checks may fail as well.
Pt3D ACurveSourcesAt(ACurveClass& curve, double t, Pt3D* d = nullptr) {
  Pt3D p;
  EXPECT_EQ(curve.Evaluate(0, t, &p, d), 1) << t;
  return p;
}

// Gives back an interpolated curve that holds its points but has not been regenerated. Callers do
// that themselves, which lets them exchange the points first.
std::unique_ptr<ACurveClass> Interpolated(std::vector<Pt3D> points) {
  auto curve = std::make_unique<ACurveClass>();
  curve->Header.SetSubType(ACurveSubType::kInterpolated);
  curve->AssignPoints(points.data(), static_cast<int>(points.size()));
  curve->R1 = 1;
  return curve;
}

class ACurveSourceTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test works on a kernel that
  // did not start.
  void SetUp() override { ASSERT_EQ(KernelStart(), 1); }
  void TearDown() override { SetACurveSourceServices({}); }
};

TEST_F(ACurveSourceTest, SolidEdgeCurvesFollowTheirSolid) {
  BodyHolder solid;
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {4, 2, 1}, block).ok());
  // The ids must be on the block's edges before the solid takes it over, because the curve names
  // its edge by such an id.
  ASSERT_EQ(AssignEntityIds(block.get(), 1), 1);
  // release() gives the block to the solid's slot, and from then on the holder's destructor
  // deletes it.
  ASSERT_EQ(ReplaceAcisEntity(&solid, block.release(), 0), 1);
  std::vector<int> ids;
  GetEntityTopologyIds(&solid, kIdEdges, ids);
  ASSERT_FALSE(ids.empty());
  std::unique_ptr<EntData> made(EdgeCurveFromEntity(&solid, ids.front()));
  // Only a typed view of the entity; made stays the owner until the end of the test.
  auto* curve = dynamic_cast<ACurveClass*>(made.get());
  ASSERT_NE(curve, nullptr);
  curve->PId = ids.front();
  ASSERT_TRUE(curve->Regenerate());
  // Both ends are noted before the solid moves, as the later checks compare against these places
  // plus the shift.
  const Pt3D start = ACurveSourcesAt(*curve, 0), end = ACurveSourcesAt(*curve, 1);

  // The solid moves: the curve is remade from its edge there.
  const Pt3D shift{3, -1, 2};
  // Only the solid is moved here. The curve has to pick up the new place by itself in the next
  // Regenerate.
  ASSERT_EQ(MoveAcisEntity(&solid, shift), 1);
  ASSERT_TRUE(curve->Regenerate());
  EXPECT_NEAR(Pt3DDistance(ACurveSourcesAt(*curve, 0), start + shift), 0, 1e-9);
  EXPECT_NEAR(Pt3DDistance(ACurveSourcesAt(*curve, 1), end + shift), 0, 1e-9);

  // An id the solid no longer has is found again by the edge's shape.
  curve->PId = 999999;
  EXPECT_TRUE(curve->Regenerate());
  // The id that was found is written back into the curve, replacing 999999.
  EXPECT_EQ(curve->PId, ids.front());
  EXPECT_NEAR(Pt3DDistance(ACurveSourcesAt(*curve, 0), start + shift), 0, 1e-9);

  // Unlinked from its solid, the curve keeps the edge it holds (as a free
  // curve over it).
  LINK_FreeChain(curve->Links);
  // The chain is already freed, so the head pointer has to be cleared before Regenerate or the
  // destructor could follow it.
  curve->Links = nullptr;
  EXPECT_TRUE(curve->Regenerate());
  EXPECT_NEAR(Pt3DDistance(ACurveSourcesAt(*curve, 1), end + shift), 0, 1e-9);
  // The solid has a chain head of its own, which is released separately from the curve's.
  LINK_FreeChain(solid.Links);
  solid.Links = nullptr;
}

TEST_F(ACurveSourceTest, SweptCrossingsAreRemadeFromTheirSources) {
  ACurveClass first, second;
  auto crossing = std::make_unique<ACurveClass>();
  crossing->Header.SetSubType(ACurveSubType::kSwept);
  crossing->R3 = 1;  // first direction +Z
  crossing->R5 = 1;  // second direction +Y
  crossing->S4 = 1;  // kept linked to its sources
  // The two links differ only in their source. The checks below expect the one added first to
  // reach the service as the first source.
  LINK_AddLink(&first, crossing.get(), LINK_SWEPT_SOURCE, 0, 1);
  LINK_AddLink(&second, crossing.get(), LINK_SWEPT_SOURCE, 0, 1);

  // No service: nothing to keep, so it fails.
  EXPECT_FALSE(crossing->Regenerate());

  struct Seen {
    EntData* first = nullptr;
    EntData* second = nullptr;
    Pt3D firstDirection, secondDirection;
    double tolerance = 0;
  };
  // Static, so the lambdas below can write to it without a capture.
  static Seen seen;
  ACurveSourceServices services;
  services.sweptCrossing = [](EntData* a, const Pt3D& da, EntData* b, const Pt3D& db, double tolerance) -> kern::Body* {
    seen = Seen{a, b, da, db, tolerance};
    kern::BodyPtr edge;
    const std::vector<kern::Pt> points = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    if (!kern::InterpolatedEdge(points, nullptr, nullptr, edge).ok()) return nullptr;
    return edge.release();
  };
  SetACurveSourceServices(services);
  crossing->DisplayMethod = 0;
  ASSERT_TRUE(crossing->Regenerate());
  EXPECT_EQ(seen.first, &first);
  EXPECT_EQ(seen.second, &second);
  // The directions come from the fields set above: R3 = 1 alone gives (0,0,1), and R5 = 1 alone
  // gives (0,1,0).
  EXPECT_EQ(Pt3DDistance(seen.firstDirection, Pt3D{0, 0, 1}), 0);
  EXPECT_EQ(Pt3DDistance(seen.secondDirection, Pt3D{0, 1, 0}), 0);
  EXPECT_EQ(seen.tolerance, 0.01);
  EXPECT_NEAR(Pt3DDistance(ACurveSourcesAt(*crossing, 1), Pt3D{2, 0, 0}), 0, 1e-9);

  // Sources that no longer meet: the answer is a failure.
  services.sweptCrossing = [](EntData*, const Pt3D&, EntData*, const Pt3D&, double) -> kern::Body* { return nullptr; };
  SetACurveSourceServices(services);
  // The curve built an edge in the successful call before, yet while S4 is 1 a service that
  // returns null still makes Regenerate fail.
  EXPECT_FALSE(crossing->Regenerate());
  // Not kept linked: the edge it holds stays, whatever the sources do.
  services.sweptCrossing = [](EntData* a, const Pt3D&, EntData*, const Pt3D&, double) -> kern::Body* {
    // Any call leaves a mark here. The mark is cleared before Regenerate and must still be null
    // afterwards, which shows that the service was not asked at all.
    seen.first = a;
    return nullptr;
  };
  SetACurveSourceServices(services);
  seen.first = nullptr;
  crossing->S4 = 0;
  crossing->DisplayMethod = 0;
  EXPECT_TRUE(crossing->Regenerate());
  EXPECT_EQ(seen.first, nullptr);
  LINK_FreeChain(first.Links), first.Links = nullptr;
  LINK_FreeChain(second.Links), second.Links = nullptr;
  LINK_FreeChain(crossing->Links), crossing->Links = nullptr;
}

// Each case checks the third defining point after a build: it must lie half the diameter from the
// axis start, at a right angle to the axis. With diameter 4 that distance is 2.
TEST_F(ACurveSourceTest, HelixWindingStartsAtHalfTheDiameterAcrossTheAxis) {
  struct Case {
    const char* name;
    std::vector<Pt3D> points;
  };
  const Case cases[] = {
      {"axis only", {{1, 1, 0}, {1, 1, 10}}},
      {"start off the plane and too far", {{1, 1, 0}, {1, 1, 10}, {9, 1, 3}}},
      {"slanted axis", {{0, 0, 0}, {3, 4, 0}, {0, 0, 5}}},
  };
  for (const Case& c : cases) {
    ACurveClass helix;
    helix.Header.SetSubType(ACurveSubType::kHelix);
    helix.AssignPoints(c.points.data(), static_cast<int>(c.points.size()));
    helix.R1 = 2;  // pitch
    helix.R2 = 4;  // diameter
    // The distance between the two axis points: 10 in the first two cases, 5 for the slanted axis.
    helix.R4 = Pt3DDistance(c.points[0], c.points[1]);
    helix.S1 = 1;
    ASSERT_TRUE(helix.Regenerate()) << c.name;
    // The first case gives only the axis, so the build has to add the start point itself. Its
    // direction is left open, and only length and right angle are checked.
    ASSERT_EQ(helix.NumDefPts, 3) << c.name;
    const Pt3D axis = (c.points[1] - c.points[0]).Normalized();
    const Pt3D start = helix.Pts[2] - helix.Pts[0];
    EXPECT_NEAR(start.Length(), 2, 1e-12) << c.name;
    EXPECT_NEAR(Pt3DDot(start, axis), 0, 1e-12) << c.name;
    if (c.points.size() == 3) {
      // The direction across the axis is kept.
      const Pt3D given = c.points[2] - c.points[0];
      // Takes away the part that runs along the axis. In the second case (8,0,3) loses (0,0,3) and
      // leaves (8,0,0), so the start must lie at (2,0,0) from the axis.
      const Pt3D across = given - Pt3DDot(given, axis) * axis;
      EXPECT_NEAR(Pt3DDistance(start.Normalized(), across.Normalized()), 0, 1e-12) << c.name;
    }
  }
}

TEST_F(ACurveSourceTest, InsertedPointsGoWhereTheirFeetFall) {
  const std::vector<Pt3D> through = {{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {6, 1, 0}};
  struct Case {
    const char* name;
    Pt3D point;
    int index;      // where the new defining point lands; -1: nothing
    bool onCurve;   // the new point is the foot on the curve
  };
  const Case cases[] = {
      {"inside the second span", {3, 3, 0}, 2, true},
      {"near the start", {1, 0.2, 0}, 1, true},
      {"beyond the start", {-3, -0.5, 0}, 0, false},
      {"beyond the end", {9, 2, 0}, 4, false},
      {"on a through point", {4, 0, 0}, -1, false},
  };
  for (const Case& c : cases) {
    auto curve = Interpolated(through);
    std::vector<Pt3D> all = through;
    all.push_back({1, 0, 0});
    all.push_back({7, 1, 0});
    // Replaces the four points by six: the through points followed by the two slope handles.
    curve->AssignPoints(all.data(), 6);
    ASSERT_TRUE(curve->Regenerate()) << c.name;
    Pt3D foot, tangent;
    double t = 0;
    // The foot has to be taken before the insertion, which changes the curve it lies on.
    curve->ClosestPoint(0, c.point, &foot, &tangent, &t);
    Pt3D endTangent;
    // Index 0 means the point went in before the start; the other case off the curve lies past the
    // end. The end found here matters only to those two.
    const double end = c.index == 0 ? 0 : 1;
    const Pt3D endPoint = ACurveSourcesAt(*curve, end, &endTangent);
    const short inserted = curve->InsertPoint(c.point);
    if (c.index < 0) {
      EXPECT_EQ(inserted, 0) << c.name;
      EXPECT_EQ(curve->NumDefPts, 6) << c.name;
      continue;
    }
    ASSERT_EQ(inserted, 1) << c.name;
    ASSERT_EQ(curve->NumDefPts, 7) << c.name;
    const Pt3D added = curve->Pts[c.index];
    if (c.onCurve) {
      EXPECT_NEAR(Pt3DDistance(added, foot), 0, 1e-9) << c.name;
    } else {
      // On the line the curve leaves or arrives along.
      const Pt3D off = added - endPoint;
      // The cross product vanishes only if the new point lies on the tangent line through that
      // end.
      EXPECT_NEAR(Pt3DCross(off, endTangent).Length(), 0, 1e-9) << c.name;
    }
    // The through points keep their order around the new one; the two
    // slope handles stay last.
    for (int i = 0, j = 0; i < 5; ++i)
      if (i != c.index) {
        // j moves on only where i is not the new point. With index 2, points 0, 1, 3 and 4 are
        // compared with through points 0, 1, 2 and 3.
        EXPECT_EQ(Pt3DDistance(curve->Pts[i], through[static_cast<std::size_t>(j++)]), 0) << c.name << i;
      }
    Pt3D onCurve;
    double u = 0;
    // There is no Regenerate in between, so the curve must answer with its new shape straight
    // after InsertPoint.
    curve->ClosestPoint(0, added, &onCurve, nullptr, &u);
    EXPECT_NEAR(Pt3DDistance(onCurve, added), 0, 1e-6) << c.name << ": the new curve runs through it";
  }

  // A control-point curve takes the foot as a control point and a record to
  // match; other subtypes take nothing.
  auto control = std::make_unique<ACurveClass>();
  control->Header.SetSubType(ACurveSubType::kControlPoints);
  NurbData record;
  record.degree = 3;
  record.controlPoints = {{0, 0, 0}, {1, 2, 0}, {3, 3, 0}, {5, 1, 0}, {6, -1, 0}};
  record.weights.assign(5, 1.0);
  record.knots = NurbData::ClampedUniformKnots(5, 3);
  record.paramEnd = 1;
  control.reset(ACurveClass::ConstructFromData(record));
  ASSERT_NE(control, nullptr);
  const Pt3D near = ACurveSourcesAt(*control, 0.5) + Pt3D{0, 0.2, 0};
  ASSERT_EQ(control->InsertPoint(near), 1);
  EXPECT_EQ(control->NumDefPts, 6);
  EXPECT_EQ(control->nurbData->controlPoints.size(), 6u);
  // The knots are laid out evenly anew for six points, giving ten values, and the old ones are not
  // kept with one more among them.
  EXPECT_EQ(control->nurbData->knots, NurbData::ClampedUniformKnots(6, 3));
  ACurveClass kept;
  EXPECT_EQ(kept.InsertPoint({1, 1, 1}), 0);
}

// Edits recorded as the tools record them, undone and redone: the record
// (knots, weights, control points), the points and the shape come back.
TEST_F(ACurveSourceTest, UndoGivesBackTheRecordAndThePoints) {
  UndoManager undo;
  // The global points at a local manager, so it has to be cleared before the test returns.
  gUndo = &undo;
  const auto controlCurve = [] {
    NurbData record;
    record.degree = 3;
    record.controlPoints = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {5, 1, 0}, {6, -1, 2}, {8, 0, 0}};
    // Uneven weights and knots, so that a record rebuilt from defaults could not pass for the
    // restored one.
    record.weights = {1, 2, 1, 0.5, 1, 1};
    record.rational = 1;
    record.knots = {0, 0, 0, 0, 0.1, 0.15, 1, 1, 1, 1};
    record.paramEnd = 1;
    return std::unique_ptr<ACurveClass>(ACurveClass::ConstructFromData(record));
  };
  const auto throughCurve = [] {
    auto curve = Interpolated({{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {6, 1, 0}, {1, 0, 0}, {7, 1, 0}});
    curve->Regenerate();
    return curve;
  };
  struct Case {
    const char* name;
    std::function<std::unique_ptr<ACurveClass>()> make;
    std::function<void(ACurveClass&)> edit;
  };
  const Case cases[] = {
      {"control point inserted", controlCurve, [](ACurveClass& c) { c.InsertPoint(ACurveSourcesAt(c, 0.5) + Pt3D{0, 0.3, 0}); }},
      {"control point removed", controlCurve, [](ACurveClass& c) { c.RemovePoint(c.Pts[2]); }},
      {"control points reversed", controlCurve, [](ACurveClass& c) { c.ReverseDirection(0); }},
      {"through point inserted", throughCurve, [](ACurveClass& c) { c.InsertPoint(Pt3D{3, 3, 0}); }},
  };
  for (const Case& c : cases) {
    std::unique_ptr<ACurveClass> curve = c.make();
    ASSERT_NE(curve, nullptr) << c.name;
    const std::vector<Pt3D> points(curve->Pts, curve->Pts + curve->NumDefPts);
    // Curves through points may have no record; the copy is then null and the record checks are
    // skipped.
    const std::unique_ptr<NurbData> record = curve->nurbData ? curve->nurbData->Copy() : nullptr;
    const Pt3D middle = ACurveSourcesAt(*curve, 0.4);
    ASSERT_TRUE(undo.BeginGroup(c.name, 1));
    // Recorded inside the open group and before the edit, so that undo has the old state to return
    // to.
    curve->UndoAction(6, 0);
    c.edit(*curve);
    undo.CloseGroup();
    const int edited = curve->NumDefPts;
    const Pt3D editedMiddle = ACurveSourcesAt(*curve, 0.4);

    undo.PerformUndo(0);
    ASSERT_EQ(curve->NumDefPts, static_cast<int>(points.size())) << c.name;
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(Pt3DDistance(curve->Pts[i], points[i]), 0) << c.name << i;
    if (record) {
      ASSERT_NE(curve->nurbData, nullptr) << c.name;
      EXPECT_EQ(curve->nurbData->knots, record->knots) << c.name;
      EXPECT_EQ(curve->nurbData->weights, record->weights) << c.name;
      EXPECT_EQ(curve->nurbData->controlPoints.size(), record->controlPoints.size()) << c.name;
    }
    // Points and knots must come back exactly, but the evaluated shape gets a small tolerance.
    EXPECT_NEAR(Pt3DDistance(ACurveSourcesAt(*curve, 0.4), middle), 0, 1e-9) << c.name;

    undo.PerformRedo(0);
    EXPECT_EQ(curve->NumDefPts, edited) << c.name;
    EXPECT_NEAR(Pt3DDistance(ACurveSourcesAt(*curve, 0.4), editedMiddle), 0, 1e-9) << c.name;
    // The history is emptied while this case's curve still exists, as the loop destroys it next.
    undo.ClearAll();
  }
  ACurveClass curve;
  BodyHolder other;
  EXPECT_EQ(curve.ClearCurveCache(&other), 0);
  gUndo = nullptr;
}

}  // namespace
