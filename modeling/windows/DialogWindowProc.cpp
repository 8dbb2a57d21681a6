/*
 * Translates window messages into toolkit events and passes them to the dialog's DispatchEvent,
 * with the id of the dialog or of a control as the target. Both window procedures first find the
 * dialog object, then share the helpers for mouse input and control notices. Edit focus notices
 * take a detour: they are posted back as kDeferredEditNotice and dispatched when that message
 * arrives. A dialog window falls back to default handling when the result is zero, while an
 * owner-draw window maps the result to an answer fixed per message.
 */
#include "windows/DialogWindowProc.h"

#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "ui/zolControl.h"
#include "ui/zolDialog.h"
#include "windows/DialogWindows.h"

namespace {

// Command ids 1 to 9 index the table from 1, so 2 gives kMap[1], kIdCancel. Other values, such as
// 0 or 10, are taken as toolkit ids already and pass unchanged.
std::int32_t StandardId(int commandId) {
  static constexpr std::int32_t kMap[] = {kIdOk, kIdCancel, kIdAbort, kIdRetry, kIdIgnore,
                                          kIdYes, kIdNo, kIdClose, kIdHelp};
  return commandId >= 1 && commandId <= 9 ? kMap[commandId - 1] : commandId;
}

// Zero doubles as the answer "not a button message", which the default branches of both window
// procedures rely on.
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

// Fills in the control here because several event types, such as zolEventPushBtn, are built from a
// reason alone.
template <typename Event>
std::int16_t ControlEvent(zolDialog* dialog, zolControl* control, Event& event, plat::Wnd source) {
  event.control = control;
  event.fromWindow = source;
  return dialog->DispatchEvent(control->GetId(), &event);
}

}  // namespace

// Reports what is held and sets no "up" bits, so releasing the left button with Shift down gives
// kModPrimaryUp from ButtonBits plus kModShift from here.
std::uint32_t MouseKeyStateBits(std::uintptr_t mk) {
  std::uint32_t bits = 0;
  if (mk & plat::MK_SHIFT) bits |= kModShift;
  if (mk & plat::MK_CONTROL) bits |= kModCtrl;
  if (mk & plat::MK_LBUTTON) bits |= kModPrimaryDown;
  if (mk & plat::MK_MBUTTON) bits |= kModMiddleDown;
  if (mk & plat::MK_RBUTTON) bits |= kModSecondaryDown;
  return bits;
}

// The extra bits are added to the modifiers the event was built with, not put in their place. The
// control may be null; the target is then known by controlId alone.
std::int16_t DeliverInputEvent(zolDialog* dialog, std::int16_t reason, std::uint32_t extraBits, std::int32_t controlId,
                               plat::Wnd source, zolControl* control) {
  zolEvent event(reason, kGroupInput, control);
  event.modifiers |= extraBits;
  event.fromWindow = source;
  return dialog->DispatchEvent(controlId, &event);
}

std::int16_t HandleDialogCommand(zolDialog* dialog, std::uintptr_t wParam, std::intptr_t lParam) {
  const auto source = static_cast<plat::Wnd>(lParam);
  // A command without a source window, as the dialog manager sends for Enter or Esc, is matched by
  // id after mapping to the toolkit's numbers. One from a control is matched by its window.
  zolControl* control = source ? dialog->FindControlBySysObj(source)
                               : dialog->FindControlById(StandardId(plat::LoWord(wParam)));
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
      // Focus notices arrive while the focus is still changing. Posting them lets the handlers run
      // afterwards, from the queue; the reason travels in wParam and the edit window in lParam.
      if (code == plat::EN_SETFOCUS || code == plat::EN_KILLFOCUS) {
        plat::PostMessage(dialog->GetSysObj(), kDeferredEditNotice,
                          code == plat::EN_SETFOCUS ? EDIT_SETFOCUS : EDIT_KILLFOCUS, source);
        return 0;
      }
      if (code == plat::EN_CHANGE) {
        zolEventEdit event(EDIT_TEXTCHANGE);
        const std::int16_t handled = ControlEvent(dialog, control, event, source);
        // Cleared after the dispatch, so that handlers of this change can still see that the
        // program set the text.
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
      if (code == plat::CBN_SELCHANGE) {
        zolEventDropDown event(LIST_SELCHANGE, control);
        return ControlEvent(dialog, control, event, source);
      }
      return 0;
    default:
      return 0;
  }
}

