// The PDF document object: its call order as one table of call sequences,
// the names attached files are shown under, the messages of files that
// cannot be written or read, the partial file a lost document leaves, and
// the model-to-page map.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/BmpStream.h"
#include "drafting/PictClass.h"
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
    EXPECT_TRUE(std::filesystem::exists(out));
  }
  EXPECT_FALSE(std::filesystem::exists(out)) << "an unfinished file is removed";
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

}  // namespace
