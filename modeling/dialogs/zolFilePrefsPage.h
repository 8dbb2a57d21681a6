#pragma once
// The filing page of the preferences dialog: how models are saved and
// opened, how many recent files the File menu lists, the file preview, and
// the automatic backup by count or time with its rotating names.
#include <cstdint>

#include "dialogs/zolPrefsCtlPage.h"
#include "preferences/FilePrefs.h"

class zolFilePrefsPage : public zolPrefsCtlPage {
 public:
  static constexpr std::int32_t kNativeOnly = 400, kClearUndoOnSave = 401, kCompactFile = 402,
                                kNetFileSharing = 403, kAcisCheckOnOpen = 404, kMenuMaxFiles = 405, kShowPath = 406,
                                kAutoSave = 407, kCommandsBefore = 408, kCommands = 409, kCommandsAfter = 410,
                                kMinutesBefore = 411, kMinutes = 412, kMinutesAfter = 413, kMaxTmpBefore = 414,
                                kMaxTmpFiles = 415, kMaxTmpAfter = 416, kPreviewStyle = 417, kFilePreview = 418,
                                kLastRenderedImg = 419, kPreviewStyleLabel = 420;

  // The values the page shows.
  struct Values {
    std::int16_t NativeOnly = 0, ClearUndoOnSave = 0, CompactFile = 0, NetFileSharing = 0, ShowPath = 0,
                 AutoSave = 0, AcisCheckOnOpen = 0, FilePreview = 0, LastRenderedImg = 0;
    std::uint32_t MenuMaxFiles = 5, AutoSaveCommands = 0, AutoSaveMinutes = 0, MaxTmpFiles = 5,
                  FilePreviewStyle = 0;
  };

  zolFilePrefsPage(zolFilePrefsGroup* group, zolDialog* dialog);

  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  // The controls into the group (not into the shown values), then its Save.
  void SaveSettings() override;
  // The group's values shown again.
  void RevertSettings() override { LoadSettings(); }
  // The page's factory values, shown; the group is not touched.
  void FactorySettings() override { SetDefaults(); }

  void LoadSettings();
  void SetDefaults();
  const Values& Shown() const { return shown_; }

 private:
  void UpdateControls();
  void EnableBackupControls();
  void EnablePreviewControls();
  bool Checked(std::int32_t id) const;
  void SetChecked(std::int32_t id, std::int16_t value);
  // An expression's magnitude into the count; an empty or bad text keeps it.
  void ReadCount(std::int32_t id, std::uint32_t& count) const;
  bool SelectedIndex(std::int32_t id, std::uint32_t& index) const;

  zolFilePrefsGroup* group_;
  Values shown_;
};

void InstallFilePrefsPage();
