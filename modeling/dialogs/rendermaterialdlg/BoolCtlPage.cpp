/*
 * Edits a boolean shader argument through two radio buttons. Bind shows the shader's present
 * value, and an event from either button runs Apply, which writes the choice and reports it
 * through ArgumentChanged.
 */
#include "base/LanguageText.h"
#include "dialogs/rendermaterialdlg/ShArgPages.h"
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"

namespace {
constexpr std::uint32_t kTrueText = 2855, kFalseText = 2856, kBooleanHelpText = 2857;
}  // namespace

BoolCtlPage::BoolCtlPage(zolRenderMaterialDlgC* host, std::int32_t userValue)
    : ShArgCtlPage(host, 6, "Boolean", userValue) {
  if (!HasWindow()) return;
  on_ = new zolRadioBtnControl(host, kTrue, 0, LanguageText(kTrueText).c_str(), RowRect(0, 20));
  off_ = new zolRadioBtnControl(host, kFalse, 0, LanguageText(kFalseText).c_str(), RowRect(24, 20));
  AddControl(on_, 0);
  AddControl(off_, 0);
}

void BoolCtlPage::Bind(zolShaderInfo& shader) {
  Host()->SetArgHelp(LanguageText(kBooleanHelpText).c_str(), "");
  std::int16_t value = 1;  // unreadable counts as true
  if (!shader.GetBoolean(ArgName(), value)) value = 1;
  if (on_) on_->SetRadioCheck(value ? 1 : 0);
  if (off_) off_->SetRadioCheck(value ? 0 : 1);
}

void BoolCtlPage::HandleEvent(std::int32_t controlId, zolEvent*) {
  if (controlId == kTrue || controlId == kFalse) Apply();
}

void BoolCtlPage::Apply() {
  zolShaderInfo* shader = Shader();
  if (!shader || !on_) return;
  const std::int16_t value = on_->GetRadioCheck() ? 1 : 0;
  std::int16_t current = 0;
  // An equal value ends here, so choosing the present state again is not reported as a change. If
  // the read fails the value is written anyway, since there is nothing to compare it with.
  if (shader->GetBoolean(ArgName(), current) && (current ? 1 : 0) == value) return;
  shader->SetBoolean(ArgName(), value);
  ArgumentChanged();
}
