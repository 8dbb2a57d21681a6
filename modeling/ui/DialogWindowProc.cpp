#include "ui/DialogWindowProc.h"

#include <algorithm>

#include "plat/control.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/DialogItemMessages.h"
#include "ui/DialogWindows.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "ui/zolSliderControl.h"

namespace {

std::int32_t StandardId(int commandId) {
  static constexpr std::int32_t kMap[] = {kIdOk, kIdCancel, kIdAbort, kIdRetry, kIdIgnore,
                                          kIdYes, kIdNo, kIdClose, kIdHelp};
  return commandId >= 1 && commandId <= 9 ? kMap[commandId - 1] : commandId;
}

std::uint32_t ButtonBits(std::uint32_t message) {
  switch (message) {
    case plat::WM_LBUTTONDOWN: return kModPrimaryDown;
    case plat::WM_RBUTTONDOWN: return kModSecondaryDown;
    case plat::WM_MBUTTONDOWN: return kModMiddleDown;
    case plat::WM_LBUTTONUP: return kModPrimaryUp;
    case plat::WM_RBUTTONUP: return kModSecondaryUp;
    case plat::WM_MBUTTONUP: return kModMiddleUp;
    case plat::WM_LBUTTONDBLCLK: return kModPrimaryDbl;
    case plat::WM_RBUTTONDBLCLK: return kModSecondaryDbl;
    case plat::WM_MBUTTONDBLCLK: return kModMiddleDbl;
    default: return 0;
  }
}

std::int16_t DialogEvent(zolDialog* dialog, zolEventDlg& event, plat::Wnd window) {
  event.fromWindow = window;
  return dialog->DispatchEvent(dialog->GetId(), &event);
}

template <typename Event>
std::int16_t ControlEvent(zolDialog* dialog, zolControl* control, Event& event, plat::Wnd source) {
  event.control = control;
  event.fromWindow = source;
  return dialog->DispatchEvent(control->GetId(), &event);
}

zolRect FromPlat(const plat::Rect& r) {
  zolRect z;
  z.Set(r.left, r.top, r.right - 1, r.bottom - 1);
  return z;
}

plat::Rect ToPlat(const zolRect& r) { return {r.left, r.top, r.right + 1, r.bottom + 1}; }

// Edge bits of a sizing edge: 1 left, 2 right, 4 top, 8 bottom.
std::uint32_t EdgeBits(std::uintptr_t edge) {
  static constexpr std::uint32_t kBits[] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
  return edge < 9 ? kBits[edge] : 0;
}

std::int16_t HandleSizing(zolDialog* dialog, plat::Wnd window, std::uintptr_t edge, std::intptr_t lParam) {
  auto* proposed = reinterpret_cast<plat::Rect*>(lParam);
  if (!proposed) return 0;
  zolEventDlg event(DLG_SIZING);
  event.edges = EdgeBits(edge);
  ClientRectFromWindowRect(window, FromPlat(*proposed), &event.proposed);
  const std::int16_t handled = DialogEvent(dialog, event, window);
  zolRect grown;
  if (handled && WindowRectFromClientRect(window, event.proposed, &grown)) *proposed = ToPlat(grown);
  return handled;
}

std::int16_t HandleMoving(zolDialog* dialog, plat::Wnd window, std::intptr_t lParam) {
  auto* proposed = reinterpret_cast<plat::Rect*>(lParam);
  if (!proposed) return 0;
  zolEventDlg event(DLG_MOVING);
  event.windowRect = FromPlat(*proposed);
  const std::int16_t handled = DialogEvent(dialog, event, window);
  if (handled) *proposed = ToPlat(event.windowRect);
  return handled;
}

// The cursor-shape query for the dialog and its controls becomes a mouse event.
std::int16_t HandleSetCursor(zolDialog* dialog, plat::Wnd window, std::uintptr_t wParam, std::intptr_t lParam) {
  const auto under = static_cast<plat::Wnd>(wParam);
  const std::uint16_t hit = plat::LoWord(static_cast<std::uintptr_t>(lParam));
  const std::uint32_t mouse = plat::HiWord(static_cast<std::uintptr_t>(lParam));
  if (plat::GetDlgCtrlID(under) == 0) {
    if (under != window) return 0;
    const std::uint32_t bits = kModSetCursor | (hit != plat::HTCLIENT ? kModNonClient : 0);
    return DeliverInputEvent(dialog, MOUSEMOVE, bits, dialog->GetId(), window, nullptr);
  }
  zolControl* control = dialog->FindControlBySysObj(under);
  if (!control) return 0;
  if (mouse == plat::WM_MOUSEMOVE) {
    DeliverInputEvent(dialog, MOUSEMOVE, kModSetCursor, control->GetId(), under, control);
    return 1;
  }
  if (const std::uint32_t button = ButtonBits(mouse))
    return DeliverInputEvent(dialog, MOUSEBTN, button, control->GetId(), under, control);
  return 0;
}

std::intptr_t HandleTabNotice(zolDialog* dialog, std::uintptr_t wParam, std::intptr_t lParam) {
  const auto* header = reinterpret_cast<const plat::NotifyHeader*>(lParam);
  zolControl* control = dialog->FindControlById(static_cast<std::int32_t>(wParam));
  if (!header || !control || control->GetType() != kTypeTabSet) return 0;
  if (header->code == plat::TCN_SELCHANGING) {
    zolEventTabSet event(TAB_CHANGING);
    ControlEvent(dialog, control, event, header->from);
    return event.refused;
  }
  if (header->code == plat::TCN_SELCHANGE) {
    zolEventTabSet event(TAB_CHANGED);
    return ControlEvent(dialog, control, event, header->from);
  }
  if (header->code == plat::TCN_KEYDOWN) {
    zolEvent event(KEYDOWN, kGroupInput, control);
    event.key = static_cast<std::uint8_t>(reinterpret_cast<const plat::TabKeyDown*>(header)->virtualKey & 0xFF);
    return ControlEvent(dialog, control, event, header->from);
  }
  return 0;
}

bool gScrollBusy = false;

std::int16_t HandleSliderScroll(zolDialog* dialog, std::uintptr_t wParam, std::intptr_t lParam) {
  const auto source = static_cast<plat::Wnd>(lParam);
  auto* slider = dynamic_cast<zolSliderControl*>(dialog->FindControlBySysObj(source));
  if (!slider || gScrollBusy) return 0;
  gScrollBusy = true;
  const std::uint16_t request = plat::LoWord(wParam);
  const int thumb = plat::HiWord(wParam);
  const bool scrollBar = SliderIsScrollBar(source);
  int current = 0, line = 0, page = 0;
  SliderGetPos(source, &current);
  if (scrollBar) SliderGetSteps(source, &line, &page);
  std::int16_t reason = 0;
  int position = current;
  bool moves = false;
  switch (request) {
    case plat::SB_LINEUP: reason = SLIDER_STEP_LEFTUP, position = current - std::min(line, current), moves = true; break;
    case plat::SB_LINEDOWN: reason = SLIDER_STEP_RIGHTDN, position = current + line, moves = true; break;
    case plat::SB_PAGEUP: reason = SLIDER_PAGE_LEFTUP, position = current - std::min(page, current), moves = true; break;
    case plat::SB_PAGEDOWN: reason = SLIDER_PAGE_RIGHTDN, position = current + page, moves = true; break;
    case plat::SB_THUMBPOSITION: reason = SLIDER_VALCHANGE, position = thumb; break;
    case plat::SB_THUMBTRACK: reason = SLIDER_VALDRAG, position = thumb; break;
    case plat::SB_TOP: reason = SLIDER_VAL_MAX; break;
    case plat::SB_BOTTOM: reason = SLIDER_VAL_MIN; break;
    case plat::SB_ENDSCROLL: reason = SLIDER_PAGE_VALDROP; break;
    default: gScrollBusy = false; return 0;
  }
  if (scrollBar) {
    if (reason == SLIDER_VALCHANGE || reason == SLIDER_VALDRAG) {
      SliderSetPos(source, position);
    } else if (moves) {
      auto step = static_cast<std::uint16_t>(position);
      slider->CheckPosition(&step, nullptr);
      position = step;
      SliderSetPos(source, position);
    } else {
      position = thumb;
    }
  } else if (!(reason == SLIDER_VALCHANGE || reason == SLIDER_VALDRAG)) {
    position = current;
  }
  zolEventSlider event(reason);
  event.position = static_cast<std::int16_t>(position);
  event.value = slider->StepToValue(static_cast<std::uint16_t>(position));
  const std::int16_t handled = ControlEvent(dialog, slider, event, source);
  gScrollBusy = false;
  return handled;
}

std::intptr_t HandleListKey(zolDialog* dialog, std::uintptr_t wParam, std::intptr_t lParam) {
  const auto source = static_cast<plat::Wnd>(lParam);
  if (zolControl* control = dialog->FindControlBySysObj(source)) {
    zolEventList event(LIST_KEY, nullptr);
    event.key = static_cast<std::uint8_t>(wParam & 0xFF);
    event.itemIndex = static_cast<std::int16_t>(plat::HiWord(wParam));
    event.itemData = static_cast<std::int32_t>(
        plat::SendMessage(source, plat::LB_GETITEMDATA, static_cast<std::uintptr_t>(event.itemIndex), 0));
    event.fromWindow = source;
    dialog->DispatchEvent(control->GetId(), &event);
  }
  return -1;
}

}  // namespace

