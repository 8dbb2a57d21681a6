#include "dialogs/zolFilePrefsPage.h"

#include <cstdio>
#include <string>

#include "base/LanguageText.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kNativeOnlyText = 2619, kClearUndoText = 2620, kCompactText = 2621, kSharingText = 2622,
                        kCheckOnOpenText = 5297, kRecentBoxText = 2623, kRecentLabelText = 2624, kShowPathText = 2625,
                        kNoFilesText = 6998, kFilePrefsPagePreviewText = 6024, kLastImageText = 6025,
                        kStyleLabelText = 6026, kPreviewBoxText = 2211, kAutoSaveText = 2626,
                        kCommandsBeforeText = 2628, kCommandsAfterText = 2627, kMinutesBeforeText = 2630,
                        kMinutesAfterText = 2629, kMaxTmpBeforeText = 2632, kMaxTmpAfterText = 2631;
constexpr std::uint32_t kPreviewStyleTexts[] = {6027, 6028, 6029};
constexpr int kRecentChoices = 20;

}  // namespace

zolFilePrefsPage::zolFilePrefsPage(zolFilePrefsGroup* group, zolDialog* dialog)
    : zolPrefsCtlPage(group, dialog, 0), group_(group) {
  const auto text = [](std::uint32_t id) { return LanguageText(id); };
  const auto check = [&](std::int32_t id, std::uint32_t caption, int left, int top, int right) {
    Add(new zolCheckBtnControl(dialog, id, 0, text(caption).c_str(), DialogRect(left, top, right, top + 14), nullptr));
  };
  check(kNativeOnly, kNativeOnlyText, 4, 2, 232);
  check(kClearUndoOnSave, kClearUndoText, 4, 18, 232);
  check(kCompactFile, kCompactText, 4, 34, 232);
  check(kNetFileSharing, kSharingText, 4, 50, 232);
  check(kAcisCheckOnOpen, kCheckOnOpenText, 4, 66, 232);

  Add(AddGroupBox(dialog, -1, DialogRect(0, 84, 236, 124), text(kRecentBoxText).c_str()));
  Add(AddStaticText(dialog, -1, DialogRect(8, 102, 70, 116), text(kRecentLabelText).c_str()));
  Add(new zolDropDownControl(dialog, kMenuMaxFiles, 0, DialogRect(72, 98, 120, 240)));
  check(kShowPath, kShowPathText, 124, 102, 232);

  Add(AddGroupBox(dialog, -1, DialogRect(0, 128, 236, 178), text(kPreviewBoxText).c_str()));
  check(kFilePreview, kFilePrefsPagePreviewText, 8, 146, 116);
  check(kLastRenderedImg, kLastImageText, 120, 146, 232);
  Add(AddStaticText(dialog, kPreviewStyleLabel, DialogRect(8, 164, 70, 176), text(kStyleLabelText).c_str()));
  Add(new zolDropDownControl(dialog, kPreviewStyle, 0, DialogRect(72, 160, 180, 246)));

  Add(AddGroupBox(dialog, -1, DialogRect(0, 182, 236, 276), ""));
  check(kAutoSave, kAutoSaveText, 8, 190, 232);
  const auto row = [&](std::int32_t before, std::uint32_t beforeText, std::int32_t field, std::int32_t after,
                       std::uint32_t afterText, int top) {
    Add(AddStaticText(dialog, before, DialogRect(16, top + 4, 70, top + 18), text(beforeText).c_str()));
    Add(new zolEditControl(dialog, field, 0, "", DialogRect(72, top, 112, top + 20)));
    Add(AddStaticText(dialog, after, DialogRect(116, top + 4, 232, top + 18), text(afterText).c_str()));
  };
  row(kCommandsBefore, kCommandsBeforeText, kCommands, kCommandsAfter, kCommandsAfterText, 208);
  row(kMinutesBefore, kMinutesBeforeText, kMinutes, kMinutesAfter, kMinutesAfterText, 230);
  row(kMaxTmpBefore, kMaxTmpBeforeText, kMaxTmpFiles, kMaxTmpAfter, kMaxTmpAfterText, 252);

  LoadSettings();
  if (auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kMenuMaxFiles))) {
    list->AddItem(text(kNoFilesText).c_str());
    for (int i = 1; i <= kRecentChoices; ++i) {
      char number[8];
      std::snprintf(number, sizeof number, "%d", i);
      list->AddItem(number);
    }
  }
  if (auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kPreviewStyle)))
    for (std::uint32_t id : kPreviewStyleTexts) list->AddItem(text(id).c_str());
  UpdateControls();
}

bool zolFilePrefsPage::Checked(std::int32_t id) const {
  auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id));
  return box && box->IsChecked() > 0;
}

void zolFilePrefsPage::SetChecked(std::int32_t id, std::int16_t value) {
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(id))) box->SetChecked(value ? 1 : 0);
}

void zolFilePrefsPage::ReadCount(std::int32_t id, std::uint32_t& count) const {
  zolControl* field = FindControlById(id);
  std::uint32_t value = 0;
  if (field && field->GetULong(&value, 1)) count = value;
}

bool zolFilePrefsPage::SelectedIndex(std::int32_t id, std::uint32_t& index) const {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(id));
  std::int32_t at = -1;
  char text[64] = {};
  if (!list || !list->GetSelection(&at, text, sizeof text) || at < 0) return false;
  index = static_cast<std::uint32_t>(at);
  return true;
}

