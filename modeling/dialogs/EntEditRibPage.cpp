/*
 * Edits rib solids: two thicknesses, draft, side mode, the extend option and a direction.
 * AddEntity loads the fields from the rib and remembers the loaded mode and option.
 * HandleControlEvent keeps the second thickness enabled only in two-sided mode. ApplyChanges reads
 * every field and then compares value by value with each rib. Two stored parameters swap their
 * roles with the mode, so the mode has to be settled before either is read or written.
 */
#include "dialogs/EntEditRibPage.h"

#include <cmath>
#include <string>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/EntEditDlg.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolControl.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint8_t kRib = 227;
constexpr std::uint32_t kTextThickness = 1054, kEntEditRibPageTextDraft = 1030, kEntEditRibPageTextType = 5340,
                        kTextFirstSide = 5333, kTextExtend = 5339, kEntEditRibPageTextDirX = 2469,
                        kEntEditRibPageTextDirY = 151, kEntEditRibPageTextDirZ = 152;
// Three consecutive text ids from kTextFirstSide name the modes, and list item i stands for stored
// mode i + 1.
constexpr int kSides = 3;
constexpr double kDirectionTolerance = 1e-6;
// Row tops of the label column: 29 pixels apart for the first rows, 25 later.
constexpr int kEntEditRibPageRowTop[8] = {4, 33, 62, 91, 116, 141, 166, 191};

zolRect EntEditRibPageLabelRect(int row) {
  return DialogRect(2, kEntEditRibPageRowTop[row], 69, kEntEditRibPageRowTop[row] + 13);
}
// The field starts 3 pixels above its label and is 23 high against 13: row 0 has its label from 4
// to 17 and its field from 1 to 24.
zolRect EntEditRibPageFieldRect(int row) {
  return DialogRect(73, kEntEditRibPageRowTop[row] - 3, 195, kEntEditRibPageRowTop[row] + 20);
}

SolidClass* AsRib(EntData* e) {
  return e && e->Header.Kind == EntKind::kSolid && e->Header.SubType == kRib ? dynamic_cast<SolidClass*>(e) : nullptr;
}

// True means the field holds a finite number, not that the user changed it. The comparison with
// the stored value comes later, for each rib.
bool EntEditRibPageTyped(const zolFloatControl* field, double* out) {
  return field && field->GetDoubleValue(out) && std::isfinite(*out);
}

}  // namespace

zolSolRibEditPage::zolSolRibEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolidEditPage(owner, kPageId, pageName, pageFlags) {
  // Leaves the page without controls; AddEntity and ApplyChanges test thickness1 for this case.
  if (!owner || !owner->GetSysObj()) return;
  const std::string thickness = LanguageText(kTextThickness);
  const std::string captions[2] = {thickness + " 1", thickness + " 2"};
  for (int i = 0; i < 2; ++i)
    if (zolControl* label = AddStaticText(owner, -1, EntEditRibPageLabelRect(i), captions[i].c_str(), 0x4))
      AddControl(label, 0);
  thickness1 = AddFloat(kThickness1, 0);
  thickness2 = AddFloat(kThickness2, 1);
  AddLabel(-1, kEntEditRibPageTextDraft, EntEditRibPageLabelRect(2));
  draft = AddFloat(kDraft, 2);
  draft->SetAngleMode(1);
  AddLabel(-1, kEntEditRibPageTextType, EntEditRibPageLabelRect(3));
  // The top of 88 is that of row 3, 91 less 3. The check box below follows row 4 in the same way,
  // so a change to the row table must be repeated in both.
  side = new zolDropDownControl(owner, kSide, kCtlTabStop, DialogRect(73, 88, 195, 157));
  AddControl(side, 0);
  side->SetFont(0, 0, 0);
  for (int i = 0; i < kSides; ++i) side->AddItem(LanguageText(kTextFirstSide + static_cast<std::uint32_t>(i)).c_str());
  extend = new zolCheckBtnControl(owner, kExtend, 0, LanguageText(kTextExtend).c_str(), DialogRect(73, 113, 195, 136),
                                  nullptr);
  AddControl(extend, 0);
  const std::uint32_t texts[3] = {kEntEditRibPageTextDirX, kEntEditRibPageTextDirY, kEntEditRibPageTextDirZ};
  for (int i = 0; i < 3; ++i) {
    AddLabel(-1, texts[i], EntEditRibPageLabelRect(5 + i));
    axes[i] = AddFloat(kDirX + i, 5 + i);
  }
}

zolFloatControl* zolSolRibEditPage::AddFloat(std::int32_t controlId, int row) {
  auto* field = new zolFloatControl(dialog, controlId, 0, 0.0, EntEditRibPageFieldRect(row));
  AddControl(field, 0);
  return field;
}

// Two-sided ribs keep thickness 2 in parameter 1 and the draft in parameter 2; the other modes
// have them the other way round. Leaving two-sided mode turns {1, 2, 5} into {1, 5, 2}, so both
// values survive. A change between two modes that are not two-sided swaps nothing.
void zolSolRibEditPage::SetSideMode(SolidClass* rib, std::int16_t mode) {
  if (!rib || rib->data.S1 == mode) return;
  const bool wasTwoSided = rib->data.S1 == kTwoSided;
  rib->data.S1 = mode;
  if (wasTwoSided != (mode == kTwoSided)) std::swap(rib->data.params[1], rib->data.params[2]);
}

