// Surfaces spanned by linked curves: ruled, skin, N-sided, branched and
// net surfaces rebuilt by construction type, too few inputs and kernel
// failures keeping the old body, and the fallback to the profile builders.
#include "cad_entities/curves/CurveNetworkSurfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/WindowPick.h"
#include "cad_entities/core/tests/display_fixture.h"
#include "cad_entities/curves/tests/curve_fixtures.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/view/View.h"
#include "kernel/Measure.h"
#include "kernel/Primitives.h"
#include "kernel/Topology.h"

namespace {

using namespace curvetest;
constexpr double kCurveNetworkSurfacesPi = std::numbers::pi;

// One table for both fixtures below, reached through Current and Put, which the installer takes as
// its lookup and its setter. It lives as long as the process, so each fixture empties it first.
std::map<std::uint8_t, SurfaceBuilder>& Table() {
  static std::map<std::uint8_t, SurfaceBuilder> table;
  return table;
}
// Uses find and not the index operator, so that asking for an unknown type does not insert an
// empty builder.
SurfaceBuilder Current(std::uint8_t type) {
  const auto found = Table().find(type);
  return found == Table().end() ? nullptr : found->second;
}
void Put(std::uint8_t type, SurfaceBuilder builder) { Table()[type] = builder; }

class CurveNetworkTest : public CurvePairTest {
 protected:
  void SetUp() override {
    CurvePairTest::SetUp();
    // Emptied before the install, because the installer keeps the builder it finds as the one to
    // fall back to; builders left from an earlier test would become their own fallback.
    Table().clear();
    InstallCurveNetworkSurfaceBuilders(Current, Put);
    // Answers any message box at once, so a case that fails does not wait for a user.
    SetMessageBoxDlgAnswerer([](const char*, const char*, int) { return 1; });
    Reset();
  }
  void TearDown() override {
    Reset();
    SetMessageBoxDlgAnswerer({});
  }
  // Brings the surface back to a known state before each case: no links, cleared options and a
  // unit block as its body. That block is what a failed rebuild has to leave in place.
  void Reset() {
    // Unlinks while the curves still exist; clearing the vector first would destroy them with
    // their links to the surface in place.
    for (auto& [kind, entity] : links_) LINK_Unlink(entity.get(), &surface_);
    links_.clear();
    surface_.Options = {};
    // The cases overwrite only the first six values, so the seventh keeps 1e-6 throughout.
    surface_.RealParams = {0, 0, 0, 0, 0, 0, 1e-6};
    kern::BodyPtr block;
    ASSERT_TRUE(kern::Block({0, 0, 0}, {1, 1, 1}, block).ok());
    // The address is noted before release hands the body to the surface. It is kept for comparison
    // only and does not own the body.
    oldBody_ = block.get();
    ReplaceAcisEntity(&surface_, block.release(), 1);
  }
  void Input(std::uint8_t kind, Owned entity) {
    // Links the curve before its handle is moved into links_; the move leaves the entity at the
    // same address. The order of the calls matters, since the net and branched cases tell their
    // curves apart by position.
    LINK_AddLink(entity.get(), &surface_, kind, 0, LinkFlag::kDependency);
    links_.emplace_back(kind, std::move(entity));
  }
  // Calls the registered builder directly and answers false as well when the type has none.
  bool Rebuild(std::uint8_t type) {
    surface_.Header.SubType = type;
    const SurfaceBuilder builder = Current(type);
    return builder && builder(&surface_);
  }
  double Area() {
    double area = 0;
    // The null test comes first, so a missing body is reported as a failure with area 0 and is not
    // dereferenced.
    EXPECT_TRUE(surface_.Body && kern::Area(*surface_.Body, 1e-6, area).ok());
    return area;
  }

