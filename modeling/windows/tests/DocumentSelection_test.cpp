// Selection in documents of every origin: drawn, saved and opened again,
// recovered after a crash, imported from a DXF file, and undone and redone.
// After any run of pick lists, Select All and new texts, a click on a solid's
// edge, a line or a circle (also at its quadrant point) selects it alone, a
// click in empty space clears, and a new text is drawn without a box.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "acis/AcisKernel.h"
#include "acis/KernelImport.h"
#include "base/FileVersions.h"
#include "base/document/FileDocumentHooks.h"
#include "base/document/FileOpenDispatcher.h"
#include "base/document/FileSaveDispatcher.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/commands/DeleteSelection.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/LineClass.h"
#include "display/Win2D.h"
#include "display/WindowDevice.h"
#include "drafting/TextClass.h"
#include "drafting/tools/TextTools.h"
#include "files/filters/zolAutocadFilterC.h"
#include "kernel/Primitives.h"
#include "misc/SelectionTool.h"
#include "preferences/DrawingPrefs.h"
#include "testing/test_env.h"
#include "ui/commands/tests/ToolInputFixture.h"
#include "undo/UndoManager.h"
#include "windows/CrashHandler.h"
#include "windows/WindowFileHooks.h"
#include "windows/WindowMenuDocuments.h"

using namespace plat;

namespace {

// The drawing's content in model units of the view of 10 pixels per unit:
// a block whose top edge runs along y = 6, a line along y = 4 and a circle
// about (30, 20) of radius 4.
constexpr double kEdgeY = 6, kLineY = 4;
const Pt3D kCircleCentre{30, 20, 0};
constexpr double kCircleRadius = 4;

class DocumentSelectionTest : public ToolInputTest {
 protected:
  void SetUp() override {
    ToolInputTest::SetUp();
    ASSERT_EQ(KernelStart(), 1);
    InstallWindowFileHooks();
    FILE_SetSaveVersion(kDefaultSaveVersion);
    gSelect = &select_;
    globals->CommandGroup = 100;
    globals->CommandItem = 0;
    prefs_.PickBoxSize = 8;
    gSelectPrefs = &prefs_;
    dir_ = zoltest::MakeTempFolder("origins");
  }
  void TearDown() override {
    gSelectPrefs = nullptr;
    gSelect = nullptr;
    SetMessageBoxDlgAnswerer({});
    FILE_SetDocumentHooks(FileDocumentHooks{});
    ToolInputTest::TearDown();
  }

  static void AddSolid() {
    kern::BodyPtr block;
    ASSERT_TRUE(kern::Block(kern::Pt{2, 2, 0}, kern::Pt{8, kEdgeY, 2}, block).ok());
    ASSERT_EQ(ImportKernelEntity(std::move(block)), 1);
  }
  static void AddCurves() {
    const Pt3D line[2] = {{12, kLineY, 0}, {20, kLineY, 0}};
    ASSERT_NE(CreateLineEntity(line, 2), nullptr);
    const Pt3D circle[2] = {kCircleCentre, kCircleCentre + Pt3D{kCircleRadius, 0, 0}};
    CircleClass* c = CreateCircleCenterPoint(circle);
    ASSERT_NE(c, nullptr);
    gEntList->Append(c);
  }
  static void Draw() {
    AddSolid();
    AddCurves();
  }
  static std::vector<EntData*> Live() {
    std::vector<EntData*> out;
    for (EntListElement* e = gEntList->Head(); e; e = e->Next())
      if (!e->GetEnt()->Header.Deleted) out.push_back(e->GetEnt());
    return out;
  }
  static EntData* OfKind(int kind) {
    for (EntData* e : Live())
      if (e->Header.IsType(kind)) return e;
    return nullptr;
  }
  // The current window takes the input, through the view it shows.
  Wnd Current() const { return GetViewWindowHandle(globals->CurDrawWindow); }
  void PostTo(std::uint32_t message, const Pt3D& at, std::uintptr_t flags = 0) {
    short x = 0, y = 0;
    gCurView->ModelToScreenPt(at.x, at.y, at.z, &x, &y);
    PostMessage(Current(), message, flags, MakeLParam(x, y));
  }
  void ClickAt(const Pt3D& at) {
    PostTo(WM_MOUSEMOVE, at);
    PostTo(WM_LBUTTONDOWN, at, MK_LBUTTON);
    PostTo(WM_LBUTTONUP, at);
  }
  void Key(std::uint8_t ch) { PostMessage(Current(), WM_CHAR, ch, 0); }
  void ForgetClicksHere() {
    PostMessage(Current(), WM_MBUTTONDOWN, MK_MBUTTON, MakeLParam(395, 5));
    PostMessage(Current(), WM_MBUTTONUP, 0, MakeLParam(395, 5));
    Drain();
  }
  void RunSelection() {
    Key(27);
    SelectionTool();
    ToolChanged = 0;
    globals->EscapePressed = 0;
    ForgetClicksHere();
  }
  void ClickAlone(const Pt3D& at) {
    ClickAt(at);
    RunSelection();
  }

