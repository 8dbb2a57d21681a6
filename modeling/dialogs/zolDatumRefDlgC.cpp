/*
 * Edits three datum references in the copy named working, one at a time, with edited as the index
 * of the one on show. Choosing another reference reloads the kind radios and then the fields;
 * changing a kind, letters or modifier writes straight into working[edited]. Changes of reference,
 * kind or letters also recheck whether the accept button may be used. Accepting copies the whole
 * array to the caller, while closing leaves the caller's data as it was.
 */
#include "dialogs/zolDatumRefDlgC.h"

#include <cstring>

#include "base/LanguageText.h"
#include "dialogs/zolGDTCtlPage.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint32_t kDatumRefDlgCaptionText = 3694, kWhichText = 3686, kPrimaryText = 3687, kSecondaryText = 3688,
                        kTertiaryText = 3689, kKindText = 3690, kNoneText = 3691, kSingleText = 3692,
                        kCompoundText = 3693, kAcceptText = 2159;
constexpr const char* kDatumRefDlgSettingsName = "Datum Reference";
// One place in the letters array is kept for the closing zero.
constexpr int kLettersMost = static_cast<int>(GDTDatumRef::kLettersSize) - 1;
// The position in this list is the index of the reference, and DoDialog computes the same index as
// controlId - kPrimary.
constexpr std::int32_t kWhichRadios[3] = {zolDatumRefDlgC::kPrimary, zolDatumRefDlgC::kSecondary,
                                          zolDatumRefDlgC::kTertiary};
// The entries must follow the order of the control ids, since DoDialog indexes the table with
// controlId - kNone: kCompound gives entry 2 and so kind 2.
constexpr struct {
  std::int32_t radio;
  std::int16_t kind;
} kKinds[] = {{zolDatumRefDlgC::kNone, -1}, {zolDatumRefDlgC::kSingle, 1}, {zolDatumRefDlgC::kCompound, 2}};

std::string LettersText(const std::array<char, GDTDatumRef::kLettersSize>& letters) {
  // The length is bounded by the array, so letters that fill it without a closing zero are still
  // read within it.
  return std::string(letters.data(), strnlen(letters.data(), letters.size()));
}

void SetRadio(zolDialog& d, std::int32_t id, bool on) {
  if (zolControl* c = d.FindControlById(id)) c->SetRadioCheck(on ? 1 : 0);
}

}  // namespace

// With kinds 1, -1 and 2 only the first reference is checked, because the loop ends at the -1;
// three references of kind -1 are acceptable too.
bool DatumRefsAcceptable(const std::array<GDTDatumRef, 3>& datums) {
  for (const GDTDatumRef& datum : datums) {
    if (datum.Kind == -1) return true;
    if ((datum.Kind == 1 || datum.Kind == 2) && !GDT_IsValidDatumLetters(datum.FirstLetters.data())) return false;
    if (datum.Kind == 2 && !GDT_IsValidDatumLetters(datum.SecondLetters.data())) return false;
  }
  return true;
}

