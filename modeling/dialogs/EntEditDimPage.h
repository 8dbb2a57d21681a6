#pragma once
// The Edit Object page of dimensions other than balloons, centre marks,
// section labels and tolerance frames: the text of a single dimension, its
// offsets and tolerances in the document's unit, its unit, whether it
// scales with its text, how its values show their zeros and the size of
// its tolerance texts.
#include <cstdint>
#include <string>

#include "dialogs/EntEditDimPageParts.h"
#include "dialogs/EntEditPage.h"

class DimenClass;
class zolFloatControl;

class zolDimEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 47;
  enum ControlId : std::int32_t {
    kText = 2050, kTextOffset = 2051, kLeader = 2052, kWitnessEnd = 2053, kWitnessStart = 2054,
    kLineOffset = 2055, kPlusTolerance = 2056, kMinusTolerance = 2057, kUnit = 2058, kProportional = 2059,
    kValueLeading = 2060, kValueTrailing = 2061, kTolLeading = 2062, kTolTrailing = 2063, kTolScale = 2064
  };
  static constexpr int kLengths = 7;
  static constexpr int kBoxes = 5;

  zolDimEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

  // Whether the page takes dimensions of the subtype.
  static bool TakesSubtype(int subtype);

 private:
  static double EntityLength(const DimenClass& d, int index);
  static void SetEntityLength(DimenClass& d, int index, double inches);
  static std::int16_t EntityBox(const DimenClass& d, int index);
  static void SetEntityBox(DimenClass& d, int index, std::int16_t value);
  zolFloatControl* Float(std::int32_t id) const;

  std::string text;
  bool textMixed = false;
  dimpage::FlagPair<std::int16_t> unit;
  dimpage::FlagPair<std::int16_t> boxes[kBoxes];
};
