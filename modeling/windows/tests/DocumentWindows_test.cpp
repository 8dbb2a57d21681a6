#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "acis/TopologyIdCodes.h"
#include "base/DocumentVariables.h"
#include "base/IString.h"
#include "base/LanguageText.h"
#include "base/MenuState.h"
#include "CommandLoop.h"
#include "MenuCommands.h"
#include "base/ShellFolders.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/SelectSet.h"
#include "cad_entities/core/SheetViews.h"
#include "cad_entities/core/ViewClipRange.h"
#include "cad_entities/curves/LineClass.h"
#include "display/ViewCommands.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "drafting/views/AuxViewClass.h"
#include "plat/control.h"
#include "plat/window.h"
#include "testing/log_capture.h"
#include "ui/commands/MenuBars.h"
#include "ui/commands/ViewWindowMenus.h"
#include "ui/PopupMenuBuilder.h"
#include "ui/zolMenu.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/WindowDocument.h"
#include "windows/tests/ShellFixture.h"
#include "windows/WindowMenuDocuments.h"
#include "windows/WindowSwitching.h"
#include "windows/system/NativeMenu.h"
#include "windows/system/ProgramWindows.h"
#include "test_paths.h"

namespace {

std::map<std::pair<short, short>, bool> gEnabled;

// The shell fixture with its first document, the menu items' states
// recorded and every message box answered from a script.
class DocumentWindowsTest : public StagedShellTest {
 protected:
  void SetUp() override {
    // The staged program folder, so that names and titles take the English texts.
    StagedShellTest::SetUp();
    saved_ = GetMenuStateHooks();
    MenuStateHooks hooks = saved_;
    hooks.enableItem = [](short menu, short item, bool on) { gEnabled[{menu, item}] = on; };
    SetMenuStateHooks(hooks);
    gEnabled.clear();
    plat::SetMessageBoxAnswerer([this](const plat::MessageBoxRequest& r) {
      asked.push_back(r.caption + ": " + r.text);
      if (answers.empty()) return plat::IDNO;
      const int a = answers.front();
      answers.pop_front();
      return a;
    });
  }
  void TearDown() override {
    WindowDocument::SetMemberProbe(nullptr);
    SetMenuStateHooks(saved_);
    StagedShellTest::TearDown();
  }
  std::vector<short> Ids() const {
    std::vector<short> ids;
    for (short i = 0; i < Window::Count(); ++i) ids.push_back(Window::At(i)->id);
    return ids;
  }
  std::string Title(short windowId) const { return Window::TitleOf(*Window::Get(windowId)); }
  MenuStateHooks saved_;
  std::deque<int> answers;
  std::vector<std::string> asked;
};

TEST_F(DocumentWindowsTest, TableHoldsAHundredRecordsInCreationOrder) {
  short made = 0;
  while (Window::Count() < kMaxWindowRecords) {
    short newId = -1;
    ASSERT_TRUE(Window::New(10, 10, 200, 200, kDrawingWindow, 0, &newId));
    ++made;
  }
  EXPECT_FALSE((gEnabled[{kFileMenuId, 1}]));
  EXPECT_FALSE((gEnabled[{kFileMenuId, 2}]));
  short refused = -7;
  EXPECT_FALSE(Window::New(10, 10, 200, 200, kDrawingWindow, 0, &refused));
  EXPECT_EQ(refused, -7);
  EXPECT_EQ(Window::Count(), kMaxWindowRecords);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back(), "Internal Error: gWindows[] Array FULL!");

  std::vector<short> order = Ids();
  const short middle = order[50];
  ASSERT_TRUE(CloseDocumentWindow(middle));
  order.erase(order.begin() + 50);
  EXPECT_EQ(Ids(), order);
  EXPECT_TRUE((gEnabled[{kFileMenuId, 1}]));
  EXPECT_TRUE((gEnabled[{kFileMenuId, 2}]));
}

