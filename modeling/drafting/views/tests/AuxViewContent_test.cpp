// The view's content in place of the entity list, the mapping between the
// model window and the frame, and what copies, transforms, extents and
// picks of a view take.
#include <gtest/gtest.h>

#include <stdexcept>

#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/LinkMgr.h"
#include "drafting/HatchClass.h"
#include "drafting/PictClass.h"
#include "drafting/views/tests/ViewFixture.h"

namespace {

struct ContentSeen {
  EntListClass* list = nullptr;
  ViewClass* view = nullptr;
  int count = 0;
  bool ownersCleared = true;
  short mode = 0;
};
ContentSeen gSeen;

class ViewContent : public SheetFixture {
 protected:
  void SetUp() override {
    SheetFixture::SetUp();
    gSeen = ContentSeen{};
    context_.CurDrawWindow = 0;
  }
  static void Look(short mode) {
    gSeen.list = gEntList;
    gSeen.view = gCurView;
    gSeen.mode = mode;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      ++gSeen.count;
      if (e->GetEnt()->Header.Owner != 0) gSeen.ownersCleared = false;
    }
  }
};

TEST_F(ViewContent, PictureContentIsDrawnFromATemporaryList) {
  AuxViewClass* view = AddView();
  view->data.Pass2Mode = 17;
  LineClass* a = AddContent(view, {0, 0, 0}, {1, 0, 0});
  LineClass* b = AddLine({0, 0, 0}, {0, 1, 0}, view->Header.EntityId);
  LINK_AddLink(view, b, LINK_AUXVIEW_VIEWDEPEND, 0, 1);
  // The view owns its Content; it is listed nowhere.
  LineClass* half = LineClass::ConstructFromTwoPoints({0, 0, 0}, {0, 0, 1});
  view->Content.Add(half);
  AuxViewHooks hooks;
  hooks.redrawContent = [](AuxViewClass&, short mode) { Look(mode); };
  InstallAuxViewHooks(hooks);
  view->DrawImageContent();
  ASSERT_NE(gSeen.list, nullptr);
  EXPECT_NE(gSeen.list, &list_);
  EXPECT_EQ(gSeen.count, 3) << "linked content and the Content list";
  EXPECT_TRUE(gSeen.ownersCleared) << "so that the list's draw loop takes them";
  EXPECT_EQ(gSeen.mode, 17) << "no picture: the mode itself";
  EXPECT_EQ(gEntList, &list_);
  EXPECT_EQ(a->Header.Owner, view->Header.EntityId);
  EXPECT_EQ(b->Header.Owner, view->Header.EntityId);
  EXPECT_EQ(half->Header.Owner, 0) << "Content entities keep owner 0";
  EXPECT_EQ(list_.Count(), 3) << "nothing was deleted nor moved";
}

// However the drawing ends, the document's list, the owners and the
// current view come back.
TEST_F(ViewContent, TheTemporaryListIsUndoneAfterAFailure) {
  AuxViewClass* view = AddView();
  view->data.Pass2Mode = 3;
  LineClass* a = AddContent(view, {0, 0, 0}, {1, 0, 0});
  LineClass* b = AddContent(view, {0, 0, 0}, {2, 0, 0});
  AuxViewHooks hooks;
  hooks.redrawContent = [](AuxViewClass& v, short) {
    gCurView = v.data.Camera;
    throw std::runtime_error("drawing failed");
  };
  InstallAuxViewHooks(hooks);
  ViewClass* const current = gCurView;
  EXPECT_THROW(view->DrawImageContent(), std::runtime_error);
  EXPECT_EQ(gEntList, &list_);
  EXPECT_EQ(gCurView, current);
  EXPECT_EQ(a->Header.Owner, view->Header.EntityId);
  EXPECT_EQ(b->Header.Owner, view->Header.EntityId);
  EXPECT_EQ(list_.Count(), 3);
  EXPECT_TRUE(list_.Find(a) && list_.Find(b));
}

