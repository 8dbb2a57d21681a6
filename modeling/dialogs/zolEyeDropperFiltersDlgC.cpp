#include "dialogs/zolEyeDropperFiltersDlgC.h"

#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "dialogs/DialogConstants.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"

namespace {

EyeDropperFiltersAnswerer gEyeDropperFiltersDlgAnswerer;

constexpr std::uint32_t kEyeDropperFiltersDlgTitleText = 3568;
constexpr std::uint32_t kPenText = 3569, kColorText = 3570, kEyeDropperFiltersDlgLayerText = 3571, kMaterialText = 3572;
constexpr std::uint32_t kEyeDropperFiltersDlgModeless = kDlgSystemMenu | kDlgToolWindow;
constexpr const char* kEyeDropperFiltersDlgSettingsName = "Eye Dropper Filter";

// The switch index a check box edits, or -1.
int EyeDropperFiltersDlgSwitchOf(std::int32_t id) {
  switch (id) {
    case zolEyeDropperFiltersDlgC::kPenBox: return 0;
    case zolEyeDropperFiltersDlgC::kColorBox: return 1;
    case zolEyeDropperFiltersDlgC::kMaterialBox: return 2;
    case zolEyeDropperFiltersDlgC::kLayerBox: return 3;
    default: return -1;
  }
}

}  // namespace

void SetEyeDropperFiltersAnswerer(EyeDropperFiltersAnswerer answerer) {
  gEyeDropperFiltersDlgAnswerer = std::move(answerer);
}

zolEyeDropperFiltersDlgC::zolEyeDropperFiltersDlgC(std::array<short, 4>* switches)
    : zolDialog(kIdDialog, LanguageText(kEyeDropperFiltersDlgTitleText).c_str(), DialogRect(251, 129, 380, 192),
                kEyeDropperFiltersDlgModeless | DialogOwnerFlag(), nullptr, kEyeDropperFiltersDlgSettingsName),
      switches_(switches) {
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);  // its saved place, else centred
  // Top to bottom: pen, colour, layer, material.
  const std::pair<std::int32_t, std::uint32_t> boxes[] = {{kPenBox, kPenText},
                                                          {kColorBox, kColorText},
                                                          {kLayerBox, kEyeDropperFiltersDlgLayerText},
                                                          {kMaterialBox, kMaterialText}};
  int top = 1;
  for (const auto& [id, text] : boxes) {
    new zolCheckBtnControl(this, id, 0, LanguageText(text).c_str(), DialogRect(8, top, 128, top + 15), nullptr);
    top += 15;
  }
}

zolEyeDropperFiltersDlgC::~zolEyeDropperFiltersDlgC() { SaveLayout(); }

void zolEyeDropperFiltersDlgC::Show() {
  shown_ = true;
  if (gEyeDropperFiltersDlgAnswerer && switches_) {
    gEyeDropperFiltersDlgAnswerer(*switches_);
    return;
  }
  if (!sysObj) {
    Log::Warning("The eye dropper filter dialog is not available.");
    return;
  }
  if (IsOpened()) {
    SetShown(1);
    return;
  }
  RunLoop();  // a modeless dialog returns at once, shown
}

void zolEyeDropperFiltersDlgC::Hide() {
  shown_ = false;
  if (sysObj && IsOpened()) Close();
}

void zolEyeDropperFiltersDlgC::MessageBox(const std::string& first, const std::string& second) {
  message_ = first + "\n" + second;
  Log::Info(message_);
  if (sysObj && !gEyeDropperFiltersDlgAnswerer)
    zolDialog::MessageBox(kDialogBoxInformation, message_.c_str(),
                          LanguageText(kEyeDropperFiltersDlgTitleText).c_str());
}

void zolEyeDropperFiltersDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event || !switches_) return;
  if (event->reason == DLG_OPENED && controlId == kIdDialog) {
    for (const std::int32_t id : {kPenBox, kColorBox, kMaterialBox, kLayerBox})
      if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id)))
        box->SetChecked((*switches_)[static_cast<std::size_t>(EyeDropperFiltersDlgSwitchOf(id))] ? 1 : 0);
    return;
  }
  if (event->reason == DLG_CLOSED && controlId == kIdDialog) {
    shown_ = false;
    return;
  }
  if (event->reason == CHK_CLICKED) {
    const int index = EyeDropperFiltersDlgSwitchOf(controlId);
    auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(controlId));
    if (index >= 0 && box) (*switches_)[static_cast<std::size_t>(index)] = box->IsChecked() ? 1 : 0;
  }
}
