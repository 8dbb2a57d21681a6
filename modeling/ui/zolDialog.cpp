#include "ui/zolDialog.h"

#include <algorithm>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "plat/control.h"
#include "plat/menu.h"
#include "plat/pump.h"
#include "plat/surface_text.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/DialogKeys.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogWindows.h"
#include "ui/zolControl.h"
#include "ui/zolEventPump.h"
#include "ui/zolInputSet.h"
#include "ui/zolIter.h"
#include "ui/zolMenuBar.h"
#include "ui/zolToolTip.h"
#include "ui/PopupMenuBuilder.h"
#include "windows/system/EventPumpState.h"
#include "windows/system/ModifierKeys.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"

namespace {

std::vector<zolDialog*>& Dialogs() {
  static std::vector<zolDialog*> dialogs;
  return dialogs;
}

std::uint32_t DialogFlags(std::uint32_t flags) {
  if (!(flags & kDlgModal)) return flags | kDlgToolWindow;
  return flags | kDlgSystemMenu;
}

bool TakesFirstFocus(const zolControl* c) {
  switch (c->GetType()) {
    case kTypeText:
    case kTypeGroupBox:
    case kTypeBox:
    case kTypeBitmap:
    case kTypeAnimate:
    case kTypeProgress:
      return false;
    default:
      return true;
  }
}

// Restores the application's key hooks when a modal run ends.
class KeyHooksCleared {
 public:
  KeyHooksCleared() {
    if (!globals) return;
    shift = globals->GetShiftKeyHook();
    ctrl = globals->GetControlKeyHook();
    ctrlShift = globals->GetControlShiftKeyHook();
    globals->SetShiftKeyHook(nullptr);
    globals->SetControlKeyHook(nullptr);
    globals->SetControlShiftKeyHook(nullptr);
  }
  ~KeyHooksCleared() {
    if (!globals) return;
    globals->SetShiftKeyHook(shift);
    globals->SetControlKeyHook(ctrl);
    globals->SetControlShiftKeyHook(ctrlShift);
  }
  KeyHooksCleared(const KeyHooksCleared&) = delete;
  KeyHooksCleared& operator=(const KeyHooksCleared&) = delete;

 private:
  AppContext::KeyHook shift = nullptr, ctrl = nullptr, ctrlShift = nullptr;
};

bool ButtonDown() {
  return IsKeyDown(plat::VK_LBUTTON) || IsKeyDown(plat::VK_RBUTTON) || IsKeyDown(plat::VK_MBUTTON);
}

constexpr int kSnapDistance = 9;
constexpr std::int32_t kTextMenuBase = 60;
constexpr std::uint32_t kTextMenuTitle = 3504, kTextMenuDump = 5181, kTextMenuApply = 5183;

// Moves a window rectangle onto the screen's edges when it comes near them;
// true when it moved.
bool SnapToScreenEdges(zolRect& r) {
  const plat::Rect work = plat::WorkArea();
  const auto shiftFor = [](int low, int high, int screenLow, int screenHigh) {
    if (low >= screenLow - kSnapDistance && low <= screenLow + kSnapDistance) return screenLow - low;
    if (high >= screenHigh - kSnapDistance && high <= screenHigh + kSnapDistance) return screenHigh - high;
    return 0;
  };
  const int dx = shiftFor(r.left, r.right, 0, work.right);
  const int dy = shiftFor(r.top, r.bottom, 0, work.bottom);
  if (!dx && !dy) return false;
  r.Set(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
  return true;
}

}  // namespace

const std::vector<zolDialog*>& zolDialog::AllDialogs() { return Dialogs(); }

zolDialog::zolDialog(zolUserObj* ownerObj, std::int32_t dialogId, const char* title, const zolRect& rect,
                     std::uint32_t creationFlags, void* data, const char* dialogName)
    : zolUserObj(ownerObj, kTypeDialog, dialogId, DialogFlags(creationFlags), 0), clientData(data) {
  Create(ownerObj, title, rect, dialogName);
}

zolDialog::zolDialog(std::int32_t dialogId, const char* title, const zolRect& rect, std::uint32_t creationFlags,
                     void* data, const char* dialogName)
    : zolDialog(nullptr, dialogId, title, rect, creationFlags, data, dialogName) {}

void zolDialog::Create(zolUserObj* ownerObj, const char* title, const zolRect& rect, const char* dialogName) {
  if (dialogName && *dialogName) name = dialogName;
  InitDialogSystem();
  const plat::Wnd window = CreateDialogWindow(ownerObj ? ownerObj->GetSysObj() : 0, title, rect, flags);
  if (!window) return;
  if (!SetDialogObject(window, this)) {
    DestroyDialogWindow(window);
    return;
  }
  sysObj = window;
  auto& all = Dialogs();
  if (auto free = std::find(all.begin(), all.end(), nullptr); free != all.end())
    *free = this;
  else
    all.push_back(this);
  done = 0;
}

zolDialog::~zolDialog() {
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) delete *it;
  controls.clear();
  if (sysObj) {
    SetDialogObject(sysObj, nullptr);
    DestroyDialogWindow(sysObj);
  }
  std::replace(Dialogs().begin(), Dialogs().end(), this, static_cast<zolDialog*>(nullptr));
}

