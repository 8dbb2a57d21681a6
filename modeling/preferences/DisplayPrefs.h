#pragma once
// The display preferences by entity kind: the display-resolution level, the
// isoline counts and silhouette mode new entities start with, and whether
// they are drawn transparent. Only the values are kept yet: there is no page
// and nothing is read from or written to the preferences file, so a group
// holds the built-in values until a caller sets others.
#include <cstdint>
#include <map>
#include <utility>

class zolDisplayPrefsGroup {
 public:
  struct KindRecord {
    std::int16_t resolution = 2;
    std::int16_t isoU = 0;
    std::int16_t isoV = 0;
    std::uint8_t silhouette = 2;
    bool transparent = false;
  };

  // The record of a kind and subtype: the subtype's own when one was set,
  // else the kind's, else the built-in values.
  const KindRecord& Record(int kind, int subtype) const;
  void SetRecord(int kind, const KindRecord& record);
  void SetSubtypeRecord(int kind, int subtype, const KindRecord& record);

  std::int16_t GetResolution(int kind, int subtype) const { return Record(kind, subtype).resolution; }
  std::int16_t GetIsoU(int kind, int subtype) const { return Record(kind, subtype).isoU; }
  std::int16_t GetIsoV(int kind, int subtype) const { return Record(kind, subtype).isoV; }
  std::uint8_t GetSilhouette(int kind, int subtype) const { return Record(kind, subtype).silhouette; }
  bool IsTransparentByDefault(int kind) const { return Record(kind, -1).transparent; }

 private:
  static constexpr int kAnySubtype = -1;
  std::map<std::pair<int, int>, KindRecord> records_;
};

// The program's display preferences; null while there are none, when new
// entities take the built-in values.
extern zolDisplayPrefsGroup* gDisplayPrefs;
