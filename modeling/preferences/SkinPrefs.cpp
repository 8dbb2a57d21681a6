/*
 * Finds, reads and switches the skins of the palettes, and keeps the chosen skin, icon set and
 * press effect in the preferences. Load lists the skin files, settles the names and calls SetSkin,
 * which fills the item table through LoadSkinFile or turns the item switches off. Switches and
 * items share one type number, the position in kTypeSections. Cache clearing and palette refresh
 * go through installed hooks, and the group in force is reached through a published pointer.
 */
#include "preferences/SkinPrefs.h"

#include <cstring>

#include "base/AsciiCase.h"
#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/msglog.h"
#include "preferences/PrefsVendor.h"

namespace {

constexpr std::uint32_t kSkinPrefsTitleText = 5549;
constexpr const char* kSkinPrefsSection = zolSkinPrefsGroup::kSection;
constexpr FolderID kSkinsFolder = 27;
constexpr std::size_t kMaxName = 255;
constexpr std::size_t kMaxFileName = 1023;
constexpr const char* kSource = "prefsskins";

// The position is the type number, so the order must match the indices callers pass. Each entry is
// a section name and, with ".Enable" added, a key of "Main options": type 6 uses "TRACKBALL" and
// "TRACKBALL.Enable".
constexpr const char* kTypeSections[NUM_OF_SKIN_TYPES] = {
    "TLB_ITEM_HORZ",    "TLB_ITEM_VERT",       "TLB_ITEM_MSGLINE", "TLB_ITEM_HORZ_HI", "TLB_ITEM_VERT_HI",
    "TLB_ITEM_MSGLINE_HI", "TRACKBALL",        "SHOWHIDE",         "DE"};
constexpr const char* kMainOptions = "Main options";

SkinRefreshHooks gSkinPrefsHooks;
// Not owned here. PublishSkinGroup returns the former pointer so that the manager can put it back
// when it goes.
zolSkinPrefsGroup* gPublished = nullptr;

std::string Cut(std::string text, std::size_t size) {
  if (text.size() > size) text.resize(size);
  return text;
}

bool SameName(const std::string& a, const std::string& b) { return AsciiLowered(a) == AsciiLowered(b); }

// A bitmap of a skin is named by a plain file name inside the skins folders.
bool PlainFileName(const std::string& name) {
  // Refuses any folder part, drive or parent step: "a/b.bmp", "c:x.bmp" and even "my..bmp" fail.
  // An empty name passes, so callers test for that separately.
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos && name.find(':') == std::string::npos;
}

void ReadSet(const IniFile& ini, const char* section, const char* const (&keys)[3], double (&set)[3]) {
  // The present value is the default, so a section may give one coefficient and keep the other
  // two.
  for (int i = 0; i < 3; ++i) set[i] = ini.GetDFLOAT(section, keys[i], set[i]);
}

// Every key missing from the section keeps the defaults record's value.
zolSkinItem ReadItem(const IniFile& ini, const char* section, const zolSkinItem& defaults) {
  zolSkinItem item = defaults;
  const std::string file = Cut(ini.GetString(section, "SkinBmpFileName"), kMaxFileName);
  // A usable bitmap name takes precedence, and the section's colour is then not read at all.
  if (!file.empty() && PlainFileName(file)) {
    item.fileName = file;
  } else {
    if (!file.empty())
      Log::Warning("The skin bitmap \"" + file + "\" of section \"" + section +
                   "\" is not a plain file name of the skins folder; it is not used.");
    std::uint8_t r = 0, g = 0, b = 0;
    // Red goes into the lowest byte: r 10, g 20, b 30 gives 10 + 5120 + 1966080 = 1971210.
    if (ini.GetRGB(section, "SkinRGB", &r, &g, &b)) item.value = r + g * 256 + b * 65536;
  }
  // The casts to unsigned and back keep a negative default intact.
  item.kind = static_cast<std::int32_t>(ini.GetUINT32(section, "SkinType", static_cast<std::uint32_t>(defaults.kind)));
  item.VertSeparate = ini.GetBool(section, "VertSeparate", defaults.VertSeparate);
  item.HorzSeparate = ini.GetBool(section, "HorzSeparate", defaults.HorzSeparate);
  ReadSet(ini, section, {"BgCoefficientR", "BgCoefficientG", "BgCoefficientB"}, item.BgCoefficient);
  ReadSet(ini, section, {"FgCoefficientR", "FgCoefficientG", "FgCoefficientB"}, item.FgCoefficient);
  ReadSet(ini, section, {"FgCoefficientR_2D", "FgCoefficientG_2D", "FgCoefficientB_2D"}, item.Fg2D);
  ReadSet(ini, section, {"FgCoefficientR_3D", "FgCoefficientG_3D", "FgCoefficientB_3D"}, item.Fg3D);
  ReadSet(ini, section, {"FgCoefficientR_Li", "FgCoefficientG_Li", "FgCoefficientB_Li"}, item.FgLi);
  return item;
}

bool FindSkinFile(const std::string& name, std::string& path) {
  if (name.empty() || !PlainFileName(name)) return false;
  const zolFolder folder(kSkinsFolder, "", "", 1, kSearchAll);
  // The suffix is recognised in any case, so "Blue" becomes "Blue.ini" while "Blue.INI" is
  // searched as it stands.
  const std::string withSuffix = AsciiLowered(name).ends_with(".ini") ? name : name + ".ini";
  return folder.Find(withSuffix, path);
}

}  // namespace

