// The raster picture export over a stand-in drawing window: the written
// picture has the window's pixels, and the view, palettes, background and
// cursor are as before whatever happened; format names and stored sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/IniFile.h"
#include "base/ProgressReport.h"
#include "drafting/PictClass.h"
#include "files/filters/PictureCapture.h"
#include "files/filters/tests/filters_fixture.h"
#include "files/filters/zolPictureFilterC.h"
#include "preferences/ColorPrefs.h"

namespace {

// A drawing window of 5 x 3 pixels whose colour shows the background it was
// drawn with, and a record of what the export asked of it.
struct FakeWindow {
  int width = 5, height = 3;
  bool canCapture = true;
  std::vector<std::string> calls;
  bool palettesHidden = false, busy = false;
};
FakeWindow* gWindow = nullptr;

PictureCaptureHooks FakeHooks() {
  PictureCaptureHooks hooks;
  hooks.windowSize = [](int& w, int& h) {
    w = gWindow->width;
    h = gWindow->height;
    return true;
  };
  hooks.hidePalettes = [](bool hide) {
    gWindow->palettesHidden = hide;
    gWindow->calls.push_back(hide ? "hide" : "show");
  };
  hooks.busyCursor = [](bool busy) { gWindow->busy = busy; };
  hooks.drawView = [](bool fitAll) { gWindow->calls.push_back(fitAll ? "fit" : "redraw"); };
  hooks.restoreView = [] { gWindow->calls.push_back("restore"); };
  hooks.capture = [](BmpPicture& out) {
    gWindow->calls.push_back(std::string("capture") + (gColorPrefs && gColorPrefs->EnableBackgroundImage ? "+image" : ""));
    if (!gWindow->canCapture) return false;
    const RGBColor& c = gColorPrefs ? gColorPrefs->Background : RGBColor{0, 0, 0};
    out.width = gWindow->width;
    out.height = gWindow->height;
    const std::uint32_t pixel = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    out.pixels.assign(static_cast<std::size_t>(out.width * out.height), pixel);
    out.pixels[0] = 0x00FF0000;  // one red corner shows the rows' order
    return true;
  };
  return hooks;
}

class PictureExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gWindow = &window;
    prefs.Background = RGBColor{10, 20, 30};
    prefs.Background2 = RGBColor{40, 50, 60};
    prefs.EnableBackgroundImage = true;
    gColorPrefs = &prefs;
    SetPictureCaptureHooks(FakeHooks());
    SetProgressHooks({[](std::int16_t, const char*, std::int32_t, std::int32_t, std::int32_t current) {
                        gWindow->calls.push_back("progress " + std::to_string(current));
                      },
                      [](std::int16_t) { gWindow->calls.push_back("end"); }});
  }
  void TearDown() override {
    SetProgressHooks({});
    SetPictureCaptureHooks({});
    gColorPrefs = nullptr;
    gWindow = nullptr;
  }
  FileSpec Spec(const std::string& name) const { return FileSpec(folder.Path().c_str(), name.c_str()); }

  zoltest::TempFolder folder{"picture"};
  FakeWindow window;
  zolColorPrefsGroup prefs;
};

TEST_F(PictureExportTest, WritesTheWindowsPixelsAndPutsEverythingBack) {
  struct Case {
    bool ignoreBackground, viewAreaOnly;
    const char* file;
    std::uint32_t drawn;      // the colour the window was drawn with
    const char* firstCalls;   // what the export asked before the capture
  };
  const Case cases[] = {
      {false, false, "plain.png", 0x000A141E, "hide fit capture+image"},
      {true, false, "white.bmp", 0x00FFFFFF, "hide fit capture"},
      {true, true, "view.tga", 0x00FFFFFF, "hide redraw capture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    window.calls.clear();
    zoltest::FakeFilterPage page(folder.File("Dialogs.ini"));
    zolPictureFilterC filter(&page);
    ASSERT_EQ(filter.CreateOptionsPage(false), 1);
    page.SetChecked(zolPictureFilterC::kBackgroundCheck, c.ignoreBackground);
    page.SetChecked(zolPictureFilterC::kViewAreaCheck, c.viewAreaOnly);
    FileSpec spec = Spec(c.file);
    ASSERT_EQ(filter.Export(spec), 1);

    BmpPicture read;
    ASSERT_TRUE(LoadImageFileToBitmap(folder.File(c.file).c_str(), read));
    EXPECT_EQ(read.width, 5);
    EXPECT_EQ(read.height, 3);
    EXPECT_EQ(read.pixels[0] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(read.pixels[14] & 0xFFFFFF, c.drawn);

    std::string calls;
    for (std::size_t i = 0; i < 3; ++i) calls += (i ? " " : "") + window.calls[i];
    EXPECT_EQ(calls, c.firstCalls);
    EXPECT_EQ(window.calls.back(), "show");
    const auto restore = std::find(window.calls.begin(), window.calls.end(), "restore");
    EXPECT_TRUE(restore != window.calls.end() && restore - window.calls.begin() > 2)
        << "the view is put back after the capture";
    EXPECT_FALSE(window.palettesHidden);
    EXPECT_FALSE(window.busy);
    EXPECT_EQ(prefs.Background, (RGBColor{10, 20, 30}));
    EXPECT_EQ(prefs.Background2, (RGBColor{40, 50, 60}));
    EXPECT_TRUE(prefs.EnableBackgroundImage);
  }
}

TEST_F(PictureExportTest, NothingCapturedWritesNothingAndStillRestores) {
  window.canCapture = false;
  zolPictureFilterC filter(nullptr);
  filter.IgnoreBackground = true;
  FileSpec spec = Spec("none.png");
  EXPECT_EQ(filter.Export(spec), 0);
  EXPECT_FALSE(std::filesystem::exists(folder.File("none.png")));
  EXPECT_FALSE(window.palettesHidden);
  EXPECT_FALSE(window.busy);
  EXPECT_EQ(prefs.Background, (RGBColor{10, 20, 30}));
  EXPECT_TRUE(prefs.EnableBackgroundImage);
  EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), "end"), window.calls.end());

  // Without a drawing window to capture at all, nothing is touched.
  SetPictureCaptureHooks({});
  window.calls.clear();
  EXPECT_EQ(filter.Export(spec), 0);
  EXPECT_TRUE(window.calls.empty());
  EXPECT_EQ(filter.Import(nullptr), 0);
}

