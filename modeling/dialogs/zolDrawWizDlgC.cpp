/*
 * Runs a wizard that gathers the choices for putting a model's views on a sheet and writes them to
 * the caller's record on OK. The constructor copies the record into working members, builds the
 * controls and then lets the settings file override most of that copy. The lists and pen controls
 * get the addresses of the members they change. DoDialog passes clicks and edits to the update
 * methods, which switch controls on and off, and to OnOk, which checks the scale and the layout
 * name before it writes anything. The settings file is saved from the filled record, so that step
 * comes last.
 */
#include "dialogs/zolDrawWizDlgC.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/AsciiCase.h"
#include "base/EvalValueText.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/IString.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/PenStyles.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/ViewModeLists.h"
#include "dialogs/zolPenStyleDropDownControl.h"
#include "ui/DialogLayoutFiles.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "windows/system/ShellServices.h"

namespace {

// A stored place, or else centred on the drawing window.

constexpr std::uint32_t kDrawWizDlgCaptionText = 2198, kLayoutText = 2199, kAboutText = 6070, kFoldersText = 6071,
                        kZoomText = 3412, kDrawWizDlgScaleText = 4961, kUseLayoutText = 5298, kMethodText = 5881,
                        kLinesText = 4464, kDrawingPenText = 4782, kFirstAboutLine = 6072, kDrawWizDlgOkText = 128;
// Same order as kStyleKeys, styles_ and the control ids, because one index serves them all.
constexpr std::uint32_t kStyleTexts[5] = {2339, 2338, 4773, 4774, 4775};
constexpr FolderID kLayoutsFolder = 1;
// The least scale OnOk accepts. The OK button asks merely for a readable value, so a typed 0 does
// not grey it but is turned down at the click.
constexpr double kSmallestScale = 1e-6;
// Used where the settings file lacks the key. The method and the wireframe default are in the
// record's form and go through ListedMode after loading, like values read from the file.
constexpr std::uint32_t kDefaultMethod = 7, kDefaultShaded = 5, kDefaultWireframe = 7;

// The style keys in record order; the visible lines' key is spelt as the
// settings files have always spelt it.
struct StyleKey {
  const char* key;
  // A pointer to the record's member, so that a loop over the index can copy the five styles in or
  // out.
  std::int32_t SheetSetup::*field;
  // Whether a missing key falls back to the drawing pen's name. The other kinds fall back to an
  // empty name, which leaves the style number as the record gave it.
  bool drawnByDefault;
};
constexpr StyleKey kStyleKeys[5] = {{"VisbileStyle", &SheetSetup::VisibleStyle, true},
                                    {"HiddenStyle", &SheetSetup::HiddenStyle, false},
                                    {"HolesStyle", &SheetSetup::HolesStyle, false},
                                    {"TangentStyle", &SheetSetup::TangentStyle, true},
                                    {"OutlineStyle", &SheetSetup::OutlineStyle, false}};

// A null end counts as blank. The cast matters because isspace is undefined for negative char
// values, which characters beyond ASCII can have.
bool IsBlankTail(const char* end) {
  while (end && *end && std::isspace(static_cast<unsigned char>(*end))) ++end;
  return !end || !*end;
}

}  // namespace

std::vector<std::string> LayoutFoldersToOpen(const std::vector<std::string>& paths) {
  std::vector<std::string> open;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string& path = paths[i];
    if (path.empty() || std::find(open.begin(), open.end(), path) != open.end()) continue;
    // With D:/a and D:/a/b listed, the first is found within the second, so just D:/a/b is opened.
    // The test is a plain, case-sensitive substring search. Equal paths are kept out of it, or two
    // copies of one folder would rule each other out and neither would open.
    bool inside = false;
    for (std::size_t k = 0; k < paths.size() && !inside; ++k)
      inside = k != i && paths[k] != path && paths[k].find(path) != std::string::npos;
    if (!inside) open.push_back(path);
  }
  return open;
}