// Values are not merged: each accepted rib overwrites the fields and the remembered selection.
bool zolSolRibEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  if (!IsValid()) return false;
  SolidClass* rib = AsRib(entity);
  if (!rib || !thickness1) return Refuse();
  const auto& p = rib->data.params;
  thickness1->SetValue(InchesToUnit(p[0], kDocumentUnit));
  // The double the mode does not read the draft from holds thickness 2.
  const bool twoSided = rib->data.S1 == kTwoSided;
  thickness2->SetValue(InchesToUnit(twoSided ? p[1] : p[2], kDocumentUnit));
  draft->SetValue(twoSided ? p[2] : p[1]);
  side->SetSelection(rib->data.S1 - 1);
  std::int32_t index = -1;
  // The selection is read back from the list, so -1 records that no item is selected, and any
  // later pick then counts as a change.
  loadedIndex = side->GetSelection(&index, nullptr, 0) ? index : -1;
  // Only a stored 1 checks the box. Other values load as 0 and stay in the rib until the user
  // toggles the box.
  extend->SetChecked(rib->data.S3 == 1 ? 1 : 0);
  loadedOption = extend->IsChecked() ? 1 : 0;
  axes[0]->SetValue(rib->data.xDir.x);
  axes[1]->SetValue(rib->data.xDir.y);
  axes[2]->SetValue(rib->data.xDir.z);
  AppendEntity(entity);
  return IsValid();
}

bool zolSolRibEditPage::FillControls() {
  const bool result = zolSolidEditPage::FillControls();
  // This only disables the field; HandleControlEvent enables it again when the user picks
  // two-sided.
  if (result && thickness2 && loadedIndex != kTwoSided - 1) thickness2->SetEnabled(0);
  return result;
}

void zolSolRibEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (controlId != kSide || !event || event->reason != LIST_SELCHANGE || !side) return;
  std::int32_t index = -1;
  if (side->GetSelection(&index, nullptr, 0)) thickness2->SetEnabled(index == kTwoSided - 1 ? 1 : 0);
}

void zolSolRibEditPage::ApplyChanges() {
  if (!thickness1) return;
  double t1 = 0, t2 = 0, angle = 0;
  const bool t1Changed = EntEditRibPageTyped(thickness1, &t1);
  const bool t2Changed = EntEditRibPageTyped(thickness2, &t2);
  if (t1Changed) t1 = UnitToInches(t1, kDocumentUnit);
  if (t2Changed) t2 = UnitToInches(t2, kDocumentUnit);
  std::int32_t index = -1;
  // The range check keeps `mode` within 1 to 3 whenever it is used. With nothing selected it would
  // be 0, but modeChanged is then false.
  const bool modeChanged =
      side->GetSelection(&index, nullptr, 0) && index >= 0 && index < kSides && index != loadedIndex;
  const auto mode = static_cast<std::int16_t>(index + 1);
  const int option = extend->IsChecked() ? 1 : 0;
  const bool optionChanged = option != loadedOption;
  const bool angleChanged = EntEditRibPageTyped(draft, &angle);
  double direction[3] = {};
  bool axisChanged[3] = {};
  for (int i = 0; i < 3; ++i) axisChanged[i] = EntEditRibPageTyped(axes[i], &direction[i]);
  const bool directionChanged = axisChanged[0] || axisChanged[1] || axisChanged[2];
  if (!t1Changed && !t2Changed && !modeChanged && !optionChanged && !angleChanged && !directionChanged) return;

  WriteEachSolid([&](SolidClass* rib) {
    auto& p = rib->data.params;
    bool written = false;
    // The mode goes first because SetSideMode may swap parameters 1 and 2, and the writes below
    // address them by the new mode.
    if (modeChanged) {
      SetSideMode(rib, mode);
      written = true;
    }
    if (optionChanged) {
      rib->data.S3 = static_cast<std::int16_t>(option);
      written = true;
    }
    // Readable fields arrive here even when untouched, so equal values are skipped and do not mark
    // the rib as written.
    auto put = [&](double& slot, double value) {
      if (!MathDiffers(slot, value)) return;
      slot = value;
      written = true;
    };
    if (t1Changed) put(p[0], t1);
    const bool twoSided = rib->data.S1 == kTwoSided;
    // In the other modes the field is disabled, and the stored thickness 2 stays in parameter 2
    // for a later return to two-sided.
    if (twoSided && t2Changed) put(p[1], t2);
    if (angleChanged) put(twoSided ? p[2] : p[1], angle);
    // An axis with no readable number keeps the rib's own coordinate. A typed 0.5 against a stored
    // 0.5000005 differs by less than 1e-6 and does not count, but one axis that does differ causes
    // all readable axes to be stored.
    if (directionChanged) {
      Pt3D own = rib->data.xDir;
      double* coords[3] = {&own.x, &own.y, &own.z};
      bool differs = false;
      for (int i = 0; i < 3; ++i)
        if (axisChanged[i]) {
          differs = differs || std::fabs(*coords[i] - direction[i]) >= kDirectionTolerance;
          *coords[i] = direction[i];
        }
      if (differs) {
        rib->data.xDir = own;
        written = true;
      }
    }
    // Reports whether this rib really changed, unlike the primitive pages, which return true for
    // each solid.
    return written;
  });
}
