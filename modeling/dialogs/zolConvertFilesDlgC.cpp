/*
 * Lets the user pair an input filter with an output filter and runs a conversion with them. Four
 * filter lists, described by one table of roles, feed four list controls on two tab sets; Activate
 * turns a list's selection into the side's current filter and shows that filter's options page.
 * Open fills the lists and restores the remembered choices, DoDialog routes later events, and
 * Accept commits the options, saves the settings and calls RunConversion. The current filters are
 * plain pointers into the owned lists, so they are valid only while those lists keep their
 * entries.
 */
#include "dialogs/zolConvertFilesDlgC.h"

#include <algorithm>
#include <map>
#include <utility>

#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/msglog.h"
#include "dialogs/ConversionRun.h"
#include "dialogs/DialogConstants.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"
#include "ui/zolListControl.h"
#include "ui/zolTabPgMgrControl.h"

namespace {

constexpr const char* kConvertFilesDlgSection = "Convert";
constexpr std::size_t kKeptText = 32;

constexpr std::uint32_t kConvertFilesDlgTitleText = 5343, kInputTypesText = 5344, kInputOptionsText = 5345,
                        kOutputTypesText = 5346, kOutputOptionsText = 5347, kLineEndsText = 2698, kNoOptionsText = 2699,
                        kFirstLineEndText = 2702, kFolderText = 5579, kConvertFilesDlgOkText = 128,
                        kFormatsTabText = 5487, kApplicationsTabText = 5488;
// Index of the "\r\n" entry among the three line-end items, which Open selects each time the
// dialog opens.
constexpr int kCrLfItem = 1;
constexpr std::uint32_t kListFlags = 0x10000000, kCheckFlags = 0x30000000;

// The options frames end here unless a page needs more; the tab sets and
// the controls on their right grow and move with them.
constexpr int kOptionsRight = 287, kConvertFilesDlgFrameMargin = 6;
// A control id with its rectangle before any widening. FitOptions computes from these fixed
// numbers each time, so repeated resizing does not add up rounding or drift.
struct Placed {
  std::int32_t id;
  int left, top, right, bottom;
};
constexpr Placed kTabSets[] = {{19, 3, 4, 300, 250}, {20, 3, 254, 300, 500}};
constexpr Placed kRightColumn[] = {{14, 314, 370, 406, 412}, {17, 318, 385, 403, 470}, {98, 324, 11, 399, 34},
                                   {99, 324, 41, 399, 64},   {25, 323, 79, 410, 95}};

// What each list stands for: its page, frames, placeholder, direction and
// remembered key.
struct ListRole {
  // The input and applications flags together pick one of the four lists. Code that loops over
  // kLists or calls RoleOf relies on each list id having one row here.
  std::int32_t list, page, listBox, optionsBox, placeholder;
  bool input, applications;
  const char* key;
};
constexpr ListRole kLists[] = {
    {2, 21, 6, 8, 30, true, false, "FilterInput"},
    {3, 23, 7, 9, 31, true, true, "FilterInputSoft"},
    {4, 22, 10, 12, 32, false, false, "FilterOutput"},
    {5, 24, 11, 13, 33, false, true, "FilterOutputSoft"},
};
// Null for an id that is not one of the four lists, which DoDialog also uses to tell list events
// from others.
const ListRole* RoleOf(std::int32_t listId) {
  for (const ListRole& role : kLists)
    if (role.list == listId) return &role;
  return nullptr;
}
constexpr const char* TabKey(bool input) { return input ? "CurInputTab" : "CurOutputTab"; }

// A function-local static is constructed on first use, so the answerer can be set even while other
// static objects are still being initialised.
ConvertFilesDlgAnswerer& StoredConvertFilesAnswerer() {
  static ConvertFilesDlgAnswerer answerer;
  return answerer;
}

// The shift moves the right edge only: the tab sets grow with it, whereas FitOptions moves both
// edges of the right column itself.
zolRect RectOf(const Placed& p, int shift = 0) { return DialogRect(p.left, p.top, p.right + shift, p.bottom); }

zolListControl* ListOf(const zolDialog& dialog, std::int32_t id) {
  return dynamic_cast<zolListControl*>(dialog.FindControlById(id));
}

// Empty when the list is missing, nothing is selected or the index is negative. The buffer holds
// kKeptText characters and a terminating null.
std::string SelectedListText(const zolDialog& dialog, std::int32_t id) {
  zolListControl* list = ListOf(dialog, id);
  char text[kKeptText + 1] = {};
  std::int32_t index = -1;
  return list && list->GetSelection(&index, text, sizeof text) && index >= 0 ? text : "";
}

// The name is the tab's visible text, so callers compare it with the page names in the current
// language. It is empty when there is no tab set or no current tab.
std::string CurrentTabName(zolTabPgMgrControl* tabs) {
  char name[256] = {};
  int index = 0;
  if (!tabs || !TabGetCurSel(tabs->GetSysObj(), &index, name, sizeof name)) return {};
  return name;
}

}  // namespace

