#pragma once
// The Edit Object page of extruded solids (subtype 4, whose second short
// records the extrude tool's mode as the feature type) and of the thin-wall
// solids of subtype 241: depth, draft angle, direction, and for the
// thin-wall solids their thickness and side mode. What a solid shows and
// takes follows its kind key (subtype * 65536 + feature type).
#include <cstdint>

#include "dialogs/EntEditSolidPage.h"

class zolDropDownControl;
class zolFloatControl;

class zolSolExtrudeEditPage : public zolSolidEditPage {
 public:
  static constexpr std::int32_t kPageId = 43;
  enum ControlId : std::int32_t {
    kDepthLabel = 1850, kDepth = 1851, kAngleLabel = 1852, kAngle = 1853, kDirXLabel = 1854, kDirX = 1855,
    kDirYLabel = 1856, kDirY = 1857, kDirZLabel = 1858, kDirZ = 1859, kSecondLabel = 1860, kSecond = 1861,
    kModeLabel = 1862, kMode = 1863
  };
  static constexpr std::uint32_t kTextBadAngle = 4125, kTextBadAngleTitle = 1038;
  // No mode merged yet; the held solids differ.
  static constexpr int kNoMode = 9999, kMixedMode = -1;

  // What a kind key lets the page show and write.
  struct Rows {
    bool depth = false, angle = false, direction = false, second = false, mode = false;
  };
  static Rows RowsOfKey(std::int32_t key);
  static std::int32_t KeyOf(const SolidClass* solid);
  // True for a draft angle within 0.0001 degree of 90 modulo 180.
  static bool AngleRefused(double degrees);

  zolSolExtrudeEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  void Activate(std::int16_t show, std::int16_t focus) override;
  bool FillControls() override;
  void ResetValues() override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

  int MergedMode() const { return mergedMode; }
  const PointFieldGroup& Direction() const { return direction; }

 private:
  zolFloatControl* AddFloat(std::int32_t id, int top);

  zolFloatControl* depth = nullptr;
  zolFloatControl* angle = nullptr;
  zolFloatControl* second = nullptr;
  zolDropDownControl* modeList = nullptr;
  zolControl* labels[7] = {};
  PointFieldGroup direction{1};
  int mergedMode = kNoMode;
};
