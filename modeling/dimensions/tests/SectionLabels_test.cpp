/*
 * Checks the geometry, name texts, dragging, exploding and storing of section, aligned section and
 * detail labels. Make builds a label on the heap, styles it, gives it points and names, appends it
 * to the fixture's list and regenerates it; the checks then read display points and text anchors.
 * Drag names some points, applies a translation and lets the same readings be compared again.
 * Expected values rest on the shared style, with legs of length 2, and on the view scale. The view
 * rename hook and the global link update flag outlive a single label, so they are put back for the
 * next test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/tests/display_fixture.h"
#include "dimensions/AlignedSectionDimen.h"
#include "dimensions/DetailDimen.h"
#include "dimensions/DimItemPlacement.h"
#include "dimensions/SectionDimen.h"
#include "files/stream/ModelFile.h"
#include "files/stream/ModelStream.h"
#include "math/Xform3D.h"

namespace {

void ExpectSectionNear(const Pt3D& got, const Pt3D& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-6) << what;
  EXPECT_NEAR(got.y, want.y, 1e-6) << what;
  EXPECT_NEAR(got.z, want.z, 1e-6) << what;
}

Pt3D SectionDisp(const DimenClass& d, int i) { return Pt3D(&d.DispPts[i]); }

// A leg of length 2 square to a cut at 45 degrees has two equal components, 2 / sqrt(2) = sqrt(2).
const double kSectionR = std::sqrt(2.0);

// Labels in a top view of -10..10 on 200 pixels: ten pixels a unit.
class SectionLabelTest : public DisplayTest {
 protected:
  void TearDown() override {
    // The hook belongs to the class, not to one label, so a test's hook would stay installed for
    // later tests. It goes before the base teardown, so nothing done there can still call it.
    SectionLabel::SetViewRenameHook(nullptr);
    DisplayTest::TearDown();
  }
  // The style and points have to be in place before Regenerate, which computes the display points
  // and text positions from them. The label stays in list_, so callers use the returned pointer
  // without deleting it. A null name leaves both items unset, and Regenerate must still succeed
  // then.
  template <class Label>
  Label* Make(unsigned char subtype, std::vector<Pt3D> points, bool reversed, bool alt, const char* name = "A") {
    auto* d = new Label;
    d->Header.SetSubType(subtype);
    d->Style.ValueIsMeasured = 0;
    d->Style.FirstOffset = 2;
    d->Style.FontHeight = 0.5;
    // The reversed state is kept in ToleranceType: SetReversed writes this same field, so setting
    // it here is equal to calling that.
    d->Style.ToleranceType = reversed ? 1 : 0;
    d->Style.AltLayout = alt ? 1 : 0;
    d->AssignPoints(points.data(), static_cast<int>(points.size()));
    if (name) d->SetItem(0, name), d->SetItem(1, name);
    list_.Append(d);
    EXPECT_TRUE(d->Regenerate());
    return d;
  }
  SectionDimen* Section(unsigned char subtype, const Pt3D& p0, const Pt3D& p2, bool reversed = false,
                        bool alt = false, const char* name = "A") {
    // The middle point starts halfway, for example (5, 0, 0) for a cut from 0 to 10 along x. Later
    // drags of one end leave it where it is.
    return Make<SectionDimen>(subtype, {p0, 0.5 * (p0 + p2), p2}, reversed, alt, name);
  }
  // An empty list moves the whole label, otherwise the transform acts through the named points.
  // The references must be set before Transform reads them, and they are set even when empty, so
  // that names from an earlier drag do not linger.
  static void Drag(DimenClass& d, std::vector<std::int32_t> points, const Pt3D& by) {
    d.SetPointRefs(static_cast<int>(points.size()), points.data(), 0);
    XformRequest drag;
    drag.mode = points.empty() ? kXformAllPoints : kXformReferencedPoints;
    drag.xform.Translate(by.x, by.y, by.z);
    d.Transform(drag);
  }
};

TEST_F(SectionLabelTest, ConstructorsSetSubtypeAndReversedFlag) {
  SectionDimen section;
  DetailDimen detail;
  AlignedSectionDimen aligned;
  EXPECT_EQ(section.Header.SubType, 100);
  EXPECT_EQ(section.IsReversed(), 0);
  EXPECT_EQ(detail.Header.SubType, 102);
  EXPECT_EQ(aligned.Header.SubType, 100) << "files alone carry subtype 106";
  EXPECT_EQ(aligned.IsReversed(), 1);
  // A nonzero argument is stored as 1, not as given: 7 becomes 1.
  section.SetReversed(7);
  EXPECT_EQ(section.Style.ToleranceType, 1);
  aligned.SetReversed(0);
  EXPECT_EQ(aligned.IsReversed(), 0);
}

// The six points of each subtype, reversed and not, with legs of length 2.
TEST_F(SectionLabelTest, SectionDisplayPointsPerSubtype) {
  // q0 and q3 are the leg tips, q4 and q5 their mirror images on the other side of the cut.
  // Display points 1 and 2 are the cut's ends and so need no fields of their own.
  struct Case {
    unsigned char subtype;
    Pt3D p0, p2;
    bool reversed;
    Pt3D q0, q3, q4, q5;
  };
  const Case cases[] = {
      {99, {0, 0, 0}, {10, 0, 0}, false, {0, 2, 0}, {10, 2, 0}, {0, -2, 0}, {10, -2, 0}},
      {99, {0, 0, 0}, {10, 0, 0}, true, {0, -2, 0}, {10, -2, 0}, {0, 2, 0}, {10, 2, 0}},
      {100, {0, 0, 0}, {0, 10, 0}, false, {2, 0, 0}, {2, 10, 0}, {-2, 0, 0}, {-2, 10, 0}},
      {100, {0, 0, 0}, {0, 10, 0}, true, {-2, 0, 0}, {-2, 10, 0}, {2, 0, 0}, {2, 10, 0}},
      {101, {0, 0, 0}, {5, 5, 0}, false, {-kSectionR, kSectionR, 0}, {5 - kSectionR, 5 + kSectionR, 0}, {kSectionR, -kSectionR, 0}, {5 + kSectionR, 5 - kSectionR, 0}},
      {101, {0, 0, 0}, {5, 5, 0}, true, {kSectionR, -kSectionR, 0}, {5 + kSectionR, 5 - kSectionR, 0}, {-kSectionR, kSectionR, 0}, {5 - kSectionR, 5 + kSectionR, 0}},
  };
  // Subtype 99 puts its legs along +y, 100 along +x, and 101 to the left of the direction from p0
  // to p2; reversed swaps the sides. For 101 from (0, 0) to (5, 5) the left unit normal is (-1, 1)
  // / sqrt(2), which times 2 gives (-1.414, 1.414).
  for (const Case& c : cases) {
    SectionDimen* d = Section(c.subtype, c.p0, c.p2, c.reversed);
    const std::string what = std::to_string(c.subtype) + (c.reversed ? " reversed" : "");
    ASSERT_EQ(d->NumDispPts, 6) << what;
    ExpectSectionNear(SectionDisp(*d, 0), c.q0, what + " point 0");
    ExpectSectionNear(SectionDisp(*d, 1), c.p0, what + " point 1");
    ExpectSectionNear(SectionDisp(*d, 2), c.p2, what + " point 2");
    ExpectSectionNear(SectionDisp(*d, 3), c.q3, what + " point 3");
    ExpectSectionNear(SectionDisp(*d, 4), c.q4, what + " point 4");
    ExpectSectionNear(SectionDisp(*d, 5), c.q5, what + " point 5");
  }
}

// Where the first name text goes, from its laid-out width w and height h
// and leg length 2, for each layout of the axis-aligned subtypes.
TEST_F(SectionLabelTest, SectionTextsPerLayout) {
  // The probe is there only to measure the laid-out name, so the table below holds for whatever
  // size the font gives. Corners 0 to 3 of the box span the width and 0 to 1 the height.
  SectionDimen* probe = Section(99, {0, 0, 0}, {10, 0, 0});
  Pt3D b[5];
  ASSERT_TRUE(DimItemBox(*probe, 0, b));
  const double w = (b[3] - b[0]).Length(), h = (b[1] - b[0]).Length();
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  struct Case {
    unsigned char subtype;
    bool reversed, alt;
    Pt3D t0;
  };
  // With h = 0.5, for example, the plain 99 label has its text at y = 1 - 0.3 = 0.7, beside the
  // middle of the leg, and the alternative one at -(0.6 + 2) = -2.6, beyond the length of a leg on
  // the other side.
  const Case cases[] = {
      {99, false, false, {w / 2, 1 - 0.6 * h, 0}},
      {99, true, false, {w / 2, -1 - 0.6 * h, 0}},
      {99, false, true, {-w / 2, -(1.2 * h + 2), 0}},
      {99, true, true, {-w / 2, 2 - 0.224, 0}},
      {100, false, false, {1 - w / 2, h / 2, 0}},
      {100, true, false, {-1 - w / 2, h / 2, 0}},
      {100, false, true, {-(w + 2), -h / 2, 0}},
      {100, true, true, {2, -h / 2, 0}},
  };
  for (const Case& c : cases) {
    const Pt3D p2 = c.subtype == 99 ? Pt3D{10, 0, 0} : Pt3D{0, 10, 0};
    SectionDimen* d = Section(c.subtype, {0, 0, 0}, p2, c.reversed, c.alt);
    const std::string what = std::to_string(c.subtype) + (c.reversed ? " reversed" : "") + (c.alt ? " alt" : "");
    ExpectSectionNear(DimItemAnchor(*d, 0), c.t0, what + ": item 0");
    // Both names are equal, so they have the same box and their anchors differ by exactly the
    // vector from one end of the cut to the other.
    ExpectSectionNear(DimItemAnchor(*d, 1), c.t0 + p2, what + ": item 1, the same from the other end");
  }
}

TEST_F(SectionLabelTest, AnyDirectionTextsStandOffTheirLegs) {
  // Legs of 2 above the line: the texts stand 15 pixels (1.5 units) beyond
  // the points 60 % along the legs, both outward.
  SectionDimen* d = Section(101, {0, 0, 0}, {8, 0, 0});
  // 60 % of a leg of 2 gives y = 1.2. The 1.5 units go to the left of the start at 0, and for the
  // second text to the right of the end at 8, giving 9.5.
  ExpectSectionNear(DimItemAnchor(*d, 0), {-1.5, 1.2, 0}, "first text before the start");
  ExpectSectionNear(DimItemAnchor(*d, 1), {9.5, 1.2, 0}, "second text past the end");

  // The alternative layout: on the far side, the reversed label's text ending at its leg.
  SectionDimen* alt = Section(101, {0, 0, 0}, {8, 0, 0}, false, true);
  Pt3D b[5];
  ASSERT_TRUE(DimItemBox(*alt, 0, b));
  const double w = (b[3] - b[0]).Length(), h = (b[1] - b[0]).Length();
  // The anchor is a lower corner of the text, so taking off h / 2 centres the text on the height
  // of the leg tip, here y = -2. Unreversed it starts at x = 0; reversed it ends there, hence the
  // -w below.
  ExpectSectionNear(DimItemAnchor(*alt, 0), {0, -2 - h / 2, 0}, "alternative layout");
  SectionDimen* altReversed = Section(101, {0, 0, 0}, {8, 0, 0}, true, true);
  ExpectSectionNear(DimItemAnchor(*altReversed, 0), {-w, 2 - h / 2, 0}, "alternative layout reversed");
  ExpectSectionNear(DimItemAnchor(*altReversed, 1), {8 - w, 2 - h / 2, 0}, "its second text");
}

TEST_F(SectionLabelTest, AnyDirectionCutSeenEndOnKeepsItsTextsAtTheLegs) {
  // A label in a vertical plane cut along z: both ends fall on one pixel of
  // the top view.
  auto* d = new SectionDimen;
  // Built by hand because the text plane has to be set before the first Regenerate, which Make
  // would already have run.
  d->Header.SetSubType(101);
  d->Style.FirstOffset = 2, d->Style.FontHeight = 0.5, d->Style.ToleranceType = 0;
  d->SetTextPlane({1, 0, 0}, {0, 0, 1});
  const Pt3D points[3] = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
  d->AssignPoints(points, 3);
  d->SetItem(0, "B"), d->SetItem(1, "B");
  list_.Append(d);
  ASSERT_TRUE(d->Regenerate());
  // The first leg starts at the origin, so scaling its tip is enough; the second has to be
  // measured from its own foot, display point 2. Neither has the 15-pixel offset, because a cut
  // that projects to a single pixel has no direction on the screen to push the text along.
  const Pt3D a = 0.6 * SectionDisp(*d, 0), b = SectionDisp(*d, 2) + 0.6 * (SectionDisp(*d, 3) - SectionDisp(*d, 2));
  const Pt3D t0 = DimItemAnchor(*d, 0), t1 = DimItemAnchor(*d, 1);
  // Normalising a direction of zero length would give NaN or infinity, so finite coordinates are
  // required before the positions are compared.
  ASSERT_TRUE(std::isfinite(t0.x) && std::isfinite(t0.y) && std::isfinite(t0.z));
  ASSERT_TRUE(std::isfinite(t1.x) && std::isfinite(t1.y) && std::isfinite(t1.z));
  ExpectSectionNear(t0, a, "first text at its leg");
  ExpectSectionNear(t1, b, "second text at its leg");
}

TEST_F(SectionLabelTest, ALabelWithoutASecondTextKeepsItsLegsAndPlacesNothing) {
  // The null name makes Section leave both items empty, and only the first is set afterwards.
  // Regenerate must then leave that text at (3, 4, 0), since the names are placed as a pair, yet
  // still build all six leg points.
  SectionDimen* d = Section(99, {0, 0, 0}, {10, 0, 0}, false, false, nullptr);
  d->SetItem(0, "C");
  PlaceDimItem(*d, 0, {3, 4, 0});
  ASSERT_TRUE(d->Regenerate());
  ExpectSectionNear(DimItemAnchor(*d, 0), {3, 4, 0}, "left where it was");
  EXPECT_EQ(d->NumDispPts, 6);
}

TEST_F(SectionLabelTest, SectionTransformSlidesEndsAndMovesTheWhole) {
  struct Case {
    std::vector<std::int32_t> selected;
    Pt3D by, p0, p1, p2;
  };
  // Naming only an end keeps just the part of the move along the cut: (-3, 4) on point 0 moves it
  // by (-3, 0). Point 1 stays at x = 5 then, though the middle of the new cut is 3.5. Naming the
  // middle point, all three or none moves the whole label by the full amount.
  const Case cases[] = {
      {{1}, {1, 2, 0}, {1, 2, 0}, {6, 2, 0}, {11, 2, 0}},
      {{0}, {-3, 4, 0}, {-3, 0, 0}, {5, 0, 0}, {10, 0, 0}},
      {{2}, {2, -1, 0}, {0, 0, 0}, {5, 0, 0}, {12, 0, 0}},
      {{0, 1, 2}, {1, 1, 0}, {1, 1, 0}, {6, 1, 0}, {11, 1, 0}},
      {{}, {0, -1, 0}, {0, -1, 0}, {5, -1, 0}, {10, -1, 0}},
  };
  for (const Case& c : cases) {
    SectionDimen* d = Section(99, {0, 0, 0}, {10, 0, 0});
    const std::string what = "selected " + std::to_string(c.selected.size());
    Drag(*d, c.selected, c.by);
    ExpectSectionNear(d->Pts[0], c.p0, what + ": point 0");
    ExpectSectionNear(d->Pts[1], c.p1, what + ": point 1");
    ExpectSectionNear(d->Pts[2], c.p2, what + ": point 2");
    ExpectSectionNear(SectionDisp(*d, 0), c.p0 + Pt3D{0, 2, 0}, what + ": the leg follows");
    // With end 0 slid to x = -3 the cut is 13 long, so the two texts must be 13 apart as well.
    ExpectSectionNear(DimItemAnchor(*d, 1) - DimItemAnchor(*d, 0), c.p2 - c.p0, what + ": the texts follow the ends");
  }
}

TEST_F(SectionLabelTest, SlidingAnEndRestoresTheDependantUpdatesAsTheyWere) {
  for (std::uint8_t before : {std::uint8_t{1}, std::uint8_t{0}}) {
    // Both values are tried, because a slide that simply switched the updates on afterwards would
    // pass with 1 and fail with 0.
    globals->LinkUpdateEnabled = before;
    SectionDimen* d = Section(99, {0, 0, 0}, {10, 0, 0});
    Drag(*d, {2}, {3, 3, 0});
    EXPECT_EQ(globals->LinkUpdateEnabled, before);
    EXPECT_EQ(d->Header.Deleted, 0) << "the label is never marked deleted";
    ExpectSectionNear(d->Pts[2], {13, 0, 0}, "slid along the cut");
  }
  // The loop ends with the flag at 0. It is global, and the next test expects 1 after its
  // transforms.
  globals->LinkUpdateEnabled = 1;
}

TEST_F(SectionLabelTest, OnlyMovesThatChangeTheCutMarkTheDependants) {
  struct Case {
    std::vector<std::int32_t> selected;
    short mode;
    bool marked;
  };
  // Sliding an end lengthens or shortens the cut along its own line and leaves dependants alone;
  // moving the middle point or the whole label shifts the cut itself and marks them. The quiet
  // mode moves the whole without marking.
  const Case cases[] = {
      {{2}, kXformReferencedPoints, false},
      {{0}, kXformReferencedPoints, false},
      {{1}, kXformReferencedPoints, true},
      {{}, kXformAllPoints, true},
      {{}, kXformQuiet, false},
  };
  for (const Case& c : cases) {
    SectionDimen* d = Section(99, {0, 0, 0}, {10, 0, 0});
    auto* view = new EntData;
    view->Header.SetKind(EntKind::kAuxView);
    list_.Append(view);
    LINK_AddLink(d, view, LINK_AUXVIEW_DIMENSION, 0, 1);
    // Cleared after the link is made, so a mark found later can only come from the Transform
    // below.
    view->Header.OutOfDate = 0;
    d->SetPointRefs(static_cast<int>(c.selected.size()), c.selected.data(), 0);
    XformRequest drag;
    // Set directly rather than through Drag, which derives the mode from the selection and could
    // not ask for the quiet one.
    drag.mode = c.mode;
    drag.xform.Translate(1, 1, 0);
    d->Transform(drag);
    EXPECT_EQ(view->Header.OutOfDate != 0, c.marked) << "mode " << c.mode << ", selected " << c.selected.size();
    EXPECT_EQ(globals->LinkUpdateEnabled, 1);
  }
}

TEST_F(SectionLabelTest, ShortLabelTextsNameTheLinkedView) {
  // Static so that the hook, a lambda without captures, can reach it. It keeps its content between
  // runs of the test in one process, hence the clear that follows.
  static std::vector<std::string> renamed;
  renamed.clear();
  SectionLabel::SetViewRenameHook([](EntData*, const std::string& name) { renamed.push_back(name); });
  struct Case {
    const char* text;
    bool names;
  };
  // Names of up to three characters are passed on, and the count is of characters, not bytes: the
  // fourth text has five bytes but three UTF-8 characters and still names the view, while the last
  // has four characters and does not.
  const Case cases[] = {{"A", true}, {"AB1", true}, {"ABCD", false}, {"\xC3\x84\xC3\x96Z", true}, {"\xC3\x84\xC3\x96ZZ", false}};
  for (const Case& c : cases) {
    renamed.clear();
    SectionDimen* d = Section(100, {0, 0, 0}, {0, 10, 0}, false, false, c.text);
    d->SetText(c.text);
    auto* view = new EntData;
    view->Header.SetKind(EntKind::kAuxView);
    list_.Append(view);
    LINK_AddLink(d, view, LINK_AUXVIEW_DIMENSION, 0, 1);
    // The Regenerate inside Section ran before the view was linked and had nothing to rename, so a
    // second one is needed.
    ASSERT_TRUE(d->Regenerate());
    EXPECT_EQ(!renamed.empty(), c.names) << c.text;
    if (c.names && !renamed.empty()) {
      EXPECT_EQ(renamed.back(), c.text);
    }
  }
  renamed.clear();
  SectionDimen* lone = Section(100, {0, 0, 0}, {0, 10, 0});
  ASSERT_TRUE(lone->Regenerate());
  EXPECT_TRUE(renamed.empty()) << "no linked view, nothing renamed";
}

TEST_F(SectionLabelTest, ExplodedSectionIsTwoArrowedLegsAndTheCut) {
  SectionDimen* d = Section(99, {0, 0, 0}, {10, 0, 0});
  d->Style.ArrowType = 3, d->Style.ArrowLength = 0.4, d->Style.ArrowHeight = 0.1;
  // The alternative layout is switched on to show that Explode does not follow it: the legs still
  // come out on the +y side.
  d->Style.AltLayout = 1;
  ASSERT_TRUE(d->Regenerate());
  std::vector<EntData*> list;
  SectionDimen::Explode(*d, list);
  ASSERT_EQ(list.size(), 3u);
  // Explode hands out raw pointers in a plain vector; the unique pointers take them over and free
  // them at the end of the test.
  std::vector<std::unique_ptr<EntData>> owned(list.begin(), list.end());
  ExpectSectionNear(list[0]->Pts[0], {0, 2, 0}, "the normal layout's leg even in the alternative one");
  ExpectSectionNear(list[0]->Pts[1], {0, 0, 0}, "first leg");
  // The first line runs from the leg tip to the cut and the second from the cut to its tip. The
  // arrowed end is thus the first point of one and the last of the other, which is why the two
  // legs carry different flags.
  EXPECT_TRUE(list[0]->Header.Pen.GetFlag2());
  EXPECT_EQ(list[0]->Header.Pen.GetValue2(), 3);
  EXPECT_FLOAT_EQ(list[0]->Header.Pen.ArrowLength, 0.4f);
  ExpectSectionNear(list[1]->Pts[1], {10, 2, 0}, "second leg");
  EXPECT_TRUE(list[1]->Header.Pen.GetFlag3());
  EXPECT_FALSE(list[1]->Header.Pen.GetFlag2());
  ExpectSectionNear(list[2]->Pts[0], {0, 0, 0}, "the cut");
  ExpectSectionNear(list[2]->Pts[1], {10, 0, 0}, "the cut");
  EXPECT_FALSE(list[2]->Header.Pen.GetFlag2() || list[2]->Header.Pen.GetFlag3());
}

TEST_F(SectionLabelTest, DetailCirclePointsFollowTheDisplayLevel) {
  DetailDimen* d = Make<DetailDimen>(102, {{1, 1, 0}, {4, 1, 0}}, false, false, "D");
  struct Case {
    short level;
    int points;
  };
  // Level 0 gives the basic 50 points, the count that an unknown level falls back to below. The
  // radius is 3, the distance from (1, 1) to (4, 1).
  for (const Case& c : {Case{1, 55}, Case{2, 70}, Case{3, 95}, Case{4, 250}, Case{5, 125}, Case{0, 50}}) {
    d->SetDisplayLevel(c.level);
    ASSERT_EQ(d->NumDispPts, c.points) << c.level;
    for (int i = 0; i < d->NumDispPts; ++i) EXPECT_NEAR((SectionDisp(*d, i) - Pt3D{1, 1, 0}).Length(), 3, 1e-5) << c.level;
    std::vector<EntData*> list;
    DetailDimen::Explode(*d, list);
    std::vector<std::unique_ptr<EntData>> owned(list.begin(), list.end());
    // Consecutive points are joined by single lines, so n points give n - 1 of them, for example
    // 54 for 55.
    EXPECT_EQ(static_cast<int>(list.size()), c.points - 1) << c.level;
  }
  // The field is written directly and the points rebuilt by hand, so the value reaches the drawing
  // code without passing through SetDisplayLevel.
  d->Header.DisplayLevel = 9;  // as a file may carry it
  DetailDimen::BuildDisplayPoints(*d);
  EXPECT_EQ(d->NumDispPts, 50);
}

TEST_F(SectionLabelTest, DetailTextSitsBelowTheCircleUntilTheUserMovesIt) {
  DetailDimen* d = Make<DetailDimen>(102, {{1, 1, 0}, {4, 1, 0}}, false, false, "D");
  TextClass* text = d->GetItem(0);
  const double h = text->GetSize(true), w = text->MeasureWidth();
  // Only the centre and a point on the circle were given; Regenerate adds the third point, which
  // holds the text position.
  ASSERT_EQ(d->NumDefPts, 3);
  // With h = 0.5, for example, y is 1 - (0.6 + 3) = -2.6: the radius plus 1.2 text heights under
  // the centre.
  const Pt3D below{1 - w / 2, 1 - (1.2 * h + 3), 0};
  ExpectSectionNear(d->Pts[2], below, "centred below the circle");
  ExpectSectionNear(DimItemAnchor(*d, 0), below, "the text there");

  // The radius grows from 3 to 4, so the text goes down by 1. This counts as placing it
  // automatically and must not set kTextMoved.
  Drag(*d, {1}, {1, 0, 0});
  ExpectSectionNear(d->Pts[2], below - Pt3D{0, 1, 0}, "a bigger circle pushes the text down");
  EXPECT_EQ(d->Style.DimFlags & DetailDimen::kTextMoved, 0);

  // Naming the text point alone is what sets kTextMoved; from then on Regenerate leaves the point
  // where it is.
  Drag(*d, {2}, {5, 5, 0});
  const Pt3D moved = below - Pt3D{0, 1, 0} + Pt3D{5, 5, 0};
  EXPECT_EQ(d->Style.DimFlags & DetailDimen::kTextMoved, DetailDimen::kTextMoved);
  ExpectSectionNear(d->Pts[2], moved, "the text where the user put it");
  // The radius goes from 4 to 6, which would have pushed an unmoved text down by 2.
  Drag(*d, {1}, {2, 0, 0});
  ExpectSectionNear(d->Pts[2], moved, "it stays through a change of the circle");
  ExpectSectionNear(DimItemAnchor(*d, 0), moved, "and the text with it");

  Drag(*d, {0, 1}, {-1, 0, 0});
  ExpectSectionNear(d->Pts[0], {0, 1, 0}, "two points named: all move");
  ExpectSectionNear(d->Pts[2], moved - Pt3D{1, 0, 0}, "the text too");
}

TEST_F(SectionLabelTest, AlignedLabelLegsTextsAndExplode) {
  // A label uses the first four points only. The last two lie far away, so a leg or text placed by
  // either of them would fail the checks.
  const std::vector<Pt3D> path = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {20, 10, 0}, {50, 50, 0}, {60, 60, 0}};
  struct Case {
    bool reversed;
    Pt3D q0, q3;
  };
  for (const Case& c : {Case{true, {0, -2, 0}, {20, 8, 0}}, Case{false, {0, 2, 0}, {20, 12, 0}}}) {
    auto* d = Make<AlignedSectionDimen>(106, path, c.reversed, false, "E");
    const std::string what = c.reversed ? "reversed" : "clear";
    ASSERT_EQ(d->NumDispPts, 4) << what;
    ExpectSectionNear(SectionDisp(*d, 0), c.q0, what + " point 0");
    ExpectSectionNear(SectionDisp(*d, 1), {0, 0, 0}, what + " point 1");
    ExpectSectionNear(SectionDisp(*d, 2), {20, 10, 0}, what + " point 2: the last used path point");
    ExpectSectionNear(SectionDisp(*d, 3), c.q3, what + " point 3");
    Pt3D b[5];
    ASSERT_TRUE(DimItemBox(*d, 0, b));
    const double w = (b[3] - b[0]).Length(), h = (b[1] - b[0]).Length();
    // Reversed the text starts at the leg's end; clear it ends there.
    const Pt3D t0 = c.reversed ? Pt3D{0, -2 - h / 2, 0} : Pt3D{-w, 2 - h / 2, 0};
    ExpectSectionNear(DimItemAnchor(*d, 0), t0, what + " item 0");
    ExpectSectionNear(DimItemAnchor(*d, 1), t0 + Pt3D{20, 10, 0}, what + " item 1");
    std::vector<EntData*> list;
    AlignedSectionDimen::Explode(*d, list);
    std::vector<std::unique_ptr<EntData>> owned(list.begin(), list.end());
    ASSERT_EQ(list.size(), 3u) << what;
    // The corners at (10, 0) and (10, 10) are dropped: the three entities are two legs and one
    // straight line from the first point to the fourth.
    ExpectSectionNear(list[2]->Pts[0], {0, 0, 0}, what + ": the path as one line");
    ExpectSectionNear(list[2]->Pts[1], {20, 10, 0}, what + ": the path as one line");
    EXPECT_TRUE(list[0]->Header.Pen.GetFlag2());
    EXPECT_TRUE(list[1]->Header.Pen.GetFlag3());
  }
}

TEST_F(SectionLabelTest, AlignedLabelTransformAndShortPaths) {
  const std::vector<Pt3D> path = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {20, 10, 0}, {0, 0, 0}, {0, 0, 0}};
  auto* d = Make<AlignedSectionDimen>(106, path, true, false, "E");
  Drag(*d, {1}, {1, 1, 0});
  ExpectSectionNear(d->Pts[3], {21, 11, 0}, "the middle point moves the whole label");
  ExpectSectionNear(SectionDisp(*d, 0), {1, -1, 0}, "its leg too");
  // After the first drag P0 is (1, 1) and P2 is (11, 11), so the slide runs along (1, 1) /
  // sqrt(2). The move (-2, 5) projects to ((-2 + 5) / 2) = 1.5 on both axes, giving (2.5, 2.5).
  Drag(*d, {0}, {-2, 5, 0});
  ExpectSectionNear(d->Pts[0], {2.5, 2.5, 0}, "an end slides along P0-P2");

  // Make expects Regenerate to succeed here too: a path that is too short is not an error, it just
  // yields no display points and nothing to explode.
  auto* shortPath = Make<AlignedSectionDimen>(106, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true, false, "E");
  EXPECT_EQ(shortPath->NumDispPts, 0) << "fewer than four points: no geometry";
  std::vector<EntData*> list;
  AlignedSectionDimen::Explode(*shortPath, list);
  EXPECT_TRUE(list.empty());
}

TEST_F(SectionLabelTest, WholeTransformsTurnPointsAxesAndTexts) {
  SectionDimen* d = Section(99, {0, 0, 0}, {10, 0, 0});
  // The rows of the matrix are the images of the axes: row 0 = (0, 1) takes the end (10, 0) to (0,
  // 10), and row 1 = (-1, 0) takes the Y axis to (-1, 0). A leg of 2 along that axis then ends at
  // (-2, 0).
  XformRequest turn;
  turn.mode = kXformAllPoints;
  // A quarter turn about z: x goes to y.
  turn.xform.m[0][0] = 0, turn.xform.m[0][1] = 1, turn.xform.m[1][0] = -1, turn.xform.m[1][1] = 0;
  d->Transform(turn);
  ExpectSectionNear(d->Pts[2], {0, 10, 0}, "the cut turned");
  ExpectSectionNear(d->Style.YAxis, {-1, 0, 0}, "the axes turned");
  ExpectSectionNear(SectionDisp(*d, 0), {-2, 0, 0}, "the legs along the turned Y axis");
}

// A stored aligned label comes back as a plain dimension of subtype 106:
// the common operations reach its own by the subtype.
TEST_F(SectionLabelTest, AStoredAlignedLabelRegeneratesAsAPlainDimension) {
  ModelSetHeaderVersion(8.4);
  auto* written = Make<AlignedSectionDimen>(106, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {20, 10, 0}, {0, 0, 0}, {0, 0, 0}},
                                            true, false, "F");
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::tmpfile(), &std::fclose);
  ASSERT_TRUE(f);
  ASSERT_EQ(written->SaveData(f.get(), kModelStreamBinary, 12), kEntKeep);
  // Switching one stream from writing to reading needs a reposition in between, and the load has
  // to begin at the first byte.
  std::rewind(f.get());
  auto* read = new DimenClass;
  ASSERT_EQ(read->LoadData(f.get(), kModelStreamBinary), kEntKeep);
  list_.Append(read);
  // Subtype and points are set again after the load, so the comparison of the legs rests on equal
  // input. The names are not set again: the anchor of item 1 can be compared only because the text
  // came back from the stream.
  read->Header.SetSubType(106);
  read->AssignPoints(written->Pts, written->NumDefPts);
  ASSERT_TRUE(read->Regenerate());
  ASSERT_EQ(read->NumDispPts, 4);
  for (int i = 0; i < 4; ++i) ExpectSectionNear(SectionDisp(*read, i), SectionDisp(*written, i), "display point " + std::to_string(i));
  ExpectSectionNear(DimItemAnchor(*read, 1), DimItemAnchor(*written, 1), "the second name");
  std::vector<EntData*> list;
  EXPECT_EQ(read->CopyItems(list), 5) << "two texts and three lines";
  std::vector<std::unique_ptr<EntData>> owned(list.begin(), list.end());
}

}  // namespace
