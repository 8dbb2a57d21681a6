#pragma once
// The size callout page of the tolerance dialog: the number of places, the
// feature symbol, the size with one of five tolerance styles (the value
// fields rearrange themselves to the style), a qualifier, a modifier and
// the reference mark.
#include <cstdint>

#include "dialogs/zolGDTCtlPage.h"
#include "ui/zolRect.h"

class zolGDTSizeCalloutCtlPage : public zolGDTCtlPage {
 public:
  static constexpr std::int32_t kPageId = 100;
  enum ControlId : std::int32_t {
    kNoCallout = 104, kSizeOnly = 105, kStyleGroup = 106, kDeviations = 107, kSymmetric = 108, kStacked = 109,
    kOneLine = 110, kUpperSample = 111, kLowerSample = 112, kUpperLimitSample = 113, kLowerLimitSample = 114,
    kCount = 115, kTimes = 116, kFeature = 117, kNominal = 118, kFirstValue = 119, kSecondValue = 120,
    kQualifier = 121, kModifier = 122, kReference = 123, kFirstCaption = 124
  };
  // Places are counted up to this many; more is refused.
  static constexpr int kCountMost = 999;

  zolGDTSizeCalloutCtlPage(zolDialog* dialog, std::int32_t flags);

  void Activate(std::int16_t show, std::int16_t focus) override;
  void FillControls() override;
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  std::int16_t Validate(std::int32_t* faultId) override;

  void Refresh();
  void UpdateCountLabel();
  void LayoutValueEdits();

 private:
  void ChooseStyle(std::int16_t style, std::int32_t radio);

  bool homesKept = false;
  zolRect homes[3];
};
