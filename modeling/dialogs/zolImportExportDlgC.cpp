/*
 * Serves three uses with one dialog, chosen by the mode and the attach flag: import, export, and
 * choosing the format of an attachment. The constructor builds controls and filters; the opening
 * event then sets the texts, fills the lists and selects a filter. From there on current_ is the
 * filter that list choices and tab changes replace and that OK works on, while PageOf finds the
 * options page belonging to it. OK commits the options, stores the choice, hides the window and
 * runs the filter, except for an attachment, where the caller goes on using the dialog object.
 */
#include "dialogs/zolImportExportDlgC.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/FileSpec.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/document/FileDocumentHooks.h"
#include "base/msglog.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/ImportExportRun.h"
#include "plat/window.h"
#include "preferences/PrefsMgr.h"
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

constexpr std::uint32_t kImportExportDlgImportTitle = 2694, kImportExportDlgExportTitle = 2695, kAttachTitle = 5711,
                        kAttachOk = 5712, kExportFormats = 2696, kOptionsText = 2697,
                        kImportExportDlgLineEndsText = 2698, kImportExportDlgNoOptionsText = 2699,
                        kImportSelection = 2700, kExportSelection = 2701, kFirstLineEnd = 2702, kImportFormats = 2974,
                        kImportOptions = 2975, kExportFormatsOpen = 2976, kExportOptionsOpen = 2977,
                        kEachObjectText = 5069, kFormatsTab = 5487, kApplicationsTab = 5488,
                        kImportExportDlgNoNameText = 605;
constexpr const char* kChoiceKey = "CurFilter";
constexpr int kImportExportDlgCrLfItem = 1;
constexpr std::uint32_t kImportExportDlgListFlags = 0x10000000, kImportExportDlgCheckFlags = 0x30000000;

// The options frames end here unless a filter's page needs more; the tab
// control and the controls on its right grow and move with them.
constexpr int kImportExportDlgOptionsRight = 287, kImportExportDlgFrameMargin = 6;
// A control's id and its rectangle before any widening. FitOptions adds the whole shift to these
// base values each time, so repeated widening does not add up errors.
struct ImportExportDlgPlaced {
  std::int32_t id;
  int left, top, right, bottom;
};
constexpr ImportExportDlgPlaced kTabRect = {7, 3, 4, 300, 250};
constexpr ImportExportDlgPlaced kImportExportDlgRightColumn[] = {{5, 319, 165, 411, 207},  {12, 323, 124, 453, 140},
                                                                 {14, 323, 142, 453, 158}, {16, 323, 180, 408, 265},
                                                                 {98, 344, 41, 419, 64},   {99, 344, 71, 419, 94}};
// The shift moves both vertical edges, so the width stays. The tab control has to grow instead,
// and FitOptions therefore works out its rectangle itself.
zolRect ImportExportDlgRectOf(const ImportExportDlgPlaced& p, int shift = 0) {
  return DialogRect(p.left + shift, p.top, p.right + shift, p.bottom);
}
// An id that is not in the right column gets the tab control's rectangle, so a new control on the
// right needs its own row in the table.
zolRect At(std::int32_t id) {
  for (const ImportExportDlgPlaced& p : kImportExportDlgRightColumn)
    if (p.id == id) return ImportExportDlgRectOf(p);
  return ImportExportDlgRectOf(kTabRect);
}

// A static inside the function is built on first use, whatever the order in which other static
// objects are set up. An empty function means that the dialog runs its own loop.
ImportExportDlgAnswerer& StoredImportExportAnswerer() {
  static ImportExportDlgAnswerer answerer;
  return answerer;
}

// Names both the dialog's settings and the entry for the last chosen filter, so a changed name
// loses what was stored under the old one. The attach flag wins over the mode.
const char* SettingsName(std::int16_t mode, std::int16_t attach) {
  return attach ? "AttachFile" : mode == 1 ? "Import" : "Export";
}
std::uint32_t TitleText(std::int16_t mode, std::int16_t attach) {
  return attach ? kAttachTitle : mode == 1 ? kImportExportDlgImportTitle : kImportExportDlgExportTitle;
}

