// The numbered view commands and the View menu's commands that act on the
// document's views rather than on one view.
#include "display/ViewCommands.h"

#include <cctype>
#include <cmath>
#include <string>

#include "base/AsciiCase.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/ListExtents.h"
#include "cad_entities/core/SheetViews.h"
#include "display/DisplaySettings.h"
#include "display/view/ModelWindowData.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "preferences/DrawingPrefs.h"
#include "preferences/ViewPrefs.h"
#include "windows/system/DrawTarget.h"
#include "windows/system/Window.h"

double ZoomFactorDefault = 2.0;

namespace {

// Process-wide copy of the shell's hooks. Its entries start null, so this file tests a hook before
// calling it; a new call needs the same test.
ViewCommandHooks gViewHooks;

constexpr int kWireframeMode = 1, kFullRedrawMode = 12;
constexpr int kTextDeleteShownView = 574, kTextDeleteShownViewTitle = 575;
constexpr int kTextWorkPlaneView = 576;
constexpr short kWorkPlaneViewType = 200;
constexpr double kWorkPlaneEyeDistance = 100.0;
constexpr std::size_t kNameCompareLength = 200;
constexpr short kFirstStandardItem = 3, kLastStandardItem = 15;

// The current drawing window becomes the drawing target, then the view is drawn.
void Redraw(ViewClass* view, int mode) {
  if (globals) SelectDrawWindow(globals->CurDrawWindow);
  if (gViewHooks.redraw) gViewHooks.redraw(view, mode);
}

short CurrentWindow() { return globals ? globals->CurDrawWindow : -1; }

// Commands after which the scroll bars and the status area follow the view.
bool MovesTheBox(short command) {
  switch (command) {
    case 12: case 13: case 22: case 23: case 25: case 26: case 27: case 28: case 29:
    case 51: case 52: case 53: case 54: case 110: case 150:
      return true;
    default:
      return false;
  }
}

bool AlternateAxes() { return CurrentGeneralPrefs().AerospaceViewDefs != 0; }

bool SameNameNoCase(const char* a, const char* b) {
  for (std::size_t i = 0; i < kNameCompareLength; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (AsciiLower(static_cast<char>(ca)) != AsciiLower(static_cast<char>(cb))) return false;
    // The characters are equal at this point, so a zero in a also ends b, and neither string is
    // read past its terminator.
    if (ca == 0) return true;
  }
  return true;
}

// Opposite standard views come in pairs: right and left, front and back,
// top and bottom.
int OppositeStandardView(int code) { return code <= 3 ? code + 3 : code - 3; }

// The turned camera of a view that is no standard one: the eye mirrored
// through the target, or turned half round the up axis through it.
void TurnCustomView(ViewClass& view, bool mirror) {
  const Pt3D sight = view.eye - view.target;
  Pt3D axis = view.up;
  Pt3D turned;
  // With mirror set the axis isn't looked at. Otherwise a zero up vector gives no axis to turn
  // around, and the eye is mirrored through the target instead.
  if (mirror || axis.Normalize() == 0) {
    turned = -1.0 * sight;
  } else {
    // Half turn about the unit axis: the part of sight along the axis stays and the rest is
    // negated. With sight (3, 0, 4) and axis (0, 0, 1) the result is (-3, 0, 4), so the eye
    // changes sides at the same height.
    turned = 2.0 * Pt3DDot(sight, axis) * axis - sight;
  }
  view.RememberPlacement();
  view.eye = view.target + turned;
  // Zero lies outside the standard codes 1 to 6, so turning the view again takes the custom path
  // once more.
  view.subType = 0;
  SetViewChanged(1);
}

// The flag matters only for custom views: a standard view goes to its paired code either way (2
// becomes 5, 5 becomes 2), so opposite and reverse then show the same thing.
void TurnView(ViewClass& view, bool mirror) {
  ViewClass* shown = WindowView();
  // Copied by value before the turn, so that the box shown until now can be set again below,
  // whatever the turn does to it.
  const Pt3D keptMin = shown ? shown->windowMin : view.windowMin, keptMax = shown ? shown->windowMax : view.windowMax;
  if (view.subType >= 1 && view.subType <= 6)
    view.SetStandardOrientation(OppositeStandardView(view.subType), AlternateAxes());
  else
    TurnCustomView(view, mirror);
  SetViewChanged(1);
  if (!shown) return;
  shown->SetWindowFromBox(keptMin.x, keptMin.y, 0, keptMax.x, keptMax.y, 0);
  // Commands 14 and 15 don't redraw by themselves in DoCommand; this inner command is what draws
  // the turned view.
  shown->DoCommand(1001);
}

}  // namespace

