// Printing into PDF files: the window's picture on one page, the tiles of a
// page layout in order with a page range, and a print without a printer.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "PrintCommands.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/core/SheetViews.h"
#include "display/view/PageSetup.h"
#include "display/view/View.h"
#include "plat/gdi.h"
#include "plat/print.h"
#include "preferences/ColorPrefs.h"
#include "testing/test_env.h"
#include "windows/system/Dib.h"
#include "windows/system/Printer.h"
#include "windows/tests/ShellFixture.h"

namespace {

// The class [^s] after /Page keeps the page tree's "/Type /Pages" out of the count, so only single
// page objects match. It needs one more character after the word, and text without a match counts
// 0.
int CountPages(const std::string& pdf) {
  const std::regex page("/Type\\s*/Page[^s]");
  return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

// The bytes of each page picture of the file, in file order.
std::vector<std::string> PagePictures(const std::string& pdf) {
  std::vector<std::string> pictures;
  const std::string kImage = "/Subtype /Image";
  // Each hit is the dictionary of one picture, and its data is what follows up to "endstream". The
  // slices keep the leading word "stream" and the bytes as stored, so they serve for comparing
  // prints with each other, not for reading pixels.
  for (std::size_t at = pdf.find(kImage); at != std::string::npos; at = pdf.find(kImage, at + 1)) {
    const std::size_t stream = pdf.find("stream", at);
    const std::size_t end = pdf.find("endstream", stream);
    // A file that breaks off inside a picture gives the pictures found before it, and the half one
    // is dropped.
    if (stream == std::string::npos || end == std::string::npos) break;
    pictures.push_back(pdf.substr(stream, end - stream));
  }
  return pictures;
}

TEST(FitImageOnPage, ScalesEveryWindowOntoThePage) {
  struct Case {
    int pageW, pageH, winW, winH;
    // The smaller of the two ratios sets the size and the rest is halved into margins. For a
    // 900x400 window on a 300x200 page that is 1/3 rather than 1/2, so 300x133, with (200 - 133) /
    // 2 = 33 above it. For 400x400 on 1000x500 it is 1.25, so 500x500 starting at 250.
    plat::Rect expected;
  } cases[] = {
      {1000, 1000, 100, 50, {0, 250, 1000, 750}},     // ten times, centred
      {300, 200, 900, 400, {0, 33, 300, 166}},        // a page smaller than the window: a third
      {1000, 500, 400, 400, {250, 0, 750, 500}},
      {1000, 1000, 0, 50, {0, 0, 0, 0}},              // nothing to print
  };
  for (const Case& c : cases) {
    const plat::Rect r = FitImageOnPage(c.pageW, c.pageH, c.winW, c.winH);
    EXPECT_EQ(r.left, c.expected.left) << c.winW << "x" << c.winH;
    EXPECT_EQ(r.top, c.expected.top) << c.winW << "x" << c.winH;
    EXPECT_EQ(r.right, c.expected.right) << c.winW << "x" << c.winH;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.winW << "x" << c.winH;
  }
}

// Sends each test's printing into a PDF file of its own and gives it its own colours. The print
// settings and the colour pointer are shared by the whole program, so both are put back
// afterwards.
class PrintTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    saved = plat::CurrentPrintSettings();
    pdf = zoltest::MakeTempFolder("print") + "out.pdf";
    // The reset comes before the file name and resolution, because it would wipe them.
    plat::CurrentPrintSettings() = plat::PrintSettings{};
    plat::CurrentPrintSettings().outputFile = pdf;
    plat::CurrentPrintSettings().resolution = 36;  // a page smaller than the window
    previousColors = gColorPrefs;
    gColorPrefs = &colors;
  }
  void TearDown() override {
    // The pointer leads into this fixture, so it must be turned back before the fixture is
    // destroyed, or later code would read freed memory.
    gColorPrefs = previousColors;
    plat::CurrentPrintSettings() = saved;
    ShellTest::TearDown();
  }
  plat::PrintSettings saved;
  std::string pdf;
  // Tests change the background here, which the printing code sees through gColorPrefs.
  zolColorPrefsGroup colors;
  zolColorPrefsGroup* previousColors = nullptr;
};