// Null when the id is not there or belongs to another kind of control, which the callers have to
// test.
zolListControl* ImportExportDlgListOf(const zolDialog& dialog, std::int32_t id) {
  return dynamic_cast<zolListControl*>(dialog.FindControlById(id));
}
zolCheckBtnControl* CheckOf(const zolDialog& dialog, std::int32_t id) {
  return dynamic_cast<zolCheckBtnControl*>(dialog.FindControlById(id));
}

// An empty result stands for no list, no selection or an empty row alike. The buffer has one
// character more than kKeptText for the terminator.
std::string ImportExportDlgSelectedText(const zolDialog& dialog, std::int32_t id) {
  zolListControl* list = ImportExportDlgListOf(dialog, id);
  char text[zolImportExportDlgC::kKeptText + 1] = {};
  std::int32_t index = -1;
  return list && list->GetSelection(&index, text, sizeof text) && index >= 0 ? text : "";
}

// The match is exact and the first one wins, so descriptions within one list should differ. The
// direction matters, as a filter is asked for its import or its export description. The list keeps
// ownership of the filter returned.
zolFileFilterC* FindIn(const FilterList& list, const char* description, bool forImport) {
  if (!description) return nullptr;
  for (const auto& filter : list) {
    const char* own = filter->GetDescription(forImport);
    if (own && std::strcmp(own, description) == 0) return filter.get();
  }
  return nullptr;
}

}  // namespace

// The caller's second argument is dropped; the base class gets 1 whatever it was.
void zolImportExportCtlPg::Activate(std::int16_t show, std::int16_t) { zolCtlPage::Activate(show, 1); }

// The options of the filters of one tab, in the tab's page area; text output
// changes reach the line-end choice.
class zolImportExportDlgC::OptionsPage : public DialogFilterPage {
 public:
  OptionsPage(zolImportExportDlgC* dialog, std::int32_t firstId, int dx, int dy)
      : DialogFilterPage(dialog, firstId, dx, dy), owner_(dialog) {}
  void TextOutputChanged() override { owner_->RefreshLineEndControls(1); }

 private:
  // Not owned: the dialog owns this page through a unique_ptr and so outlives it.
  zolImportExportDlgC* owner_;
};

