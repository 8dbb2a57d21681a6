// Fillets, sharp corners and chamfers between two curves of a drawing: the
// arc or line made, which parts of the curves stay, and what is refused.
#include "drafting/CornerConstruction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <algorithm>
#include <functional>
#include <locale>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "base/MessageBoxDlg.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/tests/kernel_document_fixture.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/CircleTangents.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/LineClass.h"
#include "undo/UndoManager.h"

namespace {

struct Ends {
  Pt3D start, end;
};

// Parameters 0 and 1 are the two ends of a curve of either kind, line or arc. The tangent is asked
// for because the call fills it in, and is then dropped.
Ends EndsOf(EntData* curve) {
  Ends e;
  Pt3D tangent;
  CurveClass::Evaluate(curve, 0, 1, &e.start, &tangent);
  CurveClass::Evaluate(curve, 1, 1, &e.end, &tangent);
  return e;
}

// The default suits points that come out of the corner construction; tests that need a curve to be
// unchanged pass 1e-9 instead.
bool Near(const Pt3D& a, const Pt3D& b, double tolerance = 1e-4) { return Pt3DDistance(a, b) <= tolerance; }

std::string Show(const Pt3D& p) {
  std::ostringstream out;
  // The classic locale keeps the decimal point a point, so numbers can't be confused with the
  // commas between the coordinates.
  out.imbue(std::locale::classic());
  out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return out.str();
}

// The curve runs between the two points, either way round.
void ExpectRunsBetween(EntData* curve, const Pt3D& a, const Pt3D& b, double tolerance = 1e-4) {
  // A failed ASSERT leaves only this helper, not the test that called it, so the caller goes on
  // with its next check.
  ASSERT_NE(curve, nullptr);
  const Ends e = EndsOf(curve);
  EXPECT_TRUE((Near(e.start, a, tolerance) && Near(e.end, b, tolerance)) ||
              (Near(e.start, b, tolerance) && Near(e.end, a, tolerance)))
      << "runs " << Show(e.start) << " to " << Show(e.end) << ", wanted " << Show(a) << " to " << Show(b);
}

// Gives each test a document with an undo manager and an open undo group, and counts message boxes
// instead of showing them. The curves belong to the document's list; the pieces a trim makes are
// found there through Live.
class CornerTest : public zoltest::KernelDocumentTest {
 protected:
  void SetUp() override {
    KernelDocumentTest::SetUp();
    InstallCurveKernelServices();
    gUndo = &undo_;
    undo_.BeginGroup("corner", 1);
    // The answerer replaces the dialog, so a refusal can't stop the run waiting for a click, and
    // the count shows whether the user would have been told.
    SetMessageBoxDlgAnswerer([this](const char*, const char*, int) {
      ++messages_;
      return 1;
    });
  }
  void TearDown() override {
    // The answerer captures this fixture and is taken out first. The undo records are cleared
    // while the document still stands, and the base class takes it down last.
    SetMessageBoxDlgAnswerer({});
    undo_.ClearAll();
    gUndo = nullptr;
    KernelDocumentTest::TearDown();
  }

 public:
  // This and Arc are public because the case tables call them through a CornerTest pointer, which
  // a test class derived from the fixture may not do with protected members. The list owns the
  // line; the returned pointer is only borrowed.
  CurveClass* Line(const Pt3D& a, const Pt3D& b) {
    LineClass* line = LineClass::ConstructEmpty();
    const Pt3D ends[2] = {a, b};
    line->AssignPoints(ends, 2);
    line->Regenerate();
    list_.Append(line);
    return line;
  }
  // An arc of the circle about the centre from one angle to another
  // (degrees, counter-clockwise in the XY plane).
  CurveClass* Arc(const Pt3D& centre, double radius, double from, double to) {
    auto at = [&](double degrees) {
      const double a = degrees * std::numbers::pi / 180;
      return Pt3D{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), centre.z};
    };
    // The middle point decides which way round the arc goes: from 0 to 180 degrees with radius 5
    // it passes through (0, 5) and not (0, -5).
    const Pt3D through[3] = {at(from), at((from + to) / 2), at(to)};
    CircleClass* arc = CreateCircleThroughPoints(through, CircleThroughMode::kArc, nullptr, nullptr);
    // No curve was made, so nothing is added to the list; the table tests check for null before
    // they use the result.
    if (!arc) return nullptr;
    list_.Append(arc);
    return arc;
  }

