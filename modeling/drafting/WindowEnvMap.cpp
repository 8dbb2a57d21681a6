#include "drafting/WindowEnvMap.h"

#include <memory>
#include <new>

#include "display/view/ShadedRenderOptions.h"
#include "display/view/WindowData.h"
#include "drafting/EnvMapSettings.h"

namespace {

std::shared_ptr<EnvMapSettings> CopyGlobal() {
  if (gRenderOptions && gRenderOptions->EnvMap) return std::make_shared<EnvMapSettings>(*gRenderOptions->EnvMap);
  return std::make_shared<EnvMapSettings>();
}

void Save(const EnvMapSettings& settings, ModelStream* stream, short kind) { settings.Save(stream, kind); }

std::shared_ptr<EnvMapSettings> Load(ModelStream* stream, short kind) {
  auto settings = std::make_shared<EnvMapSettings>(EnvMapSettings::kNoPicture);
  if (!settings->Load(stream, kind)) return nullptr;
  return settings;
}

}  // namespace

void InstallWindowEnvMap() {
  WindowEnvMapHooks hooks;
  hooks.copyGlobal = CopyGlobal;
  hooks.save = Save;
  hooks.load = Load;
  SetWindowEnvMapHooks(hooks);
}
