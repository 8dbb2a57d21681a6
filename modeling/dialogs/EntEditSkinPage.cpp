/*
 * Edits the options of one or more skin solids together. AddEntity merges each skin into options
 * and drafts, which hold a common value or a mixed mark, and FillControls shows them in the boxes
 * and fields. A click only updates which controls are enabled. ApplyChanges compares the controls
 * with the merged state and writes just the differences to each skin, so a setting left mixed
 * keeps its own value in every solid.
 */
#include "dialogs/EntEditSkinPage.h"

#include <cmath>

#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidSkins.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDlg.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/zolControl.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"

namespace {

constexpr std::uint8_t kSkin = 224;
constexpr std::uint32_t kThreeStateTabStop = 0x10000001;
// Reading takes a nonzero S2 as closed, but turning the option on writes this value.
constexpr std::int16_t kClosedStored = 2;

// Box ids and captions in the order of the page's options.
constexpr std::int32_t kEntEditSkinPageBoxIds[zolSolSkinEditPage::kOptions] = {
    zolSolSkinEditPage::kClosed,    zolSolSkinEditPage::kSimplify, zolSolSkinEditPage::kAlign,
    zolSolSkinEditPage::kArcLength, zolSolSkinEditPage::kNoTwist,  zolSolSkinEditPage::kNormal,
    zolSolSkinEditPage::kDraft};
constexpr std::uint32_t kBoxTexts[zolSolSkinEditPage::kOptions] = {3555, 3556, 3557, 3558, 3559, 4701, 4702};
// The parameter double of each option held as 0 or 1 (closed and the draft
// state are held otherwise).
constexpr int kOptionParam[zolSolSkinEditPage::kOptions] = {-1, 3, 2, 0, 1, 6, -1};
// Fields in the order start angle, end angle, start magnitude, end magnitude.
constexpr std::int32_t kEntEditSkinPageFieldIds[4] = {zolSolSkinEditPage::kStartAngle, zolSolSkinEditPage::kEndAngle,
                                                      zolSolSkinEditPage::kStartMagnitude,
                                                      zolSolSkinEditPage::kEndMagnitude};
constexpr std::int32_t kEntEditSkinPageLabelIds[4] = {4387, 4389, 4391, 4393};
constexpr std::uint32_t kLabelTexts[4] = {2117, 2118, 4703, 4704};
// Rows of the fields on the page: start angle, start magnitude, end angle,
// end magnitude from the top.
constexpr int kFieldRow[4] = {0, 2, 1, 3};

SolidClass* AsSkin(EntData* e) {
  return e && e->Header.Kind == EntKind::kSolid && e->Header.SubType == kSkin ? dynamic_cast<SolidClass*>(e)
                                                                               : nullptr;
}

// Angles are stored with kDraftOffset added, and both are set to 0 when the draft is turned off.
// The size of the stored number therefore tells the two states apart, and one angle over the limit
// is enough.
bool DraftOn(const SolidClass* skin) {
  const auto& p = skin->data.params;
  return std::fabs(p[4]) > zolSolSkinEditPage::kDraftInForce || std::fabs(p[5]) > zolSolSkinEditPage::kDraftInForce;
}

}  // namespace

zolSolSkinEditPage::zolSolSkinEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolidEditPage(owner, kPageId, pageName, pageFlags) {
  if (!owner || !owner->GetSysObj()) return;
  // The box order on the page: closed, simplify, align, arc length, no
  // twist, normal to profiles, draft angles.
  for (int i = 0; i < kOptions; ++i) {
    boxes[i] =
        new zolCheckBtnControl(owner, kEntEditSkinPageBoxIds[i], kThreeStateTabStop, LanguageText(kBoxTexts[i]).c_str(),
                               DialogRect(4, 3 + 15 * i, 194, 18 + 15 * i), nullptr);
    AddControl(boxes[i], 0);
  }
  for (int i = 0; i < 4; ++i) {
    // The last box ends at 18 + 15 * 6 = 108, where the fields begin. Field 1, the end angle, sits
    // in row 2 and so gets top 108 + 42 = 150.
    const int top = 108 + 21 * kFieldRow[i];
    AddLabel(kEntEditSkinPageLabelIds[i], kLabelTexts[i], DialogRect(14, top, 94, top + 21));
    fields[i] = new zolEditControl(owner, kEntEditSkinPageFieldIds[i], 0, "", DialogRect(104, top, 184, top + 21));
    AddControl(fields[i], 0);
  }
}

