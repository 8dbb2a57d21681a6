#include "preferences/DisplayPrefs.h"

#include <cmath>
#include <cstdio>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "preferences/ColorPrefs.h"
#include "preferences/PrefsVendor.h"

zolDisplayPrefsGroup* gDisplayPrefs = nullptr;

namespace {

constexpr const char* kDisplayPrefsSection = zolDisplayPrefsGroup::kSection;
constexpr std::uint32_t kDisplayPrefsTitleText = 3499;
constexpr int kCurveRecord = 1;
constexpr int kSurfaceRecord = 15;
constexpr int kSolidRecord = 4;
constexpr int kMeshKind = 3;
constexpr const char* kTypeNames[] = {"Curve", "Surface", "Solid"};

void (*gSelectionTransparency)(float) = nullptr;

// The factory's value over the built-in one, then the user's over that; a
// value outside [low, high] in either file is passed over.
std::int16_t ReadShort(const IniFile& user, const IniFile& factory, const char* key, std::int16_t builtIn,
                       std::int32_t low, std::int32_t high) {
  auto read = [&](const IniFile& file, std::int16_t fallback) {
    bool parsed = false;
    const std::int32_t value = file.GetINT32(kDisplayPrefsSection, key, std::int32_t{fallback}, &parsed);
    return parsed && value >= low && value <= high ? static_cast<std::int16_t>(value) : fallback;
  };
  return read(user, read(factory, builtIn));
}

double ReadPercent(const IniFile& user, const IniFile& factory) {
  auto read = [](const IniFile& file, double fallback) {
    const double value = file.GetDFLOAT(kDisplayPrefsSection, zolDisplayPrefsGroup::kTransparencyKey, fallback);
    return std::isfinite(value) && value >= 0.0 && value <= 100.0 ? value : fallback;
  };
  return read(user, read(factory, zolDisplayPrefsGroup::kDefaultTransparency));
}

}  // namespace

void SetSelectionTransparencyHook(void (*apply)(float percent)) { gSelectionTransparency = apply; }

void ApplySelectionTransparency(double percent) {
  if (gSelectionTransparency) gSelectionTransparency(static_cast<float>(percent));
}

zolDisplayPrefsGroup::zolDisplayPrefsGroup()
    : zolPrefsGroup(1, kGroupId, LanguageText(kDisplayPrefsTitleText).c_str(), kVendorName) {}

const char* zolDisplayPrefsGroup::TypeName(int type) {
  return type >= 0 && type < kTypeCount ? kTypeNames[type] : nullptr;
}

const char* zolDisplayPrefsGroup::KeyName(int type, const char* suffix, char* buffer, int size) {
  static char shared[64];
  if (!suffix || type < 0 || type >= kTypeCount) return suffix;
  if (!buffer || size <= 0) {
    buffer = shared;
    size = sizeof shared;
  }
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s_%s", kTypeNames[type], suffix);
  return buffer;
}

int zolDisplayPrefsGroup::SharedRecordOf(int kind) {
  switch (kind) {
    case 1:
    case 9:
    case 10:
    case 11:
    case 12:
    case 16:
    case 17: return kCurveRecord;
    case kSurfaceRecord: return kSurfaceRecord;
    case kSolidRecord: return kSolidRecord;
    default: return -1;
  }
}

int zolDisplayPrefsGroup::TypeOfKind(int kind) {
  switch (SharedRecordOf(kind)) {
    case kCurveRecord: return kCurve;
    case kSurfaceRecord: return kSurface;
    case kSolidRecord: return kSolid;
    default: return -1;
  }
}

const zolDisplayPrefsGroup::KindRecord& zolDisplayPrefsGroup::Record(int kind, int subtype) const {
  static const KindRecord kBuiltIn;
  if (subtype != kAnySubtype)
    if (auto it = records_.find({kind, subtype}); it != records_.end()) return it->second;
  if (auto it = records_.find({kind, kAnySubtype}); it != records_.end()) return it->second;
  const int shared = SharedRecordOf(kind);
  if (shared >= 0 && shared != kind)
    if (auto it = records_.find({shared, kAnySubtype}); it != records_.end()) return it->second;
  const int type = TypeOfKind(kind);
  return type >= 0 ? stored_[type] : kBuiltIn;
}

void zolDisplayPrefsGroup::SetRecord(int kind, const KindRecord& record) { records_[{kind, kAnySubtype}] = record; }

void zolDisplayPrefsGroup::SetSubtypeRecord(int kind, int subtype, const KindRecord& record) {
  records_[{kind, subtype}] = record;
}

bool zolDisplayPrefsGroup::IsTransparentByDefault(int kind) const {
  if (auto it = records_.find({kind, kAnySubtype}); it != records_.end()) return it->second.transparent;
  return Record(kind == kSolidRecord ? kSolidRecord : kSurfaceRecord, kAnySubtype).transparent;
}