TEST_F(PrintTest, AWindowLargerThanThePageIsPrintedSmaller) {
  ASSERT_TRUE(PrintWindowImage());
  const std::string file = zoltest::ReadFile(pdf);
  EXPECT_EQ(CountPages(file), 1);
  EXPECT_NE(file.find("/Subtype /Image"), std::string::npos) << "the page carries the picture";
}

TEST_F(PrintTest, TilesPrintRowByRowWithinThePageRange) {
  plat::CurrentPrintSettings().pageRangeChosen = true;
  plat::CurrentPrintSettings().fromPage = 2;
  plat::CurrentPrintSettings().toPage = 4;
  Printer* printer = Printer::Begin("tiles");
  ASSERT_NE(printer, nullptr);
  TileLayout layout;
  layout.across = 2;
  // Two across and three down make six pages, of which the range 2 to 4 leaves three.
  layout.down = 3;
  layout.pageAcross = 10;
  layout.pageDown = 20;
  layout.overlap = 1;
  std::vector<std::pair<double, double>> drawn;
  // The q values run across the sheet and the p values down it. Each window is one overlap larger
  // than its page, 10 + 1 across and 20 + 1 down, while the starts still advance by 10 and 20.
  EXPECT_TRUE(PrintTiles(printer, layout, [&](const TileWindow& w, const plat::Rect&) {
    drawn.push_back({w.p0, w.q0});
    EXPECT_DOUBLE_EQ(w.q1 - w.q0, 11);
    EXPECT_DOUBLE_EQ(w.p1 - w.p0, 21);
  }));
  Printer::End(printer, 1);
  // Pages 2, 3 and 4 of 1..6: row 0 column 1, row 1 columns 0 and 1.
  const std::vector<std::pair<double, double>> expected = {{0, 10}, {20, 0}, {20, 10}};
  EXPECT_EQ(drawn, expected);
  // Pages outside the range leave no blank page in the file either.
  EXPECT_EQ(CountPages(zoltest::ReadFile(pdf)), 3);
}

// A sheet laid over printer pages: enough pages to cover it, each the
// printable size at the drawing scale, turned with a landscape sheet.
TEST(PageTileLayout, PagesCoverTheSheet) {
  // The signs of width and height don't matter, and a zero size still gives one page. A width of
  // 8.01 on pages of 8 needs a second page, while a height of 21 is exactly two of 10.5. At scale
  // 2 a width of 24 takes 24 / 8 = 3 pages, each covering 8 / 2 = 4 by 10.5 / 2 = 5.25 of the
  // drawing.
  struct Case {
    const char* what;
    double width, height, scale;
    short landscape;
    int across, down;
    double pageAcross, pageDown;
  } cases[] = {
      {"one page", -8.0, -10.5, 1, 0, 1, 1, 8, 10.5},
      {"a thousandth of slack", 8.0009, 10.5, 1, 0, 1, 1, 8, 10.5},
      {"just over", 8.01, 21, 1, 0, 2, 2, 8, 10.5},
      {"drawn at scale 2", 24, 10, 2, 0, 3, 1, 4, 5.25},
      {"landscape turns the page", 10.5, 8, 1, 1, 1, 1, 10.5, 8},
      {"no size is one page", 0, 0, 1, 0, 1, 1, 8, 10.5},
  };
  for (const Case& c : cases) {
    PageSetup page;
    page.SetWidth(c.width);
    page.SetHeight(c.height);
    page.SetScale(c.scale);
    page.landscape = c.landscape;
    // The origin reaches the layout unchanged in every case, whatever the scale or orientation.
    page.origin = {-3, 5, 0};
    TileLayout layout;
    ASSERT_TRUE(PageTileLayout(page, 8, 10.5, &layout)) << c.what;
    EXPECT_EQ(layout.across, c.across) << c.what;
    EXPECT_EQ(layout.down, c.down) << c.what;
    EXPECT_DOUBLE_EQ(layout.pageAcross, c.pageAcross) << c.what;
    EXPECT_DOUBLE_EQ(layout.pageDown, c.pageDown) << c.what;
    EXPECT_DOUBLE_EQ(layout.originAcross, -3) << c.what;
    EXPECT_DOUBLE_EQ(layout.originDown, 5) << c.what;
  }
  PageSetup page;
  TileLayout layout;
  // A value no case above produces, so that a failing call that wrote to the layout would show.
  layout.across = 7;
  EXPECT_FALSE(PageTileLayout(page, 0, 10.5, &layout)) << "no printable area";
  page.SetScale(0);
  EXPECT_FALSE(PageTileLayout(page, 8, 10.5, &layout)) << "no scale";
  EXPECT_EQ(layout.across, 7) << "untouched";
}