std::int16_t zolSolSkinEditPage::StoredOption(const SolidClass* skin, int option) {
  if (!skin) return 0;
  if (option == kOptClosed) return skin->data.S2;
  if (option == kOptDraft) return DraftOn(skin) ? 1 : 0;
  const double v = skin->data.params[static_cast<std::size_t>(kOptionParam[option])];
  // The value is checked before the cast because converting a double that does not fit in 16 bits
  // is undefined; such a value and NaN read as 0. The fraction is dropped, so 1.9 reads as 1.
  return std::isfinite(v) && std::fabs(v) < 32768 ? static_cast<std::int16_t>(std::trunc(v)) : 0;
}

bool zolSolSkinEditPage::HasGuideCurves(const SolidClass* skin) {
  EntData* guide = nullptr;
  return skin && LINK_GetPLink(skin->Links, LINK_SOLID_GUIDECURVE, 1, &guide) && guide;
}

// Gives the values as the page shows them: the angles without their offset, and the magnitudes,
// which are kept in xDir.x and xDir.y. With the draft off the stored numbers are ignored and 0, 0,
// 1, 1 are returned.
void zolSolSkinEditPage::DraftValues(const SolidClass* skin, double (&out)[4]) {
  const auto& p = skin->data.params;
  const bool on = DraftOn(skin);
  out[0] = on ? p[4] - kDraftOffset : 0;
  out[1] = on ? p[5] - kDraftOffset : 0;
  out[2] = on ? skin->data.xDir.x : 1;
  out[3] = on ? skin->data.xDir.y : 1;
}

void zolSolSkinEditPage::ResetValues() {
  zolSolidEditPage::ResetValues();
  guided = unguided = 0;
  for (OptionState& o : options) o = OptionState{};
  for (SolidParamSlot& s : drafts) s = SolidParamSlot{};
}

bool zolSolSkinEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  if (!IsValid()) return false;
  SolidClass* skin = AsSkin(entity);
  // boxes[0] is null when the constructor stopped early; without controls no skin is accepted.
  if (!skin || !boxes[0]) return Refuse();
  const bool first = Entities().empty();
  // The first skin sets the value and a later one that differs only sets the mixed mark. Once set,
  // the mark stays until ResetValues, even if further skins agree with the first.
  for (int i = 0; i < kOptions; ++i) {
    const std::int16_t stored = StoredOption(skin, i);
    if (first)
      options[i] = {stored, 0};
    else if (!options[i].mixed && stored != options[i].value)
      options[i].mixed = 1;
  }
  double values[4];
  DraftValues(skin, values);
  for (int i = 0; i < 4; ++i) drafts[i].Merge(values[i], first);
  ++(HasGuideCurves(skin) ? guided : unguided);
  AppendEntity(entity);
  return IsValid();
}

void zolSolSkinEditPage::Activate(std::int16_t show, std::int16_t focus) {
  zolSolidEditPage::Activate(show, focus);
  // ApplyChanges leaves the closed state of skins with guide curves alone, so the box would have
  // no effect when all of them are guided.
  if (show && boxes[kOptClosed] && AllGuided()) boxes[kOptClosed]->SetShown(0);
}

bool zolSolSkinEditPage::FillControls() {
  const bool result = zolSolidEditPage::FillControls();
  if (!result || !boxes[0]) return result;
  for (int i = 0; i < kOptions; ++i) {
    if (options[i].mixed) {
      // With -1 as the loaded value, ApplyChanges takes either a checked or an unchecked box as a
      // change, since -1 <= 0 and -1 != 0 both hold.
      options[i].value = -1;
      boxes[i]->SetIndeterminate();
    } else {
      boxes[i]->SetChecked(options[i].value ? 1 : 0);
    }
  }
  for (int i = 0; i < 4; ++i) ShowSlot(fields[i], drafts[i], SolidFieldUnit::kPlain);
  UpdateEnabled();
  return result;
}

void EnableSkinOptions(zolCheckBtnControl* closed, zolCheckBtnControl* arcLength, zolCheckBtnControl* noTwist,
                       zolCheckBtnControl* normals, zolCheckBtnControl* draft, zolEditControl* const (&fields)[4],
                       bool anyGuided) {
  const bool normal = normals->IsChecked() != 0;
  // Tests for unchecked rather than not checked, so a mixed draft box leaves the four fields open
  // for typing unless normal to profiles is checked.
  const bool draftOff = draft->IsUnchecked() != 0;
  draft->SetEnabled(normal ? 0 : 1);
  for (zolEditControl* f : fields) f->SetEnabled(!normal && !draftOff ? 1 : 0);
  // Closed switches off no twist and arc length, but not when a guided skin is among the solids,
  // because the closed box does not apply to that one.
  const bool isClosed = closed->IsChecked() != 0 && !anyGuided;
  noTwist->SetEnabled(isClosed ? 0 : 1);
  arcLength->SetEnabled(isClosed ? 0 : 1);
}

