#include "dialogs/zolChangeViewDlgC.h"

#include <array>
#include <utility>

#include "base/LanguageText.h"
#include "base/Log.h"
#include "dialogs/DialogConstants.h"
#include "display/view/ModelWindowData.h"
#include "display/view/ViewData.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kChangeViewDlgCustomText = 1862, kChangeViewDlgOkText = 128, kApplyText = 2159;
constexpr const char* kChangeViewDlgSettingsName = "Change View";
constexpr short kNamedViewOffset = 84;
constexpr int kEntryLimit = 255;

struct Entry {
  short code;
  std::uint32_t listText;  // 0: the literal "~"
  std::uint32_t nameText;  // 0: names no view
};
constexpr std::array<Entry, kChangeViewFixedEntries> kEntries{{
    {1, 4013, 4013},
    {4, 4012, 4012},
    {2, 566, 1757},
    {5, 4014, 4014},
    {3, 565, 565},
    {6, 2139, 2139},
    {90, 0, 0},
    {31, 4015, 4015},
    {30, 4016, 4016},
    {35, 4019, 4019},
    {34, 4020, 4020},
    {33, 4017, 4017},
    {32, 4018, 4018},
    {37, 4022, 4022},
    {36, 4021, 4021},
    {39, 1760, 568},
}};

ChangeViewApplyFn gApply = nullptr;
ChangeViewDlgAnswerer gChangeViewDlgAnswerer;

const ViewData* NamedView(short position) {
  if (position < kChangeViewFixedEntries) return nullptr;
  int wanted = position - kChangeViewFixedEntries;
  for (const ViewData& v : CurrentDocumentViews().views) {
    if (v.subType != ViewData::kUserView || v.Name()[0] == '\0') continue;
    if (wanted-- == 0) return &v;
  }
  return nullptr;
}

}  // namespace

short ViewListIndexToCode(short position) {
  if (position >= 0 && position < kChangeViewFixedEntries) return kEntries[static_cast<std::size_t>(position)].code;
  return static_cast<short>(position + kNamedViewOffset);
}

short ViewCodeToListIndex(short code) {
  for (std::size_t i = 0; i < kEntries.size(); ++i)
    if (kEntries[i].code == code) return static_cast<short>(i);
  return static_cast<short>(code - kNamedViewOffset);
}

std::string ViewListEntryText(short position) {
  if (position < 0 || position >= kChangeViewFixedEntries) return {};
  const Entry& e = kEntries[static_cast<std::size_t>(position)];
  return e.listText ? LanguageText(e.listText) : std::string("~");
}

std::string ViewListEntryName(short position) {
  if (position < 0 || position >= kChangeViewFixedEntries) return {};
  const Entry& e = kEntries[static_cast<std::size_t>(position)];
  return e.nameText ? LanguageText(e.nameText) : std::string();
}

bool GetNamedViewByIndex(short position, Pt3D* eye, Pt3D* target, Pt3D* up, std::string* name) {
  const ViewData* v = NamedView(position);
  if (!v) return false;
  if (eye) *eye = v->eye;
  if (target) *target = v->reference;
  if (up) *up = v->up;
  if (name) *name = v->Name();
  return true;
}

zolChangeViewDlgC::zolChangeViewDlgC(const char* title, short* code, std::int16_t flag)
    : zolDialog(kIdDialog, title ? title : "", DialogRect(300, 131, 570, 237), kDlgModal | DialogOwnerFlag(), code,
                kChangeViewDlgSettingsName) {
  (void)flag;
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);
  // First, so that it lies beneath the list and the button it frames.
  AddGroupBox(this, -1, DialogRect(7, 6, 175, 99), "");
  // The toolkit's drop-down takes the height of its closed box; the list
  // drops below it on its own.
  new zolDropDownControl(this, kList, 0, DialogRect(13, 12, 167, 34));
  new zolPushBtnControl(this, kCustom, 0, LanguageText(kChangeViewDlgCustomText).c_str(), DialogRect(32, 43, 148, 63));
  new zolPushBtnControl(this, kIdOk, 1, LanguageText(kChangeViewDlgOkText).c_str(), DialogRect(185, 11, 260, 34));
  new zolPushBtnControl(this, kApply, 0, LanguageText(kApplyText).c_str(), DialogRect(185, 42, 260, 64));
  new zolPushBtnControl(this, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(185, 73, 260, 94));
}