// A mode other than 1 counts as export. The order matters: the tab control comes first because its
// page area positions the options pages, these exist before the filters that are made with them,
// and the pages join the tabs after their controls have been added.
zolImportExportDlgC::zolImportExportDlgC(zolUserObj* parent, std::int16_t mode, std::uint32_t styleFlags,
                                         std::int16_t attachFlag)
    : zolIOFilesDlgC(parent, kDialogId, LanguageText(TitleText(mode, attachFlag)).c_str(),
                     DialogRect(151, 115, 600, 380), styleFlags | DialogOwnerFlag(), nullptr,
                     SettingsName(mode, attachFlag)),
      mode_(mode == 1 ? 1 : 0),
      attach_(attachFlag ? 1 : 0),
      formatsPageName_(LanguageText(kFormatsTab)),
      applicationsPageName_(LanguageText(kApplicationsTab)) {
  // Without a window the filters are still built, so that they can be looked up by description,
  // but the tab control and the options pages are not created.
  if (!sysObj) {
    BuildFilterLists(formats_, applications_, nullptr, nullptr, attach_);
    return;
  }
  SetText(LanguageText(TitleText(mode_, attach_)).c_str());
  if (!attach_) {
    PlaceFromLayout();
  } else if (parent && parent->GetSysObj()) {
    zolRect at;
    zolRect own;
    if (WindowGetRect(parent->GetSysObj(), &at, false) && WindowGetRect(sysObj, &own, false)) {
      // Puts the window 100 to the right of and below the parent's corner. With the parent's left
      // at 200 and its own at 50 the offset is 250, which takes it to 300.
      own.Offset(static_cast<std::int16_t>(at.left + 100 - own.left), static_cast<std::int16_t>(at.top + 100 - own.top));
      WindowSetRect(sysObj, own, false);
    }
  }
  tabs_ = new zolTabPgMgrControl(this, kTabs, 0, ImportExportDlgRectOf(kTabRect));
  zolRect area;
  tabs_->Pages().GetRect(area);
  auto* formatsPage = new zolImportExportCtlPg(this, kFormatsPageId, formatsPageName_.c_str(), 0);
  auto* applicationsPage = new zolImportExportCtlPg(this, kApplicationsPageId, applicationsPageName_.c_str(), 0);
  // The first ids, 1000 and 3000, let the controls of the two options pages start in ranges of
  // their own.
  formatsOptions_ = std::make_unique<OptionsPage>(this, 1000, area.left, area.top);
  applicationsOptions_ = std::make_unique<OptionsPage>(this, 3000, area.left, area.top);

  const std::uint32_t listText = mode_ == 1 ? kImportFormats : kExportFormats;
  formatsPage->AddControl(AddGroupBox(this, kFormatsListBox, DialogRect(4, 3, 145, 214), LanguageText(listText).c_str()), 0);
  formatsPage->AddControl(AddGroupBox(this, kFormatsOptionsBox, DialogRect(150, 3, 287, 214), LanguageText(kOptionsText).c_str()), 0);
  applicationsPage->AddControl(
      AddGroupBox(this, kApplicationsListBox, DialogRect(4, 3, 145, 214), LanguageText(kExportFormats).c_str()), 0);
  applicationsPage->AddControl(
      AddGroupBox(this, kApplicationsOptionsBox, DialogRect(150, 3, 287, 214), LanguageText(kOptionsText).c_str()), 0);
  AddGroupBox(this, kLineEndBox, At(kLineEndBox), LanguageText(kImportExportDlgLineEndsText).c_str());
  formatsPage->AddControl(AddStaticText(this, kFormatsPlaceholder, DialogRect(181, 38, 254, 55),
                                        LanguageText(kImportExportDlgNoOptionsText).c_str()),
                          0);
  formatsPage->AddControl(
      new zolListControl(this, kFormatsList, kImportExportDlgListFlags, DialogRect(10, 18, 139, 207)), 0);
  applicationsPage->AddControl(AddStaticText(this, kApplicationsPlaceholder, DialogRect(165, 38, 274, 75),
                                             LanguageText(kImportExportDlgNoOptionsText).c_str(), 0x2),
                               0);
  applicationsPage->AddControl(
      new zolListControl(this, kApplicationsList, kImportExportDlgListFlags, DialogRect(10, 18, 139, 207)), 0);
  new zolCheckBtnControl(this, kSelectionOnly, kImportExportDlgCheckFlags,
                         LanguageText(mode_ == 1 ? kImportSelection : kExportSelection).c_str(), At(kSelectionOnly),
                         nullptr);
  new zolCheckBtnControl(this, kEachObject, kImportExportDlgCheckFlags, LanguageText(kEachObjectText).c_str(),
                         At(kEachObject), nullptr);
  auto* lineEnds = new zolDropDownControl(this, kLineEndList, kImportExportDlgListFlags, At(kLineEndList));
  // Texts 2702 to 2704 become items 0 to 2, which LineEndOfDropDown turns into "\r", "\r\n" and
  // "\n".
  for (std::uint32_t i = 0; i < 3; ++i) lineEnds->AddItem(LanguageText(kFirstLineEnd + i).c_str());
  new zolPushBtnControl(this, kOk, 1, attach_ ? LanguageText(kAttachOk).c_str() : "Ok", At(kOk));
  new zolPushBtnControl(this, kCancel, 0, LanguageText(kCancelText).c_str(), At(kCancel));

  // A set attach_ also serves as the PDF flag here, so an attachment is not offered the PDF rows.
  BuildFilterLists(formats_, applications_, formatsOptions_.get(), applicationsOptions_.get(), attach_);
  tabs_->AddPage(formatsPage);
  tabs_->AddPage(applicationsPage);
  // The page area is read again now that the tabs hold their pages, so that the options pages
  // start from its present corner.
  tabs_->Pages().GetRect(area);
  formatsOptions_->SetOffset(area.left, area.top);
  applicationsOptions_->SetOffset(area.left, area.top);
  tabs_->ShowPage(kFormatsPageId);
  // These stay hidden until something decides about them: Open for the check boxes,
  // SelectCurrentFrom for the placeholders and the line ends.
  for (std::int32_t id : {kFormatsPlaceholder, kApplicationsPlaceholder, kSelectionOnly, kEachObject, kLineEndBox,
                          kLineEndList})
    ShowControl(id, 0);
}

