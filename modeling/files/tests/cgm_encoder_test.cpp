// The binary CGM encoder: the bytes of small pictures, attribute elements
// written only on change, the short and long forms, and refused calls that
// write nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/CgmEncoder.h"

namespace {

using CgmHandle = std::unique_ptr<CgmImage, void (*)(CgmImage*)>;

CgmHandle NewImage(int width = 100, int height = 50, const char* description = "d") {
  return CgmHandle(cdImageNew(width, height, description), cdImageFree);
}

std::string Hex(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t count = std::string::npos) {
  std::string out;
  char two[3];
  for (std::size_t i = from; i < bytes.size() && i - from < count; ++i) {
    std::snprintf(two, sizeof two, "%02x", bytes[i]);
    out += two;
  }
  return out;
}

// The bytes one call adds.
template <typename Call>
std::string Added(CgmImage* image, Call call) {
  const std::size_t before = image->bytes.size();
  call();
  return Hex(image->bytes, before);
}

TEST(CgmEncoder, TheMetafileAndItsPictureInBytes) {
  CgmHandle image = NewImage();
  ASSERT_TRUE(image);
  const int red = cdImageColorAllocate(image.get(), 255, 0, 0);
  ASSERT_EQ(red, 0);
  ASSERT_EQ(cdSetLineColor(image.get(), red), 1);
  ASSERT_EQ(cdLine(image.get(), 1, 2, 3, 4), 1);
  std::FILE* file = std::tmpfile();
  ASSERT_TRUE(file);
  ASSERT_EQ(cdImageWrite(image.get(), file), 1);
  std::fclose(file);
  const std::vector<std::uint8_t>& b = image->bytes;
  // BEGIN METAFILE with its 18 characters, three zero bytes to the fourth;
  // version 1; the description "d" in the long form.
  EXPECT_EQ(Hex(b, 0, 36), "0033" "12" "63676d773a204e6f7277656e2c20496e632e" "000000" "10220001" "105f0002" "0164" "0000");
  // Colour precisions 8, maximum colour index 255, the element list, then
  // the long font list of the twelve default fonts.
  EXPECT_EQ(Hex(b, 36, 24), "10e20008" "11020008" "1121ff00" "11660001ffff0001" "11bf00ae");
  const std::size_t picture = b.size() - 54;
  // "picture 1", indexed colours, the extent, the body; the red entry, the
  // line colour, the line; the ends of the picture and of the metafile.
  EXPECT_EQ(Hex(b, picture), "006a" "097069637475726520312042" "0000" "20c8" "0000000000640032" "0080"
                             "5444" "00ff0000" "0000" "5081" "0000" "4028" "0001000200030004" "00a0" "0040");
}

TEST(CgmEncoder, ShortAndLongForms) {
  CgmHandle image = NewImage();
  const std::vector<cdPoint> seven(7, cdPoint{1, 1, 1}), eight(8, cdPoint{1, 1, 1});
  EXPECT_EQ(Added(image.get(), [&] { cdPolyLine(image.get(), seven.data(), 7); }).substr(0, 4), "403c");
  EXPECT_EQ(Added(image.get(), [&] { cdPolyLine(image.get(), eight.data(), 8); }).substr(0, 8), "403f0020");
  // MARKER SIZE in absolute mode: one 16-bit value; scaled: a real.
  EXPECT_EQ(Added(image.get(), [&] { cdSetMarkerSize(image.get(), 3); }), "50e400030000");
  cdImageSetMarkerSpec(image.get(), 0);
  EXPECT_EQ(image->lineSpec, 1);
  EXPECT_EQ(Added(image.get(), [&] { cdSetMarkerSize(image.get(), 4); }), "50e20004");
  // A text of 254 characters keeps the 255-and-16-bit-length string.
  const std::string text(254, 't');
  const std::string added = Added(image.get(), [&] { cdText(image.get(), 5, 6, text.c_str()); });
  EXPECT_EQ(added.substr(0, 24), "409f0107" "00050006" "0001" "ff00");
  EXPECT_EQ(added.size() % 8, 0u);
}

TEST(CgmEncoder, RefusedCallsWriteNothing) {
  CgmHandle image = NewImage(100, 50);
  const int black = cdImageColorAllocate(image.get(), 0, 0, 0);
  cdSetLineColor(image.get(), black);
  const cdPoint triangle[3] = {{0, 0, 1}, {10, 0, 1}, {0, 50, 1}};
  struct Case {
    const char* name;
    std::function<int()> call;
    int expected;
  };
  const Case cases[] = {
      {"the current line colour", [&] { return cdSetLineColor(image.get(), black); }, 1},
      {"an unallocated colour", [&] { return cdSetLineColor(image.get(), 7); }, 0},
      {"fill style 2", [&] { return cdSetFillStyle(image.get(), 2); }, 0},
      {"line type 6", [&] { return cdSetLineType(image.get(), 6); }, 0},
      {"a point outside the picture", [&] { return cdLine(image.get(), 0, 0, 100, 10); }, 0},
      {"a polygon corner outside", [&] { return cdPolygon(image.get(), triangle, 3); }, 0},
      {"a polygon of two points", [&] { return cdPolygon(image.get(), triangle, 2); }, 0},
      {"a font beyond the list", [&] { return cdSetTextFont(image.get(), 13); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = image->bytes.size();
    EXPECT_EQ(c.call(), c.expected);
    EXPECT_EQ(image->bytes.size(), before);
  }
  EXPECT_FALSE(NewImage(32768, 10));
  EXPECT_FALSE(NewImage(0, 10));
  EXPECT_TRUE(NewImage(32767, 32767));
}

TEST(CgmEncoder, ColoursAreAllocatedAndFound) {
  CgmHandle image = NewImage();
  EXPECT_EQ(Added(image.get(), [&] { cdImageColorAllocate(image.get(), 1, 2, 3); }), "5444" "00010203" "0000");
  EXPECT_EQ(cdImageColorAllocate(image.get(), 9, 9, 9), 1);
  EXPECT_EQ(cdImageColorExact(image.get(), 9, 9, 9), 1);
  EXPECT_EQ(cdImageColorExact(image.get(), 9, 9, 8), -1);
  EXPECT_EQ(cdImageColorClosest(image.get(), 2, 2, 2), 0);
  for (int i = 2; i < 256; ++i) ASSERT_EQ(cdImageColorAllocate(image.get(), i, 0, 0), i);
  EXPECT_EQ(cdImageColorAllocate(image.get(), 1, 1, 1), -1);
  // A new picture frees the table: entry 0 is taken again.
  ASSERT_EQ(cdImageNewPicture(image.get(), 0), 1);
  EXPECT_EQ(image->pictureCount, 2);
  EXPECT_EQ(cdImageColorAllocate(image.get(), 4, 4, 4), 0);
}

}  // namespace
