#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "base/zolList.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Primitives.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "dimensions/DimenClass.h"
#include "drafting/HatchClass.h"
#include "drafting/HatchData.h"
#include "drafting/PictClass.h"
#include "drafting/TextClass.h"
#include "drafting/views/AuxViewFlatten.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/core/CurveClass.h"
#include "drafting/views/tests/ViewFixture.h"

namespace {

// The flattened entities, owned by the test.
struct FlatList {
  zolList list;
  ~FlatList() {
    for (int i = 0; i < list.Count(); ++i) delete static_cast<EntData*>(list.Get(i));
  }
  EntData* At(int i) const { return static_cast<EntData*>(list.Get(i)); }
  std::vector<int> Kinds(int from = 0) const {
    std::vector<int> kinds;
    for (int i = from; i < list.Count(); ++i) kinds.push_back(At(i)->Header.Kind);
    return kinds;
  }
};

}  // namespace

class Flatten : public SheetFixture {
 protected:
  // A square hatched by lines a unit apart, linked to the view as content
  // it depends on.
  HatchClass* AddHatch(AuxViewClass* view) {
    std::vector<EntData*> sides;
    const Pt3D c[4] = {{-4, -4, 0}, {4, -4, 0}, {4, 4, 0}, {-4, 4, 0}};
    for (int i = 0; i < 4; ++i) sides.push_back(AddLine(c[i], c[(i + 1) % 4]));
    HatchData data;
    data.SetName("Test");
    HatchLayer layer;
    layer.Angle = 0;
    layer.Spacing = 1;
    EXPECT_TRUE(layer.ParseDashes("SOLID"));
    data.Layers = {layer};
    auto* hatch = new HatchClass(data);
    hatch->Header.SubType = HatchClass::kSubtypeLinked;
    list_.Append(hatch);
    for (EntData* side : sides) EXPECT_TRUE(hatch->AddBoundary(side));
    EXPECT_TRUE(hatch->Regenerate());
    hatch->Header.Pen.SetColor(RGBColor{10, 20, 30});
    LINK_AddLink(view, hatch, LINK_AUXVIEW_VIEWDEPEND, 0, 1);
    return hatch;
  }
  DimenClass* AddDimension(AuxViewClass* view) {
    auto* d = new DimenClass;
    d->Header.SetSubType(77);
    const Pt3D points[3] = {{-5, 0, 0}, {5, 0, 0}, {0, 3, 0}};
    d->AssignPoints(points, 3);
    d->SetLineOffset(1.5, true);
    d->Header.Pen.Weight = 1.0f;
    d->Regenerate();
    list_.Append(d);
    LINK_AddLink(view, d, LINK_AUXVIEW_VIEWDEPEND, 0, 1);
    return d;
  }
};

// Where the content lands: the model window's upper left corner goes to the
// frame's upper left corner from whichever corner the frame was drawn, and
// pens scale with the view.
TEST_F(Flatten, ContentLandsInTheFrameWithPensScaledToTheSheet) {
  const struct {
    const char* what;
    Pt3D p0, p1;
    double scale;
  } cases[] = {
      {"drawn from the upper left", {10, 60, 0}, {50, 20, 0}, 1.0},
      {"drawn from the lower left", {10, 20, 0}, {50, 60, 0}, 1.0},
      {"P0 right of P1", {50, 20, 0}, {10, 60, 0}, 1.0},
      {"drawn from the upper right", {50, 60, 0}, {10, 20, 0}, 1.0},
      {"scale 2", {10, 60, 0}, {50, 20, 0}, 2.0},
  };
  for (const auto& c : cases) {
    AuxViewClass* view = AddView(c.scale);
    const Pt3D frame[2] = {c.p0, c.p1};
    view->AssignPoints(frame, 2);
    // The model window shows -20/s .. 20/s each way; the line runs across it
    // from its upper left corner, at a height off the camera plane.
    const double h = 20 / c.scale;
    LineClass* line = AddContent(view, {-h, h, 3}, {h, -h, 3});
    line->Header.Pen.Width = 1.0f;
    line->Header.Pen.ArrowLength = 0.25f;
    line->Header.Pen.ArrowWidth = 0.1f;
    FlatList flat;
    ASSERT_EQ(view->FlattenToSheet(&flat.list, 1), 1) << c.what;
    auto* l = dynamic_cast<LineClass*>(flat.At(0));
    ASSERT_NE(l, nullptr) << c.what;
    EXPECT_NE(l, line);
    EXPECT_NEAR(Pt3DDistance(l->Pts[0], {10, 60, 0}), 0, 1e-9) << c.what;
    EXPECT_NEAR(Pt3DDistance(l->Pts[1], {50, 20, 0}), 0, 1e-9) << c.what;
    EXPECT_EQ(l->Header.Owner, 0);
    EXPECT_FLOAT_EQ(l->Header.Pen.Width, static_cast<float>(c.scale)) << c.what;
    EXPECT_FLOAT_EQ(l->Header.Pen.ArrowLength, static_cast<float>(0.25 * c.scale)) << c.what;
    EXPECT_FLOAT_EQ(l->Header.Pen.ArrowWidth, static_cast<float>(0.1 * c.scale)) << c.what;
    // The source is left as it was.
    EXPECT_EQ(line->Header.Owner, view->Header.EntityId);
    EXPECT_FLOAT_EQ(line->Header.Pen.Width, 1.0f);
    EXPECT_NEAR(line->Pts[0].z, 3, 1e-12);
  }
}

