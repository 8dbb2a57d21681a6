// Section, aligned section and detail views of a parent that shows blocks:
// the cut frames, the profiles and their hatches, the turn of an aligned
// section's inclined segment, details inside and across their circle, and
// rebuilds that leave one set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/PenStyles.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/HiddenLineCurveLines.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dimensions/DetailDimen.h"
#include "dimensions/SectionDimen.h"
#include "drafting/HatchClass.h"
#include "drafting/HatchLibrary.h"
#include "drafting/LinePattern.h"
#include "drafting/views/AuxViewHooks.h"
#include "drafting/views/AuxViewSection.h"
#include "drafting/views/tests/ViewFixture.h"
#include "hlm/d3ehl.h"
#include "kernel/Primitives.h"
#include "math/XformBuilders.h"
#include "test_paths.h"

namespace {

// Differs from the first pen of Parent(), which is 1. The detail test can therefore tell whether a
// detail view took over its parent's pens or kept the ones Derived() gave it.
constexpr std::uint8_t kProfilePen = 3;

// Returns the two-corner box with ownership released to the caller, which passes it straight to
// ReplaceAcisEntity. A kernel failure is only recorded by EXPECT_TRUE, so the test runs on.
kern::Body* Block(const Pt3D& lo, const Pt3D& hi) {
  kern::BodyPtr body;
  EXPECT_TRUE(kern::Block({lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}, body).ok());
  return body.release();
}

// Compares by distance, not per coordinate, and the tolerance itself still counts as near. Eye
// points hundreds of units out are compared with 1e-6 instead of the default.
bool Near(const Pt3D& a, const Pt3D& b, double tolerance = 1e-9) { return Pt3DDistance(a, b) <= tolerance; }

// Fixture for views derived from a parent view that shows solids. Pen table, hidden-line index and
// default hatch pattern are process globals, so SetUp keeps the old values and TearDown puts them
// back; a new global override needs the same pair.
class SectionViews : public SheetFixture {
 protected:
  void SetUp() override {
    SheetFixture::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    // The old pointer has to be read before gPenStyles is redirected. The replacement table
    // belongs to styles_, and the global only borrows it.
    previousStyles_ = gPenStyles;
    styles_ = std::make_unique<PenStyles>("");
    gPenStyles = styles_.get();
    previousHidden_ = LinePattern::HiddenIndex;
    LinePattern::HiddenIndex = 2;
    InstallHiddenLineCurveLines();
    // Section hatches take the shipped default pattern.
    previousPattern_ = gDefaultHatchPattern;
    // Cleared before the load, so a pattern left in the global by an earlier test is not carried
    // into this one.
    gDefaultHatchPattern = HatchPatternDef();
    HatchLib_EnsureDefault(nullptr, (std::filesystem::path(ZOL_DATA_SOURCE_DIR) / "Environ" / "XHatch.ini").string());
  }
  // The pen table is restored only after SheetFixture::TearDown, so whatever the base class does
  // there still sees the table the views were built with. styles_ lives until the fixture object
  // is destroyed, so the pointer stays valid until then.
  void TearDown() override {
    gDefaultHatchPattern = previousPattern_;
    SetHiddenLineLines(nullptr);
    SheetFixture::TearDown();
    gPenStyles = previousStyles_;
    LinePattern::HiddenIndex = previousHidden_;
  }

