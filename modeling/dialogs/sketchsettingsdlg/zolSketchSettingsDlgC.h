#pragma once
// The sketch render settings dialog: the sketch preset drawings render with,
// its parameters on pages built per style prototype, the preset files
// (save as, rename, remove, save, reset), the style's help page, and a
// preview of the preset on a sample shape that follows the edits after a
// short countdown.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/renderdlg/RenderStylePresetManager.h"
#include "dialogs/renderdlg/zolRenderDlgC.h"
#include "dialogs/sketchsettingsdlg/SketchArgOrder.h"

class BackgroundShaderInfo;
class RenderStyleMultiCtlPage;
class RenderStyleShaderInfo;
class zolRenderMaterial;

// What the dialog needs of the shell; without them the drawing render and
// the menu rebuild do nothing.
struct SketchSettingsHooks {
  void (*renderDrawing)(std::int16_t mode) = nullptr;
  void (*rebuildPresetMenu)() = nullptr;
};
void SetSketchSettingsHooks(const SketchSettingsHooks& hooks);
const SketchSettingsHooks& GetSketchSettingsHooks();

class zolSketchSettingsDlgC : public zolRenderDlgC {
 public:
  static constexpr std::int32_t kPresetText = 101, kPresetList = 102, kSaveAs = 103, kRemove = 104, kSave = 105,
                                kRename = 106, kReset = 107, kHelp = 109, kShapeList = 111, kAutoUpdate = 112,
                                kRenderDrawing = 113, kUpdate = 114, kPageGroup = 115;
  static constexpr short kPresetFolder = 37, kHelpFolder = 38, kMaterialFolder = 11;
  static constexpr std::int16_t kSketchMode = 14;
  // The preview square in dialog coordinates (inclusive).
  static constexpr std::int16_t kPreviewLeft = 320, kPreviewTop = 113, kPreviewRight = 489, kPreviewBottom = 282;
  static constexpr std::int16_t kPresetGroupBottom = 74, kPreviewGroupBottom = 370;

  zolSketchSettingsDlgC();
  ~zolSketchSettingsDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  void OnArgChanged() override { SetPreviewStale(1); }
  void ShowUpdateCountdown(std::int32_t steps) override;
  void UpdatePreview(std::int16_t withDrawing) override;
  void RestartUpdateTimer(std::int32_t) override { RestartCountdown(); }

  void SetPreviewStale(std::int16_t flag);
  void RestartCountdown();
  void StopCountdown() { Timer().Stop(); }
  const char* GetPresetName() const { return GetStyleName(); }
  void SetPresetName(const char* name);
  std::string _GetPresetFilePath() { return _GetIniFileName(kPresetFolder); }
  RenderStyleShaderInfo* CurrentStyle() const;

  // The steps of the dialog (public for the tests and the runner).
  void Opened();
  void Closing();
  void Ok();
  void RenderPreview();
  void RenderDrawing();
  std::int16_t _BuildPreviewScene();
  void _RefreshForCurrentPreset();

  std::int16_t IsPreviewStale() const { return stale_; }
  bool Checked(std::int32_t id) const;
  void SetChecked(std::int32_t id, bool on);
  const std::string& UpdateCaption() const { return updateCaption_; }
  RenderStyleMultiCtlPage* ShownPages() const;
  // The argument of each slot of a prototype's pages, in page order.
  const std::vector<SketchStyleArg>* PageArgs(const std::string& prototype) const;
  RenderStylePresetManager& Presets() { return presets_; }
  // How many preview renders ran in this process (tests).
  static int PreviewRenderCount();

 private:
  void CreateTopControls();
  void CreateSideControls();
  void _MakeStylePages();
  void _MakePreviewResources();
  void BuildPages(RenderStyleMultiCtlPage& pages, std::vector<SketchStyleArg> args);
  void AfterPresetChosen();
  void UpdateHelpButton();
  void EnableInputs(bool on);
  void PaintPreview();
  zolRenderMaterial* ShapeMaterial(int shape) const;

  RenderStylePresetManager presets_;
  std::int16_t stale_ = 0;
  std::string updateCaption_;
  std::unique_ptr<BackgroundShaderInfo> background_;
  std::unique_ptr<zolRenderMaterial> graphite_, aluminium_, wood_;
  std::map<std::string, std::vector<SketchStyleArg>> pageArgs_;
};

// The dialog run on the render world's current sketch preset; OK makes the
// chosen preset the current one. The preset submenu is rebuilt in every
// case. Answers 1.
std::int16_t RunSketchSettings();
// Tests answer the dialog in place of its modal loop: it is opened, the
// answerer acts on it and returns the result (1 runs OK's road).
using SketchSettingsAnswerer = std::int16_t (*)(zolSketchSettingsDlgC& dialog);
void SetSketchSettingsAnswerer(SketchSettingsAnswerer answerer);