std::int16_t zolDialog::SetSize(zolSize size) {
  return TestFlags(kDlgResizable) ? SetSizeWithEvents(size) : zolUserObj::SetSize(size);
}

std::int16_t zolDialog::AddControl(zolControl* control) {
  if (!control) return 0;
  controls.push_back(control);
  return 1;
}

bool zolDialog::HasControl(const zolControl* control) const {
  return control && std::find(controls.begin(), controls.end(), control) != controls.end();
}

void zolDialog::AddInputSet(zolInputSet* set, std::int16_t makeActive) {
  if (!set) return;
  if (makeActive) SetActiveInputSet(set);
  inputSets.push_back(set);
}

void zolDialog::SetActiveInputSet(zolInputSet* set) {
  if (activeSet) activeSet->Activate(0);
  activeSet = set;
  setChanged = 1;
  ToolChanged = 1;
  if (set) set->Activate(1);
}

zolInputSet* zolDialog::GetActiveInputSet() {
  if (!activeSet && !inputSets.empty()) {
    activeSet = inputSets.front();
    activeSet->Activate(1);
  }
  return activeSet;
}

void zolDialog::NextInputSet() {
  const auto n = static_cast<std::ptrdiff_t>(inputSets.size());
  std::ptrdiff_t at = -1;
  if (activeSet) {
    at = std::find(inputSets.begin(), inputSets.end(), activeSet) - inputSets.begin();
    activeSet->Activate(0);
    activeSet = nullptr;
  }
  for (std::ptrdiff_t k = 1; k <= n; ++k) {
    zolInputSet* next = inputSets[static_cast<std::size_t>((at + k + n) % n)];
    if (!next->enabled) continue;
    activeSet = next;
    next->Activate(1);
    return;
  }
}

void zolDialog::SetInputSetUsable(zolInputSet* set, bool usable) {
  if (!set || (set->enabled != 0) == usable) return;
  set->enabled = usable ? 1 : 0;
  if (!pickingSets || set != activeSet) return;
  setChanged = 1;
  ToolChanged = 1;
}

std::int16_t zolDialog::GetActiveInputSetKind() const { return activeSet ? activeSet->kind : 0; }

zolInputSet* zolDialog::FindInputSetOfControl(const zolControl* control) const {
  if (!control) return nullptr;
  for (auto it = inputSets.rbegin(); it != inputSets.rend(); ++it)
    if ((*it)->OwnsControl(control)) return *it;
  return nullptr;
}

zolInputSet* zolDialog::FindInputSetOfId(std::int32_t controlId) const {
  return FindInputSetOfControl(FindControlById(controlId));
}

void zolDialog::SetMenuCheck(std::int16_t on) {
  if (gMenuBar && menuId && menuItem) gMenuBar->CheckItem(menuId, menuItem, on);
}

