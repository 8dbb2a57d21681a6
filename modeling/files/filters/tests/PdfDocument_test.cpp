// The PDF document object: its call order as one table of call sequences,
// the names attached files are shown under, the messages of files that
// cannot be written or read, the partial file a lost document leaves, and
// the model-to-page map.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <charconv>
#include <filesystem>
#include <sstream>
#include <functional>
#include <string>
#include <vector>

#include "base/BmpStream.h"
#include "drafting/LinePattern.h"
#include "drafting/PictClass.h"
#include "drafting/TextClass.h"
#include "files/filters/ZolPdfDocument.h"
#include "files/filters/tests/pdf_export_fixture.h"
#include "files/filters/tests/pdf_reader.h"

namespace {

class PdfDocumentTest : public PdfExportFixture {
 protected:
  void SetUp() override {
    PdfExportFixture::SetUp();
    out = dir + "doc.pdf";
  }
  std::string out;
};

enum Call { kBegin, kAttach, kImage, kPage, kDraw, kEndPage, kEnd };

TEST_F(PdfDocumentTest, CallsOutOfOrderThrowTheirTexts) {
  const std::string jpeg = dir + "im.jpg";
  {
    BmpPicture bitmap;
    bitmap.width = bitmap.height = 2;
    bitmap.pixels.assign(4, 0xFFFFFFu);
    ASSERT_TRUE(SaveBitmapToImageFile(jpeg.c_str(), bitmap));
  }
  const std::string file = dir + "a.txt";
  zoltest::WriteFile(file, "a");
  struct Case {
    std::vector<Call> calls;  // the last one is the call tested
    const char* thrown;       // null: allowed
  };
  const Case cases[] = {
      {{kAttach}, ZolPdfDocument::kAttachOrderText},
      {{kImage}, ZolPdfDocument::kImageOrderText},
      {{kPage}, ZolPdfDocument::kPageOrderText},
      {{kDraw}, ZolPdfDocument::kDrawOrderText},
      {{kEndPage}, ZolPdfDocument::kEndPageOrderText},
      {{kEnd}, ZolPdfDocument::kEndNoDocumentText},
      {{kBegin, kBegin}, ZolPdfDocument::kTwiceText},
      {{kBegin, kAttach, kAttach}, nullptr},
      {{kBegin, kDraw}, ZolPdfDocument::kDrawOrderText},
      {{kBegin, kEndPage}, ZolPdfDocument::kEndPageOrderText},
      {{kBegin, kEnd}, ZolPdfDocument::kEndNoPageText},
      {{kBegin, kImage, kAttach}, ZolPdfDocument::kAttachOrderText},
      {{kBegin, kImage, kImage, kPage}, nullptr},
      {{kBegin, kImage, kEnd}, ZolPdfDocument::kEndNoPageText},
      {{kBegin, kPage, kImage}, ZolPdfDocument::kImageOrderText},
      {{kBegin, kPage, kAttach}, ZolPdfDocument::kAttachOrderText},
      {{kBegin, kPage, kPage}, ZolPdfDocument::kPageOrderText},
      {{kBegin, kPage, kBegin}, ZolPdfDocument::kTwiceText},
      {{kBegin, kPage, kDraw, kDraw}, nullptr},
      {{kBegin, kPage, kEnd}, ZolPdfDocument::kEndInPageText},
      {{kBegin, kPage, kEndPage, kDraw}, ZolPdfDocument::kDrawOrderText},
      {{kBegin, kPage, kEndPage, kEndPage}, ZolPdfDocument::kEndPageOrderText},
      {{kBegin, kPage, kEndPage, kImage}, ZolPdfDocument::kImageOrderText},
      {{kBegin, kPage, kEndPage, kPage, kEndPage, kEnd}, nullptr},
      {{kBegin, kPage, kEndPage, kEnd, kEnd}, ZolPdfDocument::kEndNoDocumentText},
      {{kBegin, kPage, kEndPage, kEnd, kBegin}, nullptr},
  };
  EntData* line = Line({0, 0, 0}, {1, 1, 0});
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    ZolPdfDocument document;
    const std::vector<Call>& calls = cases[i].calls;
    for (std::size_t k = 0; k < calls.size(); ++k) {
      const bool last = k + 1 == calls.size();
      const std::function<void()> run = [&] {
        switch (calls[k]) {
          case kBegin: ASSERT_TRUE(document.BeginDocument(out)); break;
          case kAttach: EXPECT_TRUE(document.AttachFile(file, "Attached file", "")); break;
          case kImage: EXPECT_GT(document.LoadImage(jpeg, 2, 2, line), 0); break;
          case kPage: document.BeginPage(100, 100, 1, 0, 0, 0, 0, 0, 0); break;
          case kDraw: document.DrawEntity(line); break;
          case kEndPage: document.EndPage(); break;
          case kEnd: EXPECT_TRUE(document.EndDocument()); break;
        }
      };
      if (!last) {
        ASSERT_NO_THROW(run());
        continue;
      }
      try {
        run();
        EXPECT_EQ(cases[i].thrown, nullptr) << "the call was refused with no text";
      } catch (const char* text) {
        ASSERT_NE(cases[i].thrown, nullptr) << text;
        EXPECT_STREQ(text, cases[i].thrown);
      }
    }
  }
  EXPECT_NE(std::string(ZolPdfDocument::kTwiceText).find("twise"), std::string::npos);
  EXPECT_EQ(std::string(ZolPdfDocument::kEndNoDocumentText).back(), ' ');
}

