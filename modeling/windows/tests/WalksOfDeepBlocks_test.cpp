// A drawing whose blocks form a chain 100,000 deep, each block holding a
// line and a reference to the next: opened through the File menu's road,
// drawn in its window, picked, copied, the copy deleted, brought back and
// deleted again, exported to DXF and PDF (with the model attached) and
// closed. No walk of its blocks may grow the machine stack with the depth,
// and each shows every level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/MessageBoxDlg.h"
#include "base/ShellOpen.h"
#include "base/document/FileOpenDispatcher.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/commands/DeleteSelection.h"
#include "drafting/SymbolClass.h"
#include "files/filters/PdfExport.h"
#include "files/filters/tests/pdf_reader.h"
#include "files/filters/zolAutocadFilterC.h"
#include "files/filters/zolFileFilterC.h"
#include "files/filters/zolPDFFilterC.h"
#include "misc/SelectionTool.h"
#include "preferences/DrawingPrefs.h"
#include "testing/symbol_chain.h"
#include "testing/test_env.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"
#include "windows/WindowFileHooks.h"

using namespace plat;

namespace {

constexpr int kLevels = 100000;

// Block Bi holds a line 30 long and places B(i+1) a little higher; the
// drawing places B0 once at (5, 5), so that the lines fill the band
// 5 <= y < 25.
std::string DeepChain() {
  std::string text = "0\nSECTION\n2\nBLOCKS\n";
  text.reserve(static_cast<std::size_t>(kLevels) * 110);
  for (int i = 0; i < kLevels; ++i) {
    const std::string name = std::to_string(i);
    text += "0\nBLOCK\n8\n0\n2\nB" + name + "\n70\n0\n10\n0\n20\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n30\n21\n0\n";
    if (i + 1 < kLevels) text += "0\nINSERT\n8\n0\n2\nB" + std::to_string(i + 1) + "\n10\n0\n20\n0.0002\n";
    text += "0\nENDBLK\n";
  }
  return text + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nB0\n10\n5\n20\n5\n0\nENDSEC\n0\nEOF\n";
}

int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class DeepBlockChainTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    InstallWindowFileHooks();
    gSelect = &select_;
    globals->CommandGroup = 100;
    globals->CommandItem = 0;
    prefs_.PickBoxSize = 8;
    gSelectPrefs = &prefs_;
    dir_ = zoltest::MakeTempFolder("deep-blocks");
    previousOpen_ = SetShellOpenService([](const std::string&) { return true; });
  }
  void TearDown() override {
    SetShellOpenService(previousOpen_);
    gSelectPrefs = nullptr;
    gSelect = nullptr;
    ToolInputTest::TearDown();
  }
  Wnd Current() const { return GetViewWindowHandle(globals->CurDrawWindow); }
  void ClickAt(const Pt3D& at) {
    short x = 0, y = 0;
    gCurView->ModelToScreenPt(at.x, at.y, at.z, &x, &y);
    PostMessage(Current(), WM_MOUSEMOVE, 0, MakeLParam(x, y));
    PostMessage(Current(), WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(x, y));
    PostMessage(Current(), WM_LBUTTONUP, 0, MakeLParam(x, y));
    PostMessage(Current(), WM_CHAR, 27, 0);
    SelectionTool();
    ToolChanged = 0;
    globals->EscapePressed = 0;
  }
  // The window shows the fixture's view of 40 by 30 units.
  void Paint() {
    gCurView->eye = view.eye;
    gCurView->target = view.target;
    gCurView->up = view.up;
    gCurView->windowMin = view.windowMin;
    gCurView->windowMax = view.windowMax;
    SetViewChanged(1);
    InvalidateRect(Current(), nullptr, false);
    UpdateWindow(Current());
  }
  // Pixels of the band the lines fill that are not the window's ground.
  int InkedInBand() const {
    const ImageView surface = GetSurface(Current());
    const std::uint32_t ground = surface.Pixel(5, 5);
    int inked = 0;
    for (int y = 60; y < 240; y += 4)
      for (int x = 60; x < 340; x += 4) inked += surface.Pixel(x, y) != ground;
    return inked;
  }

  SelectSet select_;
  zolSelectPrefsGroup prefs_;
  std::string dir_;
  ShellOpenFn previousOpen_ = nullptr;
};