std::uint32_t MouseKeyStateBits(std::uintptr_t mk) {
  std::uint32_t bits = 0;
  if (mk & plat::MK_SHIFT) bits |= kModShift;
  if (mk & plat::MK_CONTROL) bits |= kModCtrl;
  if (mk & plat::MK_LBUTTON) bits |= kModPrimaryDown;
  if (mk & plat::MK_MBUTTON) bits |= kModMiddleDown;
  if (mk & plat::MK_RBUTTON) bits |= kModSecondaryDown;
  return bits;
}

std::int16_t DeliverInputEvent(zolDialog* dialog, std::int16_t reason, std::uint32_t extraBits, std::int32_t controlId,
                               plat::Wnd source, zolControl* control) {
  zolEvent event(reason, kGroupInput, control);
  event.modifiers |= extraBits;
  event.fromWindow = source;
  return dialog->DispatchEvent(controlId, &event);
}

std::int16_t HandleDialogCommand(zolDialog* dialog, std::uintptr_t wParam, std::intptr_t lParam) {
  const auto source = static_cast<plat::Wnd>(lParam);
  zolControl* control = source ? dialog->FindControlBySysObj(source)
                               : dialog->FindControlById(StandardId(plat::LoWord(wParam)));
  // Esc in a modal box without a Cancel button (a message with OK alone)
  // answers it as its close box does.
  if (!control && !source && plat::LoWord(wParam) == plat::IDCANCEL && dialog->TestFlags(kDlgModal)) {
    zolEventDlg close(DLG_CLOSEREQ);
    return DialogEvent(dialog, close, dialog->GetSysObj());
  }
  if (!control) return 0;
  const std::uint16_t code = plat::HiWord(wParam);
  switch (control->GetType()) {
    case kTypeText:
    case kTypeGroupBox:
    case kTypeBox:
    case kTypeBitmap: {
      zolEvent event(MOUSEBTN, kGroupInput, control);
      return ControlEvent(dialog, control, event, source);
    }
    case kTypeEdit:
      if (code == plat::EN_SETFOCUS || code == plat::EN_KILLFOCUS) {
        plat::PostMessage(dialog->GetSysObj(), kDeferredEditNotice,
                          code == plat::EN_SETFOCUS ? EDIT_SETFOCUS : EDIT_KILLFOCUS, source);
        return 0;
      }
      if (code == plat::EN_CHANGE) {
        zolEventEdit event(EDIT_TEXTCHANGE);
        const std::int16_t handled = ControlEvent(dialog, control, event, source);
        if (control->IsSettingText()) control->ClearSettingText();
        return handled;
      }
      return 0;
    case kTypeRadioBtn: {
      zolEventRadioBtn event(RADIO_CLICKED);
      return ControlEvent(dialog, control, event, source);
    }
    case kTypeCheckBtn: {
      zolEventCheckBtn event(CHK_CLICKED);
      return ControlEvent(dialog, control, event, source);
    }
    case kTypePushBtn: {
      zolEventPushBtn event(BTN_CLICKED);
      return ControlEvent(dialog, control, event, source);
    }
    case kTypeList:
      if (code == plat::LBN_SELCHANGE || code == plat::LBN_DBLCLK) {
        zolEventList event(code == plat::LBN_SELCHANGE ? LIST_SELCHANGE : LIST_DBLCLK, control);
        return ControlEvent(dialog, control, event, source);
      }
      return 0;
    case kTypeDropList:
      if (code == plat::CBN_SELCHANGE || code == plat::CBN_DROPDOWN) {
        zolEventDropDown event(code == plat::CBN_SELCHANGE ? LIST_SELCHANGE : LIST_DROPDOWN, control);
        return ControlEvent(dialog, control, event, source);
      }
      return 0;
    default:
      return 0;
  }
}

