/*
 * Provides two Edit Object pages for array solids, one for linear arrays and one for polar,
 * cylindrical and spherical ones. The linear page shows counts and spacings in its own fields, and
 * ApplyChanges reads them once and writes them to each solid through WriteEachSolid. The other
 * page has just a button, which opens the matching duplicate dialog for one solid after another,
 * writes the confirmed values, regenerates, and takes the step back if nothing changed or
 * regeneration failed. In both pages AddEntity must accept a solid before it can be edited.
 */
#include "dialogs/EntEditArrayPages.h"

#include <cmath>
#include <functional>
#include <vector>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDlg.h"
#include "dialogs/zolCylinDupDlgC.h"
#include "dialogs/zolPolarDupDlgC.h"
#include "dialogs/zolSpherDupDlgC.h"
#include "math/MathUtil.h"
#include "misc/transform/FeatureArrays.h"
#include "ui/DialogParts.h"
#include "ui/zolButtons.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "undo/UndoManager.h"

namespace {

// Header.SubType values that decide which page takes a solid: kLinear belongs to the linear page,
// the other three to the duplicate page.
constexpr std::uint8_t kLinear = 253, kPolarArray = 254, kCylinArray = 251, kSpherArray = 252;

// Gives null for a null entity, for another kind, or when the cast fails, so callers need a single
// test.
SolidClass* EntEditArrayPagesAsSolid(EntData* e) {
  return e && e->Header.Kind == EntKind::kSolid ? dynamic_cast<SolidClass*>(e) : nullptr;
}

// A null field, a false GetDoubleValue or a non-finite number gives false. The caller must then
// ignore out, which may already have been written.
bool Changed(const zolFloatControl* field, double* out) {
  return field && field->GetDoubleValue(out) && std::isfinite(*out);
}

// Opens the dialog of the values' kind filled from the array; true, with the
// array written, when the user confirmed it. changed tells whether a value
// of the array differs now.
template <class Dialog, class Values>
bool EditWithDialog(SolidClass* solid, Values (*read)(const SolidClass*), bool (*write)(const Values&, SolidClass*),
                    const std::function<void()>& beforeWrite, bool* changed) {
  // Centre fields on, linked copies off: an array's copies are its own.
  Dialog dialog(0, 1, 0);
  dialog.SetValues(read(solid));
  // On cancel neither beforeWrite nor write has run, so no undo group is open and changed keeps
  // the caller's value.
  if (!dialog.Run()) return false;
  // Must come before write, so that the undo record is taken while the solid still holds its old
  // values.
  beforeWrite();
  *changed = write(dialog.GetValues(), solid);
  return true;
}

}  // namespace

zolSolLinearArrayEditPage::zolSolLinearArrayEditPage(zolEntEditDlgC* owner, const char* pageName,
                                                     std::int32_t pageFlags)
    : zolSolidEditPage(owner, kPageId, pageName, pageFlags) {
  if (!owner || !owner->GetSysObj()) return;
  struct Row {
    std::uint32_t label;
    int labelTop;
    std::int32_t id;
    int top, bottom;
  };
  // The row order fixes the indexes into fields: 0 and 1 are the counts, 2 and 3 the spacings.
  // AddEntity and ApplyChanges rely on it.
  const Row rows[4] = {
      {2215, 4, kFirstCount, 1, 24}, {2216, 29, kSecondCount, 25, 48},
      {2743, 53, kFirstSpacing, 50, 72}, {5548, 77, kSecondSpacing, 74, 96},
  };
  for (int i = 0; i < 4; ++i) {
    const Row& r = rows[i];
    AddLabel(-1, r.label, DialogRect(2, r.labelTop, 62, r.labelTop + 13));
    fields[i] = new zolFloatControl(owner, r.id, 0, 0.0, DialogRect(67, r.top, 195, r.bottom));
    AddControl(fields[i], 0);
  }
}

