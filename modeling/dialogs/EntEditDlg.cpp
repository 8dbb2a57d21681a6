/*
 * Keeps one dialog of tabbed pages in step with the drawing's selection and writes its edits back
 * to the entities. EntEditDlgCommand creates, shows, hides and destroys the dialog held in
 * gDialog; RefreshEntEditDlg hands the selection to LoadSelection, where the pages collect the
 * entries they take and those to be shown get a tab. Apply runs the shown pages' changes inside
 * one undo group, regenerates, then loads the selection again. The tab set is rebuilt at each full
 * load, so the current tab is remembered by name in lastTab, not by position.
 */
#include "dialogs/EntEditDlg.h"
#include "dialogs/EntEditLabelFit.h"

#include <cstdio>
#include <cstring>

#include "base/FileTables.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/MenuState.h"
#include "base/TextCopy.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntTypeName.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/SelectSet.h"
#include "dialogs/DesignExplorer.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntDataEditPage.h"
#include "dialogs/EntEditPageTable.h"
#include "dialogs/EntEditSelection.h"
#include "plat/shell.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogWindows.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEvent.h"
#include "ui/zolTabPgMgrControl.h"
#include "undo/UndoManager.h"
#include "windows/system/ShellGlobals.h"
#include "windows/system/Window.h"

namespace {

constexpr std::uint32_t kTextRegenerateFailed = 1627, kEntEditDlgTextCaption = 1628, kEntEditDlgTextApply = 2159,
                        kTextClose = 2221, kTextEntity = 2333, kTextEntities = 2334, kTextUndoGroup = 2335,
                        kTextNotRegenerated = 6901;
// Names both the dialog's own settings section and the section that holds the startup flag.
constexpr const char* kSection = "Edit Object";
constexpr const char* kEntEditDlgStartupKey = "DisplayAtStartup";
constexpr std::int32_t kEntEditDlgDialogId = 100;
constexpr std::int32_t kEditMenu = 138, kEditMenuItem = 18;
// The dialog's size beyond its smallest layout.
constexpr int kExtraWidth = 50, kExtraHeight = 50;
constexpr std::uint32_t kPlaceNearFrame = 0x10000000;
constexpr int kEntEditDlgNameSize = 64;
// Every page's controls move down by this many pixels once built.
constexpr int kPageShift = 7;

// Created by the first open and kept when hidden, so the pages and the last tab survive a close;
// only command code 0 destroys it.
std::unique_ptr<zolEntEditDlgC> gDialog;
// Disable requests (code -5) not yet matched by an enable (code -4).
int gDisableCount = 0;
InPlaceEntityEditor gInPlaceEditor = nullptr;
EntEditShellHooks gEntEditDlgHooks;

// A minimised dialog still counts as shown; code that cares tests IsMinimised as well.
bool DialogShown() { return gDialog && gDialog->GetSysObj() && gDialog->IsOpened(); }

void SetMenuCheck(bool on) { MenuCheckItem(kEditMenu, kEditMenuItem, on); }

// The shell's menu item and the Edit menu's check are separate, so both are cleared here.
void ClearEntEditMenuCheck() {
  if (gEntEditDlgHooks.setMenuItemShown) gEntEditDlgHooks.setMenuItemShown(false);
  SetMenuCheck(false);
}

std::string Cut(const char* text, int size) { return CutText(text ? text : "", size); }

std::string DefaultName(const EntData* entity) {
  char buffer[kEntEditDlgNameSize + 1] = {};
  entity->GetDefaultName(buffer, sizeof buffer, 0);
  return Cut(buffer, kEntEditDlgNameSize);
}

std::string TypeName(const EntData* entity) {
  char buffer[kEntEditDlgNameSize + 1] = {};
  EntTypeName(entity->Header.Kind, entity->Header.SubType, buffer, sizeof buffer, 0);
  return Cut(buffer, kEntEditDlgNameSize);
}

// A selection entry can outlast its entity's state, so the entity's own selected and deleted flags
// decide.
bool Takes(const EntData* entity) {
  return entity && entity->Header.IsSelected(255) && !entity->Header.IsDeleted(255);
}

}  // namespace

