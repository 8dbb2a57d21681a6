#pragma once
// The Edit Object page of tolerance frames: the leader, the unit and the
// zeros of the frame's values for every selected frame, and, for a single
// frame, its contents through the tolerance dialog, whose OK applies the
// Edit Object dialog at once.
#include <cstdint>

#include "dialogs/EntEditDimPageParts.h"
#include "dialogs/EntEditPage.h"
#include "dimensions/GDTFrameData.h"

class zolFloatControl;

class zolDimGDTEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 86;
  static constexpr std::uint8_t kSubtype = 104;
  enum ControlId : std::int32_t {
    kLeaderLabel = 4000, kLeader = 4001, kUnitLabel = 4002, kUnit = 4003, kValueZerosLabel = 4004,
    kValueLeading = 4005, kValueTrailing = 4006, kTolZerosLabel = 4007, kTolLeading = 4008, kTolTrailing = 4009,
    kEdit = 4010
  };
  static constexpr int kBoxes = 4;

  zolDimGDTEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  void Activate(std::int16_t show, std::int16_t focus) override;
  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

  const GDTFrameData& Record() const { return record; }
  bool RecordChanged() const { return recordChanged; }

 private:
  // The box's index (0 to 3) of a control id, -1 for another control.
  static int BoxIndex(std::int32_t controlId);
  void EditRecord();
  bool EditAllowed() const;

  GDTFrameData record;
  bool hasRecord = false;
  bool recordChanged = false;
  dimpage::FlagPair<std::int16_t> unit;
  dimpage::FlagPair<std::int16_t> boxes[kBoxes];
};
