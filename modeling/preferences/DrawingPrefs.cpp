#include "preferences/DrawingPrefs.h"

#include "base/MenuState.h"

namespace {

constexpr std::int32_t kWorkPlaneMenu = 133;
constexpr int kTriadItem = 16;
constexpr int kGridItem = 17;

}  // namespace

zolSelectPrefsGroup* gSelectPrefs = nullptr;
zolGeneralPrefsGroup* gGeneralPrefs = nullptr;
zolGridPrefsGroup* gGridPrefs = nullptr;

zolSelectPrefsGroup CurrentSelectPrefs() { return gSelectPrefs ? *gSelectPrefs : zolSelectPrefsGroup{}; }
zolGeneralPrefsGroup CurrentGeneralPrefs() { return gGeneralPrefs ? *gGeneralPrefs : zolGeneralPrefsGroup{}; }
zolGridPrefsGroup CurrentGridPrefs() { return gGridPrefs ? *gGridPrefs : zolGridPrefsGroup{}; }

void zolGeneralPrefsGroup::SetTriadShown(std::int16_t value) {
  TriadShown = value;
  MenuCheckItem(kWorkPlaneMenu, kTriadItem, value != 0);
}

void zolGridPrefsGroup::ToggleGrid() {
  GridOn = GridOn ? 0 : 1;
  MenuCheckItem(kWorkPlaneMenu, kGridItem, GridOn != 0);
}
