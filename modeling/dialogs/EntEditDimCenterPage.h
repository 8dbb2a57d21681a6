#pragma once
// The Edit Object page of centre marks: their size.
#include <cstdint>

#include "dialogs/EntEditPage.h"

class zolDimCenterEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 73;
  enum ControlId : std::int32_t { kSizeLabel = 3350, kSize = 3351 };

  zolDimCenterEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;
};