  // A base view looking down at the model.
  AuxViewClass* Parent(short mode = 7) {
    // The mode goes to the first pass only. In these tests 7 gives hidden lines, 5 gives shaded
    // copies and 0 makes no content in that pass. Derived views still find the solids of a parent
    // with mode 0, because they are linked to it directly.
    AuxViewClass* parent = AddView();
    parent->data.Pass1Mode = mode;
    parent->data.LineStyles = {1, 2, 0, 0, 0};
    return parent;
  }
  // The new solid goes to the sheet's list and is linked as something the parent shows. The link
  // runs from the thing shown to the view, the same direction in which Derived() links a parent to
  // its derived view.
  SolidClass* AddSolid(AuxViewClass* parent, kern::Body* body, RGBColor colour = {200, 10, 10}) {
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, body, 1);
    solid->Header.Pen.SetColor(colour);
    list_.Append(solid);
    LINK_AddLink(solid, parent, LINK_AUXVIEW_PARENT, 0, 1);
    return solid;
  }
  // A derived view of the parent with its cut line or circle.
  AuxViewClass* Derived(AuxViewClass* parent, std::uint8_t subtype, std::vector<Pt3D> line) {
    // The copy keeps the parent's two frame corners as Pts[0] and Pts[1], so the cut line starts
    // at Pts[2]. A line of {5,0,0}, {5,1,0} gives four points, and an empty line leaves two, which
    // means no cut line. The second pass is off (mode 0) unless a test sets it.
    auto* view = static_cast<AuxViewClass*>(parent->CopyAs(Xform3D(), subtype));
    std::vector<Pt3D> points = {parent->Pts[0], parent->Pts[1]};
    points.insert(points.end(), line.begin(), line.end());
    view->AssignPoints(points.data(), static_cast<int>(points.size()));
    view->data.LineStyles = {kProfilePen, 2, 0, 0, 0};
    view->data.Pass1Mode = 7;
    view->data.Pass2Mode = 0;
    view->Header.LayerId = 4;
    list_.Append(view);
    LINK_AddLink(parent, view, LINK_AUXVIEW_PARENT, 0, 1);
    return view;
  }
  // Collects the entities linked under one kind, hidden ones included, in the order the links are
  // visited. Several tests compare these vectors whole or by position, so that order matters.
  static std::vector<EntData*> Linked(const AuxViewClass* view, std::uint8_t kind) {
    zolList list;
    view->ForEachLink(kind, &list);
    std::vector<EntData*> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(static_cast<EntData*>(list.Get(i)));
    return out;
  }
  // Keeps the relative order while dropping hidden entities. This separates the lines of the first
  // pass from profiles that a picture pass makes but hides.
  static std::vector<EntData*> Shown(const std::vector<EntData*>& all) {
    std::vector<EntData*> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out), [](EntData* e) { return e->Header.Shown; });
    return out;
  }
  // The boundaries of the view's section hatches.
  static std::vector<EntData*> Profiles(const AuxViewClass* view) {
    // Flattens the boundaries hatch by hatch, so two hatched blocks give 2 * 4 = 8 curves. A
    // profile that no hatch uses is not found this way; tests without hatches look at the view's
    // content instead.
    std::vector<EntData*> out;
    for (HatchClass* h : Hatches(view)) {
      std::vector<EntData*> boundary;
      h->CollectBoundaries(&boundary);
      out.insert(out.end(), boundary.begin(), boundary.end());
    }
    return out;
  }
  // The link kind may also carry entities that are not hatches, so the cast filters them. Order is
  // kept, which lets a test check that the same hatch object comes back in the same place.
  static std::vector<HatchClass*> Hatches(const AuxViewClass* view) {
    std::vector<HatchClass*> out;
    for (EntData* e : Linked(view, LINK_AUXVIEW_VIEWDEPEND))
      if (auto* h = dynamic_cast<HatchClass*>(e)) out.push_back(h);
    return out;
  }
  // Entities of the sheet the view owns and that are not deleted.
  int OwnedBy(const AuxViewClass* view) {
    // Walks the sheet's list instead of the view's links. An entity that lost its link but was
    // never deleted is still counted, which is how leftovers of a rebuild show up. Hatches count
    // too.
    int n = 0;
    for (EntListElement* el = list_.Head(); el; el = el->Next())
      n += el->GetEnt()->Header.Owner == view->Header.EntityId && !el->GetEnt()->Header.Deleted;
    return n;
  }
  // Box around the definition points only, which is exact for straight segments but not for a
  // curve that bulges between its points. With no curves the box stays inverted, lo at 1e9 and hi
  // at -1e9, so callers check for content first or expect a known count.
  static void Bounds(const std::vector<EntData*>& curves, Pt3D* lo, Pt3D* hi) {
    *lo = Pt3D(1e9, 1e9, 1e9);
    *hi = Pt3D(-1e9, -1e9, -1e9);
    for (EntData* e : curves)
      for (int i = 0; i < e->NumDefPts; ++i) {
        const Pt3D& p = e->Pts[i];
        *lo = Pt3D(std::min(lo->x, p.x), std::min(lo->y, p.y), std::min(lo->z, p.z));
        *hi = Pt3D(std::max(hi->x, p.x), std::max(hi->y, p.y), std::max(hi->z, p.z));
      }
  }

 private:
  // Owns the table gPenStyles points to while a test runs.
  std::unique_ptr<PenStyles> styles_;
  PenStyles* previousStyles_ = nullptr;
  short previousHidden_ = -1;
  // Held by value, since the global pattern itself is overwritten and not just a pointer to it.
  HatchPatternDef previousPattern_;
};

