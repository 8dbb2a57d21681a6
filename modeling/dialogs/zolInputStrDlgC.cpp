#include "dialogs/zolInputStrDlgC.h"

#include <utility>
#include <vector>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/TextCopy.h"
#include "plat/window.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolDialog.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "windows/system/ProgramWindows.h"

namespace {

constexpr std::uint32_t kOkText = 4, kCancelText = 5;
constexpr std::int32_t kOkId = 1, kCancelId = 2, kPromptId = 10, kFieldId = 11;

InputStrDlgAnswerer gAnswerer;

class InputStrDlg : public zolDialog {
 public:
  InputStrDlg(const std::string& prompt, const std::string& title, const std::string& text, int size)
      : zolDialog(0, title.c_str(), DialogRect(160, 140, 420, 245), kDlgModal | DialogOwnerFlag()), size_(size) {
    if (!sysObj) return;
    AddStaticText(this, kPromptId, DialogRect(10, 10, 250, 30), prompt.c_str());
    new zolEditControl(this, kFieldId, 0, text.c_str(), DialogRect(10, 34, 250, 54));
    const std::string ok = LanguageText(kOkText), cancel = LanguageText(kCancelText);
    new zolPushBtnControl(this, kOkId, 0, ok.c_str(), DialogRect(90, 66, 165, 91));
    new zolPushBtnControl(this, kCancelId, 0, cancel.c_str(), DialogRect(175, 66, 250, 91));
  }

  bool Accepted() const { return accepted_; }
  const std::string& Text() const { return text_; }

  void DoDialog(std::int32_t controlId, zolEvent* event) override {
    if (!event) return;
    if (event->reason == BTN_CLICKED && controlId == kOkId) {
      std::vector<char> text(static_cast<std::size_t>(size_) + 1, '\0');
      GetControlText(kFieldId, text.data(), size_);
      text_ = text.data();
      accepted_ = true;
      EndDialog(1);
    } else if ((event->reason == BTN_CLICKED && controlId == kCancelId) ||
               (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog)) {
      EndDialog(0);
    }
  }

 private:
  int size_;
  std::string text_;
  bool accepted_ = false;
};

}  // namespace

void SetInputStrDlgAnswerer(InputStrDlgAnswerer answerer) { gAnswerer = std::move(answerer); }

zolInputStrDlgC::zolInputStrDlgC(const char* prompt, const char* title, std::string text, int size)
    : prompt_(prompt ? prompt : ""), title_(title ? title : ""), text_(std::move(text)), size_(size < 2 ? 2 : size) {}

short zolInputStrDlgC::Run() {
  short answer = 0;
  std::string typed = text_;
  if (gAnswerer) {
    answer = gAnswerer(prompt_.c_str(), title_.c_str(), &typed);
  } else {
    if (!FrameWindow() || !plat::IsWindow(FrameWindow())) {
      Log::Warning("The text-entry dialog is not available.");
      return 0;
    }
    InputStrDlg dialog(prompt_, title_, text_, size_);
    if (!dialog.GetSysObj()) return 0;
    dialog.RunLoop();
    if (!dialog.Accepted()) return 0;
    typed = dialog.Text();
    answer = 1;
  }
  if (!answer) return 0;
  text_ = CutText(typed, static_cast<std::size_t>(size_ - 1));
  return 1;
}