// A side's options page, in its tab set's page area: the output side's
// text-output changes reach the line-end choice.
class zolConvertFilesDlgC::SidePage : public DialogFilterPage {
 public:
  SidePage(zolConvertFilesDlgC* dialog, std::int32_t firstId, const zolRect& area)
      : DialogFilterPage(dialog, firstId, area.left, area.top), owner_(dialog) {}
  // Both sides call this, but RefreshLineEndControls looks only at output_, so a call from the
  // input side cannot show the line ends on its own account.
  void TextOutputChanged() override { owner_->RefreshLineEndControls(1); }

 private:
  zolConvertFilesDlgC* owner_;
};

zolConvertFilesDlgC::zolConvertFilesDlgC(std::uint32_t flags)
    : zolIOFilesDlgC(kDialogId, LanguageText(kConvertFilesDlgTitleText).c_str(), DialogRect(151, 115, 570, 620),
                     flags | DialogOwnerFlag(), nullptr, kConvertFilesDlgSection),
      formatsPageName_(LanguageText(kFormatsTabText)),
      applicationsPageName_(LanguageText(kApplicationsTabText)) {
  // Without a window the filter lists are still built, with null pages, so FindFilter works; the
  // tab sets and option pages stay null.
  if (!sysObj) {
    BuildFilterLists(inputFormats_, inputApplications_, nullptr, nullptr, 0);
    BuildFilterLists(outputFormats_, outputApplications_, nullptr, nullptr, 0);
    return;
  }
  PlaceFromLayout();
  inputTabs_ = new zolTabPgMgrControl(this, kInputTabs, 0, RectOf(kTabSets[0]));
  outputTabs_ = new zolTabPgMgrControl(this, kOutputTabs, 0, RectOf(kTabSets[1]));
  // These areas only give the option pages a first position. They are read again once the tabs
  // have their pages.
  zolRect inputArea, outputArea;
  inputTabs_->Pages().GetRect(inputArea);
  outputTabs_->Pages().GetRect(outputArea);
  inputPage_ = std::make_unique<SidePage>(this, 1000, inputArea);
  outputPage_ = std::make_unique<SidePage>(this, 3000, outputArea);

  // Keyed by list id, so that the pages can be added to their tab sets below in an explicit order,
  // formats before applications.
  std::map<std::int32_t, zolCtlPage*> pages;
  for (const ListRole& role : kLists) {
    auto* page = new zolCtlPage(this, role.page, (role.applications ? applicationsPageName_ : formatsPageName_).c_str(), 0);
    pages[role.list] = page;
    page->AddControl(AddGroupBox(this, role.listBox, DialogRect(4, 3, 145, 214),
                                 LanguageText(role.input ? kInputTypesText : kOutputTypesText).c_str()),
                     1);
    page->AddControl(AddGroupBox(this, role.optionsBox, DialogRect(150, 3, 287, 214),
                                 LanguageText(role.input ? kInputOptionsText : kOutputOptionsText).c_str()),
                     1);
    // Made after its frames, which would otherwise take its clicks.
    page->AddControl(new zolListControl(this, role.list, kListFlags, DialogRect(10, 17, 139, 207)), 1);
    page->AddControl(AddStaticText(this, role.placeholder, DialogRect(175, 38, 274, 55), LanguageText(kNoOptionsText).c_str()),
                     0);
  }
  BuildFilterLists(inputFormats_, inputApplications_, inputPage_.get(), inputPage_.get(), 0);
  BuildFilterLists(outputFormats_, outputApplications_, outputPage_.get(), outputPage_.get(), 0);

  auto at = [](std::int32_t id) {
    for (const Placed& p : kRightColumn)
      if (p.id == id) return RectOf(p);
    return DialogRect(0, 0, 0, 0);
  };
  AddGroupBox(this, kLineEndBox, at(kLineEndBox), LanguageText(kLineEndsText).c_str());
  auto* lineEnds = new zolDropDownControl(this, kLineEndList, kListFlags, at(kLineEndList));
  // The three texts have consecutive ids, 2702 to 2704, and their order fixes the item indexes
  // that kCrLfItem depends on.
  for (std::uint32_t i = 0; i < 3; ++i) lineEnds->AddItem(LanguageText(kFirstLineEndText + i).c_str());
  new zolPushBtnControl(this, kOk, 1, LanguageText(kConvertFilesDlgOkText).c_str(), at(kOk));
  new zolPushBtnControl(this, kCancel, 0, LanguageText(kCancelText).c_str(), at(kCancel));
  new zolCheckBtnControl(this, kFolderCheck, kCheckFlags, LanguageText(kFolderText).c_str(), at(kFolderCheck), nullptr);

  inputTabs_->AddPage(pages[kInputList]);
  inputTabs_->AddPage(pages[kInputApplicationList]);
  outputTabs_->AddPage(pages[kOutputList]);
  outputTabs_->AddPage(pages[kOutputApplicationList]);
  // The page area is taken again now that the tabs hold their pages, and the option pages get its
  // corner as their offset.
  inputTabs_->Pages().GetRect(inputArea);
  outputTabs_->Pages().GetRect(outputArea);
  inputPage_->SetOffset(inputArea.left, inputArea.top);
  outputPage_->SetOffset(outputArea.left, outputArea.top);
  inputTabs_->ShowPage(kInputFormatsPage);
  outputTabs_->ShowPage(kOutputFormatsPage);
}