void SetSkinRefreshHooks(const SkinRefreshHooks& hooks) { gSkinPrefsHooks = hooks; }

void ClearSkinPictCache() {
  // An unset hook makes the call do nothing, so skins can be loaded before the palettes exist.
  if (gSkinPrefsHooks.clearPictCache) gSkinPrefsHooks.clearPictCache();
}

void RefreshPaletteSkins() {
  if (gSkinPrefsHooks.refreshPalettes) gSkinPrefsHooks.refreshPalettes();
}

zolSkinPrefsGroup* CurrentSkinGroup() { return gPublished; }

zolSkinPrefsGroup* PublishSkinGroup(zolSkinPrefsGroup* group) {
  zolSkinPrefsGroup* previous = gPublished;
  gPublished = group;
  return previous;
}

zolSkinPrefsGroup::zolSkinPrefsGroup()
    : zolPrefsGroup(kVendorId, kGroupId, LanguageText(kSkinPrefsTitleText).c_str(), kVendorName) {
  // SetSkin may rewrite the name it is given, so it gets a copy and defaultSkinName_ stays as it
  // is. Passing false keeps the hooks quiet during construction.
  std::string none = defaultSkinName_;
  SetSkin(none, false);
}

const std::vector<std::string>& zolSkinPrefsGroup::SkinList() {
  if (!listed_) ListSkins();
  return skinList_;
}

void zolSkinPrefsGroup::ListSkins() {
  // The flag, not the list, tells that the folders were searched, so SkinList does not search
  // again when none were found.
  listed_ = true;
  skinList_.clear();
  zolFolder folder(kSkinsFolder, "", ".ini", 1, kSearchAll);
  folder.Sort(true);
  std::string name;
  for (int i = 0; folder.GetName(i, name); ++i) {
    if (!AsciiLowered(name).ends_with(".ini")) continue;
    // "Blue.ini" is listed as "Blue"; FindSkinFile adds the suffix again when the skin is loaded.
    skinList_.push_back(name.substr(0, name.find('.')));
  }
}

void zolSkinPrefsGroup::Load() {
  SetSectionOverride(kSkinPrefsSection);
  const std::string path = GetIniFileName();
  const std::string factory = GetFactoryIniFileName();
  SetSectionOverride(nullptr);
  Load(path, factory);
}

