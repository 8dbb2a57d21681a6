#include "dialogs/zolPathesPrefsPage.h"

#include <cstdio>
#include <utility>

#include "base/FolderList.h"
#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/ShellFolders.h"
#include "base/winfutls.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "windows/system/ShellServices.h"

namespace {

constexpr std::uint32_t kRootText = 5557, kNetworkText = 5558, kPathesPrefsPageCustomText = 5559, kAllUsersText = 5560,
                        kUserText = 5561, kCopy1Text = 5563, kCopy2Text = 5564, kCopy3Text = 5565, kCopyText = 5566,
                        kPathesPrefsPageReplaceText = 5567, kBrowseText = 5332;
constexpr std::uint32_t kSameFolderText = 5575, kNoSourceText = 5570, kNoTargetText = 5571, kOneFileText = 5572,
                        kFilesText = 5573, kNothingText = 5574, kDoneTitle = 2985, kNothingTitle = 3986;
constexpr int kPathesPrefsPageErrorStyle = 1;

// The render library, in the order it is copied.
struct FolderSet {
  FolderID folder;
  const char* sub;
};
constexpr FolderSet kLibrary[] = {{12, ""},    {11, ""}, {11, "twk/"}, {29, ""},    {34, ""}, {13, ""},    {13, "twk"},
                                  {14, ""},    {14, "twk"}, {15, ""},  {15, "twk"}, {16, ""}, {16, "twk"}};

std::function<std::string()> gBrowse;
std::function<bool(const std::string&)> gOpen;

}  // namespace

void zolPathesPrefsPage::SetFolderServices(std::function<std::string()> browse,
                                            std::function<bool(const std::string&)> open) {
  gBrowse = std::move(browse);
  gOpen = std::move(open);
}

std::string zolPathesPrefsPage::ProgramRoot() {
  std::string folder = GetExeFolder();
  if (!folder.empty()) folder.pop_back();
  const std::size_t slash = folder.find_last_of('/');
  return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

zolPathesPrefsPage::zolPathesPrefsPage(zolPathesPrefsGroup* group, zolDialog* dialog)
    : zolPrefsCtlPage(group, dialog, 0), group_(group) {
  const auto text = [](std::uint32_t id) { return LanguageText(id); };
  // The page area is 236 units wide: a label column, the folders, their buttons.
  const auto label = [&](std::int32_t id, std::uint32_t caption, int top) {
    Add(AddStaticText(dialog, id, DialogRect(4, top + 4, 70, top + 18), text(caption).c_str()));
  };
  const auto edit = [&](std::int32_t id, int top) {
    Add(new zolEditControl(dialog, id, 0, "", DialogRect(78, top, 194, top + 20)));
  };
  const auto button = [&](std::int32_t id, const std::string& caption, int left, int top, int right) {
    Add(new zolPushBtnControl(dialog, id, 0, caption.c_str(), DialogRect(left, top, right, top + 20)));
  };
  const auto radio = [&](std::int32_t id, std::uint32_t caption, int top) {
    // The first of the two starts their group: the page's radios are theirs alone.
    const std::uint32_t flags = id == kNetworkRadio ? kCtlGroup : 0;
    Add(new zolRadioBtnControl(dialog, id, flags, text(caption).c_str(), DialogRect(4, top + 4, 76, top + 18)));
  };
  label(kRootLabel, kRootText, 2);
  edit(kRoot, 2);
  button(kOpenRoot, "Open", 198, 2, 236);
  radio(kNetworkRadio, kNetworkText, 26);
  edit(kNetwork, 26);
  radio(kCustomRadio, kPathesPrefsPageCustomText, 50);
  edit(kCustom, 50);
  button(kOpenCustom, "Open", 198, 50, 236);
  button(kBrowse, text(kBrowseText), 78, 74, 156);
  label(kAllUsersLabel, kAllUsersText, 98);
  edit(kAllUsers, 98);
  button(kOpenAllUsers, "Open", 198, 98, 236);
  label(kUserLabel, kUserText, 122);
  edit(kUser, 122);
  button(kOpenUser, "Open", 198, 122, 236);
  Add(AddGroupBox(dialog, -1, DialogRect(0, 148, 236, 236), ""));
  Add(AddStaticText(dialog, kCopyLabel1, DialogRect(6, 162, 52, 176), text(kCopy1Text).c_str()));
  auto* source = Add(new zolDropDownControl(dialog, kSource, 0, DialogRect(54, 158, 126, 220)));
  Add(AddStaticText(dialog, kCopyLabel2, DialogRect(130, 162, 146, 176), text(kCopy2Text).c_str()));
  auto* target = Add(new zolDropDownControl(dialog, kTarget, 0, DialogRect(148, 158, 230, 220)));
  Add(AddStaticText(dialog, kCopyLabel3, DialogRect(6, 190, 110, 204), text(kCopy3Text).c_str()));
  button(kCopy, text(kCopyText), 148, 186, 230);
  Add(new zolCheckBtnControl(dialog, kReplace, 0, text(kPathesPrefsPageReplaceText).c_str(),
                             DialogRect(6, 212, 230, 226), nullptr));

  if (auto* radio = FindControlById(kNetworkRadio)) radio->SetRadioCheck(1);
  if (auto* radio = FindControlById(kCustomRadio)) radio->SetRadioCheck(0);
  SetChecked(kReplace, false);
  source->AddItem("User");
  source->AddItem("All Users");
  target->AddItem("All Users");
  target->AddItem("Network");
  LoadSettings();
  if (dialog) {
    dialog->SetControlText(kNetwork, GetNetworkFolder().c_str());
    dialog->SetControlText(kAllUsers, GetCommonAppDataFolder().c_str());
    dialog->SetControlText(kUser, GetUserAppDataFolder().c_str());
    dialog->SetControlText(kRoot, ProgramRoot().c_str());
  }
  UpdateFromControls();
}

bool zolPathesPrefsPage::Checked(std::int32_t id) const {
  zolControl* control = FindControlById(id);
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(control)) return box->IsChecked() > 0;
  return control && control->GetRadioCheck() != 0;
}

