// The fonts a PDF declares: which font a face and style pick, the width
// tables, the encodings the fonts name and the code pages texts are
// converted to.
#include <gtest/gtest.h>

#include <string>

#include "files/filters/PdfFonts.h"
#include "files/filters/PdfWriter.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/filters/tests/pdf_reader.h"

namespace {

// Each row runs the whole chain: face and style give a code, the code a resource number, the
// resource its base name. An unknown face falls back to Helvetica in the style asked for, and the
// match minds case, so "arial" bold ends at Helvetica-Bold. Algerian bold italic still gives plain
// Algerian.
TEST(PdfFontChoice, FaceAndStylePickTheFont) {
  struct Case {
    const char* face;
    int style;  // 0 regular, 1 bold, 2 italic, 3 bold italic
    const char* font;
  };
  const Case cases[] = {
      {"Arial", 1, "Arial-Bold"},           {"Arial", 3, "Arial-BoldItalic"},
      {"Arial", 2, "Arial-Italic"},         {"Times", 0, "Times-Roman"},
      {"Times", 1, "Times-Bold"},           {"Verdana", 2, "Verdana-Italic"},
      {"Verdana", 3, "Verdana-BoldItalic"}, {"Algerian", 3, "Algerian"},
      {"Courier", 0, "Courier"},            {"Book Antiqua", 0, "BookAntiqua"},
      {"No Such Face", 0, "Helvetica"},     {"arial", 1, "Helvetica-Bold"},
      {"No Such Face", 3, "Helvetica-BoldOblique"}, {"No Such Face", 2, "Helvetica-Oblique"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(PdfFontBaseName(PdfFontResource(PdfFontCodeFor(c.face, c.style))), c.font)
        << c.face << " style " << c.style;
  EXPECT_EQ(PdfFontCodeFor("Missing", 0), kPdfHelveticaCode);
  // Codes outside the table, above or below, give resource 1 rather than an error.
  EXPECT_EQ(PdfFontResource(400), 1);
  EXPECT_EQ(PdfFontResource(-1), 1);
  // Face 99 is the last one with a name; one past it gives an empty string.
  EXPECT_EQ(PdfFontFaceName(99), "ZapfDingbats");
  EXPECT_EQ(PdfFontFaceName(100), "");
}

TEST(PdfFontChoice, WidthTablesFollowTheFontsMetrics) {
  // Codes 31 to 255 are the range the font objects declare as FirstChar and LastChar, so every
  // width of these fonts is covered. ASSERT stops at the first wrong entry instead of reporting
  // hundreds.
  for (int code = 31; code <= 255; ++code) {
    for (int fixed : {34, 37, 40, 41, 81}) ASSERT_EQ(PdfFontWidth(fixed, code), 600) << fixed << " " << code;
    for (int bold : {35, 36, 38, 39}) ASSERT_EQ(PdfFontWidth(bold, code), 650) << bold << " " << code;
    for (int dingbats = 157; dingbats <= 161; ++dingbats) ASSERT_EQ(PdfFontWidth(dingbats, code), 1000);
  }
  const int arial[] = {750, 278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584};
  // The tables start at code 31, so index 1 is the space: 278 for this font.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(PdfFontWidth(5, 31 + i), arial[i]) << 31 + i;
  const int fallback[] = {334, 301, 363, 308, 728, 614, 766, 636, 148, 374};
  // Font 1 has no width table of its own, yet asking for a width still yields the shared fallback
  // values.
  EXPECT_FALSE(PdfFontHasOwnWidths(1));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(PdfFontWidth(1, 31 + i), fallback[i]);
  EXPECT_GT(PdfFontWidth(109, 'W'), PdfFontWidth(109, 'i')) << "Times is proportional";
  EXPECT_EQ(PdfFontWidth(5, 30), 0);
}

TEST(PdfFontChoice, TextsBecomeBytesOfTheDocumentsCodePage) {
  EXPECT_EQ(PdfEncodeText("f(x) = 1", kPdfEncodingWestern), "f(x) = 1");
  // The euro sign takes three bytes in UTF-8 and one, 0x80, in the result. Ø becomes 0xD8, which
  // is the code 216 that the western encoding object maps to Oslash.
  EXPECT_EQ(PdfEncodeText("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xC3\x98", kPdfEncodingWestern), "\xE9t\xE9 \x80 \xD8");
  EXPECT_EQ(PdfEncodeText("\xD0\xA8\xD1\x91", kPdfEncodingCyrillic), "\xD8\xB8") << "Ш and ё in 1251";
  EXPECT_EQ(PdfEncodeText("\xE4\xB8\xAD", kPdfEncodingWestern), "?") << "outside the code page";
  EXPECT_EQ(PdfEncodeText("\xE9t\xE9", kPdfEncodingWestern), "\xE9t\xE9") << "bytes that are not UTF-8 stay";
  EXPECT_EQ(PdfEncodeText("\xC3", kPdfEncodingWestern), "\xC3") << "a cut sequence stays";
}

class PdfEncodingTest : public ::testing::Test {
 protected:
  // The writer keeps its state outside the fixture, so it is reset here even when a check ended
  // the test early.
  void TearDown() override { PdfResetState(); }
  // The fonts and encoding objects of a one-page document with the
  // selector, the font objects from 3.
  zoltest::PdfReader Write(int selector) {
    // EXPECT rather than ASSERT, because a fatal check cannot return from a function with a
    // result.
    EXPECT_EQ(PdfBeginFile(out.c_str()), 1);
    PdfBeginPageStream(10, 10);
    if (selector >= 0) PdfSetEncoding(selector);
    PdfEndPageStream();
    EXPECT_TRUE(PdfEndFile());
    return zoltest::PdfReader(out);
  }
  zoltest::TempFolder folder{"pdffonts"};
  // Declared after the folder because its initialiser uses it; members are built in this order.
  std::string out = folder.File("fonts.pdf");
};

TEST_F(PdfEncodingTest, FontsNameTheEncodingOfTheSelector) {
  // The row with -1 comes first, so its document is written before any selector is set in this
  // test.
  const struct {
    int selector;
    std::string encoding;
  } cases[] = {{-1, "/Encoding /MacRomanEncoding"},
               {kPdfEncodingCyrillic, "/Encoding 325 0 R"},
               {kPdfEncodingWestern, "/Encoding 326 0 R"}};
  for (const auto& c : cases) {
    const zoltest::PdfReader pdf = Write(c.selector);
    // With one page and nothing else, objects 1 and 2 belong to the page stream and 3 is the first
    // descriptor. Font n is then object 2n + 2: font 1 is 4, font 161 is 324.
    for (int font = 4; font <= 324; font += 2) ASSERT_NE(pdf.Object(font).find(c.encoding), std::string::npos) << font;
    EXPECT_NE(pdf.Object(6).find("/BaseFont/BookAntiqua-Bold"), std::string::npos);
    EXPECT_NE(pdf.Object(4).find("/FirstChar 31\n/LastChar 255\n/FontDescriptor 3 0 R\n/Widths ["),
              std::string::npos);
  }
}

TEST_F(PdfEncodingTest, EncodingsMapEachCodeOnce) {
  // Both encoding objects are in the file whichever selector is set, so one document serves for
  // both.
  const zoltest::PdfReader pdf = Write(kPdfEncodingWestern);
  const std::string cyrillic = pdf.Object(325), western = pdf.Object(326);
  EXPECT_NE(western.find("\n216/Oslash\n"), std::string::npos);
  EXPECT_EQ(western.find("oslash"), std::string::npos);
  EXPECT_EQ(cyrillic.find("216/"), std::string::npos) << "216 stays Ш in code page 1251";
  EXPECT_EQ(cyrillic.find("slash"), std::string::npos);
  EXPECT_NE(cyrillic.find("192/afii10017\n"), std::string::npos);
  EXPECT_NE(cyrillic.find("/afii10042\n"), std::string::npos);
  EXPECT_NE(cyrillic.find("/afii10097\n"), std::string::npos);
  EXPECT_NE(cyrillic.find("168/afii10023\n184/afii10071\n"), std::string::npos);
  // 64 letters from 192 on, each once.
  const std::size_t from = cyrillic.find("192/"), to = cyrillic.find("176/");
  int names = 0;
  // The search ends by itself when no name is left, since npos is never below `to`. Codes 192 to
  // 255 make the 64 names.
  for (std::size_t at = cyrillic.find("/afii", from); at < to; at = cyrillic.find("/afii", at + 1)) ++names;
  EXPECT_EQ(names, 64);
}

}  // namespace
