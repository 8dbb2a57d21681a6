#pragma once
// The Edit Object page of balloons: the balloon's shape, its size and
// leader, its first and (for the split shapes) second text, and whether it
// scales with its text. A shape change gives a balloon its second text or
// takes it away.
#include <cstdint>
#include <string>

#include "dialogs/EntEditDimPageParts.h"
#include "dialogs/EntEditPage.h"

class zolFloatControl;

class zolDimBalloonEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 72;
  enum ControlId : std::int32_t {
    kTypeLabel = 3300, kType = 3301, kSizeLabel = 3302, kSize = 3303, kFirstLabel = 3304, kFirst = 3305,
    kSecondLabel = 3306, kSecond = 3307, kLeaderLabel = 3308, kLeader = 3309, kProportional = 3310
  };
  static constexpr std::uint8_t kNoSubtype = 255;

  zolDimBalloonEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  void Activate(std::int16_t show, std::int16_t focus) override;
  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

  // The balloon subtypes in the order of the type list.
  static const std::uint8_t* ListedSubtypes(int* count);

 private:
  // The size row is enabled while the size applies, the second-text row
  // shown while the page has split balloons.
  void ShowRows();
  zolFloatControl* Float(std::int32_t id) const;

  dimpage::FlagPair<std::uint8_t> subtype;
  bool sizeApplies = false;
  dimpage::FlagPair<std::string> firstText;
  dimpage::FlagPair<std::string> secondText;
  bool twoLine = false;
  dimpage::FlagPair<std::int16_t> proportional;
};