zolImportExportDlgC::~zolImportExportDlgC() {
  // Has to happen while the filters still exist, since each one hides its own options.
  HideAllOptions();
  if (sysObj) SaveLayout();
  // The filters go before their pages.
  for (FilterList* list : {&formats_, &applications_})
    while (!list->empty()) list->pop_back();
}

// The way is not looked at: one dialog works in one direction and keeps a single format list for
// it.
bool zolImportExportDlgC::AddFormatFilter(std::unique_ptr<zolFileFilterC> filter, std::int16_t) {
  return AddFilter(std::move(filter), formats_);
}

bool zolImportExportDlgC::AddApplicationFilter(std::unique_ptr<zolFileFilterC> filter) {
  return AddFilter(std::move(filter), applications_);
}

const char* zolImportExportDlgC::GetLineEnd(char* buffer, std::size_t size) const {
  return LineEndOfDropDown(kLineEndList, buffer, size);
}

// Acts on reason 1 only, and only with a current filter. The line ends show when the filter's flag
// is set and the dialog exports; SelectCurrentFrom applies the same rule, so the two must change
// together.
void zolImportExportDlgC::RefreshLineEndControls(std::int16_t reason) {
  if (reason != 1 || !current_) return;
  const std::int16_t shown = current_->GetFlag() && mode_ == 0 ? 1 : 0;
  ShowControl(kLineEndBox, shown);
  ShowControl(kLineEndList, shown);
}

zolFileFilterC* zolImportExportDlgC::FindFormatFilter(const char* description) const {
  return FindIn(formats_, description, mode_ == 1);
}

zolFileFilterC* zolImportExportDlgC::FindApplicationFilter(const char* description) const {
  return FindIn(applications_, description, mode_ == 1);
}

// A filter that is not among the applications, null included, gets the formats page. Null matches
// no entry because AddFilter refuses null filters.
zolImportExportDlgC::OptionsPage& zolImportExportDlgC::PageOf(const zolFileFilterC* filter) const {
  for (const auto& f : applications_)
    if (f.get() == filter) return *applicationsOptions_;
  return *formatsOptions_;
}

FilterPage& zolImportExportDlgC::CurrentPage() const { return PageOf(current_); }

void zolImportExportDlgC::HideAllOptions() {
  for (const FilterList* list : {&formats_, &applications_})
    for (const auto& filter : *list) filter->HideOptionsPage();
}

// Sets the texts and check boxes first and fills the lists last, because filling them selects a
// filter and lays out its options.
void zolImportExportDlgC::Open() {
  const bool import = mode_ == 1;
  for (std::int32_t id : {kFormatsListBox, kApplicationsListBox})
    if (zolControl* box = FindControlById(id)) box->SetText(LanguageText(import ? kImportFormats : kExportFormatsOpen).c_str());
  for (std::int32_t id : {kFormatsOptionsBox, kApplicationsOptionsBox})
    if (zolControl* box = FindControlById(id)) box->SetText(LanguageText(import ? kImportOptions : kExportOptionsOpen).c_str());
  zolCheckBtnControl* selection = CheckOf(*this, kSelectionOnly);
  zolCheckBtnControl* each = CheckOf(*this, kEachObject);
  if (import) {
    // The box is hidden on import but its mark still counts: Accept reads it and so sets the
    // filter's modeFlag to 1.
    if (selection) selection->SetChecked(1);
    ShowControl(kSelectionOnly, 0);
    ShowControl(kEachObject, 0);
  } else {
    if (selection) selection->SetChecked(0);
    ShowControl(kSelectionOnly, 1);
    // Export starts with "\r\n", the same line end that LineEndOfDropDown falls back to.
    if (auto* lineEnds = dynamic_cast<zolDropDownControl*>(FindControlById(kLineEndList)))
      lineEnds->SetSelection(kImportExportDlgCrLfItem);
    if (each) each->SetChecked(0);
    ShowControl(kEachObject, 1);
    // This choice depends on the selection-only box, which has just been cleared; a click on that
    // box enables it.
    EnableControl(kEachObject, 0);
  }
  // The formats list is filled first, since both calls end by choosing from it.
  FillList(kFormatsList);
  FillList(kApplicationsList);
}

