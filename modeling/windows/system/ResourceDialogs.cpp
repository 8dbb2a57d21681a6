/*
 * Runs three small modal dialogs from templates held in code. RunResourceDialog builds the
 * windows, enters the dialog's procedure in a map under its handle and pumps messages until that
 * procedure calls EndResourceDialog. Values travel through file-level variables: the public
 * function fills them, the procedure shows them at WM_INITDIALOG and stores the user's changes,
 * and the public function copies the result out after a positive code. These variables are shared,
 * so a second run of the same dialog inside the first would overwrite its values.
 */
#include "windows/system/ResourceDialogs.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/IString.h"
#include "plat/control.h"
#include "plat/pump.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "windows/system/LocalText.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/WindowUtilities.h"

namespace {

constexpr const char* kDialogClass = "ZOL-CADD ResourceDialog";
// Applied to the text handed in as well as to the text typed.
constexpr std::size_t kTextLimit = 63;

using DialogProc = bool (*)(plat::Wnd dialog, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

// Positions and sizes are in dialog units, relative to the dialog. A negative id marks an item
// nobody looks up, and a null text becomes an empty one.
struct ItemTemplate {
  int id;
  const char* cls;
  std::uint32_t style;
  int x, y, width, height;
  const char* text;
};

struct DialogTemplate {
  const char* caption;
  int x, y, width, height;
  std::vector<ItemTemplate> items;
};

// The state of one open dialog. The message loop watches ended, and code is what RunResourceDialog
// returns.
struct Running {
  DialogProc proc = nullptr;
  bool ended = false;
  int code = 0;
};

std::map<plat::Wnd, Running>& RunningDialogs() {
  static std::map<plat::Wnd, Running> running;
  return running;
}

ResourceDialogScript& Script() {
  static ResourceDialogScript script;
  return script;
}

// Before its record exists a dialog's messages go to the default procedure.
std::intptr_t ResourceDialogWndProc(plat::Wnd wnd, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  const auto it = RunningDialogs().find(wnd);
  // A procedure that returns true has dealt with the message; false passes it on to the handling
  // below.
  if (it != RunningDialogs().end() && it->second.proc && it->second.proc(wnd, message, wParam, lParam)) return 0;
  if (message == plat::WM_CLOSE) return 0;  // closing goes through the dialog's own buttons
  return plat::DefWindowProc(wnd, message, wParam, lParam);
}

// Only leaves a note for the message loop; RunResourceDialog destroys the window afterwards. A
// handle that isn't running is ignored.
void EndResourceDialog(plat::Wnd dialog, int code) {
  const auto it = RunningDialogs().find(dialog);
  if (it == RunningDialogs().end()) return;
  it->second.ended = true;
  it->second.code = code;
}

int RunResourceDialog(const DialogTemplate& t, DialogProc proc) {
  // The class is registered once per process. The result is remembered, so after a failure later
  // calls return -1 as well.
  static const bool registered = plat::RegisterClass(kDialogClass, ResourceDialogWndProc, 0, 0, 0, 0);
  if (!registered) return -1;
  const plat::Wnd owner = FrameWindow();
  const plat::Rect place = DialogUnitsToPixels(t.x, t.y, t.width, t.height);
  const plat::Wnd dialog = plat::CreateWindow(kDialogClass, t.caption, plat::WS_POPUP | plat::WS_CAPTION | plat::WS_SYSMENU, 0, place, owner, 0);
  if (!dialog) return -1;
  // The templates are laid out for the 8-point dialog font, which their
  // items are drawn with.
  const plat::Font font = plat::CreateFont("MS Sans Serif", -(8 * 96 / 72), false, false, false);
  for (const ItemTemplate& item : t.items) {
    const plat::Rect r = DialogUnitsToPixels(item.x, item.y, item.width, item.height);
    const plat::Wnd made = plat::CreateWindow(item.cls, item.text ? item.text : "", plat::WS_CHILD | plat::WS_VISIBLE | item.style, 0, r,
                                  dialog, item.id < 0 ? 0 : item.id);
    if (made && font) plat::SendMessage(made, plat::WM_SETFONT, static_cast<std::uintptr_t>(font), 0);
  }
  // The record has to exist before WM_INITDIALOG, and the items before both, because the procedure
  // fills them in and may already end the dialog.
  RunningDialogs()[dialog] = Running{proc, false, 0};
  proc(dialog, plat::WM_INITDIALOG, 0, 0);
  plat::ShowWindow(dialog, plat::SW_SHOW);
  // EnableWindow tells whether the window was disabled before. An owner already disabled, for
  // example by an outer dialog, is therefore not enabled at the end.
  const bool ownerWasEnabled = owner && !plat::EnableWindow(owner, false);
  // The script runs on the finished, visible dialog before messages are read. If it ends the
  // dialog, the loop below doesn't start.
  if (Script()) Script()(dialog);
  plat::Msg msg;
  // The loop also stops when GetMessage returns false; the code is then still 0, the same as
  // Cancel.
  while (!RunningDialogs()[dialog].ended && plat::GetMessage(msg)) {
    // Handles the dialog keys such as Tab, Enter and Esc; a message used that way must not be
    // dispatched again.
    if (plat::IsDialogMessage(dialog, msg)) continue;
    plat::TranslateMessage(msg);
    plat::DispatchMessage(msg);
  }
  const int code = RunningDialogs()[dialog].code;
  // With the record gone, messages sent during destruction no longer reach the procedure.
  RunningDialogs().erase(dialog);
  // The owner is enabled before the dialog goes, so that activation can return to it instead of
  // passing to another window.
  if (ownerWasEnabled) plat::EnableWindow(owner, true);
  plat::DestroyWindow(dialog);
  if (font) plat::DeleteFont(font);
  return code;
}

// The low word of a WM_COMMAND parameter is the control's id; the high word carries the
// notification code.
int CommandId(std::uintptr_t wParam) { return plat::LoWord(wParam); }

// The value-limits notice.
double gMinimum = 0, gMaximum = 0;

bool ValueLimitsDlgProc(plat::Wnd dialog, std::uint32_t message, std::uintptr_t wParam, std::intptr_t) {
  if (message == plat::WM_INITDIALOG) {
    CenterDialogOnFrame(dialog);
    SetDlgItemValue(dialog, 3701, 2, 0, gMinimum, nullptr);
    SetDlgItemValue(dialog, 3702, 2, 0, gMaximum, nullptr);
    return true;
  }
  if (message != plat::WM_COMMAND) return false;
  // OK is the one command that ends this notice; others are swallowed.
  if (CommandId(wParam) == plat::IDOK) EndResourceDialog(dialog, 1);
  return true;
}

// The text-entry box.
const char* gTitle = nullptr;
// Holds the initial text on the way in and the typed text after OK.
std::string gText;

bool TextStringDlgProc(plat::Wnd dialog, std::uint32_t message, std::uintptr_t wParam, std::intptr_t) {
  if (message == plat::WM_INITDIALOG) {
    CenterDialogOnFrame(dialog);
    if (gTitle) plat::SetWindowText(dialog, gTitle);
    SetDlgItemValue(dialog, 4301, 3, 0, 0, gText.c_str());
    return true;
  }
  if (message != plat::WM_COMMAND) return false;
  if (CommandId(wParam) == plat::IDOK) {
    GetDlgItemValue(dialog, 4301, 3, nullptr, nullptr, &gText);
    // The short field holds at most 63 characters; more typed are cut on OK.
    if (gText.size() > kTextLimit) gText.resize(kTextLimit);
    EndResourceDialog(dialog, 1);
  } else if (CommandId(wParam) == plat::IDCANCEL) {
    // Cancel leaves gText as it was, and the code 0 keeps AskTextString from writing to the
    // buffer.
    EndResourceDialog(dialog, 0);
  }
  return true;
}

// The point marker style chooser.
short gStyle = 10;
constexpr int kFirstStyleButton = 1009;
constexpr short kFirstStyle = 10;

bool PointMarkerStyleDlgProc(plat::Wnd dialog, std::uint32_t message, std::uintptr_t wParam, std::intptr_t) {
  if (message == plat::WM_INITDIALOG) {
    CenterDialogOnFrame(dialog);
    // Styles 11 to 13 belong to buttons 1010 to 1012, so 12 checks 1011. Other values check the
    // first button.
    const int button = gStyle >= 11 && gStyle <= 13 ? kFirstStyleButton + (gStyle - kFirstStyle) : kFirstStyleButton;
    plat::SendMessage(plat::GetDlgItem(dialog, button), plat::BM_SETCHECK, plat::BST_CHECKED, 0);
    plat::SetWindowText(dialog, LocalText(4026).c_str());
    plat::SetWindowText(plat::GetDlgItem(dialog, plat::IDOK), LocalText(128).c_str());
    plat::SetWindowText(plat::GetDlgItem(dialog, plat::IDCANCEL), LocalText(129).c_str());
    plat::SetWindowText(plat::GetDlgItem(dialog, 1013), LocalText(4027).c_str());
    return true;
  }
  if (message != plat::WM_COMMAND) return false;
  const int id = CommandId(wParam);
  // A click stores its style at once: 1011 gives 10 + 2 = 12. Cancel needs no undo, because
  // ChoosePointMarkerStyle copies gStyle out only after OK.
  if (id >= kFirstStyleButton && id <= kFirstStyleButton + 3)
    gStyle = static_cast<short>(kFirstStyle + (id - kFirstStyleButton));
  else if (id == plat::IDOK)
    EndResourceDialog(dialog, 1);
  else if (id == plat::IDCANCEL)
    EndResourceDialog(dialog, 0);
  return true;
}

const DialogTemplate& ValueLimitsTemplate() {
  // The ids 3701 and 3702 must match those in ValueLimitsDlgProc, which replaces both "999999"
  // texts when the dialog opens.
  static const DialogTemplate t{"Value Outside Acceptable!", 179, 89, 130, 90,
                                {{-1, plat::kStaticClass, plat::SS_BLACKFRAME, 3, 6, 123, 49, nullptr},
                                 {-1, plat::kStaticClass, 0, 10, 19, 53, 8, "Minimum Value"},
                                 {3701, plat::kStaticClass, plat::SS_RIGHT, 69, 19, 50, 8, "999999"},
                                 {-1, plat::kStaticClass, 0, 10, 34, 53, 8, "Maximum Value"},
                                 {3702, plat::kStaticClass, plat::SS_RIGHT, 69, 34, 50, 8, "999999"},
                                 {plat::IDOK, plat::kButtonClass, plat::BS_DEFPUSHBUTTON | plat::WS_GROUP | plat::WS_TABSTOP, 40, 70, 50, 14, "OK"}}};
  return t;
}

const DialogTemplate& TextStringTemplate() {
  // Item 4301 is the edit field that TextStringDlgProc fills and reads. The caption stays only if
  // the caller gives no title.
  static const DialogTemplate t{"Enter Text String", 153, 93, 174, 77,
                                {{-1, plat::kStaticClass, plat::SS_BLACKFRAME, 4, 6, 165, 41, nullptr},
                                 {4301, plat::kEditClass, plat::WS_BORDER | plat::WS_GROUP | plat::WS_TABSTOP | plat::ES_AUTOHSCROLL, 16, 20, 141, 12,
                                  nullptr},
                                 {plat::IDCANCEL, plat::kButtonClass, plat::BS_PUSHBUTTON | plat::WS_GROUP | plat::WS_TABSTOP, 11, 56, 52, 14, "Cancel"},
                                 {plat::IDOK, plat::kButtonClass, plat::BS_DEFPUSHBUTTON | plat::WS_TABSTOP, 110, 56, 52, 14, "OK"}}};
  return t;
}

// The marker pictures stand above their buttons as characters of the
// dialog font.
const DialogTemplate& PointMarkerStyleTemplate() {
  // The caption and the texts of OK, Cancel and the group box are replaced from LocalText at the
  // start. The radio buttons need consecutive ids, since the style is worked out from the distance
  // to 1009, and WS_GROUP on the first one makes them a single group.
  static const DialogTemplate t{"Dialog", 0, 0, 127, 90,
                                {{plat::IDOK, plat::kButtonClass, plat::BS_DEFPUSHBUTTON | plat::WS_TABSTOP, 72, 71, 50, 14, "OK"},
                                 {plat::IDCANCEL, plat::kButtonClass, plat::BS_PUSHBUTTON | plat::WS_TABSTOP, 5, 71, 50, 14, "Cancel"},
                                 {1013, plat::kButtonClass, plat::BS_GROUPBOX, 5, 5, 117, 62, "Style"},
                                 {1009, plat::kButtonClass, plat::BS_AUTORADIOBUTTON | plat::WS_GROUP, 29, 45, 9, 8, nullptr},
                                 {1010, plat::kButtonClass, plat::BS_AUTORADIOBUTTON, 50, 45, 9, 8, nullptr},
                                 {1011, plat::kButtonClass, plat::BS_AUTORADIOBUTTON, 71, 45, 9, 8, nullptr},
                                 {1012, plat::kButtonClass, plat::BS_AUTORADIOBUTTON, 92, 45, 9, 8, nullptr},
                                 {-1, plat::kStaticClass, plat::SS_CENTER, 29, 28, 10, 10, "+"},
                                 {-1, plat::kStaticClass, plat::SS_CENTER, 50, 28, 10, 10, "\xC3\x97"},
                                 {-1, plat::kStaticClass, plat::SS_CENTER, 71, 28, 10, 10, "\xE2\x97\x8B"},
                                 {-1, plat::kStaticClass, plat::SS_CENTER, 92, 28, 10, 10, "\xE2\x96\xA1"}}};
  return t;
}

}  // namespace

plat::Rect DialogUnitsToPixels(int x, int y, int width, int height) {
  // A dialog unit is a quarter of the base width across and an eighth of the base height down.
  // Multiplying before dividing keeps precision: with a base width of 6, x = 10 gives 60 / 4 = 15.
  const int left = x * kDialogBaseUnitX / 4, top = y * kDialogBaseUnitY / 8;
  return plat::Rect{left, top, left + width * kDialogBaseUnitX / 4, top + height * kDialogBaseUnitY / 8};
}

// Replaces the earlier script; an empty function turns scripting off.
void SetResourceDialogScript(ResourceDialogScript script) { Script() = std::move(script); }

bool ShowValueLimitsDialog(double minimum, double maximum) {
  gMinimum = minimum;
  gMaximum = maximum;
  // The result code is not used: the notice offers no choice, so the function returns true even if
  // the dialog could not be made.
  RunResourceDialog(ValueLimitsTemplate(), ValueLimitsDlgProc);
  return true;
}

int AskTextString(const char* title, char* buffer, int bufferSize) {
  gTitle = title;
  // A null buffer starts with an empty text, and nothing is written back later.
  gText = buffer ? std::string(buffer, strnlen(buffer, kTextLimit)) : std::string();
  const int code = RunResourceDialog(TextStringTemplate(), TextStringDlgProc);
  // Only OK gives a positive code; Cancel gives 0 and a dialog that could not be made -1, and both
  // leave the buffer alone. One byte is kept for the terminator, so a size of 10 takes at most 9
  // bytes of text.
  if (code > 0 && buffer && bufferSize > 0) {
    const std::size_t n = std::min(gText.size(), static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, gText.data(), n);
    buffer[n] = '\0';
  }
  // The title belongs to the caller, so the pointer is not kept beyond the call.
  gTitle = nullptr;
  return code;
}

int ChoosePointMarkerStyle(short* style) {
  // A null style starts from 10, and the choice then shows only in the return code.
  gStyle = style ? *style : 10;
  const int code = RunResourceDialog(PointMarkerStyleTemplate(), PointMarkerStyleDlgProc);
  if (code > 0 && style) *style = gStyle;
  return code;
}
