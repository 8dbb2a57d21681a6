// Raster images imported as pictures: the file type of each format, where
// the corners go with each switch and zoom, and an import that succeeds or
// fails as a whole.
#include <gtest/gtest.h>

#include <string>

#include "base/BmpStream.h"
#include "base/document/tests/document_fixture.h"
#include "display/view/View.h"
#include "drafting/PictClass.h"
#include "files/filters/RasterPicture.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/filters/zolBMPFilterC.h"

namespace {

TEST(RasterImport, FormatTypes) {
  zoltest::FakeFilterPage page;
  zolBMPFilterC filter(&page);
  EXPECT_EQ(filter.GetTypeId(), 66);
  EXPECT_EQ(filter.GetDescription(false), nullptr);
  ASSERT_EQ(filter.CreateOptionsPage(true), 1);
  const struct {
    int entry;
    const char* name;
    std::int16_t type;
  } cases[] = {{9, "JPG", 68}, {10, "JPEG", 22}, {1, "BMP (w/Alpha)", 19}, {27, "LWI", 77}, {0, nullptr, 66}};
  for (const auto& c : cases) {
    page.SelectItem(zolBMPFilterC::kFormatList, c.entry);
    filter.HandleOptionsEvent(zolBMPFilterC::kFormatList, kFilterEventChoice);
    if (c.name) {
      EXPECT_EQ(filter.FormatName, c.name);
    }
    EXPECT_EQ(filter.GetTypeId(), c.type) << c.entry;
  }
  // A list without a current text chooses "NONE", which is no format.
  page.SelectItem(zolBMPFilterC::kFormatList, -1);
  filter.HandleOptionsEvent(zolBMPFilterC::kFormatList, kFilterEventChoice);
  EXPECT_EQ(filter.FormatName, "NONE");
  EXPECT_EQ(filter.GetTypeId(), 66);
}

TEST(RasterImport, CornersBySwitchesAndZoom) {
  const Pt3D plane{5, 6, 0};
  struct Case {
    const char* why;
    bool centre, onPlane;
    double zoom;
    Pt3D lowerLeft, upperRight;
  } cases[] = {
      {"both off: lower left on the origin", false, false, 1.0, {0, 0, 0}, {100, 50, 0}},
      {"200 %: twice the pixels", false, false, 2.0, {0, 0, 0}, {200, 100, 0}},
      {"centred on the origin", true, false, 1.0, {-50, -25, 0}, {50, 25, 0}},
      {"lower left on the work plane", false, true, 1.0, {5, 6, 0}, {105, 56, 0}},
      {"centre on the work plane", true, true, 1.0, {-45, -19, 0}, {55, 31, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const PictureCorners k = PlacePictureCorners(nullptr, c.zoom, 100, 50, RasterPlacement{c.centre, c.onPlane}, plane);
    EXPECT_NEAR(k.p[2].x, c.lowerLeft.x, 1e-9);
    EXPECT_NEAR(k.p[2].y, c.lowerLeft.y, 1e-9);
    EXPECT_NEAR(k.p[1].x, c.upperRight.x, 1e-9);
    EXPECT_NEAR(k.p[3].y, c.upperRight.y, 1e-9);
    EXPECT_NEAR(k.p[0].x, c.lowerLeft.x, 1e-9);
    EXPECT_NEAR(k.p[0].y, c.upperRight.y, 1e-9);
  }
}

class RasterImportDoc : public DocumentTest {
 protected:
  // A bitmap of 4 by 2 pixels as "tile.bmp" in the document's folder.
  bool WriteTile() const {
    BmpPicture bitmap;
    bitmap.width = 4;
    bitmap.height = 2;
    bitmap.pixels.assign(8, 0x336699);
    const std::vector<std::uint8_t> bytes = EncodeBmp(bitmap);
    return zoltest::WriteFile(dir + "tile.bmp", std::string(bytes.begin(), bytes.end()));
  }
};

TEST_F(RasterImportDoc, WholeOrNothing) {
  ASSERT_TRUE(WriteTile());
  zoltest::WriteFile(dir + "broken.bmp", "BM this is no picture");

  zolBMPFilterC filter(nullptr);
  filter.modeFlag = 1;
  const int groups = gUndo->CountUndoGroups();
  FileSpec broken(dir.c_str(), "broken.bmp");
  EXPECT_EQ(filter.Import(&broken), 0);
  EXPECT_EQ(gEntList->FirstEntity(), nullptr);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(LanguageText(5555)), std::string::npos);

  FileSpec tile(dir.c_str(), "tile.bmp");
  ASSERT_EQ(filter.Import(&tile), 1);
  EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
  auto* picture = dynamic_cast<PictClass*>(gEntList->FirstEntity());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width, 4);
  EXPECT_EQ(picture->Height, 2);
}

// A picture keeps the size its pixels have at 100 % whatever the view's
// zoom: at 200 % it covers twice the screen pixels, so the same model width.
TEST_F(RasterImportDoc, APictureComesInAtTheViewsZoom) {
  ASSERT_TRUE(WriteTile());
  ViewClass::HostHooks hooks;
  hooks.pixelsPerInchX = [] { return 100; };
  ViewClass::SetHostHooks(hooks);
  ViewClass view;
  view.eye = {0, 0, 100};
  view.target = {0, 0, 0};
  view.up = {0, 1, 0};
  view.screenRight = 400;
  view.screenBottom = 300;
  ViewClass* const previous = gCurView;
  gCurView = &view;
  const struct {
    double width;  // the model width the window shows over 400 pixels
    double zoom;
  } cases[] = {{4.0, 100}, {2.0, 200}, {8.0, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zoom);
    ASSERT_TRUE(view.SetWindowFromBox(0, 0, 0, c.width, c.width * 0.75, 0));
    ASSERT_NEAR(view.GetZoomPercent(), c.zoom, 1e-9);
    zolBMPFilterC filter(nullptr);
    filter.modeFlag = 1;
    FileSpec tile(dir.c_str(), "tile.bmp");
    ASSERT_EQ(filter.Import(&tile), 1);
    auto* picture = dynamic_cast<PictClass*>(gEntList->LastEntity());
    ASSERT_NE(picture, nullptr);
    EXPECT_NEAR(picture->Pts[1].x - picture->Pts[2].x, 0.04, 1e-9) << "4 pixels at 100 pixels an inch";
    EXPECT_NEAR(picture->Pts[0].y - picture->Pts[2].y, 0.02, 1e-9);
  }
  gCurView = previous;
  ViewClass::SetHostHooks({});
}

// A picture file cut short is refused in every format with the same words,
// and the document stays as it was; the whole file is placed.
TEST_F(RasterImportDoc, PicturesCutShortAreRefused) {
  BmpPicture bitmap;
  bitmap.width = 32;
  bitmap.height = 16;
  for (int i = 0; i < 32 * 16; ++i) bitmap.pixels.push_back(static_cast<std::uint32_t>(i * 0x010307));
  const PictClass source(&bitmap);
  zolBMPFilterC filter(nullptr);
  filter.modeFlag = 1;
  Add("kept");
  for (const char* extension : {"tga", "bmp", "tif", "pcx", "ppm", "png", "jpg"}) {
    SCOPED_TRACE(extension);
    const std::string whole = dir + "whole." + extension;
    if (!source.SaveToFile(whole.c_str())) continue;  // a format the image library only reads
    const std::string bytes = zoltest::ReadFile(whole);
    const std::string cutName = std::string("cut.") + extension;
    ASSERT_TRUE(zoltest::WriteFile(dir + cutName, bytes.substr(0, bytes.size() * 2 / 3)));
    boxes.clear();
    const int groups = gUndo->CountUndoGroups();
    FileSpec cut(dir.c_str(), cutName.c_str());
    EXPECT_EQ(filter.Import(&cut), 0);
    EXPECT_EQ(Names(), std::vector<std::string>{"kept"});
    EXPECT_EQ(gUndo->CountUndoGroups(), groups);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(LanguageText(5555)), std::string::npos) << boxes[0];

    FileSpec spec(whole.c_str());
    ASSERT_EQ(filter.Import(&spec), 1);
    EXPECT_EQ(gUndo->CountUndoGroups(), groups + 1);
    gUndo->ClearAll();
    list_->DeleteAll();
    Add("kept");
  }
}

}  // namespace
