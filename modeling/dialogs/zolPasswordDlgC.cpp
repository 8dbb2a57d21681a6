#include "dialogs/zolPasswordDlgC.h"

#include <vector>

#include "base/DrawingPassword.h"
#include "base/IString.h"
#include "base/Log.h"
#include "dialogs/DialogConstants.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kPasswordDlgTitleText = 5845, kPasswordDlgLabelText = 5844, kPasswordDlgOkText = 128;

std::string PasswordDlgCaption(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

// The first maxChars characters of a UTF-8 text, never cutting one in two.
std::size_t CharacterPrefix(const char* text, std::size_t bytes, int maxChars) {
  std::size_t at = 0;
  for (int chars = 0; at < bytes && chars < maxChars; ++chars) {
    ++at;
    while (at < bytes && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

}  // namespace

zolPasswordDlgC::zolPasswordDlgC(zolUserObj* owner)
    : zolDialog(owner, kDialogId, PasswordDlgCaption(kPasswordDlgTitleText).c_str(), DialogRect(500, 500, 700, 570),
                kDlgModal | (owner ? 0 : DialogOwnerFlag()), nullptr, "Password") {
  if (!sysObj) return;
  AddStaticText(this, kLabelId, DialogRect(10, 13, 70, 33), PasswordDlgCaption(kPasswordDlgLabelText).c_str());
  new zolEditControl(this, kFieldId, kEditMasked, "", DialogRect(80, 10, 190, 30));
  new zolPushBtnControl(this, kIdOk, kDefaultButtonFlag, PasswordDlgCaption(kPasswordDlgOkText).c_str(),
                        DialogRect(30, 40, 90, 60));
  new zolPushBtnControl(this, kIdCancel, 0, PasswordDlgCaption(kCancelText).c_str(), DialogRect(110, 40, 170, 60));
}

zolPasswordDlgC::~zolPasswordDlgC() { WipeSecret(password); }

std::string zolPasswordDlgC::TakePassword() {
  std::string out = password;
  WipeSecret(password);
  return out;
}

void zolPasswordDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event || event->reason != BTN_CLICKED || (controlId != kIdOk && controlId != kIdCancel)) {
    zolDialog::DoDialog(controlId, event);
    return;
  }
  if (controlId == kIdOk) {
    // Four bytes a character at most, and the terminator.
    std::vector<char> buffer(kMaxChars * 4 + 1, '\0');
    const int length = GetControlText(kFieldId, buffer.data(), static_cast<int>(buffer.size()));
    WipeSecret(password);
    if (length > 0)
      password.assign(buffer.data(), CharacterPrefix(buffer.data(), static_cast<std::size_t>(length), kMaxChars));
    volatile char* bytes = buffer.data();
    for (std::size_t i = 0; i < buffer.size(); ++i) bytes[i] = '\0';
  }
  SetControlText(kFieldId, "");
  EndDialog(controlId == kIdOk ? 1 : 0);
  event->handled = 1;
}

bool RunPasswordPrompt(std::string* password) {
  if (!password) return false;
  if (!FrameWindow() || !plat::IsWindow(FrameWindow())) {
    Log::Warning("The password prompt is not available.");
    return false;
  }
  zolPasswordDlgC dialog(nullptr);
  if (!dialog.GetSysObj() || dialog.RunLoop() != 1) return false;
  *password = dialog.TakePassword();
  return true;
}
