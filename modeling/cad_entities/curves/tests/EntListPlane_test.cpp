// The plane of a list of entities: a construction plane speaks for the
// list, otherwise the plane through points of its curves.
#include <gtest/gtest.h>

#include <cmath>

#include "base/zolList.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntListPlane.h"
#include "cad_entities/curves/tests/curve_fixtures.h"

namespace {

using curvetest::Arc;
using curvetest::Line;
using curvetest::Owned;

class EntListPlane : public curvetest::CurvePairTest {};

TEST_F(EntListPlane, TheListsPlaneFromItsCurvesOrItsConstructionPlane) {
  const Pt3D tilted = Pt3D{0, 1, 1}.Normalized();
  Owned arc = Arc({0, 0, 0}, 2, 0, 120, tilted, {1, 0, 0});
  Owned chord = Line({2, 0, 0}, {0, 0, 0});
  Owned first = Line({0, 0, 0}, {1, 0, 0}), second = Line({2, 0, 0}, {3, 0, 0});
  CPClass plane(1);
  plane.SetFrame({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0});
  struct Case {
    const char* name;
    std::vector<EntData*> entities;
    short done;
    Pt3D normal;
  };
  const Case cases[] = {
      {"an arc and a chord", {arc.get(), chord.get()}, 1, tilted},
      {"a construction plane among them", {arc.get(), &plane}, 1, {0, 0, 1}},
      {"curves along one line", {first.get(), second.get()}, 0, {}},
      {"nothing", {}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zolList list;
    for (EntData* e : c.entities) list.Add(e);
    Pt3D normal{9, 9, 9};
    ASSERT_EQ(EntListPlaneNormal(&list, &normal), c.done);
    if (!c.done) {
      EXPECT_EQ(normal.x, 9) << "untouched";
      continue;
    }
    EXPECT_NEAR(std::fabs(Pt3DDot(normal, c.normal)), 1, 1e-9);
  }
}

}  // namespace