 protected:
  // Replaced curves stay in the list marked as deleted, so they have to be passed over. The result
  // keeps the order of the list, and the tests rely on it: the piece of the first curve comes
  // before that of the second.
  std::vector<EntData*> Live() {
    std::vector<EntData*> out;
    for (EntListElement* e = list_.Head(); e; e = e->Next())
      if (EntData* d = e->GetEnt(); d && !d->Header.Deleted) out.push_back(d);
    return out;
  }
  // The live pieces made for the curves (everything live but the given).
  std::vector<EntData*> LiveExcept(std::initializer_list<EntData*> old) {
    // With no curves given the result is the same as that of Live.
    std::vector<EntData*> out;
    for (EntData* e : Live())
      if (std::find(old.begin(), old.end(), e) == old.end()) out.push_back(e);
    return out;
  }

  UndoManager undo_;
  int messages_ = 0;
};

// The picks lie on the curves; the reference point is their midpoint.
struct Picks {
  Pt3D p[2];
  // For picks at (5, 0, 0) and (0, 5, 0) this is (2.5, 2.5, 0), a point inside the corner that is
  // wanted.
  Pt3D Reference() const { return 0.5 * (p[0] + p[1]); }
};

TEST_F(CornerTest, FilletsTrimTheCurvesToTheArc) {
  // For the line and the arc of radius 5, a fillet of radius 1 inside the arc has its centre 5 - 1
  // = 4 from the origin and 1 above the line, so x is the root of 16 - 1. The tangent point on the
  // arc is that centre scaled by 5/4.
  const double r15 = std::sqrt(15.0);
  struct Case {
    const char* what;
    // The curves are made by functions because each case needs fresh ones in the fixture's list;
    // trimming marks the old ones as deleted.
    std::function<CurveClass*(CornerTest*)> first, second;
    Picks picks;
    double radius;
    // The arc starts on the curve given first, so swapping the curves swaps the two points. For
    // the two arcs the centre is 5 + 1 = 6 from both arc centres, at x = 4 and y = root of 36 - 16
    // = root of 20, and scaling by 5/6 gives (10/3, 5 * root 20 / 6).
    Pt3D arcStart, arcEnd;
    // The kept part of each curve: one end at the tangent point, the other here.
    Pt3D firstFar, secondFar;
  } const cases[] = {
      {"crossing lines",
       [](CornerTest* t) { return t->Line({-5, 0, 0}, {10, 0, 0}); },
       [](CornerTest* t) { return t->Line({0, -5, 0}, {0, 10, 0}); },
       {{{5, 0, 0}, {0, 5, 0}}},
       1,
       {1, 0, 0},
       {0, 1, 0},
       {10, 0, 0},
       {0, 10, 0}},
      {"crossing lines picked the other way round",
       [](CornerTest* t) { return t->Line({0, -5, 0}, {0, 10, 0}); },
       [](CornerTest* t) { return t->Line({-5, 0, 0}, {10, 0, 0}); },
       {{{0, 5, 0}, {5, 0, 0}}},
       1,
       {0, 1, 0},
       {1, 0, 0},
       {0, 10, 0},
       {10, 0, 0}},
      {"lines short of each other are lengthened first",
       [](CornerTest* t) { return t->Line({2, 0, 0}, {10, 0, 0}); },
       [](CornerTest* t) { return t->Line({0, 10, 0}, {0, 3, 0}); },
       {{{5, 0, 0}, {0, 5, 0}}},
       1,
       {1, 0, 0},
       {0, 1, 0},
       {10, 0, 0},
       {0, 10, 0}},
      {"a tangent point at a line's end",
       [](CornerTest* t) { return t->Line({0.5, 0, 0}, {7, 0, 0}); },
       [](CornerTest* t) { return t->Line({0, 0.25, 0}, {0, 2.3, 0}); },
       {{{3.67, 0, 0}, {0, 1.33, 0}}},
       0.5,
       {0.5, 0, 0},
       {0, 0.5, 0},
       {7, 0, 0},
       {0, 2.3, 0}},
      {"the other corner of crossing lines, by the picks",
       [](CornerTest* t) { return t->Line({-5, 0, 0}, {10, 0, 0}); },
       [](CornerTest* t) { return t->Line({0, -5, 0}, {0, 10, 0}); },
       {{{-4, 0, 0}, {0, -4, 0}}},
       1,
       {-1, 0, 0},
       {0, -1, 0},
       {-5, 0, 0},
       {0, -5, 0}},
      {"a line and an arc",
       [](CornerTest* t) { return t->Line({-8, 0, 0}, {10, 0, 0}); },
       [](CornerTest* t) { return t->Arc({0, 0, 0}, 5, 0, 180); },
       {{{3, 0, 0}, {5 * std::cos(std::numbers::pi / 6), 5 * std::sin(std::numbers::pi / 6), 0}}},
       1,
       {r15, 0, 0},
       {5 * r15 / 4, 5.0 / 4, 0},
       {-8, 0, 0},
       {-5, 0, 0}},
      {"two arcs",
       [](CornerTest* t) { return t->Arc({0, 0, 0}, 5, 0, 90); },
       [](CornerTest* t) { return t->Arc({8, 0, 0}, 5, 90, 180); },
       {{{2.5, 5 * std::sin(std::numbers::pi / 3), 0}, {5.5, 5 * std::sin(std::numbers::pi / 3), 0}}},
       1,
       {10.0 / 3, 5 * std::sqrt(20.0) / 6, 0},
       {14.0 / 3, 5 * std::sqrt(20.0) / 6, 0},
       {0, 5, 0},
       {8, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurveClass* first = c.first(this);
    CurveClass* second = c.second(this);
    ASSERT_TRUE(first && second);
    // The arc is handed back without being put in the list, so the test must delete it and the
    // list holds just the pieces of the two curves.
    std::unique_ptr<EntData> arc(
        BuildFillet2(first, second, c.radius, c.picks.Reference(), c.picks.p, CornerTrimMode::kTrim));
    ASSERT_NE(arc, nullptr);
    // The count is not reset between cases, so one message in an earlier case would show up in the
    // later ones too.
    EXPECT_EQ(messages_, 0);
    const Ends e = EndsOf(arc.get());
    EXPECT_TRUE(Near(e.start, c.arcStart)) << "starts on the first curve: " << Show(e.start);
    EXPECT_TRUE(Near(e.end, c.arcEnd)) << "ends on the second: " << Show(e.end);
    EXPECT_TRUE(first->Header.Deleted && second->Header.Deleted) << "both replaced by their pieces";
    const std::vector<EntData*> kept = LiveExcept({});
    // The loop has to stop here on a wrong count, because the two checks below index the vector
    // directly.
    ASSERT_EQ(kept.size(), 2u);
    ExpectRunsBetween(kept[0], c.arcStart, c.firstFar);
    ExpectRunsBetween(kept[1], c.arcEnd, c.secondFar);
    // The list is emptied so that the next case counts only its own curves and pieces.
    list_.Clear(true);
  }
}

// Keep mode adds the arc and leaves both curves whole, even where they
// stop short of the corner.
TEST_F(CornerTest, KeepModeLeavesTheCurvesAlone) {
  CurveClass* first = Line({2, 0, 0}, {10, 0, 0});
  CurveClass* second = Line({0, 3, 0}, {0, 10, 0});
  const Picks picks{{{5, 0, 0}, {0, 5, 0}}};
  // The tangent points (1, 0, 0) and (0, 1, 0) lie beyond the ends of both lines, which start at 2
  // and 3. The arc is made all the same and touches neither.
  std::unique_ptr<EntData> arc(BuildFillet2(first, second, 1, picks.Reference(), picks.p, CornerTrimMode::kKeep));
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(Live().size(), 2u);
  ExpectRunsBetween(first, {2, 0, 0}, {10, 0, 0});
  ExpectRunsBetween(second, {0, 3, 0}, {0, 10, 0});
}

// Radius 0: no arc, and of each curve only the picked part remains; a pick
// exactly at the corner keeps nothing of that curve.
TEST_F(CornerTest, RadiusZeroMakesASharpCorner) {
  struct Case {
    const char* what;
    Picks picks;
    // The number of entries is the number of pieces expected: the third case has one, since the
    // first line is picked at the corner itself and leaves nothing.
    std::vector<Ends> kept;
  } const cases[] = {
      {"picks on the arms", {{{5, 0, 0}, {0, 5, 0}}}, {{{0, 0, 0}, {10, 0, 0}}, {{0, 0, 0}, {0, 10, 0}}}},
      {"picks on the other arms", {{{-3, 0, 0}, {0, -2, 0}}}, {{{-5, 0, 0}, {0, 0, 0}}, {{0, -5, 0}, {0, 0, 0}}}},
      {"first pick at the corner", {{{0, 0, 0}, {0, 5, 0}}}, {{{0, 0, 0}, {0, 10, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurveClass* first = Line({-5, 0, 0}, {10, 0, 0});
    CurveClass* second = Line({0, -5, 0}, {0, 10, 0});
    // Null is the normal result here, as there is no arc to return. Success shows only in the
    // pieces that remain and in the message count staying at 0.
    EXPECT_EQ(BuildFillet2(first, second, 0, c.picks.Reference(), c.picks.p, CornerTrimMode::kTrim), nullptr);
    const std::vector<EntData*> kept = Live();
    ASSERT_EQ(kept.size(), c.kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) ExpectRunsBetween(kept[i], c.kept[i].start, c.kept[i].end);
    EXPECT_EQ(messages_, 0);
    list_.Clear(true);
  }
}

// Parallel lines have no corner: a fillet says so, a chamfer makes nothing
// silently; neither changes the lines.
TEST_F(CornerTest, ParallelLinesMakeNothing) {
  CurveClass* first = Line({0, 0, 0}, {10, 0, 0});
  CurveClass* second = Line({0, 2, 0}, {10, 2, 0});
  const Picks picks{{{5, 0, 0}, {5, 2, 0}}};
  // The lines are 2 apart, so an arc touching both would need radius 1, and 0.5 can't fit.
  EXPECT_EQ(BuildFillet2(first, second, 0.5, picks.Reference(), picks.p, CornerTrimMode::kTrim), nullptr);
  EXPECT_EQ(messages_, 1) << "no arc fits";
  EXPECT_EQ(BuildChamfer(first, second, 0.5, 0, picks.Reference(), picks.p, CornerTrimMode::kTrim), nullptr);
  EXPECT_EQ(messages_, 1) << "a chamfer without a corner says nothing";
  // Radius 0 returns null on success as well, so the checks of the lines below are what shows that
  // nothing was trimmed.
  EXPECT_EQ(BuildFillet2(first, second, 0, picks.Reference(), picks.p, CornerTrimMode::kTrim), nullptr);
  ASSERT_EQ(Live().size(), 2u);
  ExpectRunsBetween(first, {0, 0, 0}, {10, 0, 0});
  ExpectRunsBetween(second, {0, 2, 0}, {10, 2, 0});
}

// A second line lifted a little off the first one's plane: the arc is found
// on projected copies and the second line is cut on itself.
TEST_F(CornerTest, CurvesOffThePlaneAreFilletedOnProjections) {
  const double lift = 0.1;
  CurveClass* first = Line({-5, 0, 0}, {10, 0, 0});
  CurveClass* second = Line({0, -5, lift}, {0, 10, lift});
  EntData* copies[2] = {nullptr, nullptr};
  // The projection is called on its own first, to show that this lift is large enough to need it.
  // The caller owns both copies and deletes them.
  ASSERT_TRUE(ProjectCornerCurvesToPlane(first, second, &copies[0], &copies[1]));
  delete copies[0];
  delete copies[1];
  const Picks picks{{{5, 0, 0}, {0, 5, lift}}};
  std::unique_ptr<EntData> arc(BuildFillet2(first, second, 1, picks.Reference(), picks.p, CornerTrimMode::kTrim));
  ASSERT_NE(arc, nullptr);
  const std::vector<EntData*> kept = Live();
  ASSERT_EQ(kept.size(), 2u);
  const Ends onFirst = EndsOf(kept[0]), onSecond = EndsOf(kept[1]);
  // The arc is found on the projected copies, but the cut must be made on the curve itself; a
  // piece taken from a copy would not lie at the lift height throughout.
  for (const Pt3D& p : {onSecond.start, onSecond.end})
    EXPECT_NEAR(p.z, lift, 1e-4) << "the second line's piece lies on the second line: " << Show(p);
  // The projection moves the tangent points a little from 1, hence the wide 0.02. The smaller
  // coordinate is taken because a piece may run in either direction.
  EXPECT_NEAR(std::fmin(onSecond.start.y, onSecond.end.y), 1, 0.02);
  EXPECT_NEAR(std::fmin(onFirst.start.x, onFirst.end.x), 1, 0.02);

  // Within the tolerance nothing is projected.
  CurveClass* flat = Line({0, -5, 0.0005}, {0, 10, 0.0005});
  EXPECT_FALSE(ProjectCornerCurvesToPlane(first, flat, &copies[0], &copies[1]));
  // The array still holds the old addresses from the first call, so null here shows that the
  // function clears its output even when it projects nothing.
  EXPECT_EQ(copies[0], nullptr);
}

TEST_F(CornerTest, ChamfersCutTheCornerOnThePickedSide) {
  struct Case {
    const char* what;
    // The distance is the setback on the first curve, and angle 0 means the same on the second.
    // Otherwise the second setback is distance * tan(90 - angle): for 2 and 45 degrees it is 2,
    // for 2 and 30 degrees 2 * tan 60 = 3.46.
    double distance, angle;
    Picks picks;
    Pt3D p1, p2;
    Pt3D firstFar, secondFar;
  } const cases[] = {
      {"equal distances", 2, 0, {{{5, 0, 0}, {0, 5, 0}}}, {2, 0, 0}, {0, 2, 0}, {10, 0, 0}, {0, 10, 0}},
      {"45 degrees: equal setbacks", 2, 45, {{{5, 0, 0}, {0, 5, 0}}}, {2, 0, 0}, {0, 2, 0}, {10, 0, 0}, {0, 10, 0}},
      {"30 degrees: 60 degrees off the first line",
       2,
       30,
       {{{5, 0, 0}, {0, 5, 0}}},
       {2, 0, 0},
       {0, 2 * std::sqrt(3.0), 0},
       {10, 0, 0},
       {0, 10, 0}},
      {"crossing lines, the other side", 1, 0, {{{-3, 0, 0}, {0, 5, 0}}}, {-1, 0, 0}, {0, 1, 0}, {-5, 0, 0},
       {0, 10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the last case picks the first line at a negative x, and it needs lines that run past
    // the corner. The others start at the corner, so no part beyond it has to be dropped.
    const bool crossing = c.picks.p[0].x < 0;
    CurveClass* first = crossing ? Line({-5, 0, 0}, {10, 0, 0}) : Line({0, 0, 0}, {10, 0, 0});
    CurveClass* second = crossing ? Line({0, -5, 0}, {0, 10, 0}) : Line({0, 0, 0}, {0, 10, 0});
    std::unique_ptr<EntData> line(
        BuildChamfer(first, second, c.distance, c.angle, c.picks.Reference(), c.picks.p, CornerTrimMode::kTrim));
    ASSERT_NE(line, nullptr);
    const Ends e = EndsOf(line.get());
    // The direction is checked, not only the position: the chamfer runs from the first curve to
    // the second, as the fillet arc does.
    EXPECT_TRUE(Near(e.start, c.p1)) << Show(e.start);
    EXPECT_TRUE(Near(e.end, c.p2)) << Show(e.end);
    EXPECT_TRUE(first->Header.Deleted && second->Header.Deleted);
    const std::vector<EntData*> kept = Live();
    ASSERT_EQ(kept.size(), 2u);
    ExpectRunsBetween(kept[0], c.p1, c.firstFar);
    ExpectRunsBetween(kept[1], c.p2, c.secondFar);
    list_.Clear(true);
  }
}

// On an arc the setback is measured along the arc.
TEST_F(CornerTest, ChamferOfALineAndAnArc) {
  CurveClass* line = Line({-8, 0, 0}, {10, 0, 0});
  CurveClass* arc = Arc({0, 0, 0}, 5, 0, 180);
  const Picks picks{{{3, 0, 0}, {5 * std::cos(std::numbers::pi / 6), 5 * std::sin(std::numbers::pi / 6), 0}}};
  std::unique_ptr<EntData> made(BuildChamfer(line, arc, 1, 0, picks.Reference(), picks.p, CornerTrimMode::kTrim));
  ASSERT_NE(made, nullptr);
  // The corner is at (5, 0, 0). A setback of 1 along an arc of radius 5 is an angle of 1 / 5 = 0.2
  // radians, while on the line it is simply x = 5 - 1 = 4.
  const Pt3D onArc{5 * std::cos(0.2), 5 * std::sin(0.2), 0};
  ExpectRunsBetween(made.get(), {4, 0, 0}, onArc);
  const std::vector<EntData*> kept = Live();
  ASSERT_EQ(kept.size(), 2u);
  // The pick at x = 3 lies left of the corner, so the line keeps its left part and loses both the
  // setback and the stretch from 5 to 10.
  ExpectRunsBetween(kept[0], {-8, 0, 0}, {4, 0, 0});
  ExpectRunsBetween(kept[1], onArc, {-5, 0, 0});
}

// A setback longer than the picked part of a curve is refused with a
// message, and the curves stay as they were, also where the corner search
// lengthened them.
TEST_F(CornerTest, ChamferLongerThanThePickedPartIsRefused) {
  struct Case {
    const char* what;
    Pt3D a0, a1, b0, b1;
    // What counts is the length from the corner to the end on the picked side: 1 against a setback
    // of 2, then 1.5 against 2, then 1 against 3. In the last case the other arm is 5 long and
    // would have had room, but it was not picked.
    double distance;
    Picks picks;
  } const cases[] = {
      {"second line too short", {0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {0, 1, 0}, 2, {{{5, 0, 0}, {0, 0.5, 0}}}},
      {"lines short of each other", {1, 0, 0}, {10, 0, 0}, {0, 0.5, 0}, {0, 1.5, 0}, 2, {{{5, 0, 0}, {0, 1, 0}}}},
      {"first line picked on its short part past the corner", {-5, 0, 0}, {1, 0, 0}, {0, -5, 0}, {0, 10, 0}, 3,
       {{{0.5, 0, 0}, {0, 5, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages_ = 0;
    CurveClass* first = Line(c.a0, c.a1);
    CurveClass* second = Line(c.b0, c.b1);
    const Picks& picks = c.picks;
    // Both modes run on the same two curves, so the second call also shows that the first refusal
    // left them usable. Each call gives one message, which makes the 2 expected below.
    for (short mode : {CornerTrimMode::kTrim, CornerTrimMode::kKeep})
      EXPECT_EQ(BuildChamfer(first, second, c.distance, 0, picks.Reference(), picks.p, mode), nullptr);
    EXPECT_EQ(messages_, 2);
    ASSERT_EQ(Live().size(), 2u);
    // The tight tolerance matters where the lines had to be lengthened to find the corner: their
    // old ends must come back, not merely something near them.
    ExpectRunsBetween(first, c.a0, c.a1, 1e-9);
    ExpectRunsBetween(second, c.b0, c.b1, 1e-9);
    list_.Clear(true);
  }
}

// Keep mode on a chamfer: the line is made and the curves not cut, though
// a line short of the corner still reaches it.
TEST_F(CornerTest, ChamferKeepModeOnlyLengthens) {
  CurveClass* first = Line({0, 0, 0}, {10, 0, 0});
  CurveClass* second = Line({0, 3, 0}, {0, 10, 0});
  const Picks picks{{{5, 0, 0}, {0, 5, 0}}};
  std::unique_ptr<EntData> line(BuildChamfer(first, second, 2, 0, picks.Reference(), picks.p, CornerTrimMode::kKeep));
  ASSERT_NE(line, nullptr);
  // The end (0, 2, 0) lies below the second line's old start at y = 3, so the chamfer meets that
  // line only because it was lengthened.
  ExpectRunsBetween(line.get(), {2, 0, 0}, {0, 2, 0});
  ASSERT_EQ(Live().size(), 2u);
  // The line now starts at the corner itself and not at the chamfer's end, because lengthening
  // goes up to the corner and keep mode cuts nothing off again.
  ExpectRunsBetween(second, {0, 0, 0}, {0, 10, 0});
}

// Two parallel sides picked first and last, the line joining them second:
// the joining line goes, each side keeps its part away from it.
TEST_F(CornerTest, ThreeCurveFilletReplacesTheMiddleCurve) {
  CurveClass* left = Line({0, 0, 0}, {0, 10, 0});
  CurveClass* top = Line({-2, 10, 0}, {12, 10, 0});
  // The right side runs from above the joining line downwards, so the test also covers a side that
  // overshoots the corner and one drawn in the opposite direction to the left one.
  CurveClass* right = Line({10, 12, 0}, {10, 0, 0});
  CurveClass* curves[3] = {left, top, right};
  const Pt3D picks[3] = {{0, 6, 0}, {5, 10, 0}, {10, 6, 0}};
  std::unique_ptr<CircleClass> arc(CircleTangentToThreeCurves(curves, picks, 1));
  ASSERT_NE(arc, nullptr);
  // The sides are 10 apart, so the radius is 5 and the centre (5, 5, 0); the arc touches the
  // curves at (0, 5, 0), (5, 10, 0) and (10, 5, 0).
  EXPECT_NEAR(arc->GetRadius(), 5, 1e-4);
  Pt3D tangents[3];
  // The points of the arc come in the order of the curves, with index 1 on the middle one.
  // TrimToThreeCurveFillet gets both arrays, so their entries must match.
  for (int i = 0; i < 3; ++i) arc->GetPts(&tangents[i], i);
  EXPECT_TRUE(Near(tangents[1], {5, 10, 0})) << Show(tangents[1]);
  TrimToThreeCurveFillet(tangents, curves);
  for (CurveClass* c : curves) EXPECT_TRUE(c->Header.Deleted);
  const std::vector<EntData*> kept = Live();
  ASSERT_EQ(kept.size(), 2u);
  ExpectRunsBetween(kept[0], {0, 0, 0}, {0, 5, 0});
  // The stretch of the right side from y = 5 up to 12 goes, including the part above the joining
  // line.
  ExpectRunsBetween(kept[1], {10, 0, 0}, {10, 5, 0});
}

// The trim records what it does, so that one undo gives the drawing back.
TEST_F(CornerTest, UndoBringsBackTheCurvesAndRemovesThePieces) {
  for (bool chamfer : {false, true}) {
    SCOPED_TRACE(chamfer ? "chamfer" : "fillet");
    // This drops the group opened in SetUp as well as what the fillet pass recorded, so the
    // chamfer pass starts without history.
    undo_.ClearAll();
    CurveClass* first = Line({-5, 0, 0}, {10, 0, 0});
    CurveClass* second = Line({0, -5, 0}, {0, 10, 0});
    // The group is opened after the lines are made, so that the undo takes back the trim and not
    // the drawing of the lines.
    undo_.BeginGroup("corner", 1);
    const Picks picks{{{5, 0, 0}, {0, 5, 0}}};
    std::unique_ptr<EntData> made(
        chamfer ? BuildChamfer(first, second, 1, 0, picks.Reference(), picks.p, CornerTrimMode::kTrim)
                : BuildFillet2(first, second, 1, picks.Reference(), picks.p, CornerTrimMode::kTrim));
    ASSERT_NE(made, nullptr);
    // The group has to be closed before it can be undone as one step.
    ASSERT_TRUE(undo_.CloseGroup());
    undo_.PerformUndo(0);
    const std::vector<EntData*> live = Live();
    ASSERT_EQ(live.size(), 2u) << "only the two curves are left";
    // The same objects must come back, not equal copies, so the addresses are compared.
    EXPECT_EQ(live[0], first);
    EXPECT_EQ(live[1], second);
    // This walks the whole list, not just the live entities, because a piece that was undone may
    // still be in it and would not show up in Live.
    for (EntListElement* e = list_.Head(); e; e = e->Next())
      if (e->GetEnt() != first && e->GetEnt() != second) {
        EXPECT_EQ(e->GetEnt()->Header.Member, 0) << "no piece is left as a hidden member";
      }
    list_.Clear(true);
  }
}

TEST_F(CornerTest, PlaneCutFindsEveryCrossing) {
  CurveClass* arc = Arc({0, 0, 0}, 5, 0, 180);
  Pt3D cuts[10];
  // The plane through y = 3 meets the circle of radius 5 at x = 4 and x = -4. The cuts come in the
  // order in which the arc, starting at angle 0, passes them.
  EXPECT_EQ(CurvePlaneCut(arc, {0, 3, 0}, {0, 1, 0}, cuts, 10), 2);
  EXPECT_TRUE(Near(cuts[0], {4, 3, 0}, 1e-9)) << Show(cuts[0]);
  EXPECT_TRUE(Near(cuts[1], {-4, 3, 0}, 1e-9)) << Show(cuts[1]);
  // A plane at y = 6 lies outside the radius of 5 and gives a count of 0.
  EXPECT_EQ(CurvePlaneCut(arc, {0, 6, 0}, {0, 1, 0}, cuts, 10), 0);
}

}  // namespace
