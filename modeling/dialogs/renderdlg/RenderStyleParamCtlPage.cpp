#include "dialogs/renderdlg/RenderStyleParamPages.h"
#include "dialogs/renderdlg/zolRenderDlgC.h"
#include "rurarivadev/zolShader.h"

RenderStyleParamCtlPage::RenderStyleParamCtlPage(zolRenderDlgC* dialog, std::int32_t pageId, const char* pageName,
                                                 std::int32_t flags)
    : zolCtlPage(dialog, pageId, pageName, flags), renderDialog_(dialog) {}

void RenderStyleParamCtlPage::Commit() {
  if (renderDialog_) renderDialog_->OnArgChanged();
}

zolShaderInfo* RenderStyleParamCtlPage::Shader() const {
  return renderDialog_ ? renderDialog_->GetShaderInfo() : nullptr;
}

std::int32_t RenderStyleParamCtlPage::DefinedArgType() const {
  const zolShaderInfo* shader = Shader();
  std::int32_t type = 0;
  if (!shader || !shader->GetShader() || !shader->FindArgDefinition(argName_.c_str(), false)) return 0;
  return shader->GetArgType(argName_.c_str(), type) ? type : 0;
}

bool RenderStyleParamCtlPage::HasWindow() const { return renderDialog_ && renderDialog_->GetSysObj(); }

void RenderStyleParamCtlPage::PlacePage(std::uint32_t origin, int width, int height) {
  const int x = static_cast<std::int16_t>(origin & 0xFFFF), y = static_cast<std::int16_t>(origin >> 16);
  rect_.Set(x, y, x + width - 1, y + height - 1);
}

zolRect RenderStyleParamCtlPage::Inside(int left, int width, int height) const {
  zolRect r;
  r.Set(rect_.left + left, rect_.top, rect_.left + left + width - 1, rect_.top + height - 1);
  return r;
}