void SetViewCommandHooks(const ViewCommandHooks& hooks) { gViewHooks = hooks; }
const ViewCommandHooks& GetViewCommandHooks() { return gViewHooks; }

double ModelStartScale() { return ViewPrefs().ModelStartScale; }

// Runs one command, then the follow-ups its number calls for. An unknown number returns 0 but
// still updates the title and the trackball and marks the view as changed.
short ViewClass::DoCommand(short command) {
  bool known = true;
  switch (command) {
    case kRedrawCommand: Redraw(this, CurrentDisplayMode()); break;
    case 12: ViewAlongWorkPlane(); break;
    case 13: AlignWorkPlaneAndView(); break;
    // RememberPlacement comes before the change here and in the zoom and fit cases, so that it
    // records the placement being left and not the new one.
    case 14: RememberPlacement(); ShowOppositeView(); break;
    case 15: RememberPlacement(); ShowReverseView(); break;
    case 22: RememberPlacement(); Zoom(3, 2.0); break;
    case 23: RememberPlacement(); Zoom(3, 0.5); break;
    case 24: ZoomPrevious(1); break;
    case kFitCommand: RememberPlacement(); FitAll(0, 1); break;
    case 26: RememberPlacement(); ZoomWindow(2, 0, 0, 0, 0); break;
    case 27: RememberPlacement(); ZoomWindow(1, 0, 0, 0, 0); break;
    case 28: RememberPlacement(); Zoom(1, 0.0); Redraw(this, CurrentDisplayMode()); break;
    case 29: RememberPlacement(); Zoom(2, 0.0); Redraw(this, CurrentDisplayMode()); break;
    case 30: RememberPlacement(); FitAll(1, 1); break;
    case 51: case 52: case 53: case 54:
      if (gViewHooks.dynamicTool)
        gViewHooks.dynamicTool(command);
      else
        Log::Warning("View command " + std::to_string(command) + ": the dragged view tools are not available.");
      break;
    case kResizeCommand: RefreshAllViewScreenBounds(); break;
    case 150:
      if (!gViewHooks.viewProperties || !gViewHooks.viewProperties(1, nullptr))
        Log::Info("View command 150: no view was made.");
      else if (gViewHooks.updateViewTools)
        gViewHooks.updateViewTools();
      break;
    case 1000: {
      const int mode = CurrentDisplayMode();
      // Command 1000 replaces mode 1 by mode 12 and passes other modes through, whereas 1001 draws
      // in the current mode as it is.
      Redraw(this, mode == kWireframeMode ? kFullRedrawMode : mode);
      break;
    }
    case 1001: Redraw(this, CurrentDisplayMode()); break;
    default: known = false; break;
  }
  if (MovesTheBox(command)) {
    if (gViewHooks.updateScrollBars) gViewHooks.updateScrollBars();
    if (gViewHooks.drawStatusArea) gViewHooks.drawStatusArea();
  }
  if (command != kRedrawCommand && command != 1000 && command != kResizeCommand) {
    Window::UpdateTitle(CurrentWindow());
    if (gViewHooks.redrawTrackball) gViewHooks.redrawTrackball();
  }
  SetViewChanged(1);
  return known ? 1 : 0;
}

void ViewClass::ShowOppositeView() { TurnView(*this, true); }
void ViewClass::ShowReverseView() { TurnView(*this, false); }

void ViewMenuCommand(short item) {
  ViewClass* view = WindowView();
  if (item < 0) {
    const std::vector<std::string> names = StoredViewNames();
    // Item -2 gives n = 2 and so names[1]. An n beyond the list switches nothing, which covers a
    // menu entry that outlived its view.
    const auto n = static_cast<std::size_t>(-static_cast<int>(item));
    if (view && n <= names.size()) SwitchToStoredView(names[n - 1], view);
  } else if (item >= kFirstStandardItem && item <= kLastStandardItem && view) {
    view->SetStandardOrientation(item - 2, AlternateAxes());
  }
  if (view) view->DoCommand(1001);
  SetViewChanged(1);
  if (gViewHooks.updateScrollBars) gViewHooks.updateScrollBars();
  if (gViewHooks.updateViewTools) gViewHooks.updateViewTools();
}