void zolFilePrefsPage::LoadSettings() {
  if (group_) {
    const zolFilePrefsGroup& g = *group_;
    shown_ = {g.NativeOnly,       g.ClearUndoOnSave, g.CompactFile,      g.NetFileSharing,   g.ShowPath,
              g.AutoSave,         g.AcisCheckOnOpen, g.FilePreview,      g.LastRenderedImg,  g.MenuMaxFiles,
              g.AutoSaveCommands, g.AutoSaveMinutes, g.MaxTmpFiles,      g.FilePreviewStyle};
  }
  UpdateControls();
}

void zolFilePrefsPage::SetDefaults() {
  // Compacting is off here although the key's own default is on.
  shown_ = Values{};
  UpdateControls();
}

void zolFilePrefsPage::UpdateControls() {
  zolDialog* dialog = GetDialog();
  if (!dialog) return;
  SetChecked(kNativeOnly, shown_.NativeOnly);
  SetChecked(kClearUndoOnSave, shown_.ClearUndoOnSave);
  SetChecked(kCompactFile, shown_.CompactFile);
  SetChecked(kNetFileSharing, shown_.NetFileSharing);
  SetChecked(kShowPath, shown_.ShowPath);
  SetChecked(kAutoSave, shown_.AutoSave);
  SetChecked(kAcisCheckOnOpen, shown_.AcisCheckOnOpen);
  SetChecked(kLastRenderedImg, shown_.LastRenderedImg);
  // The file preview cannot be had: its box stays off and disabled.
  SetChecked(kFilePreview, 0);
  dialog->EnableControl(kFilePreview, 0);
  dialog->SetControlUnsigned(kCommands, shown_.AutoSaveCommands);
  dialog->SetControlUnsigned(kMinutes, shown_.AutoSaveMinutes);
  dialog->SetControlShort(kMaxTmpFiles, static_cast<int>(shown_.MaxTmpFiles));
  for (const auto& [id, index] : {std::pair{kMenuMaxFiles, shown_.MenuMaxFiles}, {kPreviewStyle, shown_.FilePreviewStyle}})
    if (auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(id)))
      if (!list->SetSelection(static_cast<int>(index))) list->SetSelection(0);
  dialog->EnableControl(kShowPath, shown_.MenuMaxFiles != 0 ? 1 : 0);
  EnableBackupControls();
  EnablePreviewControls();
}

void zolFilePrefsPage::EnableBackupControls() {
  zolDialog* dialog = GetDialog();
  if (!dialog) return;
  const std::int16_t on = Checked(kAutoSave) ? 1 : 0;
  for (std::int32_t id = kCommandsBefore; id <= kMaxTmpAfter; ++id) dialog->EnableControl(id, on);
}

void zolFilePrefsPage::EnablePreviewControls() {
  zolDialog* dialog = GetDialog();
  if (!dialog) return;
  const std::int16_t on = Checked(kFilePreview) ? 1 : 0;
  dialog->EnableControl(kPreviewStyle, on);
  dialog->EnableControl(kLastRenderedImg, on);
}

void zolFilePrefsPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || event->group == kGroupDialog) return;
  switch (controlId) {
    case kMenuMaxFiles: {
      if (event->reason != LIST_SELCHANGE) return;
      std::uint32_t index = 0;
      if (SelectedIndex(kMenuMaxFiles, index) && GetDialog()) GetDialog()->EnableControl(kShowPath, index != 0 ? 1 : 0);
      break;
    }
    case kAutoSave:
      if (event->reason != CHK_CLICKED) return;
      EnableBackupControls();
      break;
    case kFilePreview:
      if (event->reason != CHK_CLICKED) return;
      EnablePreviewControls();
      break;
    case kPreviewStyle:
      if (event->reason != LIST_SELCHANGE) return;
      break;
    case kLastRenderedImg:
      if (event->reason != CHK_CLICKED) return;
      break;
    default:
      return;
  }
  event->handled = 1;
}

void zolFilePrefsPage::SaveSettings() {
  if (!group_) return;
  zolFilePrefsGroup& g = *group_;
  g.NativeOnly = Checked(kNativeOnly) ? 1 : 0;
  g.ClearUndoOnSave = Checked(kClearUndoOnSave) ? 1 : 0;
  g.CompactFile = Checked(kCompactFile) ? 1 : 0;
  g.NetFileSharing = Checked(kNetFileSharing) ? 1 : 0;
  g.ShowPath = Checked(kShowPath) ? 1 : 0;
  g.AutoSave = Checked(kAutoSave) ? 1 : 0;
  g.AcisCheckOnOpen = Checked(kAcisCheckOnOpen) ? 1 : 0;
  g.FilePreview = Checked(kFilePreview) ? 1 : 0;
  g.LastRenderedImg = Checked(kLastRenderedImg) ? 1 : 0;
  ReadCount(kCommands, g.AutoSaveCommands);
  ReadCount(kMinutes, g.AutoSaveMinutes);
  ReadCount(kMaxTmpFiles, g.MaxTmpFiles);
  SelectedIndex(kMenuMaxFiles, g.MenuMaxFiles);
  SelectedIndex(kPreviewStyle, g.FilePreviewStyle);
  zolPrefsCtlPage::SaveSettings();
}

void InstallFilePrefsPage() { RegisterPrefsPage<zolFilePrefsPage, zolFilePrefsGroup>(); }