// The tiled print of a sheet two pages wide prints both pages, the
// drawing on them, and gives the window view back as it was.
TEST_F(PrintTest, ThePageLayoutPrintsItsPages) {
  double width = 0, height = 0;
  ASSERT_TRUE(MeasurePrintablePage(&width, &height));
  PageSetup& page = CurrentPageSetup();
  // Just short of two pages, so the count has to round up: with a printable width of 8 it would be
  // 15.5, which one page can't hold and two can.
  page.SetWidth(2 * width - 0.5);
  page.SetHeight(height);
  // The dialog is accepted with its settings untouched, so the output stays in the file chosen by
  // SetUp.
  plat::SetPrintDialogAnswerer([](plat::PrintDialogKind, plat::PrintSettings&, int) { return true; });
  ViewClass* view = WindowView();
  ASSERT_NE(view, nullptr);
  // Copies, because the view itself is what the print changes for each page and must hand back.
  const Pt3D min = view->windowMin, max = view->windowMax;
  const short right = view->screenRight;
  PrintTiled();
  const std::vector<std::string> blank = PagePictures(zoltest::ReadFile(pdf));
  // Printing the empty sheet twice proves that equal drawings give equal bytes. Only then can a
  // difference found later be put down to the line.
  PrintTiled();
  ASSERT_EQ(PagePictures(zoltest::ReadFile(pdf)), blank) << "the same pages print the same";
  // A line across both pages.
  const Pt3D points[2] = {{-1000, -1000, 0}, {1000, 1000, 0}};
  ASSERT_NE(CreateLineEntity(points, 2), nullptr);
  PrintTiled();
  plat::SetPrintDialogAnswerer({});
  const std::string file = zoltest::ReadFile(pdf);
  EXPECT_EQ(CountPages(file), 2);
  const std::vector<std::string> drawn = PagePictures(file);
  // Both sizes are asserted before the pictures are indexed, since a missing page would otherwise
  // be read past the end.
  ASSERT_EQ(drawn.size(), 2u);
  ASSERT_EQ(blank.size(), 2u);
  EXPECT_NE(drawn[0], blank[0]) << "the line reaches the first page";
  EXPECT_NE(drawn[1], blank[1]) << "and the second";
  EXPECT_DOUBLE_EQ(view->windowMin.x, min.x);
  EXPECT_DOUBLE_EQ(view->windowMin.y, min.y);
  EXPECT_DOUBLE_EQ(view->windowMax.x, max.x);
  EXPECT_DOUBLE_EQ(view->windowMax.y, max.y);
  EXPECT_EQ(view->screenRight, right);
}

TEST_F(PrintTest, AMeasuringPrinterStartsNoPage) {
  Printer* printer = Printer::Begin("@measure");
  ASSERT_NE(printer, nullptr);
  EXPECT_GT(printer->pageWidth, 0);
  // This job knows the size of its page and yet refuses to open one, so it can be used for
  // measuring without output.
  EXPECT_EQ(Printer::StartPage(printer), 0);
  EXPECT_TRUE(printer->IsPageInRange(32000)) << "without a chosen range every page counts";
  Printer::End(printer, 1);
}