zolEntEditDlgC::zolEntEditDlgC()
    : zolDialog(kEntEditDlgDialogId, LanguageText(kEntEditDlgTextCaption).c_str(),
                DialogRect(0, 0, kExtraWidth + 231, kExtraHeight + 348), kDlgSystemMenu | DialogOwnerFlag(), nullptr,
                kSection) {
  // Without a system window neither tabs nor pages are built; tabs stays null, which is why the
  // methods below test it.
  if (!GetSysObj()) return;
  LoadLayout(kPlaceNearFrame, 0);
  tabs = new zolTabPgMgrControl(this, kTabControl, 0, DialogRect(4, 24, kExtraWidth + 227, kExtraHeight + 314));
  BuildPages();
  AddStaticText(this, kCountText, DialogRect(4, 4, 227, 17), "Entity count info goes here");
  new zolPushBtnControl(
      this, kApplyButton, 1, LanguageText(kEntEditDlgTextApply).c_str(),
      DialogRect(kExtraWidth / 2 + 29, kExtraHeight + 320, kExtraWidth / 2 + 104, kExtraHeight + 343));
  new zolPushBtnControl(this, kCloseButton, 0, LanguageText(kTextClose).c_str(),
                        DialogRect(kExtraWidth / 2 + 127, kExtraHeight + 320, kExtraWidth / 2 + 201,
                                   kExtraHeight + 343));
  SetMenuItem(kEditMenu, kEditMenuItem);
  lastTab.clear();
}

// The tab control holds plain pointers to the pages, so it is emptied before they are destroyed;
// pageOrder and dataPage point into pages and are dropped first too.
zolEntEditDlgC::~zolEntEditDlgC() {
  if (GetSysObj()) SaveLayout();
  RemoveAllTabs();
  // The pages go before the dialog's controls.
  pageOrder.clear();
  dataPage = nullptr;
  pages.clear();
}

// Builds one page per table row. pageKeys and pageRows grow in step with pageOrder, so one index
// serves all three.
void zolEntEditDlgC::BuildPages() {
  int row = 0;
  for (const EntEditPageRow& r : EntEditPageRows()) {
    // Counted before the page is made, so a row that yields no page still uses up its number: if
    // row 2 gives none, pageRows holds 1, 3, 4 and the later pages keep their key names.
    ++row;
    const std::string name = Cut(LanguageText(r.nameText).c_str(), zolCtlPage::kNameSize - 1);
    std::unique_ptr<zolEntEditCtlPage> page = CreateEntEditPage(this, r, name.c_str());
    zolEntEditCtlPage* raw = page.get();
    if (!AddPage(std::move(page))) continue;
    pageKeys.push_back(r.key ? r.key : "");
    pageRows.push_back(row);
    // The cast is unchecked: it relies on the table giving this id only to a zolEntDataEditPage.
    if (r.id == zolEntDataEditPage::kPageId) dataPage = static_cast<zolEntDataEditPage*>(raw);
  }
  // The pages lay their controls out from the tab control's top; the
  // dialog moves them clear of the tabs.
  for (zolEntEditCtlPage* page : pageOrder) {
    page->ShiftControls(kPageShift);
    FitLabelsToTheirTexts(*page);
  }
}

// The raw pointer is stored before the move, since page is null afterwards. pages owns; pageOrder
// is the list the other methods walk.
bool zolEntEditDlgC::AddPage(std::unique_ptr<zolEntEditCtlPage> page) {
  if (!page) return false;
  pageOrder.push_back(page.get());
  pages.push_back(std::move(page));
  return true;
}

// Names a control by its page and its place on it, so that its key doesn't depend on the other
// pages. A page with key "Arc" gives "Arc c3" for its third control; without a key, a page named
// "Solid" from row 4 gives "Solid4 c3". Controls on no page take the base class's name.
std::string zolEntEditDlgC::NextControlKeyName(const zolControl* control, int position) {
  for (std::size_t i = 0; i < pageOrder.size(); ++i) {
    const int at = pageOrder[i]->IndexOf(control);
    // IndexOf counts from 1; 0 means the control isn't on this page.
    if (!at) continue;
    char key[128];
    if (i < pageKeys.size() && !pageKeys[i].empty())
      std::snprintf(key, sizeof key, "%s c%lu", pageKeys[i].c_str(), static_cast<unsigned long>(at));
    else
      std::snprintf(key, sizeof key, "%s%lu c%lu", pageOrder[i]->GetName(),
                    static_cast<unsigned long>(i < pageRows.size() ? pageRows[i] : 0),
                    static_cast<unsigned long>(at));
    return key;
  }
  return zolDialog::NextControlKeyName(control, position);
}

std::vector<zolEntEditCtlPage*> zolEntEditDlgC::TabbedPages() const {
  std::vector<zolEntEditCtlPage*> out;
  if (!tabs) return out;
  for (zolEntEditCtlPage* page : pageOrder)
    if (tabs->Pages().FindPageByName(page->GetName()) && page->IsShownPage()) out.push_back(page);
  return out;
}