void zolSolSkinEditPage::UpdateEnabled() {
  EnableSkinOptions(boxes[kOptClosed], boxes[kOptArcLength], boxes[kOptNoTwist], boxes[kOptNormal], boxes[kOptDraft],
                    fields, guided > 0);
}

void zolSolSkinEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || event->reason != CHK_CLICKED || !boxes[0]) return;
  for (int i = 0; i < kOptions; ++i) {
    if (kEntEditSkinPageBoxIds[i] != controlId) continue;
    // A click never brings a box back to the mixed state.
    if (boxes[i]->IsIndeterminate()) boxes[i]->Uncheck();
    UpdateEnabled();
    event->handled = 1;
    return;
  }
}

void zolSolSkinEditPage::ApplyChanges() {
  if (!boxes[0]) return;
  bool changed[kOptions] = {};
  std::int16_t value[kOptions] = {};
  bool any = false;
  for (int i = 0; i < kOptions; ++i) {
    if (i == kOptClosed && AllGuided()) continue;
    const std::int16_t loaded = options[i].value;
    // A change is judged against the loaded state: a closed value loaded as 2 with its box still
    // checked meets neither test and is not written.
    if (boxes[i]->IsChecked() && loaded <= 0) {
      value[i] = 1;
      changed[i] = true;
    } else if (boxes[i]->IsUnchecked() && loaded != 0) {
      value[i] = 0;
      changed[i] = true;
    }
    any = any || changed[i];
  }
  bool typed[4] = {};
  double typedValue[4] = {};
  for (int i : {0, 1, 2, 3}) {
    typed[i] = ReadSlot(fields[i], drafts[i], SolidFieldUnit::kPlain, false, &typedValue[i]);
    any = any || typed[i];
  }
  if (!any) return;

  for (EntData* e : Entities()) {
    SolidClass* skin = AsSkin(e);
    if (!skin) continue;
    bool recorded = false;
    auto write = [&](auto& slot, auto v) {
      // An equal value returns before the undo record is made. The record is made once, just ahead
      // of the first real write, so a skin that already has all the values gets neither a record
      // nor an out-of-date mark.
      if (slot == v) return;
      if (!recorded) skin->UndoAction(kUndoChange, 0);
      recorded = true;
      slot = v;
    };
    auto& d = skin->data;
    // Closed is compared as a yes or no, so a skin that holds another nonzero S2 is not rewritten
    // to 2.
    if (changed[kOptClosed] && !HasGuideCurves(skin) && (d.S2 != 0) != (value[kOptClosed] != 0))
      write(d.S2, value[kOptClosed] ? kClosedStored : std::int16_t{0});
    for (int i : {kOptAlign, kOptSimplify, kOptNormal})
      if (changed[i]) write(d.params[static_cast<std::size_t>(kOptionParam[i])], static_cast<double>(value[i]));
    // Arc length, no twist and the draft values are written only to skins whose S1 is 0; the
    // options above go to every skin.
    if (d.S1 == 0) {
      for (int i : {kOptArcLength, kOptNoTwist})
        if (changed[i]) write(d.params[static_cast<std::size_t>(kOptionParam[i])], static_cast<double>(value[i]));
      const bool wasOn = DraftOn(skin);
      // If the draft box was not changed, each skin keeps its own state, and typed values reach
      // only those whose draft is already on.
      const bool on = changed[kOptDraft] ? value[kOptDraft] != 0 : wasOn;
      if (on) {
        double v[4];
        // Starts from the skin's own values so that fields left alone keep them. When the draft is
        // being turned on and a field is mixed with nothing typed, the defaults remain: angle 0 or
        // magnitude 1.
        DraftValues(skin, v);
        for (int i = 0; i < 4; ++i) {
          if (typed[i])
            v[i] = typedValue[i];
          else if (!wasOn && !drafts[i].mixed)
            v[i] = drafts[i].value;  // turned on: the values the page shows
        }
        // The offset that DraftValues took off goes back on: a typed angle of 5 is stored as 5 +
        // kDraftOffset.
        write(d.params[4], v[0] + kDraftOffset);
        write(d.params[5], v[1] + kDraftOffset);
        write(d.xDir.x, v[2]);
        write(d.xDir.y, v[3]);
      } else if (wasOn) {
        // Zero in both angles is what DraftOn reads as off. The magnitudes may stay in xDir, as
        // DraftValues does not use them in that state.
        write(d.params[4], 0.0);
        write(d.params[5], 0.0);
      }
    }
    if (recorded) LINK_MarkOutOfDate(1, skin);
  }
}