TEST_F(DeepBlockChainTest, OpensDrawsPicksExportsAndCloses) {
  zoltest::WriteFile(dir_ + "deep.dxf", DeepChain());
  FileSpec file(dir_.c_str(), "deep.dxf");
  ASSERT_EQ(FILE_OpenFile(file, kFileTypeDxf, 101), 1);
  const short window = globals->CurDrawWindow;
  const zoltest::PlacedSymbols found = zoltest::CountPlacedSymbols();
  SymbolClass* top = found.top;
  EXPECT_EQ(found.definitions, kLevels);
  ASSERT_NE(top, nullptr);
  ASSERT_NE(top->Extents, nullptr);
  EXPECT_NEAR(top->Extents->Min.y, 5, 1e-9) << "the box holds every level";
  EXPECT_NEAR(top->Extents->Max.y, 5 + 0.0002 * (kLevels - 1), 1e-6);

  Paint();
  EXPECT_GT(InkedInBand(), 2000) << "the lines of every level fill the band";

  ClickAt({20, 15, 0});
  ASSERT_EQ(select_.Count(), 1);
  EXPECT_EQ(select_.SelList()[0].Entity, top);

  // A copy holds every level too; the Delete command takes it, Undo brings
  // it back and Redo takes it again.
  Xform3D down;
  down.Translate(0, -2, 0);
  EntData* copy = top->Copy(down);
  ASSERT_NE(copy, nullptr);
  gEntList->Append(copy);
  copy->Regenerate();
  ASSERT_NE(copy->Extents, nullptr);
  EXPECT_NEAR(copy->Extents->Max.y - copy->Extents->Min.y, 0.0002 * (kLevels - 1), 1e-6);
  select_.Select(copy, 1, 1, 0);
  EXPECT_EQ(DeleteSelection(false), 1);
  EXPECT_NE(copy->Header.Deleted, 0);
  gUndo->PerformUndo(0);
  EXPECT_EQ(copy->Header.Deleted, 0);
  gUndo->PerformRedo(0);
  EXPECT_NE(copy->Header.Deleted, 0);
  EXPECT_EQ(top->Header.Deleted, 0);

  zolDXFFilterC dxf;
  dxf.modeFlag = 0;
  FileSpec dxfFile(dir_.c_str(), "out.dxf");
  ASSERT_EQ(dxf.Export(dxfFile), 1);
  const std::string written = zoltest::ReadFile(dir_ + "out.dxf");
  EXPECT_GE(Occurrences(written, "\nBLOCK\n"), kLevels);
  EXPECT_GE(Occurrences(written, "\nINSERT\n"), kLevels);

  static std::string boxes;
  SetMessageBoxDlgAnswerer([](const char* text, const char*, int) {
    boxes += std::string(text) + "\n";
    return 1;
  });
  zolPDFFilterC pdf(nullptr, 0, "PDF");
  FileSpec pdfFile(dir_.c_str(), "out.pdf");
  const std::int16_t exported = PdfExportRun(pdfFile, pdf);
  SetMessageBoxDlgAnswerer({});
  ASSERT_EQ(exported, 1) << boxes;
  const std::string page = zoltest::ReadFile(dir_ + "out.pdf");
  EXPECT_GE(Occurrences(page, " m\n"), kLevels) << "a line for each level";
  if (zoltest::HaveTool("qpdf")) {
    EXPECT_EQ(std::system(("qpdf --check '" + dir_ + "out.pdf' >/dev/null 2>&1").c_str()), 0);
  }

  select_.DeselectAll(0);
  Window::SetModified(0);
  EXPECT_TRUE(CloseDocumentWindow(window));
  EXPECT_EQ(Window::CountDocuments(), 0);
}

}  // namespace