void zolEntEditDlgC::RemoveAllTabs() {
  // The pages stay the dialog's: the tab control only shows them.
  if (tabs) tabs->ClearPages();
}

// The entity's name wins over its type name, and either stands between the number and the word: 3
// entities that share only the type "Arc" read "3 Arc" and then the plural word. With both empty,
// just the number and the word remain.
void zolEntEditDlgC::SetCountText(long count, const std::string& name, const std::string& typeName) {
  const std::string word = LanguageText(count == 1 ? kTextEntity : kTextEntities);
  char text[256];
  if (!name.empty() || !typeName.empty())
    std::snprintf(text, sizeof text, "%ld %s %s", count, name.empty() ? typeName.c_str() : name.c_str(),
                  word.c_str());
  else
    std::snprintf(text, sizeof text, "%ld %s", count, word.c_str());
  SetControlText(kCountText, text);
}

void zolEntEditDlgC::LoadSelection(const SelectSet* selection) {
  if (!GetSysObj() || !IsOpened() || !tabs) return;
  // A null selection is the light refresh: the shown pages reread their lists, while tabs,
  // collected entities and entered values stay.
  if (!selection) {
    for (zolEntEditCtlPage* page : pageOrder)
      if (page->IsShownPage()) page->RefreshLists();
    return;
  }
  std::string name, typeName;
  long count = 0;
  // Tabs go first, then the pages forget the earlier selection; without the reset,
  // CollectFromSelection would add to old entities.
  RemoveAllTabs();
  for (zolEntEditCtlPage* page : pageOrder) page->ResetValues();
  const int entries = selection->Count();
  if (!pageOrder.empty() && entries > 0) {
    for (int i = 0; i < entries; ++i) {
      const EntData* picked = selection->SelList()[static_cast<std::size_t>(i)].Entity;
      if (!Takes(picked)) continue;
      const EntData* represents = EntityOfSelectionEntry(selection, i);
      bool collected = false;
      // Each page is offered the entry, even after another took it, because one entity can be
      // edited on several pages.
      for (zolEntEditCtlPage* page : pageOrder)
        if (page->CollectFromSelection(selection, i)) collected = true;
      // Entries that no page collected are left out of the count, so the text tells how many
      // entities the dialog can edit.
      if (!represents || !collected) continue;
      ++count;
      if (count == 1) {
        name = DefaultName(represents);
        typeName = TypeName(represents);
        continue;
      }
      // Names compare with their letter case.
      if (!name.empty() && DefaultName(represents) != name) name.clear();
      if (!typeName.empty() && TypeName(represents) != typeName) typeName.clear();
    }
    for (zolEntEditCtlPage* page : pageOrder)
      if (page->IsShownPage()) tabs->AddPage(page);
    // Stays on the tab the user last had if the new selection still shows that page; otherwise the
    // first tab is taken and remembered.
    if (!tabs->ShowPageByName(lastTab.c_str())) {
      if (zolCtlPage* first = tabs->Pages().FindPage(0)) {
        tabs->ShowPage(first->GetId());
        lastTab = first->GetName();
      }
    }
    // Filled only after all entries are collected, since a field's content can depend on the whole
    // selection.
    for (zolEntEditCtlPage* page : pageOrder)
      if (page->IsShownPage()) page->FillControls();
  }
  SetCountText(count, name, typeName);
  // A first setting from the count alone. UpdateApplyButton then refines it from the current page,
  // but leaves it as it is when lastTab names no tabbed page.
  EnableControl(kApplyButton, count > 0 ? 1 : 0);
  UpdateApplyButton();
}

void zolEntEditDlgC::UpdateApplyButton() {
  if (!tabs) return;
  zolCtlPage* current = tabs->Pages().FindPageByName(lastTab.c_str());
  if (!current) return;
  auto* page = dynamic_cast<zolEntEditCtlPage*>(current);
  EnableControl(kApplyButton, page && page->CanApply() ? 1 : 0);
}

