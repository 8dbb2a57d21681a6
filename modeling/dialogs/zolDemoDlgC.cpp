#include "dialogs/zolDemoDlgC.h"

#include <algorithm>

#include "base/FileTables.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "dialogs/DemoFiles.h"
#include "dialogs/DialogConstants.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "windows/system/Journal.h"
#include "windows/system/JournalTexts.h"

namespace {

constexpr const char* kDemoDlgSettingsName = "Demo";

DemoDlgAnswerer gDemoDlgAnswerer;
std::string gDemoFolder;

std::string DemoFolder() {
  std::string folder = gDemoFolder.empty() ? std::string(FILE_GetJournalDemosFolder()) : gDemoFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

void Play(int edition, bool fastReplay, const std::string& name) {
  if (name.empty()) return;
  JournalPlaybackDelay = fastReplay ? 0 : 1;
  const std::string folder = DemoResolveFolder(edition, name, DemoFolder());
  switch (DemoFileKind(name)) {
    case DemoKind::Journal:
      JournalPlayFile(name, folder);
      break;
    case DemoKind::Movie:
      PlayMovieFile(name, folder);
      break;
    case DemoKind::None:
      break;
  }
}

}  // namespace

zolDemoDlgC::zolDemoDlgC()
    : zolDialog(kIdDialog, LanguageText(kDemoTitleText).c_str(), DialogRect(300, 131, 600, 310),
                kDlgModal | DialogOwnerFlag(), nullptr, kDemoDlgSettingsName) {
  if (!sysObj) return;
  AddGroupBox(this, kFilesGroup, DialogRect(4, 1, 142, 186), LanguageText(kDemoFilesText).c_str());
  list_ = new zolListControl(this, kList, 0, DialogRect(8, 17, 138, 172));
  AddGroupBox(this, kProductsGroup, DialogRect(158, 1, 265, 86), LanguageText(kDemoProductsText).c_str());
  for (int i = 0; i < kDemoEditions; ++i)
    new zolRadioBtnControl(this, kFirstEdition + i, 0, LanguageText(kDemoEditionText + static_cast<std::uint32_t>(i)).c_str(),
                           DialogRect(168, 22 + 23 * i, 260, 38 + 23 * i));
  new zolCheckBtnControl(this, kFastReplay, 0, LanguageText(kDemoFastReplayText).c_str(), DialogRect(168, 91, 260, 108),
                         nullptr);
  new zolPushBtnControl(this, kIdOk, 0, LanguageText(kDemoRunText).c_str(), DialogRect(185, 116, 240, 139));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(185, 147, 240, 169));
  if (zolControl* first = FindControlById(kFirstEdition)) first->SetRadioCheck(1);
}

zolDemoDlgC::~zolDemoDlgC() = default;

void zolDemoDlgC::FillList() {
  demoFolder = DemoFolder();
  files = ListDemoFiles(demoFolder, edition);
  if (!list_) return;
  list_->Clear();
  for (const std::string& name : files) list_->AddItem(name.c_str());
  if (!files.empty()) list_->SetSelection(0);
}

void zolDemoDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == DLG_OPENED && controlId == kIdDialog) {
    FillList();
  } else if (event->reason == RADIO_CLICKED && controlId >= kFirstEdition && controlId < kFirstEdition + kDemoEditions) {
    edition = controlId - kFirstEdition + 1;
    FillList();
  } else if (event->reason == BTN_CLICKED && controlId == kIdCancel) {
    EndDialog(0);
  } else if (event->reason == BTN_CLICKED && controlId == kIdOk) {
    if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kFastReplay))) fastReplay = box->IsChecked();
    char name[256] = {};
    if (list_ && list_->GetSelectedText(name, sizeof name)) chosenName = name;
    EndDialog(1);
  } else if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    EndDialog(0);
  }
}

void SetDemoDlgAnswerer(DemoDlgAnswerer answerer) { gDemoDlgAnswerer = std::move(answerer); }

void SetDemoFolder(const std::string& folder) { gDemoFolder = folder; }

void RunDemoDialog() {
  if (gDemoDlgAnswerer) {
    DemoChoice choice;
    choice.listed = ListDemoFiles(DemoFolder(), choice.edition);
    const std::int16_t result = gDemoDlgAnswerer(choice);
    // Only a listed name of the chosen edition is played.
    const std::vector<std::string> listed = ListDemoFiles(DemoFolder(), choice.edition);
    if (result == 1 && std::find(listed.begin(), listed.end(), choice.name) != listed.end())
      Play(choice.edition, choice.fastReplay, choice.name);
    return;
  }
  zolDemoDlgC dialog;
  if (!dialog.GetSysObj()) {
    Log::Warning("The demo dialog is not available.");
    return;
  }
  if (dialog.RunLoop() == 1 && !dialog.files.empty()) Play(dialog.edition, dialog.fastReplay != 0, dialog.chosenName);
}