TEST_F(PdfDocumentTest, AttachedFilesAreNamedAfterTheirPath) {
  std::filesystem::create_directories(dir + "sub");
  const struct {
    std::string path, name, shown;
  } cases[] = {
      {dir + "C:\\a\\b.pn", "", "b.pn"},
      // A drive colon counts only where no folder separator is found.
      {dir + "d:x.txt", "", "d:x.txt"},
      {dir + "sub/plain.txt", "", "plain.txt"},
      {dir + "sub/plain.txt", "Given (1).zol", "Given \\(1\\).zol"},
  };
  ZolPdfDocument document;
  ASSERT_TRUE(document.BeginDocument(out));
  for (const auto& c : cases) {
    zoltest::WriteFile(c.path, "bytes");
    EXPECT_TRUE(document.AttachFile(c.path, "Attached file", c.name));
  }
  EXPECT_FALSE(document.AttachFile(dir + "missing.txt", "Attached file", ""));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Can't load file: '" + dir + "missing.txt'");
  document.BeginPage(10, 10, 1, 0, 0, 0, 0, 0, 0);
  document.EndPage();
  ASSERT_TRUE(document.EndDocument());
  const zoltest::PdfReader pdf(out);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_NE(pdf.Object(static_cast<int>(4 * i + 2)).find("/F(" + cases[i].shown + ")"), std::string::npos)
        << pdf.Object(static_cast<int>(4 * i + 2));
  EXPECT_NE(pdf.Object(3).find("/Params<</Size 5\n/ModDate (D:" + FileModTimeText(cases[0].path) + ")"),
            std::string::npos);
  EXPECT_EQ(FileModTimeText(cases[0].path).size(), 14u);
}

