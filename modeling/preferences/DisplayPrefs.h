#pragma once
// The display preferences (INI section "Display"): for curves, surfaces and
// solids the display-resolution level, the isoline counts and silhouette
// mode new entities start with, how the edges of shaded entities are
// coloured and whether new ones are transparent, and one transparency
// percentage for selected entities ("SPTransparency"). The page edits the
// edited records and the save writes what differs from the stored ones;
// every query answers from the stored records. A caller may also set a
// record of its own for any kind or subtype, which comes first.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "math/RGBColor.h"
#include "preferences/zolPrefsGroup.h"

class zolDisplayPrefsGroup : public zolPrefsGroup {
 public:
  static constexpr std::uint16_t kGroupId = 17;
  static constexpr const char* kSection = "Display";
  static constexpr const char* kTransparencyKey = "SPTransparency";
  static constexpr double kDefaultTransparency = 75.0;
  // Object types of the records.
  static constexpr int kCurve = 0, kSurface = 1, kSolid = 2, kTypeCount = 3;

  struct KindRecord {
    std::int16_t resolution = 2;
    std::int16_t isoU = 0;
    std::int16_t isoV = 0;
    std::uint8_t silhouette = 2;
    bool transparent = false;
    // How the edges of shaded entities are coloured: 0 the foreground
    // colour, 1 the background colour, 2 the entity's own colour, 3
    // edgeColor.
    std::uint8_t edgeMode = 3;
    RGBColor edgeColor{255, 255, 255};
    friend bool operator==(const KindRecord&, const KindRecord&) = default;
  };
  using ObjTypeDisplayPrefs = KindRecord;

  zolDisplayPrefsGroup();

  // The record of a kind and subtype: the subtype's own when one was set,
  // else the kind's, else the stored record of the kind's object type
  // (curves, kernel surfaces, solids), else the built-in values.
  const KindRecord& Record(int kind, int subtype) const;
  void SetRecord(int kind, const KindRecord& record);
  void SetSubtypeRecord(int kind, int subtype, const KindRecord& record);

  // Kind 1 stands for every curve kind.
  std::int16_t GetResolution(int kind, int subtype = -1) const { return Record(kind, subtype).resolution; }
  std::int16_t GetIsoU(int kind, int subtype) const { return Record(kind, subtype).isoU; }
  std::int16_t GetIsoV(int kind, int subtype) const { return Record(kind, subtype).isoV; }
  std::uint8_t GetSilhouette(int kind, int subtype) const { return Record(kind, subtype).silhouette; }
  // Solids answer their own record, every other kind the surfaces'.
  bool IsTransparentByDefault(int kind) const;
  // The colour the edges of a shaded entity of the kind are drawn in, given
  // its own colour and the display mode in force: its own colour in the
  // wireframe and hidden-line displays (1, 7, 8, 12); else by the edge mode
  // of the solids' record (kind 4) or the surfaces' (meshes, 3, and kernel
  // surfaces, 15), the foreground and background colours coming from the
  // colour preferences. False, with the colour left as it is, for any other
  // kind and for an edge mode outside 0 to 3.
  bool GetEdgeColor(int kind, const RGBColor& own, int displayMode, RGBColor* out) const;

  void Load() override;
  // Each key from the factory file with the built-in value, then from the
  // user file with that as default; a value outside its range (levels 0 to
  // 5, silhouette 0 to 2, isolines 0 to 1000, edge modes 0 to 3) is passed
  // over. "..._EdgeColor" comes from the user file, else the factory file.
  void Load(const std::string& iniPath, const std::string& factoryPath);
  // Writes the keys whose edited value differs from the stored one (every
  // key with ForceWrite) and makes the stored values the edited ones.
  void Save() override;
  void SaveTo(const std::string& iniPath);

  // "<type>_<suffix>" for a type 0 to 2 (into buffer when given, else a
  // shared one); the suffix itself for any other type.
  static const char* KeyName(int type, const char* suffix, char* buffer = nullptr, int size = 0);
  static const char* TypeName(int type);
  // The object type of a kind's stored record, -1 for none.
  static int TypeOfKind(int kind);
  // The record the file keeps for a kind: 1 curves, 15 kernel surfaces,
  // 4 solids, -1 none. Kind 1 and the curve kinds 9 to 12, 16 and 17 share
  // the curve record.
  static int SharedRecordOf(int kind);

  const KindRecord& EditedRecord(int type) const { return edited_[Clamp(type)]; }
  void SetEditedRecord(int type, const KindRecord& record) { edited_[Clamp(type)] = record; }
  const KindRecord& StoredRecord(int type) const { return stored_[Clamp(type)]; }
  double EditedTransparency() const { return editedPercent_; }
  void SetEditedTransparency(double percent) { editedPercent_ = percent; }
  double StoredTransparency() const { return storedPercent_; }

 private:
  static int Clamp(int type) { return type < 0 ? 0 : type >= kTypeCount ? kTypeCount - 1 : type; }
  static constexpr int kAnySubtype = -1;
  double editedPercent_ = kDefaultTransparency;
  KindRecord edited_[kTypeCount];
  double storedPercent_ = kDefaultTransparency;
  KindRecord stored_[kTypeCount];
  std::map<std::pair<int, int>, KindRecord> records_;
};

// The program's display preferences; null while there are none, when new
// entities take the built-in values.
extern zolDisplayPrefsGroup* gDisplayPrefs;

// The display library's alpha of selected entities; until it is installed
// the percentage only stays in the group.
void SetSelectionTransparencyHook(void (*apply)(float percent));
void ApplySelectionTransparency(double percent);