  // The window a document came into shows the drawing as the fixture's
  // view does, whatever the window's size.
  void ShowTheDrawing() {
    if (gCurView && gCurView != &view) {
      gCurView->eye = view.eye;
      gCurView->target = view.target;
      gCurView->up = view.up;
      gCurView->windowMin = view.windowMin;
      gCurView->windowMax = view.windowMax;
      // The entities' screen boxes follow the changed view.
      RefreshScreenExtents(1);
    }
    Paint();
  }
  void Paint() {
    InvalidateRect(Current(), nullptr, false);
    UpdateWindow(Current());
  }
  // Edit > Select All, chosen while the selection tool runs: the tool
  // ends, and the main loop starts it again afresh.
  void SelectAll() {
    select_.SelectActive = 1;
    select_.SelectAll(0, 0);
    select_.SelectActive = 0;
    EXPECT_EQ(select_.Count(), static_cast<int>(Live().size()));
    ToolChanged = 0;
  }
  // Origins of the document the checks run in.
  void SavedAndOpened() {
    Draw();
    ASSERT_EQ(FILE_SaveFile(FileSpec(dir_.c_str(), "drawn.pn"), 1, 1), 1);
    gEntList->Clear(true);
    FileSpec file(dir_.c_str(), "drawn.pn");
    ASSERT_EQ(FILE_OpenFile(file, 1, 101), 1);
  }
  void Recovered() {
    Draw();
    Window::SetModified(1);
    const pid_t pid = fork();
    if (pid == 0) _exit(CRASH_RunGuarded([] { return raise(SIGSEGV); }, "test"));
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    gEntList->Clear(true);
    Window::SetModified(0);
    SetMessageBoxDlgAnswerer([](const char*, const char*, int) { return 1; });
    ASSERT_EQ(CRASH_OfferRecoveryCopies(), 1);
    SetMessageBoxDlgAnswerer({});
    Drain();
    ASSERT_NE(OfKind(EntKind::kSolid), nullptr) << "the recovered document is the current one";
  }
  void ImportedFromDxf() {
    // Numbers as a DXF file holds them, under every locale.
    const auto number = [](double v) {
      char buffer[32];
      const auto written = std::to_chars(buffer, buffer + sizeof buffer, v);
      return std::string(buffer, written.ptr);
    };
    const std::string entities =
        "0\nLINE\n8\n0\n10\n12\n20\n" + number(kLineY) + "\n30\n0\n11\n20\n21\n" + number(kLineY) +
        "\n31\n0\n0\nCIRCLE\n8\n0\n10\n" + number(kCircleCentre.x) + "\n20\n" + number(kCircleCentre.y) +
        "\n30\n0\n40\n" + number(kCircleRadius) + "\n";
    zoltest::WriteFile(dir_ + "curves.dxf", "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n");
    zolDXFFilterC filter;
    filter.modeFlag = 1;
    FileSpec file(dir_.c_str(), "curves.dxf");
    ASSERT_EQ(filter.Import(&file), 1);
    AddSolid();
  }
  void UndoneAndRedone() {
    Draw();
    SelectAll();
    SetMessageBoxDlgAnswerer([](const char*, const char*, int) { return 1; });
    const int deleted = DeleteSelection(false);
    SetMessageBoxDlgAnswerer({});
    ASSERT_GT(deleted, 0);
    gUndo->PerformUndo(0);
    gUndo->PerformRedo(0);
    gUndo->PerformUndo(0);
    select_.DeselectAll(0);
  }

