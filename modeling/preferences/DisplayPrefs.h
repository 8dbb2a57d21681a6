#pragma once
// The display preferences by entity kind: the display-resolution level, the
// isoline counts and silhouette mode new entities start with, and whether
// they are drawn transparent. The preferences file keeps one record for
// curves, one for kernel surfaces and one for solids (section "Display",
// keys "Curve_Resolution", "Surface_IsoU", ...); a caller may also set a
// record of its own for any kind or subtype. There is no page yet.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "math/RGBColor.h"

class zolDisplayPrefsGroup {
 public:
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
  };

  // The record of a kind and subtype: the subtype's own when one was set,
  // else the kind's, else the record the kind shares in the file (curves,
  // kernel surfaces, solids), else the built-in values.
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
  // kind; an edge mode outside 0 to 3 also leaves it.
  bool GetEdgeColor(int kind, const RGBColor& own, int displayMode, RGBColor* out) const;

  // Reads the three records of section "Display": each key from the user
  // file, else the factory file, else the built-in value. A value outside
  // its range (levels 0 to 5, silhouette 0 to 2, isolines 0 to 1000, edge
  // modes 0 to 255) keeps the built-in value; "..._EdgeColor" is three
  // bytes.
  void Load(const std::string& iniPath, const std::string& factoryPath);

  // The record the file keeps for a kind: 1 curves, 15 kernel surfaces,
  // 4 solids, -1 none. Kind 1 and the curve kinds 9 to 12, 16 and 17 share
  // the curve record.
  static int SharedRecordOf(int kind);

 private:
  static constexpr int kAnySubtype = -1;
  std::map<std::pair<int, int>, KindRecord> records_;
};

// The program's display preferences; null while there are none, when new
// entities take the built-in values.
extern zolDisplayPrefsGroup* gDisplayPrefs;
