#pragma once
// The preset handling of a render style settings dialog, once for both
// families: the preset list (drop-down 102), the choice of a preset, save
// as, rename, remove, reset to defaults and the write-back of the current
// style into its file. The dialog (a zolRenderDlgC) holds the current style
// and the current preset name; the manager changes them and the files at
// once, and tells the dialog through its follow-ups.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class RenderStyleShaderInfo;
class zolDropDownControl;
class zolEvent;
class zolRenderDlgC;

// What tells the two families apart.
struct RenderPresetFamily {
  short folder;  // 40 photorealistic, 37 sketch
  std::int32_t saveAsButton, renameButton, removeButton, resetButton;
  // Reset writes "Settings" too (the photorealistic family).
  bool resetWritesSettings;
  // The source named by the log lines of a failed rename or remove.
  const char* logSource;
};
extern const RenderPresetFamily kPhotorealisticPresetFamily;
extern const RenderPresetFamily kSketchPresetFamily;

class RenderStylePresetManager {
 public:
  static constexpr std::int32_t kPresetList = 102;

  // The user's answers: a preset name (none on Cancel) asked with the
  // family's preset-name dialog, and Yes to the replace question.
  struct Questions {
    std::function<std::optional<std::string>(const std::string& proposed)> askName;
    std::function<bool()> confirmReplace;
  };
  // The dialog's follow-ups, each optional: after a preset was chosen (the
  // help button, the pages, the preview), after a change of the style the
  // pages must show (save as, reset), after a reset.
  struct Followups {
    std::function<void()> chosen, refresh, reset;
  };

  RenderStylePresetManager(zolRenderDlgC& dialog, const RenderPresetFamily& family);

  void SetQuestions(Questions questions);
  void SetFollowups(Followups followups) { followups_ = std::move(followups); }

  // The file of a named preset in the family folder's own location; without
  // a name the current preset's, copied there first from the search path
  // when only found there. Empty for a name that is no plain file name.
  std::string _GetPresetFilePath(const char* name = nullptr);
  // Every ".tws" file of the folder, in the folder's order.
  void _FillPresetList();
  const char* GetPresetName() const;
  // A name that is not empty becomes the current one (63 characters at
  // most) and is selected in the list.
  void SetPresetName(const char* name);
  RenderStyleShaderInfo* CurrentStyle() const;

  // The events of the list and the four buttons; true when handled.
  bool HandleEvent(std::int32_t controlId, zolEvent* event);
  void OnPresetSelected();
  void OnSaveAs();
  void OnRename();
  void OnRemove();
  void OnResetDefaults();
  // The current style into "Settings" of its file; false without one.
  bool WriteBack();
  // The first listed preset becomes the current one (none in an empty list).
  void SelectFirstListed();
  // Opens the current preset through its writable copy, so that a change of
  // an installed preset goes into the user's folder. A current name that
  // names no listed, readable preset falls back to the one the list shows,
  // so that the list and the file always agree. False when none opens.
  bool OpenCurrentOrListed();
  // The current style's help page ("<prototype>.html") in the help folder;
  // empty when there is none.
  std::string HelpPage(short helpFolder) const;
  // Rename and remove are offered only for a preset of the user's.
  void UpdateButtons();

 private:
  zolDropDownControl* List() const;
  std::optional<std::string> AskName(const std::string& proposed);
  bool ConfirmReplace();
  static void Run(const std::function<void()>& followup) {
    if (followup) followup();
  }

  zolRenderDlgC& dialog_;
  const RenderPresetFamily& family_;
  Questions questions_;
  Followups followups_;
};
