/*
 * Lays out the controls the duplicate dialogs share, moves values between fields and a record, and
 * loads and stores that record in a settings section. Reading goes through ReadNumber or
 * ReadCount, which write their result only on success, so an entry that does not evaluate leaves
 * the caller's value as it was. Lengths and points are held in inches and change to kDocumentUnit
 * only on the way into or out of a field. The Kept functions replace a missing or unusable stored
 * value by a fallback or leave the target alone.
 */
#include "dialogs/AngularDupDlg.h"

#include <cmath>

#include "base/IniFile.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/SelectSet.h"
#include "math/LengthUnitPoints.h"
#include "ui/DialogWindows.h"
#include "ui/zolButtons.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "windows/system/ShellGlobals.h"

namespace dupdlg {

namespace {

constexpr std::uint32_t kAngularDupDlgTabGroup = kCtlTabStop | kCtlGroup;
constexpr std::uint32_t kAngularDupDlgOkFlags = kCtlGroup | 0x1;

bool Finite(const Pt3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

void AddLabel(zolDialog* d, std::int32_t id, int l, int t, int r, int b, const std::string& text,
              std::uint32_t style) {
  AddStaticText(d, id, DialogRect(l, t, r, b), text.c_str(), style);
}

// The pointer is not kept: later calls find the control again by its id, and ShowNumber expects
// the zolFloatControl made here.
void AddNumber(zolDialog* d, std::int32_t id, int l, int t, int r, int b, double initial) {
  new zolFloatControl(d, id, kCtlTabStop, initial, DialogRect(l, t, r, b));
}

void AddCount(zolDialog* d, std::int32_t id, int l, int t, int r, int b, const char* text) {
  new zolEditControl(d, id, kCtlTabStop, text, DialogRect(l, t, r, b));
}

void AddGroup(zolDialog* d, std::int32_t id, int l, int t, int r, int b, const std::string& text) {
  AddGroupBox(d, id, DialogRect(l, t, r, b), text.c_str());
}

void AddRadio(zolDialog* d, std::int32_t id, bool groupStart, int l, int t, int r, int b, const std::string& text) {
  new zolRadioBtnControl(d, id, groupStart ? kCtlGroup : 0, text.c_str(), DialogRect(l, t, r, b));
}

void AddCheck(zolDialog* d, std::int32_t id, int l, int t, int r, int b, const std::string& text) {
  new zolCheckBtnControl(d, id, kAngularDupDlgTabGroup, text.c_str(), DialogRect(l, t, r, b), nullptr);
}

void AddOkCancel(zolDialog* d, int top, int bottom) {
  new zolPushBtnControl(d, kIdOk, kAngularDupDlgOkFlags, LanguageText(kOkText).c_str(),
                        DialogRect(55, top, 130, bottom));
  new zolPushBtnControl(d, kIdCancel, 0, LanguageText(kCancelText).c_str(), DialogRect(154, top, 228, bottom));
}

void ReleaseInputSets(zolDialog& d) {
  // Letting go of the sets at the end is no change of tool: the command that
  // ran the dialog goes on.
  const std::uint8_t changed = ToolChanged;
  d.SetActiveInputSet(nullptr);
  ToolChanged = changed;
}

// DoRingEvent finds the field, the total button and the per-copy button as the group's id plus 2,
// 3 and 4, so these offsets must change together with it. Only the total button carries the group
// flag, which leaves per copy in the same radio group.
void AddAngleGroup(zolDialog* d, std::int32_t groupId) {
  AddGroup(d, groupId, 5, 129, 278, 178, LanguageText(kAngleGroupText));
  AddLabel(d, groupId + 1, 8, 149, 68, 162, LanguageText(kAngleText), kRightAligned);
  AddNumber(d, groupId + 2, 76, 145, 158, 168);
  AddRadio(d, groupId + 3, true, 170, 140, 269, 157, LanguageText(kTotalText));
  AddRadio(d, groupId + 4, false, 170, 157, 269, 173, LanguageText(kPerCopyText));
}

void AddPointColumn(zolDialog* d, std::int32_t firstId, int labelLeft, int labelRight, int fieldLeft,
                    int fieldRight, std::uint32_t xText) {
  struct Row {
    std::uint32_t text;
    int labelTop, labelBottom, fieldTop, fieldBottom;
  };
  const Row rows[3] = {{xText, 51, 64, 48, 71}, {kYText, 76, 89, 72, 95}, {kZText, 100, 113, 97, 119}};
  for (int i = 0; i < 3; ++i) {
    const Row& r = rows[i];
    // With firstId 104 the labels get 104, 106 and 108 and the fields 105, 107 and 109, the ids
    // RingDupDlg names for its centre.
    AddLabel(d, firstId + 2 * i, labelLeft, r.labelTop, labelRight, r.labelBottom, LanguageText(r.text),
             kRightAligned);
    AddNumber(d, firstId + 2 * i + 1, fieldLeft, r.fieldTop, fieldRight, r.fieldBottom);
  }
}

// On failure the count stays untouched. DoRingEvent passes the record's own count, which therefore
// keeps its last readable value while the user is typing.
bool ReadCount(zolDialog& d, std::int32_t id, std::int64_t* count) {
  zolControl* field = d.FindControlById(id);
  std::uint32_t value = 0;
  if (!field || !field->GetULong(&value, 1, nullptr)) return false;
  *count = value;
  return true;
}

bool ReadNumber(zolDialog& d, std::int32_t id, double* value) {
  double v = 0;
  if (!d.ParseControlValue(id, &v) || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

bool Evaluates(zolDialog& d, std::int32_t id) {
  double v = 0;
  return ReadNumber(d, id, &v);
}

void ShowNumber(zolDialog& d, std::int32_t id, double value) {
  // An id without a control, or with one of another class, is passed over without a message.
  if (auto* field = dynamic_cast<zolFloatControl*>(d.FindControlById(id))) field->SetInitialValue(value);
}

void ShowCount(zolDialog& d, std::int32_t id, std::int64_t count) {
  // Clamped before the cast, which would otherwise wrap: 4294967296 would show as 0, and -1 as
  // 4294967295.
  d.SetControlUnsigned(id, count < 0 ? 0u : count > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<std::uint32_t>(count));
}

void ShowPoint(zolDialog& d, std::int32_t x, std::int32_t y, std::int32_t z, const Pt3D& inches) {
  Pt3D shown;
  InchesToUnitPt(&shown, inches, kDocumentUnit);
  ShowNumber(d, x, shown.x);
  ShowNumber(d, y, shown.y);
  ShowNumber(d, z, shown.z);
}

// All three fields are read into a local point first, so a bad Z cannot leave the caller with a
// new X and Y beside an old Z.
bool ReadPoint(zolDialog& d, std::int32_t x, std::int32_t y, std::int32_t z, Pt3D* inches) {
  Pt3D typed;
  if (!ReadNumber(d, x, &typed.x) || !ReadNumber(d, y, &typed.y) || !ReadNumber(d, z, &typed.z)) return false;
  Pt3D p;
  UnitToInchesPt(&p, typed, kDocumentUnit);
  // A finite entry near the top of the double range can still overflow when it is converted to
  // inches, so the result is tested as well as the entry.
  if (!Finite(p)) return false;
  *inches = p;
  return true;
}

void ShowLength(zolDialog& d, std::int32_t id, double inches) { ShowNumber(d, id, InchesToUnit(inches, kDocumentUnit)); }

bool ReadLength(zolDialog& d, std::int32_t id, double* inches) {
  double typed = 0;
  if (!ReadNumber(d, id, &typed)) return false;
  const double v = UnitToInches(typed, kDocumentUnit);
  if (!std::isfinite(v)) return false;
  *inches = v;
  return true;
}

bool Checked(zolDialog& d, std::int32_t id) {
  const auto* box = dynamic_cast<const zolCheckBtnControl*>(d.FindControlById(id));
  // A missing box counts as unchecked.
  return box && box->IsChecked() == 1;
}

void SetChecked(zolDialog& d, std::int32_t id, bool on) {
  if (auto* box = dynamic_cast<zolCheckBtnControl*>(d.FindControlById(id))) box->SetChecked(on ? 1 : 0);
}

void CheckAngleRadios(zolDialog& d, std::int32_t total, std::int32_t perCopy, bool asTotal) {
  if (zolControl* c = d.FindControlById(total)) c->SetRadioCheck(asTotal ? 1 : 0);
  if (zolControl* c = d.FindControlById(perCopy)) c->SetRadioCheck(asTotal ? 0 : 1);
}

// The conversion runs only when the choice differs from the flag, so a second click on the same
// button does not convert the angle twice. An entry that cannot be read stays as typed, but the
// flag changes all the same and the next entry is taken in the new sense.
void SwitchAngle(zolDialog& d, std::int32_t field, std::int32_t total, std::int32_t perCopy, bool toTotal,
                 std::int64_t n, std::int16_t* asTotal) {
  if ((*asTotal != 0) != toTotal) {
    double shown = 0;
    if (ReadNumber(d, field, &shown))
      ShowNumber(d, field, toTotal ? DuplicateAngleAsTotal(shown, n) : DuplicateAngleAsPerCopy(shown, n));
    *asTotal = toTotal ? 1 : 0;
  }
  // Done even when the choice is unchanged, so that the two buttons always agree with the flag.
  CheckAngleRadios(d, total, perCopy, toTotal);
}

// Only the first entity of the selection decides; with nothing selected the answer is false.
bool FirstSelectedTakesLinks() {
  if (!gSelect || gSelect->Count() == 0) return false;
  const EntData* first = gSelect->SelList().front().Entity;
  return first && (first->Header.IsType(EntKind::kSolid) || first->Header.IsType(EntKind::kKernelSurface));
}

bool ShowLinkedBox(zolDialog& d, std::int32_t id, std::int16_t assocDups, bool offered) {
  const bool links = FirstSelectedTakesLinks();
  SetChecked(d, id, assocDups != 0);
  // Visibility follows the selection alone. A box that is not offered is kept out of sight by its
  // position, kLinkedHiddenLeft, which is why the result needs both conditions.
  d.ShowControl(id, links ? 1 : 0);
  return offered && links;
}

std::int64_t KeptCount(const IniFile& f, const char* section, const char* key, std::int64_t fallback,
                       std::int64_t least) {
  // Read as a number, not as a 32-bit count: "4294967302" must not wrap to 6.
  bool missing = true;
  const double v = std::trunc(f.GetDFLOAT(section, key, 0.0, &missing));
  // The range test is negated so that NaN, which fails every comparison, also gives the fallback.
  // It has to come before the cast, because converting a double outside the 64-bit range is
  // undefined. With least 1, a kept 7.9 gives 7, while 0.5 truncates to 0 and gives the fallback.
  if (missing || !(v >= static_cast<double>(least) && v <= static_cast<double>(kMaxDuplicateCopies))) return fallback;
  return static_cast<std::int64_t>(v);
}

// An angle out of range is pulled to the nearest limit, so 400 becomes 360; only a value that is
// not finite gives the fallback.
double KeptAngle(const IniFile& f, const char* section, const char* key, double fallback) {
  const double v = f.GetDFLOAT(section, key, fallback);
  return std::isfinite(v) ? ClampDuplicateAngle(v) : fallback;
}

double KeptSpacing(const IniFile& f, const char* section, const char* key, double fallback) {
  const double v = f.GetDFLOAT(section, key, fallback);
  return std::isfinite(v) && v > 0 ? v : fallback;
}

// Read into a local point, so a failed or non-finite read leaves the caller's point, its default,
// whole.
void KeptPoint(const IniFile& f, const char* section, const char* key, Pt3D* point) {
  Pt3D p;
  if (f.GetDFLOAT3(section, key, &p.x, &p.y, &p.z) && Finite(p)) *point = p;
}

std::int16_t KeptFlag(const IniFile& f, const char* section, const char* key, bool fallback) {
  return f.GetBool(section, key, fallback) ? 1 : 0;
}

void WritePoint(IniFile& f, const char* section, const char* key, const Pt3D& p) {
  f.SetDFLOAT3(section, key, p.x, p.y, p.z);
}

// The key holds 32 bits, so the count is clamped rather than wrapped, as in ShowCount.
void WriteCount(IniFile& f, const char* section, const char* key, std::int64_t count) {
  f.SetUINT32(section, key, static_cast<std::uint32_t>(count < 0 ? 0 : count > 0xFFFFFFFFll ? 0xFFFFFFFFll : count));
}

}  // namespace dupdlg
