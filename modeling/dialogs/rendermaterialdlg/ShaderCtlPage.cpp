// The shader argument page: one button that opens a nested render material
// dialog on the argument's sub-shader.
#include <memory>

#include "base/LanguageText.h"
#include "dialogs/rendermaterialdlg/ShArgPages.h"
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"
#include "rurarivadev/LightShaderInfo.h"
#include "rurarivadev/zolShaderColor.h"
#include "rurarivadev/zolShaderKinds.h"
#include "rurarivadev/zolShaderTxSpace.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kButtonText = 2867, kFirstHelpText = 2868, kOtherHelpText = 2876;
constexpr int kClasses = 8;
constexpr const char* kDefaultPrototypes[kClasses] = {"plain", "constant", "none", "none",
                                                      "auto axis", "none", "none", "point"};

// An empty shader info of the class at the index (0 Color to 7 Light).
std::unique_ptr<zolShaderInfo> NewOfClass(std::int32_t index) {
  switch (index) {
    case 0: return std::make_unique<zolShaderColor>();
    case 1: return std::make_unique<zolShaderRefl>();
    case 2: return std::make_unique<zolShaderTrans>();
    case 3: return std::make_unique<zolShaderDispl>();
    case 4: return std::make_unique<zolShaderTxSpace>();
    case 5: return std::make_unique<ForegroundShaderInfo>();
    case 6: return std::make_unique<BackgroundShaderInfo>();
    case 7: return std::make_unique<LightShaderInfo>();
    default: return nullptr;
  }
}

}  // namespace

ShaderCtlPage::ShaderCtlPage(zolRenderMaterialDlgC* host, std::int32_t userValue)
    : ShArgCtlPage(host, 7, "Shader", userValue) {
  if (!HasWindow()) return;
  button_ = new zolPushBtnControl(host, kEditButton, 0, LanguageText(kButtonText).c_str(), RowRect(0, 26));
  AddControl(button_, 0);
}

// The library names the class a shader argument takes by its class id (1
// Color to 8 Light).
void ShaderCtlPage::Bind(zolShaderInfo& shader) {
  std::uint32_t value = 0;
  classIndex_ = -1;
  if (shader.GetEnumChoiceList(ArgName(), false, &value, 1) < 1) return;
  classIndex_ = value >= 1 && value <= kClasses ? static_cast<std::int32_t>(value) - 1 : -1;
  const std::uint32_t help =
      classIndex_ >= 0 ? kFirstHelpText + static_cast<std::uint32_t>(classIndex_) : kOtherHelpText;
  Host()->SetHelpText(LanguageText(help).c_str());
}

void ShaderCtlPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || controlId != kEditButton || event->reason != BTN_CLICKED) return;
  EditSubShader();
  Apply();
  event->handled = 1;
}

void ShaderCtlPage::Apply() {
  if (Shader()) ArgumentChanged();
}

void ShaderCtlPage::EditSubShader() {
  zolShaderInfo* parent = Shader();
  if (!parent || ArgType() != ShArgType::kShader) return;
  std::unique_ptr<zolShaderInfo> info = NewOfClass(classIndex_);
  if (!info) return;
  if (parent->GetShaderArg(ArgName(), *info)) {
    bool created = false;
    info->SetOwnsShader(0);
    if (!info->GetShader()) {
      if (!info->Create(classIndex_ + 1, kDefaultPrototypes[classIndex_]) ||
          !parent->SetShaderArg(ArgName(), *info)) {
        info->Release();
        return;
      }
      // The parent owns the new sub-shader from now on.
      info->SetOwnsShader(0);
      created = true;
    }
    if (info->GetShader()) {
      zolRenderMaterialDlgC* host = Host();
      if (host) host->Disable();
      const std::int16_t answer = RunNestedShaderDlg(info.get());
      if (answer == 1) {
        // The dialog's OK gave the info a new kit shader of its own: it
        // takes the old one's place in the argument.
        if (parent->SetShaderArg(ArgName(), *info)) info->SetOwnsShader(0);
      } else if (created) {
        // Unbinding destroys the sub-shader made here.
        zolShaderInfo none;
        parent->SetShaderArg(ArgName(), none);
        info->AttachShader(nullptr, 0);
      }
      if (host) host->SetEnabled(1);
    }
  }
  info->Release();
}
