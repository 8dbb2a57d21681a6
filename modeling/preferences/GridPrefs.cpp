// Reading and writing the grid's section of the preferences files.
#include <cmath>

#include "base/IniFile.h"
#include "preferences/DrawingPrefs.h"

namespace {

constexpr double kSmallestStep = 1e-6;
constexpr double kMillimetre = 1.0 / 25.4;

struct Defaults {
  double spacing;
  int divisions;
  std::uint16_t size;
};

// Spacings and steps that cannot be drawn (zero, negative, unreadable) are
// replaced; the test also catches NaN.
bool Drawable(double step) { return std::isfinite(step) && step > kSmallestStep; }

double ReadStep(const IniFile& user, const IniFile& factory, const char* key, double builtIn) {
  const double fallback = factory.GetDFLOAT(zolGridPrefsGroup::kSection, key, builtIn);
  return user.GetDFLOAT(zolGridPrefsGroup::kSection, key, fallback);
}

std::uint16_t ReadCount(const IniFile& user, const IniFile& factory, const char* key, std::uint16_t builtIn) {
  const std::uint16_t fallback = factory.GetUINT32(zolGridPrefsGroup::kSection, key, builtIn);
  return user.GetUINT32(zolGridPrefsGroup::kSection, key, fallback);
}

std::int16_t GridPrefsReadSwitch(const IniFile& user, const IniFile& factory, const char* key) {
  const bool fallback = factory.GetBool(zolGridPrefsGroup::kSection, key, false);
  return user.GetBool(zolGridPrefsGroup::kSection, key, fallback) ? 1 : 0;
}

bool GridPrefsReadColor(const IniFile& ini, RGBColor* color) {
  std::uint8_t r = 0, g = 0, b = 0;
  if (!ini.GetRGB(zolGridPrefsGroup::kSection, "GridColor", &r, &g, &b)) return false;
  *color = RGBColor{r, g, b};
  return true;
}

void (*gGridRedraw)() = nullptr;

}  // namespace

void SetGridRedrawHook(void (*redraw)()) { gGridRedraw = redraw; }

void zolGridPrefsGroup::LoadLate(const std::string& iniPath, const std::string& factoryPath, bool metric) {
  GridExtents[0] = GridExtents[1] = Pt3D{};
  const IniFile user(iniPath, false);
  const IniFile factory(factoryPath, false);
  const Defaults builtIn = metric ? Defaults{10 * kMillimetre, 10, 10} : Defaults{1.0, 4, 3};
  const double step = builtIn.spacing / builtIn.divisions;

  GridDX = ReadStep(user, factory, "GridDX", builtIn.spacing);
  if (!Drawable(GridDX)) GridDX = 1.0;
  GridDY = ReadStep(user, factory, "GridDY", builtIn.spacing);
  if (!Drawable(GridDY)) GridDY = 1.0;
  SnapDX = ReadStep(user, factory, "SnapDX", step);
  if (!Drawable(SnapDX)) SnapDX = GridDX / builtIn.divisions;
  SnapDY = ReadStep(user, factory, "SnapDY", step);
  if (!Drawable(SnapDY)) SnapDY = GridDY / builtIn.divisions;
  SizeX = ReadCount(user, factory, "SizeX", builtIn.size);
  SizeY = ReadCount(user, factory, "SizeY", builtIn.size);
  DisplayAsDots = GridPrefsReadSwitch(user, factory, "DisplayAsDots");
  GridCount = ReadCount(user, factory, "GridCount", 40);
  GridOnAtStart = GridPrefsReadSwitch(user, factory, "GridOnAtStart");
  SetGridOn(GridOnAtStart);
  if (!GridPrefsReadColor(user, &GridColor)) GridPrefsReadColor(factory, &GridColor);

  written_ = Stored{GridDX, GridDY, SnapDX, SnapDY, SizeX, SizeY, DisplayAsDots, GridCount, GridOnAtStart, GridColor};
}

bool zolGridPrefsGroup::Save(const std::string& iniPath, bool force) {
  if (iniPath.empty()) return false;
  if (!Drawable(GridDX)) GridDX = 1.0;
  if (!Drawable(GridDY)) GridDY = 1.0;
  if (!Drawable(SnapDX)) SnapDX = written_.GridDX / 4;
  if (!Drawable(SnapDY)) SnapDY = written_.GridDY / 4;

  IniFile ini(iniPath);
  const auto step = [&](const char* key, double value, double* stored) {
    if (!force && value == *stored) return;
    ini.SetDFLOAT(kSection, key, value);
    *stored = value;
  };
  const auto count = [&](const char* key, std::uint16_t value, std::uint16_t* stored) {
    if (!force && value == *stored) return;
    ini.SetUINT32(kSection, key, value);
    *stored = value;
  };
  const auto flag = [&](const char* key, std::int16_t value, std::int16_t* stored) {
    const std::int16_t on = value ? 1 : 0;
    if (!force && on == (*stored ? 1 : 0)) return;
    ini.SetBool(kSection, key, on != 0);
    *stored = on;
  };
  step("GridDX", GridDX, &written_.GridDX);
  step("GridDY", GridDY, &written_.GridDY);
  step("SnapDX", SnapDX, &written_.SnapDX);
  step("SnapDY", SnapDY, &written_.SnapDY);
  count("SizeX", SizeX, &written_.SizeX);
  count("SizeY", SizeY, &written_.SizeY);
  flag("DisplayAsDots", DisplayAsDots, &written_.DisplayAsDots);
  count("GridCount", GridCount, &written_.GridCount);
  flag("GridOnAtStart", GridOnAtStart, &written_.GridOnAtStart);
  if (!force && GridColor == written_.GridColor) return false;
  ini.SetRGB(kSection, "GridColor", GridColor.r, GridColor.g, GridColor.b);
  written_.GridColor = GridColor;
  if (gGridRedraw) gGridRedraw();
  return true;
}