// A selector of zero files the filter under the input formats and any other value under the output
// formats; the application lists are not reached this way.
bool zolConvertFilesDlgC::AddFormatFilter(std::unique_ptr<zolFileFilterC> filter, std::int16_t selector) {
  return AddFilter(std::move(filter), selector ? outputFormats_ : inputFormats_);
}

// The options frames and tab sets take the width of the widest page shown;
// the right column and the dialog's edge move by what they grew.
void zolConvertFilesDlgC::FitOptions(int pageRight) {
  if (!sysObj) return;
  zolRect area;
  if (inputTabs_) inputTabs_->Pages().GetRect(area);
  // The growth is measured from the unwidened frame. With area.left at 10 the frame ends at 297,
  // so a page ending at 321 needs 321 + 6 - 297 = 30. Pages that fit give 0, which also brings a
  // widened dialog back to its first width.
  const int shift = std::max(0, pageRight + kConvertFilesDlgFrameMargin - (area.left + kOptionsRight));
  if (shift == shift_) return;
  for (const ListRole& role : kLists) {
    zolTabPgMgrControl* tabs = role.input ? inputTabs_ : outputTabs_;
    zolRect pageArea;
    tabs->Pages().GetRect(pageArea);
    SetControlRect(role.optionsBox, DialogRect(pageArea.left + 150, pageArea.top + 3, pageArea.left + kOptionsRight + shift,
                                               pageArea.top + 214));
  }
  for (const Placed& p : kTabSets) SetControlRect(p.id, RectOf(p, shift));
  for (const Placed& p : kRightColumn) SetControlRect(p.id, DialogRect(p.left + shift, p.top, p.right + shift, p.bottom));
  // The controls above are placed from absolute positions, but the window takes a difference:
  // going from a shift of 10 to one of 30 widens it by 20, and going back narrows it by 20.
  WidenWindow(shift - shift_);
  shift_ = shift;
}