zolDrawWizDlgC::zolDrawWizDlgC(SheetSetup* setup, std::uint32_t value, std::uint32_t flags)
    : zolDialog(kDialogId, LanguageText(kDrawWizDlgCaptionText).c_str(), DialogRect(0, 0, 261, 359),
                flags | DialogOwnerFlag(), nullptr, kSettingsName),
      setup_(setup),
      folder_(kLayoutsFolder, "", "", 1, kSearchAll) {
  (void)value;
  // These values are a starting point, since LoadFromIni replaces them once the window exists. A
  // pen style whose name comes back empty keeps the number copied here.
  if (setup_) {
    scale_ = setup_->Scale;
    method_ = setup_->Method;
    shaded_ = setup_->ShadedMode;
    lines_ = setup_->WireframeMode;
    for (std::size_t i = 0; i < styles_.size(); ++i) styles_[i] = (*setup_).*kStyleKeys[i].field;
    useLayout_ = setup_->UseLayoutSettings;
    zoomExtents_ = setup_->ZoomExtents;
  }
  // Without a window no controls are made and the file is not read, so the members keep the
  // record's values unconverted. RunDrawingWizard tests the same handle before it starts the loop.
  if (!sysObj) return;
  LoadLayout(kSavedOrCentred, 0);
  AddLayoutChoice(this, 230, kLayout, folder_, &layoutAt_);
  new zolPushBtnControl(this, kAbout, 0, LanguageText(kAboutText).c_str(), DialogRect(8, 52, 128, 74));
  new zolPushBtnControl(this, kOpenFolders, 0, LanguageText(kFoldersText).c_str(), DialogRect(133, 52, 253, 74));
  new zolCheckBtnControl(this, kZoomExtents, 0, LanguageText(kZoomText).c_str(), DialogRect(8, 80, 253, 98),
                         nullptr);
  AddStaticText(this, 231, DialogRect(8, 106, 100, 122), LanguageText(kDrawWizDlgScaleText).c_str());
  new zolFloatControl(this, kScale, 0, scale_, DialogRect(104, 102, 253, 124));
  new zolCheckBtnControl(this, kUseLayout, 0, LanguageText(kUseLayoutText).c_str(), DialogRect(8, 130, 253, 148),
                         nullptr);
  AddGroupBox(this, kGroup, DialogRect(4, 152, 257, 323), "");
  AddStaticText(this, 232, DialogRect(10, 166, 100, 182), LanguageText(kMethodText).c_str());
  // The list works on method_ through its address, which is why DoDialog has no code that stores
  // the choice. The shaded and line lists are tied to their members in the same way.
  AddViewModeList(this, kMethod, DialogRect(104, 162, 251, 184), kViewMethodItems, &method_);
  AddStaticText(this, 233, DialogRect(10, 192, 100, 208), LanguageText(5753).c_str());
  AddViewModeList(this, kShaded, DialogRect(104, 188, 251, 210), kViewShadedItems, &shaded_);
  AddStaticText(this, 234, DialogRect(10, 218, 100, 234), LanguageText(kLinesText).c_str());
  AddViewModeList(this, kLines, DialogRect(104, 214, 251, 236), kViewLineItems, &lines_);
  for (int i = 0; i < 5; ++i) {
    // Rows are 16 units apart: the last, i = 4, starts at 240 + 64 = 304 and ends at 320, just
    // inside the group box that ends at 323.
    const int top = 240 + 16 * i;
    AddStaticText(this, kFirstStyleLabel + i, DialogRect(10, top + 1, 100, top + 15),
                  LanguageText(kStyleTexts[i]).c_str());
    new zolPenStyleDropDownControl(this, kFirstStyle + i, 0, DialogRect(104, top, 251, top + 16),
                                   &styles_[static_cast<std::size_t>(i)]);
  }
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kDrawWizDlgOkText).c_str(), DialogRect(60, 329, 155, 353));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(160, 329, 255, 353));
  LoadFromIni();
  // The file holds the record's form of these two, as made by StoredMode in OnOk, while the lists
  // use their own codes. The conversion therefore has to follow the loading. shaded_ is the same
  // in both forms.
  method_ = ListedMode(method_);
  lines_ = ListedMode(lines_);
}