std::int16_t zolDialog::RunLoop() {
  if (!sysObj || opened) return 0;
  zolEventDlg opening(DLG_OPENED);
  opened = 1;
  DispatchEvent(id, &opening);
  ApplyTexts();
  if (!opening.focusSet)
    for (zolControl* c : controls) {
      if (!TakesFirstFocus(c)) continue;
      c->SetFocus(1);
      if (c->GetType() == kTypeEdit) EditSetSelection(c->GetSysObj(), 0, -1);
      break;
    }
  if (done) {
    // Ended while opening: never shown. Not closed either, so the opened
    // mark is cleared here or the dialog could never run again.
    done = 0;
    opened = 0;
    return result;
  }
  WidenForTitle();
  // A modal box takes the keyboard and stands in front of the window it
  // disables; a modeless one, or one that picks in the view, leaves both
  // unless it asks for them.
  if ((TestFlags(kDlgModal) || TakesKeyboardWhenShown()) && !GetActiveInputSet())
    WindowShowInFront(sysObj);
  else
    WindowShow(sysObj, true);
  if (!TestFlags(kDlgModal)) {
    SetMenuCheck(1);
    return 1;
  }
  if (GetActiveInputSet())
    RunInputSetLoop();
  else
    RunModalLoop();
  const std::int16_t answer = result;
  Close();
  done = 0;
  return answer;
}

void zolDialog::WidenForTitle() {
  // The window manager shows the title beside the window's icon and its
  // three buttons, in a bold face somewhat larger than the dialog's: the
  // room is measured in such a face.
  constexpr int kTitleBarRoom = 110, kTitlePixels = 13;
  if (!sysObj) return;
  char title[256] = {};
  plat::GetWindowText(sysObj, title, sizeof title);
  plat::Rect client, outer;
  if (!title[0] || !plat::GetClientRect(sysObj, &client) || !plat::GetWindowRect(sysObj, &outer)) return;
  const int text = std::max(plat::GetControlTextWidth(sysObj, title), plat::SurfaceTextExtent(title, kTitlePixels, true).x);
  const int grow = text + kTitleBarRoom - client.Width();
  if (grow <= 0) return;
  // The contents stay in the middle of the wider window. A window put where
  // the user left it keeps its left edge, or it would creep left by the
  // growth at every opening; one placed afresh stays centred where it was.
  const int shift = grow / 2;
  const int windowShift = placedFromLayout ? 0 : shift;
  for (zolControl* c : controls) {
    const plat::Wnd w = c ? c->GetSysObj() : 0;
    plat::Rect r;
    if (!w || plat::GetParent(w) != sysObj || !plat::GetWindowRect(w, &r)) continue;
    plat::Point topLeft{r.left, r.top};
    plat::ScreenToClient(sysObj, &topLeft);
    plat::MoveWindow(w, {topLeft.x + shift, topLeft.y, topLeft.x + shift + r.Width(), topLeft.y + r.Height()}, false);
  }
  plat::MoveWindow(sysObj, {outer.left - windowShift, outer.top, outer.right + grow - windowShift, outer.bottom}, true);
}

void zolDialog::RunInputSetLoop() {
  BeginModal(sysObj);
  pickingSets = true;
  if (ToolChanged && setChanged) ToolChanged = 0;
  for (zolInputSet* set = GetActiveInputSet(); set && ToolChanged == 0; set = GetActiveInputSet()) {
    if (done) break;
    setChanged = 0;
    if (set->PickFromView()) {
      if (set->advance)
        NextInputSet();
      else
        set->Activate(1);
    }
    if (ToolChanged && (setChanged || done)) ToolChanged = 0;
  }
  pickingSets = false;
  WindowShow(sysObj, false);
  EndModal(sysObj);
}

void zolDialog::RunModalLoop() {
  KeyHooksCleared hooks;
  BeginModal(sysObj);
  while (!done) {
    short buttons = 0, window = -1;
    ToolkitNextEvent(nullptr, nullptr, nullptr, &buttons, &window, kWaitMode);
    if (buttons == 0 || window == -1 || !TestFlags(kDlgClickOutside)) continue;
    plat::Point cursor{};
    ToolCursorAt(&cursor);
    zolRect rect;
    if (!GetRect(rect, 0) || !rect.IsValid()) continue;
    if (cursor.x >= rect.left && cursor.x <= rect.right && cursor.y >= rect.top && cursor.y <= rect.bottom) continue;
    zolEventDlg outside(DLG_CLICKOUTSIDE);
    DispatchEvent(id, &outside);
    // Held until released; a release that no window reported still ends the wait.
    while (ToolkitTrackMouse() != 0 && ButtonDown()) {
    }
    ToolChanged = 1;
  }
  WindowShow(sysObj, false);
  EndModal(sysObj);
}

void zolDialog::EndDialog(std::int16_t code) {
  // A running input loop of one of the sets returns.
  if (!inputSets.empty()) ToolChanged = 1;
  done = 1;
  result = code;
}

