// Drawing views in whole model files: a view with its content comes back as
// a view that owns its content, and saves back to the same bytes, in each
// record version the file versions write.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "acis/AcisBinding.h"
#include "acis/AcisKernel.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/solids/SolidClass.h"
#include "kernel/Primitives.h"

#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/LineClass.h"
#include "display/view/View.h"
#include "dimensions/DetailDimen.h"
#include "drafting/HatchLibrary.h"
#include "drafting/LinePattern.h"
#include "drafting/PictClass.h"
#include "drafting/views/AuxViewClass.h"
#include "files/GenericClass.h"
#include "files/NativeModel.h"
#include "native_fixture.h"
#include "test_paths.h"
#include "testing/ModelSaveTypes.h"

namespace {

class ViewRecords : public NativeFileTest, public ::testing::WithParamInterface<short> {
 protected:
  // A base view framed on the sheet from (2, 9) to (10, 3), at half scale,
  // with two lines of content and a picture.
  AuxViewClass* AddView() {
    ViewClass camera;
    camera.LookAt({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
    camera.name = "Top";
    auto* view = new AuxViewClass(camera, {-8, 6, 0}, {8, -6, 0});
    const Pt3D frame[2] = {{2, 9, 0}, {10, 3, 0}};
    view->AssignPoints(frame, 2);
    view->Header.SetSubType(AuxSubType::kDrawing);
    view->data.Scale = 0.5;
    view->data.ShowLabel = 1;
    view->data.ShowScale = 1;
    // A picture record inside a section of the text form does not read back
    // (the picture reader's limit): the text form's view has none.
    if (GetParam() == kBinaryType) view->data.Image = new PictClass(40, 80, 120);
    view->SetName("Base");
    gEntList->Append(view);
    for (double y : {-2.0, 2.0}) {
      LineClass* line = LineClass::ConstructFromTwoPoints({-5, y, 0}, {5, y, 0});
      line->Header.Owner = view->Header.EntityId;
      gEntList->Append(line);
      LINK_AddLink(view, line, LINK_AUXVIEW_CHILD, 0, 1);
    }
    return view;
  }
  AuxViewClass* FindView() {
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (auto* view = dynamic_cast<AuxViewClass*>(e->GetEnt())) return view;
    return nullptr;
  }
};

TEST_P(ViewRecords, AViewComesBackWithItsContentAndSavesTheSameBytes) {
  for (short version : {kDefaultSaveVersion, std::int16_t{6}, std::int16_t{5}}) {
    SCOPED_TRACE(version);
    gEntList->DeleteAll();  // the layers stay as the last file left them
    FILE_SetSaveVersion(version);
    AddView();
    ASSERT_EQ(FILE_SaveFile(Spec("one"), GetParam(), kWholeModel), 1);
    ClearDocument();
    FileSpec spec = Spec("one");
    ASSERT_EQ(FILE_ReadModel(&spec, GetParam(), kOpenNewDocument), 1);
    AuxViewClass* view = FindView();
    ASSERT_NE(view, nullptr) << "read as a view, not kept as a generic record";
    EXPECT_EQ(view->data.Scale, 0.5);
    ASSERT_NE(view->data.Camera, nullptr);
    EXPECT_EQ(view->data.Camera->name, "Top");
    EXPECT_EQ(view->data.Image != nullptr, version >= 9 && GetParam() == kBinaryType)
        << "records from version 4 hold the picture";
    zolList content;
    view->ForEachLink(LINK_AUXVIEW_CHILD, &content);
    ASSERT_EQ(content.Count(), 2);
    for (int i = 0; i < content.Count(); ++i)
      EXPECT_EQ(static_cast<EntData*>(content.Get(i))->Header.Owner, view->Header.EntityId);
    ASSERT_EQ(FILE_SaveFile(Spec("two"), GetParam(), kWholeModel), 1);
    EXPECT_EQ(zoltest::ReadFile(Path("two")), zoltest::ReadFile(Path("one")));
  }
}

// A base view of a block: its hidden-line content and its link to the
// block come back from the file, and a rebuild after reading leaves one
// set of content.
TEST_P(ViewRecords, ABaseViewOfASolidRebuildsAfterReading) {
  ASSERT_EQ(KernelStart(), 1);
  std::unique_ptr<AppContext> context;
  if (!globals) {
    context = std::make_unique<AppContext>();
    globals = context.get();
  }
  kern::BodyPtr block;
  ASSERT_TRUE(kern::Block({0, 0, 0}, {10, 6, 4}, block).ok());
  auto* solid = new SolidClass;
  ReplaceAcisEntity(solid, block.release(), 1);
  gEntList->Append(solid);
  ViewClass camera;
  camera.LookAt({40, -30, 50}, {5, 3, 2}, {0, 0, 1});
  auto* view = new AuxViewClass(camera, {-12, 12, 0}, {12, -12, 0});
  const Pt3D frame[2] = {{10, 60, 0}, {50, 20, 0}};
  view->AssignPoints(frame, 2);
  view->Header.SetSubType(AuxSubType::kDrawing);
  view->data.LineStyles = {255, 255, 0, 0, 0};
  view->data.ShowFrame = 1;
  gEntList->Append(view);
  LINK_AddLink(solid, view, LINK_AUXVIEW_PARENT, 0, 1);
  // Hidden edges by object take the hidden line pattern.
  const short hiddenPattern = LinePattern::HiddenIndex;
  LinePattern::HiddenIndex = 2;
  const bool built = view->Regenerate();
  LinePattern::HiddenIndex = hiddenPattern;
  ASSERT_TRUE(built);
  const auto contentOf = [](const AuxViewClass* v) {
    zolList content;
    v->ForEachLink(LINK_AUXVIEW_CHILD, &content);
    return content.Count();
  };
  const int made = contentOf(view);
  ASSERT_GT(made, 0);
  // Set to a folder, the file is also written there to be opened.
  if (const char* folder = std::getenv("ZOL_WRITE_VIEW_FIXTURE")) {
    const char* name = GetParam() == kBinaryType ? "base_view.bin" : "base_view.txt";
    ASSERT_EQ(FILE_SaveFile(FileSpec(folder, name), GetParam(), kWholeModel), 1);
  }
  ASSERT_EQ(FILE_SaveFile(Spec("one"), GetParam(), kWholeModel), 1);
  ClearDocument();
  FileSpec spec = Spec("one");
  ASSERT_EQ(FILE_ReadModel(&spec, GetParam(), kOpenNewDocument), 1);
  AuxViewClass* read = FindView();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(contentOf(read), made);
  EntData* source = nullptr;
  ASSERT_TRUE(LINK_GetPLink(read->Links, LINK_AUXVIEW_PARENT, 1, &source));
  EXPECT_NE(GetAcisEntity(source), nullptr);
  ASSERT_TRUE(read->Regenerate());
  EXPECT_EQ(contentOf(read), made);
  int shown = 0;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    const EntHeader& h = e->GetEnt()->Header;
    if (h.Owner != read->Header.EntityId || h.Deleted) continue;
    ++shown;
    EXPECT_TRUE(h.TestBits(EntBits::kDrawingViewMark, 1));
  }
  EXPECT_EQ(shown, made);
  gEntList->DeleteAll();
  if (context) globals = nullptr;
}

// A view whose record cannot be read whole (here the picture of a text
// file, which the picture reader does not take inside the view's section)
// is kept as the record it is, never as half a view, and the records after
// it are still read.
TEST_F(NativeFileTest, AViewRecordNotReadWholeIsKeptAsItStands) {
  ViewClass camera;
  camera.LookAt({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
  auto* view = new AuxViewClass(camera, {-8, 6, 0}, {8, -6, 0});
  view->data.Image = new PictClass(40, 80, 120);
  gEntList->Append(view);
  gEntList->Append(LineClass::ConstructFromTwoPoints({0, 0, 0}, {1, 0, 0}));
  ASSERT_EQ(FILE_SaveFile(Spec("one"), kTextType, kWholeModel), 1);
  ClearDocument();
  FileSpec spec = Spec("one");
  ASSERT_EQ(FILE_ReadModel(&spec, kTextType, kOpenNewDocument), 1);
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(dynamic_cast<AuxViewClass*>(gEntList->FirstEntity()), nullptr);
  const auto* kept = dynamic_cast<GenericClass*>(gEntList->FirstEntity());
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->SectionKind(), EntKind::kAuxView);
  EXPECT_NE(dynamic_cast<LineClass*>(gEntList->LastEntity()), nullptr);
  const std::string bytes = kept->RecordBytes();
  ASSERT_EQ(FILE_SaveFile(Spec("two"), kTextType, kWholeModel), 1);
  ClearDocument();
  spec = Spec("two");
  ASSERT_EQ(FILE_ReadModel(&spec, kTextType, kOpenNewDocument), 1);
  kept = dynamic_cast<GenericClass*>(gEntList->FirstEntity());
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->RecordBytes(), bytes) << "the record goes on unchanged";
}

// A hatched section and a detail of two blocks come back from the file
// with their content, and a rebuild after reading reuses the hatches and
// leaves one set of content.
TEST_P(ViewRecords, SectionAndDetailViewsRebuildAfterReading) {
  ASSERT_EQ(KernelStart(), 1);
  const HatchPatternDef pattern = gDefaultHatchPattern;
  gDefaultHatchPattern = HatchPatternDef();
  HatchLib_EnsureDefault(nullptr, (std::filesystem::path(ZOL_DATA_SOURCE_DIR) / "Environ" / "XHatch.ini").string());
  std::unique_ptr<AppContext> context;
  if (!globals) {
    context = std::make_unique<AppContext>();
    globals = context.get();
  }
  ViewClass camera;
  camera.LookAt({15, 5, 100}, {15, 5, 0}, {0, 1, 0});
  auto* parent = new AuxViewClass(camera, {-20, 20, 0}, {20, -20, 0});
  const Pt3D frame[2] = {{10, 60, 0}, {50, 20, 0}};
  parent->AssignPoints(frame, 2);
  parent->Header.SetSubType(AuxSubType::kDrawing);
  parent->data.LineStyles = {255, 255, 0, 0, 0};
  parent->data.ShowFrame = 1;
  gEntList->Append(parent);
  for (double x : {0.0, 20.0}) {
    kern::BodyPtr block;
    ASSERT_TRUE(kern::Block({x, 0, 0}, {x + 10, 10, 10}, block).ok());
    auto* solid = new SolidClass;
    ReplaceAcisEntity(solid, block.release(), 1);
    gEntList->Append(solid);
    LINK_AddLink(solid, parent, LINK_AUXVIEW_PARENT, 0, 1);
  }
  auto* section = static_cast<AuxViewClass*>(parent->CopyAs(Xform3D(), AuxSubType::kSection));
  const Pt3D points[4] = {{60, 60, 0}, {100, 20, 0}, {-5, 5, 0}, {40, 5, 0}};
  section->AssignPoints(points, 4);
  section->data.CutOrientation = 1;
  section->data.HatchSection = 1;
  section->data.ShowFrame = 1;
  gEntList->Append(section);
  LINK_AddLink(parent, section, LINK_AUXVIEW_PARENT, 0, 1);
  // Both views fit themselves to their content on the sheet, seen from above.
  ViewClass sheet;
  sheet.LookAt({50, 40, 100}, {50, 40, 0}, {0, 1, 0});
  ViewClass* const window = gWinView;
  gWinView = &sheet;
  parent->data.AutoFit = 1;
  section->data.AutoFit = 1;
  // A detail of the second block's corner at twice the scale.
  auto* detail = static_cast<AuxViewClass*>(parent->CopyAs(Xform3D(), AuxSubType::kDetail));
  const Pt3D detailFrame[4] = {{60, 10, 0}, {100, -30, 0}, {30, 10, 0}, {34, 10, 0}};
  detail->AssignPoints(detailFrame, 4);
  detail->data.Scale = 2;
  detail->data.ShowFrame = 1;
  gEntList->Append(detail);
  LINK_AddLink(parent, detail, LINK_AUXVIEW_PARENT, 0, 1);
  auto* circle = new DetailDimen;
  circle->AssignPoints(detailFrame + 2, 2);
  gEntList->Append(circle);
  LINK_AddLink(circle, detail, LINK_AUXVIEW_DIMENSION, 0, 1);
  detail->data.AutoFit = 1;
  const bool built = parent->Regenerate() && section->Regenerate() && detail->Regenerate();
  gWinView = window;
  ASSERT_TRUE(built);
  const auto detailContent = [](const AuxViewClass* v) {
    zolList list;
    v->ForEachLink(LINK_AUXVIEW_CHILD, &list);
    return list.Count();
  };
  const int clipped = detailContent(detail);
  ASSERT_GT(clipped, 0);
  const auto linked = [](const AuxViewClass* v, std::uint8_t kind) {
    zolList list;
    v->ForEachLink(kind, &list);
    return list.Count();
  };
  const int content = linked(section, LINK_AUXVIEW_CHILD);
  ASSERT_GT(content, 0);
  ASSERT_EQ(linked(section, LINK_AUXVIEW_VIEWDEPEND), 2) << "a hatch per block";
  if (const char* folder = std::getenv("ZOL_WRITE_VIEW_FIXTURE")) {
    const char* name = GetParam() == kBinaryType ? "section_view.bin" : "section_view.txt";
    ASSERT_EQ(FILE_SaveFile(FileSpec(folder, name), GetParam(), kWholeModel), 1);
  }
  ASSERT_EQ(FILE_SaveFile(Spec("one"), GetParam(), kWholeModel), 1);
  ClearDocument();
  FileSpec spec = Spec("one");
  ASSERT_EQ(FILE_ReadModel(&spec, GetParam(), kOpenNewDocument), 1);
  AuxViewClass* read = nullptr;
  AuxViewClass* readDetail = nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (auto* v = dynamic_cast<AuxViewClass*>(e->GetEnt())) {
      if (v->Header.SubType == AuxSubType::kSection) read = v;
      if (v->Header.SubType == AuxSubType::kDetail) readDetail = v;
    }
  ASSERT_NE(read, nullptr);
  ASSERT_NE(readDetail, nullptr);
  ASSERT_TRUE(readDetail->Regenerate());
  EXPECT_EQ(detailContent(readDetail), clipped);
  EXPECT_EQ(linked(read, LINK_AUXVIEW_CHILD), content);
  zolList hatches;
  read->ForEachLink(LINK_AUXVIEW_VIEWDEPEND, &hatches);
  ASSERT_EQ(hatches.Count(), 2);
  ASSERT_TRUE(read->Regenerate());
  EXPECT_EQ(linked(read, LINK_AUXVIEW_CHILD), content);
  zolList after;
  read->ForEachLink(LINK_AUXVIEW_VIEWDEPEND, &after);
  ASSERT_EQ(after.Count(), 2);
  EXPECT_EQ(after.Get(0), hatches.Get(0)) << "the hatches read are reused";
  EXPECT_EQ(after.Get(1), hatches.Get(1));
  EXPECT_GT(static_cast<EntData*>(after.Get(0))->NumDispPts, 0) << "hatched";
  gDefaultHatchPattern = pattern;
  gEntList->DeleteAll();
  if (context) globals = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Forms, ViewRecords, ::testing::Values(kBinaryType, kTextType),
                         [](const auto& info) { return std::string(info.param == kBinaryType ? "Binary" : "Text"); });

}  // namespace
