#pragma once
// The Edit Object pages of the blends whose values hold for the whole blend
// rather than edge by edge: one value (a radius) or two (the two sizes of a
// linear blend). Any number of blends of the page's kinds is taken; a typed
// value goes to all of them.
#include <cstdint>

#include "dialogs/EntEditSolidPage.h"

class zolFloatControl;

class zolSolBlend1ValueEditPage : public zolSolidEditPage {
 public:
  static constexpr std::int32_t kPageId = 58;
  enum ControlId : std::int32_t { kValueLabel = 2600, kValue = 2601 };

  // A solid whose blend kind is one of the one-value kinds.
  static bool IsOneValueBlend(const EntData* entity);

  zolSolBlend1ValueEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  zolFloatControl* value = nullptr;
};

class zolSolBlend2ValueEditPage : public zolSolidEditPage {
 public:
  static constexpr std::int32_t kPageId = 57;
  enum ControlId : std::int32_t { kValue1Label = 2550, kValue1 = 2551, kValue2Label = 2552, kValue2 = 2553 };

  static bool IsTwoValueBlend(const EntData* entity);

  zolSolBlend2ValueEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  // A blend without feature records is neither merged nor held.
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  zolFloatControl* value1 = nullptr;
  zolFloatControl* value2 = nullptr;
};
