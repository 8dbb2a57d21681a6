// The general group's window layout: where it is kept, and the shell's
// hooks that read and place the windows.
#include "preferences/DrawingPrefs.h"

namespace {

WindowLayoutHooks gGeneralLayoutHooks;

}  // namespace

void SetWindowLayoutHooks(const WindowLayoutHooks& hooks) { gGeneralLayoutHooks = hooks; }
const WindowLayoutHooks& GetWindowLayoutHooks() { return gGeneralLayoutHooks; }

void ArrangeFactoryLayout() {
  if (gGeneralLayoutHooks.arrangeFactory) gGeneralLayoutHooks.arrangeFactory();
}

void zolGeneralPrefsGroup::Apply() {
  if (SavePalletPos) SaveLayout();
}

void zolGeneralPrefsGroup::SaveLayout() {
  const std::string path = GetIniFileName();
  if (gGeneralLayoutHooks.save && !path.empty()) gGeneralLayoutHooks.save(path);
}

void zolGeneralPrefsGroup::RestoreLayout(std::uint8_t reset) {
  const std::string path = GetIniFileName();
  if (gGeneralLayoutHooks.restore && !path.empty()) gGeneralLayoutHooks.restore(path, reset != 0);
}

void zolGeneralPrefsGroup::PlaceDrawingWindow(std::int16_t index, const char* iniPath) {
  const std::string path = iniPath && *iniPath ? std::string(iniPath) : GetIniFileName();
  if (gGeneralLayoutHooks.placeDrawingWindow && !path.empty()) gGeneralLayoutHooks.placeDrawingWindow(index, path);
}

void zolGeneralPrefsGroup::ResetLayout() {
  const std::string path = GetIniFileName();
  if (gGeneralLayoutHooks.reset && !path.empty()) gGeneralLayoutHooks.reset(path);
}