// A caller may gather several views into one list: what is in it already
// keeps its owner and pens.
TEST_F(Flatten, EntitiesAlreadyInTheListAreLeftAlone) {
  AuxViewClass* view = AddView(2.0);
  AddContent(view, {-5, 5, 0}, {5, -5, 0});
  FlatList flat;
  LineClass* before = LineClass::ConstructEmpty();
  const Pt3D ends[2] = {{0, 0, 0}, {1, 0, 0}};
  before->AssignPoints(ends, 2);
  before->Header.Owner = 77;
  before->Header.Pen.Width = 1.0f;
  flat.list.Add(before);
  ASSERT_EQ(view->FlattenToSheet(&flat.list, 1), 1);
  ASSERT_EQ(flat.list.Count(), 2);
  EXPECT_EQ(before->Header.Owner, 77);
  EXPECT_FLOAT_EQ(before->Header.Pen.Width, 1.0f);
  EXPECT_FLOAT_EQ(flat.At(1)->Header.Pen.Width, 2.0f);
}

TEST_F(Flatten, WhatEachModeEmits) {
  const struct {
    const char* what;
    std::int16_t pass1, pass2;
    bool label;
    std::vector<int> kinds;  // after the picture, when one is emitted
  } cases[] = {
      {"line content", 7, 0, false, {EntKind::kLine, EntKind::kLine, EntKind::kLine, EntKind::kLine, EntKind::kLine,
                                     EntKind::kLine, EntKind::kLine, EntKind::kLine, EntKind::kGroup, EntKind::kDimension}},
      {"picture, no line pass", 0, 17, false, {EntKind::kPicture, EntKind::kDimension}},
      {"picture with the line pass", 7, 19, false, {EntKind::kPicture, EntKind::kLine, EntKind::kDimension}},
      {"label", 7, 17, true, {EntKind::kText, EntKind::kPicture, EntKind::kLine, EntKind::kDimension}},
  };
  for (const auto& c : cases) {
    AuxViewClass* view = AddView(2.0);
    view->SetName("Top view");
    view->data.Pass1Mode = c.pass1;
    view->data.Pass2Mode = c.pass2;
    view->data.ShowLabel = c.label ? 1 : 0;
    view->data.Image = new PictClass;
    AddContent(view, {-5, 5, 0}, {5, -5, 0});
    AddHatch(view);
    DimenClass* dim = AddDimension(view);
    const double offset = dim->GetLineOffset(true);
    FlatList flat;
    view->FlattenToSheet(&flat.list, 1);
    std::vector<int> kinds = flat.Kinds();
    if (c.pass2 == 0) {
      // Seven hatch lines across the square at spacing 1 (the count depends
      // on the hatch's own rule): the lines, then their group.
      ASSERT_GE(kinds.size(), 4u) << c.what;
      const int group = flat.list.Count() - 2;
      ASSERT_EQ(kinds[group], EntKind::kGroup) << c.what;
      zolList members;
      GroupClass::ForEachMember(flat.At(group), &members);
      EXPECT_EQ(members.Count(), group - 1) << "every hatch line is in the group";
      for (int i = 1; i < group; ++i) {
        EXPECT_EQ(kinds[i], EntKind::kLine);
        EXPECT_EQ(flat.At(i)->Header.Pen.GetColor(), (RGBColor{10, 20, 30})) << "hatch lines take the hatch's pen";
      }
      EXPECT_EQ(kinds.back(), EntKind::kDimension);
    } else {
      EXPECT_EQ(kinds, c.kinds) << c.what;
    }
    auto* d = dynamic_cast<DimenClass*>(flat.At(flat.list.Count() - 1));
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->Header.Pen.Weight, 0.5f) << "a dimension's weight goes by 1/s";
    EXPECT_EQ(d->Style.ValueIsMeasured, 0);
    // Only the picture modes scale the line offset on top of the transform.
    EXPECT_NEAR(d->GetLineOffset(true), c.pass2 ? 2 * offset : offset, 1e-9) << c.what;
    if (c.label) {
      auto* text = dynamic_cast<TextClass*>(flat.At(0));
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->GetText(), "Top view");
    }
    if (c.pass2) {
      auto* pict = dynamic_cast<PictClass*>(flat.At(c.label ? 1 : 0));
      ASSERT_NE(pict, nullptr);
      ASSERT_EQ(pict->NumDefPts, 4);
      EXPECT_NEAR(Pt3DDistance(pict->Pts[2], {10, 20, 0}), 0, 1e-12);
      EXPECT_NE(pict, view->data.Image);
    }
    list_.DeleteAll();
  }
}