void zolPathesPrefsPage::SetChecked(std::int32_t id, bool on) {
  zolControl* control = FindControlById(id);
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(control)) {
    box->SetChecked(on ? 1 : 0);
  } else if (control) {
    control->SetRadioCheck(on ? 1 : 0);
  }
}

std::string zolPathesPrefsPage::Text(std::int32_t id) const {
  char text[zolPathesData::kMaxText + 2] = {};
  if (GetDialog()) GetDialog()->GetControlText(id, text, sizeof text);
  return text;
}

std::int32_t zolPathesPrefsPage::Selected(std::int32_t id) const {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(id));
  std::int32_t at = -1;
  char text[64] = {};
  if (!list || !list->GetSelection(&at, text, sizeof text)) return -1;
  return at;
}

void zolPathesPrefsPage::UpdateFromControls() {
  zolDialog* dialog = GetDialog();
  if (!dialog) return;
  for (std::int32_t id : {kRoot, kNetwork, kCustom, kAllUsers, kUser, kBrowse}) dialog->EnableControl(id, 0);
  dialog->EnableControl(kOpenRoot, 1);
  dialog->EnableControl(kOpenCustom, 0);
  dialog->EnableControl(kOpenAllUsers, 1);
  dialog->EnableControl(kOpenUser, 1);
  shown_.CustomIsChecked = Checked(kCustomRadio);
  shown_.NetworkIsChecked = Checked(kNetworkRadio);
  shown_.ReplaceIsChecked = Checked(kReplace);
  if (shown_.CustomIsChecked) {
    dialog->EnableControl(kCustom, 1);
    dialog->EnableControl(kBrowse, 1);
    dialog->EnableControl(kOpenRoot, 0);
    dialog->EnableControl(kOpenCustom, 1);
  }
  shown_.programRoot = Text(kRoot);
  shown_.networkFolder = Text(kNetwork);
  shown_.Custom = Text(kCustom);
  if (!shown_.Custom.empty() && shown_.Custom.back() != '/') {
    shown_.Custom += '/';
    dialog->SetControlText(kCustom, shown_.Custom.c_str());
    shown_.Custom = Text(kCustom);
  }
  shown_.allUsersFolder = Text(kAllUsers);
  shown_.userFolder = Text(kUser);
  shown_.CurItemIndexFirstCB = Selected(kSource);
  shown_.CurItemIndexSecondCB = Selected(kTarget);
}

void zolPathesPrefsPage::LoadSettings() {
  if (!group_) return;
  const zolPathesPrefsGroup& g = *group_;
  shown_.Custom = g.Custom;
  shown_.NetworkIsChecked = g.NetworkIsChecked;
  shown_.CustomIsChecked = g.CustomIsChecked;
  shown_.ReplaceIsChecked = g.ReplaceIsChecked;
  shown_.CurItemIndexFirstCB = g.CurItemIndexFirstCB;
  shown_.CurItemIndexSecondCB = g.CurItemIndexSecondCB;
  SetChecked(kNetworkRadio, shown_.NetworkIsChecked);
  SetChecked(kCustomRadio, shown_.CustomIsChecked);
  SetChecked(kReplace, shown_.ReplaceIsChecked);
  if (GetDialog()) GetDialog()->SetControlText(kCustom, shown_.Custom.c_str());
  // An index outside the two items selects nothing.
  for (const auto& [id, index] : {std::pair{kSource, shown_.CurItemIndexFirstCB}, {kTarget, shown_.CurItemIndexSecondCB}})
    if (auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(id)))
      list->SetSelection(index >= 0 && index <= 1 ? index : -1);
  UpdateFromControls();
}

