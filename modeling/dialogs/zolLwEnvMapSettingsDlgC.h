#pragma once
// The environment map of photorealistic renders: the kind of map, its
// pictures from the textures folder and, for the fixed kinds, the centre
// and size of the box it is placed on or automatic placement. The dialog
// edits a copy of the model's record, lengths kept in inches and shown in
// the document's unit; its runner hands the copy to the model on OK.
#include <cstdint>

#include "rurarivadev/RenderParams.h"
#include "ui/zolDialog.h"

class zolFilesDropDownControl;
class zolInputSetXYZ;

class zolLwEnvMapSettingsDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kGroup = 101, kTypeLabel = 102, kType = 103, kPictures = 104, kFirstPicture = 106,
                                kCentreGroup = 117, kX = 119, kY = 121, kZ = 123, kSizeLabel = 124, kSize = 125,
                                kAuto = 126, kAddToLibrary = 127;
  // The label of picture k (0..5) is kFirstPicture + 2k - 1, its drop-down kFirstPicture + 2k.
  static constexpr std::int32_t PictureId(int k) { return kFirstPicture + 2 * k; }

  explicit zolLwEnvMapSettingsDlgC(std::uint32_t flags);
  ~zolLwEnvMapSettingsDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;

  // The record edited; not owned.
  void SetRecord(RenderParams* record) { record_ = record; }
  RenderParams* Record() const { return record_; }

  void _UpdateImageControls();
  void _EnablePlacement(std::int16_t fixed);
  void _ShowCentre();
  std::int16_t _IsComplete();
  // Takes out of the record the pictures too large to render and names
  // them in one box.
  void _DropOversizedImages();
  // Stores the settings being edited as a new entry of the library.
  void _AddToLibrary();

 private:
  void Open();
  void PictureChosen(int k);
  void CentreTyped(int axis);
  void SizeTyped();
  bool SizeValid();
  void Accept();
  zolFilesDropDownControl* Picture(int k) const;

  RenderParams* record_ = nullptr;
  zolInputSetXYZ* centreSet_ = nullptr;
};

// The dialog on the model's record: on OK the model takes the edited record
// as one undo step and the drawing is marked modified. 1.
std::int16_t RunEnvMapSettingsDlg();