TEST_F(PdfDocumentTest, AFileThatCannotBeCreatedIsShownAndALostDocumentLeavesNoFile) {
  {
    ZolPdfDocument document;
    EXPECT_FALSE(document.BeginDocument(dir + "no/folder/x.pdf"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Cannot open file for writing");
    ASSERT_TRUE(document.BeginDocument(out)) << "the document stays closed and can begin again";
    document.BeginPage(10, 10, 1, 0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(std::filesystem::exists(out)) << "the file takes its name only once it is complete";
  }
  EXPECT_FALSE(std::filesystem::exists(out)) << "an unfinished file is dropped";
  EXPECT_FALSE(PdfFileOpen());
}

TEST_F(PdfDocumentTest, ModelPointsMapThroughTheViewOriginScaleAndOffset) {
  Line({-2, -1, 0}, {3, 4, 0});
  ZolPdfDocument document;
  ASSERT_TRUE(document.BeginDocument(out));
  document.SetOriginFromView();
  document.BeginPage(600, 600, 0.5, 7, 9, 0, 0, 0, 0);
  Pt3D corner{-2, -1, 0}, far{3, 4, 0};
  document.ModelToPage(corner);
  document.ModelToPage(far);
  EXPECT_NEAR(corner.x, 7, 1e-4);
  EXPECT_NEAR(corner.y, 9, 1e-4);
  EXPECT_NEAR(far.x, 7 + 5 * 72 * 0.5, 1e-3);
  EXPECT_NEAR(far.y, 9 + 5 * 72 * 0.5, 1e-3);
  document.EndPage();
  EXPECT_EQ(document.Scale(), 1) << "the page's end puts the scale back";
  ASSERT_TRUE(document.EndDocument());
}

int PdfCount(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The content of one page that draws the entity, at scale 1 from an origin
// at the model's (0, 0).
class PdfDrawingTest : public PdfDocumentTest {
 protected:
  std::string Draw(EntData* entity) {
    PdfResetState();
    ZolPdfDocument document;
    EXPECT_TRUE(document.BeginDocument(out));
    document.BeginPage(1000, 1000, 1, 0, 0, 0, 0, 0, 0);
    document.DrawEntity(entity);
    document.EndPage();
    EXPECT_TRUE(document.EndDocument());
    const zoltest::PdfReader pdf(out);
    const std::string content = pdf.Stream(1);
    return content.substr(content.find('\n') + 1);  // after the margin's translation
  }
  std::uint8_t Pattern(const char* name, std::vector<double> dashes) {
    EXPECT_EQ(LinePattern::Add(name, "", static_cast<int>(dashes.size()), dashes.data()), 1);
    return static_cast<std::uint8_t>(LinePattern::Count() - 1);
  }
};

TEST_F(PdfDrawingTest, LinesDrawTheirRunsSegmentsDashesAndArrows) {
  EntData* run = Line({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(Draw(run), "0.000000 0.000000 0.000000 RG\n0.000000 0.000000 0.000000 rg\n0.020000 w\nq\n"
                       "0.000000 0.000000 m\n72.000000 0.000000 l\nS\nQ\n");

  const Pt3D four[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  run->AssignPoints(four, 4);
  run->Header.SubType = 2;
  EXPECT_EQ(PdfCount(Draw(run), " m\n"), 2);
  EXPECT_EQ(PdfCount(Draw(run), "S\n"), 2);
  run->Header.SubType = 5;
  EXPECT_EQ(PdfCount(Draw(run), " m\n"), 0) << "other subtypes draw nothing";
  run->Header.SubType = 1;
  run->AssignPoints(four, 2);

  // 0.1 inch dashes at a pen width of 1 are 5 points long: an inch holds
  // seven dashes and a cut eighth one.
  run->Header.Pen.Pattern = Pattern("PdfDash", {0.1, -0.1});
  const std::string dashed = Draw(run);
  EXPECT_EQ(PdfCount(dashed, " m\n"), 8) << dashed;
  EXPECT_NE(dashed.find("5.000000 0.000000 l\nS\n10.000000 0.000000 m\n"), std::string::npos);
  EXPECT_NE(dashed.find("72.000000 0.000000 l\nS\nQ\n"), std::string::npos) << "the last dash ends on the end";

  run->Header.Pen.Pattern = Pattern("PdfFine", {1e-9, -1e-9});
  EXPECT_EQ(PdfCount(Draw(run), " m\n"), 1) << "too many periods: only the move is left";
  run->Header.Pen.Pattern = Pattern("PdfDots", {0, -0.2});
  EXPECT_EQ(PdfCount(Draw(run), " re\n"), 8) << "dots every 10 points from 0 to 70";

  run->Header.Pen.Pattern = 0;
  run->Header.Pen.SetFlag2(true);
  const std::string arrow = Draw(run);
  EXPECT_EQ(PdfCount(arrow, "\nB\n"), 1) << arrow;
  EXPECT_NE(arrow.find("0.000000 0.000000 m\n18.000000 3.600000 l\n18.000000 -3.600000 l\n"), std::string::npos)
      << "a filled head at the start, as long and wide as the pen's arrow";
}

TEST_F(PdfDrawingTest, TextsPickFontSizeRotationAndCodePage) {
  const Pt3D at{1, 1, 0};
  EntData* entity = nullptr;
  ASSERT_EQ(EntApi::NewText(&at, &entity), EntApi::kDone);
  std::unique_ptr<EntData> owned(entity);
  auto* text = dynamic_cast<TextClass*>(entity);
  text->SetText(std::string(5000, 'x'));
  text->SetSize(0.25, true);
  text->SetStyleBits(1);
  std::string content = Draw(entity);
  const std::string held(TextClass::kLongTextMax, 'x');
  EXPECT_NE(content.find("BT\n/F62 18.000000 Tf\n72.000 72.000 Td\n(" + held + ") Tj\nET\nQ\n"), std::string::npos)
      << "Helvetica bold for a face not in the table; the page draws all the text holds";
  text->SetText("\xD0\xA8");
  text->SetAngle(90);
  const char* saved = std::getenv("LC_ALL");
  const std::string previous = saved ? saved : "";
  setenv("LC_ALL", "ru_RU.UTF-8", 1);
  content = Draw(entity);
  const zoltest::PdfReader pdf(out);
  if (previous.empty()) unsetenv("LC_ALL");
  else setenv("LC_ALL", previous.c_str(), 1);
  EXPECT_NE(content.find("1 0 0 1 72.000000 72.000000 cm\n0.000000 1.000000 -1.000000 0.000000 0 0 cm\n"),
            std::string::npos)
      << content;
  EXPECT_NE(content.find("0.000 0.000 Td\n(\xD8) Tj"), std::string::npos) << "Ш as its code page 1251 byte";
  EXPECT_NE(pdf.Object(4).find("/Encoding 325 0 R"), std::string::npos) << "the Cyrillic encoding";

  // A text whose own axes are turned (as a dimension's text in a turned
  // drawing view) is written along its baseline, its angle added.
  text->SetText("x");
  text->SetAngle(0);
  text->Header.SubType = TextClass::kFixed;
  text->Own.XAxis = {0, 1, 0};
  text->Own.YAxis = {-1, 0, 0};
  content = Draw(entity);
  EXPECT_NE(content.find("0.000000 1.000000 -1.000000 0.000000 0 0 cm\n"), std::string::npos) << content;
  text->SetAngle(90);
  content = Draw(entity);
  EXPECT_NE(content.find("-1.000000 0.000000 -0.000000 -1.000000 0 0 cm\n"), std::string::npos) << content;
}

TEST_F(PdfDrawingTest, CurvesBecomeCubicSpansThatKeepCornersAndFollowArcs) {
  const auto spans = [this](const std::vector<Pt3D>& points) {
    PdfResetState();
    EXPECT_EQ(PdfBeginFile(out.c_str()), 1);
    PdfBeginPageStream(1000, 1000);
    PdfSplineThrough(points);
    PdfEndPageStream();
    EXPECT_TRUE(PdfEndFile());
    std::istringstream in(zoltest::PdfReader(out).Stream(1));
    std::vector<std::array<double, 6>> found;
    std::string line;
    // The numbers are read in the C form whatever the test's locale.
    while (std::getline(in, line)) {
      if (line.size() < 2 || line.compare(line.size() - 2, 2, " c") != 0) continue;
      std::array<double, 6> v{};
      const char* at = line.c_str();
      for (double& value : v) {
        const auto read = std::from_chars(at, line.c_str() + line.size(), value);
        at = read.ptr + 1;
      }
      found.push_back(v);
    }
    return found;
  };
  std::vector<Pt3D> circle;
  for (int i = 0; i <= 16; ++i)
    circle.push_back({500 + 100 * std::cos(i * M_PI / 8), 500 + 100 * std::sin(i * M_PI / 8), 0});
  circle.back() = circle.front();
  const auto arcs = spans(circle);
  ASSERT_EQ(arcs.size(), 16u);
  Pt3D from = circle[0];
  for (const auto& c : arcs) {
    // The span's middle, against the chord's middle 1.9 points inside.
    const double x = (from.x + 3 * c[0] + 3 * c[2] + c[4]) / 8, y = (from.y + 3 * c[1] + 3 * c[3] + c[5]) / 8;
    EXPECT_NEAR(std::hypot(x - 500, y - 500), 100, 0.05);
    from = {c[4], c[5], 0};
  }
  const auto corner = spans({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
  ASSERT_EQ(corner.size(), 2u);
  EXPECT_NEAR(corner[0][1], 0, 1e-9) << "the first span stays on its edge";
  EXPECT_NEAR(corner[0][3], 0, 1e-9);
  EXPECT_NEAR(corner[1][0], 100, 1e-9);
  EXPECT_NEAR(corner[1][2], 100, 1e-9);
}

}  // namespace
