#pragma once
// The Edit Object page of one hole solid: its form (plain, counterbored or
// countersunk), its two extent modes and offset flag, and its sizes.
// Choosing another form fills the recess fields with defaults taken from the
// hole, so that Apply turns one form into another. With the offset flag set
// the extent list has no "up to next" entry and its third entry stands for
// mode 3.
#include <cstdint>

#include "dialogs/EntEditSolidPage.h"

class zolBaseListControl;
class zolFloatControl;
class SolidClass;

class zolSolHoleEditPage : public zolSolidEditPage {
 public:
  static constexpr std::int32_t kPageId = 36;
  enum ControlId : std::int32_t {
    kKind = 1500, kExtent = 1501, kSecondExtent = 1502, kOffsetFlag = 1503, kDepthLabel = 1504, kDepth = 1505,
    kSecondDepthLabel = 1506, kSecondDepth = 1507, kDiameter = 1508, kTaper = 1509, kRecessBox = 1510,
    kRecessDiameterLabel = 1511, kRecessDiameter = 1512, kRecessLabel = 1513, kRecess = 1514,
    kOffsetLabel = 1516, kOffset = 1517
  };
  static constexpr std::uint8_t kPlain = 212, kCounterbored = 213, kCountersunk = 214;

  static bool IsHole(const EntData* entity);

  zolSolHoleEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  void Activate(std::int16_t show, std::int16_t focus) override;
  bool FillControls() override;
  bool AddEntity(EntData* entity) override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  void ApplyChanges() override;

  void OnKindChanged();
  void OnExtentModeChanged();
  void OnSecondExtentModeChanged();
  void OnOffsetFlagChanged();

  // The extent mode the list's selection stands for; -1 without one.
  std::int32_t SelectedExtentMode();

 private:
  SolidClass* Hole() const;
  zolFloatControl* AddFloat(std::int32_t id, const zolRect& rect);
  // Refills the extent list with three entries (offset set) or four.
  void FillExtentList(bool offset);
  static bool Selected(zolBaseListControl* list, std::int32_t* data);
  static void Select(zolBaseListControl* list, std::int32_t data);
  // Enables the controls of each row as the lists' selections ask, without
  // touching their values.
  void EnableRows();

  std::int32_t loadedKind = 0, loadedExtent = 0, loadedSecondExtent = 0, loadedOffset = 0;
  bool threeExtents = false;
  zolBaseListControl* kindList = nullptr;
  zolBaseListControl* extentList = nullptr;
  zolBaseListControl* secondExtentList = nullptr;
  zolBaseListControl* offsetList = nullptr;
  zolFloatControl* depth = nullptr;
  zolFloatControl* secondDepth = nullptr;
  zolFloatControl* diameter = nullptr;
  zolFloatControl* taper = nullptr;
  zolFloatControl* recessDiameter = nullptr;
  zolFloatControl* recess = nullptr;
  zolFloatControl* offset = nullptr;
  zolControl* depthLabel = nullptr;
  zolControl* secondDepthLabel = nullptr;
  zolControl* offsetLabel = nullptr;
  zolControl* recessBox = nullptr;
  zolControl* recessDiameterLabel = nullptr;
  zolControl* recessLabel = nullptr;
};