zolDrawWizDlgC::~zolDrawWizDlgC() {
  if (sysObj) SaveLayout();
}

void zolDrawWizDlgC::LoadFromIni() {
  const IniFile settings(DialogSettingsFilePath(), false);
  const std::string layout = settings.GetString(kSettingsName, "Layout");
  // A remembered layout that the folder does not list gives -1 and leaves the row at its initial
  // 0.
  if (const int row = layout.empty() ? -1 : LayoutRow(folder_, layout); row >= 0) layoutAt_ = row;
  shaded_ = static_cast<std::int32_t>(settings.GetUINT32(kSettingsName, "ShadedMode", kDefaultShaded));
  lines_ = static_cast<std::int32_t>(settings.GetUINT32(kSettingsName, "WireframeMode", kDefaultWireframe));
  method_ = static_cast<std::int32_t>(settings.GetUINT32(kSettingsName, "Method", kDefaultMethod));
  scale_ = settings.GetDFLOAT(kSettingsName, "Scale", 1.0);
  useLayout_ = settings.GetBool(kSettingsName, "UseLayoutSettings", false) ? 1 : 0;
  zoomExtents_ = settings.GetBool(kSettingsName, "ZoomExtents", false) ? 1 : 0;
  const std::string drawingPen = LanguageText(kDrawingPenText);
  for (std::size_t i = 0; i < styles_.size(); ++i) {
    const std::string name =
        settings.GetString(kSettingsName, kStyleKeys[i].key, kStyleKeys[i].drawnByDefault ? drawingPen : "");
    // The file names styles, the record numbers them: the name is looked up in the current pen
    // style table. With no table the style becomes 0.
    if (!name.empty()) styles_[i] = gPenStyles ? gPenStyles->FindByName(name.c_str()) : 0;
  }
}

void zolDrawWizDlgC::SaveToIni() const {
  if (!setup_) return;
  IniFile settings(DialogSettingsFilePath());
  settings.SetString(kSettingsName, "Layout", setup_->Layout);
  settings.SetUINT32(kSettingsName, "Method", static_cast<std::uint32_t>(setup_->Method));
  settings.SetUINT32(kSettingsName, "ShadedMode", static_cast<std::uint32_t>(setup_->ShadedMode));
  settings.SetUINT32(kSettingsName, "WireframeMode", static_cast<std::uint32_t>(setup_->WireframeMode));
  settings.SetDFLOAT(kSettingsName, "Scale", setup_->Scale);
  settings.SetBool(kSettingsName, "UseLayoutSettings", setup_->UseLayoutSettings != 0);
  settings.SetBool(kSettingsName, "ZoomExtents", setup_->ZoomExtents != 0);
  for (const StyleKey& k : kStyleKeys) {
    // A number the table has no style for, or a missing table, is written as an empty name.
    const PenStyle* style = gPenStyles ? gPenStyles->GetStyle((*setup_).*k.field) : nullptr;
    settings.SetString(kSettingsName, k.key, style ? style->name.c_str() : "");
  }
}

// Succeeds when the whole field is one value: blanks after it pass, other leftover text fails. A
// null pointer makes this a pure check, as UpdateOkButton uses it.
bool zolDrawWizDlgC::ScaleText(double* value) {
  char text[256] = {};
  GetControlText(kScale, text, sizeof text);
  const char* end = nullptr;
  double v = 0;
  if (!EvalValueText(text, &end, &v, 0) || !IsBlankTail(end)) return false;
  if (value) *value = v;
  return true;
}

void zolDrawWizDlgC::UpdateEnables() {
  for (std::int32_t id : {kShaded, kLines, kFirstStyle, kFirstStyle + 1, kFirstStyle + 2, kFirstStyle + 3,
                          kFirstStyle + 4})
    EnableControl(id, useLayout_ ? 0 : 1);
  EnableControl(kScale, zoomExtents_ ? 0 : 1);
  UpdateOkButton();
  UpdateLineStyleControls();
}