  ASurfClass surface_;
  std::vector<std::pair<std::uint8_t, Owned>> links_;
  const kern::Body* oldBody_ = nullptr;
};

// A line along x of length 10 at height y, depth z.
Owned XAt(double y, double z = 0) { return Line({0, y, z}, {10, y, z}); }
Owned YAt(double x) { return Line({x, 0, 0}, {x, 10, 0}); }
// A full circle of radius 1. Two of them 5 apart bound a cylinder wall of 2 * pi * 5.
Owned CircleAt(double z) { return Arc({0, 0, z}, 1, 0, 360); }

struct Case {
  const char* what;
  std::uint8_t type;
  std::vector<std::pair<std::uint8_t, Owned>> inputs;
  // Goes to Options[0] and Options[1]; the reals go to RealParams[0] to [5]. A row with built
  // false also expects the old body to stay.
  std::array<std::int16_t, 2> options;
  std::array<double, 6> reals;
  bool built;
  double area;  // checked when positive
};

// The lines are 10 long and 1 apart, so a ruled surface through n of them has the area 10 * (n -
// 1): 10 for two lines and 1000 for 101.
std::vector<std::pair<std::uint8_t, Owned>> Lines(std::uint8_t kind, int count) {
  std::vector<std::pair<std::uint8_t, Owned>> lines;
  for (int i = 0; i < count; ++i) lines.emplace_back(kind, XAt(i));
  return lines;
}

template <typename... T>
std::vector<std::pair<std::uint8_t, Owned>> Inputs(T&&... inputs) {
  // The fold appends from left to right, which keeps the order in which the curves are linked.
  // Forwarding moves the handles, where a braced list would have to copy them.
  std::vector<std::pair<std::uint8_t, Owned>> list;
  (list.emplace_back(std::forward<T>(inputs)), ...);
  return list;
}

TEST_F(CurveNetworkTest, RebuildsByConstructionType) {
  constexpr std::uint8_t kSkinLink = LINK_SURFACE_SKIN;
  std::vector<Case> cases;
  cases.push_back({"ruled of one curve", ASURF_RULED, Lines(LINK_RULED_SURF, 1), {}, {}, false, 0});
  cases.push_back({"ruled between two lines", ASURF_RULED, Lines(LINK_RULED_SURF, 2), {}, {}, true, 10});
  cases.push_back({"ruled through every one of 101 lines", ASURF_RULED, Lines(LINK_RULED_SURF, 101), {}, {}, true, 1000});
  cases.push_back({"closed ruled of two lines fails in the kernel", ASURF_RULED, Lines(LINK_RULED_SURF, 2), {0, 2}, {},
                   false, 0});
  cases.push_back({"skin of one section", ASURF_SKIN, Inputs(std::pair{kSkinLink, CircleAt(0)}), {}, {}, false, 0});
  cases.push_back({"skin of two circles", ASURF_SKIN, Inputs(std::pair{kSkinLink, CircleAt(0)}, std::pair{kSkinLink, CircleAt(5)}),
                   {}, {}, true, 2 * kCurveNetworkSurfacesPi * 5});
  // The area is left at 0, so only success and a new body are checked here.
  cases.push_back({"skin closed by repeating its first section", ASURF_SKIN,
                   Inputs(std::pair{kSkinLink, XAt(0)}, std::pair{kSkinLink, XAt(5, 5)}), {0, kSkinRepeatFirst}, {},
                   true, 0});
  // Expects the same wall as the plain skin of these circles: forcing the guided way without
  // guides must still build.
  cases.push_back({"skin forced guided without guides", ASURF_SKIN,
                   Inputs(std::pair{kSkinLink, CircleAt(0)}, std::pair{kSkinLink, CircleAt(5)}), {0, kSkinForceGuided},
                   {}, true, 2 * kCurveNetworkSurfacesPi * 5});
  // The sections at y = 0 and y = 10 and the guides at x = 0 and x = 10 frame a square of area
  // 100.
  cases.push_back({"skin along guides", ASURF_SKIN,
                   Inputs(std::pair{kSkinLink, XAt(0)}, std::pair{kSkinLink, XAt(10)},
                          std::pair{LINK_SURFACE_GUIDECURVE, YAt(0)}, std::pair{LINK_SURFACE_GUIDECURVE, YAt(10)}),
                   {}, {}, true, 100});
  // The two values of 370 land in RealParams[4] and [5]. The case asks only that a body is built,
  // not what area it has.
  cases.push_back({"skin with draft angles", ASURF_SKIN,
                   Inputs(std::pair{kSkinLink, CircleAt(0)}, std::pair{kSkinLink, CircleAt(5)}), {},
                   {0, 0, 0, 0, 370, 370}, true, 0});
  // The four lines run head to tail round the square and close the loop, which the failing case
  // below does not.
  cases.push_back({"N-sided cover of a square", ASURF_NSIDED,
                   Inputs(std::pair{LINK_COONS_SURF, XAt(0)}, std::pair{LINK_COONS_SURF, Line({10, 0, 0}, {10, 10, 0})},
                          std::pair{LINK_COONS_SURF, Line({10, 10, 0}, {0, 10, 0})},
                          std::pair{LINK_COONS_SURF, Line({0, 10, 0}, {0, 0, 0})}),
                   {}, {}, true, 100});
  cases.push_back({"N-sided cover of an open chain fails in the kernel", ASURF_NSIDED,
                   Inputs(std::pair{LINK_COONS_SURF, XAt(0)}, std::pair{LINK_COONS_SURF, Line({10, 0, 0}, {10, 10, 0})}),
                   {}, {}, false, 0});
  cases.push_back({"branched of two curves", ASURF_BRANCHED, Lines(LINK_BRANCHED_SURF, 2), {1, 2}, {1, 1}, false, 0});
  // The options split the four curves into two sections and two branches. From y = 0 to y = 5 the
  // strip measures 50. From there one branch runs flat to y = 10 and the other rises to z = 5,
  // each adding 50, which makes 150.
  cases.push_back({"branched of two sections and two branches", ASURF_BRANCHED,
                   Inputs(std::pair{LINK_BRANCHED_SURF, XAt(0)}, std::pair{LINK_BRANCHED_SURF, XAt(5)},
                          std::pair{LINK_BRANCHED_SURF, XAt(10)}, std::pair{LINK_BRANCHED_SURF, XAt(5, 5)}),
                   {2, 2}, {1, 1}, true, 150});
  // Options[0] is the size of the first family: the first two curves run along x, the rest along
  // y. With 0, as in the next case, the first family is empty and nothing is built.
  cases.push_back({"net of two by two lines", ASURF_NET,
                   Inputs(std::pair{LINK_SURFACE_NET, XAt(0)}, std::pair{LINK_SURFACE_NET, XAt(10)},
                          std::pair{LINK_SURFACE_NET, YAt(0)}, std::pair{LINK_SURFACE_NET, YAt(10)}),
                   {2, 0}, {}, true, 100});
  cases.push_back({"net with every curve in the second family", ASURF_NET,
                   Inputs(std::pair{LINK_SURFACE_NET, XAt(0)}, std::pair{LINK_SURFACE_NET, XAt(10)},
                          std::pair{LINK_SURFACE_NET, YAt(0)}, std::pair{LINK_SURFACE_NET, YAt(10)}),
                   {0, 0}, {}, false, 0});
  // The lines along x end at x = 10, so those at x = 30 and x = 40 never cross them.
  cases.push_back({"net of crossing families that do not meet", ASURF_NET,
                   Inputs(std::pair{LINK_SURFACE_NET, XAt(0)}, std::pair{LINK_SURFACE_NET, XAt(10)},
                          std::pair{LINK_SURFACE_NET, YAt(30)}, std::pair{LINK_SURFACE_NET, YAt(40)}),
                   {2, 0}, {}, false, 0});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    // Moves the handles out of the row, which is why the loop takes the cases by non-const
    // reference.
    for (auto& [kind, entity] : c.inputs) Input(kind, std::move(entity));
    surface_.Options[0] = c.options[0];
    surface_.Options[1] = c.options[1];
    for (std::size_t i = 0; i < c.reals.size(); ++i) surface_.RealParams[i] = c.reals[i];
    EXPECT_EQ(Rebuild(c.type), c.built);
    if (c.built) {
      ASSERT_NE(surface_.Body, nullptr);
      EXPECT_NE(surface_.Body, oldBody_);
      if (c.area > 0) {
        // Allows 2 percent either way, so 98 to 102 for an area of 100.
        EXPECT_NEAR(Area(), c.area, c.area * 0.02);
      }
    } else {
      // A failed rebuild must leave the very same body in place, not an empty surface or an equal
      // copy.
      EXPECT_EQ(surface_.Body, oldBody_);
    }
  }
}

