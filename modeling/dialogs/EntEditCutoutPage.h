#pragma once
// The Edit Object pages of one cut-out or one add-on feature: depth, draft
// angle and direction. The cut-out page shows the direction as a unit
// vector of plain numbers, the add-on page as stored, in the document unit;
// both store a changed direction normalised.
#include <cstdint>

#include "dialogs/EntEditSolidPage.h"

class zolFloatControl;

class zolSolCutoutEditPage : public zolSolidEditPage {
 public:
  static constexpr std::int32_t kPageId = 40;
  static constexpr std::int32_t kFirstField = 1700;
  // Shown when the typed direction has no length.
  static constexpr std::uint32_t kTextNoDirection = 6811, kTextTitle = 2335;
  static constexpr double kShortestDirection = 1e-14;

  zolSolCutoutEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 protected:
  zolSolCutoutEditPage(zolEntEditDlgC* dialog, std::int32_t id, std::uint8_t subtype, std::int32_t firstField,
                       bool directionInLengthUnit, const char* name, std::int32_t flags);

 private:
  std::uint8_t subtype;
  bool directionInLengthUnit;
  // Depth, draft angle, direction x, y, z.
  zolFloatControl* fields[5] = {};
};

class zolSolAddonEditPage : public zolSolCutoutEditPage {
 public:
  static constexpr std::int32_t kPageId = 41;
  static constexpr std::int32_t kFirstField = 1750;

  zolSolAddonEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
};