void zolPathesPrefsPage::SaveSettings() {
  if (!group_) return;
  UpdateFromControls();
  zolPathesPrefsGroup& g = *group_;
  g.Custom = shown_.Custom;
  g.NetworkIsChecked = shown_.NetworkIsChecked;
  g.CustomIsChecked = shown_.CustomIsChecked;
  g.ReplaceIsChecked = shown_.ReplaceIsChecked;
  g.CurItemIndexFirstCB = shown_.CurItemIndexFirstCB;
  g.CurItemIndexSecondCB = shown_.CurItemIndexSecondCB;
  zolPrefsCtlPage::SaveSettings();
}

void zolPathesPrefsPage::Open(const std::string& folder) {
  if (gOpen) {
    gOpen(folder);
  } else {
    OpenFolderWindow(folder.c_str());
  }
}

int zolPathesPrefsPage::CopyLibrary() {
  UpdateFromControls();
  const std::int32_t first = shown_.CurItemIndexFirstCB, second = shown_.CurItemIndexSecondCB;
  const unsigned sourceBits = first == 0 ? kSearchUserData : kSearchCommonData;
  const std::string sourceText = first == 0 ? shown_.userFolder : first == 1 ? shown_.allUsersFolder : "";
  const unsigned targetBits = second == 0 ? kSearchCommonData : kSearchCustomData;
  std::string targetText;
  if (second == 0) {
    targetText = shown_.allUsersFolder;
  } else if (second == 1) {
    targetText = shown_.NetworkIsChecked ? shown_.networkFolder : shown_.CustomIsChecked ? shown_.Custom : "";
  }
  bool refused = false;
  const auto error = [&](std::uint32_t id) {
    RunMessageBoxDlg(LanguageText(id).c_str(), "Error", kPathesPrefsPageErrorStyle);
    refused = true;
  };
  if (sourceText == targetText) error(kSameFolderText);
  if (sourceText.empty()) error(kNoSourceText);
  if (targetText.empty() || !SetCurrentFolderChecked(targetText)) error(kNoTargetText);
  if (refused) {
    LoadSettings();
    return -1;
  }
  SaveSettings();
  int total = 0;
  // The folder lists make a location's library folders when they list it, so
  // that a fresh location takes the first file.
  for (const FolderSet& set : kLibrary) {
    const zolFolder source(set.folder, set.sub, "", 1, sourceBits);
    const zolFolder target(set.folder, set.sub, "", 1, targetBits);
    if (FILE_CopyFolderFiles(source, target, shown_.ReplaceIsChecked, total) != 0) return -1;
  }
  if (total == 0) {
    RunMessageBoxDlg(LanguageText(kNothingText).c_str(), LanguageText(kNothingTitle).c_str(),
                     kPathesPrefsPageErrorStyle);
  } else {
    char count[16];
    std::snprintf(count, sizeof count, "%d", total);
    const std::string text = std::string(count) + " " + LanguageText(total > 1 ? kFilesText : kOneFileText);
    RunMessageBoxDlg(text.c_str(), LanguageText(kDoneTitle).c_str(), kPathesPrefsPageErrorStyle);
  }
  return total;
}

void zolPathesPrefsPage::HandleEvent(std::int32_t controlId, zolEvent* event) {
  zolDialog* dialog = GetDialog();
  if (!event || !dialog || event->group == kGroupDialog) return;
  switch (controlId) {
    case kNetworkRadio:
    case kCustomRadio:
      if (event->reason != RADIO_CLICKED) return;
      SetChecked(controlId == kNetworkRadio ? kCustomRadio : kNetworkRadio, false);
      SetChecked(controlId, true);
      UpdateFromControls();
      break;
    case kSource:
    case kTarget:
      if (event->reason != LIST_SELCHANGE) return;
      UpdateFromControls();
      break;
    case kCopy:
      if (event->reason != BTN_CLICKED) return;
      dialog->EnableControl(kCopy, 0);
      event->handled = 1;
      CopyLibrary();
      dialog->EnableControl(kCopy, 1);
      return;
    case kBrowse: {
      if (event->reason != BTN_CLICKED) return;
      const std::string chosen = gBrowse ? gBrowse() : BrowseForFolder(dialog->GetSysObj());
      // A cancelled browser keeps the folder shown.
      if (!chosen.empty()) dialog->SetControlText(kCustom, chosen.c_str());
      UpdateFromControls();
      break;
    }
    case kOpenRoot:
    case kOpenCustom:
    case kOpenAllUsers:
    case kOpenUser:
      if (event->reason != BTN_CLICKED) return;
      Open(controlId == kOpenRoot       ? ProgramRoot()
           : controlId == kOpenCustom   ? shown_.Custom
           : controlId == kOpenAllUsers ? GetCommonAppDataFolder()
                                        : GetUserAppDataFolder());
      break;
    default:
      return;
  }
  event->handled = 1;
}

void InstallPathesPrefsPage() { RegisterPrefsPage<zolPathesPrefsPage, zolPathesPrefsGroup>(); }