  // Doings between the checks.
  void PickListWithKeyHeld(int vk) {
    if (vk) test::Key(Current(), vk, "");
    Drain();
    test::TrackMenuPlaying(Current(), [vk] {
      if (vk) test::KeyUpInPopup(vk);
      test::KeyInPopup(VK_ESCAPE);
    });
    test::KeyUp(Current(), VK_ESCAPE);
    Drain();
  }
  // A text typed at (10, 25) and ended by Esc; a second Esc ends the tool.
  TextClass* NewText(const std::string& typed = "Ab") {
    ClickAt({10, 25, 0});
    for (const char c : typed) Key(static_cast<std::uint8_t>(c));
    Key(27);
    Key(27);
    HorizontalTextCommand();
    ToolChanged = 0;
    globals->EscapePressed = 0;
    ForgetClicksHere();
    TextClass* made = nullptr;
    for (EntData* e : Live())
      if (auto* t = dynamic_cast<TextClass*>(e)) made = t;
    return made;
  }
  // White pixels where the text is drawn over a grey ground: none but
  // what its letters leave (a box behind it would be white).
  int WhiteAboutText(TextClass* text) {
    Paint();
    short x = 0, y = 0;
    gCurView->ModelToScreenPt(text->Pts[0].x, text->Pts[0].y, text->Pts[0].z, &x, &y);
    const int left = x - 5, top = y - 30, right = x + 60, bottom = y + 10;
    {
      const WindowDevice device;
      SetPenColor(RGBColor{128, 128, 128});
      FillRectStyle(2, left, top, right, bottom, 0);
      text->Draw(1);
    }
    const ImageView surface = GetSurface(Current());
    int white = 0;
    for (int py = std::max(top, 0); py < std::min(bottom, surface.height); ++py)
      for (int px = std::max(left, 0); px < std::min(right, surface.width); ++px)
        white += (surface.Pixel(px, py) & 0xFFFFFF) == 0xFFFFFF;
    return white;
  }