void zolSkinPrefsGroup::Load(const std::string& iniPath, const std::string& factoryPath) {
  const IniFile ini(iniPath, false);
  const IniFile factory(factoryPath, false);
  ListSkins();
  // Must come before SetSkin. A changed icon set clears SkinName, which makes SetSkin reload even
  // an unchanged skin, and LoadSkinFile derives the icon folder from IconsName.
  SetIconsName(Cut(ini.GetString(kSkinPrefsSection, "IconsName", "Classic"), kMaxName), true);
  defaultSkinName_ = Cut(factory.GetString(kSkinPrefsSection, "DefWinSkinName", kNoSkin), kMaxName);
  // A key that is present but empty would leave no skin to fall back on, so it counts as no skin.
  if (defaultSkinName_.empty()) defaultSkinName_ = kNoSkin;
  std::string name = Cut(ini.GetString(kSkinPrefsSection, "SkinName", defaultSkinName_), kMaxName);
  std::string found;
  // "None" has no file either: the factory skin is taken then.
  if (!FindSkinFile(name, found)) name = defaultSkinName_;
  // Brings other spellings such as "NONE" to the constant's form first, so that the comparison
  // below does not take the change of case for a failed load.
  if (SameName(name, kNoSkin)) name = kNoSkin;
  const std::string before = name;
  SetSkin(name, true);
  // By now SetSkin alters the name only when its file could not be loaded, so a difference means
  // the skin was dropped.
  if (name != before) MSGLOG_Warning("sBefore == sAfter", kSource, __LINE__);
  const bool press = factory.GetBool(kSkinPrefsSection, "PressEffect", false);
  // The saved copy gets the loaded value too, so an unforced Save writes this key only after a
  // change.
  PressEffect = savedPressEffect_ = ini.GetBool(kSkinPrefsSection, "PressEffect", press) ? 1 : 0;
}

void zolSkinPrefsGroup::Save() {
  if (const std::string path = SaveVersionInSection(kSkinPrefsSection); !path.empty()) Save(path, ForceWrite != 0);
}

void zolSkinPrefsGroup::Save(const std::string& iniPath, bool force) {
  // Without a path the saved copies stay as they are, so a later save still sees the pending
  // changes.
  if (iniPath.empty()) return;
  IniFile ini(iniPath);
  if (force || SkinName != savedSkinName_) {
    ini.SetString(kSkinPrefsSection, "SkinName", SkinName.c_str());
    savedSkinName_ = SkinName;
  }
  if (force || IconsName != savedIconsName_) {
    ini.SetString(kSkinPrefsSection, "IconsName", IconsName.c_str());
    savedIconsName_ = IconsName;
  }
  const std::int16_t press = PressEffect ? 1 : 0;
  if (force || press != savedPressEffect_) {
    ini.SetBool(kSkinPrefsSection, "PressEffect", press != 0);
    savedPressEffect_ = press;
  }
}

void zolSkinPrefsGroup::SetIconsName(const std::string& name, bool apply) {
  // An empty SkinName differs from any real name and so defeats the early return in SetSkin.
  // Without apply the skin stays loaded as it is.
  if (apply && name != IconsName) SkinName.clear();
  IconsName = name;
}

void zolSkinPrefsGroup::SetSkin(std::string& name, bool apply) {
  // The same name does no work and raises no refresh. A reload needs SkinName cleared first, as
  // SetIconsName does.
  if (name == SkinName) return;
  bool loaded = false;
  if (SameName(name, kNoSkin)) {
    name = kNoSkin;
  } else if (LoadSkinFile(name)) {
    loaded = true;
  } else {
    Log::Warning("The skin \"" + name + "\" has no readable skin file; palettes keep their plain look.");
    name = kNoSkin;
  }
  // Without a skin file each type reads as disabled. The item table itself is not reset, so the
  // switches are what tells whether an item applies.
  if (!loaded) switches_.fill(0);
  SkinName = name;
  // Also when the former skin was "None": the new look shows at once.
  if (apply && loaded) {
    // The cache is emptied before the refresh, or palettes could be redrawn with pictures of the
    // former skin.
    ClearSkinPictCache();
    RefreshPaletteSkins();
  }
}