std::int16_t zolDialog::Close() {
  if (!opened) return 0;
  zolEventDlg closing(DLG_CLOSED);
  opened = 0;
  WindowShow(sysObj, false);
  DispatchEvent(id, &closing);
  if (!TestFlags(kDlgModal)) SetMenuCheck(0);
  return 1;
}

void zolDialog::CloseModeless() {
  if (!IsShown()) return;
  Close();
}

zolControl* zolDialog::FindControlById(std::int32_t controlId) const {
  for (auto it = controls.rbegin(); it != controls.rend(); ++it)
    if ((*it)->GetId() == controlId) return *it;
  return nullptr;
}

zolControl* zolDialog::FindControlBySysObj(plat::Wnd window) const {
  if (!window) return nullptr;
  for (auto it = controls.rbegin(); it != controls.rend(); ++it)
    if ((*it)->GetSysObj() == window) return *it;
  return nullptr;
}

zolControl* zolDialog::NextControl(const zolControl* control) const {
  if (!control) return controls.empty() ? nullptr : controls.front();
  auto it = std::find(controls.begin(), controls.end(), control);
  if (it == controls.end() || ++it == controls.end()) return nullptr;
  return *it;
}

zolControl* zolDialog::NextControlAfterId(std::int32_t controlId) const {
  if (controlId == 0) return NextControl(nullptr);
  const zolControl* c = FindControlById(controlId);
  return c ? NextControl(c) : nullptr;
}

bool zolDialog::ForEachControl(zolIter& iterator, void* context) {
  if (iterator.Begin(static_cast<int>(controls.size()), context))
    for (zolControl* c : controls)
      if (!iterator.Visit(c, context)) break;
  return iterator.End(context);
}

std::int16_t zolDialog::DispatchEvent(std::int32_t controlId, zolEvent* event) {
  if (!event) return 0;
  if (controlId != id && !event->control) event->control = FindControlById(controlId);
  ButtonHeldFlag = (event->modifiers & (kModPrimaryDown | kModSecondaryDown | kModMiddleDown)) ? 1 : 0;
  if (event->control) {
    event->control->HandleEvent(this, event);
    if (event->group == kGroupInput && !event->handled) {
      if (event->reason == MOUSEMOVE)
        ResolveToolTip(event);
      else if (event->reason == MOUSEBTN || event->reason == KEYDOWN)
        HideToolTip(1);
    }
  } else if (event->group == kGroupDialog) {
    HideToolTip(1);
    if (event->reason == DLG_OPENED)
      for (zolControl* c : controls) {
        c->HandleEvent(this, event);
        event->handled = 0;
      }
  }
  if (!event->handled) DoDialog(controlId, event);
  if (!event->handled) BaseDoDialog(controlId, event);
  return event->handled;
}

void zolDialog::DoDialog(std::int32_t, zolEvent*) {}

void zolDialog::ResolveToolTip(zolEvent* event) {
  zolControl* c = event->control;
  zolEventToolTip query(TIP_QUERY);
  query.cursorX = event->cursorX;
  query.cursorY = event->cursorY;
  query.fromWindow = event->fromWindow;
  query.control = c;
  DispatchEvent(c->GetId(), &query);
  std::string tip;
  if (query.handled) {
    if (const char* help = c->GetHelpText()) tip = help;
  } else {
    query.reason = TIP_TEXT;
    DispatchEvent(c->GetId(), &query);
    char buffer[256] = {};
    if (query.handled)
      query.GetText(buffer, sizeof buffer);
    else
      c->GetToolTipTextAt(event->cursorX, event->cursorY, buffer, sizeof buffer);
    tip = buffer;
  }
  ShowToolTip(event->fromWindow, c->GetToolTipId(), event->cursorX, event->cursorY, tip.c_str());
}

