#pragma once
// The Edit Object pages of feature arrays. The linear-array page edits the
// two counts and two spacings of linear arrays in place; the duplicate page
// has one button that opens, for each held polar, cylindrical or spherical
// array, the duplicate dialog of its own kind filled from it, and writes
// each confirmed change back as its own undo step.
#include <cstdint>

#include "dialogs/EntEditSolidPage.h"

class zolFloatControl;

class zolSolLinearArrayEditPage : public zolSolidEditPage {
 public:
  static constexpr std::int32_t kPageId = 97;
  enum ControlId : std::int32_t { kFirstCount = 4260, kSecondCount = 4261, kFirstSpacing = 4262, kSecondSpacing = 4263 };
  static constexpr std::uint32_t kTextBadCount = 6812, kTextTitle = 2335;
  static constexpr double kMostCount = 32767;

  zolSolLinearArrayEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

 private:
  // A changed count, truncated toward zero; false for none, and with a box
  // for one outside 1 to 32767.
  bool ReadCount(const zolFloatControl* field, std::int16_t* out) const;

  zolFloatControl* fields[4] = {};
};

class zolSolDuplicateEditPage : public zolSolidEditPage {
 public:
  static constexpr std::int32_t kPageId = 97;
  static constexpr std::int32_t kEditButton = 4280;
  static constexpr std::uint32_t kTextButton = 5550, kTextUndo = 2335, kTextFailed = 1627, kTextFailedCaption = 1628;
  enum Kind : int { kPolar = 0, kCylindrical = 1, kSpherical = 2, kNone = 3 };

  // The kind code of an array subtype; kNone for any other.
  static int KindOfSubtype(std::uint8_t subtype);

  zolSolDuplicateEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  bool AddEntity(EntData* entity) override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  // The button commits the edits.
  void ApplyChanges() override {}

  // The kind of the last solid the page examined.
  int KindCode() const { return kind; }
  // Opens the dialog of each held array in turn.
  void EditArrays();

 private:
  int kind = kNone;
};