bool zolSkinPrefsGroup::LoadSkinFile(const std::string& name) {
  std::string path;
  // Leaves before any member is touched, so a failed search does not half-replace the loaded skin.
  if (!FindSkinFile(name, path)) return false;
  const IniFile ini(path, false);
  // Starts from fresh defaults, so a key this skin lacks does not carry over the former skin's
  // value.
  zolSkinMainOptions options;
  std::uint8_t r = 0, g = 0, b = 0;
  if (ini.GetRGB(kMainOptions, "TlbBorderColor", &r, &g, &b)) {
    options.borderRed = r;
    options.borderGreen = g;
    options.borderBlue = b;
  }
  options.TlbPressEffect = ini.GetINT32(kMainOptions, "TlbPressEffect", std::int32_t{0});
  for (int i = 0; i < NUM_OF_SKIN_TYPES; ++i) {
    const std::string key = std::string(kTypeSections[i]) + ".Enable";
    switches_[static_cast<std::size_t>(i)] = ini.GetBool(kMainOptions, key.c_str(), false) ? 1 : 0;
  }
  mainOptions_ = options;
  zolSkinItem base;
  // A set that neither "Default" nor the type's own section gives ends as -1.0 in all three
  // places.
  for (double* set : {base.Fg2D, base.Fg3D, base.FgLi})
    for (int i = 0; i < 3; ++i) set[i] = -1.0;
  // "Default" is read over the base, and each type section then over "Default". If "TRACKBALL"
  // lacks VertSeparate, it takes the value from "Default".
  const zolSkinItem defaults = ReadItem(ini, "Default", base);
  // Any icon set other than exactly "Classic" uses the "Default" folder.
  IconFolderName = IconsName == "Classic" ? "Classic" : "Default";
  for (int i = 0; i < NUM_OF_SKIN_TYPES; ++i) {
    zolSkinItem& item = items_[static_cast<std::size_t>(i)];
    item = ReadItem(ini, kTypeSections[i], defaults);
    // Set after ReadItem because the assignment above replaces the whole item. These three are the
    // same for each type and do not come from the skin file.
    item.baseRed = 217;
    item.baseGreen = 217;
    item.baseBlue = 243;
  }
  return true;
}

std::int16_t zolSkinPrefsGroup::IsItemEnabled(short n) const {
  // This special number asks whether a skin is in force at all. An empty name counts as none,
  // since SetIconsName can leave it empty until the next SetSkin.
  if (n == kSkinAnyItem) return SkinName != kNoSkin && !SkinName.empty() ? 1 : 0;
  if (n < 0 || n >= NUM_OF_SKIN_TYPES) return 0;
  return switches_[static_cast<std::size_t>(n)];
}

void zolSkinPrefsGroup::SetItemEnabled(short n, bool on) {
  // Numbers outside the table are ignored. The change lives in memory only and is overwritten by
  // the next skin that loads.
  if (n >= 0 && n < NUM_OF_SKIN_TYPES) switches_[static_cast<std::size_t>(n)] = on ? 1 : 0;
}

const zolSkinItem& zolSkinPrefsGroup::GetSkinType(short type) const {
  // Static, so the reference returned for a bad type stays valid after the call.
  static const zolSkinItem kNeutral{};
  if (type < 0 || type >= NUM_OF_SKIN_TYPES) {
    AssertFailed("type < NUM_OF_SKIN_TYPES", kSource, __LINE__);
    return kNeutral;
  }
  return items_[static_cast<std::size_t>(type)];
}