// Applies all shown pages that can apply, not just the current tab, as a single undo step.
// Regeneration runs before the group closes, so that step covers it as well.
void zolEntEditDlgC::Apply() {
  DisableControl(kApplyButton);
  // False without an undo manager or when the group can't begin; kept is then false too, and the
  // failure branch below undoes nothing.
  const bool grouped = gUndo && gUndo->BeginGroup(UndoGroupName(LanguageText(kTextUndoGroup)).c_str(), 1);
  for (zolEntEditCtlPage* page : pageOrder)
    if (page->IsShownPage() && page->CanApply()) page->ApplyChanges();
  EntData* failed = nullptr;
  const bool regenerated = RegenerateOutOfDate(true, &failed);
  if (globals) globals->FeatureTreeRebuildEnabled = 0;
  // An Apply that changed nothing leaves no group: undoing then would take
  // back the user's previous step.
  const bool kept = grouped && gUndo->CloseGroup();
  if (globals) globals->FeatureTreeRebuildEnabled = 1;
  // A failed regeneration with a kept group takes the whole Apply back. Without one there is no
  // step of this Apply to undo, so the message names the entity that failed instead.
  if (!regenerated && kept) {
    MessageBox(kDialogBoxInformation, LanguageText(kTextRegenerateFailed).c_str(),
               LanguageText(kEntEditDlgTextCaption).c_str());
    DoUndoCommand(1);
    gUndo->UpdateUndoMenu(false);
  } else if (!regenerated) {
    // The entity's own name, else the name of its kind.
    char own[kEntEditDlgNameSize + 1] = {};
    // failed may still be null here; own then stays empty and the name ends up empty.
    if (failed) failed->GetName(own, sizeof own);
    std::string name = own[0] ? Cut(own, kEntEditDlgNameSize) : failed ? DefaultName(failed) : std::string();
    std::string text = LanguageText(kTextNotRegenerated);
    // A wording without the place of the name still names the entity.
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
      text.replace(at, 2, name);
    else
      text += ": " + name;
    MessageBox(kDialogBoxInformation, text.c_str(), LanguageText(kEntEditDlgTextCaption).c_str());
  }
  RebuildFeatureTree(0);
  // Loads the values back from the entities, so the pages show what was really stored, also after
  // the undo above.
  RefreshEntEditDlg(0);
  // The values changed: the data-entry bar shows the selected entity again.
  if (const SelectionRefreshHooks refresh = GetSelectionRefreshHooks(); refresh.bindEntryBar) refresh.bindEntryBar();
  if (gEntEditDlgHooks.resetToolCursor) gEntEditDlgHooks.resetToolCursor();
  // The refresh can return before it reaches the button, for instance with no current drawing
  // window, so the disabling at the start is lifted here.
  EnableControl(kApplyButton, 1);
  UpdateApplyButton();
}

// Cases that return are finished here; those that break, such as a button event other than a
// click, go on to the tabbed pages with the events of the pages' own controls.
void zolEntEditDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  switch (controlId) {
    case kApplyButton:
      if (event->reason != BTN_CLICKED) break;
      Apply();
      event->handled = 1;
      return;
    case kCloseButton:
      if (event->reason != BTN_CLICKED) break;
      Close();
      event->handled = 1;
      ClearEntEditMenuCheck();
      return;
    case kEntEditDlgDialogId:
      // A dialog just opened has no current selection loaded, so it is read now.
      if (event->reason == DLG_OPENED) {
        RefreshEntEditDlg(0);
        if (auto* opened = dynamic_cast<zolEventDlg*>(event)) opened->focusSet = 1;
        return;
      }
      if (event->reason == DLG_CLOSEREQ) {
        RemoveAllTabs();
        Close();
        event->handled = 1;
        ClearEntEditMenuCheck();
      }
      // However the dialog goes (its Close button, the menu, the title
      // bar), its pages are hidden with it: what they drew over the drawing
      // window goes too, and no repaint draws it again.
      if (event->reason == DLG_CLOSED) RemoveAllTabs();
      return;
    case kTabControl:
      if (event->reason == TAB_CHANGING) {
        if (auto* changing = dynamic_cast<zolEventTabSet*>(event)) changing->refused = 0;
        return;
      }
      if (event->reason == TAB_CHANGED) {
        char text[kTabTextSize + 1] = {};
        // The tab's text is the page's name, by which LoadSelection and UpdateApplyButton find the
        // page again.
        if (tabs && TabGetCurSelText(tabs->GetSysObj(), text, sizeof text)) lastTab = Cut(text, kTabTextSize);
        UpdateApplyButton();
      }
      return;
    default:
      break;
  }
  if (tabs) tabs->Pages().ForwardEvent(controlId, event);
}