void zolImportExportDlgC::FillList(std::int32_t listId) {
  zolListControl* list = ImportExportDlgListOf(*this, listId);
  if (!list) return;
  const FilterList& filters = listId == kFormatsList ? formats_ : applications_;
  // Filters without a description for this direction are not offered. A row's index can thus
  // differ from the filter's place in the list, which is why filters are found by text and not by
  // index.
  for (const auto& filter : filters)
    if (const char* description = filter->GetDescription(mode_ == 1)) list->AddItem(description);
  if (filters.empty()) return;
  // Comes before the selection, so that the window has been widened for these filters when the
  // first options appear.
  FitWidestPage(filters);
  // Both steps work on the formats list: after opening the current filter
  // is the formats list's choice.
  RestoreSelection();
  SelectCurrentFrom(kFormatsList);
}

// With nothing stored the first row is selected. A stored text that matches no row leaves the
// list's selection as it is. Case is ignored here, unlike in FindIn.
void zolImportExportDlgC::RestoreSelection() {
  zolListControl* list = ImportExportDlgListOf(*this, kFormatsList);
  if (!list) return;
  const std::string kept = IniFile(DialogSettingsFilePath()).GetString(SettingsName(mode_, attach_), kChoiceKey);
  if (kept.empty()) {
    list->SetSelection(0);
    return;
  }
  if (kept.size() > kKeptText) return;  // longer than any description
  std::int32_t count = 0;
  list->GetCount(&count);
  for (int i = 0; i < count; ++i) {
    char text[kKeptText + 1] = {};
    if (list->GetItemText(i, text, sizeof text) && strcasecmp(text, kept.c_str()) == 0) {
      list->SetSelection(i);
      return;
    }
  }
}

// Makes the filter of the list's selected row the current one. The old options are hidden before
// the new ones are made, as both tabs' options share the same part of the window.
void zolImportExportDlgC::SelectCurrentFrom(std::int32_t listId) {
  const bool fromApplications = listId == kApplicationsList;
  const std::int32_t placeholder = fromApplications ? kApplicationsPlaceholder : kFormatsPlaceholder;
  if (current_) current_->HideOptionsPage();
  ShowControl(placeholder, 0);
  const std::string text = ImportExportDlgSelectedText(*this, listId);
  zolFileFilterC* found = nullptr;
  if (!text.empty()) found = fromApplications ? FindApplicationFilter(text.c_str()) : FindFormatFilter(text.c_str());
  bool options = false;
  if (found) {
    // Without a choice in the list the current filter stays, its page hidden.
    current_ = found;
    OptionsPage& page = PageOf(found);
    // The page is given its filter before the options are created, and FitPage comes after that
    // because it measures what was created. FitWidestPage keeps the same order.
    page.SetPageFilter(found);
    options = found->CreateOptionsPage(mode_ == 1) != 0;
    FitOptions(page.FitPage());
    if (fromApplications) ShowFilterExtension(kApplicationsPlaceholder, *found);
  }
  // The placeholder takes the place of the options: it shows when the filter has none and also
  // when no filter was found.
  ShowControl(placeholder, options ? 0 : 1);
  // Tests the filter just found and not current_, so the line ends disappear when the list has no
  // selection even though current_ is kept.
  const std::int16_t lineEnds = found && found->GetFlag() && mode_ == 0 ? 1 : 0;
  ShowControl(kLineEndBox, lineEnds);
  ShowControl(kLineEndList, lineEnds);
}

// Every filter's page is laid out once, hidden, so that the dialog takes the
// widest one's width from the start: its OK button stays where it is
// whatever format is chosen.
void zolImportExportDlgC::FitWidestPage(const FilterList& filters) {
  for (const auto& filter : filters) {
    OptionsPage& page = PageOf(filter.get());
    page.SetPageFilter(filter.get());
    // A filter without options has nothing to measure or to hide.
    if (!filter->CreateOptionsPage(mode_ == 1)) continue;
    FitOptions(page.FitPage());
    filter->HideOptionsPage();
  }
}