std::int16_t HandleDeferredEditNotice(zolDialog* dialog, std::uintptr_t wParam, std::intptr_t lParam) {
  const auto source = static_cast<plat::Wnd>(lParam);
  zolControl* control = dialog->FindControlBySysObj(source);
  if (!control) return 0;
  zolEventEdit event(static_cast<std::int16_t>(plat::LoWord(wParam)));
  return ControlEvent(dialog, control, event, source);
}

std::intptr_t DialogWindowProc(plat::Wnd window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  zolDialog* dialog = nullptr;
  if (!GetDialogObject(window, &dialog) || !dialog) return plat::DefWindowProc(window, message, wParam, lParam);
  std::intptr_t result = 0;
  switch (message) {
    case plat::WM_MOVE: {
      zolEventDlg event(DLG_MOVED);
      if (WindowGetRect(window, &event.windowRect, false)) result = DialogEvent(dialog, event, window);
      break;
    }
    case plat::WM_SIZE:
      if (wParam == plat::SIZE_RESTORED) {
        zolEventDlg event(DLG_SIZED);
        event.width = static_cast<std::int16_t>(plat::LoWord(static_cast<std::uintptr_t>(lParam)));
        event.height = static_cast<std::int16_t>(plat::HiWord(static_cast<std::uintptr_t>(lParam)));
        result = DialogEvent(dialog, event, window);
      }
      break;
    case plat::WM_PAINT: {
      zolEventDlg event(DLG_PAINT);
      plat::Rect update;
      const plat::Dc dc = plat::BeginPaint(window, &update);
      result = DialogEvent(dialog, event, window);
      plat::EndPaint(window, dc);
      return result;
    }
    case plat::WM_CLOSE: {
      zolEventDlg event(DLG_CLOSEREQ);
      DialogEvent(dialog, event, window);
      return 1;  // the dialog decides; the window is never closed by itself
    }
    case plat::WM_KEYUP:
      if (wParam == static_cast<std::uintptr_t>(plat::VK_ESCAPE)) {
        zolEventDlg event(DLG_CLOSEREQ);
        DialogEvent(dialog, event, window);
        return 1;
      }
      break;
    case plat::WM_COMMAND:
      result = HandleDialogCommand(dialog, wParam, lParam);
      break;
    case plat::WM_SETCURSOR:
      result = HandleSetCursor(dialog, window, wParam, lParam);
      break;
    case plat::WM_NOTIFY:
      result = HandleTabNotice(dialog, wParam, lParam);
      break;
    case plat::WM_HSCROLL:
    case plat::WM_VSCROLL:
      result = HandleSliderScroll(dialog, wParam, lParam);
      break;
    case plat::WM_SIZING:
      result = HandleSizing(dialog, window, wParam, lParam);
      break;
    case plat::WM_MOVING:
      result = HandleMoving(dialog, window, lParam);
      break;
    case plat::WM_DRAWITEM:
      result = HandleDrawItem(dialog, wParam, lParam);
      break;
    case plat::WM_MEASUREITEM:
      result = HandleMeasureItem(dialog, wParam, lParam);
      break;
    case plat::WM_DELETEITEM:
      result = HandleDeleteItem(dialog, wParam, lParam);
      break;
    case plat::WM_PARENTNOTIFY:
      result = HandleParentNotify(dialog, wParam, lParam);
      break;
    case plat::WM_VKEYTOITEM:
    case plat::WM_CHARTOITEM:
      return HandleListKey(dialog, wParam, lParam);
    case plat::WM_MOUSEMOVE:
      result = DeliverInputEvent(dialog, MOUSEMOVE, MouseKeyStateBits(wParam), dialog->GetId(), window, nullptr);
      break;
    default:
      if (ButtonBits(message))
        result = DeliverInputEvent(dialog, MOUSEBTN, ButtonBits(message) | MouseKeyStateBits(wParam), dialog->GetId(),
                                   window, nullptr);
      else if (message >= plat::WM_NCLBUTTONDOWN && message <= plat::WM_NCMBUTTONDBLCLK)
        result = DeliverInputEvent(dialog, MOUSEBTN,
                                   ButtonBits(message - plat::WM_NCLBUTTONDOWN + plat::WM_LBUTTONDOWN) | kModNonClient,
                                   dialog->GetId(), window, nullptr);
      else if (message == kDeferredEditNotice)
        result = HandleDeferredEditNotice(dialog, wParam, lParam);
      break;
  }
  return result ? result : plat::DefWindowProc(window, message, wParam, lParam);
}

