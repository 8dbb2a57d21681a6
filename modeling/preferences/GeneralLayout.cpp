// The general group's window layout: where it is kept, and the shell's
// hooks that read and place the windows.
#include "preferences/DrawingPrefs.h"

namespace {

WindowLayoutHooks gHooks;

}  // namespace

void SetWindowLayoutHooks(const WindowLayoutHooks& hooks) { gHooks = hooks; }
const WindowLayoutHooks& GetWindowLayoutHooks() { return gHooks; }

void ArrangeFactoryLayout() {
  if (gHooks.arrangeFactory) gHooks.arrangeFactory();
}

void zolGeneralPrefsGroup::Apply() {
  if (SavePalletPos) SaveLayout();
}

void zolGeneralPrefsGroup::SaveLayout() {
  const std::string path = GetIniFileName();
  if (gHooks.save && !path.empty()) gHooks.save(path);
}

void zolGeneralPrefsGroup::RestoreLayout(std::uint8_t reset) {
  const std::string path = GetIniFileName();
  if (gHooks.restore && !path.empty()) gHooks.restore(path, reset != 0);
}

void zolGeneralPrefsGroup::PlaceDrawingWindow(std::int16_t index, const char* iniPath) {
  const std::string path = iniPath && *iniPath ? std::string(iniPath) : GetIniFileName();
  if (gHooks.placeDrawingWindow && !path.empty()) gHooks.placeDrawingWindow(index, path);
}

void zolGeneralPrefsGroup::ResetLayout() {
  const std::string path = GetIniFileName();
  if (gHooks.reset && !path.empty()) gHooks.reset(path);
}
