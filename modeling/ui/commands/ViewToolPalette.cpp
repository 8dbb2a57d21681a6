#include "ui/commands/ViewToolPalette.h"

#include <array>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/ListExtents.h"
#include "dialogs/zolPerspectiveDistDlgC.h"
#include "display/ViewCommands.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "ui/commands/AnalysisCommands.h"
#include "ui/commands/DynamicViewTools.h"
#include "ui/commands/MainPalette.h"
#include "ui/commands/Palettes.h"
#include "ui/commands/ToolInput.h"
#include "ui/zolEventPump.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"

PopUpClass* gViewToolPalette = nullptr;
short gRunningViewTool = -1;
short gLastViewTool = -1;

namespace {

// Window > Views and Window > View Tools both name this palette.
constexpr short kViewToolWindowSlot = 5;
constexpr short kViewToolsItemSlot = 20;
constexpr std::uint32_t kViewToolPaletteTitleText = 4463;
constexpr std::uint32_t kUnavailableText = 874;

enum Item : short {
  kZoomUp = 0,
  kDynPan = 1,
  kDynZoom = 2,
  kDynRotate = 3,
  kWireframe = 4,
  kHiddenDimmed = 5,
  kHidden = 6,
  kShaded = 7,
  kEnvMap = 8,
  kPerspective = 9,
};

struct ViewToolItem {
  const char* key;
  short icon;
  std::uint32_t toolTip, description;
};

constexpr std::array<ViewToolItem, kViewToolItems> kItems{{
    {"Zoom Up", 192, 589, 588},
    {"Dyn Pan", 190, 593, 592},
    {"Dyn Zoom", 191, 595, 594},
    {"Dyn Rotate", 194, 597, 596},
    {"Wireframe", 278, 4469, 4464},
    {"Hidden with Dimmed", 280, 4470, 4465},
    {"Hidden", 279, 4471, 4466},
    {"Shaded", 281, 4472, 4467},
    {"Use EnvMap", 6148, 5534, 5534},
    {"Perspective", 282, 4473, 4468},
}};

constexpr std::uint8_t kWireframeMode = 1, kSecondWireframeMode = 12, kHiddenMode = 7, kHiddenDimmedMode = 8;

ViewToolHooks gViewToolPaletteHooks;
// Set while the double-click action of state items 4 to 9 runs.
std::array<bool, kViewToolItems> gGuards{};

// The display options the palette works on; made here when start-up has not
// made them yet (they are freed with the others when the program stops).
ShadedRenderOptions* Options() {
  if (!gRenderOptions) gRenderOptions = new ShadedRenderOptions;
  return gRenderOptions;
}

PopUpClass* Registered() {
  PopUpClass* p = nullptr;
  return PopUpClass::Find(kViewToolsGroup, &p) && p == gViewToolPalette ? p : nullptr;
}

bool ViewToolPaletteShiftDown() { return globals && globals->ShiftDownTime > 0; }
bool CtrlDown() { return globals && globals->CtrlDownTime > 0; }

void ViewToolPaletteWaitForRelease() {
  while (ToolkitTrackMouse() != 0 && QuitRequested == 0) {
  }
}

void Unavailable(const char* what) {
  std::string message(what);
  message += " is not available yet.";
  Log::Warning(message);
  ShowStatusText(1, static_cast<int>(kUnavailableText));
}

void ShadeOptions() {
  if (gViewToolPaletteHooks.shadeOptions)
    gViewToolPaletteHooks.shadeOptions();
  else
    Options()->Apply();
}

// Shows the tool that runs underneath again after a state item.
void ReselectRunningTool() {
  if (gRunningViewTool != -1 && gViewToolPalette) gViewToolPalette->Select(gRunningViewTool, 0);
}

// A state item's double click: its settings dialog, once at a time.
template <class Fn>
void Guarded(short item, Fn fn) {
  bool& guard = gGuards[static_cast<std::size_t>(item)];
  if (guard) return;
  guard = true;
  ViewToolPaletteWaitForRelease();
  fn();
  ViewToolPaletteWaitForRelease();
  guard = false;
}

template <class Fn>
void ToolLoop(short item, bool repeat, Fn pass) {
  gRunningViewTool = item;
  ToolChanged = 0;
  do pass();
  while (ToolChanged == 0 && repeat && QuitRequested == 0);
  gRunningViewTool = -1;
}

void RunItem(short item, bool doubleClick, bool repeat) {
  ShadedRenderOptions* o = Options();
  switch (item) {
    case -1:
      if (doubleClick) Guarded(kWireframe, ShadeOptions);
      break;
    case kZoomUp:
      ViewToolPaletteWaitForRelease();
      if (doubleClick) break;
      {
        // Ctrl and Shift belong to the zoom while it runs, not to gestures.
        const std::uint8_t gestures = GestureSwitch;
        GestureSwitch = 0;
        ToolLoop(item, repeat, [] { ZoomInOutTool(CtrlDown() ? 2 : 1); });
        GestureSwitch = gestures;
      }
      break;
    case kDynPan:
      if (!doubleClick) ToolLoop(item, repeat, [] { DynamicPan(2); });
      break;
    case kDynZoom:
      if (!doubleClick) ToolLoop(item, repeat, [] { DynamicZoom(2); });
      break;
    case kDynRotate:
      ViewToolPaletteWaitForRelease();
      if (doubleClick || !globals) break;
      {
        const AppContext::KeyHook shift = globals->GetShiftKeyHook();
        globals->SetShiftKeyHook(nullptr);
        ToolLoop(item, repeat, [] { DynamicRotate(2); });
        globals->SetShiftKeyHook(shift);
      }
      break;
    case kWireframe:
    case kHiddenDimmed:
    case kHidden:
    case kShaded:
      if (doubleClick) {
        Guarded(item, ShadeOptions);
      } else {
        static constexpr std::uint8_t kModes[] = {kWireframeMode, kHiddenDimmedMode, kHiddenMode};
        o->StaticMode = item == kShaded ? o->UserShadedStaticMode : kModes[item - kWireframe];
        o->CurrentMode = o->StaticMode;
        if (item != kShaded) o->UseEnvironmentMap = 0;
      }
      ReselectRunningTool();
      break;
    case kEnvMap:
      // A click switches the analysis layers of the shaded bodies; a double
      // click edits the window's environment map.
      if (doubleClick)
        EditWindowEnvMap();
      else
        o->UseEnvironmentMap = o->UseEnvironmentMap ? 0 : 1;
      ReselectRunningTool();
      break;
    case kPerspective:
      if (!doubleClick && !repeat) {
        // Shift with the click sets the distance instead of switching.
        PerspectiveCommand(2);
      } else if (!doubleClick) {
        PerspectiveCommand();
      } else {
        Guarded(item, [] {
          if (gViewToolPaletteHooks.viewProperties)
            gViewToolPaletteHooks.viewProperties();
          else
            Unavailable("The view properties dialog");
          PerspectiveCommand();
        });
      }
      ReselectRunningTool();
      break;
    default:
      WaitForToolChange();
      ReselectRunningTool();
      break;
  }
}

void Repaint(PopUpClass* p, short item, bool down) { p->RedrawItem(3, down ? 1 : 0, item); }

}  // namespace

