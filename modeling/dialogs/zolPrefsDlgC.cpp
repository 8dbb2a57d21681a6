/*
 * Runs the preferences dialog, whose pages are made by the manager's groups when it opens and are
 * handled together through pages_. OK and Apply save all pages, Cancel and closing revert them,
 * and the factory reset saves at once after a question. Saving holds the settings files open and
 * ends with a redraw of the current view. InstallPreferencesDialog registers the runner, the
 * redraw hooks and the pages, and has to be called before the dialog is opened.
 */
#include "dialogs/zolPrefsDlgC.h"

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/zolColorPrefsPage.h"
#include "dialogs/zolCopyingPrefsPage.h"
#include "dialogs/zolDCMPrefsPage.h"
#include "dialogs/zolDraftAsstPrefsPage.h"
#include "dialogs/zolDisplayPrefsPage.h"
#include "dialogs/zolFilePrefsPage.h"
#include "dialogs/zolGeneralPrefsPage.h"
#include "dialogs/zolGridPrefsPage.h"
#include "dialogs/zolSelectPrefsPage.h"
#include "dialogs/zolFileAssocPrefsPage.h"
#include "dialogs/zolLocalPrefsPage.h"
#include "dialogs/zolPathesPrefsPage.h"
#include "dialogs/zolMousePrefsPage.h"
#include "dialogs/zolUnitPrefsPage.h"
#include "dialogs/zolSkinPrefsPage.h"
#include "dialogs/zolPrefsCtlPage.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/SheetViews.h"
#include "display/view/ShadedRenderOptions.h"
#include "display/view/View.h"
#include "math/gl/GLState.h"
#include "preferences/PrefsMgr.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEvent.h"
#include "plat/window.h"
#include "ui/zolListControl.h"
#include "windows/system/Window.h"

namespace {

constexpr std::uint32_t kPrefsDlgTitleText = 2589, kListBoxText = 2590, kPageBoxText = 2591, kRevertPageText = 2592,
                        kRevertAllText = 2593, kFactoryText = 2594, kFactoryQuestionText = 2595, kPrefsDlgOkText = 128,
                        kPrefsDlgApplyText = 2159;
constexpr const char* kPrefsDlgDialogName = "Preferences";

bool AskBeforeFactoryReset() {
  return ShowMessageBox(kMessageBoxQuestion, LanguageText(kFactoryQuestionText).c_str(),
                        LanguageText(kPrefsDlgTitleText).c_str());
}

bool (*gFactoryQuestion)() = AskBeforeFactoryReset;

void WindowColorsChanged(const RGBColor*) { RedrawPrefsView(); }

// Handles on the files every group and the dialog's settings are saved to,
// held while the pages save: each file is then written once, when the last
// handle goes, and not once for each page and its version stamp.
std::vector<std::unique_ptr<IniFile>> HoldSavedFiles(const PrefsMgr* manager, const std::string& settings) {
  // A set, so groups that share a file get one handle between them. Empty names are skipped, and
  // the caller must keep the result alive until the last save is done.
  std::set<std::string> paths{settings};
  if (manager)
    manager->ForEachGroup([&paths](zolPrefsGroup* group) {
      paths.insert(group->GetIniFileName());
      return true;
    });
  std::vector<std::unique_ptr<IniFile>> held;
  for (const std::string& path : paths)
    if (!path.empty()) held.push_back(std::make_unique<IniFile>(path));
  return held;
}

int RunPrefsDialog(PrefsMgr* manager) {
  std::int16_t result = 0;
  {
    // The inner scope destroys the dialog, and with it saves the layout, before the view is
    // redrawn.
    zolPrefsDlgC dialog(manager);
    if (!dialog.GetSysObj()) return 0;
    result = dialog.RunLoop();
  }
  // What was applied shows in the window the dialog covered.
  RedrawPrefsView();
  return result;
}

}  // namespace