std::intptr_t OwnerDrawWindowProc(plat::Wnd window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  zolDialog* dialog = nullptr;
  if (!GetDialogObject(plat::GetParent(window), &dialog) || !dialog) return 0;
  const std::int32_t childId = plat::GetDlgCtrlID(window);
  switch (message) {
    case plat::WM_CREATE:
    case plat::WM_DESTROY:
      return 0;
    case plat::WM_PAINT: {
      zolEventOwnerDraw event(OWNERDRAW_PAINT);
      plat::Rect update;
      const plat::Dc dc = plat::BeginPaint(window, &update);
      event.erase = 1;
      event.fromWindow = window;
      dialog->DispatchEvent(childId, &event);
      plat::EndPaint(window, dc);
      return 0;
    }
    case plat::WM_SETCURSOR:
      return 1;
    case plat::WM_CHAR: {
      zolEvent event(KEYDOWN, kGroupInput, nullptr);
      event.key = static_cast<std::uint8_t>(wParam);
      event.fromWindow = window;
      dialog->DispatchEvent(childId, &event);
      return 0;
    }
    case plat::WM_COMMAND:
      return HandleDialogCommand(dialog, wParam, lParam) ? 0 : 1;
    case plat::WM_MOUSEMOVE:
      return DeliverInputEvent(dialog, MOUSEMOVE, MouseKeyStateBits(wParam), childId, window, nullptr) ? 0 : 1;
    case plat::WM_MOUSEWHEEL: {
      const auto delta = static_cast<std::int16_t>(plat::HiWord(wParam));
      return DeliverInputEvent(dialog, MOUSEWHEEL, delta > 0 ? kModWheelAway : kModWheelToward, childId, window,
                               nullptr)
                 ? 1
                 : 0;
    }
    default:
      if (const std::uint32_t button = ButtonBits(message)) {
        const std::uint32_t bits = button | MouseKeyStateBits(wParam);
        if (bits & kModPrimaryDown) plat::SetFocus(window);
        return DeliverInputEvent(dialog, MOUSEBTN, bits, childId, window, nullptr) ? 1 : 0;
      }
      if (message == kDeferredEditNotice) return HandleDeferredEditNotice(dialog, wParam, lParam) ? 0 : 1;
      return plat::DefWindowProc(window, message, wParam, lParam);
  }
}