// The translator's menu on the dialog's background, while the settings file
// switches it on: dump the texts, or apply the translated ones.
bool zolDialog::OfferTextDumpMenu(const zolEvent* event) {
  IniFile settings(DialogSettingsFilePath(), false);
  if (!settings.GetBool("Localization", "DialogDumpIsOn", false)) return false;
  PopupMenuBuilder menu;
  menu.Begin(kTextMenuBase);
  menu.AddItem(1, LanguageText(kTextMenuTitle).c_str());
  menu.EnableItem(1, 0);
  menu.AddSeparator();
  menu.AddItem(3, LanguageText(kTextMenuDump).c_str());
  menu.AddItem(4, LanguageText(kTextMenuApply).c_str());
  zolPoint at{event->cursorX, event->cursorY};
  ClientToScreen(at);
  const int chosen = menu.Track(sysObj, at.x, at.y, 0, nullptr);
  if (chosen != 3 && chosen != 4) return true;
  SetEnabled(0);
  if (chosen == 3)
    DumpTexts();
  else
    ApplyTexts();
  SetEnabled(1);
  return true;
}

void zolDialog::BaseInputEvent(zolEvent* event) {
  zolControl* c = event->control ? event->control : FindControlBySysObj(event->fromWindow);
  if (!c && event->fromWindow == sysObj && (event->modifiers & kModSecondaryDown) &&
      !(event->modifiers & kModNonClient) && OfferTextDumpMenu(event)) {
    event->handled = 1;
    return;
  }
  switch (event->reason) {
    case MOUSEMOVE:
      Window::Hover(nullptr, -1, -1);
      // The mouse over a dialog rolls up the others and unrolls this one.
      CollapseOtherDialogs(this);
      Uncollapse();
      if (event->modifiers & kModNonClient) {
        HideToolTip(1);
        return;
      }
      break;
    case MOUSEBTN:
      if (!c || !(event->modifiers & kModPrimaryDown)) break;
      if (zolInputSet* set = FindInputSetOfControl(c); set && set->enabled) {
        SetActiveInputSet(set);
        set->ClickControlId(c->GetId());
        return;
      }
      if (c->GetType() == kTypeText)
        if (zolControl* next = NextControl(c); next && next->GetType() == kTypeEdit) {
          next->SetFocus(1);
          EditSetSelection(next->GetSysObj(), 0, -1);
        }
      return;
    case KEYDOWN:
      if (!c || event->key != 5 || !globals || globals->CurDrawWindow == -1) break;
      // A modal box keeps the keyboard until it is answered: Esc there is
      // its Cancel, which the standard dialog keys give it.
      if (TestFlags(kDlgModal)) break;
      // Esc gives the keyboard back to the drawing.
      if (Window::Get(globals->CurDrawWindow))
        Window::ActivateById(globals->CurDrawWindow, 2);
      else
        Log::Error("Cannot get current window");
      return;
    default:
      break;
  }
}

void zolDialog::BaseDoDialog(std::int32_t, zolEvent* event) {
  if (event->group == kGroupInput) {
    BaseInputEvent(event);
    return;
  }
  switch (event->reason) {
    case DLG_CLOSEREQ:
    case DLG_CLICKOUTSIDE:
      if (event->group != kGroupDialog) return;
      if (TestFlags(kDlgModal))
        EndDialog(0);
      else
        Close();
      event->handled = 1;
      return;
    case DLG_SIZING:
      if (auto* dlg = dynamic_cast<zolEventDlg*>(event)) {
        zolRect& r = dlg->proposed;
        // The limit moves the dragged edge; an axis whose edges are not dragged stays.
        const auto clampSpan = [](std::int16_t& lo, std::int16_t& hi, std::uint16_t min, std::uint16_t max,
                                  bool loDragged, bool hiDragged) {
          const auto span = static_cast<std::uint16_t>(hi - lo + 1);
          std::uint16_t limit = 0;
          if (min && span < min)
            limit = min;
          else if (max && span > max)
            limit = max;
          if (!limit) return;
          if (hiDragged)
            hi = static_cast<std::int16_t>(lo + limit - 1);
          else if (loDragged)
            lo = static_cast<std::int16_t>(hi - limit + 1);
        };
        clampSpan(r.left, r.right, minWidth, maxWidth, dlg->edges & 1, dlg->edges & 2);
        clampSpan(r.top, r.bottom, minHeight, maxHeight, dlg->edges & 4, dlg->edges & 8);
        event->handled = 1;
      }
      return;
    case DLG_MOVING:
      if (auto* dlg = dynamic_cast<zolEventDlg*>(event); dlg && SnapToScreenEdges(dlg->windowRect)) event->handled = 1;
      return;
    case DLG_MOVED:
      event->handled = 1;
      return;
    case BTN_CLICKED:
      if (event->control && event->control->GetId() == kIdCancel) {
        EndDialog(0);
        event->handled = 1;
      }
      return;
    default:
      return;
  }
}