TEST_F(PictureExportTest, FormatNamesGiveTheirFileTypes) {
  zoltest::FakeFilterPage page;
  zolPictureFilterC filter(&page);
  EXPECT_EQ(filter.GetTypeId(), 19) << "BMP at first";
  const std::pair<const char*, std::int16_t> names[] = {{"JPEG", 22}, {"jpg", 68},  {"Tiff", 21}, {"XBM", 71},
                                                       {"LWI", 77},  {"NONE", 62}, {"png", 69}};
  for (const auto& [name, type] : names) {
    filter.FormatName = name;
    EXPECT_EQ(filter.GetTypeId(), type) << name;
  }
  // Choosing in the list sets the name and the extension the file dialog offers.
  ASSERT_EQ(filter.CreateOptionsPage(false), 1);
  EXPECT_EQ(page.SelectedText(zolPictureFilterC::kFormatList), "BMP");
  EXPECT_EQ(page.controls[zolPictureFilterC::kFormatList].spec.items.size(), 16u);
  page.SelectItem(zolPictureFilterC::kFormatList, 11);
  filter.HandleOptionsEvent(zolPictureFilterC::kFormatList, kFilterEventChoice);
  EXPECT_EQ(filter.FormatName, "TIFF");
  EXPECT_EQ(filter.GetTypeId(), 21);
  EXPECT_STREQ(filter.GetExtension(), "tif");
  // Showing the page again selects BMP in the list but keeps the chosen name.
  filter.CreateOptionsPage(false);
  EXPECT_EQ(page.SelectedText(zolPictureFilterC::kFormatList), "BMP");
  EXPECT_EQ(filter.FormatName, "TIFF");
}

TEST_F(PictureExportTest, StoredSizesAndSwitchesAndTheScopeChoice) {
  const std::string settings = folder.File("Dialogs.ini");
  {
    IniFile ini(settings);
    ini.SetUINT32("SaveBMP", "Width", std::uint16_t{0});
    ini.SetBool("SaveBMP", "IgnoreBackground", true);
  }
  zoltest::FakeFilterPage page(settings);
  zolPictureFilterC filter(&page);
  ASSERT_EQ(filter.CreateOptionsPage(false), 1);
  EXPECT_EQ(filter.Width, 5) << "a stored 0 is the window's width";
  EXPECT_EQ(filter.Height, 3) << "a missing height is the window's";
  EXPECT_TRUE(page.IsChecked(zolPictureFilterC::kBackgroundCheck));
  EXPECT_FALSE(page.IsChecked(zolPictureFilterC::kViewAreaCheck));
  EXPECT_FALSE(page.scopeEnabled);
  EXPECT_TRUE(page.controls[zolPictureFilterC::kFormatList].shown);

  page.SetChecked(zolPictureFilterC::kViewAreaCheck, true);
  window.width = 640;
  filter.Width = 0;
  filter.SaveOptions();
  EXPECT_TRUE(filter.HideOptionsPage());
  EXPECT_TRUE(page.scopeEnabled);
  EXPECT_FALSE(page.controls[zolPictureFilterC::kFormatList].shown);
  IniFile ini(settings, false);
  EXPECT_EQ(ini.GetUINT32("SaveBMP", "Width", std::uint16_t{1}), 640);
  EXPECT_TRUE(ini.GetBool("SaveBMP", "ViewAreaOnly", false));
}

}  // namespace
