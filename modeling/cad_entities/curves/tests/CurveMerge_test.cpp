// Two curves merged into one: touching collinear lines, lines at an angle,
// polylines joined at their nearest ends, and what falls to the fitted join.
#include <gtest/gtest.h>

#include <vector>

#include "cad_entities/curves/CurveMerge.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "math/Pt3DGeometry.h"

namespace {

using namespace curvetest;

class CurveMergeTest : public CurvePairTest {};

// Copies the NumDefPts points out of the entity, so size and points can be compared as plain
// vectors.
std::vector<Pt3D> CurveMergePointsOf(const EntData* e) { return {e->Pts, e->Pts + e->NumDefPts}; }

TEST_F(CurveMergeTest, LinesMergeIntoOneLineOrOnePolyline) {
  // Touching collinear lines lose the shared point and keep two points, while a gap keeps all
  // four. At a corner the shared end is stored once. Where two starts meet, the first curve is
  // reversed; where the second curve ends at the first one's start, it comes first in the result.
  struct Case {
    const char* name;
    std::vector<Pt3D> a, b;
    std::vector<Pt3D> expected;
  } const cases[] = {
      {"collinear, end to start", {{0, 0, 0}, {5, 0, 0}}, {{5, 0, 0}, {9, 0, 0}}, {{0, 0, 0}, {9, 0, 0}}},
      {"collinear, end to end", {{0, 0, 0}, {5, 0, 0}}, {{9, 0, 0}, {5, 0, 0}}, {{0, 0, 0}, {9, 0, 0}}},
      {"collinear with a gap: polyline",
       {{0, 0, 0}, {5, 0, 0}},
       {{6, 0, 0}, {9, 0, 0}},
       {{0, 0, 0}, {5, 0, 0}, {6, 0, 0}, {9, 0, 0}}},
      {"angled, shared end once", {{0, 0, 0}, {5, 0, 0}}, {{5, 0, 0}, {5, 4, 0}}, {{0, 0, 0}, {5, 0, 0}, {5, 4, 0}}},
      {"polylines meeting at their starts",
       {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}},
       {{0, 0, 0}, {-1, 1, 0}, {-2, 0, 0}},
       {{2, 0, 0}, {1, 1, 0}, {0, 0, 0}, {-1, 1, 0}, {-2, 0, 0}}},
      {"second before the first",
       {{5, 0, 0}, {6, 1, 0}, {7, 0, 0}},
       {{0, 0, 0}, {1, 1, 0}, {5, 0, 0}},
       {{0, 0, 0}, {1, 1, 0}, {5, 0, 0}, {6, 1, 0}, {7, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owned a = Polyline(c.a), b = Polyline(c.b);
    // Both merges run on the same sources, so the second would go wrong if the first had altered
    // them.
    for (auto merge : {MergeTwoCurves, MergeTwoCurvesStrict}) {
      EntData* out = nullptr;
      ASSERT_EQ(merge(a.get(), b.get(), 0.001, &out), 1);
      // Taken over at once, so that a failing assertion further down does not leak the merged
      // entity.
      Owned merged(out);
      const std::vector<Pt3D> got = CurveMergePointsOf(merged.get());
      ASSERT_EQ(got.size(), c.expected.size());
      for (std::size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(Pt3DCoincide(got[i], c.expected[i])) << i;
    }
    ASSERT_EQ(a->NumDefPts, static_cast<int>(c.a.size())) << "the curves are read only";
    for (std::size_t i = 0; i < c.a.size(); ++i) EXPECT_TRUE(Pt3DCoincide(a->Pts[i], c.a[i]));
  }
}

TEST_F(CurveMergeTest, TooManyPointsFallToTheFittedJoinUnlessStrict) {
  Owned a = Polyline({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
  Owned b = Polyline({{2, 0, 0}, {3, 1, 0}, {4, 0, 0}});
  EntData* out = nullptr;
  // The limit counts the points going in, 3 + 3 = 6, not the 5 left once the shared point is
  // dropped. A limit of 5 therefore refuses and 6 accepts.
  EXPECT_EQ(MergePolylines(a.get(), b.get(), &out, 5), 0);
  EXPECT_EQ(out, nullptr);
  ASSERT_EQ(MergePolylines(a.get(), b.get(), &out, 6), 1);
  Owned merged(out);
  EXPECT_EQ(merged->NumDefPts, 5);
}

TEST_F(CurveMergeTest, OtherPairsGoToTheFittedJoinWithinTheTolerance) {
  Owned line = Line({-5, 0, 0}, {5, 0, 0});
  // Centre (5, 5) and radius 5 put the arc's start, at 270 degrees, on the line's end (5, 0).
  Owned arc = Arc({5, 5, 0}, 5, 270, 360);
  EntData* out = nullptr;
  ASSERT_EQ(MergeTwoCurves(line.get(), arc.get(), 0.001, &out), 1);
  Owned joined(out);
  EXPECT_NE(joined->Header.Kind, EntKind::kLine);
  // Moved by 1, the arc starts at (6, 0), far outside the tolerance of 0.001.
  Owned far = Arc({6, 5, 0}, 5, 270, 360);
  // The pointer still names the entity that the handle above owns; cleared, it can show that the
  // refused merge leaves it null.
  out = nullptr;
  EXPECT_EQ(MergeTwoCurvesStrict(line.get(), far.get(), 0.001, &out), 0);
  EXPECT_EQ(out, nullptr);
}

}  // namespace