// The options frames take the width of the page shown; the tab control,
// the right column and the dialog's edge follow.
void zolImportExportDlgC::FitOptions(int pageRight) {
  if (!sysObj || !tabs_) return;
  zolRect area;
  tabs_->Pages().GetRect(area);
  // Taking the old shift into the maximum means the dialog only grows. With area.left at 10, a
  // page reaching to 320 needs 320 + 6 - 297 = 29; a later page reaching to 300 would need 9, and
  // the shift stays at 29.
  const int shift =
      std::max({0, shift_, pageRight + kImportExportDlgFrameMargin - (area.left + kImportExportDlgOptionsRight)});
  if (shift == shift_) return;
  // The frames were created relative to their tab page but are moved in the dialog's coordinates,
  // so the page area's corner is added to the constructor's numbers.
  for (std::int32_t id : {kFormatsOptionsBox, kApplicationsOptionsBox})
    SetControlRect(id, DialogRect(area.left + 150, area.top + 3, area.left + kImportExportDlgOptionsRight + shift,
                                  area.top + 214));
  SetControlRect(kTabs, DialogRect(kTabRect.left, kTabRect.top, kTabRect.right + shift, kTabRect.bottom));
  for (const ImportExportDlgPlaced& p : kImportExportDlgRightColumn)
    SetControlRect(p.id, ImportExportDlgRectOf(p, shift));
  // The controls above got the whole shift, the window gets only the difference: going from 29 to
  // 40 widens it by 11.
  WidenWindow(shift - shift_);
  shift_ = shift;
}

// The current tab is recognised by its caption, so the two captions must differ and fit into the
// name buffer. Hiding the options of all filters first clears what the other tab showed.
void zolImportExportDlgC::TabChanged() {
  HideAllOptions();
  char name[65] = {};
  int index = 0;
  // On failure the name is emptied, so that leftover text in the buffer cannot match a caption.
  if (!tabs_ || !TabGetCurSel(tabs_->GetSysObj(), &index, name, sizeof name)) name[0] = '\0';
  if (formatsPageName_ == name)
    SelectCurrentFrom(kFormatsList);
  else if (applicationsPageName_ == name)
    SelectCurrentFrom(kApplicationsList);
  else
    MSGLOG_Warning("Error in ExportDlg : no  current tab found", __FILE__, __LINE__);
}

// Writes the description under the same name and key that RestoreSelection reads. A filter without
// a description has neither its choice nor its options saved.
void zolImportExportDlgC::StoreChoice() {
  if (!current_) return;
  const char* description = current_->GetDescription(mode_ == 1);
  if (!description) return;
  IniFile(DialogSettingsFilePath()).SetString(SettingsName(mode_, attach_), kChoiceKey, description);
  current_->SaveOptions();
}

// The options are committed first, because StoreChoice saves them and RunFilter works with them.
// The window is hidden before the filter runs, and EndDialog comes last so that ran_ is set when
// the loop returns.
void zolImportExportDlgC::Accept() {
  if (current_) {
    zolCheckBtnControl* selection = CheckOf(*this, kSelectionOnly);
    current_->modeFlag = selection && selection->IsChecked() == 1 ? 1 : 0;
    current_->HandleOptionsEvent(kFilterCommitKey, kFilterEventCommit);
  } else if (!attach_) {
    return;  // nothing chosen yet: the dialog stays
  }
  StoreChoice();
  SetShown(0);
  // An attachment is not written here; the caller gets the dialog back and can write the file with
  // ExportToFile.
  if (!attach_) RunFilter();
  EndDialog(1);
}

void zolImportExportDlgC::RunFilter() {
  if (!current_) return;
  if (mode_ == 1) {
    ran_ = RunDialogImport(*current_);
    return;
  }
  zolCheckBtnControl* each = CheckOf(*this, kEachObject);
  const bool eachObject = each && each->IsChecked() == 1;
  // Without a buffer GetLineEnd returns a pointer to a constant string, which stays valid
  // throughout the export.
  ran_ = RunDialogExport(*current_, eachObject, GetLineEnd(nullptr, 0));
}

// The name is cut at its first dot, so "plan.v2.abc" becomes "plan" plus the filter's extension. A
// name that starts with a dot is left empty and takes the fallback text. Without a current filter
// the result ends in the dot.
std::string zolImportExportDlgC::GetAttachFileName() const {
  std::string name = PrefsMgr::Get() ? CurrentFileSpec().Name() : LanguageText(kImportExportDlgNoNameText);
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  if (name.empty()) name = LanguageText(kImportExportDlgNoNameText);
  return name + "." + (current_ ? current_->GetExtension() : "");
}

