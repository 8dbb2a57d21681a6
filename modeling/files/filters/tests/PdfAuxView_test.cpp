// Drawing views on a PDF page: what the view shows is flattened onto the
// sheet and drawn where the sheet has it, the view's own entities left as
// they were.
#include <gtest/gtest.h>

#include <cmath>
#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include "drafting/views/tests/ViewFixture.h"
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
  ZolPdfDocument document;
  ASSERT_TRUE(document.BeginDocument(out));
  document.LoadImagesOf({view});
  document.BeginPage(5000, 5000, 1, 0, 0, 0, 0, 0, 0);
  document.DrawEntity(view);
  document.EndPage();
  ASSERT_TRUE(document.EndDocument());

  const zoltest::PdfReader pdf(out);
  const std::vector<Pt3D> points = PdfPathPoints(pdf.Stream(1));
  ASSERT_EQ(points.size(), 2u);
  // Sheet (10, 60) to (50, 20): 40 by 40 inches at 72 points each.
  EXPECT_NEAR(points[1].x - points[0].x, 40 * 72, 1e-3);
  EXPECT_NEAR(points[1].y - points[0].y, -40 * 72, 1e-3);
  EXPECT_EQ(source->Header.Owner, view->Header.EntityId) << "the view's own line stays its";
  EXPECT_EQ(list_.Count(), 2) << "the flattened copies are gone again";
}

}  // namespace