void RedrawPrefsView() {
  // The current drawing window is made the target first; a negative CurDrawWindow means there is
  // none to set.
  if (globals && globals->CurDrawWindow >= 0) Window::SetDrawPort(globals->CurDrawWindow, 0);
  if (ViewClass* view = WindowView()) view->RedrawInMode(CurrentDisplayMode(), 1, 1, nullptr);
}

// Null brings back the message box, so FactoryReset can call the pointer without a test.
void SetPrefsFactoryResetQuestion(bool (*ask)()) { gFactoryQuestion = ask ? ask : AskBeforeFactoryReset; }

zolPrefsDlgC::zolPrefsDlgC(PrefsMgr* manager)
    : zolDialog(kIdDialog, LanguageText(kPrefsDlgTitleText).c_str(), DialogRect(50, 50, 540, 380),
                kDlgModal | DialogOwnerFlag(), nullptr, kPrefsDlgDialogName),
      manager_(manager) {
  // Without a window pages_ stays null, which is why the other methods test it.
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);
  AddGroupBox(this, kListBox, DialogRect(3, 3, 129, 327), LanguageText(kListBoxText).c_str());
  // The first rectangle holds the list of page names, the second the page area; each lies inside
  // the group box built next to it, the page area at 139 to 375 within 133 to 381.
  pages_ = new zolListPgMgrControl(this, kPageList, 0, DialogRect(7, 20, 125, 323), DialogRect(139, 19, 375, 324));
  AddGroupBox(this, kPageBox, DialogRect(133, 3, 381, 327), LanguageText(kPageBoxText).c_str());
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kPrefsDlgOkText).c_str(), DialogRect(387, 11, 487, 34));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(387, 42, 487, 65));
  new zolPushBtnControl(this, kIdApply, 0, LanguageText(kPrefsDlgApplyText).c_str(), DialogRect(387, 83, 487, 106));
  new zolPushBtnControl(this, kRevertPage, 0, LanguageText(kRevertPageText).c_str(), DialogRect(387, 242, 487, 265));
  new zolPushBtnControl(this, kRevertAll, 0, LanguageText(kRevertAllText).c_str(), DialogRect(387, 273, 487, 296));
  new zolPushBtnControl(this, kFactory, 0, LanguageText(kFactoryText).c_str(), DialogRect(387, 304, 487, 327));
}

zolPrefsDlgC::~zolPrefsDlgC() {
  if (sysObj) SaveLayout();
}

std::string zolPrefsDlgC::SettingsPath() const { return DialogSettingsFilePath(); }

std::string zolPrefsDlgC::SettingsSection() {
  const char* name = GetIniSectionName();
  return name ? name : kPrefsDlgDialogName;
}

void zolPrefsDlgC::OpenPages() {
  // A second open event must not create every page again.
  if (opened_ || !pages_) return;
  opened_ = true;
  if (manager_)
    manager_->ForEachGroup([this](zolPrefsGroup* group) {
      group->CreatePage(this, pages_);
      return true;
    });
  char last[64] = {};
  const IniFile settings(SettingsPath(), false);
  settings.GetString(SettingsSection().c_str(), kLastGroupKey, "", last, sizeof last);
  // The page shown last time is looked up by name. When none was stored, or no page has that name
  // now, the first in the list is shown.
  if (!*last || !pages_->SelectPageByName(last)) {
    char first[129] = {};
    if (pages_->GetItemText(0, first, sizeof first)) pages_->SelectPageByName(first);
  }
  // Comes after the loop so that every page exists when the values are restored.
  pages_->RestoreAll();
}

void zolPrefsDlgC::RememberShownPage() {
  char shown[65] = {};
  if (!pages_ || !pages_->GetSelectedText(shown, sizeof shown)) return;
  IniFile settings(SettingsPath());
  settings.SetString(SettingsSection().c_str(), kLastGroupKey, shown);
}

void zolPrefsDlgC::ApplyPages() {
  if (!pages_) return;
  {
    const auto held = HoldSavedFiles(manager_, SettingsPath());
    pages_->SaveAll();
    // Done while the files are still held, so the page name goes out with the same single write as
    // the settings. The redraw waits until the handles are gone.
    RememberShownPage();
  }
  RedrawPrefsView();
}

