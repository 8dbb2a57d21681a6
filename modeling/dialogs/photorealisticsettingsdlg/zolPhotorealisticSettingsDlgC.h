#pragma once
// The photorealistic settings dialog: the photorealistic preset the model
// renders with, the settings of its render style on the pages of the
// style's prototype, and the preset files (save as, rename, remove, reset).
// Every change of a setting is written into the preset's file at once, so
// Cancel keeps it; OK makes the chosen preset the current one.
#include <cstdint>
#include <string>

#include "dialogs/renderdlg/RenderStylePresetManager.h"
#include "dialogs/renderdlg/zolRenderDlgC.h"

class RenderStyleMultiCtlPage;
class RenderStyleShaderInfo;

class zolPhotorealisticSettingsDlgC : public zolRenderDlgC {
 public:
  static constexpr std::int32_t kPresetText = 101, kPresetList = 102, kSaveAs = 103, kRename = 104, kReset = 105,
                                kRemove = 106, kHelp = 107, kShapeList = 109, kAutoUpdate = 110, kUpdate = 111;
  static constexpr short kPresetFolder = 40, kHelpFolder = 41;
  static constexpr std::int16_t kWidth = 712, kHeight = 600;
  // The lowest client height: the preview group and the OK and Cancel row.
  static constexpr std::int16_t kLeastHeight = 368;

  zolPhotorealisticSettingsDlgC();
  ~zolPhotorealisticSettingsDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // A setting page changed the current style: into "Settings" of its file.
  void OnArgChanged() override;
  // After a reset to defaults; nothing here.
  virtual void OnDefaultsReset() {}

  const char* GetPresetName() const { return GetStyleName(); }
  void SetPresetName(const char* name) { presets_.SetPresetName(name); }
  std::string _GetPresetFilePath(const char* name = nullptr) { return presets_._GetPresetFilePath(name); }
  void _FillPresetList() { presets_._FillPresetList(); }
  RenderStyleShaderInfo* CurrentStyle() const;
  RenderStyleMultiCtlPage* ShownPages() const;
  RenderStylePresetManager& Presets() { return presets_; }
  // The client height the last refresh gave the dialog.
  std::int16_t ClientHeight() const { return clientHeight_; }

  // The steps of the dialog (public for the tests and the runner).
  void OnDialogEvent(zolEvent* event);
  void _RefreshForCurrentPreset();

 private:
  void _MakeStylePages();
  void CreateButtons();
  void AfterPresetChosen();
  void UpdateHelpButton();

  RenderStylePresetManager presets_;
  std::int16_t clientHeight_ = kHeight;
};

// The dialog run on the render world's current photorealistic preset; on
// OK the chosen preset becomes the current one. Answers 1. No command of
// the program runs it yet.
std::int16_t RunPhotorealisticSettings();
// Tests answer the dialog in place of its modal loop: it is opened, the
// answerer acts on it and returns the result (1 is OK's).
using PhotorealisticSettingsAnswerer = std::int16_t (*)(zolPhotorealisticSettingsDlgC& dialog);
void SetPhotorealisticSettingsAnswerer(PhotorealisticSettingsAnswerer answerer);