// Checks the cut plane and camera worked out for each orientation code, with and without a
// reversed label.
TEST_F(SectionViews, FrameByOrientationAndFlip) {
  // The parent looks down: its screen axes are the model's x and y.
  struct Case {
    const char* name;
    std::int16_t orientation;
    bool flip;
    std::vector<Pt3D> line;
    Pt3D normal, eye, up;
  };
  // The eye lies along the plane normal from the target, not from the cut: the vertical cut at x =
  // 5 has its eye at 500, not 505. For two points the normal is the line's direction crossed with
  // z, so x gives -y, and the eye is 300 away. A flip negates normal and eye; it also negates up,
  // except for the vertical cut, where up stays on y.
  const Case cases[] = {
      {"vertical cut", 0, false, {{5, 0, 0}, {5, 1, 0}}, {1, 0, 0}, {500, 0, 0}, {0, 1, 0}},
      {"vertical cut, flipped", 0, true, {{5, 0, 0}, {5, 1, 0}}, {-1, 0, 0}, {-500, 0, 0}, {0, 1, 0}},
      {"horizontal cut", 1, false, {{0, 5, 0}, {1, 5, 0}}, {0, 1, 0}, {0, 500, 0}, {0, 0, -1}},
      {"horizontal cut, flipped", 1, true, {{0, 5, 0}, {1, 5, 0}}, {0, -1, 0}, {0, -500, 0}, {0, 0, 1}},
      // Along x: the camera looks from -y at the cut face, upright.
      {"two points", 2, false, {{0, 5, 0}, {10, 5, 0}}, {0, -1, 0}, {0, -300, 0}, {0, 0, 1}},
      {"two points, flipped", 2, true, {{0, 5, 0}, {10, 5, 0}}, {0, 1, 0}, {0, 300, 0}, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AuxViewClass* parent = Parent();
    AuxViewClass* view = Derived(parent, AuxSubType::kSection, c.line);
    view->data.CutOrientation = c.orientation;
    if (c.flip) {
      auto* label = new SectionDimen;
      // The flip is carried by the label, not by the view. The frame can only see it through the
      // dimension link made below, so the label must be linked before ComputeSectionFrame is
      // called.
      const Pt3D points[3] = {c.line[0], 0.5 * (c.line[0] + c.line[1]), c.line[1]};
      label->AssignPoints(points, 3);
      label->SetReversed(1);
      list_.Append(label);
      LINK_AddLink(label, view, LINK_AUXVIEW_DIMENSION, 0, 1);
    }
    SectionFrame frame;
    ASSERT_TRUE(ComputeSectionFrame(*parent, *view, 0, &frame));
    EXPECT_TRUE(Near(frame.planePoint, c.line[0]));
    EXPECT_TRUE(Near(frame.planeNormal, c.normal)) << frame.planeNormal.x << " " << frame.planeNormal.y << " "
                                                     << frame.planeNormal.z;
    EXPECT_TRUE(Near(frame.eye, c.eye, 1e-6));
    EXPECT_TRUE(Near(frame.up, c.up, 1e-9)) << frame.up.x << " " << frame.up.y << " " << frame.up.z;
    EXPECT_TRUE(Near(frame.target, Pt3D(0, 0, 0)));
  }
}

// A view with only its frame corners gets its cut line from the linked label, and
// ComputeSectionFrame writes that line into the view.
TEST_F(SectionViews, TwoPointViewTakesItsCutLineFromTheLabel) {
  AuxViewClass* parent = Parent();
  AuxViewClass* view = Derived(parent, AuxSubType::kSection, {});
  ASSERT_EQ(view->NumDefPts, 2);
  auto* label = new SectionDimen;
  const Pt3D points[3] = {{7, -20, 0}, {7, 0, 0}, {7, 20, 0}};
  label->AssignPoints(points, 3);
  list_.Append(label);
  LINK_AddLink(label, view, LINK_AUXVIEW_DIMENSION, 0, 1);
  SectionFrame frame;
  ASSERT_TRUE(ComputeSectionFrame(*parent, *view, 0, &frame));
  // The call has changed the view: two points were appended. The first is the label's start
  // (7,-20,0), the second lies one unit along y at (7,-19,0), not at the label's far end (7,20,0).
  ASSERT_EQ(view->NumDefPts, 4);
  EXPECT_TRUE(Near(view->Pts[2], points[0]));
  EXPECT_TRUE(Near(view->Pts[3], points[0] + Pt3D(0, 1, 0)));
  EXPECT_TRUE(Near(frame.eye, Pt3D(500, 0, 0), 1e-6)) << "looks from +x";
  // Without a label or cut line there is no plane.
  AuxViewClass* bare = Derived(parent, AuxSubType::kSection, {});
  // The failed call must leave the view a section, so a label added later can still give it a
  // plane.
  EXPECT_FALSE(ComputeSectionFrame(*parent, *bare, 0, &frame));
  EXPECT_EQ(bare->Header.SubType, AuxSubType::kSection);
}

// Follows one hatched section through its first build, two rebuilds of unchanged solids and a
// rebuild after one solid has left the plane.
TEST_F(SectionViews, SectionThroughTwoSolidsIsHatchedAndOwned) {
  AuxViewClass* parent = Parent();
  SolidClass* first = AddSolid(parent, Block({0, 0, 0}, {10, 10, 10}));
  SolidClass* second = AddSolid(parent, Block({20, 0, 0}, {30, 10, 10}));
  ASSERT_TRUE(parent->Regenerate());
  // A horizontal cut at y = 5 through both blocks.
  AuxViewClass* view = Derived(parent, AuxSubType::kSection, {{-5, 5, 0}, {40, 5, 0}});
  // Orientation 1 looks from +y, as in the frame test. The halves with y below 5 are kept, and
  // whatever lies beyond y = 5 is in front of the plane.
  view->data.CutOrientation = 1;
  view->data.HatchSection = 1;
  ASSERT_TRUE(view->Regenerate());
  EXPECT_EQ(view->NeedsSection, 0);

  const std::vector<EntData*> profiles = Profiles(view);
  EXPECT_EQ(profiles.size(), 8u) << "a rectangle per block";
  const std::vector<EntData*> content = Linked(view, LINK_AUXVIEW_CHILD);
  for (EntData* e : profiles) {
    EXPECT_NE(std::find(content.begin(), content.end(), e), content.end()) << "a profile is content";
    EXPECT_TRUE(e->Header.Shown);
    EXPECT_EQ(e->Header.Owner, view->Header.EntityId);
    EXPECT_TRUE(e->Header.TestBits(EntBits::kDrawingViewMark, 1));
    EXPECT_NE(list_.Find(e), nullptr) << "the sheet's list owns the content";
    for (int i = 0; i < e->NumDefPts; ++i) EXPECT_NEAR(e->Pts[i].y, 5, 1e-6) << "in the cut plane";
  }
  // Strictly more shown entities than profiles: the rest are the hidden lines drawn for the halves
  // behind the plane. An equal count would mean only the cut faces were drawn.
  EXPECT_GT(Shown(Linked(view, LINK_AUXVIEW_CHILD)).size(), profiles.size()) << "the halves' hidden lines";
  EXPECT_EQ(view->Content.Count(), 0) << "hidden-line modes keep no half-solids";

  const std::vector<HatchClass*> hatches = Hatches(view);
  ASSERT_EQ(hatches.size(), 2u);
  for (HatchClass* h : hatches) {
    EXPECT_EQ(h->Header.SubType, HatchClass::kSubtypeSection);
    EXPECT_EQ(h->Header.Owner, view->Header.EntityId);
    std::vector<EntData*> boundary;
    ASSERT_TRUE(h->CollectBoundaries(&boundary));
    EXPECT_EQ(boundary.size(), 4u);
    // One block's rectangle each.
    Pt3D lo, hi;
    Bounds(boundary, &lo, &hi);
    EXPECT_NEAR(hi.x - lo.x, 10, 1e-6);
    EXPECT_GT(h->NumDispPts, 0) << "hatch lines fill the profile";
  }
  // Neighbouring solids are told apart by hatch direction. The absolute value is taken because
  // either of the two may have the larger angle.
  EXPECT_NEAR(std::fabs(hatches[1]->GetAngle() - hatches[0]->GetAngle()), 45, 1e-9);

  // Rebuilding leaves one set, in either pass.
  const int owned = OwnedBy(view);
  // Both counts are needed. The owned count finds entities left on the sheet without a link, and
  // the link count finds links that pile up. Two rebuilds follow, so growth per rebuild cannot
  // hide behind a one-time change.
  const std::size_t linked = Linked(view, LINK_AUXVIEW_CHILD).size();
  ASSERT_TRUE(view->Regenerate());
  ASSERT_TRUE(view->Regenerate());
  EXPECT_EQ(OwnedBy(view), owned);
  EXPECT_EQ(Linked(view, LINK_AUXVIEW_CHILD).size(), linked);
  EXPECT_EQ(Profiles(view).size(), 8u);
  ASSERT_EQ(Hatches(view).size(), 2u);
  // Compares pointers, not values: the hatch object itself must survive the rebuild while its
  // boundaries are made anew.
  EXPECT_EQ(Hatches(view)[0], hatches[0]) << "hatches are reused in order";

  // The second block moves out of the plane, in front of it: one profile
  // list, the first hatch kept, the second deleted.
  ReplaceAcisEntity(second, Block({20, 20, 0}, {30, 30, 10}), 1);
  ASSERT_TRUE(view->Regenerate());
  EXPECT_EQ(Profiles(view).size(), 4u);
  ASSERT_EQ(Hatches(view).size(), 1u);
  EXPECT_EQ(Hatches(view)[0], hatches[0]);
  // Read through the pointer saved before the rebuild, so a deleted entity has to stay allocated
  // with its mark. Here the mark is 2, while a replaced profile gets 1.
  EXPECT_EQ(hatches[1]->Header.Deleted, 2);
  (void)first;
}

// An interrupted hidden-line run must not cost the view what it already shows. Both section kinds
// are tried, each with the same cut line at y = 5.
TEST_F(SectionViews, StoppedHiddenLinesKeepTheOldContent) {
  for (std::uint8_t subtype : {AuxSubType::kSection, AuxSubType::kAlignedSection}) {
    SCOPED_TRACE(subtype);
    AuxViewClass* parent = Parent(0);
    AddSolid(parent, Block({0, 0, 0}, {10, 10, 10}));
    AuxViewClass* view = Derived(parent, subtype, {{-5, 5, 0}, {40, 5, 0}});
    view->data.CutOrientation = subtype == AuxSubType::kSection ? 1 : 2;
    ASSERT_TRUE(view->Regenerate());
    // The lines pass is stopped; the (hidden) second pass makes no lines.
    const std::vector<EntData*> before = Shown(Linked(view, LINK_AUXVIEW_CHILD));
    ASSERT_FALSE(before.empty());
    // The hook is global and answers "stop" on each query. It has to be cleared before the last
    // Regenerate, or that one would be stopped too.
    SetHlmInterruptByteHook([]() -> std::uint8_t { return 1; });
    // EXPECT rather than ASSERT: a failure here must not return from the test before the hook is
    // cleared on the next line.
    EXPECT_FALSE(view->Regenerate());
    SetHlmInterruptByteHook(nullptr);
    // Same entities in the same order, so the old lines were kept and not rebuilt to look alike.
    // OutOfDate then records that the view still needs a rebuild, and the next full run clears it.
    EXPECT_EQ(Shown(Linked(view, LINK_AUXVIEW_CHILD)), before);
    EXPECT_TRUE(view->Header.OutOfDate);
    ASSERT_TRUE(view->Regenerate());
    EXPECT_FALSE(view->Header.OutOfDate);
  }
}

// In a shaded pass the half-solids live in the view's Content, outside both the sheet's list and
// the child links.
TEST_F(SectionViews, ShadedSectionKeepsItsHalvesInContent) {
  AuxViewClass* parent = Parent();
  AddSolid(parent, Block({0, 0, 0}, {10, 10, 10}), {10, 200, 30});
  // Behind the plane (y < 5) and not cut: shown whole.
  AddSolid(parent, Block({20, -10, 0}, {30, 0, 10}), {1, 2, 3});
  // In front of it: dropped.
  AddSolid(parent, Block({40, 20, 0}, {50, 30, 10}));
  AuxViewClass* view = Derived(parent, AuxSubType::kSection, {{-5, 5, 0}, {60, 5, 0}});
  view->data.CutOrientation = 1;
  // Lines first, then the shaded picture.
  view->data.Pass2Mode = 5;
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(view->Regenerate());
    // Two on each run, so a rebuild replaces the halves and does not add to them. The order
    // follows the solids: the cut one first, then the one behind the plane; the third never
    // appears.
    ASSERT_EQ(view->Content.Count(), 2);
    auto* half = static_cast<EntData*>(view->Content.Get(0));
    auto* whole = static_cast<EntData*>(view->Content.Get(1));
    EXPECT_EQ(half->Header.Kind, EntKind::kSolid);
    EXPECT_EQ(half->Header.SubType, 204);
    EXPECT_EQ(half->Header.Pen.GetColor(), (RGBColor{10, 200, 30}));
    EXPECT_EQ(whole->Header.Pen.GetColor(), (RGBColor{1, 2, 3}));
    for (int i = 0; i < view->Content.Count(); ++i)
      EXPECT_EQ(list_.Find(static_cast<EntData*>(view->Content.Get(i))), nullptr) << "listed nowhere";
    for (EntData* e : Linked(view, LINK_AUXVIEW_CHILD)) EXPECT_NE(e->Header.Kind, EntKind::kSolid);
  }
}