// A surface whose curves are linked as plain profile inputs is rebuilt by
// the builder its type had before.
TEST_F(CurveNetworkTest, SurfaceWithoutLinkedCurvesUsesTheEarlierBuilder) {
  // Static, so that the lambda below can count without capturing anything.
  static int earlierCalls = 0;
  Table().clear();
  // Registered before the install, since the installer has to find it in the table to keep it as
  // the fallback for this type.
  Put(ASURF_RULED, [](ASurfClass*) { return ++earlierCalls > 0; });
  InstallCurveNetworkSurfaceBuilders(Current, Put);
  // Profile links are not the kind the ruled builder collects, so it finds no curves of its own
  // and passes the surface on.
  Input(LINK_PROFILE, XAt(0));
  Input(LINK_PROFILE, XAt(1));
  EXPECT_TRUE(Rebuild(ASURF_RULED));
  EXPECT_EQ(earlierCalls, 1);
  EXPECT_EQ(surface_.Body, oldBody_);
}

// A ruled surface between two lines seen from above (the square -10 ... 10
// on 200 x 200 pixels): clicks and windows take its face and its edges.
class RuledSurfacePickTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    // This fixture does not derive from the curve fixtures, so it starts the kernel itself before
    // anything is built.
    ASSERT_EQ(KernelStart(), 1);
    Table().clear();
    InstallCurveNetworkSurfaceBuilders(Current, Put);
    // Lines at y = -5 and y = 5 from x = -5 to 5 give a face of 10 by 10 with four edges: the two
    // lines and the rulings at x = -5 and x = 5.
    for (const double y : {-5.0, 5.0}) {
      lines_.push_back(Line({-5, y, 0}, {5, y, 0}));
      LINK_AddLink(lines_.back().get(), surface_, LINK_RULED_SURF, 0, LinkFlag::kDependency);
    }
    surface_->Header.SubType = ASURF_RULED;
    ASSERT_TRUE(Current(ASURF_RULED)(surface_));
    list_.Append(surface_);
  }
  void TearDown() override {
    // The lines are unlinked before the base class tears down, while the surface they are linked
    // to still exists.
    for (Owned& line : lines_) LINK_Unlink(line.get(), surface_);
    DisplayTest::TearDown();
  }
  ASurfClass* surface_ = new ASurfClass;
  std::vector<Owned> lines_;
};