void zolDisplayPrefsGroup::Load() { Load(SectionFileName(kDisplayPrefsSection), GetFactoryIniFileName()); }

void zolDisplayPrefsGroup::Load(const std::string& iniPath, const std::string& factoryPath) {
  const IniFile user(iniPath, false);
  const IniFile factory(factoryPath, false);
  storedPercent_ = editedPercent_ = ReadPercent(user, factory);
  ApplySelectionTransparency(storedPercent_);
  const KindRecord builtIn;
  char key[64];
  for (int type = 0; type < kTypeCount; ++type) {
    const auto name = [&](const char* suffix) { return KeyName(type, suffix, key, sizeof key); };
    KindRecord& r = stored_[type];
    r.resolution = ReadShort(user, factory, name("Resolution"), builtIn.resolution, 0, 5);
    r.isoU = ReadShort(user, factory, name("IsoU"), builtIn.isoU, 0, 1000);
    r.isoV = ReadShort(user, factory, name("IsoV"), builtIn.isoV, 0, 1000);
    r.silhouette = static_cast<std::uint8_t>(ReadShort(user, factory, name("Silhouette"), builtIn.silhouette, 0, 2));
    r.edgeColor = builtIn.edgeColor;
    if (!user.GetRGB(kDisplayPrefsSection, name("EdgeColor"), &r.edgeColor.r, &r.edgeColor.g, &r.edgeColor.b))
      factory.GetRGB(kDisplayPrefsSection, name("EdgeColor"), &r.edgeColor.r, &r.edgeColor.g, &r.edgeColor.b);
    r.edgeMode = static_cast<std::uint8_t>(ReadShort(user, factory, name("EdgeMode"), builtIn.edgeMode, 0, 3));
    const char* transparent = name("TransparentByDefault");
    r.transparent =
        user.GetBool(kDisplayPrefsSection, transparent, factory.GetBool(kDisplayPrefsSection, transparent, false));
    edited_[type] = r;
  }
}

void zolDisplayPrefsGroup::Save() { SaveTo(SaveVersionInSection(kDisplayPrefsSection)); }

void zolDisplayPrefsGroup::SaveTo(const std::string& iniPath) {
  const bool force = ForceWrite != 0;
  if (!iniPath.empty()) {
    IniFile file(iniPath);
    if (force || editedPercent_ != storedPercent_)
      file.SetDFLOAT(kDisplayPrefsSection, kTransparencyKey, editedPercent_);
    storedPercent_ = editedPercent_;
    char key[64];
    for (int type = 0; type < kTypeCount; ++type) {
      const auto name = [&](const char* suffix) { return KeyName(type, suffix, key, sizeof key); };
      const KindRecord& e = edited_[type];
      KindRecord& s = stored_[type];
      if (force || e.resolution != s.resolution) file.SetINT32(kDisplayPrefsSection, name("Resolution"), e.resolution);
      if (force || e.isoU != s.isoU) file.SetINT32(kDisplayPrefsSection, name("IsoU"), e.isoU);
      if (force || e.isoV != s.isoV) file.SetINT32(kDisplayPrefsSection, name("IsoV"), e.isoV);
      if (force || e.silhouette != s.silhouette)
        file.SetINT32(kDisplayPrefsSection, name("Silhouette"), static_cast<std::int16_t>(e.silhouette));
      if (force || e.edgeMode != s.edgeMode)
        file.SetINT32(kDisplayPrefsSection, name("EdgeMode"), static_cast<std::int16_t>(e.edgeMode));
      if (force || e.edgeColor != s.edgeColor)
        file.SetRGB(kDisplayPrefsSection, name("EdgeColor"), e.edgeColor.r, e.edgeColor.g, e.edgeColor.b);
      if (force || e.transparent != s.transparent)
        file.SetBool(kDisplayPrefsSection, name("TransparentByDefault"), e.transparent);
      s = e;
    }
  }
  ForceWrite = 0;
}

bool zolDisplayPrefsGroup::GetEdgeColor(int kind, const RGBColor& own, int displayMode, RGBColor* out) const {
  if (!out) return false;
  if (displayMode == 1 || displayMode == 7 || displayMode == 8 || displayMode == 12) {
    *out = own;
    return true;
  }
  if (kind != kSolidRecord && kind != kSurfaceRecord && kind != kMeshKind) return false;
  const KindRecord& record = Record(kind == kSolidRecord ? kSolidRecord : kSurfaceRecord, kAnySubtype);
  switch (record.edgeMode) {
    case 0: *out = gColorPrefs ? gColorPrefs->Foreground : zolColorPrefsGroup::kDefaultForeground; return true;
    case 1: *out = gColorPrefs ? gColorPrefs->Background : zolColorPrefsGroup::kDefaultBackground; return true;
    case 2: *out = own; return true;
    case 3: *out = record.edgeColor; return true;
    default: return false;
  }
}