TEST_F(SectionViews, ANewProfileTakesOnlyThePenAndLayerOfTheOldOne) {
  AuxViewClass* parent = Parent(0);
  AddSolid(parent, Block({0, 0, 0}, {10, 10, 10}));
  AuxViewClass* view = Derived(parent, AuxSubType::kSection, {{-5, 5, 0}, {40, 5, 0}});
  view->data.CutOrientation = 1;
  // Without the half-solids the shown content is just the cut profile, so the block gives exactly
  // four lines and index 0 is a profile for certain.
  view->data.NoSectionSolids = 1;
  ASSERT_TRUE(view->Regenerate());
  std::vector<EntData*> before = Shown(Linked(view, LINK_AUXVIEW_CHILD));
  ASSERT_EQ(before.size(), 4u);
  // The user restyles the first profile; then the block grows.
  before[0]->Header.Pen.SetWidth(3.5f);
  before[0]->Header.LayerId = 9;
  // The solid is reached as the other end of the parent's first link. This works because AddSolid
  // linked it before Derived() linked the view.
  ReplaceAcisEntity(static_cast<EntData*>(parent->Links->other), Block({0, 0, 0}, {20, 10, 10}), 1);
  ASSERT_TRUE(view->Regenerate());
  const std::vector<EntData*> after = Shown(Linked(view, LINK_AUXVIEW_CHILD));
  ASSERT_EQ(after.size(), 4u);
  // The old profile is replaced, not edited in place. Its pen and layer pass to the new profile at
  // the same position, so after[0] takes from before[0].
  EXPECT_EQ(before[0]->Header.Deleted, 1);
  EXPECT_FLOAT_EQ(after[0]->Header.Pen.GetWidth(), 3.5f);
  EXPECT_EQ(after[0]->Header.LayerId, 9);
  Pt3D lo, hi;
  Bounds(after, &lo, &hi);
  // The block grew from 10 to 20 along x. A width of 10 would mean the old profile's points were
  // copied along with its pen and layer.
  EXPECT_NEAR(hi.x - lo.x, 20, 1e-6) << "the new profiles keep their own geometry";
}