// The caller's array is kept by pointer and written on accept, so it must outlive the dialog. With
// a null pointer the dialog starts from default references and accept writes nothing.
zolDatumRefDlgC::zolDatumRefDlgC(zolUserObj* parent, Datums* datums, std::uint32_t value, std::uint32_t style)
    : zolDialog(parent, kIdDialog, LanguageText(kDatumRefDlgCaptionText).c_str(), DialogRect(0, 0, 421, 87),
                style | (parent ? 0 : DialogOwnerFlag()), nullptr, kDatumRefDlgSettingsName),
      caller(datums),
      working(datums ? *datums : Datums{}) {
  (void)value;
  if (!sysObj) return;
  LoadLayout(0x10000000, 0);
  AddGroupBox(this, kWhichGroup, DialogRect(4, 2, 100, 82), LanguageText(kWhichText).c_str());
  new zolRadioBtnControl(this, kPrimary, kCtlGroup, LanguageText(kPrimaryText).c_str(), DialogRect(10, 18, 96, 36));
  new zolRadioBtnControl(this, kSecondary, 0, LanguageText(kSecondaryText).c_str(), DialogRect(10, 38, 96, 56));
  new zolRadioBtnControl(this, kTertiary, 0, LanguageText(kTertiaryText).c_str(), DialogRect(10, 58, 96, 76));
  AddGroupBox(this, kKindGroup, DialogRect(106, 2, 336, 42), LanguageText(kKindText).c_str());
  new zolRadioBtnControl(this, kNone, kCtlGroup, LanguageText(kNoneText).c_str(), DialogRect(112, 18, 180, 36));
  new zolRadioBtnControl(this, kSingle, 0, LanguageText(kSingleText).c_str(), DialogRect(184, 18, 252, 36));
  new zolRadioBtnControl(this, kCompound, 0, LanguageText(kCompoundText).c_str(), DialogRect(256, 18, 332, 36));
  auto* first = new zolEditControl(this, kFirstLetters, 0, "", DialogRect(106, 52, 150, 74));
  // Matches the room in the letters array, so TakeLetters need not cut what the user can type.
  first->SetLimit(kLettersMost);
  new DDTolModMatCond(this, kFirstModifier, DialogRect(152, 50, 196, 300));
  AddStaticText(this, kDash, DialogRect(200, 55, 212, 73), "-", 0x2);
  auto* second = new zolEditControl(this, kSecondLetters, 0, "", DialogRect(214, 52, 258, 74));
  second->SetLimit(kLettersMost);
  new DDTolModMatCond(this, kSecondModifier, DialogRect(260, 50, 304, 300));
  new zolPushBtnControl(this, kIdApply, 1, LanguageText(kAcceptText).c_str(), DialogRect(342, 8, 416, 30));
}

zolDatumRefDlgC::~zolDatumRefDlgC() {
  if (sysObj) SaveLayout();
}

// Shows working[edited] and never writes to it. Fields the kind does not use are emptied and
// disabled on screen only, so their letters come back when the kind is changed again.
void zolDatumRefDlgC::UpdateFields() {
  const GDTDatumRef& datum = working[static_cast<std::size_t>(edited)];
  const bool letters = datum.Kind == 1 || datum.Kind == 2;
  const bool compound = datum.Kind == 2;
  auto show = [this](std::int32_t id, const std::string& text, bool on) {
    if (zolControl* c = FindControlById(id)) {
      c->SetText(on ? text.c_str() : "");
      c->SetEnabled(on ? 1 : 0);
    }
  };
  auto modifier = [this](std::int32_t id, int code, bool on) {
    if (auto* list = dynamic_cast<zolGDTCodeList*>(FindControlById(id))) {
      // Unlike the letters, the modifier stays on show when its list is disabled.
      list->SetCode(code);
      list->SetEnabled(on ? 1 : 0);
    }
  };
  show(kFirstLetters, LettersText(datum.FirstLetters), letters);
  modifier(kFirstModifier, datum.FirstModifier, letters);
  EnableControl(kDash, compound ? 1 : 0);
  show(kSecondLetters, LettersText(datum.SecondLetters), compound);
  modifier(kSecondModifier, datum.SecondModifier, compound);
  // References are filled in order: the secondary needs a primary, and the tertiary needs both
  // before it. With kinds 1, -1 and 2 the tertiary radio is disabled but its data stays in
  // working.
  EnableControl(kSecondary, working[0].Kind != -1 ? 1 : 0);
  EnableControl(kTertiary, working[0].Kind != -1 && working[1].Kind != -1 ? 1 : 0);
}

void zolDatumRefDlgC::UpdateKindRadios() {
  const std::int16_t kind = working[static_cast<std::size_t>(edited)].Kind;
  // A kind that is not in the table leaves all three radios off.
  for (const auto& k : kKinds) SetRadio(*this, k.radio, kind == k.kind);
  UpdateFields();
}

