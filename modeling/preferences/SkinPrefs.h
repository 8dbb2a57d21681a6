#pragma once
// The skin group (INI section "Skins"): the skin chosen among the ".ini"
// files of the skins folder, or "None"; the icon set ("Classic" or
// "Modern"); the press effect of pressed palette buttons. A loaded skin file
// gives nine item records, one per kind of skinned surface, and the main
// options. The palette pictures are rebuilt through hooks the shell installs.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/FoundationPrefs.h"
#include "preferences/zolPrefsGroup.h"

constexpr int NUM_OF_SKIN_TYPES = 9;

// Item types: the index of the record, of its section and of its switch.
constexpr short kSkinItemHorz = 0, kSkinItemVert = 1, kSkinItemMsgLine = 2, kSkinItemHorzHi = 3,
                kSkinItemVertHi = 4, kSkinItemMsgLineHi = 5, kSkinItemTrackball = 6, kSkinItemShowHide = 7,
                kSkinItemDE = 8;
// IsItemEnabled's question "is any skin loaded".
constexpr short kSkinAnyItem = 9;

// Kinds of an item's picture: none, a solid colour, a bitmap resource, a
// bitmap file, a built-in variant.
constexpr std::int32_t kSkinKindNone = 0, kSkinKindColor = 1, kSkinKindResource = 2, kSkinKindFile = 3,
                       kSkinKindVariant = 4;

struct zolSkinItem {
  std::int32_t kind = kSkinKindNone;
  // Kind 1: red + green * 256 + blue * 65536; kind 2: a resource id in the
  // low 16 bits. Kind 3 names its file in fileName.
  std::int32_t value = 0;
  std::string fileName;
  std::int32_t baseRed = 217, baseGreen = 217, baseBlue = 243;
  bool VertSeparate = false, HorzSeparate = false;
  // Red, green, blue each; a negative value marks the set unset.
  double BgCoefficient[3] = {1.0, 1.0, 1.0};
  double FgCoefficient[3] = {1.0, 1.0, 1.0};
  double Fg3D[3] = {1.0, 1.0, 1.0};
  double Fg2D[3] = {1.0, 1.0, 1.0};
  double FgLi[3] = {1.0, 1.0, 1.0};
};

struct zolSkinMainOptions {
  std::int32_t borderRed = 120, borderGreen = 120, borderBlue = 120;  // "TlbBorderColor"
  std::int32_t TlbPressEffect = 0;                                     // "TlbPressEffect"
};

// What the group asks of the toolkit and the palettes when a skin is
// applied; without them nothing is rebuilt.
struct SkinRefreshHooks {
  void (*clearPictCache)() = nullptr;
  void (*refreshPalettes)() = nullptr;
};
void SetSkinRefreshHooks(const SkinRefreshHooks& hooks);
// Empties the skin picture cache and rebuilds the open palettes' pictures.
void ClearSkinPictCache();
void RefreshPaletteSkins();

class zolSkinPrefsGroup : public zolPrefsGroup, public zolSkinPrefs {
 public:
  static constexpr std::uint16_t kGroupId = 23;
  static constexpr const char* kSection = "Skins";
  static constexpr const char* kNoSkin = "None";

  // Starts without a skin; the keys are read by Load.
  zolSkinPrefsGroup();

  void Load() override;
  void Save() override;
  // Reads the keys from the preferences file over the factory file.
  void Load(const std::string& iniPath, const std::string& factoryPath);
  void Save(const std::string& iniPath, bool force);

  // A new icon set with apply makes the next SetSkin read the skin file again.
  virtual void SetIconsName(const std::string& name, bool apply);
  // "None" or a skin of the list; a skin whose file cannot be read becomes
  // "None" (name is changed in place). A skin file read with apply empties
  // the picture cache and rebuilds the palettes' pictures.
  virtual void SetSkin(std::string& name, bool apply);
  // Reads the skin file into the item records and main options; false when
  // no skin file of that name is found.
  virtual bool LoadSkinFile(const std::string& name);

  // 0..8: the skin's switch of the item; 9: whether a skin is chosen.
  std::int16_t IsItemEnabled(short n) const;
  // Turns one switch of the loaded skin until the next skin file is read.
  void SetItemEnabled(short n, bool on);
  // The record of type 0..8; a neutral record (kind 0) for any other.
  const zolSkinItem& GetSkinType(short type) const;
  const zolSkinMainOptions& GetMainOptions() const { return mainOptions_; }

  // Listed when first asked for (building the group makes no folder).
  const std::vector<std::string>& SkinList();
  const std::string& DefaultSkinName() const { return defaultSkinName_; }
  // Lists the skins folder again (Load does it too).
  void ListSkins();

 private:
  std::vector<std::string> skinList_;
  bool listed_ = false;
  std::string defaultSkinName_ = kNoSkin;
  std::array<zolSkinItem, NUM_OF_SKIN_TYPES> items_{};
  std::array<std::int16_t, NUM_OF_SKIN_TYPES> switches_{};
  zolSkinMainOptions mainOptions_;
  std::string savedSkinName_, savedIconsName_;
  std::int16_t savedPressEffect_ = 0;
};

// The skin group in effect (the preferences manager's while it exists);
// null for none. Publishing answers the group published before.
zolSkinPrefsGroup* CurrentSkinGroup();
zolSkinPrefsGroup* PublishSkinGroup(zolSkinPrefsGroup* group);
