#include "dialogs/zolInterferenceDlgDlgC.h"

#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"

namespace {

constexpr std::uint32_t kCaptionText = 9046, kKeepText = 9047, kFirstHeadingText = 9048, kNoneText = 9053,
                        kNoneTitleText = 9054, kOkText = 128;
constexpr const char* kSettingsName = "Interference Check Results";
constexpr int kHeadingLefts[] = {8, 104, 196, 300, 400};

InterferenceAnswerer gAnswerer;

}  // namespace

zolInterferenceDlgDlgC::zolInterferenceDlgDlgC(std::uint32_t value, std::uint32_t style)
    : zolDialog(kIdDialog, LanguageText(kCaptionText).c_str(), DialogRect(50, 50, 610, 220),
                style | DialogOwnerFlag(), nullptr, kSettingsName) {
  (void)value;
  if (!sysObj) return;
  LoadLayout(0, 0);
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kOkText).c_str(), DialogRect(480, 8, 552, 30));
  new zolCheckBtnControl(this, kKeep, 0, LanguageText(kKeepText).c_str(), DialogRect(8, 146, 460, 164), nullptr);
  new zolListControl(this, kList, 0, DialogRect(8, 24, 470, 140));
  for (int i = 0; i < 5; ++i)
    AddStaticText(this, 110 + i, DialogRect(kHeadingLefts[i], 6, kHeadingLefts[i] + 90, 20),
                  LanguageText(kFirstHeadingText + static_cast<std::uint32_t>(i)).c_str());
}

zolInterferenceDlgDlgC::~zolInterferenceDlgDlgC() { SaveLayout(); }

void zolInterferenceDlgDlgC::AddLine(const std::string& line) {
  if (auto* list = dynamic_cast<zolListControl*>(FindControlById(kList))) list->AddItem(line.c_str());
}

void zolInterferenceDlgDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    auto* keep = dynamic_cast<zolCheckBtnControl*>(FindControlById(kKeep));
    EndDialog(keep && keep->IsChecked() ? 1 : 0);
  } else if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    EndDialog(0);
  }
}

void SetInterferenceAnswerer(InterferenceAnswerer answerer) { gAnswerer = std::move(answerer); }

std::int16_t ShowInterferenceResults(const std::vector<std::string>& lines) {
  if (lines.empty()) {
    RunMessageBoxDlg(LanguageText(kNoneText).c_str(), LanguageText(kNoneTitleText).c_str(), 0);
    return 0;
  }
  if (gAnswerer) return gAnswerer(lines);
  zolInterferenceDlgDlgC dialog(0, kDlgModal);
  if (!dialog.GetSysObj()) {
    Log::Warning("The interference results dialog is not available.");
    return 0;
  }
  for (const std::string& line : lines) dialog.AddLine(line);
  return dialog.RunLoop();
}