TEST_F(DocumentWindowsTest, ANewDocumentShowsTheOriginAtTheStartScale) {
  const short made = Window::OpenNew(0);
  ASSERT_GE(made, 0);
  const ViewClass* view = Window::Get(made)->document.view.get();
  ASSERT_NE(view, nullptr);
  ASSERT_GT(view->screenRight - view->screenLeft, 0);
  // One inch spans 72 pixels at the start scale of 1.
  EXPECT_NEAR(view->windowMax.x - view->windowMin.x, (view->screenRight - view->screenLeft) / 72.0, 1e-9);
  EXPECT_NEAR(view->windowMax.y - view->windowMin.y, (view->screenBottom - view->screenTop) / 72.0, 1e-9);
  Pt3D origin{0, 0, 0};
  ViewClass::Project(view, 1, &origin, 0);
  EXPECT_NEAR(origin.x, (view->windowMin.x + view->windowMax.x) / 2, 1e-9);
  EXPECT_NEAR(origin.y, (view->windowMin.y + view->windowMax.y) / 2, 1e-9);
  // The standard views switched to later show the same scale.
  const ViewData* top = FindViewBySubtype(3);
  ASSERT_NE(top, nullptr);
  EXPECT_NEAR(top->box.maxX - top->box.minX, view->windowMax.x - view->windowMin.x, 1.0);
}

TEST_F(DocumentWindowsTest, LookupsByWindowNumber) {
  Window* found = nullptr;
  EXPECT_TRUE(Window::FindById(id, &found));
  EXPECT_EQ(found, Window::Get(id));
  // Window numbers start at 0: the first window of the table has it.
  EXPECT_EQ(id, 0);
  EXPECT_FALSE(Window::FindById(-1, &found));
  EXPECT_EQ(found, nullptr);
  EXPECT_FALSE(Window::FindById(77, nullptr));
  short x = 9, y = 9, w = 0, h = 0;
  Window::GetSize(77, &x, &y, &w, &h);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 400);
}

TEST_F(DocumentWindowsTest, UntitledNamesTakeTheFirstFreeNumber) {
  const short second = Window::OpenNew(0);
  const short third = Window::OpenNew(0);
  ASSERT_GE(third, 0);
  EXPECT_EQ(Window::Get(id)->DisplayName(), "Untitled 1");
  EXPECT_EQ(Window::Get(second)->DisplayName(), "Untitled 2");
  EXPECT_EQ(Window::Get(third)->DisplayName(), "Untitled 3");
  ASSERT_TRUE(CloseDocumentWindow(second));
  const short fourth = Window::OpenNew(0);
  ASSERT_GE(fourth, 0);
  EXPECT_EQ(Window::Get(fourth)->DisplayName(), "Untitled 2");
}

TEST_F(DocumentWindowsTest, TitleCarriesTheMarkersAndTheViewName) {
  Window* rec = Window::Get(id);
  EXPECT_EQ(Title(id), "Untitled 1--Top") << "a new document shows its top view";
  Window::SetModified(1);
  rec->file.OpenedReadOnly = 1;
  EXPECT_EQ(Title(id), "Untitled 1*--Top [Read-Only]");
  // A view name as long as its field still gives a bounded title.
  rec->document.view->name = std::string(255, 'v');
  rec->untitledName = std::string(400, 'n');
  EXPECT_LE(Title(id).size(), 600u);
  Window::SetModified(0);
}

// The title a drawing window shows follows the view it shows, whichever
// road turned it.
TEST_F(DocumentWindowsTest, TheShownTitleNamesTheViewShownNow) {
  const auto shown = [this] {
    char text[700] = {};
    plat::GetWindowText(wnd, text, sizeof text);
    return std::string(text);
  };
  EXPECT_EQ(shown(), "Untitled 1--Top");
  const struct {
    short item;
    const char* title;
  } menuItems[] = {{9, "Untitled 1--Isometric"}, {4, "Untitled 1--Front"}, {10, "Untitled 1--Trimetric"},
                   {5, "Untitled 1--Top"}};
  for (const auto& c : menuItems) {
    DoMenuCommand(kViewMenuId, c.item);
    Drain();
    EXPECT_EQ(shown(), c.title) << "View menu item " << c.item;
  }
  gWinView->DoCommand(14);
  Drain();
  EXPECT_EQ(shown(), "Untitled 1--Bottom") << "the opposite view";
  ViewMenuCommand(9);
  Drain();
  EXPECT_EQ(shown(), "Untitled 1--Isometric") << "a hot button's standard view";
}