// A printed picture is made again at the printer's resolution when asked
// to, else at 150 dpi; a view made by regeneration is regenerated on the
// document's own list instead of rendered.
TEST_F(ViewContent, PrintedPicturesAreMadeForThePrinter) {
  static int renders, regenerations;
  static bool regeneratedOnTheDocument;
  static double printerDpi;
  const struct Case {
    const char* what;
    std::int16_t atPrinterResolution;
    double printer;
    std::int16_t mode;
    double resolution;
    int renders, regenerations;
  } cases[] = {
      {"150 dpi unless asked", 0, 600, 3, 150, 1, 0},
      {"the printer's", 1, 600, 3, 600, 1, 0},
      {"a printer of unknown resolution", 1, 0, 3, 150, 1, 0},
      {"made by regeneration", 1, 600, 18, 600, 0, 1},
  };
  AuxViewClass* view = AddView();
  AddContent(view, {0, 0, 0}, {1, 0, 0});
  AuxViewHooks hooks;
  hooks.renderPicture = [](AuxViewClass&) { return ++renders > 0; };
  hooks.regenerate = [](AuxViewClass&) {
    regeneratedOnTheDocument = gEntList->Count() == 2;
    return ++regenerations > 0;
  };
  hooks.printerResolution = [] { return printerDpi; };
  InstallAuxViewHooks(hooks);
  context_.Printing = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    renders = regenerations = 0;
    regeneratedOnTheDocument = false;
    printerDpi = c.printer;
    context_.PrintAtPrinterResolution = c.atPrinterResolution;
    view->data.Mode = c.mode;
    view->data.ImageResolution = 0;
    view->DrawImageContent();
    EXPECT_EQ(view->data.ImageResolution, c.resolution);
    EXPECT_EQ(renders, c.renders);
    EXPECT_EQ(regenerations, c.regenerations);
    EXPECT_EQ(regeneratedOnTheDocument, c.regenerations > 0);
  }
  context_.Printing = 0;
}

TEST_F(ViewContent, TheModelWindowMapsOntoTheFrame) {
  // The model window -20..20 by -20..20 shown at scale 1 in the sheet frame
  // (10, 60) to (50, 20).
  AuxViewClass* view = AddView();
  Pt3D ul, lr;
  view->ModelWindowFromFrame(&ul, &lr);
  EXPECT_NEAR(ul.x, -20, 1e-9);
  EXPECT_NEAR(ul.y, 20, 1e-9);
  EXPECT_NEAR(lr.x, 20, 1e-9);
  EXPECT_NEAR(lr.y, -20, 1e-9);
  const struct {
    Pt3D q, sheet;
  } cases[] = {{{0, 0, 0}, {30, 40, 0}}, {{-20, 20, 0}, {10, 60, 0}}, {{20, -20, 0}, {50, 20, 0}}, {{10, 0, 0}, {40, 40, 0}}};
  for (const auto& c : cases) EXPECT_NEAR(Pt3DDistance(view->ViewToSheet(c.q), c.sheet), 0, 1e-9);
  Pt3D origin;
  view->SheetOrigin(&origin);
  EXPECT_NEAR(Pt3DDistance(origin, {30, 40, 0}), 0, 1e-9);

  // At scale 2 the frame shows half as much of the model.
  view->data.Scale = 2;
  view->ModelWindowFromFrame(&ul, &lr);
  EXPECT_NEAR(lr.x - ul.x, 20, 1e-9);
  view->data.Scale = 1e-9;  // ignored
  view->ModelWindowFromFrame(&ul, &lr);
  EXPECT_NEAR(lr.x - ul.x, 40, 1e-9);

  // The camera's screen rectangle is the frame's on the window.
  view->data.Scale = 1;
  view->FitCameraToFrame();
  const ViewClass& c = *view->data.Camera;
  EXPECT_EQ(c.screenLeft, 80);
  EXPECT_EQ(c.screenRight, 400);
  EXPECT_EQ(c.screenTop, 120);
  EXPECT_EQ(c.screenBottom, 440);
  EXPECT_EQ(view->HitTestFrame(80, 120), 1);
}

TEST_F(ViewContent, AFrameWithoutSizeMapsWithoutDividingByZero) {
  AuxViewClass* view = AddView();
  const Pt3D flat[2] = {{10, 40, 0}, {50, 40, 0}};
  view->AssignPoints(flat, 2);
  const Pt3D p = view->ViewToSheet({5, 5, 0});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_NEAR(Pt3DDistance(p, {10, 40, 0}), 0, 1e-12);
  view->FitCameraToFrame();
  view->data.Camera->screenRight = view->data.Camera->screenLeft;
  long w = -1, h = -1;
  EXPECT_FALSE(view->ImageSizeAt(1000, 800, 1.0, &w, &h));
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  // A frame with width: 8 pixels per sheet unit.
  view->AssignPoints(std::array<Pt3D, 2>{Pt3D(10, 60, 0), Pt3D(50, 20, 0)}.data(), 2);
  view->FitCameraToFrame();
  ASSERT_TRUE(view->ImageSizeAt(800, 400, 1.0, &w, &h));
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 50);
}

