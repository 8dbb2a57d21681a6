#pragma once
// The modeless cross-hatch dialog: the hatch-pattern library in three
// linked lists (standard, group, pattern), a preview of the chosen pattern,
// its rotation and scale, and Apply, which re-patterns the selected hatches,
// hatches the selected boundary curves, or with neither makes the choice
// the default pattern. Its state and work are the chooser's; the window
// shows them.
#include <cstdint>
#include <string>

#include "dialogs/CrossHatchChooser.h"
#include "ui/zolDialog.h"

class zolCrossHatchDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kStandardLabel = 101, kStandardList = 102, kGroupBox = 104, kGroupList = 105,
                                kPatternBox = 106, kPatternList = 107, kPreview = 108, kSettingsBox = 109,
                                kRotationLabel = 110, kRotationField = 111, kScaleLabel = 112, kScaleField = 113,
                                kApplyButton = 97;

  // The window is made hidden, at its saved place; libraryPath, when given,
  // replaces the installed pattern file.
  explicit zolCrossHatchDlgC(const std::string& libraryPath = std::string());
  // Keeps the dialog's place for the next one.
  ~zolCrossHatchDlgC() override;

  // Shows the dialog (reading the library the first time) and refreshes it
  // from the selection. Without a window the chooser works alone.
  void Show();
  // Follows the selection; nothing while the dialog is not shown.
  void RefreshFromSelection();
  // Apply, with the refusals shown as messages over the dialog.
  void Apply();

  CrossHatchChooser& Chooser() { return chooser_; }
  bool IsShown() const { return shown_; }
  const std::string& LastMessage() const { return message_; }

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // Draws the chosen pattern at scale 1 into the preview box, ten pixels per
  // unit, turned by the rotation.
  void DrawPreview();

 private:
  void ShowLists();
  void ShowFields();
  void ShowState();
  void Message(std::uint32_t text, std::uint32_t caption);

  CrossHatchChooser chooser_;
  std::string libraryPath_;
  bool shown_ = false;
  // Field updates made by the dialog itself do not count as typing.
  int updating_ = 0;
  std::string message_;
};