// Every kind of view carries its label and its scale text to the sheet,
// each when the view shows it, the scale to the right of the label.
TEST_F(Flatten, TheLabelAndTheScaleTextComeAsTheViewShowsThem) {
  const struct {
    const char* name;
    std::uint8_t subtype;
    double scale;
    bool label, shown;
    std::vector<std::string> texts;
  } cases[] = {
      {"Section A-A", AuxSubType::kSection, 0.5, true, true, {"Section A-A", "(1:2)"}},
      {"Section B-B", AuxSubType::kAlignedSection, 2.0, true, true, {"Section B-B", "(2:1)"}},
      {"Detail C", AuxSubType::kDetail, 4.0, true, true, {"Detail C", "(4:1)"}},
      {"Top", AuxSubType::kDrawing, 0.25, true, true, {"Top", "(1:4)"}},
      {"Section D-D", AuxSubType::kSection, 0.5, false, true, {"(1:2)"}},
      {"Section E-E", AuxSubType::kSection, 0.5, true, false, {"Section E-E"}},
      {"Section F-F", AuxSubType::kSection, 0.5, false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AuxViewClass* view = AddView(c.scale);
    view->Header.SetSubType(c.subtype);
    view->SetName(c.name);
    view->data.ShowLabel = c.label ? 1 : 0;
    view->data.ShowScale = c.shown ? 1 : 0;
    FlatList flat;
    MakeViewLabelText(*view, &flat.list);
    std::vector<std::string> texts;
    std::vector<double> starts;
    for (int i = 0; i < flat.list.Count(); ++i) {
      auto* text = dynamic_cast<TextClass*>(flat.At(i));
      ASSERT_NE(text, nullptr);
      texts.push_back(text->GetText());
      starts.push_back(text->Pts[0].x);
    }
    EXPECT_EQ(texts, c.texts);
    if (starts.size() == 2) {
      EXPECT_GT(starts[1], starts[0]) << "the scale follows the label";
      EXPECT_DOUBLE_EQ(flat.At(1)->Pts[0].y, flat.At(0)->Pts[0].y) << "on the label's baseline";
    }
  }
}

TEST_F(Flatten, AnUnusablePictureAndAViewWithoutContentGiveOnlyTheirDecorations) {
  AuxViewClass* view = AddView();
  view->data.Pass2Mode = 17;
  view->data.Image = new PictClass;
  view->data.Image->LoadFailed = 1;
  FlatList flat;
  EXPECT_EQ(view->FlattenToSheet(&flat.list, 1), 0);
  view->Header.SetSubType(AuxSubType::kDetail);
  view->data.Pass2Mode = 0;
  const Pt3D points[4] = {{10, 60, 0}, {50, 20, 0}, {0, 0, 0}, {3, 4, 0}};
  view->AssignPoints(points, 4);
  ASSERT_EQ(view->FlattenToSheet(&flat.list, 1), 1);
  auto* circle = dynamic_cast<CircleClass*>(flat.At(0));
  ASSERT_NE(circle, nullptr) << "a detail view gives its circle on the sheet";
  // Centre (0, 0) is the model window's middle: the frame's middle (30, 40).
  Pt3D centre;
  ASSERT_EQ(circle->Evaluate(0, 0.0, &centre, nullptr), 1);
  EXPECT_NEAR(Pt3DDistance(centre, {30, 40, 0}), 5, 1e-6);
}

TEST_F(Flatten, ExplodeToSheetListsTheFlattenedView) {
  AuxViewClass* view = AddView();
  AddContent(view, {-20, 20, 0}, {20, -20, 0});
  const int before = list_.Count();
  EXPECT_EQ(view->ExplodeToSheet(), 1);
  EXPECT_EQ(list_.Count(), before + 1);
  EXPECT_FALSE(list_.LastEntity()->Header.TestBits(EntBits::kDrawingViewMark, 0));
}

// A flattened text's point and a curve's start are moved into the plane
// through the origin across the sheet view.
TEST_F(Flatten, FlatKindsDropIntoTheSheetPlane) {
  AuxViewClass* view = AddView(2.0);
  auto* text = new TextClass(Pt3D(1, 2, 3), "note");
  list_.Append(text);
  LINK_AddLink(view, text, LINK_AUXVIEW_VIEWDEPEND, 0, 1);
  AddContent(view, {0, 0, -4}, {1, 0, -4});
  // A sheet turned about its vertical: the plane through the origin across
  // the window's viewing direction is no longer z = 0.
  window_.LookAt({100, 37.5, 100}, {0, 37.5, 0}, {0, 1, 0});
  FlatList flat;
  ASSERT_EQ(view->FlattenToSheet(&flat.list, 1), 2);
  const Pt3D normal = window_.ViewDirection();
  auto* t = dynamic_cast<TextClass*>(flat.At(1));  // content first, then what was added
  ASSERT_NE(t, nullptr);
  EXPECT_NEAR(Pt3DDot(t->Pts[0], normal), 0, 1e-9);
  auto* l = dynamic_cast<LineClass*>(flat.At(0));
  ASSERT_NE(l, nullptr);
  EXPECT_NEAR(Pt3DDot(l->Pts[0], normal), 0, 1e-9);
}

// A solid copy shown by the view comes onto the sheet whole: moved and
// scaled like the curves, its depth kept.
TEST_F(Flatten, SolidsKeepTheirDepth) {
  ASSERT_EQ(KernelStart(), 1);
  AuxViewClass* view = AddView(2.0);
  kern::BodyPtr body;
  ASSERT_TRUE(kern::Block({1, 1, 1}, {3, 2, 5}, body).ok());
  auto* solid = new SolidClass;
  ReplaceAcisEntity(solid, body.release(), 1);
  list_.Append(solid);
  LINK_AddLink(view, solid, LINK_AUXVIEW_COPY, 0, 1);
  FlatList flat;
  ASSERT_EQ(view->FlattenToSheet(&flat.list, 0), 1);
  auto* copy = dynamic_cast<SolidClass*>(flat.At(0));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, solid);
  Pt3D lo(1e9, 1e9, 1e9), hi(-1e9, -1e9, -1e9);
  copy->GetExtents(0, &lo, &hi);
  // Scale 2 about the camera-plane origin, which lands at (30, 40).
  EXPECT_NEAR(Pt3DDistance(lo, {32, 42, 2}), 0, 1e-6);
  EXPECT_NEAR(Pt3DDistance(hi, {36, 44, 10}), 0, 1e-6);
}