zolConvertFilesDlgC::~zolConvertFilesDlgC() {
  // The options pages are hidden first, while input_ and output_ still point at living filters;
  // the loop below destroys those filters.
  if (input_) input_->HideOptionsPage();
  if (output_) output_->HideOptionsPage();
  if (sysObj) SaveLayout();
  // The filters go before their pages, each list from its last entry.
  for (FilterList* list : {&inputFormats_, &inputApplications_, &outputFormats_, &outputApplications_})
    while (!list->empty()) list->pop_back();
}

const char* zolConvertFilesDlgC::GetLineEnd(char* buffer, std::size_t size) const {
  return LineEndOfDropDown(kLineEndList, buffer, size);
}

void zolConvertFilesDlgC::RefreshLineEndControls(std::int16_t reason) {
  // Without an output filter there is nothing to ask, so the controls keep their present state.
  if (reason != 1 || !output_) return;
  const std::int16_t shown = output_->GetFlag() ? 1 : 0;
  ShowControl(kLineEndBox, shown);
  ShowControl(kLineEndList, shown);
}

const FilterList* zolConvertFilesDlgC::ListFilters(std::int32_t listId) const {
  switch (listId) {
    case kInputList: return &inputFormats_;
    case kInputApplicationList: return &inputApplications_;
    case kOutputList: return &outputFormats_;
    case kOutputApplicationList: return &outputApplications_;
    default: return nullptr;
  }
}

// The text is compared with the description for the list's own direction, since a filter is asked
// for its import or export wording. When two filters share a description the earlier one is
// returned.
zolFileFilterC* zolConvertFilesDlgC::FindFilter(const char* text, std::int32_t listId) const {
  const FilterList* filters = ListFilters(listId);
  if (!filters) {
    MSGLOG_Warning("Error in Convertfiles : _FindFilter(): unknown ListCtlID", __FILE__, __LINE__);
    return nullptr;
  }
  if (!text) return nullptr;
  // RoleOf cannot give null here, because ListFilters has accepted the same id and both know the
  // same four lists.
  const bool forImport = RoleOf(listId)->input;
  for (const auto& filter : *filters) {
    const char* description = filter->GetDescription(forImport);
    if (description && std::string(description) == text) return filter.get();
  }
  return nullptr;
}

// The list's chosen filter shows its options; the side's previous one hides
// its own. Without a choice the side keeps its filter, its options hidden.
void zolConvertFilesDlgC::Activate(std::int32_t listId) {
  const ListRole* role = RoleOf(listId);
  if (!role) return;
  // A reference to the side's member, so the assignment below changes input_ or output_ directly.
  zolFileFilterC*& current = role->input ? input_ : output_;
  SidePage& page = role->input ? *inputPage_ : *outputPage_;
  if (current) current->HideOptionsPage();
  const std::string text = SelectedListText(*this, listId);
  zolFileFilterC* found = text.empty() ? nullptr : FindFilter(text.c_str(), listId);
  bool options = false;
  // Only a real selection replaces the side's filter. A selected text that no filter answers to
  // sets it to null, and Accept then refuses to run.
  if (!text.empty()) current = found;
  if (found) {
    page.SetPageFilter(found);
    options = found->CreateOptionsPage(role->input) != 0;
    (role->input ? inputRight_ : outputRight_) = page.FitPage();
    if (role->applications) ShowFilterExtension(role->placeholder, *found);
  }
  // Both tab sets share one width, so the wider of the two sides decides. A side for which no
  // filter was found keeps its last right edge.
  FitOptions(std::max(inputRight_, outputRight_));
  if (!role->applications || current) ShowControl(role->placeholder, options ? 0 : 1);
  // Line ends matter for the output side only, and here they follow the filter just found, not the
  // one kept when nothing is selected.
  if (!role->input) {
    const std::int16_t lineEnds = found && found->GetFlag() ? 1 : 0;
    ShowControl(kLineEndBox, lineEnds);
    ShowControl(kLineEndList, lineEnds);
  }
}