TEST_F(DocumentWindowsTest, ActivationPublishesTheWindowsOwnMembers) {
  Window* first = Window::Get(id);
  const short second = Window::OpenNew(0);
  ASSERT_GE(second, 0);
  Window* other = Window::Get(second);
  EXPECT_EQ(gWinView, other->document.view.get());
  EXPECT_EQ(gCurView, other->document.view.get());
  EXPECT_EQ(gEntList, other->document.entities.get());
  Window::Activate(first, 1);
  EXPECT_EQ(globals->CurDrawWindow, id);
  EXPECT_EQ(gWinView, first->document.view.get());
  EXPECT_EQ(gEntList, first->document.entities.get());
  EXPECT_EQ(gLayers, first->document.layers.get());
  EXPECT_EQ(gWorkPlane, first->document.workPlane.get());
  EXPECT_EQ(gUndo, first->document.undo.get());
  EXPECT_EQ(gVarList, first->document.variables.get());
  EXPECT_NE(gVarList, other->document.variables.get()) << "each document has its own variables";
}

// A drawing view being edited in one document stays with it: another
// window painted meanwhile (its document published quietly) draws through
// its own view, and the editing goes on when the first document is back.
TEST_F(DocumentWindowsTest, TheDrawingViewBeingEditedStaysWithItsDocument) {
  Window* first = Window::Get(id);
  const short second = Window::OpenNew(0);
  ASSERT_GE(second, 0);
  Window* other = Window::Get(second);
  Window::Activate(first, 1);
  ViewClass camera;
  camera.LookAt({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
  auto* view = new AuxViewClass(camera, {-5, 5, 0}, {5, -5, 0});
  const Pt3D frame[2] = {{0, 10, 0}, {10, 0, 0}};
  view->AssignPoints(frame, 2);
  gEntList->Append(view);
  globals->ActiveAuxView = view;
  ASSERT_NE(GetSheetView(view), nullptr);

  ASSERT_TRUE(Window::PublishQuietly(other));
  EXPECT_EQ(globals->ActiveAuxView, nullptr);
  EXPECT_EQ(gCurView, other->document.view.get());
  ASSERT_TRUE(Window::PublishQuietly(first));
  EXPECT_EQ(globals->ActiveAuxView, view);
  EXPECT_EQ(gCurView, GetSheetView(view));
  EXPECT_TRUE(Window::DestroyById(second));
  EXPECT_EQ(globals->ActiveAuxView, view) << "closing another document ends no editing";
  globals->ActiveAuxView = nullptr;
}

// The Window menu, as it opens, lists the open documents after its own
// items, the current one checked; choosing one brings it forward.
TEST_F(DocumentWindowsTest, TheWindowMenuListsTheOpenDocumentsAndBringsOneForward) {
  struct Bars {
    Bars() { BuildMenuBars([](short, short) {}); }
    ~Bars() { DestroyMenuBars(); }
  } bars;
  ASSERT_TRUE(ShowMenuBar(gMenuBar));
  zolMenu* windowMenu = gMenuBar->GetMenu()->FindSubMenu(kWindowMenuId);
  ASSERT_NE(windowMenu, nullptr);
  const NativeMenu menu = windowMenu->GetHandle();
  const int own = MenuGetItemCount(menu);
  const short second = Window::OpenNew(0);
  ASSERT_GE(second, 0);
  const auto opening = [&] { SendMessage(FrameWindow(), plat::WM_INITMENUPOPUP, static_cast<std::uintptr_t>(menu), 0); };
  const auto text = [&](int position) {
    char buffer[256] = {};
    MenuGetItemText(menu, position, buffer, sizeof buffer);
    return std::string(buffer);
  };
  const auto checked = [&](int position) { return (plat::GetMenuItemState(menu, position) & plat::MFS_CHECKED) != 0; };

  opening();
  ASSERT_EQ(MenuGetItemCount(menu), own + 3) << "a separator and the two documents";
  EXPECT_EQ(text(own + 2), "&1 " + Title(id));
  EXPECT_EQ(text(own + 3), "&2 " + Title(second));
  EXPECT_FALSE(checked(own + 2));
  EXPECT_TRUE(checked(own + 3)) << "the current document";

  SendMessage(FrameWindow(), plat::WM_COMMAND, kFirstDocumentCommand, 0);
  EXPECT_EQ(globals->CurDrawWindow, id);
  opening();
  ASSERT_EQ(MenuGetItemCount(menu), own + 3) << "listed anew, not twice";
  EXPECT_TRUE(checked(own + 2));
  EXPECT_FALSE(checked(own + 3));

  EXPECT_TRUE(Window::DestroyById(second));
  opening();
  EXPECT_EQ(MenuGetItemCount(menu), own + 2);
}

// Fourteen documents, the last current: the menu lists nine, the current
// one in the ninth place and checked, then "More Windows...", whose list
// holds all fourteen and brings the one chosen forward.
TEST_F(DocumentWindowsTest, TheWindowMenuPastNineDocumentsShowsTheCurrentOneAndTheRest) {
  struct Bars {
    Bars() { BuildMenuBars([](short, short) {}); }
    ~Bars() { DestroyMenuBars(); }
  } bars;
  ASSERT_TRUE(ShowMenuBar(gMenuBar));
  zolMenu* windowMenu = gMenuBar->GetMenu()->FindSubMenu(kWindowMenuId);
  ASSERT_NE(windowMenu, nullptr);
  const NativeMenu menu = windowMenu->GetHandle();
  const int own = MenuGetItemCount(menu);
  std::vector<short> docs{id};
  while (docs.size() < 14) {
    docs.push_back(Window::OpenNew(0));
    ASSERT_GE(docs.back(), 0);
  }
  SendMessage(FrameWindow(), plat::WM_INITMENUPOPUP, static_cast<std::uintptr_t>(menu), 0);
  const auto text = [&](int position) {
    char buffer[256] = {};
    MenuGetItemText(menu, position, buffer, sizeof buffer);
    return std::string(buffer);
  };
  const auto checked = [&](int position) { return (plat::GetMenuItemState(menu, position) & plat::MFS_CHECKED) != 0; };
  ASSERT_EQ(MenuGetItemCount(menu), own + 1 + 9 + 1) << "a separator, nine documents and More Windows";
  EXPECT_EQ(text(own + 2), "&1 " + Title(docs[0]));
  EXPECT_EQ(text(own + 10), "&9 " + Title(docs[13])) << "the current document in the last place";
  EXPECT_TRUE(checked(own + 10));
  EXPECT_EQ(text(own + 11), "More Windows...");

  std::vector<std::string> offered;
  PopupMenuBuilder::SetTrackAnswerer([&](const zolMenu* list, std::int32_t*) {
    for (int i = 1; i <= list->GetItemCount(); ++i) {
      char item[256] = {};
      MenuGetItemText(list->GetHandle(), i, item, sizeof item);
      offered.emplace_back(item);
    }
    return 11;
  });
  SendMessage(FrameWindow(), plat::WM_COMMAND, kFirstDocumentCommand + 9, 0);
  PopupMenuBuilder::SetTrackAnswerer({});
  ASSERT_EQ(offered.size(), 14u) << "every open document";
  EXPECT_EQ(offered[10], Title(docs[10]));
  EXPECT_EQ(globals->CurDrawWindow, docs[10]) << "the one chosen comes forward";
}

TEST_F(DocumentWindowsTest, AFailedDocumentLeavesNothingBehind) {
  Window* first = Window::Get(id);
  for (int member = 0; member <= 6; ++member) {
    SCOPED_TRACE(member);
    static int failing;
    failing = member;
    WindowDocument::SetMemberProbe([](int m) { return m != failing; });
    const short count = Window::Count();
    EXPECT_EQ(Window::OpenNew(0), -1);
    EXPECT_EQ(Window::Count(), count);
    EXPECT_EQ(globals->CurDrawWindow, id);
    EXPECT_EQ(gEntList, first->document.entities.get());
    EXPECT_EQ(gWinView, first->document.view.get());
  }
  WindowDocument::SetMemberProbe(nullptr);
  EXPECT_GE(Window::OpenNew(0), 0);
}

TEST_F(DocumentWindowsTest, RefusedQuestionsKeepTheDocumentOpen) {
  struct Case {
    const char* what;
    bool symbolEdit;
    std::vector<int> answers;
    bool closed;
  } cases[] = {
      {"save question cancelled", false, {plat::IDCANCEL}, false},
      {"symbol editing kept", true, {plat::IDNO}, false},
      {"symbol editing ended, changes dropped", true, {plat::IDYES, plat::IDNO}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const short doc = Window::OpenNew(0);
    ASSERT_GE(doc, 0);
    Window::SetModified(1);
    globals->SymbolEditMode = c.symbolEdit ? 1 : 0;
    answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(CloseDocumentWindow(doc), c.closed);
    EXPECT_EQ(Window::Get(doc) != nullptr, !c.closed);
    if (!c.closed) {
      EXPECT_FALSE(Window::Get(doc)->closing);
      EXPECT_EQ(globals->CurDrawWindow, doc);
      globals->SymbolEditMode = 0;
      Window::SetModified(0);
      ASSERT_TRUE(CloseDocumentWindow(doc));
    }
  }
}

TEST_F(DocumentWindowsTest, DestroyByIdDropsAModifiedDocumentWithoutAQuestion) {
  const short first = globals->CurDrawWindow;
  const short second = Window::OpenNew(0);
  ASSERT_GE(second, 0);
  gEntList->Append(LineClass::ConstructEmpty());
  Window::SetModified(1);
  EXPECT_TRUE(Window::DestroyById(second));
  EXPECT_TRUE(asked.empty()) << asked.front();
  EXPECT_EQ(Window::Get(second), nullptr);
  EXPECT_EQ(globals->CurDrawWindow, first) << "the other document became current";
  EXPECT_EQ(globals->Modified, 0);
  EXPECT_FALSE(Window::DestroyById(second)) << "no longer a window";
  EXPECT_FALSE(Window::DestroyById(-1));
  ASSERT_TRUE(Window::DestroyById(first));
  EXPECT_EQ(globals->CurDrawWindow, -1) << "the last one leaves none current";
  EXPECT_EQ(Window::CountDocuments(), 0);
}

TEST_F(DocumentWindowsTest, TheCloseQuestionNamesTheDocumentAsItsTitleDoes) {
  for (int i = 0; i < 3; ++i) ASSERT_GE(Window::OpenNew(0), 0);
  const short fourth = globals->CurDrawWindow;
  ASSERT_EQ(Window::Get(fourth)->DisplayName(), "Untitled 4");
  Window::SetModified(1);
  answers = {plat::IDCANCEL};
  EXPECT_FALSE(CloseDocumentWindow(fourth));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Duzevuru V8: Save changes to Untitled 4 ?");
  Window::SetModified(0);
}

TEST_F(DocumentWindowsTest, RefusingTheSecondQuestionCancelsTheQuit) {
  Window::SetModified(1);
  const short second = Window::OpenNew(0);
  ASSERT_GE(second, 0);
  Window::SetModified(1);
  answers = {plat::IDNO, plat::IDCANCEL};
  QuitAllDocuments();
  EXPECT_EQ(QuitRequested, 0);
  EXPECT_EQ(Window::Get(id), nullptr);
  ASSERT_NE(Window::Get(second), nullptr);
  EXPECT_EQ(globals->CurDrawWindow, second);
  Window::SetModified(0);
}

TEST_F(DocumentWindowsTest, ClosingTheLastDocumentClearsTheCurrentState) {
  for (int i = 0; i < 3; ++i) {
    NextEntityId();
    TakeTopologyId();
  }
  ASSERT_TRUE(CloseDocumentWindow(id));
  EXPECT_EQ(globals->CurDrawWindow, -1);
  for (const void* current : {static_cast<const void*>(gEntList), static_cast<const void*>(gLayers),
                              static_cast<const void*>(gWorkPlane), static_cast<const void*>(gUndo),
                              static_cast<const void*>(gWinView), static_cast<const void*>(gCurView),
                              static_cast<const void*>(gVarList)})
    EXPECT_EQ(current, nullptr);
  EXPECT_EQ(PeekEntityId(), 1);
  EXPECT_EQ(PeekTopologyIdCounter(), EncodeTopologyId(1, 0));
}

}  // namespace

namespace {

// The current tool's command pair is held negated while no document is
// open, and the next document takes it back.
TEST_F(DocumentWindowsTest, TheLastCloseNegatesTheCommandPairUntilADocumentOpens) {
  globals->CommandGroup = 130;
  globals->CommandItem = 4;
  ASSERT_TRUE(CloseDocumentWindow(id));
  EXPECT_EQ(globals->CommandGroup, -130);
  EXPECT_EQ(globals->CommandItem, -4);
  {
    // Without a document the loop waits for a tool and reports nothing.
    zoltest::LogCapture log;
    ToolChanged = 1;
    DispatchCommand(globals->CommandGroup, globals->CommandItem);
    ToolChanged = 0;
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(LanguageText(874)), std::string::npos) << line;
  }
  const short next = Window::OpenNew(0);
  ASSERT_GE(next, 0);
  EXPECT_EQ(globals->CommandGroup, 130);
  EXPECT_EQ(globals->CommandItem, 4);
  EXPECT_EQ(ToolChanged, 1) << "the wait ends: the tool runs in the new document at once";
  ToolChanged = 0;
}

std::vector<short> gPaletteOperations;

bool Shown(short windowId) { return plat::IsWindowVisible(GetViewWindowHandle(windowId)); }

TEST_F(DocumentWindowsTest, DrawPortModesTable) {
  short status = -1;
  ASSERT_TRUE(Window::New(0, 0, 300, 41, kStatusLineWindow, 0, &status));
  ASSERT_EQ(Window::SetDrawPort(status, 3), 1);
  struct Case {
    const char* what;
    short window, mode;
    std::uint8_t printing;
    short result;
    bool shownAfter;
  } cases[] = {
      {"no window", -1, 4, 0, 0, true},
      {"a number no record has", 77, 4, 0, 0, true},
      {"printing changes nothing", status, 4, 1, 1, true},
      {"mode 4 hides", status, 4, 0, 1, false},
      {"mode 0 only selects", status, 0, 0, 1, false},
      {"mode 3 shows", status, 3, 0, 1, true},
      {"mode 4 again", status, 4, 0, 1, false},
      {"mode 5 shows", status, 5, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    globals->Printing = c.printing;
    EXPECT_EQ(Window::SetDrawPort(c.window, c.mode), c.result);
    globals->Printing = 0;
    EXPECT_EQ(Shown(status), c.shownAfter);
  }
}

// The pair takes every window off the screen and puts it back, the current
// document staying current with its own members.
TEST_F(DocumentWindowsTest, HideAllAndShowAllKeepTheCurrentDocument) {
  WindowRedrawHooks hooks;
  hooks.paletteOperation = [](short operation) { gPaletteOperations.push_back(operation); };
  SetWindowRedrawHooks(hooks);
  gPaletteOperations.clear();
  const short second = Window::OpenNew(0);
  ASSERT_GE(second, 0);
  Window::ActivateById(id, 1);
  short status = -1, area = -1;
  ASSERT_TRUE(Window::New(0, 0, 300, 41, kStatusLineWindow, 0, &status));
  ASSERT_TRUE(Window::New(0, 41, 300, 80, kStatusAreaWindow, 0, &area));
  Window::SetDrawPort(status, 3);
  Window::SetDrawPort(area, 3);

  Window::HideAll();
  EXPECT_EQ(ToolChanged, 1);
  EXPECT_FALSE(Shown(status));
  EXPECT_FALSE(Shown(area));
  EXPECT_EQ(gPaletteOperations, std::vector<short>{7});

  ToolChanged = 0;
  Window::ShowAll();
  EXPECT_EQ(ToolChanged, 1);
  EXPECT_TRUE(Shown(status));
  EXPECT_TRUE(Shown(area));
  EXPECT_TRUE(Shown(id));
  EXPECT_TRUE(Shown(second));
  EXPECT_EQ(globals->CurDrawWindow, id);
  EXPECT_EQ(gEntList, Window::Get(id)->document.entities.get());
  EXPECT_EQ(gWinView, Window::Get(id)->document.view.get());
  EXPECT_EQ(gPaletteOperations, (std::vector<short>{7, 5}));
  SetWindowRedrawHooks({});
}

// Redraws reach each kind's own drawing; documents only when asked for.
TEST_F(DocumentWindowsTest, RedrawAllDrawsEachKindItsOwnWay) {
  static int lines = 0, areas = 0;
  lines = areas = 0;
  WindowRedrawHooks hooks;
  hooks.statusLine = [] { ++lines; };
  hooks.statusArea = [] { ++areas; };
  SetWindowRedrawHooks(hooks);
  short status = -1, area = -1;
  ASSERT_TRUE(Window::New(0, 0, 300, 41, kStatusLineWindow, 0, &status));
  ASSERT_TRUE(Window::New(0, 41, 300, 80, kStatusAreaWindow, 0, &area));
  Window::RedrawAll(0);
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(areas, 1);
  Window::Redraw(Window::Get(area));
  EXPECT_EQ(areas, 2);
  Window::Redraw(nullptr);
  EXPECT_EQ(globals->CurDrawWindow, id);
  SetWindowRedrawHooks({});
}

}  // namespace

namespace {

// What the switch asks of the layers above, in order, with the window that
// was current at each step.
std::vector<std::string> gSteps;
void (*gInsideShown)() = nullptr;

void RecordSwitchSteps() {
  gSteps.clear();
  gInsideShown = nullptr;
  WindowSwitchHooks hooks;
  hooks.leaving = [] { gSteps.push_back("leaving " + std::to_string(globals->CurDrawWindow)); };
  hooks.shownActive = [](Window* record) {
    gSteps.push_back("shown " + std::to_string(record->id) + " while " + std::to_string(globals->CurDrawWindow));
    if (gInsideShown) gInsideShown();
  };
  hooks.becameCurrent = [](Window* record) {
    gSteps.push_back("current " + std::to_string(record->id) + " while " + std::to_string(globals->CurDrawWindow));
  };
  SetWindowSwitchHooks(hooks);
}

std::string Steps(std::initializer_list<std::string> steps) {
  std::string all;
  for (const std::string& step : steps) all += step + "; ";
  return all;
}

std::string Recorded() {
  std::string all;
  for (const std::string& step : gSteps) all += step + "; ";
  gSteps.clear();
  return all;
}

// An interactive switch leaves the former document (its selection and
// tool), shows the new window active while the former is still current,
// and then makes it current; a repaint's switch only publishes the members.
TEST_F(DocumentWindowsTest, TheSwitchRunsInItsOrderAndOnlyInteractiveSwitchesLeaveTheFormerDocument) {
  SelectSet selection;
  SelectSet* const savedSelection = gSelect;
  gSelect = &selection;
  const short first = id;
  const Pt3D ends[2] = {{0, 0, 0}, {10, 0, 0}};
  EntData* line = CreateLineEntity(ends, 2);
  ASSERT_NE(line, nullptr);
  selection.Select(line, 1, 1, 0);
  ASSERT_TRUE(line->Header.IsSelected(1));
  const short second = Window::OpenNew(0);
  ASSERT_GE(second, 0);
  EXPECT_FALSE(line->Header.IsSelected(1)) << "a new document leaves the former one's selection";
  const std::string f = std::to_string(first), s = std::to_string(second);

  RecordSwitchSteps();
  selection.Select(nullptr, 1, 1, 0);
  ToolChanged = 0;
  Window::Activate(Window::Get(first), 1);
  EXPECT_EQ(Recorded(), Steps({"leaving " + s, "shown " + f + " while " + s, "current " + f + " while " + f}));
  EXPECT_EQ(ToolChanged, 1) << "the running tool ends";
  EXPECT_EQ(gEntList, Window::Get(first)->document.entities.get());
  EXPECT_EQ(static_cast<plat::Wnd>(plat::SendMessage(MdiClientWindow(), plat::WM_MDIGETACTIVE, 0, 0)), GetViewWindowHandle(first))
      << "shown active";

  selection.Select(line, 1, 1, 0);
  ToolChanged = 0;
  struct Case {
    const char* what;
    Window* record;
    short interactive;
    std::string steps;
    short current;
    bool keepsSelection;
  } cases[] = {
      {"the current window again", Window::Get(first), 1, Steps({"shown " + f + " while " + f}), first, true},
      {"a repaint of the other window", Window::Get(second), 0, "", second, true},
      {"and back", Window::Get(first), 0, "", first, true},
      {"no record", nullptr, 1, "", first, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window::Activate(c.record, c.interactive);
    EXPECT_EQ(Recorded(), c.steps);
    EXPECT_EQ(globals->CurDrawWindow, c.current);
    EXPECT_EQ(gEntList, Window::Get(c.current)->document.entities.get());
    EXPECT_EQ(line->Header.IsSelected(1) != 0, c.keepsSelection);
    EXPECT_EQ(ToolChanged, 0);
  }

  // A palette's window is no document, and a drawing window whose document
  // is not made yet has none: activating them changes nothing.
  for (const short kind : {kMainToolPalette, kDrawingWindow}) {
    SCOPED_TRACE(kind);
    short made = -1;
    ASSERT_TRUE(Window::New(0, 0, 100, 100, kind, 0, &made));
    Window::Activate(Window::Get(made), 1);
    EXPECT_EQ(globals->CurDrawWindow, first);
    EXPECT_EQ(gEntList, Window::Get(first)->document.entities.get());
    EXPECT_EQ(Recorded(), "");
  }

  // A switch asked for while one runs (as the window procedures do when the
  // window is shown active) is ignored; the outer one completes.
  static short sInner;
  sInner = first;
  gInsideShown = [] { Window::Activate(Window::Get(sInner), 1); };
  Window::Activate(Window::Get(second), 1);
  EXPECT_EQ(Recorded(), Steps({"leaving " + f, "shown " + s + " while " + f, "current " + s + " while " + s}));
  EXPECT_EQ(globals->CurDrawWindow, second);
  EXPECT_EQ(gEntList, Window::Get(second)->document.entities.get());
  EXPECT_FALSE(line->Header.IsSelected(1)) << "the selection of the document left is cleared";

  // Without a current window nothing is activated: the next new document
  // becomes current when it is made.
  gInsideShown = nullptr;
  globals->CurDrawWindow = -1;
  Window::Activate(Window::Get(first), 1);
  EXPECT_EQ(globals->CurDrawWindow, -1);
  EXPECT_EQ(Recorded(), "");
  globals->CurDrawWindow = second;

  InstallWindowSwitchHooks();
  gSelect = savedSelection;
}

// Closing the current document (Ctrl+F4 through the main loop's pending
// close) makes one of the others current everywhere at once: the program's
// current window and the window shown active are the same, so that the next
// close closes it and no window is left shown that the program no longer
// counts as current.
TEST_F(DocumentWindowsTest, ClosingTheCurrentDocumentMakesAnotherCurrentEverywhere) {
  for (int i = 0; i < 2; ++i) ASSERT_GE(Window::OpenNew(0), 0);
  Drain();
  for (int left = 3; left > 0; --left) {
    const short closing = globals->CurDrawWindow;
    ASSERT_GE(closing, 0) << left << " left";
    RequestDocAction(kDocActionClose);
    DoPendingDocAction();
    Drain();
    EXPECT_EQ(Window::Get(closing), nullptr) << left << " left";
    if (left == 1) {
      EXPECT_EQ(globals->CurDrawWindow, -1);
      continue;
    }
    const short current = globals->CurDrawWindow;
    ASSERT_GE(current, 0) << left << " left";
    EXPECT_EQ(static_cast<plat::Wnd>(plat::SendMessage(MdiClientWindow(), plat::WM_MDIGETACTIVE, 0, 0)),
              GetViewWindowHandle(current))
        << left << " left";
  }
}

}  // namespace

namespace {

// A window brought forward by the Window menu is drawn with the depth of
// its own model: the box the other document's model gave is not kept, so
// that nothing of a larger model falls out of the view's depth range.
TEST_F(DocumentWindowsTest, AWindowBroughtForwardTakesTheDepthOfItsOwnModel) {
  struct Bars {
    Bars() { BuildMenuBars([](short, short) {}); }
    ~Bars() { DestroyMenuBars(); }
  } bars;
  Window* first = Window::Get(id);
  const Pt3D far[2] = {{0, 0, 0}, {40, 30, 20}};
  first->document.entities->Append(new LineClass(far, 2));
  const short second = Window::OpenNew(0);
  ASSERT_GE(second, 0);
  const Pt3D near[2] = {{0, 0, 0}, {1, 1, 1}};
  gEntList->Append(new LineClass(near, 2));
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) e->GetEnt()->Regenerate();
  double n = 0, f = 0;
  GetViewClipRange(gWinView, nullptr, nullptr, &n, &f, 0);
  ASSERT_LT(globals->ModelBoundsMax[0], 40) << "the small model's box";

  SendMessage(FrameWindow(), plat::WM_COMMAND, kFirstDocumentCommand, 0);
  ASSERT_EQ(globals->CurDrawWindow, id);
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) e->GetEnt()->Regenerate();
  GetViewClipRange(gWinView, nullptr, nullptr, &n, &f, 0);
  EXPECT_GE(globals->ModelBoundsMax[0], 40);
  EXPECT_GE(globals->ModelBoundsMax[1], 30);
  EXPECT_GE(globals->ModelBoundsMax[2], 20);
}

// Documents opened one after the other before the events run: the last
// stays current and in front. The activation notices of the earlier ones,
// which arrive late, bring none of them back, nor start a back and forth.
TEST_F(DocumentWindowsTest, DocumentsOpenedAtOnceLeaveTheLastInFront) {
  const short a = Window::OpenNew(0), b = Window::OpenNew(0);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  std::vector<short> currents;
  for (int turn = 0; turn < 200 && (plat::QueueStatus() & plat::QS_ALLEVENTS); ++turn) {
    GetNextEvent(nullptr, nullptr, nullptr, nullptr, nullptr, kPollMode);
    if (currents.empty() || currents.back() != globals->CurDrawWindow) currents.push_back(globals->CurDrawWindow);
  }
  EXPECT_EQ(plat::QueueStatus() & plat::QS_ALLEVENTS, 0u) << "the events settle";
  EXPECT_EQ(currents, std::vector<short>{b}) << "no other document came to the front meanwhile";
  EXPECT_EQ(plat::GetFocusWindow(), GetViewWindowHandle(b));
}

}  // namespace
