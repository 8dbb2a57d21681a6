// The models the program ships: the sample models of the Samples folder
// open as they should look (the block's isometric drawing view shows the
// edges a viewer sees, also when rebuilt), and the sheet layouts of the
// Layouts folder that Model To Sheet offers hold a border, a title block
// with the texts it fills in, and the drawing views it fills.
//
// The samples and the layouts are written by the disabled tests below:
//   files_tests --gtest_also_run_disabled_tests --gtest_filter='SampleModels.DISABLED_*'
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "acis/AcisKernel.h"
#include "cad_entities/curves/LineClass.h"
#include "display/view/View.h"
#include "drafting/TextClass.h"
#include "base/document/FileSaveDispatcher.h"
#include "drafting/LinePattern.h"
#include "drafting/views/AuxViewClass.h"
#include "files/NativeModel.h"
#include "native_fixture.h"
#include "test_paths.h"

namespace {

constexpr const char* kBlockSample = "Block with a drawing view.pn";
constexpr const char* kSectionSample = "Section and detail views.pn";
constexpr const char* kLayoutFolder = ZOL_DATA_SOURCE_DIR "/Layouts/";

// A view of a layout: its name, where the camera looks from and which way
// is up, and its frame on the sheet (upper left, lower right).
struct LayoutView {
  const char* name;
  Pt3D eye, up;
  Pt3D upperLeft, lowerRight;
};

// A sheet layout: its file, the sheet's size in inches and its views.
struct SheetLayout {
  const char* file;
  double width, height;
  std::vector<LayoutView> views;
};

const SheetLayout kLayouts[] = {
    {"B Size, Four Views.pn",
     17,
     11,
     {{"Top", {0, 0, 100}, {0, 1, 0}, {1, 10, 0}, {7, 6, 0}},
      {"Front", {0, -100, 0}, {0, 0, 1}, {1, 5.5, 0}, {7, 1.5, 0}},
      {"Right", {100, 0, 0}, {0, 0, 1}, {7.5, 5.5, 0}, {12.5, 1.5, 0}},
      {"Isometric", {100, -100, 100}, {0, 0, 1}, {8.5, 10, 0}, {16, 6, 0}}}},
    {"A Size, One View.pn", 11, 8.5, {{"Isometric", {100, -100, 100}, {0, 0, 1}, {1, 7.5, 0}, {10, 2, 0}}}},
    {"A Size, Two Views.pn",
     11,
     8.5,
     {{"Front", {0, -100, 0}, {0, 0, 1}, {1, 7.5, 0}, {5, 3, 0}},
      {"Isometric", {100, -100, 100}, {0, 0, 1}, {5.5, 7.5, 0}, {10, 3, 0}}}},
};
// A block seen from a corner: three of its twelve edges lie behind it.
constexpr int kVisibleBlockEdges = 9;

class SampleModels : public NativeFileTest {
 protected:
  void SetUp() override {
    NativeFileTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
  }
  AuxViewClass* OpenBlockSample() {
    FileSpec spec(ZOL_DATA_SOURCE_DIR "/Samples/", kBlockSample);
    if (FILE_ReadModel(&spec, 1, kOpenImport) != 1) return nullptr;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* view = dynamic_cast<AuxViewClass*>(e->GetEnt())) return view;
    return nullptr;
  }
  // Saves the model into the Samples folder with a top view that shows all
  // of it as the window's view: opened, the window shows the whole model.
  static void SaveFitted(const char* file) {
    ViewClass window;
    window.screenLeft = window.screenTop = 0;
    window.screenRight = 1000;
    window.screenBottom = 700;
    ASSERT_TRUE(window.SetStandardOrientation(3, false));
    Pt3D low{1e300, 1e300, 1e300}, high{-1e300, -1e300, -1e300};
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* x = e->GetEnt();
      if (!x || x->Header.Owner || x->Header.Deleted) continue;
      Pt3D a, b;
      x->GetExtents(0, &a, &b);
      if (a.x > b.x) continue;
      low = {std::min(low.x, a.x), std::min(low.y, a.y), std::min(low.z, a.z)};
      high = {std::max(high.x, b.x), std::max(high.y, b.y), std::max(high.z, b.z)};
    }
    ASSERT_LE(low.x, high.x);
    ASSERT_TRUE(window.SetWindowFromBox(low.x, low.y, low.z, high.x, high.y, high.z));
    ViewClass* const saved = gWinView;
    gWinView = &window;
    const short written = FILE_SaveFile(FileSpec(ZOL_DATA_SOURCE_DIR "/Samples/", file), 1, -1);
    gWinView = saved;
    ASSERT_EQ(written, 1);
  }
  static std::vector<EntData*> ContentOf(const AuxViewClass& view) {
    std::vector<EntData*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (EntData* x = e->GetEnt(); x && !x->Header.Deleted && x->Header.Owner == view.Header.EntityId)
        out.push_back(x);
    return out;
  }
};