// A background that is not white asks first: Yes prints it, No prints on
// white, Cancel prints nothing; the background is the user's again after.
TEST_F(PrintTest, TheBackgroundQuestion) {
  struct Case {
    int answer;
    bool printed;
  } cases[] = {{plat::IDYES, true}, {plat::IDNO, true}, {plat::IDCANCEL, false}};
  for (const Case& c : cases) {
    // The file of the round before has to go: the page printed after No would otherwise be counted
    // in the Cancel round, which expects none.
    std::remove(pdf.c_str());
    colors.Background = RGBColor{10, 20, 30};
    int asked = 0;
    plat::SetMessageBoxAnswerer([&](const plat::MessageBoxRequest&) {
      ++asked;
      return c.answer;
    });
    EXPECT_EQ(PrintWindowImage(), c.printed) << c.answer;
    EXPECT_EQ(asked, 1) << c.answer;
    // This matters most after No, where white stands in for the user's colour only while the page
    // is printed.
    EXPECT_EQ(colors.Background.r, 10) << c.answer;
    EXPECT_EQ(colors.Background.b, 30) << c.answer;
    EXPECT_EQ(CountPages(zoltest::ReadFile(pdf)), c.printed ? 1 : 0) << c.answer;
  }
  colors.Background = RGBColor{255, 255, 255};
  // A white Background alone is not enough for a print without a question; the gradient has to be
  // off as well.
  colors.SetGradientEnabled(false);
  int asked = 0;
  plat::SetMessageBoxAnswerer([&](const plat::MessageBoxRequest&) {
    ++asked;
    // Cancel would stop the print, so a question asked here would also fail the expectation that
    // it succeeds.
    return plat::IDCANCEL;
  });
  EXPECT_TRUE(PrintWindowImage());
  EXPECT_EQ(asked, 0) << "white prints without a question";
}

// A gradient from white to blue is not a white page: it is asked about, and
// printing on white leaves both of its colours as they were.
TEST_F(PrintTest, AGradientBackgroundIsAskedAboutAndKept) {
  colors.SetGradientEnabled(true);
  // The first colour is white on purpose: a check of that one alone would take the page for white
  // and ask nothing.
  colors.SetBackgroundColors(RGBColor{255, 255, 255}, RGBColor{0, 64, 128});
  int asked = 0;
  plat::SetMessageBoxAnswerer([&](const plat::MessageBoxRequest&) {
    ++asked;
    return plat::IDNO;
  });
  EXPECT_TRUE(PrintWindowImage());
  EXPECT_EQ(asked, 1);
  RGBColor first{}, second{};
  colors.GetBackgroundColors(&first, &second);
  EXPECT_EQ(first.r, 255);
  EXPECT_EQ(second.r, 0);
  EXPECT_EQ(second.g, 64);
  EXPECT_EQ(second.b, 128);
}

TEST_F(PrintTest, WithoutAPrinterTheBackgroundComesBack) {
  // A chosen output file counts as somewhere to print, so it is cleared to reach the path without
  // a printer.
  plat::CurrentPrintSettings().outputFile.clear();
  if (plat::PrinterAvailable()) GTEST_SKIP() << "this machine has a printer";
  plat::SetPrintDialogAnswerer([](plat::PrintDialogKind, plat::PrintSettings&, int) { return false; });
  colors.Background = RGBColor{10, 20, 30};
  EXPECT_FALSE(PrintWindowImage());  // the question is answered No: print on white
  plat::SetPrintDialogAnswerer({});
  // Refusing the dialog ends the print early, and the user's background must come back on that
  // path too.
  EXPECT_EQ(colors.Background.r, 10);
  EXPECT_EQ(colors.Background.b, 30);
}

