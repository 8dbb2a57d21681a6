#pragma once
// The preset-name dialog: one name field with OK and Cancel, OK enabled only
// for a name the subclass accepts, and a last word (ConfirmName) before OK
// ends it. The subclasses name presets of the photorealistic and sketch
// folders and sections of the render settings' preset file.
#include <cstdint>
#include <string>

#include "ui/zolDialog.h"

class zolSavePresetDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kNameField = 102;
  static constexpr int kNameSize = 256;  // 255 characters

  explicit zolSavePresetDlgC(const char* caption);
  ~zolSavePresetDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  // Whether the text now in the field may be accepted; the base takes none.
  virtual bool IsNameValid() { return false; }
  // Asked when OK is pressed; false keeps the dialog open.
  virtual bool ConfirmName() { return true; }

  // The field opens with a proposed name.
  void SetProposedName(const std::string& name);
  const std::string& TypedName() const { return typed_; }

 protected:
  // The question before an existing name is taken: true for Yes. Tests
  // answer it through the message box answerer of the toolkit.
  bool AskReplace();

 private:
  std::string typed_, proposed_;
};

// The names of preset files: valid as a preset file name; an existing
// preset of the folder is taken only after Yes to the question.
class zolSaveFilePresetDlgC : public zolSavePresetDlgC {
 public:
  zolSaveFilePresetDlgC(const char* caption, short folder) : zolSavePresetDlgC(caption), folder_(folder) {}
  bool IsNameValid() override;
  bool ConfirmName() override;

 private:
  short folder_;
};

class zolSavePhotorealisticPresetDlgC : public zolSaveFilePresetDlgC {
 public:
  explicit zolSavePhotorealisticPresetDlgC(const char* caption);
};

class zolSaveSketchPresetDlgC : public zolSaveFilePresetDlgC {
 public:
  explicit zolSaveSketchPresetDlgC(const char* caption);
};

// Sections of the render settings' preset file: besides, neither the
// text of string 5739 nor "Default"; an existing section is taken only
// after Yes.
class zolSaveRenderPresetDlgC : public zolSavePresetDlgC {
 public:
  zolSaveRenderPresetDlgC(const char* caption, std::string presetFile);
  bool IsNameValid() override;
  bool ConfirmName() override;

 private:
  std::string presetFile_;
};

// A name as the preset-name dialogs take it: not empty, no blank at either
// end.
bool IsPresetNameText(const std::string& text);
// A section name of the render settings' preset file a user may give: as
// above, at most 63 characters, neither reserved name, and nothing that
// would end or break a section header.
bool IsRenderPresetName(const std::string& name);