void zolDatumRefDlgC::UpdateAcceptButton() { EnableControl(kIdApply, DatumRefsAcceptable(working) ? 1 : 0); }

void zolDatumRefDlgC::TakeLetters(std::int32_t fieldId) {
  char text[GDTDatumRef::kLettersSize] = {};
  GetControlText(fieldId, text, sizeof text);
  GDTDatumRef& datum = working[static_cast<std::size_t>(edited)];
  // A field the datum does not use shows nothing and keeps the letters it
  // had; a late notice of the emptied field must not clear them.
  const bool used = fieldId == kFirstLetters ? datum.Kind == 1 || datum.Kind == 2 : datum.Kind == 2;
  if (!used) return;
  auto& letters = fieldId == kFirstLetters ? datum.FirstLetters : datum.SecondLetters;
  // Clearing first keeps old letters from staying behind a shorter entry. The copy below leaves
  // the last byte alone, so the text always ends in zero.
  letters.fill(0);
  std::memcpy(letters.data(), text, strnlen(text, kLettersMost));
}

void zolDatumRefDlgC::DoDialog(std::int32_t controlId, zolEvent* event) {
  if (!event) return;
  // A click notice counts only when its radio is now on; otherwise it is left unhandled and
  // nothing changes.
  const auto radioOn = [this, controlId] {
    zolControl* c = FindControlById(controlId);
    return c && c->GetRadioCheck();
  };
  if (controlId == kIdDialog && event->reason == DLG_OPENED) {
    for (int i = 0; i < 3; ++i) SetRadio(*this, kWhichRadios[i], i == edited);
    UpdateKindRadios();
    UpdateAcceptButton();
    event->handled = 1;
  } else if (controlId == kIdDialog && event->reason == DLG_CLOSEREQ) {
    EndDialog(0);
    event->handled = 1;
  } else if (event->reason == RADIO_CLICKED && controlId >= kPrimary && controlId <= kTertiary) {
    if (!radioOn()) return;
    // The new index must be set before the two updates, which both run on the new state;
    // UpdateKindRadios also refreshes the fields.
    edited = controlId - kPrimary;
    UpdateKindRadios();
    UpdateAcceptButton();
    event->handled = 1;
  } else if (event->reason == RADIO_CLICKED && controlId >= kNone && controlId <= kCompound) {
    if (!radioOn()) return;
    // Only the kind changes. Going from single to none and back shows the same letters again.
    working[static_cast<std::size_t>(edited)].Kind = kKinds[controlId - kNone].kind;
    UpdateFields();
    UpdateAcceptButton();
    event->handled = 1;
  } else if (event->reason == EDIT_TEXTCHANGE && (controlId == kFirstLetters || controlId == kSecondLetters)) {
    // UpdateFields sets the text itself. Without this test its own changes would be taken for
    // typing and written into working.
    if (zolControl* c = FindControlById(controlId); !c || c->IsSettingText()) return;
    TakeLetters(controlId);
    UpdateAcceptButton();
    event->handled = 1;
  } else if (event->reason == LIST_SELCHANGE && (controlId == kFirstModifier || controlId == kSecondModifier)) {
    auto* list = dynamic_cast<zolGDTCodeList*>(FindControlById(controlId));
    if (!list) return;
    // The accept button needs no update here, as DatumRefsAcceptable does not look at modifiers.
    GDTDatumRef& datum = working[static_cast<std::size_t>(edited)];
    (controlId == kFirstModifier ? datum.FirstModifier : datum.SecondModifier) = list->GetCode();
    event->handled = 1;
  } else if (event->reason == BTN_CLICKED && controlId == kIdApply) {
    // The button is disabled for unacceptable references; a press that
    // still arrives takes nothing.
    if (!DatumRefsAcceptable(working)) return;
    // All three are written, including any that follow a reference of kind -1.
    if (caller) *caller = working;
    EndDialog(1);
    event->handled = 1;
  }
}
