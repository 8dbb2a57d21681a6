// Looking from a picked group or edge curve to the body behind it.
#include "cad_entities/core/commands/ContextEntityHelpers.h"

#include <map>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "selection_command_fixture.h"

namespace {

using zoltest::SelectionCommandTest;

// Curves here are straight: the middle is the mean of the two points.
bool Middle(EntData* curve, double t, Pt3D* point, Pt3D*) {
  // The point moves linearly from Pts[0] at t = 0 to Pts[1] at t = 1, so x values 0 and 2 give 1
  // at t = 0.5. Curves with fewer than two points fail before the array is read.
  if (!curve->Pts || curve->NumDefPts < 2) return false;
  *point = Pt3D{curve->Pts[0].x + t * (curve->Pts[1].x - curve->Pts[0].x),
                curve->Pts[0].y + t * (curve->Pts[1].y - curve->Pts[0].y),
                curve->Pts[0].z + t * (curve->Pts[1].z - curve->Pts[0].z)};
  return true;
}

// The hooks installed in SetUp capture nothing, so they reach the edge ids and the attached
// elements through these two globals. The keys are pointers to entities of one test, so both maps
// must be emptied after it.
std::map<const EntData*, std::int32_t> gEdgeIds;
std::map<EntData*, std::vector<EntData*>> gAttached;

class ContextEntityHelpersTest : public SelectionCommandTest {
 protected:
  void SetUp() override {
    SelectionCommandTest::SetUp();
    CurveHooks curve;
    curve.evaluate = Middle;
    CurveClass::Install(EntKind::kLine, curve);
    EdgeOwnerHooks hooks;
    hooks.edgeId = [](const EntData* e) {
      const auto it = gEdgeIds.find(e);
      // An id of 0 means that the curve is no edge of a body; such a curve gets no owner.
      return it == gEdgeIds.end() ? 0 : it->second;
    };
    // Looking up a body without elements adds an empty list for it, so it has no edge that could
    // match.
    hooks.attached = [](EntData* body) { return gAttached[body]; };
    SetEdgeOwnerHooks(hooks);
  }
  // The hooks are removed before the elements they hand out are deleted. Elements are not in the
  // document's list, so they are freed here and not by the base fixture.
  void TearDown() override {
    SetEdgeOwnerHooks({});
    CurveClass::Install(EntKind::kLine, {});
    for (auto& [body, list] : gAttached)
      for (EntData* e : list) delete e;
    gAttached.clear();
    gEdgeIds.clear();
    SelectionCommandTest::TearDown();
  }
  EntData* Group(std::initializer_list<EntData*> members) {
    EntData* group = Entity(EntKind::kGroup);
    for (EntData* m : members) LINK_AddLink(m, group, LINK_GROUP, 0, 1);
    return group;
  }
  // An edge element of a body, apart from the list.
  EntData* Element(std::int32_t id, Pt3D a, Pt3D b) {
    // TearDown frees an element through gAttached, so the caller has to put it under a body there.
    auto* e = new EntData;
    e->Header.SetKind(EntKind::kLine);
    const Pt3D pts[2] = {a, b};
    e->AssignPoints(pts, 2);
    gEdgeIds[e] = id;
    return e;
  }
};

TEST_F(ContextEntityHelpersTest, GroupsAnswerWhetherTheyHoldASolidAtAnyDepth) {
  EntData* solid = Entity(EntKind::kSolid);
  EntData* curve = Line({0, 0, 0}, {1, 0, 0});
  EntData* mesh = Entity(EntKind::kMesh);
  EntData* inner = Group({solid});
  struct Case {
    const char* name;
    EntData* entity;
    bool holds;
  };
  // A mesh counts as a solid here, but the entity asked about must itself be a group: a bare solid
  // answers false.
  const Case cases[] = {{"group in a group with a solid", Group({curve, inner}), true},
                        {"group of curves", Group({Line({0, 0, 0}, {1, 1, 0})}), false},
                        {"group with a mesh", Group({mesh}), true},
                        {"a solid is no group", solid, false},
                        {"empty group", Group({}), false}};
  for (const Case& c : cases) EXPECT_EQ(GroupHoldsSolid(c.entity), c.holds) << c.name;

  EntData* a = Entity(EntKind::kGroup);
  EntData* b = Group({a});
  // Now a holds b and b holds a. The walk has to notice groups it has already visited, or it would
  // never return; neither holds a solid, so the answer is false.
  LINK_AddLink(b, a, LINK_GROUP, 0, 1);
  EXPECT_FALSE(GroupHoldsSolid(a)) << "groups that hold each other end the walk";
}

TEST_F(ContextEntityHelpersTest, TheOwnerIsTheFirstShownBodyWithAMatchingEdge) {
  EntData* edge = Line({0, 0, 0}, {2, 0, 0});
  gEdgeIds[edge] = 7;
  EntData* hidden = Entity(EntKind::kSolid);
  hidden->Header.Shown = 0;
  gAttached[hidden] = {Element(7, {0, 0, 0}, {2, 0, 0})};
  EntData* near = Entity(EntKind::kSolid);
  // This body fails in two ways: the element with the right id 7 lies 0.002 to the side, and the
  // one in exactly the right place has id 8. Both the id and the position must agree.
  gAttached[near] = {Element(7, {0, 0.002, 0}, {2, 0.002, 0}), Element(8, {0, 0, 0}, {2, 0, 0})};
  EntData* owner = Entity(EntKind::kKernelSurface);
  // The far end is 0.0001 off, which puts the middle 0.00005 off and still counts as the same
  // edge. The body is made last, so the two before it must really be passed over.
  gAttached[owner] = {Element(7, {0, 0, 0}, {2, 0.0001, 0})};
  EXPECT_EQ(FindEdgeOwner(edge), owner) << "hidden bodies and elements 0.002 away do not count";
  EXPECT_FALSE(EdgeCurveMatches(edge, gAttached[near]));

  EntData* plain = Line({0, 0, 0}, {2, 0, 0});
  EXPECT_EQ(FindEdgeOwner(plain), nullptr) << "a curve without an edge id has no owner";
  EXPECT_EQ(FindEdgeOwner(near), nullptr) << "a body is no curve";
}

}  // namespace