// Checks the turn that lays a segment after a corner onto the line before it, including corners
// where no direction exists.
TEST_F(SectionViews, AlignedSegmentTurn) {
  struct Case {
    const char* name;
    std::vector<Pt3D> line;  // P1 .. P3 around the corner P2
    // The angle is both input and output: it holds the turn made so far and comes back as the turn
    // for this segment. With 30 already turned, a right angle leaves 90 - 30 = 60.
    double angleBefore;
    bool turns;
    double angle;
  };
  const Case cases[] = {
      {"straight on", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, 0, false, 0},
      {"right angle", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0, true, 90},
      {"45 degrees", {{0, 0, 0}, {10, 0, 0}, {20, 10, 0}}, 0, true, 45},
      {"the running angle counts", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 30, true, 60},
      {"corner on the point before", {{10, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0, false, 0},
      {"corner on the point after", {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}}, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The frame corners P0, P1, then the cut line: segment 1 turns at P3.
    std::vector<Pt3D> points = {{0, 0, 0}, {0, 0, 0}};
    // With two frame corners in front, the cut line fills Pts[2] to Pts[4]. Segment 1 therefore
    // runs from Pts[3], the corner, to Pts[4], and is measured against the stretch from Pts[2] to
    // Pts[3].
    points.insert(points.end(), c.line.begin(), c.line.end());
    double angle = c.angleBefore;
    Xform3D turn;
    // This call shares its angle variable with the next one, so it must leave the value alone: the
    // 60 expected in the running-angle case depends on the 30 still being there.
    EXPECT_FALSE(AlignedSegmentTurn(points.data(), static_cast<int>(points.size()), 0, &angle, &turn))
        << "the first segment never turns";
    EXPECT_EQ(AlignedSegmentTurn(points.data(), static_cast<int>(points.size()), 1, &angle, &turn), c.turns);
    if (!c.turns) continue;
    EXPECT_NEAR(angle, c.angle, 1e-9);
    // Only with no earlier turn does this transform alone bring the segment into line. In the
    // running-angle case it covers 60 of the 90 degrees.
    if (c.angleBefore == 0) {
      // The segment after the corner is brought onto the line before it.
      Pt3D p;
      Xform3D::TransformPoint(&p, c.line[2], turn);
      const Pt3D along = (c.line[1] - c.line[0]).Normalized();
      // Length is kept and only direction changes. For the 45 degree case the point (20,10,0) is
      // 14.142 from the corner (10,0,0), so it lands at (24.142,0,0).
      const Pt3D expected = c.line[1] + Pt3DDistance(c.line[2], c.line[1]) * along;
      EXPECT_TRUE(Near(p, expected, 1e-9)) << p.x << " " << p.y << " " << p.z;
    }
  }
}

// Builds the whole view with the turn checked above, through a block the cut line crosses in two
// directions.
TEST_F(SectionViews, AlignedSectionUnfoldsItsInclinedSegment) {
  AuxViewClass* parent = Parent(0);
  AddSolid(parent, Block({0, 0, 0}, {30, 30, 10}));
  // Along x at y = 10 to the corner (15, 10), then at 45 degrees.
  AuxViewClass* view =
      Derived(parent, AuxSubType::kAlignedSection, {{-5, 10, 0}, {15, 10, 0}, {35, 30, 0}});
  view->data.CutOrientation = 2;
  view->data.NoSectionSolids = 1;
  for (int rebuild = 0; rebuild < 2; ++rebuild) {
    ASSERT_TRUE(view->Regenerate());
    const std::vector<EntData*> content = Shown(Linked(view, LINK_AUXVIEW_CHILD));
    ASSERT_FALSE(content.empty());
    Pt3D lo, hi;
    Bounds(content, &lo, &hi);
    // The first segment's stretch from x = 0 and the second's 15 * sqrt(2)
    // beyond the corner, all in the first segment's plane.
    EXPECT_NEAR(lo.x, 0, 1e-6);
    // The inclined line follows y = x - 5 and leaves the block at (30,25), 15 further than the
    // corner both ways. That is 21.213 along the line, so the unfolded end is at x = 36.213.
    EXPECT_NEAR(hi.x, 15 + 15 * std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(lo.y, 10, 1e-6);
    EXPECT_NEAR(hi.y, 10, 1e-6);
    EXPECT_NEAR(lo.z, 0, 1e-6);
    EXPECT_NEAR(hi.z, 10, 1e-6);
    // Two verticals, and top and bottom each in one piece per segment; the
    // second pass (mode 0) makes nothing.
    EXPECT_EQ(content.size(), 6u);
    // Counts hidden links as well, so an equal number shows that neither a rebuild nor the second
    // pass left hidden extras. The six are two verticals, two top pieces and two bottom pieces;
    // the corner adds no vertical.
    EXPECT_EQ(Linked(view, LINK_AUXVIEW_CHILD).size(), 6u);
    for (EntData* e : content) EXPECT_TRUE(e->Header.TestBits(EntBits::kDrawingViewMark, 1));
  }
}

// Filled by the draw hook, whose lambda captures nothing. It stays -1 until the hook has run with
// an entity list in place.
int gDrawnCount = -1;

// A section still marked as pending is generated by the first picture draw, and later draws reuse
// the result.
TEST_F(SectionViews, APendingSectionIsMadeOnceWhenItsPictureIsDrawn) {
  // Starts from the hooks already in place and changes one, so the other callbacks keep working.
  AuxViewHooks hooks = CurrentAuxViewHooks();
  hooks.redrawContent = [](AuxViewClass&, short) { gDrawnCount = gEntList ? gEntList->Count() : -1; };
  InstallAuxViewHooks(hooks);
  AuxViewClass* parent = Parent();
  AddSolid(parent, Block({0, 0, 0}, {10, 10, 10}));
  AuxViewClass* view = Derived(parent, AuxSubType::kSection, {{-5, 5, 0}, {40, 5, 0}});
  view->data.CutOrientation = 1;
  view->data.Pass2Mode = 5;
  ASSERT_EQ(view->NeedsSection, 1) << "a new section view";
  // The picture pass draws in its own mode.
  view->data.Mode = view->data.Pass2Mode;
  gDrawnCount = -1;
  view->DrawImageContent();
  EXPECT_EQ(view->NeedsSection, 0);
  ASSERT_EQ(view->Content.Count(), 1) << "the half behind the plane";
  const std::vector<EntData*> made = Linked(view, LINK_AUXVIEW_CHILD);
  ASSERT_EQ(made.size(), 4u) << "the profile, hidden in the picture pass";
  for (EntData* e : made) {
    EXPECT_NE(list_.Find(e), nullptr) << "made into the document's list";
    EXPECT_FALSE(e->Header.Shown);
  }
  // Four profile lines plus one half-solid. While drawing, gEntList points to a temporary list
  // holding these five, and the check below makes sure the sheet's own list is back afterwards.
  EXPECT_EQ(gDrawnCount, 5) << "the content and the half, drawn from the temporary list";
  EXPECT_EQ(gEntList, &list_);
  view->DrawImageContent();
  EXPECT_EQ(Linked(view, LINK_AUXVIEW_CHILD), made) << "made once";
}

// One recorded call of the render-property hook. The pointers are only borrowed, for comparison
// with the entities the views hold.
struct RenderCopy {
  EntData* source;
  EntData* result;
  short withDecals;
};
std::vector<RenderCopy> gRenderCopies;

// Whole copies in a shaded base view and half-solids in a section both go through the hook, told
// apart by the withDecals argument.
TEST_F(SectionViews, ShadedCopiesAndHalvesTakeTheSourcesRenderProperties) {
  SetCopyRenderProps([](EntData* source, EntData* result, short withDecals) {
    gRenderCopies.push_back({source, result, withDecals});
  });
  gRenderCopies.clear();
  AuxViewClass* parent = Parent(5);
  SolidClass* solid = AddSolid(parent, Block({0, 0, 0}, {10, 10, 10}));
  ASSERT_TRUE(parent->Regenerate());
  const std::vector<EntData*> copies = Linked(parent, LINK_AUXVIEW_CHILD);
  ASSERT_EQ(copies.size(), 1u);
  ASSERT_EQ(gRenderCopies.size(), 1u);
  EXPECT_EQ(gRenderCopies[0].source, solid);
  EXPECT_EQ(gRenderCopies[0].result, copies[0]);
  EXPECT_EQ(gRenderCopies[0].withDecals, 1) << "with the linked render properties";
  AuxViewClass* view = Derived(parent, AuxSubType::kSection, {{-5, 5, 0}, {40, 5, 0}});
  view->data.CutOrientation = 1;
  view->data.Pass2Mode = 5;
  // Drops the call made for the parent, so the count below covers the section view alone.
  gRenderCopies.clear();
  ASSERT_TRUE(view->Regenerate());
  ASSERT_EQ(view->Content.Count(), 1);
  ASSERT_EQ(gRenderCopies.size(), 2u) << "once per pass";
  EXPECT_EQ(gRenderCopies.back().source, solid);
  // Both passes call the hook, but only the half made by the last one is still in Content, so the
  // last record is the one to compare.
  EXPECT_EQ(gRenderCopies.back().result, view->Content.Get(0));
  EXPECT_EQ(gRenderCopies.back().withDecals, 0) << "the material assignment";
  SetCopyRenderProps(nullptr);
}

int gSnapOffers = 0;

// Counts how often a view is offered for snapping: once for each pass that was built to the end.
TEST_F(SectionViews, EachBuiltPassOffersTheViewForSnapping) {
  AuxViewHooks hooks = CurrentAuxViewHooks();
  hooks.addSnapCandidate = [](AuxViewClass&) { ++gSnapOffers; };
  InstallAuxViewHooks(hooks);
  AuxViewClass* parent = Parent();
  AddSolid(parent, Block({0, 0, 0}, {10, 10, 10}));
  AuxViewClass* view = Derived(parent, AuxSubType::kSection, {{-5, 5, 0}, {40, 5, 0}});
  view->data.CutOrientation = 1;
  gSnapOffers = 0;
  ASSERT_TRUE(view->Regenerate());
  EXPECT_EQ(gSnapOffers, 2);
  // A stopped first pass offers nothing; the second still does.
  SetHlmInterruptByteHook([]() -> std::uint8_t { return 1; });
  gSnapOffers = 0;
  EXPECT_FALSE(view->Regenerate());
  SetHlmInterruptByteHook(nullptr);
  // Counted from zero again: the stopped lines pass adds nothing, and the second pass, in mode 0,
  // adds one. The view also keeps its extents even though Regenerate reported failure.
  EXPECT_EQ(gSnapOffers, 1);
  EXPECT_NE(view->Extents, nullptr);
}

// Adds the circle that a detail view needs to the section fixture, so parents, solids and link
// helpers are shared.
class DetailViews : public SectionViews {
 protected:
  // A detail of a parent showing one block from above, with its circle.
  AuxViewClass* Detail(AuxViewClass* parent, const Pt3D& centre, double radius) {
    // The circle is given as its centre and a point on it. Both the view (Pts[2], Pts[3]) and the
    // linked dimension get the same two points, so they agree on centre and radius from the start.
    AuxViewClass* view = Derived(parent, AuxSubType::kDetail, {centre, centre + Pt3D(radius, 0, 0)});
    auto* circle = new DetailDimen;
    const Pt3D points[2] = {centre, centre + Pt3D(radius, 0, 0)};
    circle->AssignPoints(points, 2);
    list_.Append(circle);
    LINK_AddLink(circle, view, LINK_AUXVIEW_DIMENSION, 0, 1);
    return view;
  }
};

TEST_F(DetailViews, ContentInsideAndAcrossTheCircle) {
  AuxViewClass* parent = Parent();
  parent->data.Camera->LookAt({5, 5, 100}, {5, 5, 0}, {0, 1, 0});
  AddSolid(parent, Block({0, 0, 0}, {10, 10, 10}));
  ASSERT_TRUE(parent->Regenerate());
  const std::size_t parentCount = Linked(parent, LINK_AUXVIEW_CHILD).size();
  ASSERT_EQ(parentCount, 4u) << "the top face's edges; the bottom's lie under them, the rest stand on end";
  struct Case {
    const char* name;
    Pt3D centre;
    double radius;
    std::size_t count;
  };
  // The block's corners are 7.07 from (5,5), well inside radius 20, so the four edges stay whole.
  // Around the corner (10,10) with radius 4, the two edges there are cut back to x = 6 and y = 6.
  // A circle at (50,50) is far from everything, and an empty detail still counts as a successful
  // rebuild.
  const Case cases[] = {
      {"all inside", {5, 5, 0}, 20, 4},
      // A corner: the two edges meeting there, cut at the circle.
      {"across", {10, 10, 0}, 4, 2},
      {"nothing inside", {50, 50, 0}, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AuxViewClass* view = Detail(parent, c.centre, c.radius);
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
      ASSERT_TRUE(view->Regenerate());
      const std::vector<EntData*> content = Linked(view, LINK_AUXVIEW_CHILD);
      EXPECT_EQ(content.size(), c.count);
      // Links and sheet agree, so the rebuild left no ownerless or unlinked curves behind.
      EXPECT_EQ(OwnedBy(view), static_cast<int>(c.count));
      for (EntData* e : content) {
        EXPECT_EQ(e->Header.Owner, view->Header.EntityId);
        for (int i = 0; i < e->NumDefPts; ++i) {
          const Pt3D d = e->Pts[i] - c.centre;
          // Distance is taken in x and y only, since the circle is drawn at z = 0 and the block's
          // edges may lie higher. The small allowance covers end points that sit exactly on the
          // circle.
          EXPECT_LE(std::hypot(d.x, d.y), c.radius + 1e-6);
        }
      }
    }
    // Derived() gave the view pen 3 first, so this only holds if the rebuild took the parent's
    // pens over.
    EXPECT_EQ(view->data.LineStyles, parent->data.LineStyles) << "the detail draws with the parent's pens";
    EXPECT_TRUE(Near(view->Pts[2], c.centre));
    for (EntData* e : Linked(parent, LINK_AUXVIEW_CHILD)) EXPECT_FALSE(e->Header.Deleted) << "parent untouched";
  }
}

TEST_F(DetailViews, ADetailOfAShadedParentDrawsTheHiddenLinesOfItsCopies) {
  AuxViewClass* parent = Parent();
  parent->data.Camera->LookAt({5, 5, 100}, {5, 5, 0}, {0, 1, 0});
  parent->data.Pass1Mode = 0;
  parent->data.Pass2Mode = 2;
  AddSolid(parent, Block({0, 0, 0}, {10, 10, 10}));
  ASSERT_TRUE(parent->Regenerate());
  // The parent's lines pass is off, so its single child comes from the second pass. The detail has
  // no curves to trim and must draw lines from this copy.
  const std::vector<EntData*> copies = Linked(parent, LINK_AUXVIEW_CHILD);
  ASSERT_EQ(copies.size(), 1u);
  ASSERT_EQ(copies[0]->Header.Kind, EntKind::kSolid) << "a shaded copy";
  // Lines in the first pass; the second (mode 0) leaves them.
  AuxViewClass* view = Detail(parent, {10, 10, 0}, 4);
  ASSERT_TRUE(view->Regenerate());
  const std::vector<EntData*> content = Linked(view, LINK_AUXVIEW_CHILD);
  ASSERT_EQ(content.size(), 2u) << "the corner's edges (the ones behind lie under them)";
  for (EntData* e : content) {
    EXPECT_TRUE(CurveClass::IsCurve(e));
    for (int i = 0; i < e->NumDefPts; ++i) EXPECT_LE(std::hypot(e->Pts[i].x - 10, e->Pts[i].y - 10), 4 + 1e-6);
  }
}

// Generating a rendered detail switches the parent's mode for a while, and the parent must come
// back as it was.
TEST_F(DetailViews, ARenderedDetailBorrowsItsParentsModeAndGivesItBack) {
  struct Case {
    const char* name;
    std::int16_t parentMode;
  };
  const Case cases[] = {{"lines", 7}, {"rendered", 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AuxViewClass* parent = Parent();
    AddSolid(parent, Block({0, 0, 0}, {10, 10, 10}));
    ASSERT_TRUE(parent->Regenerate());
    parent->data.Mode = c.parentMode;
    parent->data.Camera->hiddenLineKit = 0;
    AuxViewClass* view = Detail(parent, {10, 10, 0}, 4);
    view->data.Mode = 18;
    // Called directly and not through Regenerate, so the test sets the view's Mode itself
    // beforehand.
    EXPECT_EQ(GenerateDetailViewContent(*view), 1);
    EXPECT_EQ(parent->data.Mode, c.parentMode);
    // The flag ends up matching the mode the parent was given back, not the 0 set above: a parent
    // already in mode 18 finishes with 1, one in mode 7 with 0.
    EXPECT_EQ(parent->data.Camera->hiddenLineKit, c.parentMode == 18 ? 1 : 0);
    // The parent was shaded while the detail looked at it: the detail holds
    // the body of the copies inside the circle.
    int bodies = 0;
    for (EntData* e : Linked(view, LINK_AUXVIEW_CHILD)) bodies += e->Header.Kind == EntKind::kKernelSurface;
    EXPECT_EQ(bodies, 1);
  }
}

TEST_F(DetailViews, ShadedDetailHoldsOneBody) {
  AuxViewClass* parent = Parent();
  AddSolid(parent, Block({0, 0, 0}, {10, 10, 10}));
  ASSERT_TRUE(parent->Regenerate());
  AuxViewClass* view = Detail(parent, {10, 10, 0}, 4);
  view->data.Pass2Mode = 5;
  EntData* previous = nullptr;
  for (int rebuild = 0; rebuild < 2; ++rebuild) {
    ASSERT_TRUE(view->Regenerate());
    std::vector<EntData*> bodies;
    for (EntData* e : Linked(view, LINK_AUXVIEW_CHILD))
      if (e->Header.Kind == EntKind::kKernelSurface) bodies.push_back(e);
    ASSERT_EQ(bodies.size(), 1u);
    auto* body = static_cast<ASurfClass*>(bodies[0]);
    EXPECT_EQ(body->Header.SubType, ASURF_BODY);
    EXPECT_EQ(body->Options[0], kDetailBodyConstruction);
    EXPECT_NE(GetAcisEntity(body), nullptr);
    // A quarter of the cylinder's disc: the corner's part of the block.
    Pt3D lo, hi;
    // Extents has to be computed before it is read, and the pointer is checked because it may
    // still be null.
    body->ComputeExtents(1);
    ASSERT_NE(body->Extents, nullptr);
    lo = body->Extents->Min;
    hi = body->Extents->Max;
    // The circle reaches from 10 - 4 = 6 on x, and the block's face stops it at 10. In z the body
    // keeps the block's full height of 10.
    EXPECT_NEAR(lo.x, 6, 1e-3);
    EXPECT_NEAR(hi.x, 10, 1e-3);
    EXPECT_NEAR(hi.z - lo.z, 10, 1e-3);
    if (previous) {
      // The earlier body is read through its saved pointer, which proves that it was deleted and
      // not merely unlinked.
      EXPECT_EQ(previous->Header.Deleted, 2) << "the old body goes";
    }
    previous = body;
  }
}

TEST_F(DetailViews, AFailedBooleanAddsNoBody) {
  AuxViewClass* parent = Parent(5);
  AddSolid(parent, Block({0, 0, 0}, {10, 10, 10}));
  // A half-solid that lost its body cannot be united.
  parent->Content.Add(new SolidClass);
  AuxViewClass* view = Detail(parent, {10, 10, 0}, 4);
  view->data.Mode = 5;
  CircleClass* circle = CircleClass::ConstructCenterRadius({10, 10, 0}, 4, {0, 0, 1});
  zolList content, kept;
  // All or nothing: one solid that cannot be united makes the call fail, and kept stays empty
  // instead of holding a partial body.
  EXPECT_FALSE(BuildDetailSolids(*view, *parent, &content, &kept, *circle));
  EXPECT_EQ(kept.Count(), 0);
  // The circle is passed by reference and stays with the caller, so the test frees it.
  delete circle;
}

TEST_F(DetailViews, RegenerationStateByKind) {
  struct Case {
    const char* name;
    std::uint8_t subtype;
    double state;
    bool rebuilt;
    double after;
  };
  // State 0 rebuilds and stays 0. State 1 skips the rebuild and becomes 2, marking the view as
  // stale. State 2 is skipped again and stays 2.
  const Case cases[] = {
      {"section, on every change", AuxSubType::kSection, 0, true, 0},
      {"section, on demand", AuxSubType::kSection, 1, false, 2},
      {"section, stale", AuxSubType::kSection, 2, false, 2},
      {"detail, on every change", AuxSubType::kDetail, 0, true, 0},
      {"detail, on demand", AuxSubType::kDetail, 1, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AuxViewClass* parent = Parent();
    AddSolid(parent, Block({0, 0, 0}, {10, 10, 10}));
    ASSERT_TRUE(parent->Regenerate());
    AuxViewClass* view = c.subtype == AuxSubType::kDetail ? Detail(parent, {10, 10, 0}, 4)
                                                          : Derived(parent, c.subtype, {{-5, 5, 0}, {40, 5, 0}});
    view->data.CutOrientation = 1;
    view->data.RegenState = c.state;
    // True even when the rebuild is skipped: leaving an on-demand view alone is not a failure.
    // Only the content and the state below show which way it went.
    ASSERT_TRUE(view->Regenerate());
    EXPECT_EQ(!Linked(view, LINK_AUXVIEW_CHILD).empty(), c.rebuilt);
    EXPECT_EQ(view->data.RegenState, c.after);
  }
}

}  // namespace