  SelectSet select_;
  zolSelectPrefsGroup prefs_;
  std::string dir_;
};

TEST_F(DocumentSelectionTest, ClicksSelectAndClearInDocumentsOfEveryOrigin) {
  struct Origin {
    const char* what;
    std::function<void()> make;
  } const origins[] = {
      {"drawn", [] { Draw(); }},
      {"saved and opened", [this] { SavedAndOpened(); }},
      {"recovered after a crash", [this] { Recovered(); }},
      {"imported from DXF", [this] { ImportedFromDxf(); }},
      {"undone and redone", [this] { UndoneAndRedone(); }},
  };
  const int held[] = {0, VK_SHIFT, VK_CONTROL, VK_MENU};
  std::mt19937 random(7);
  std::uniform_int_distribution<int> doing(0, 5);
  for (const Origin& origin : origins) {
    SCOPED_TRACE(origin.what);
    gEntList->Clear(true);
    select_.DeselectAll(0);
    origin.make();
    if (HasFatalFailure()) return;
    ShowTheDrawing();
    EntData* solid = OfKind(EntKind::kSolid);
    EntData* line = OfKind(EntKind::kLine);
    EntData* circle = OfKind(EntKind::kCircle);
    ASSERT_TRUE(solid && line && circle);
    const struct Target {
      const char* what;
      EntData* entity;
      Pt3D at;
    } targets[] = {
        // Each click is on an entity not selected before it.
        {"the solid's edge", solid, {5, kEdgeY, 2}},
        {"the circle's quadrant point", circle, kCircleCentre + Pt3D{kCircleRadius, 0, 0}},
        {"the line", line, {16, kLineY, 0}},
        {"the circle", circle,
         kCircleCentre + Pt3D{kCircleRadius * std::sqrt(0.5), kCircleRadius * std::sqrt(0.5), 0}},
    };
    for (int run = 0; run < 6; ++run) {
      std::string played;
      for (int n = 1 + run % 3; n > 0; --n) {
        const int d = doing(random);
        if (d < 4) {
          played += " pick list " + std::to_string(held[d]);
          PickListWithKeyHeld(held[d]);
        } else if (d == 4) {
          played += " select all";
          SelectAll();
          ClickAlone({38, 2, 0});
          ASSERT_EQ(select_.Count(), 0) << "a click in empty space clears, after" << played;
        } else {
          played += " new text";
          ASSERT_NE(NewText(), nullptr) << played;
        }
      }
      for (const Target& t : targets) {
        ClickAlone(t.at);
        ASSERT_EQ(select_.Count(), 1) << t.what << " after" << played;
        EXPECT_EQ(select_.SelList()[0].Entity, t.entity) << t.what << " after" << played;
      }
      SelectAll();
      ClickAlone({38, 2, 0});
      ASSERT_EQ(select_.Count(), 0) << "a click in empty space clears, after" << played;
    }
    // A new text, once the selection moved on, is drawn as any other.
    TextClass* text = NewText();
    ASSERT_NE(text, nullptr);
    ClickAlone({38, 2, 0});
    EXPECT_EQ(text->Header.Selected, 0);
    EXPECT_EQ(WhiteAboutText(text), 0) << "no box behind the new text";
    Window::SetModified(0);
  }
}

// A text with a blank typed in one document, then a line in a second (as
// File > New makes it): there, and back in the text's document (chosen in
// the Window menu), a click on the line selects it, a click in empty space
// clears, and a window dragged around the line selects it.
TEST_F(DocumentSelectionTest, ATextWithABlankLeavesSelectionWorkingInEveryDocument) {
  ShowTheDrawing();
  ASSERT_NE(NewText("NOTE B"), nullptr);
  select_.DeselectAll(0);
  const short second = Window::OpenNew(0);
  ASSERT_GE(second, 0);
  const struct Document {
    const char* what;
    short id;
    std::uint16_t windowMenuItem;
  } documents[] = {{"the second document", second, kFirstDocumentCommand + 1},
                   {"the text's document", id, kFirstDocumentCommand}};
  for (const Document& d : documents) {
    SCOPED_TRACE(d.what);
    PostMessage(FrameWindow(), WM_COMMAND, d.windowMenuItem, 0);
    Drain();
    ASSERT_EQ(globals->CurDrawWindow, d.id);
    // The switch ended the running tool; the main loop starts it again.
    ToolChanged = 0;
    const Pt3D ends[2] = {{12, kLineY, 0}, {20, kLineY, 0}};
    EntData* line = CreateLineEntity(ends, 2);
    ASSERT_NE(line, nullptr);
    ShowTheDrawing();
    ForgetClicksHere();
    select_.DeselectAll(0);
    ClickAlone({16, kLineY, 0});
    ASSERT_EQ(select_.Count(), 1) << "a click on the line";
    EXPECT_EQ(line->Header.Selected, 1);
    ClickAlone({38, 25, 0});
    EXPECT_EQ(select_.Count(), 0) << "a click in empty space clears";
    EXPECT_EQ(line->Header.Selected, 0);
    const auto at = [](const Pt3D& p) {
      short x = 0, y = 0;
      gCurView->ModelToScreenPt(p.x, p.y, p.z, &x, &y);
      return MakeLParam(x, y);
    };
    PostMessage(Current(), WM_MOUSEMOVE, 0, at({10, 2, 0}));
    PostMessage(Current(), WM_LBUTTONDOWN, MK_LBUTTON, at({10, 2, 0}));
    PostMessage(Current(), WM_MOUSEMOVE, MK_LBUTTON, at({16, 5, 0}));
    PostMessage(Current(), WM_MOUSEMOVE, MK_LBUTTON, at({22, 7, 0}));
    PostMessage(Current(), WM_LBUTTONUP, 0, at({22, 7, 0}));
    RunSelection();
    EXPECT_EQ(line->Header.Selected, 1) << "a window around the line selects it";
    select_.DeselectAll(0);
    Window::SetModified(0);
  }
}

}  // namespace