void zolPrefsDlgC::FactoryReset() {
  // The reset writes every group's file at once, which Cancel cannot undo.
  if (!pages_ || !gFactoryQuestion()) return;
  {
    const auto held = HoldSavedFiles(manager_, SettingsPath());
    // The order matters: the groups take the factory values, Revert brings them into the pages,
    // and SaveAll writes them. Saving before the revert would hand the pages' old copies back to
    // the groups.
    if (manager_) manager_->Load(2, zolPrefsGroup::kFactoryFile);
    pages_->Revert(1);
    pages_->SaveAll();
    RememberShownPage();
  }
  RedrawPrefsView();
}

void zolPrefsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (controlId == kIdDialog || event->group == kGroupDialog) {
    if (event->reason == DLG_OPENED) {
      if (!pages_) {
        EndDialog(0);
        return;
      }
      OpenPages();
    } else if (event->reason == DLG_CLOSEREQ) {
      // Closing counts as Cancel: the pages give up their edits before the run ends with 0.
      if (pages_) pages_->Revert(1);
      EndDialog(0);
      event->handled = 1;
    } else if (pages_ && event->reason == DLG_PAINT) {
      pages_->HandleEventFor(controlId, event);
    }
    return;
  }
  // The dialog's own buttons act on a click only; their other events return without being marked
  // as handled.
  const bool push = event->reason == BTN_CLICKED;
  switch (controlId) {
    case kIdOk:
      if (!push) return;
      ApplyPages();
      EndDialog(1);
      break;
    case kIdApply:
      if (!push) return;
      ApplyPages();
      break;
    case kIdCancel:
      if (!push) return;
      if (pages_) pages_->Revert(1);
      EndDialog(0);
      break;
    case kRevertPage:
    case kRevertAll:
      if (!push) return;
      // 1 reverts all pages, 0 only the one shown.
      if (pages_) pages_->Revert(controlId == kRevertAll ? 1 : 0);
      break;
    case kFactory:
      if (!push) return;
      FactoryReset();
      break;
    default:
      // Any other id is left to the pages. Returning here skips the line that marks the event as
      // handled, so that is up to them.
      if (pages_) pages_->HandleEventFor(controlId, event);
      return;
  }
  event->handled = 1;
}

// A control on a page is named by its page and its place there: place 3 on a page called Grid
// gives "Grid c3", so controls added to one page do not shift the names on another. Place 0 and
// controls on no page use the base's name.
std::string zolPrefsDlgC::NextControlKeyName(const zolControl* control, int position) {
  int place = 0;
  if (pages_)
    if (const zolCtlPage* page = pages_->Pages().FindPageOfControl(control, &place); page && place > 0) {
      char key[128];
      std::snprintf(key, sizeof key, "%s c%lu", page->GetName(), static_cast<unsigned long>(place));
      return key;
    }
  return zolDialog::NextControlKeyName(control, position);
}

void InstallPreferencesDialog() {
  SetPrefsDialogRunner(RunPrefsDialog);
  // Colour changes and the grid hook below both lead to RedrawPrefsView, so the preferences code
  // can refresh the drawing without knowing this dialog.
  SetColorPrefsWindowHook(WindowColorsChanged);
  InstallColorPrefsPage();
  InstallDisplayPrefsPage();
  InstallFilePrefsPage();
  InstallGeneralPrefsPage();
  InstallGridPrefsPage();
  InstallSelectPrefsPage();
  SetGridRedrawHook(RedrawPrefsView);
  SetSelectionAlphaHook(GL_GetSPTransparencyAlpha);
  InstallLocalPrefsPage();
  InstallFileAssocPrefsPage();
  InstallPathesPrefsPage();
  InstallUnitPrefsPage();
  InstallMousePrefsPage();
  InstallCopyingPrefsPage();
  InstallDCMPrefsPage();
  InstallDraftAsstPrefsPage();
  InstallSkinPrefsPage();
}