// Chooses between the side's two lists by the tab's visible text. A name that matches neither page
// is logged and changes nothing.
void zolConvertFilesDlgC::ActivateTab(std::int32_t tabsId, const std::string& tabName) {
  const bool input = tabsId == kInputTabs;
  if (tabName == formatsPageName_)
    Activate(input ? kInputList : kOutputList);
  else if (tabName == applicationsPageName_)
    Activate(input ? kInputApplicationList : kOutputApplicationList);
  else
    MSGLOG_Warning("Error in ExportDlg : no  current tab found", __FILE__, __LINE__);
}

// The side's current filter may come from either of its lists, so the options of both are hidden
// before the new tab's selection is activated.
void zolConvertFilesDlgC::TabChanged(std::int32_t tabsId) {
  const bool input = tabsId == kInputTabs;
  const FilterList* lists[] = {input ? &inputFormats_ : &outputFormats_,
                               input ? &inputApplications_ : &outputApplications_};
  for (const FilterList* list : lists)
    for (const auto& filter : *list) filter->HideOptionsPage();
  ActivateTab(tabsId, CurrentTabName(input ? inputTabs_ : outputTabs_));
}

// Runs on DLG_OPENED in a fixed order: fill the lists, restore their selections, then restore the
// tabs. The tabs come last because ActivateTab reads the restored selection to settle each side's
// current filter.
void zolConvertFilesDlgC::Open() {
  if (auto* lineEnds = dynamic_cast<zolDropDownControl*>(FindControlById(kLineEndList)))
    lineEnds->SetSelection(kCrLfItem);
  if (auto* folder = dynamic_cast<zolCheckBtnControl*>(FindControlById(kFolderCheck))) folder->SetChecked(0);
  for (std::int32_t listId : {kInputList, kOutputList, kInputApplicationList, kOutputApplicationList}) {
    zolListControl* list = ListOf(*this, listId);
    const FilterList* filters = ListFilters(listId);
    if (!list || !filters) continue;
    for (const auto& filter : *filters)
      if (const char* description = filter->GetDescription(RoleOf(listId)->input)) list->AddItem(description);
    if (!filters->empty()) Activate(listId);
  }
  IniFile settings(DialogSettingsFilePath());
  for (const ListRole& role : kLists) {
    zolListControl* list = ListOf(*this, role.list);
    if (!list) continue;
    // A remembered text longer than a list text can be matches nothing.
    std::string kept = settings.GetString(kConvertFilesDlgSection, role.key);
    if (kept.size() > kKeptText) kept.resize(kKeptText);
    if (kept.empty())
      list->SetSelection(0);
    else
      list->SelectText(kept.c_str());
  }
  // With nothing saved the formats page is the default. A saved name that matches neither page
  // leaves the tab shown as it is.
  for (const auto& [tabsId, input] : {std::pair{kInputTabs, true}, std::pair{kOutputTabs, false}}) {
    std::string tab = settings.GetString(kConvertFilesDlgSection, TabKey(input), formatsPageName_.c_str());
    if (tab.size() > kKeptText) tab.resize(kKeptText);
    zolTabPgMgrControl* tabs = input ? inputTabs_ : outputTabs_;
    if (tabs && (tab == formatsPageName_ || tab == applicationsPageName_)) tabs->ShowPageByName(tab.c_str());
    ActivateTab(tabsId, tab);
  }
}

