/*
 * Binds an argument page to one shader argument and gives its controls their place in the host
 * dialog. SetArgName has to come before Activate, which looks up the type by that name and calls
 * the derived page's Bind if the type suits. Without a host there is no shader, so nothing is
 * bound.
 */
#include "dialogs/rendermaterialdlg/ShArgCtlPage.h"

#include <cstring>
#include <string>

#include "base/TextCopy.h"
#include "dialogs/rendermaterialdlg/zolRenderMaterialDlgC.h"

ShArgCtlPage::ShArgCtlPage(zolRenderMaterialDlgC* host, std::int32_t pageId, const char* pageName,
                           std::int32_t userValue)
    : zolCtlPage(pageId, pageName, userValue), host_(host) {}

void ShArgCtlPage::SetArgName(const char* name) {
  // At most 63 bytes are kept, so the copy with its terminator fits argName_.
  const std::string cut = CutText(name ? name : "", kArgNameSize - 1);
  std::memcpy(argName_, cut.c_str(), cut.size() + 1);
}

zolShaderInfo* ShArgCtlPage::Shader() const { return host_ ? host_->GetShaderInfo() : nullptr; }

bool ShArgCtlPage::HasWindow() const { return host_ && host_->GetSysObj(); }

zolRect ShArgCtlPage::RowRect(int top, int height) const {
  const zolRect area = host_ ? host_->ArgPageArea() : zolRect{};
  zolRect rect;
  rect.Set(area.left, area.top + top, area.right, area.top + top + height);
  return rect;
}

void ShArgCtlPage::ArgumentChanged() {
  if (host_) host_->ArgumentChanged();
}

void ShArgCtlPage::Activate(std::int16_t show, std::int16_t focus) {
  zolCtlPage::Activate(show, focus);
  // Cleared first, so hiding or a failed lookup leaves 0, which derived pages read as nothing
  // bound.
  argType_ = 0;
  if (!show) return;
  zolShaderInfo* shader = Shader();
  std::int32_t type = 0;
  if (!shader || !shader->GetArgType(argName_, type) || !Handles(type)) return;
  // Stored before Bind, because derived pages use ArgType there.
  argType_ = type;
  Bind(*shader);
}