void SetViewToolHooks(const ViewToolHooks& hooks) { gViewToolPaletteHooks = hooks; }

void RedrawCurrentView(short displayMode) {
  if (gViewToolPaletteHooks.redraw) {
    gViewToolPaletteHooks.redraw(displayMode);
    return;
  }
  if (globals && globals->CurDrawWindow >= 0)
    InvalidateViewRect(globals->CurDrawWindow, ViewClass::kScreenMin, ViewClass::kScreenMin, ViewClass::kScreenMax,
                       ViewClass::kScreenMax);
}

void BuildViewToolPalette() {
  if (Registered()) return;
  Options();
  const short y = MainPalette ? static_cast<short>(MainPalette->PosY + MainPalette->GetHeight() + 3) : 100;
  gViewToolPalette = PopUpClass::Create(kHorizontalPalette, POPUP_SKINNED, 3, 1, 90, y);
  if (!gViewToolPalette) return;
  gViewToolPalette->SetButtonSize(1, 30, 24);
  gViewToolPalette->SetMenuId(kViewToolsGroup);
  for (const ViewToolItem& item : kItems)
    gViewToolPalette->AddTool(item.icon, LanguageText(item.description).c_str(), LanguageText(item.toolTip).c_str(),
                              item.key);
  gViewToolPalette->OnActivate = OnViewToolClick;
  gViewToolPalette->OnDraw = PaintViewToolButtons;
  gViewToolPalette->Title = LanguageText(kViewToolPaletteTitleText);
  gViewToolPalette->EnglishTitle = "ViewTools:";
  SetViewToolMarks();
  if (!gViewToolPalette->Layout(-1)) return;
  if (globals) {
    globals->PaletteWindow[kViewToolWindowSlot - 1] = gViewToolPalette->WindowId;
    globals->PaletteWindow[kViewToolsItemSlot - 1] = gViewToolPalette->WindowId;
  }
}

