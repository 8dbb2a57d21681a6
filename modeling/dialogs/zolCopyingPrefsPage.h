#pragma once
// The copying page of the preferences dialog: how a Ctrl-drag copies solids
// and kernel surfaces (one method per object type, the type picked from a
// list), and whether a long move of the selection asks first.
#include <cstdint>

#include "dialogs/zolPrefsCtlPage.h"
#include "preferences/CopyingPrefs.h"

class zolCopyingPrefsPage : public zolPrefsCtlPage {
 public:
  static constexpr std::int32_t kMode0 = 1200, kMode2 = 1201, kMode1 = 1202, kObjType = 1203, kLabel = 1204,
                                kConfirmMove = 1205, kMovePercent = 1206, kMinLength = 1207;
  static constexpr const char* kLastObjTypeKey = "PrefsCopyingLastObjType";
  static constexpr int kSolid = 0, kSurface = 1;

  zolCopyingPrefsPage(zolCopyingPrefsGroup* group, zolDialog* dialog);

  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  // The modes (the shown type's from its radio), the confirmation, the
  // percentage and the minimum length into the group, the shown type into
  // the dialog's settings; then the group saves.
  void SaveSettings() override;
  void RevertSettings() override;
  void FactorySettings() override;

  std::uint32_t SolidMode() const { return solidMode_; }
  std::uint32_t SurfaceMode() const { return surfaceMode_; }
  std::uint8_t ConfirmMove() const { return confirm_; }
  std::uint32_t MovePercent() const { return percent_; }
  double MinLength() const { return minLength_; }
  int ShownObjType() const { return objType_; }

 private:
  void SynchControls();
  // 1 for radio 1202, else 2 for radio 1201, else 0.
  std::uint32_t ModeFromRadios() const;
  void StoreShownMode();
  void OnObjType();
  void OnMovePercent();

  zolCopyingPrefsGroup* group_;
  std::uint32_t solidMode_ = 0, surfaceMode_ = 0;
  std::uint8_t confirm_ = 0;
  std::uint32_t percent_ = 0;
  double minLength_ = 0;
  int objType_ = kSolid;
  int percentIndex_ = -1;
};

void InstallCopyingPrefsPage();
