#include "ui/zolDialog.h"

#include <algorithm>

#include "base/AppContext.h"
#include "plat/menu.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/ToolInterrupt.h"
#include "ui/zolControl.h"
#include "ui/zolIter.h"
#include "ui/zolMenuBar.h"
#include "windows/DialogKeyRouting.h"
#include "windows/DialogWindows.h"
#include "windows/EventPumpState.h"
#include "windows/FrameWindow.h"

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

bool IsButtonDown(std::uint32_t message) {
  return message == plat::WM_LBUTTONDOWN || message == plat::WM_RBUTTONDOWN || message == plat::WM_MBUTTONDOWN;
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

std::int16_t zolDialog::SetSize(zolSize size) { return zolUserObj::SetSize(size); }

std::int16_t zolDialog::AddControl(zolControl* control) {
  if (!control) return 0;
  controls.push_back(control);
  return 1;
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
  WindowShow(sysObj, true);
  if (!TestFlags(kDlgModal)) {
    SetMenuCheck(1);
    return 1;
  }
  RunModalLoop();
  const std::int16_t answer = result;
  Close();
  done = 0;
  return answer;
}

void zolDialog::RunModalLoop() {
  KeyHooksCleared hooks;
  BeginModal(sysObj);
  while (!done) {
    plat::Msg msg;
    if (!plat::GetMessage(msg)) break;
    if (TestFlags(kDlgClickOutside) && IsButtonDown(msg.message) && msg.wnd != sysObj &&
        plat::GetParent(msg.wnd) != sysObj) {
      zolRect rect;
      if (GetRect(rect, 0) && rect.IsValid() &&
          (msg.pt.x < rect.left || msg.pt.x > rect.right || msg.pt.y < rect.top || msg.pt.y > rect.bottom)) {
        zolEventDlg outside(DLG_CLICKOUTSIDE);
        DispatchEvent(id, &outside);
        while (plat::AsyncKeyState(plat::VK_LBUTTON) & 0x8000) plat::PeekMessage(msg, plat::WM_MOUSEFIRST, plat::WM_MOUSELAST);
        ToolChanged = 1;
        continue;
      }
    }
    // Accelerators first, then the dialogs and their controls, before the key reaches its window.
    if (plat::TranslateAccelerator(GetFrameWindow(), msg)) continue;
    if (DialogPreTranslateMessage(msg)) continue;
    plat::TranslateMessage(msg);
    plat::DispatchMessage(msg);
  }
  WindowShow(sysObj, false);
  EndModal(sysObj);
}

void zolDialog::EndDialog(std::int16_t code) {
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
  } else if (event->group == kGroupDialog && event->reason == DLG_OPENED) {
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

void zolDialog::BaseDoDialog(std::int32_t, zolEvent* event) {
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
        const auto clampSpan = [](std::int16_t& lo, std::int16_t& hi, std::uint16_t min, std::uint16_t max, bool fromLo) {
          int span = hi - lo + 1;
          if (min && span < min) span = min;
          if (max && span > max) span = max;
          if (fromLo)
            lo = static_cast<std::int16_t>(hi - span + 1);
          else
            hi = static_cast<std::int16_t>(lo + span - 1);
        };
        clampSpan(r.left, r.right, minWidth, maxWidth, dlg->edges & 1);
        clampSpan(r.top, r.bottom, minHeight, maxHeight, dlg->edges & 4);
        event->handled = 1;
      }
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

std::int16_t zolDialog::GetControlLong(std::int32_t controlId, std::int32_t* out) {
  zolControl* c = FindControlById(controlId);
  return c ? c->GetLong(out) : 0;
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