TEST_F(RuledSurfacePickTest, ClicksAndWindowsTakeTheFaceAndTheEdges) {
  constexpr std::uint32_t kFaces = 0x4, kEdges = 0x2;
  struct Case {
    const char* what;
    bool click;
    Pt3D a, b;
    std::uint32_t flags;
    int hits;  // -1: at least one
    std::uint8_t kind;
  };
  // The kinds expected are 6 for a face and 5 for an edge. A window takes only what lies wholly
  // inside it: the one ending at x = 0 covers half the face and gets nothing, while the one round
  // the surface takes the face, or all four edges.
  const Case cases[] = {
      {"click inside the face", true, {0, 0, 0}, {}, kFaces, -1, 6},
      {"click on the ruling at x = 5", true, {5, 0, 0}, {}, kEdges, 1, 5},
      {"click on the line at y = 5", true, {0, 5, 0}, {}, kEdges, 1, 5},
      {"click beside the surface", true, {8, 8, 0}, {}, kFaces, 0, 0},
      {"window round the surface", false, {-6, -6, 0}, {6, 6, 0}, kFaces, 1, 6},
      {"window over half the surface", false, {-6, -6, 0}, {0, 6, 0}, kFaces, 0, 0},
      {"window round the surface, edges", false, {-6, -6, 0}, {6, 6, 0}, kEdges, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelectRequest request;
    request.PickFlags = c.flags;
    double rect[4];
    if (c.click) {
      // Twenty units on 200 pixels make 10 pixels a unit with the origin at (100, 100). Screen y
      // grows downwards, hence the minus: the point (8, 8) falls on pixel (180, 20).
      PickRectAt(gCurView, static_cast<short>(100 + 10 * c.a.x), static_cast<short>(100 - 10 * c.a.y), 8, rect);
    } else {
      // Corner a is the lower left and b the upper right, but the screen rectangle starts at the
      // top left, so it takes x from a and y from b. The window from -6 to 6 becomes pixels 40 to
      // 160 both ways.
      ScreenRectToPick(gCurView, static_cast<short>(100 + 10 * c.a.x), static_cast<short>(100 - 10 * c.b.y),
                       static_cast<short>(100 + 10 * c.b.x), static_cast<short>(100 - 10 * c.a.y), rect);
    }
    PickRecord record;
    record.ClickPick = c.click ? 1 : 0;
    const short hit = surface_->Pick(&request, rect, &record);
    EXPECT_EQ(hit != 0, c.hits != 0);
    // Without a hit the record's kind and count are not looked at.
    if (c.hits == 0) continue;
    EXPECT_EQ(record.Kind, c.kind);
    if (c.hits > 0) {
      EXPECT_EQ(record.HitCount, c.hits);
    } else {
      EXPECT_GE(record.HitCount, 1);
    }
  }
}

}  // namespace
