#include "preferences/DraftAsstPrefs.h"

#include <cmath>
#include <cstdio>

#include "base/IniFile.h"

namespace {

constexpr double kListEnd = 999;

std::int16_t Switch(const IniFile& ini, const char* key, std::int16_t def) {
  return ini.GetBool(zolDraftAsstPrefsGroup::kSection, key, def != 0) ? 1 : 0;
}

void LoadAngles(const IniFile& ini, const char* stem, std::int16_t* count,
                std::array<double, zolDraftAsstPrefsGroup::kMaxAngles>* angles) {
  char key[32];
  std::snprintf(key, sizeof key, "%s%02d", stem, 0);
  bool missing = true;
  ini.GetDFLOAT(zolDraftAsstPrefsGroup::kSection, key, kListEnd, &missing);
  if (missing) return;
  std::array<double, zolDraftAsstPrefsGroup::kMaxAngles> read{};
  int n = 0;
  for (; n < zolDraftAsstPrefsGroup::kMaxAngles; ++n) {
    std::snprintf(key, sizeof key, "%s%02d", stem, n);
    const double value = ini.GetDFLOAT(zolDraftAsstPrefsGroup::kSection, key, kListEnd);
    // An angle that is not a finite number ends the list like the end mark.
    if (value == kListEnd || !std::isfinite(value)) break;
    read[static_cast<std::size_t>(n)] = value;
  }
  *angles = read;
  *count = static_cast<std::int16_t>(n);
}

}  // namespace

zolDraftAsstPrefsGroup gDraftAsstPrefs;

void zolDraftAsstPrefsGroup::Load(const IniFile& ini) {
  const std::int32_t radius = ini.GetINT32(kSection, "HitRadius", static_cast<std::int32_t>(HitRadius));
  if (radius >= 1 && radius <= 255) HitRadius = static_cast<std::uint8_t>(radius);
  const std::int32_t percent = ini.GetINT32(kSection, "PercentPoint", static_cast<std::int32_t>(PercentPoint));
  if (percent >= 0 && percent < 100) PercentPoint = static_cast<std::int16_t>(percent);
  LoadAngles(ini, "AlignAngle", &AlignAngleCount, &AlignAngles);
  LoadAngles(ini, "CreationAngle", &CreationAngleCount, &CreationAngles);
  Enable = Switch(ini, "Enable", Enable);
  EndPoint = Switch(ini, "EndPoint", EndPoint);
  MidPoint = Switch(ini, "MidPoint", MidPoint);
  Intersect = Switch(ini, "Intersect", Intersect);
  TanPerp = Switch(ini, "Tan_Perp", TanPerp);
  XYZAlign = Switch(ini, "XYZ_Align", XYZAlign);
  CurveOn = Switch(ini, "CurveOn", CurveOn);
  EdgeOn = Switch(ini, "EdgeOn", EdgeOn);
  FaceOn = Switch(ini, "FaceOn", FaceOn);
  WorkPlane = Switch(ini, "WorkPlane", WorkPlane);
  ToGrid = Switch(ini, "ToGrid", ToGrid);
  PlaneFilter = Switch(ini, "PlaneFilter", PlaneFilter);
}