// Without a printer and before any file was chosen, Print and Print Layout
// offer the print dialog, and the PDF file chosen there gets the pages.
TEST_F(PrintTest, WithoutAPrinterThePrintDialogChoosesTheFile) {
  plat::CurrentPrintSettings().outputFile.clear();
  if (plat::PrinterAvailable()) GTEST_SKIP() << "this machine has a printer";
  double width = 0, height = 0;
  // The file is named only for the measuring, which needs a place to print; each round below
  // clears it again.
  plat::CurrentPrintSettings().outputFile = pdf;
  ASSERT_TRUE(MeasurePrintablePage(&width, &height));
  CurrentPageSetup().SetWidth(2 * width - 0.5);
  CurrentPageSetup().SetHeight(height);
  const struct {
    const char* command;
    void (*print)();
    int pages;
  } cases[] = {{"Print", [] { PrintWindowImage(); }, 1}, {"Print Layout", [] { PrintTiled(); }, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    std::remove(pdf.c_str());
    // The answer of the round before left the file name in the settings, and with it the dialog
    // would not be offered again.
    plat::CurrentPrintSettings().outputFile.clear();
    int asked = 0;
    plat::SetPrintDialogAnswerer([&](plat::PrintDialogKind kind, plat::PrintSettings& settings, int) {
      ++asked;
      EXPECT_EQ(kind, plat::PrintDialogKind::Print);
      settings.outputFile = pdf;
      return true;
    });
    c.print();
    plat::SetPrintDialogAnswerer({});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(CountPages(zoltest::ReadFile(pdf)), c.pages);
  }
}

// The window's picture copied onto a page: a destination needing more than
// 16 MB at 32 bits a pixel is reported with its size and still copied.
TEST_F(PrintTest, StretchingAWindowOntoThePage) {
  // The figure reported is width times height times 32, in units of 2^20. 1024 x 1024 gives 32 and
  // is over the limit, while 1024 x 512 gives exactly 16 and still passes without a message.
  struct Case {
    int width, height;
    const char* message;  // empty: no message
  } cases[] = {
      {1024, 1024, "Memory bitmap cannot exceed 16MB (32 MB"},
      {1024, 512, ""},
      {200, 100, ""},
  };
  for (const Case& c : cases) {
    std::remove(pdf.c_str());
    std::vector<plat::MessageBoxRequest> shown;
    plat::SetMessageBoxAnswerer([&](const plat::MessageBoxRequest& r) {
      shown.push_back(r);
      return plat::IDOK;
    });
    Printer* printer = Printer::Begin("stretch");
    ASSERT_NE(printer, nullptr);
    ASSERT_TRUE(Printer::StartPage(printer));
    const bool ok = PrintWindowStretch(printer, 0, 0, c.width, c.height, globals->CurDrawWindow, 0, 0, 100, 80);
    Printer::End(printer, 1);
    EXPECT_NE(zoltest::ReadFile(pdf).find("/Subtype /Image"), std::string::npos) << c.width << ": copied anyway";
    if (*c.message) {
      // False here means that the size was reported, not that the picture is missing from the
      // page.
      EXPECT_FALSE(ok);
      ASSERT_EQ(shown.size(), 1u) << c.width;
      EXPECT_EQ(shown[0].text, c.message);
      EXPECT_EQ(shown[0].caption, "Print Window");
    } else {
      EXPECT_TRUE(ok) << c.width;
      EXPECT_TRUE(shown.empty()) << c.width << ": " << (shown.empty() ? "" : shown[0].text);
    }
  }
}

TEST_F(PrintTest, StretchWithoutAPageOrWindowFails) {
  std::vector<std::string> shown;
  plat::SetMessageBoxAnswerer([&](const plat::MessageBoxRequest& r) {
    shown.push_back(r.text);
    return plat::IDOK;
  });
  Printer* printer = Printer::Begin("no page");
  ASSERT_NE(printer, nullptr);
  // The order counts: this call has to come before StartPage, and the two after it need the open
  // page so that only the window or the source can be at fault.
  EXPECT_FALSE(PrintWindowStretch(printer, 0, 0, 10, 10, globals->CurDrawWindow, 0, 0, 10, 10)) << "no open page";
  ASSERT_TRUE(Printer::StartPage(printer));
  EXPECT_FALSE(PrintWindowStretch(printer, 0, 0, 10, 10, 77, 0, 0, 10, 10)) << "no such window";
  EXPECT_FALSE(PrintWindowStretch(printer, 0, 0, 10, 10, globals->CurDrawWindow, 5000, 5000, 10, 10))
      << "a source beside the picture";
  Printer::End(printer, 0);
  // Each of the three refusals tells the user once.
  EXPECT_EQ(shown.size(), 3u);
}

TEST_F(PrintTest, AWindowThroughADibLandsOnThePage) {
  Printer* printer = Printer::Begin("dib");
  ASSERT_NE(printer, nullptr);
  ASSERT_TRUE(Printer::StartPage(printer));
  EXPECT_TRUE(PrintWindowDIB(printer, 10, 10, 200, 150, globals->CurDrawWindow, 0, 0, 120, 90));
  // The source ends at -400 in both directions, wholly outside the window. The refusal leaves the
  // page and the picture already on it in place.
  EXPECT_FALSE(PrintWindowDIB(printer, 10, 10, 200, 150, globals->CurDrawWindow, -500, -500, 100, 100))
      << "nothing of the window inside the source";
  Printer::End(printer, 1);
  const std::string file = zoltest::ReadFile(pdf);
  EXPECT_EQ(CountPages(file), 1);
  EXPECT_NE(file.find("/Subtype /Image"), std::string::npos);
}

TEST_F(PrintTest, ThePrinterScaleIsPrinterOverScreenPixels) {
  Printer* printer = Printer::Begin("@scale");
  ASSERT_NE(printer, nullptr);
  int dpiX = 0, dpiY = 0;
  ASSERT_TRUE(GetPrinterResolution(printer, &dpiX, &dpiY));
  EXPECT_EQ(dpiX, 36);
  float scale = 0;
  ASSERT_TRUE(GetPrinterScale(printer, globals->CurDrawWindow, &scale));
  // The 36 comes from the resolution set in SetUp; on a screen of 96 pixels an inch the scale
  // would be 0.375.
  EXPECT_FLOAT_EQ(scale, 36.0f / GetLogPixelsX());
  EXPECT_FLOAT_EQ(globals->PrintScale, scale) << "a job measures the scale for the drawing code";
  EXPECT_TRUE(GetPrinterScale(printer, 99, &scale)) << "an unknown window falls back to the drawing window";
  const short drawWindow = globals->CurDrawWindow;
  // With no drawing window to fall back to, the unknown window 99 now fails. The index is put back
  // before the job ends.
  globals->CurDrawWindow = -1;
  EXPECT_FALSE(GetPrinterScale(printer, 99, &scale));
  EXPECT_FLOAT_EQ(GetLogPixelsX(), 96.0f);
  globals->CurDrawWindow = drawWindow;
  Printer::End(printer, 1);
  EXPECT_FALSE(GetPrinterScale(nullptr, drawWindow, &scale));
}

TEST_F(PrintTest, DefaultsCarryTheOrientation) {
  PrinterDefaults(true);
  ASSERT_TRUE(HavePrinterDefaults()) << "a PDF file is somewhere to print";
  EXPECT_EQ(plat::CurrentPrintSettings().fromPage, 1);
  EXPECT_EQ(plat::CurrentPrintSettings().toPage, 5);
  EXPECT_FALSE(plat::CurrentPrintSettings().pageRangeChosen);
  // The orientation is set before the job begins, and the job's page size then shows it.
  SetPrinterLandscape(true);
  EXPECT_TRUE(IsPrinterLandscape());
  Printer* printer = Printer::Begin("@landscape");
  ASSERT_NE(printer, nullptr);
  EXPECT_GT(printer->pageWidth, printer->pageHeight) << "the sheet lies on its side";
  Printer::End(printer, 1);
  SetPrinterLandscape(false);
  EXPECT_FALSE(IsPrinterLandscape());

  PrinterDefaults(false);
  SetPrinterLandscape(true);
  EXPECT_FALSE(IsPrinterLandscape()) << "without defaults there is no orientation to set";
  plat::CurrentPrintSettings().landscape = false;

  plat::CurrentPrintSettings().outputFile.clear();
  if (plat::PrinterAvailable()) GTEST_SKIP() << "this machine has a printer";
  // Landscape is switched on first, so that its being off afterwards proves the clearing.
  plat::CurrentPrintSettings().landscape = true;
  PrinterDefaults(true);
  EXPECT_FALSE(HavePrinterDefaults());
  EXPECT_FALSE(plat::CurrentPrintSettings().landscape) << "no default printer: the set-up is cleared";
}

}  // namespace