TEST_F(ViewContent, ExtentsAndPicksTakeOnlyTheFrameCorners) {
  AuxViewClass* view = AddView();
  const Pt3D points[4] = {{10, 60, 0}, {50, 20, 0}, {90, 90, 0}, {-90, -90, 0}};
  view->AssignPoints(points, 4);
  view->ComputeExtents(1);
  ASSERT_NE(view->Extents, nullptr);
  EXPECT_NEAR(view->Extents->Min.x, 10, 1e-9);
  EXPECT_NEAR(view->Extents->Max.y, 60, 1e-9);
  EXPECT_EQ(view->NumDefPts, 4) << "the cut-off is only for the computation";

  SelectRequest request;
  request.PickPoints = 1;
  PickRecord record;
  // The view plane of the window: (x - 50, y - 37.5) around the frame's corner.
  const double aroundCorner[4] = {-41, 21.5, -39, 23.5};
  const double aroundPoint3[4] = {39, 51.5, 41, 53.5};
  EXPECT_EQ(view->Pick(&request, aroundCorner, &record), 1);
  PickRecord other;
  EXPECT_EQ(view->Pick(&request, aroundPoint3, &other), 0) << "only the corners are picked";
  request.PickPoints = 0;
  EXPECT_EQ(view->Pick(&request, aroundCorner, &other), 0);
  request.PickPoints = 1;
  view->data.SheetNormal = Pt3D(0, 1, 0);
  EXPECT_EQ(view->Pick(&request, aroundCorner, &other), 0) << "seen edge-on";
}

