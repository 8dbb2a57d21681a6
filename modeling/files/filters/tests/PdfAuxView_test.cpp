// Drawing views on a PDF page: what the view shows is flattened onto the
// sheet and drawn where the sheet has it, the view's own entities left as
// they were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/SheetViews.h"
#include "dimensions/DimCreation.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/DimenClass.h"
#include "dimensions/GDTDim.h"
#include "drafting/AttributeClass.h"
#include "drafting/AttributeLinks.h"
#include "drafting/bom/BomSeams.h"
#include "drafting/bom/BomTable.h"
#include "cad_entities/core/LayerClass.h"
#include "drafting/TextClass.h"
#include "drafting/views/ActiveView.h"
#include "drafting/views/tests/ViewFixture.h"
#include "undo/UndoManager.h"
#include "files/filters/PdfWriter.h"
#include "files/filters/ZolPdfDocument.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/filters/tests/pdf_reader.h"

namespace {

class PdfAuxViewTest : public SheetFixture {
 protected:
  void TearDown() override {
    PdfResetState();
    SheetFixture::TearDown();
  }
  // The view alone on a square page of the side given, the sheet's origin
  // offset into the page; false when the file was not written.
  // Sheet entities given are drawn after the view.
  bool WriteViewPage(AuxViewClass* view, const std::string& out, double side, double offset,
                     const std::vector<EntData*>& onSheet = {}) {
    ZolPdfDocument document;
    if (!document.BeginDocument(out)) return false;
    document.LoadImagesOf({view});
    document.BeginPage(side, side, 1, offset, offset, 0, 0, 0, 0);
    document.DrawEntity(view);
    for (EntData* e : onSheet) document.DrawEntity(e);
    document.EndPage();
    return document.EndDocument();
  }
  zoltest::TempFolder folder{"pdfauxview"};
};

// The points of the "m" and "l" operators of a content stream, in order.
std::vector<Pt3D> PdfPathPoints(const std::string& content) {
  std::vector<Pt3D> points;
  std::istringstream in(content);
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 2 || (line.back() != 'm' && line.back() != 'l') || line[line.size() - 2] != ' ') continue;
    Pt3D p{};
    const auto x = std::from_chars(line.c_str(), line.c_str() + line.size(), p.x);
    std::from_chars(x.ptr + 1, line.c_str() + line.size(), p.y);
    points.push_back(p);
  }
  return points;
}

TEST_F(PdfAuxViewTest, TheViewsContentIsDrawnWhereTheSheetShowsIt) {
  AuxViewClass* view = AddView(1.0);
  LineClass* source = AddContent(view, {-20, 20, 3}, {20, -20, 3});
  const std::string out = folder.File("view.pdf");
  ASSERT_TRUE(WriteViewPage(view, out, 5000, 0));

  const zoltest::PdfReader pdf(out);
  const std::vector<Pt3D> points = PdfPathPoints(pdf.Stream(1));
  ASSERT_EQ(points.size(), 2u);
  // Sheet (10, 60) to (50, 20): 40 by 40 inches at 72 points each.
  EXPECT_NEAR(points[1].x - points[0].x, 40 * 72, 1e-3);
  EXPECT_NEAR(points[1].y - points[0].y, -40 * 72, 1e-3);
  EXPECT_EQ(source->Header.Owner, view->Header.EntityId) << "the view's own line stays its";
  EXPECT_EQ(list_.Count(), 2) << "the flattened copies are gone again";
}

// The words pdftotext finds on the page and their boxes' widths and
// heights, in points.
struct PdfWord {
  std::string text;
  double width, height;
};
std::vector<PdfWord> PdfWords(const std::string& pdf, const std::string& dir) {
  const std::string file = dir + "words.html";
  if (std::system(("pdftotext -bbox '" + pdf + "' '" + file + "'").c_str()) != 0) return {};
  const std::string page = zoltest::ReadBytes(file);
  std::vector<PdfWord> words;
  for (std::size_t at = page.find("<word "); at != std::string::npos; at = page.find("<word ", at + 1)) {
    // pdftotext writes numbers with a full stop whatever the locale.
    auto value = [&](const char* key) {
      const std::size_t found = page.find(key, at);
      double v = 0;
      if (found != std::string::npos) {
        const char* begin = page.c_str() + found + std::strlen(key);
        std::from_chars(begin, page.c_str() + page.size(), v);
      }
      return v;
    };
    const std::size_t open = page.find('>', at), close = page.find("</word>", at);
    if (open == std::string::npos || close == std::string::npos) break;
    words.push_back({page.substr(open + 1, close - open - 1), value("xMax=\"") - value("xMin=\""),
                     value("yMax=\"") - value("yMin=\"")});
  }
  return words;
}