void SetViewToolMarks() {
  PopUpClass* p = gViewToolPalette;
  const ShadedRenderOptions* o = gRenderOptions;
  if (!p || !o || !gCurView || p->NumItems < kViewToolItems) return;
  const int mode = o->CurrentMode;
  const bool marks[kViewToolItems - kWireframe] = {
      mode == kWireframeMode || mode == kSecondWireframeMode,
      mode == kHiddenDimmedMode,
      mode == kHiddenMode,
      IsShadedDisplayMode(mode),
      o->UseEnvironmentMap != 0 && IsShadedDisplayMode(mode),
      ViewClass::IsPerspective(gCurView),
  };
  for (short i = kWireframe; i < kViewToolItems; ++i) p->SetItemData(i, marks[i - kWireframe] ? 1.0 : 0.0);
}

void PaintViewToolButtons(PopUpClass* p) {
  if (!p) return;
  SetViewToolMarks();
  for (short i = 0; i < kWireframe && i < p->NumItems; ++i) Repaint(p, i, false);
  if (globals && globals->CommandGroup == kViewToolsGroup && p->Selection >= 0 && p->Selection < kWireframe)
    Repaint(p, p->Selection, true);
  for (short i = kWireframe; i < p->NumItems; ++i) Repaint(p, i, p->GetItemData(i) != 0.0);
}

void UpdateViewTools() {
  SetViewToolMarks();
  if (!gViewToolPalette) return;
  for (short i = kWireframe; i < gViewToolPalette->NumItems; ++i) Repaint(gViewToolPalette, i, false);
}

void PerspectiveCommand(short mode) {
  if (mode == 2) {
    double distance = 0;
    RunPerspectiveDistDlg(&distance);
    if (globals) SetPerspectiveAndFit(globals->Perspective);
    if (globals && globals->CurDrawWindow >= 0)
      InvalidateViewRect(globals->CurDrawWindow, ViewClass::kScreenMin, ViewClass::kScreenMin, ViewClass::kScreenMax,
                         ViewClass::kScreenMax);
    RedrawCurrentView(Options()->StaticMode);
    return;
  }
  ViewClass* view = gCurView ? gCurView : gWinView;
  if (!view) return;
  const ViewClass* window = gWinView ? gWinView : view;
  view->perspective = ViewClass::IsPerspective(window) ? 0 : 1;
  // The application's flag follows, so a distance change shows on this view.
  if (globals) globals->Perspective = view->perspective;
  if (globals) globals->ViewChanged = 1;
}

void OnViewToolClick(PopUpClass* p, short flag) {
  if (!flag) return;
  RunViewTool(0);
  PaintViewToolButtons(p);
}

void RunViewTool(short request) {
  const bool repeat = !ViewToolPaletteShiftDown();
  short item = -1;
  bool doubleClick = false;
  if (request < 0) {
    item = static_cast<short>(-request);
    if (gViewToolPalette && item < kWireframe) Repaint(gViewToolPalette, item, true);
  } else if (gViewToolPalette) {
    item = gViewToolPalette->Selection;
    doubleClick = gViewToolPalette->SelectionFlag != 0;
    if (doubleClick) {
      item = gLastViewTool;
      gViewToolPalette->SelectionFlag = 0;
    }
    gLastViewTool = item;
  }
  RunItem(item, doubleClick, repeat);
  if (item >= kWireframe && item < kViewToolItems) RedrawCurrentView(Options()->StaticMode);
  SetViewToolMarks();
  SetViewChanged(1);
}
