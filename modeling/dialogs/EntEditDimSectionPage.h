#pragma once
// The Edit Object page of section labels: the label's text, the length of
// its legs, the direction of its arrows, its layout and whether it scales
// with its text.
#include <cstdint>
#include <string>

#include "dialogs/EntEditDimPageParts.h"
#include "dialogs/EntEditPage.h"

class zolDimSectionEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 76;
  enum ControlId : std::int32_t {
    kText = 3500, kDirection = 3501, kLineOffset = 3502, kProportional = 3503, kLayout = 3504
  };
  static constexpr std::int16_t kMixedBox = -1;

  zolDimSectionEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

  static bool TakesSubtype(int subtype) { return subtype == 99 || subtype == 100 || subtype == 101 || subtype == 106; }

 private:
  std::string text;
  bool textMixed = false;
  dimpage::FlagPair<std::int16_t> direction;
  dimpage::FlagPair<std::int16_t> layout;
  dimpage::FlagPair<std::int16_t> proportional;
};