// A list without a selection holds a code no entry offers: a pass all the
// same.
void zolDrawWizDlgC::UpdateOkButton() {
  // At least one pass is needed, unless the layout's own settings are used. Row 0 is the entry for
  // no pass in both lists.
  const bool noPass = ListPosition(*this, kShaded) == 0 && ListPosition(*this, kLines) == 0 && !useLayout_;
  auto* zoom = dynamic_cast<zolCheckBtnControl*>(FindControlById(kZoomExtents));
  const bool badScale = !ScaleText(nullptr) && !(zoom && zoom->IsChecked());
  EnableControl(kIdOk, noPass || badScale ? 0 : 1);
}

// The pen styles matter only to the hidden-line kit's lines.
void zolDrawWizDlgC::UpdateLineStyleControls() {
  // Asks the list for its row rather than reading lines_, so the result does not hang on when the
  // list stores its choice in the member.
  const std::int16_t kit = ListPosition(*this, kLines) == 1 ? 1 : 0;
  for (int i = 0; i < 5; ++i) {
    EnableControl(kFirstStyle + i, kit);
    EnableControl(kFirstStyleLabel + i, kit);
  }
}

// The scale field and the two boxes were built before LoadFromIni ran, so they get the loaded
// values here. UpdateEnables comes last because it reads the scale text and the zoom box back from
// the controls.
void zolDrawWizDlgC::OnOpen() {
  if (auto* field = dynamic_cast<zolFloatControl*>(FindControlById(kScale))) field->SetInitialValue(scale_);
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kZoomExtents))) box->SetChecked(zoomExtents_);
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kUseLayout))) box->SetChecked(useLayout_);
  if (zolControl* ok = FindControlById(kIdOk)) ok->SetFocus(1);
  UpdateEnables();
}

void zolDrawWizDlgC::OnOk() {
  if (!setup_) return;
  double scale = 0;
  // The comparison is negated so that a NaN is refused too. The field is selected for retyping,
  // and the dialog stays open with the record untouched.
  if (!ScaleText(&scale) || !(scale >= kSmallestScale)) {
    if (auto* field = dynamic_cast<zolEditControl*>(FindControlById(kScale))) {
      field->SetFocus(1);
      field->SelectAll();
    }
    BeepTimes(1);
    return;
  }
  // A name the record cannot hold whole would name another file: refused.
  std::string name;
  if (layoutAt_ >= 0 && layoutAt_ < folder_.Count() && folder_.GetName(layoutAt_, name)) {
    // The terminator needs a place as well: an array of 64 bytes would take a name of 63
    // characters and refuse one of 64. This is tested before the first write, so a refusal leaves
    // the record whole.
    if (name.size() >= sizeof setup_->Layout) {
      if (zolControl* list = FindControlById(kLayout)) list->SetFocus(1);
      BeepTimes(1);
      return;
    }
    std::memcpy(setup_->Layout, name.c_str(), name.size() + 1);
  }
  setup_->ViewFlag = 1;
  setup_->Method = StoredMode(method_);
  setup_->ShadedMode = shaded_;
  setup_->WireframeMode = StoredMode(lines_);
  setup_->Scale = scale;
  // Kept as the opposite of UseLayoutSettings; the two must be changed together.
  setup_->ApplySettings = useLayout_ ? 0 : 1;
  setup_->UseLayoutSettings = useLayout_;
  setup_->ZoomExtents = zoomExtents_;
  for (std::size_t i = 0; i < styles_.size(); ++i) (*setup_).*kStyleKeys[i].field = styles_[i];
  EndDialog(1);
  // Reads the record filled just above; called any earlier, it would store the record's former
  // values.
  SaveToIni();
}

void zolDrawWizDlgC::OpenLayoutFolders() const {
  std::vector<std::string> roots;
  folder_.GetRoots(roots);
  for (const std::string& path : LayoutFoldersToOpen(roots)) OpenFolderWindow(path.c_str());
}

void zolDrawWizDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  switch (event->reason) {
    case DLG_OPENED:
      if (controlId == kDialogId) OnOpen();
      return;
    case BTN_CLICKED:
      if (controlId == kIdOk) {
        OnOk();
      } else if (controlId == kIdCancel) {
        EndDialog(0);
      } else if (controlId == kAbout) {
        zolAboutMtsDlgC about;
        if (about.GetSysObj()) about.RunLoop();
      } else if (controlId == kOpenFolders) {
        OpenLayoutFolders();
      } else {
        // Leaves the click unmarked, since handled is set just for the buttons known here.
        return;
      }
      event->handled = 1;
      return;
    case CHK_CLICKED:
      if (controlId == kUseLayout) {
        useLayout_ = useLayout_ ? 0 : 1;
        UpdateEnables();
      } else if (controlId == kZoomExtents) {
        zoomExtents_ = zoomExtents_ ? 0 : 1;
        auto* box = dynamic_cast<zolCheckBtnControl*>(FindControlById(kZoomExtents));
        EnableControl(kScale, box && box->IsChecked() ? 0 : 1);
        UpdateOkButton();
      }
      return;
    case LIST_SELCHANGE:
      if (controlId == kLines) UpdateLineStyleControls();
      if (controlId == kShaded || controlId == kLines) UpdateOkButton();
      return;
    case EDIT_TEXTCHANGE:
      if (controlId == kScale) UpdateOkButton();
      return;
    default: return;
  }
}

zolAboutMtsDlgC::zolAboutMtsDlgC()
    : zolDialog(kIdDialog, LanguageText(kAboutText).c_str(), DialogRect(0, 0, 350, 407),
                kDlgModal | DialogOwnerFlag(), nullptr, "About Mts Dialog") {
  if (!sysObj) return;
  LoadLayout(kSavedOrCentred, 0);
  // German lines run longer: they start further left and get more height.
  const bool german = GetCurrentLanguage() == "German";
  // Six lines follow: German ones step by 34 and end at 254, others step by 30 and end at 230,
  // both clear of the button at 375.
  const int left = german ? 8 : 16, height = german ? 24 : 20;
  for (int i = 0; i < 6; ++i) {
    const int top = 60 + i * (height + 10);
    AddStaticText(this, 101 + i, DialogRect(left, top, 350 - left, top + height),
                  LanguageText(kFirstAboutLine + static_cast<std::uint32_t>(i)).c_str());
  }
  new zolPushBtnControl(this, kIdClose, 1, "Close", DialogRect(135, 375, 215, 399));
}

void zolAboutMtsDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  if (event->reason == BTN_CLICKED && controlId == kIdClose) {
    EndDialog(0);
    event->handled = 1;
  } else if ((event->reason == DLG_OPENED || event->reason == DLG_CLOSED) && controlId == kIdDialog) {
    event->handled = 1;
  }
}

void AddLayoutChoice(zolDialog* dialog, std::int32_t labelId, std::int32_t listId, const zolFolder& folder,
                     std::int32_t* row) {
  AddStaticText(dialog, labelId, DialogRect(8, 8, 253, 24), LanguageText(kLayoutText).c_str());
  auto* layouts = new zolDropDownControl(dialog, listId, 0, DialogRect(8, 26, 253, 48));
  for (int i = 0; i < folder.Count(); ++i) {
    std::string name;
    folder.GetName(i, name);
    // The entry is added even when GetName fails, so that a list row stays equal to the folder
    // index. OnOk passes the row straight back to the folder.
    layouts->AddItem(name.c_str());
  }
  // The drop-down keeps this pointer, so the variable has to live as long as the control; the
  // wizard passes a member.
  layouts->SetIndexVariable(row);
}

int LayoutRow(const zolFolder& folder, const std::string& name) {
  for (int i = 0; i < folder.Count(); ++i) {
    std::string listed;
    if (folder.GetName(i, listed) && AsciiEqualNoCase(listed, name)) return i;
  }
  return -1;
}

bool RunDrawingWizard(SheetSetup& setup) {
  zolDrawWizDlgC dialog(&setup, 0, kDlgModal);
  if (!dialog.GetSysObj()) {
    Log::Warning("The Model To Sheet wizard is not available.");
    return false;
  }
  // OnOk ends the loop with 1 and Cancel with 0, so any result but 1 counts as not confirmed.
  return dialog.RunLoop() == 1;
}