zolChangeViewDlgC::~zolChangeViewDlgC() {
  if (sysObj) SaveLayout();
}

void zolChangeViewDlgC::FillList() {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kList));
  if (!list) return;
  list->Clear();
  for (short p = 0; p < kChangeViewFixedEntries; ++p) list->AddItem(ViewListEntryText(p).c_str());
  std::string name;
  for (short p = kChangeViewFixedEntries; GetNamedViewByIndex(p, nullptr, nullptr, nullptr, &name); ++p)
    list->AddItem(name.c_str());
}

void zolChangeViewDlgC::ApplySelected() {
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kList));
  if (!list) return;
  std::int32_t at = -1;
  char text[kEntryLimit + 1] = {};
  if (!list->GetSelection(&at, text, sizeof text) || at < 0 || text[0] == '\0') return;
  if (gApply) gApply(static_cast<short>(at));
}

void zolChangeViewDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  auto* list = dynamic_cast<zolDropDownControl*>(FindControlById(kList));
  if (controlId == kIdDialog && event->reason == DLG_OPENED) {
    if (!list) {
      EndDialog(0);
      return;
    }
    FillList();
    list->SetSelection(choice_ == -1 ? -1 : ViewCodeToListIndex(choice_));
  } else if (controlId == kList && event->reason == LIST_SELCHANGE) {
    std::int32_t at = -1;
    choice_ = list && list->GetSelection(&at, nullptr, 0) ? static_cast<short>(at) : -1;
  } else if (controlId == kIdOk && event->reason == BTN_CLICKED) {
    if (!list) return;
    std::int32_t at = -1;
    char text[kEntryLimit + 1] = {};
    choice_ = list->GetSelection(&at, text, sizeof text) && at >= 0 ? static_cast<short>(at) : -1;
    EndDialog(1);
  } else if (controlId == kIdCancel && event->reason == BTN_CLICKED) {
    choice_ = -1;
    EndDialog(0);
  } else if (controlId == kCustom && event->reason == BTN_CLICKED) {
    if (!list) return;
    choice_ = kChangeViewCustom;
    EndDialog(1);
  } else if (controlId == kApply && event->reason == BTN_CLICKED) {
    ApplySelected();
  } else if (event->reason == DLG_CLOSEREQ && event->group == kGroupDialog) {
    choice_ = -1;
    EndDialog(0);
  } else {
    return;
  }
  event->handled = 1;
}

void SetChangeViewApply(ChangeViewApplyFn apply) { gApply = apply; }

void SetChangeViewDlgAnswerer(ChangeViewDlgAnswerer answerer) { gChangeViewDlgAnswerer = std::move(answerer); }

std::int16_t RunChangeViewDialog(const char* title, short* code) {
  if (!code) return 0;
  zolChangeViewDlgC dialog(title ? title : "<null>", code, 1);
  if (!dialog.GetSysObj()) {
    Log::Warning("The Change View dialog is not available.");
    return 0;
  }
  dialog.SetChoice(*code);
  std::int16_t ended = 0;
  if (gChangeViewDlgAnswerer) {
    zolEventDlg opening(DLG_OPENED);
    dialog.DoDialog(kIdDialog, &opening);
    ended = gChangeViewDlgAnswerer(dialog);
  } else {
    ended = dialog.RunLoop();
  }
  if (ended == 0) return 0;
  *code = dialog.Choice();
  if (dialog.Choice() >= 0) *code = ViewListIndexToCode(dialog.Choice());
  return *code == -1 ? 0 : 1;
}
