#include "preferences/DisplayPrefs.h"

#include "base/IniFile.h"
#include "preferences/ColorPrefs.h"

zolDisplayPrefsGroup* gDisplayPrefs = nullptr;

namespace {

constexpr const char* kDisplaySection = "Display";
constexpr int kCurveRecord = 1;
constexpr int kSurfaceRecord = 15;
constexpr int kSolidRecord = 4;

struct TypeKeys {
  const char* name;
  int kind;
};
constexpr TypeKeys kTypes[] = {{"Curve", kCurveRecord}, {"Surface", kSurfaceRecord}, {"Solid", kSolidRecord}};

// The user's value, else the factory's, else the built-in one; a value
// outside [low, high] in either file is passed over.
std::int16_t ReadShort(const IniFile& user, const IniFile& factory, const std::string& key, std::int16_t builtIn,
                       std::int32_t low, std::int32_t high) {
  auto read = [&](const IniFile& file, std::int16_t fallback) {
    bool parsed = false;
    const std::int32_t value = file.GetINT32(kDisplaySection, key.c_str(), std::int32_t{fallback}, &parsed);
    return parsed && value >= low && value <= high ? static_cast<std::int16_t>(value) : fallback;
  };
  return read(user, read(factory, builtIn));
}

// The user's colour, else the factory's, else the built-in one.
RGBColor ReadColor(const IniFile& user, const IniFile& factory, const std::string& key, RGBColor builtIn) {
  for (const IniFile* file : {&user, &factory}) {
    RGBColor c;
    if (file->GetRGB(kDisplaySection, key.c_str(), &c.r, &c.g, &c.b)) return c;
  }
  return builtIn;
}

}  // namespace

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

const zolDisplayPrefsGroup::KindRecord& zolDisplayPrefsGroup::Record(int kind, int subtype) const {
  static const KindRecord kBuiltIn;
  if (subtype != kAnySubtype)
    if (auto it = records_.find({kind, subtype}); it != records_.end()) return it->second;
  if (auto it = records_.find({kind, kAnySubtype}); it != records_.end()) return it->second;
  if (const int shared = SharedRecordOf(kind); shared >= 0 && shared != kind)
    if (auto it = records_.find({shared, kAnySubtype}); it != records_.end()) return it->second;
  return kBuiltIn;
}

void zolDisplayPrefsGroup::SetRecord(int kind, const KindRecord& record) { records_[{kind, kAnySubtype}] = record; }

void zolDisplayPrefsGroup::SetSubtypeRecord(int kind, int subtype, const KindRecord& record) {
  records_[{kind, subtype}] = record;
}

bool zolDisplayPrefsGroup::IsTransparentByDefault(int kind) const {
  if (auto it = records_.find({kind, kAnySubtype}); it != records_.end()) return it->second.transparent;
  return Record(kind == kSolidRecord ? kSolidRecord : kSurfaceRecord, kAnySubtype).transparent;
}

void zolDisplayPrefsGroup::Load(const std::string& iniPath, const std::string& factoryPath) {
  const IniFile user(iniPath, false);
  const IniFile factory(factoryPath, false);
  const KindRecord builtIn;
  for (const TypeKeys& type : kTypes) {
    const std::string prefix = std::string(type.name) + "_";
    KindRecord record;
    record.resolution = ReadShort(user, factory, prefix + "Resolution", builtIn.resolution, 0, 5);
    record.isoU = ReadShort(user, factory, prefix + "IsoU", builtIn.isoU, 0, 1000);
    record.isoV = ReadShort(user, factory, prefix + "IsoV", builtIn.isoV, 0, 1000);
    record.silhouette =
        static_cast<std::uint8_t>(ReadShort(user, factory, prefix + "Silhouette", builtIn.silhouette, 0, 2));
    const std::string transparent = prefix + "TransparentByDefault";
    record.transparent =
        user.GetBool(kDisplaySection, transparent.c_str(), factory.GetBool(kDisplaySection, transparent.c_str(), false));
    record.edgeMode =
        static_cast<std::uint8_t>(ReadShort(user, factory, prefix + "EdgeMode", builtIn.edgeMode, 0, 255));
    record.edgeColor = ReadColor(user, factory, prefix + "EdgeColor", builtIn.edgeColor);
    SetRecord(type.kind, record);
  }
}

bool zolDisplayPrefsGroup::GetEdgeColor(int kind, const RGBColor& own, int displayMode, RGBColor* out) const {
  if (!out) return false;
  if (displayMode == 1 || displayMode == 7 || displayMode == 8 || displayMode == 12) {
    *out = own;
    return true;
  }
  constexpr int kMeshKind = 3;
  if (kind != kSolidRecord && kind != kSurfaceRecord && kind != kMeshKind) return false;
  const KindRecord& record = Record(kind == kSolidRecord ? kSolidRecord : kSurfaceRecord, kAnySubtype);
  const zolColorPrefsGroup builtIn;
  const zolColorPrefsGroup& colors = gColorPrefs ? *gColorPrefs : builtIn;
  switch (record.edgeMode) {
    case 0: *out = *colors.GetForegroundColor(); break;
    case 1: *out = *colors.GetBackgroundColor(); break;
    case 2: *out = own; break;
    case 3: *out = record.edgeColor; break;
    default: break;
  }
  return true;
}