bool zolSolLinearArrayEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  SolidClass* solid = EntEditArrayPagesAsSolid(entity);
  if (!IsValid() || !solid || entity->Header.SubType != kLinear || !fields[0]) return Refuse();
  // The first count lives in S2 and the second in S1; ApplyChanges writes them back the same
  // crosswise way.
  fields[0]->SetValue(solid->data.S2);
  fields[1]->SetValue(solid->data.S1);
  fields[2]->SetValue(InchesToUnit(solid->data.params[0], kDocumentUnit));
  fields[3]->SetValue(InchesToUnit(solid->data.params[1], kDocumentUnit));
  AppendEntity(entity);
  return IsValid();
}

// Drops the fraction before the range test, so 3.9 gives 3, while 0.9 becomes 0 and is refused
// with a message. The test precedes the narrowing cast. A refused count returns false just like an
// unchanged one, so the other fields are still applied.
bool zolSolLinearArrayEditPage::ReadCount(const zolFloatControl* field, std::int16_t* out) const {
  double typed = 0;
  if (!Changed(field, &typed)) return false;
  const double count = std::trunc(typed);
  if (count < 1 || count > kMostCount) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kTextBadCount).c_str(), LanguageText(kTextTitle).c_str());
    return false;
  }
  *out = static_cast<std::int16_t>(count);
  return true;
}

void zolSolLinearArrayEditPage::ApplyChanges() {
  if (!fields[0]) return;
  std::int16_t first = 0, second = 0;
  // All fields are read before the solids are visited, so a bad count brings up its message once
  // and not once per solid.
  const bool firstChanged = ReadCount(fields[0], &first);
  const bool secondChanged = ReadCount(fields[1], &second);
  double spacing[2] = {};
  bool spacingChanged[2] = {};
  for (int i = 0; i < 2; ++i) {
    spacingChanged[i] = Changed(fields[2 + i], &spacing[i]);
    // Solids store spacings in inches: with millimetres as the document unit, 50.8 typed becomes
    // 2.0 here.
    if (spacingChanged[i]) spacing[i] = UnitToInches(spacing[i], kDocumentUnit);
  }
  if (!firstChanged && !secondChanged && !spacingChanged[0] && !spacingChanged[1]) return;
  WriteEachSolid([&](SolidClass* solid) {
    SolidData& d = solid->data;
    FeatureArrayParams& a = solid->Array;
    // Tells WriteEachSolid whether this solid got a new value; a solid that already holds all the
    // typed values returns false.
    bool stored = false;
    // The saved fields and the array's own stay in step.
    if (firstChanged && first != d.S2) {
      d.S2 = a.ArrayCount2 = first;
      stored = true;
    }
    if (secondChanged && second != d.S1) {
      d.S1 = a.ArrayCount1 = second;
      stored = true;
    }
    double* saved[2] = {&d.params[0], &d.params[1]};
    double* own[2] = {&a.ArrayValue1, &a.ArrayValue2};
    for (int i = 0; i < 2; ++i) {
      // The comparison is with the saved field, and a spacing that MathDiffers does not tell apart
      // from it is left as it is.
      if (!spacingChanged[i] || !MathDiffers(spacing[i], *saved[i])) continue;
      *saved[i] = *own[i] = spacing[i];
      stored = true;
    }
    return stored;
  });
}

// Linear arrays fall into kNone along with unknown subtypes, which makes AddEntity refuse them on
// this page.
int zolSolDuplicateEditPage::KindOfSubtype(std::uint8_t subtype) {
  switch (subtype) {
    case kPolarArray: return kPolar;
    case kCylinArray: return kCylindrical;
    case kSpherArray: return kSpherical;
    default: return kNone;
  }
}

