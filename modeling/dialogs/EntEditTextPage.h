#pragma once
// The Edit Object page of texts: the string (while one text is held), the
// angle and the box flag. Box texts keep their string whole in the long
// string and take neither angle nor box here.
#include <cstdint>
#include <optional>
#include <string>

#include "dialogs/EntEditDimPageParts.h"
#include "dialogs/EntEditPage.h"

class zolFloatControl;

class zolTextEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 46;
  enum ControlId : std::int32_t { kStringLabel = 2000, kString = 2001, kAngleLabel = 2002, kAngle = 2003, kBox = 2004 };

  zolTextEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  void Activate(std::int16_t show, std::int16_t focus) override;
  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

  static bool IsText(const EntData* entity);
  // The most characters the string field takes for what the page holds.
  int StringLimit() const;

 private:
  // Box texts take neither angle nor box; the string field takes what the
  // texts hold.
  void ShowRows();
  void OnBoxClicked();
  zolFloatControl* AngleField() const;

  // A copy of the held text's string while exactly one text is held.
  std::optional<std::string> text;
  // The box flag (1 on, 0 off, -1 mixed); the flag marks texts that differ
  // while loading, a click once shown.
  dimpage::FlagPair<std::int16_t> box{1, false};
  std::int16_t plainText = 0;
  std::int16_t longText = 0;
};
