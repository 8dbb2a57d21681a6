#pragma once
// The Edit Object page of symbols, definitions and placed instances alike:
// one scale for all three axes and the turn about the plane's normal,
// folded over every held symbol.
#include <cstdint>

#include "dialogs/EntEditPage.h"

class zolFloatControl;

class zolSymbolEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 65;
  enum ControlId : std::int32_t { kScale = 2950, kAngle = 2951 };
  // Scales of a smaller magnitude are refused.
  static constexpr double kLeastScale = 1e-8;

  zolSymbolEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

  static bool IsSymbol(const EntData* entity);

 private:
  zolFloatControl* Float(std::int32_t id) const;
};