zolSolDuplicateEditPage::zolSolDuplicateEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolidEditPage(owner, kPageId, pageName, pageFlags) {
  if (!owner || !owner->GetSysObj()) return;
  AddControl(new zolPushBtnControl(owner, kEditButton, 0, LanguageText(kTextButton).c_str(),
                                   DialogRect(40, 75, 175, 95)),
             0);
}

bool zolSolDuplicateEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  SolidClass* solid = EntEditArrayPagesAsSolid(entity);
  // kind follows the latest solid offered. EditArrays does not use it and works out the kind again
  // for each solid, so mixed selections work.
  if (solid) kind = KindOfSubtype(entity->Header.SubType);
  if (!IsValid() || !solid || kind == kNone) return Refuse();
  AppendEntity(entity);
  return IsValid();
}

// The dialogs run inside EditArrays, so the event is marked handled only after the last one has
// closed. Other events are left untouched.
void zolSolDuplicateEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (controlId != kEditButton || !event || event->reason != BTN_CLICKED) return;
  EditArrays();
  event->handled = 1;
}

void zolSolDuplicateEditPage::EditArrays() {
  // An undo may reload the dialog's pages: the page works on its own copy.
  const std::vector<EntData*> held = Entities();
  for (EntData* e : held) {
    SolidClass* solid = EntEditArrayPagesAsSolid(e);
    if (!solid) continue;
    // Each array is edited by the dialog and transfer of its own kind, also
    // in a selection that mixes kinds.
    bool open = false;
    // Passed to EditWithDialog and run only after the user confirms, so a cancelled dialog leaves
    // no group behind. The group is opened first so that the solid's change record falls inside
    // it.
    auto begin = [&] {
      open = gUndo && gUndo->BeginGroup(LanguageText(kTextUndo).c_str(), 1);
      solid->UndoAction(kUndoChange, 0);
    };
    bool changed = false, confirmed = false;
    switch (KindOfSubtype(solid->Header.SubType)) {
      case kPolar:
        confirmed = EditWithDialog<zolPolarDupDlgC, PolarDupValues>(solid, ReadPolarArrayParams,
                                                                    WritePolarArrayParams, begin, &changed);
        break;
      case kCylindrical:
        confirmed = EditWithDialog<zolCylinDupDlgC, CylinDupValues>(solid, ReadCylinArrayParams,
                                                                    WriteCylinArrayParams, begin, &changed);
        break;
      case kSpherical:
        confirmed = EditWithDialog<zolSpherDupDlgC, SpherDupValues>(solid, ReadSpherArrayParams,
                                                                    WriteSpherArrayParams, begin, &changed);
        break;
      default: break;
    }
    // Cancelling skips this solid only; the dialog for the next one still opens.
    if (!confirmed) continue;
    bool regenerated = true;
    if (changed) {
      LINK_MarkOutOfDate(1, solid);
      // Runs before the group is closed, so the regeneration belongs to the same undo step as the
      // new values.
      regenerated = RegenerateOutOfDate(true);
    }
    // Feature tree rebuilding is switched off only while the group closes, and is set back to 1
    // whatever CloseGroup returns.
    if (globals) globals->FeatureTreeRebuildEnabled = 0;
    const bool kept = open && gUndo->CloseGroup();
    if (globals) globals->FeatureTreeRebuildEnabled = 1;
    // The undo calls below need a step of this solid's own; without one, DoUndoCommand could take
    // back an earlier, unrelated step.
    if (!kept) continue;
    if (!changed) {
      // No empty step stays behind.
      DoUndoCommand(1);
      gUndo->UpdateUndoMenu(false);
    } else if (!regenerated) {
      if (dialog)
        dialog->MessageBox(kDialogBoxInformation, LanguageText(kTextFailed).c_str(),
                           LanguageText(kTextFailedCaption).c_str());
      // Takes back the new values together with the failed regeneration, after the user has seen
      // the message. The loop then goes on with the next solid.
      DoUndoCommand(1);
      gUndo->UpdateUndoMenu(false);
    }
  }
}