TEST_F(ViewContent, CopiesComeBackInactiveWithTheirSourcesByKind) {
  AuxViewClass* view = AddView();
  view->data.RegenState = 2;
  view->data.Active = 1;
  view->data.Image = new PictClass(1, 2, 3);
  view->SetName("Base");
  LineClass* source = AddLine({0, 0, 0}, {1, 1, 1});
  LINK_AddLink(source, view, LINK_AUXVIEW_PARENT, 0, 2);
  Xform3D move;
  move.Translate(5, 0, 0);
  std::unique_ptr<AuxViewClass> copy(view->CopyAs(move, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->data.RegenState, 0);
  EXPECT_EQ(copy->data.Active, 0);
  EXPECT_NE(copy->Header.EntityId, view->Header.EntityId);
  EXPECT_NE(copy->data.Camera, view->data.Camera);
  EXPECT_NE(copy->data.Image, view->data.Image) << "the picture is deep-copied";
  EXPECT_EQ(copy->data.Image->Pixels, view->data.Image->Pixels);
  EXPECT_NEAR(copy->Pts[0].x, 15, 1e-12);
  char name[64] = {};
  copy->GetName(name, sizeof name);
  EXPECT_STREQ(name, "Base");
  zolList sources;
  copy->ForEachSourceLink(LINK_AUXVIEW_PARENT, &sources);
  EXPECT_EQ(sources.Count(), 1) << "a base view's copy keeps its sources";

  view->Header.SetSubType(AuxSubType::kSection);
  std::unique_ptr<AuxViewClass> section(view->CopyAs(Xform3D(), 0));
  zolList none;
  section->ForEachSourceLink(LINK_AUXVIEW_PARENT, &none);
  EXPECT_EQ(none.Count(), 0) << "a section's copy does not take the parent link";
  std::unique_ptr<AuxViewClass> detail(view->CopyAs(Xform3D(), AuxSubType::kDetail));
  EXPECT_EQ(detail->Header.SubType, AuxSubType::kDetail);
  LINK_RemoveLinks(copy.get(), false, false);
}

TEST_F(ViewContent, DefaultNamesFollowTheKindOfView) {
  AuxViewClass* view = AddView();
  const struct {
    std::uint8_t subtype;
    const char* name;  // the language texts are empty in tests
  } cases[] = {{AuxSubType::kDetail, " B"},      {AuxSubType::kSection, " B-B"}, {AuxSubType::kAlignedSection, " B-B"},
               {AuxSubType::kAuxiliary, " B-B"}, {AuxSubType::kDrawing, ":Top"}, {3, ":"}};
  for (const auto& c : cases) {
    view->Header.SetSubType(c.subtype);
    view->SetDefaultName("B");
    char name[64] = {};
    view->GetName(name, sizeof name);
    EXPECT_STREQ(name, c.name) << int(c.subtype);
  }
}

TEST_F(ViewContent, ExplodeToSheetAppendsSheetCopiesOfTheContent) {
  AuxViewClass* view = AddView();
  AddContent(view, {-20, 20, 0}, {20, -20, 0});
  view->SetActive(1);
  EXPECT_EQ(view->ExplodeToSheet(), 1);
  EXPECT_EQ(ActiveView(), nullptr);
  auto* flat = dynamic_cast<LineClass*>(list_.LastEntity());
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(flat->Header.Owner, 0);
  EXPECT_NEAR(Pt3DDistance(flat->Pts[0], {10, 60, 0}), 0, 1e-9);
  EXPECT_NEAR(Pt3DDistance(flat->Pts[1], {50, 20, 0}), 0, 1e-9);
}

TEST_F(ViewContent, TransformsMoveTheFramePoints) {
  AuxViewClass* view = AddView();
  Xform3D move;
  move.Translate(5, -1, 0);
  view->Transform({kXformAllPoints, move});
  EXPECT_NEAR(Pt3DDistance(view->Pts[0], {15, 59, 0}), 0, 1e-12);
  EXPECT_NEAR(Pt3DDistance(view->Pts[1], {55, 19, 0}), 0, 1e-12);
  // Only the referenced corner moves, by the translation alone.
  const std::int32_t second = 1;
  view->SetPointRefs(1, &second, 0);
  Xform3D turnAndMove;
  turnAndMove.SetAxisRotation(3, 90);
  turnAndMove.m[3][0] = 1;
  view->Transform({kXformReferencedPoints, turnAndMove});
  EXPECT_NEAR(Pt3DDistance(view->Pts[0], {15, 59, 0}), 0, 1e-12);
  EXPECT_NEAR(Pt3DDistance(view->Pts[1], {56, 19, 0}), 0, 1e-12);
}

TEST_F(ViewContent, AlignedViewsShareTheParentsOrigin) {
  AuxViewClass* parent = AddView();
  AuxViewClass* beside = AddView();
  const Pt3D right[2] = {{60, 63, 0}, {100, 23, 0}};  // origin 3 higher than the parent's
  beside->AssignPoints(right, 2);
  Pt3D q, p;
  parent->SheetOrigin(&q);
  beside->SheetOrigin(&p);
  ASSERT_NEAR(p.y - q.y, 3, 1e-9);
  beside->AlignToParent(parent);
  beside->SheetOrigin(&p);
  EXPECT_NEAR(p.y, q.y, 1e-9) << "side by side: moved up or down onto the parent's origin";
  EXPECT_NEAR(beside->data.Camera->windowMin.y, beside->data.ModelBottom, 1e-9);

  AuxViewClass* below = AddView(2.0);
  const Pt3D under[2] = {{14, 10, 0}, {54, -30, 0}};  // origin 4 right of the parent's
  below->AssignPoints(under, 2);
  below->AlignToParent(parent);
  below->SheetOrigin(&p);
  EXPECT_NEAR(p.x, q.x, 1e-9) << "above each other: moved sideways, at the view's scale";
}

TEST_F(ViewContent, LineWidthGoesToPlainGeneratedLines) {
  AuxViewClass* view = AddView();
  LineClass* plain = AddContent(view, {0, 0, 0}, {1, 0, 0});
  LineClass* dashed = AddContent(view, {0, 0, 0}, {2, 0, 0});
  dashed->Header.Pen.Pattern = 3;
  LineClass* added = AddLine({0, 0, 0}, {3, 0, 0}, view->Header.EntityId);
  LINK_AddLink(view, added, LINK_AUXVIEW_VIEWDEPEND, 0, 1);
  const float before = added->Header.Pen.GetPatternScale();
  view->SetLineWidth(0.25);
  EXPECT_FLOAT_EQ(plain->Header.Pen.GetPatternScale(), 0.25f);
  EXPECT_NE(dashed->Header.Pen.GetPatternScale(), 0.25f);
  EXPECT_EQ(added->Header.Pen.GetPatternScale(), before) << "only generated content";
  EXPECT_EQ(view->data.LineWidth, 0.25);
}

}  // namespace

namespace {

// A hatch whose boundary is a drawing view takes what the view generated.
TEST_F(ViewContent, AHatchOfAViewTakesItsContentAsBoundary) {
  AuxViewClass* view = AddView();
  LineClass* a = AddContent(view, {0, 0, 0}, {4, 0, 0});
  LineClass* b = AddContent(view, {4, 0, 0}, {4, 3, 0});
  LineClass* added = AddLine({0, 0, 0}, {0, 3, 0}, view->Header.EntityId);
  LINK_AddLink(view, added, LINK_AUXVIEW_VIEWDEPEND, 0, 1);
  auto* hatch = new HatchClass;
  hatch->Header.SetSubType(HatchClass::kSubtypeDrawingView);
  list_.Append(hatch);
  ASSERT_TRUE(hatch->AddBoundary(view));
  std::vector<EntData*> boundary;
  ASSERT_TRUE(hatch->CollectBoundaries(&boundary));
  EXPECT_EQ(boundary, (std::vector<EntData*>{a, b}));
}

}  // namespace