// The control is looked up again because it may have gone between the post and the delivery; the
// notice is then dropped.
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
      // Minimizing and maximizing raise no DLG_SIZED event.
      if (wParam == plat::SIZE_RESTORED) {
        zolEventDlg event(DLG_SIZED);
        // The client size is packed in lParam: 0x00C80140 gives width 320 and height 200.
        event.width = static_cast<std::int16_t>(plat::LoWord(static_cast<std::uintptr_t>(lParam)));
        event.height = static_cast<std::int16_t>(plat::HiWord(static_cast<std::uintptr_t>(lParam)));
        result = DialogEvent(dialog, event, window);
      }
      break;
    case plat::WM_PAINT: {
      zolEventDlg event(DLG_PAINT);
      plat::Rect update;
      // The handlers draw between BeginPaint and EndPaint. Returning straight afterwards keeps a
      // zero result from reaching the default procedure, which would start a second paint.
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
      // Esc asks for closing on its release, by the same event as WM_CLOSE, and the dialog again
      // decides.
      if (wParam == static_cast<std::uintptr_t>(plat::VK_ESCAPE)) {
        zolEventDlg event(DLG_CLOSEREQ);
        DialogEvent(dialog, event, window);
        return 1;
      }
      break;
    case plat::WM_COMMAND:
      result = HandleDialogCommand(dialog, wParam, lParam);
      break;
    case plat::WM_MOUSEMOVE:
      result = DeliverInputEvent(dialog, MOUSEMOVE, MouseKeyStateBits(wParam), dialog->GetId(), window, nullptr);
      break;
    default:
      if (ButtonBits(message))
        result = DeliverInputEvent(dialog, MOUSEBTN, ButtonBits(message) | MouseKeyStateBits(wParam), dialog->GetId(),
                                   window, nullptr);
      else if (message == kDeferredEditNotice)
        result = HandleDeferredEditNotice(dialog, wParam, lParam);
      break;
  }
  // Zero means that no handler took the message, so the system's default handling still applies.
  return result ? result : plat::DefWindowProc(window, message, wParam, lParam);
}

// Serves child windows whose events belong to the parent's dialog: the dialog object comes from
// the parent, and the child's control id is the target.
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
    // Answering 1 stops default handling from setting the cursor again.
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
      // A handled command answers 0, as do mouse moves and deferred notices; the wheel and button
      // cases answer 1 when handled.
      return HandleDialogCommand(dialog, wParam, lParam) ? 0 : 1;
    case plat::WM_MOUSEMOVE:
      return DeliverInputEvent(dialog, MOUSEMOVE, MouseKeyStateBits(wParam), childId, window, nullptr) ? 0 : 1;
    case plat::WM_MOUSEWHEEL: {
      // The cast restores the sign: a high word of 0xFF88 reads as -120, a turn toward the user.
      const auto delta = static_cast<std::int16_t>(plat::HiWord(wParam));
      return DeliverInputEvent(dialog, MOUSEWHEEL, delta > 0 ? kModWheelAway : kModWheelToward, childId, window,
                               nullptr)
                 ? 1
                 : 0;
    }
    default:
      if (const std::uint32_t button = ButtonBits(message)) {
        const std::uint32_t bits = button | MouseKeyStateBits(wParam);
        // Focus moves before the event is dispatched. The test covers held buttons too, so a right
        // press with the left button down also takes the focus.
        if (bits & kModPrimaryDown) plat::SetFocus(window);
        return DeliverInputEvent(dialog, MOUSEBTN, bits, childId, window, nullptr) ? 1 : 0;
      }
      if (message == kDeferredEditNotice) return HandleDeferredEditNotice(dialog, wParam, lParam) ? 0 : 1;
      return plat::DefWindowProc(window, message, wParam, lParam);
  }
}