void ViewPropertiesCommand() {
  if (!gCurView) return;
  if (!gViewHooks.viewProperties) {
    Log::Warning("The view properties dialog is not available.");
    return;
  }
  if (!gViewHooks.viewProperties(0, gCurView)) return;
  Window::SetModified(1);
  // The perspective may have changed: the view palette's marks follow.
  if (gViewHooks.updateViewTools) gViewHooks.updateViewTools();
}

bool DeleteStoredViewNamed(const char* name) {
  if (!name) return false;
  const ViewClass* shown = WindowView();
  const std::vector<std::string> names = StoredViewNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] != name) continue;
    if (shown && shown->name == name) {
      ShowMessageBox(kMessageBoxInformation, LanguageText(kTextDeleteShownView).c_str(),
                     LanguageText(kTextDeleteShownViewTitle).c_str());
      continue;
    }
    // The index comes from the name list, so StoredViewNames and RemoveStoredView must count in
    // the same order. Returning at once keeps the old list from being used after the removal.
    RemoveStoredView(i);
    Window::SetModified(1);
    return true;
  }
  return false;
}

void ViewAlongWorkPlane() {
  ViewClass* view = WindowView();
  if (!view || !gWorkPlane) return;
  // The defining frame: the frame a plane shows while seen edge-on faces the
  // current view, which would only turn the view over.
  Pt3D normal = gWorkPlane->DefNormal;
  // A zero normal gives no direction to look along. Leaving here, before RememberPlacement, keeps
  // both the view and its remembered placement untouched.
  if (normal.Normalize() == 0) return;
  const std::string name = LanguageText(kTextWorkPlaneView);
  view->RememberPlacement();
  // The distance is measured from the model origin, not from the plane's own origin: a normal of
  // (0, 0, 2) is normalized to (0, 0, 1) and puts the eye at (0, 0, 100).
  view->eye = kWorkPlaneEyeDistance * normal;
  view->target = {0, 0, 0};
  view->up = gWorkPlane->DefYAxis;
  // The value 200 still fits the 8-bit field. It lies outside 1 to 6, so TurnView treats this view
  // as a custom one.
  view->subType = static_cast<std::uint8_t>(kWorkPlaneViewType);
  view->name = name;
  // An entry already stored under this name is left as it is; only the window's view takes the new
  // placement.
  if (!HasStoredView(name)) StoreView(*view, name);
  SetViewChanged(1);
  Redraw(view, CurrentDisplayMode());
}

void AlignWorkPlaneAndView() {
  if (gViewHooks.alignWorkPlaneWithView && gViewHooks.alignWorkPlaneWithView()) ViewAlongWorkPlane();
}

void ViewAlongWorkPlaneCommand() {
  // Going through DoCommand instead of calling AlignWorkPlaneAndView directly also brings the
  // scroll bars, the status area and the title up to date.
  if (gWinView) gWinView->DoCommand(13);
}

short SwitchViewByName(const char* name, short refresh) {
  ViewClass* view = WindowView();
  if (!name || !view) return 0;
  for (const ViewData& stored : CurrentDocumentViews().views) {
    if (!SameNameNoCase(stored.Name(), name)) continue;
    // The first matching name decides: if its view can't be applied, the search ends with 0 and
    // later entries aren't tried.
    if (!ApplyStoredView(stored, view)) return 0;
    // The view takes the stored spelling, not the caller's: asking for "front" when "Front" is
    // stored leaves "Front" as the name.
    view->name = stored.Name();
    if (refresh) {
      view->DoCommand(1001);
      Window::UpdateTitle(CurrentWindow());
      SetViewChanged(1);
      if (gViewHooks.updateViewTools) gViewHooks.updateViewTools();
      if (gViewHooks.updateWorkPlaneMenu) gViewHooks.updateWorkPlaneMenu();
    }
    return 1;
  }
  return 0;
}