// An empty selection or tab name is not written, so the value remembered earlier survives. The
// selections of hidden tabs are saved as well, because all four lists are read.
void zolConvertFilesDlgC::SaveSettings() {
  IniFile settings(DialogSettingsFilePath());
  for (const ListRole& role : kLists) {
    const std::string text = SelectedListText(*this, role.list);
    if (!text.empty()) settings.SetString(kConvertFilesDlgSection, role.key, text.c_str());
  }
  for (const auto& [tabs, input] : {std::pair{inputTabs_, true}, std::pair{outputTabs_, false}}) {
    const std::string tab = CurrentTabName(tabs);
    if (!tab.empty()) settings.SetString(kConvertFilesDlgSection, TabKey(input), tab.c_str());
  }
  if (input_) input_->SaveOptions();
  if (output_) output_->SaveOptions();
}

void zolConvertFilesDlgC::Accept() {
  // Without a filter on both sides OK does nothing: the dialog stays open and converted_ keeps its
  // value of -1.
  if (!input_ || !output_) return;
  input_->modeFlag = 0;
  output_->modeFlag = 0;
  // The commit has to reach both filters before SaveSettings, which calls their SaveOptions.
  input_->HandleOptionsEvent(kFilterCommitKey, kFilterEventCommit);
  output_->HandleOptionsEvent(kFilterCommitKey, kFilterEventCommit);
  SaveSettings();
  // The dialog is hidden but not ended during the conversion: the order holds pointers to its
  // filters, and the folder and line-end controls are still read below.
  SetShown(0);
  ConversionOrder order;
  order.input = input_;
  order.output = output_;
  auto* folder = dynamic_cast<zolCheckBtnControl*>(FindControlById(kFolderCheck));
  order.folderMode = folder && folder->IsChecked() == 1;
  order.lineEnd = GetLineEnd();
  order.owner = sysObj;
  converted_ = RunConversion(order);
  EndDialog(1);
}

// Events are sorted by source: opening, tab sets, lists, OK and Cancel, close request. What
// remains is offered to the input side's page first, and to the output side's page only if the
// first did not take it; their control ids start at 1000 and 3000.
void zolConvertFilesDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (controlId == kDialogId && event->reason == DLG_OPENED) {
    Open();
    return;
  }
  if (controlId == kInputTabs || controlId == kOutputTabs) {
    if (event->reason == TAB_CHANGED) TabChanged(controlId);
    return;
  }
  if (RoleOf(controlId) && event->reason == LIST_SELCHANGE) {
    Activate(controlId);
    return;
  }
  if (event->reason == BTN_CLICKED && (controlId == kOk || controlId == kCancel)) {
    event->handled = 1;
    if (controlId == kCancel)
      EndDialog(0);
    else
      Accept();
    return;
  }
  if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    EndDialog(0);
    return;
  }
  // The filters' own controls.
  if (!inputPage_->PassEvent(input_, controlId, event->reason)) outputPage_->PassEvent(output_, controlId, event->reason);
}

void SetConvertFilesDlgAnswerer(ConvertFilesDlgAnswerer answerer) {
  StoredConvertFilesAnswerer() = std::move(answerer);
}

bool RunConvertFilesDlg() {
  // An answerer drives the dialog by events, so it is made without the modal flag.
  zolConvertFilesDlgC dialog(StoredConvertFilesAnswerer() ? 0 : kDlgModal);
  if (!dialog.GetSysObj()) {
    Log::Warning("The Convert Files dialog cannot be shown.");
    return false;
  }
  if (StoredConvertFilesAnswerer()) {
    // The loop is not run in this branch, so the opening event is sent by hand; without it Open
    // would not fill the lists before the answerer looks at them.
    zolEventDlg opened(DLG_OPENED);
    dialog.DispatchEvent(zolConvertFilesDlgC::kDialogId, &opened);
    if (StoredConvertFilesAnswerer()(dialog) != 1) return false;
    // An answer of 1 is carried out as a press of OK, so it takes the same way through DoDialog
    // and Accept as a user's click.
    zolEvent press(BTN_CLICKED, kGroupPushBtn, nullptr);
    dialog.DispatchEvent(zolConvertFilesDlgC::kOk, &press);
  } else {
    dialog.RunLoop();
  }
  // True only if RunConversion answered 1. Cancel, or an OK without both filters, leaves -1 and
  // gives false.
  return dialog.Converted() == 1;
}