// The name is checked for null and length before a FileSpec is made from it. A result other than 0
// from the export counts as success.
bool zolImportExportDlgC::ExportToFile(const char* fileName) {
  if (!current_ || !fileName || std::strlen(fileName) > FileSpec::kTextSize * 2) return false;
  FileSpec file(fileName);
  return ExportWithLineEnds(*current_, file, GetLineEnd(nullptr, 0)) != 0;
}

// Events that no branch claims go to the options page of the current filter. A branch for one of
// the dialog's own controls must therefore return, or its event would reach the filter as well.
void zolImportExportDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (controlId == kDialogId && event->reason == DLG_OPENED) {
    Open();
    return;
  }
  if (controlId == kTabs) {
    if (event->reason == TAB_CHANGED) TabChanged();
    return;
  }
  if ((controlId == kFormatsList || controlId == kApplicationsList) && event->reason == LIST_SELCHANGE) {
    SelectCurrentFrom(controlId);
    return;
  }
  if (controlId == kSelectionOnly && event->reason == CHK_CLICKED) {
    if (mode_ == 0) {
      zolCheckBtnControl* selection = CheckOf(*this, kSelectionOnly);
      const bool on = selection && selection->IsChecked() == 1;
      EnableControl(kEachObject, on ? 1 : 0);
      // RunFilter looks at the check mark and not at whether the box is enabled, so the mark has
      // to go when the box is disabled.
      if (!on)
        if (zolCheckBtnControl* each = CheckOf(*this, kEachObject)) each->SetChecked(0);
    }
    return;
  }
  if (event->reason == BTN_CLICKED && (controlId == kOk || controlId == kCancel)) {
    // Set before Accept, so that the click counts as handled even when Accept leaves the dialog
    // open.
    event->handled = 1;
    if (controlId == kOk) {
      Accept();
      return;
    }
    // The filter's options page is told of Cancel while the dialog is still open.
    if (current_) PageOf(current_).PassEvent(current_, controlId, event->reason);
    EndDialog(0);
    return;
  }
  if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    EndDialog(0);
    return;
  }
  if (current_) PageOf(current_).PassEvent(current_, controlId, event->reason);
}

void SetImportExportDlgAnswerer(ImportExportDlgAnswerer answerer) {
  StoredImportExportAnswerer() = std::move(answerer);
}

namespace {

bool RunImportExportDlg(std::int16_t mode) {
  // The modal flag is left out when an answerer is set, as no loop runs then.
  zolImportExportDlgC dialog(nullptr, mode, StoredImportExportAnswerer() ? 0 : kDlgModal, 0);
  if (!dialog.GetSysObj()) {
    Log::Warning("The Import and Export dialog cannot be shown.");
    return false;
  }
  RunImportExportDialog(dialog);
  // True only when the filter ran and reported 1; closing the dialog with OK is not enough.
  return dialog.Ran() == 1;
}

}  // namespace

// With an answerer set, its code plays the user: the opening event, the answers and the click on
// OK go through the same handlers as in a live dialog. An answer other than 1 ends it with 0 and
// no click. The 1 returned says that OK was pressed, not that a filter succeeded, which Ran tells.
std::int16_t RunImportExportDialog(zolImportExportDlgC& dialog) {
  if (!StoredImportExportAnswerer()) return dialog.RunLoop();
  // Has to come before the answerer, because Open fills the lists it may choose from.
  zolEventDlg opened(DLG_OPENED);
  dialog.DispatchEvent(zolImportExportDlgC::kDialogId, &opened);
  if (StoredImportExportAnswerer()(dialog) != 1) return 0;
  zolEvent press(BTN_CLICKED, kGroupPushBtn, nullptr);
  dialog.DispatchEvent(zolImportExportDlgC::kOk, &press);
  return 1;
}

// Returns the dialog itself because it owns the chosen filter, which GetAttachFileName and
// ExportToFile need later. Null when there is no window or the dialog did not end with 1.
std::shared_ptr<zolImportExportDlgC> ChooseAttachmentFormat(zolUserObj* parent) {
  auto dialog = std::make_shared<zolImportExportDlgC>(parent, 0, StoredImportExportAnswerer() ? 0 : kDlgModal, 1);
  if (!dialog->GetSysObj() || RunImportExportDialog(*dialog) != 1) return nullptr;
  return dialog;
}

bool RunImportDlg() { return RunImportExportDlg(1); }
bool RunExportDlg() { return RunImportExportDlg(0); }