// A section view's label prints with its scale after it, as every view's
// label does and as the frame on screen shows it.
TEST_F(PdfAuxViewTest, ViewLabelsPrintWithTheirScale) {
  if (!zoltest::HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
  const struct {
    std::uint8_t subtype;
    const char* name;
    double scale;
    std::vector<std::string> words;
  } cases[] = {
      {AuxSubType::kSection, "Section A-A", 0.5, {"Section", "A-A", "(1:2)"}},
      {AuxSubType::kDetail, "Detail B", 2.0, {"Detail", "B", "(2:1)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AuxViewClass* view = AddView(c.scale);
    view->Header.SetSubType(c.subtype);
    view->SetName(c.name);
    view->data.ShowLabel = 1;
    view->data.ShowScale = 1;
    const std::string out = folder.File("label.pdf");
    ASSERT_TRUE(WriteViewPage(view, out, 10000, 5000));
    std::vector<std::string> words;
    for (const PdfWord& w : PdfWords(out, folder.File(""))) words.push_back(w.text);
    EXPECT_EQ(words, c.words);
    list_.DeleteAll();
  }
}

// A dimension and a tolerance frame made in a view show the sheet's sizes
// whatever the view's scale; the page shows them at those sizes too.
TEST_F(PdfAuxViewTest, DimensionsInAScaledViewKeepTheirSheetSizesOnThePage) {
  if (!zoltest::HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
  CPClass plane(0);
  CPClass* savedPlane = gWorkPlane;
  gWorkPlane = &plane;
  UndoManager undo;
  gUndo = &undo;
  LoadDimensionDefaultsFrom(nullptr);
  // Per scale, the words of the page in the order drawn.
  std::vector<std::vector<PdfWord>> pages;
  for (const double scale : {1.0, 0.5, 2.0}) {
    SCOPED_TRACE(scale);
    AuxViewClass* view = AddView(scale);
    view->FitCameraToFrame();
    view->SetActive(1);
    SwitchViewContext(1);
    {
      // Entered as a click on it does: the sheet redrawn meanwhile.
      const CurrentViewScope sheet(&window_);
      context_.Printing = 1;
      RedrawAuxViews(31);
      context_.Printing = 0;
    }
    const Pt3D ends[2] = {{-4, 0, 0}, {4, 0, 0}};
    DimenClass* dimension = CreateLinearDim(77, true, ends, 2, 0);
    ASSERT_NE(dimension, nullptr);
    // A frame as the tolerance tool makes it: its sizes follow the view's
    // scale when its making is recorded.
    auto* frame = new GDTDim;
    frame->SetToleranceType(frame->FrameData->ToleranceType);
    frame->FrameData->Value = 0.125;
    const Pt3D leader[2] = {{-2, -2, 0}, {-1, -1, 0}};
    frame->AssignPoints(leader, 2);
    ASSERT_TRUE(AppendNewDimension(frame));
    FollowDrawingScale(frame, scale, true);
    frame->Regenerate();
    // Drawn at the view's scale, the sizes are the sheet's.
    EXPECT_NEAR(dimension->GetLength(&DimStyle::FontHeight, true) * scale, DefaultDimStyle.FontHeight, 1e-9);
    AuxViewClass::DeactivateAll();
    const std::string out = folder.File("dimension.pdf");
    // A page large enough for wherever the view puts its content.
    ASSERT_TRUE(WriteViewPage(view, out, 10000, 5000));
    pages.push_back(PdfWords(out, folder.File("")));
    ASSERT_GE(pages.back().size(), 2u) << "the dimension's value and the frame's tolerance";
    list_.DeleteAll();
  }
  undo.ClearAll();
  gUndo = nullptr;
  gWorkPlane = savedPlane;
  // Every text's box on the page is as large in every view.
  for (std::size_t p = 1; p < pages.size(); ++p) {
    ASSERT_EQ(pages[p].size(), pages[0].size());
    for (std::size_t w = 0; w < pages[0].size(); ++w) {
      SCOPED_TRACE(pages[0][w].text);
      EXPECT_EQ(pages[p][w].text, pages[0][w].text);
      EXPECT_NEAR(pages[p][w].height, pages[0][w].height, pages[0][w].height * 0.02);
      EXPECT_NEAR(pages[p][w].width, pages[0][w].width, pages[0][w].width * 0.02);
    }
  }
}

// A text placed in a view, as the text tool makes it there (its height in
// the view's units, so that the view shows it at the height asked for),
// prints as high as a text of that height on the sheet, in a view of every
// scale and of every kind of content.
TEST_F(PdfAuxViewTest, ATextInAScaledViewPrintsAtItsSheetHeight) {
  if (!zoltest::HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
  constexpr double kHeight = 0.25;
  for (const std::int16_t pass2 : {std::int16_t{0}, std::int16_t{17}}) {
    for (const double scale : {1.0, 0.5, 2.0}) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << ", picture pass " << pass2);
      AuxViewClass* view = AddView(scale);
      view->data.Pass2Mode = pass2;
      view->FitCameraToFrame();
      auto* note = new TextClass(Pt3D(-5, 0, 0), "VIEWNOTE");
      note->SetSize(kHeight / scale, true);
      note->Header.Owner = view->Header.EntityId;
      list_.Append(note);
      LINK_AddLink(view, note, LINK_AUXVIEW_VIEWDEPEND, 0, 1);
      note->Regenerate();
      auto* sheet = new TextClass(Pt3D(60, 10, 0), "SHEETNOTE");
      sheet->SetSize(kHeight, true);
      list_.Append(sheet);
      sheet->Regenerate();
      const std::string out = folder.File("text.pdf");
      // A page large enough for wherever the window puts the sheet.
      ASSERT_TRUE(WriteViewPage(view, out, 10000, 5000, {sheet}));
      const std::vector<PdfWord> words = PdfWords(out, folder.File(""));
      const PdfWord* inView = nullptr;
      const PdfWord* onSheet = nullptr;
      for (const PdfWord& w : words) (w.text == "VIEWNOTE" ? inView : onSheet) = &w;
      ASSERT_NE(inView, nullptr) << "the view's text is on the page";
      ASSERT_NE(onSheet, nullptr);
      EXPECT_NEAR(inView->height, onSheet->height, onSheet->height * 0.02);
      list_.DeleteAll();
    }
  }
}

// A parts list placed near the right edge of a 17 by 11 sheet, its text
// height 0.2: on the page its texts stand as high as a 0.2 text of the sheet.
TEST_F(PdfAuxViewTest, ABomTablePrintsAtTheTextHeightAskedFor) {
  if (!zoltest::HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
  LayerClass layers(true, false);
  LayerClass* savedLayers = gLayers;
  gLayers = &layers;
  const LayerId sheetLayer = gLayers->CreateLayer("Title Block 1", kRootLayer, false, 1);
  const Pt3D corners[] = {{0.5, 0.5, 0}, {16.5, 0.5, 0}, {16.5, 10.5, 0}, {0.5, 10.5, 0}};
  for (int i = 0; i < 4; ++i) AddLine(corners[i], corners[(i + 1) % 4])->Header.LayerId = sheetLayer;
  AttributeClass templ;
  templ.SetSetName("Parts List");
  for (const char* name : {"Part Number", "Description", "Qty", "Unit Weight"}) templ.AddItem(name, AttrType::kString);
  LineClass* part = AddLine({2, 2, 0}, {4, 2, 0});
  auto* set = static_cast<AttributeClass*>(templ.Copy(Xform3D().SetIdentity()));
  set->SetItemText(1, "BRACKET");
  list_.Append(set);
  LINK_AddLink(part, set, LINK_ATT_BOM, 0, LinkFlag::kDependency);
  std::vector<EntData*> made;
  BomSettings settings;
  settings.textHeight = 0.2;
  ASSERT_NE(CreateBomTable(templ, {14, 9, 0}, settings, &made), nullptr);
  auto* reference = new TextClass(Pt3D(2, 6, 0), "REFERENCE");
  reference->SetSize(0.2, true);
  reference->Regenerate();
  made.push_back(reference);
  const std::string out = folder.File("bom.pdf");
  ZolPdfDocument document;
  ASSERT_TRUE(document.BeginDocument(out));
  document.BeginPage(10000, 10000, 1, 5000, 5000, 0, 0, 0, 0);
  for (EntData* e : made) document.DrawEntity(e);
  document.EndPage();
  ASSERT_TRUE(document.EndDocument());
  for (EntData* e : made) delete e;
  gLayers = savedLayers;
  const std::vector<PdfWord> words = PdfWords(out, folder.File(""));
  const PdfWord* cell = nullptr;
  const PdfWord* sheet = nullptr;
  for (const PdfWord& w : words) {
    if (w.text == "BRACKET") cell = &w;
    if (w.text == "REFERENCE") sheet = &w;
  }
  ASSERT_NE(cell, nullptr);
  ASSERT_NE(sheet, nullptr);
  EXPECT_NEAR(cell->height, sheet->height, sheet->height * 0.02);
}

}  // namespace
