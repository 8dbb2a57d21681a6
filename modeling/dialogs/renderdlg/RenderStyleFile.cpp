#include "dialogs/renderdlg/RenderStyleFile.h"

#include "base/IniFile.h"

namespace {
constexpr const char* kDefaultSection = "Default";
}  // namespace

std::unique_ptr<RenderStyleShaderInfo> OpenRenderStyle(IniFile& file) {
  auto style = std::make_unique<RenderStyleShaderInfo>(file);
  style->Load(file, true);
  return style;
}

bool ResetRenderStyle(IniFile& file, std::unique_ptr<RenderStyleShaderInfo>& style, bool writeSettings) {
  if (!style || !style->GetShader()) return false;
  const bool loaded = file.HasSection(kDefaultSection) && style->Load(file, false) > 0;
  if (!loaded) {
    char prototype[kShaderNameSize] = {};
    style->GetPrototypeName(prototype, sizeof prototype);
    auto fresh = std::make_unique<RenderStyleShaderInfo>(prototype);
    fresh->SetSysDefined(style->IsSysDefined());
    fresh->SetPresetFile(style->GetPresetFile());
    if (!fresh->GetShader()) return false;
    fresh->Save(file, false);
    style->Release();
    style = std::move(fresh);
  }
  if (writeSettings) style->Save(file, true);
  return true;
}

bool StoreRenderStyle(IniFile& file, RenderStyleShaderInfo& style, bool newFile) {
  if (!style.GetShader()) return false;
  if (newFile) style.Save(file, false);
  return style.Save(file, true) > 0;
}