TEST_F(SampleModels, TheBlocksIsometricViewShowsOnlyTheEdgesInSight) {
  AuxViewClass* view = OpenBlockSample();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->data.LineStyles[1], 0) << "the view makes no hidden lines";
  for (const char* when : {"as stored", "rebuilt"}) {
    SCOPED_TRACE(when);
    const std::vector<EntData*> content = ContentOf(*view);
    EXPECT_EQ(static_cast<int>(content.size()), kVisibleBlockEdges);
    for (EntData* curve : content)
      EXPECT_TRUE(LinePattern::HiddenIndex < 0 || curve->Header.Pen.Pattern != LinePattern::HiddenIndex);
    ASSERT_TRUE(view->Regenerate());
  }
}

// Each layout holds its border and title block, the two texts Model To
// Sheet fills in, and its drawing views framed where the layout says.
TEST_F(SampleModels, EachSheetLayoutHoldsItsTitleBlockAndViews) {
  for (const SheetLayout& layout : kLayouts) {
    SCOPED_TRACE(layout.file);
    gEntList->DeleteAll();
    FileSpec spec(kLayoutFolder, layout.file);
    ASSERT_EQ(FILE_ReadModel(&spec, 1, kOpenImport), 1);
    std::vector<std::string> texts;
    std::vector<AuxViewClass*> views;
    int lines = 0;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* x = e->GetEnt();
      if (auto* text = dynamic_cast<TextClass*>(x)) texts.push_back(text->GetText());
      if (auto* view = dynamic_cast<AuxViewClass*>(x)) views.push_back(view);
      lines += x->Header.Kind == EntKind::kLine;
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Company Name", "Drawing Title"}));
    EXPECT_EQ(lines, 4 + 3) << "the border and the title block";
    ASSERT_EQ(views.size(), layout.views.size());
    for (std::size_t i = 0; i < views.size(); ++i) {
      EXPECT_EQ(views[i]->Header.SubType, AuxSubType::kDrawing);
      ASSERT_NE(views[i]->data.Camera, nullptr);
      EXPECT_EQ(views[i]->data.Camera->name, layout.views[i].name);
      ASSERT_GE(views[i]->NumDefPts, 2);
      EXPECT_NEAR(views[i]->Pts[0].x, layout.views[i].upperLeft.x, 1e-9);
      EXPECT_NEAR(views[i]->Pts[1].y, layout.views[i].lowerRight.y, 1e-9);
    }
  }
}

TEST_F(SampleModels, DISABLED_WriteTheSheetLayouts) {
  for (const SheetLayout& layout : kLayouts) {
    gEntList->DeleteAll();
    const double w = layout.width, h = layout.height;
    const double left = w - 6.5, right = w - 0.5;
    const Pt3D corners[][2] = {{{0.5, 0.5, 0}, {w - 0.5, 0.5, 0}},   {{w - 0.5, 0.5, 0}, {w - 0.5, h - 0.5, 0}},
                               {{w - 0.5, h - 0.5, 0}, {0.5, h - 0.5, 0}}, {{0.5, h - 0.5, 0}, {0.5, 0.5, 0}},
                               {{left, 0.5, 0}, {left, 2.5, 0}},        {{left, 2.5, 0}, {right, 2.5, 0}},
                               {{left, 1.5, 0}, {right, 1.5, 0}}};
    for (const auto& c : corners) gEntList->Append(LineClass::ConstructFromTwoPoints(c[0], c[1]));
    for (const auto& [at, text] : {std::pair{Pt3D{left + 0.2, 1.85, 0}, "Company Name"},
                                   std::pair{Pt3D{left + 0.2, 0.85, 0}, "Drawing Title"}}) {
      auto* t = new TextClass(at, text);
      t->SetSize(0.25, true);
      gEntList->Append(t);
    }
    for (const LayoutView& v : layout.views) {
      ViewClass camera;
      camera.LookAt(v.eye, {0, 0, 0}, v.up);
      camera.name = v.name;
      const double halfW = (v.lowerRight.x - v.upperLeft.x) / 2, halfH = (v.upperLeft.y - v.lowerRight.y) / 2;
      auto* view = new AuxViewClass(camera, {-halfW, halfH, 0}, {halfW, -halfH, 0});
      const Pt3D frame[2] = {v.upperLeft, v.lowerRight};
      view->AssignPoints(frame, 2);
      view->Header.SetSubType(AuxSubType::kDrawing);
      view->data.ShowFrame = 1;
      gEntList->Append(view);
    }
    ASSERT_EQ(FILE_SaveFile(FileSpec(kLayoutFolder, layout.file), 1, -1), 1) << layout.file;
  }
}

TEST_F(SampleModels, DISABLED_WriteTheBlockSample) {
  AuxViewClass* view = OpenBlockSample();
  ASSERT_NE(view, nullptr);
  view->data.LineStyles[1] = 0;
  ASSERT_TRUE(view->Regenerate());
  SaveFitted(kBlockSample);
}

// The section sample as it is, saved again so that it opens fitted.
TEST_F(SampleModels, DISABLED_WriteTheSectionSampleFitted) {
  FileSpec spec(ZOL_DATA_SOURCE_DIR "/Samples/", kSectionSample);
  ASSERT_EQ(FILE_ReadModel(&spec, 1, kOpenImport), 1);
  SaveFitted(kSectionSample);
}

}  // namespace