// Single entry point for the dialog's life: -2 toggles, 1 opens, -1 hides, 0 destroys, 99 reopens
// at startup if the saved flag says so, 100 saves that flag, -5 and -4 disable and enable. Other
// codes only bring the menu check up to date. Returns 1 if the dialog is shown afterwards, else
// -1.
short EntEditDlgCommand(short code) {
  const std::string settings = DialogSettingsFilePath();
  auto open = [] {
    if (!gDialog) {
      // The lookup mode is global, so it is switched on only while the dialog is built and set
      // back to 0 at once.
      FILE_SetFolderLookupMode(1);
      gDialog = std::make_unique<zolEntEditDlgC>();
      FILE_SetFolderLookupMode(0);
    }
    if (!gDialog->GetSysObj()) return;
    if (!gDialog->IsOpened())
      gDialog->RunLoop();
    else if (gDialog->IsMinimised())
      gDialog->SetShown(1);
    if (gEntEditDlgHooks.setMenuItemShown) gEntEditDlgHooks.setMenuItemShown(DialogShown());
  };
  auto hide = [] {
    if (gDialog) gDialog->Close();
    if (gEntEditDlgHooks.setMenuItemShown) gEntEditDlgHooks.setMenuItemShown(false);
  };
  switch (code) {
    case -2:
      // A minimised dialog is shown again, as one hidden is.
      if (DialogShown() && !gDialog->IsMinimised())
        hide();
      else if (!EditSelectionInPlace())
        open();
      break;
    case 1:
      // Shown or not, the dialog gives way to the kind's own editor.
      if (!EditSelectionInPlace()) open();
      break;
    case -1:
      hide();
      break;
    case 0:
      gDialog.reset();
      // The count belonged to the destroyed dialog; kept, it would hold back the enabling of the
      // next one.
      gDisableCount = 0;
      break;
    case 99: {
      IniFile file(settings);
      if (file.GetBool(kSection, kEntEditDlgStartupKey, false)) {
        ToolChanged = 1;
        open();
      }
      break;
    }
    case 100: {
      IniFile file(settings);
      file.SetBool(kSection, kEntEditDlgStartupKey, DialogShown());
      break;
    }
    // Disabling nests: after -5, -5, -4 the count is 1 and the dialog stays disabled; the second
    // -4 brings it to 0 and enables it. A -4 too many beeps and leaves the count at 0.
    case -5:
      if (!gDialog) break;
      ++gDisableCount;
      gDialog->SetEnabled(0);
      break;
    case -4:
      if (!gDialog) break;
      if (gDisableCount == 0)
        plat::Beep();
      else
        --gDisableCount;
      if (gDisableCount == 0) gDialog->SetEnabled(1);
      break;
    default:
      break;
  }
  const bool shown = DialogShown();
  SetMenuCheck(shown);
  return shown ? 1 : -1;
}

// A nonzero flag asks for the light refresh of the lists, zero for a full load of the selection.
// Does nothing while the dialog is hidden or no drawing window is current.
void RefreshEntEditDlg(short flag) {
  if (!DialogShown()) return;
  // An empty set is first refilled from the entities' selected flags, so a selection held only
  // there still reaches the pages.
  if (gSelect && gSelect->Count() == 0) gSelect->RebuildFromFlags();
  if (!globals || globals->CurDrawWindow == -1) return;
  gDialog->LoadSelection(flag ? nullptr : gSelect);
  Window::SetDrawPort(globals->CurDrawWindow, 0);
}

// Uncollapses the dialog in either case; a nonzero flag then fits it into the work area, zero
// closes it.
void ReshowEntEditDlg(short flag) {
  if (!gDialog) return;
  gDialog->SetCollapseModes(0, 0);
  gDialog->Uncollapse();
  if (flag)
    FitWindowInWorkArea(gDialog.get());
  else
    gDialog->Close();
}

void AddEntEditLinePatternItem(const char* text) {
  if (gDialog && gDialog->DataPage()) gDialog->DataPage()->AddLinePatternItem(text);
}

bool IsEntEditDlgOpen() { return DialogShown(); }

// Null until the first open and again after code 0; the dialog stays owned here.
zolEntEditDlgC* GetEntEditDlg() { return gDialog.get(); }

void SetInPlaceEntityEditor(InPlaceEntityEditor editor) { gInPlaceEditor = editor; }

// Offers a lone selected entity to the installed editor. True means the editor took it and the
// selection was cleared, so callers must not open the dialog; with no editor, or with none or
// several selected, it returns false.
bool EditSelectionInPlace() {
  if (!gInPlaceEditor || !gSelect || gSelect->Count() != 1) return false;
  if (!gInPlaceEditor(gSelect->SelList()[0].Entity)) return false;
  gSelect->DeselectAll(1);
  return true;
}

void SetEntEditShellHooks(const EntEditShellHooks& hooks) { gEntEditDlgHooks = hooks; }

const EntEditShellHooks& GetEntEditShellHooks() { return gEntEditDlgHooks; }