std::int16_t zolDialog::SetControlText(std::int32_t controlId, const char* text, char* oldText, int length) {
  zolControl* c = FindControlById(controlId);
  return c ? c->SetText(text, oldText, length) : 0;
}

int zolDialog::GetControlText(std::int32_t controlId, char* buffer, int length) {
  zolControl* c = FindControlById(controlId);
  return c ? c->GetText(buffer, length) : 0;
}

std::int16_t zolDialog::SetControlNumber(std::int32_t controlId, double value, std::int16_t places) {
  zolControl* c = FindControlById(controlId);
  return c ? c->SetNumber(value, places, 0) : 0;
}

std::int16_t zolDialog::SetControlLong(std::int32_t controlId, std::int32_t value) {
  zolControl* c = FindControlById(controlId);
  return c ? c->SetLong(value) : 0;
}

std::int16_t zolDialog::SetControlUnsigned(std::int32_t controlId, std::uint32_t value) {
  zolControl* c = FindControlById(controlId);
  return c ? c->SetUnsigned(value) : 0;
}

std::int16_t zolDialog::SetControlShort(std::int32_t controlId, int value) {
  zolControl* c = FindControlById(controlId);
  return c ? c->SetShort(value) : 0;
}

std::int16_t zolDialog::SetControlUShort(std::int32_t controlId, int value) {
  zolControl* c = FindControlById(controlId);
  return c ? c->SetUShort(value) : 0;
}

std::int16_t zolDialog::SetControlByte(std::int32_t controlId, int value) {
  zolControl* c = FindControlById(controlId);
  return c ? c->SetByte(value) : 0;
}

std::int16_t zolDialog::GetControlValue(std::int32_t controlId, double* out) {
  zolControl* c = FindControlById(controlId);
  return c ? c->GetExpressionValue(out) : 0;
}

std::int16_t zolDialog::ParseControlValue(std::int32_t controlId, double* out) {
  zolControl* c = FindControlById(controlId);
  return c ? c->GetValueFromText(out, nullptr, nullptr, nullptr) : 0;
}

std::int16_t zolDialog::SetControlAngle(std::int32_t controlId, double value, std::uint16_t formatFlags) {
  zolControl* c = FindControlById(controlId);
  return c ? c->SetAngle(value, formatFlags) : 0;
}

std::int16_t zolDialog::GetControlLong(std::int32_t controlId, std::int32_t* out) {
  zolControl* c = FindControlById(controlId);
  return c ? c->GetLong(out) : 0;
}

std::int16_t zolDialog::GetControlShort(std::int32_t controlId, std::int16_t* out) {
  zolControl* c = FindControlById(controlId);
  return c ? c->GetShort(out) : 0;
}

std::int16_t zolDialog::ShowControl(std::int32_t controlId, std::int16_t show) {
  zolControl* c = FindControlById(controlId);
  return c ? c->SetShown(show) : 0;
}

std::int16_t zolDialog::EnableControl(std::int32_t controlId, std::int16_t enable) {
  zolControl* c = FindControlById(controlId);
  return c ? c->SetEnabled(enable) : 0;
}

std::int16_t zolDialog::SetControlRect(std::int32_t controlId, const zolRect& rect) {
  zolControl* c = FindControlById(controlId);
  return c ? c->SetRect(rect, 1, 0) : 0;
}

std::int16_t zolDialog::GetControlRect(std::int32_t controlId, zolRect* rect) {
  zolControl* c = FindControlById(controlId);
  return c && rect ? c->GetRect(*rect, 1) : 0;
}

std::int16_t zolDialog::SwapControlRects(std::int32_t id1, std::int32_t id2) {
  zolControl* a = FindControlById(id1);
  zolControl* b = FindControlById(id2);
  zolRect ra, rb;
  if (!a || !b || !a->GetRect(ra, 1) || !b->GetRect(rb, 1)) return 0;
  a->SetRect(rb, 1, 0);
  b->SetRect(ra, 1, 0);
  return 1;
}

std::int16_t zolDialog::MessageBox(int kind, const char* text, const char* caption) {
  return DialogMessageBox(sysObj, kind, text, caption);
}
