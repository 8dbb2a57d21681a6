/*
 * Edits the parameters of deformed-face solids on one page of the edit dialog. AddEntity loads
 * each solid's values into the controls, FillControls then copies the three coupled fields to
 * their sliders, and HandleControlEvent keeps field and slider in step while the user works.
 * ApplyChanges reads the controls, refuses values out of range and hands the rest to
 * WriteEachSolid. The pressure pointer also marks that the constructor built the controls, so the
 * methods test it before they touch the field and slider arrays.
 */
#include "dialogs/EntEditDeformPage.h"

#include <cmath>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/solids/DeformFeature.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDlg.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolEditControl.h"
#include "ui/zolEvent.h"
#include "ui/zolSliderControl.h"

namespace {

constexpr std::uint32_t kTextLabels[4] = {2477, 2478, 2479, 2111};
// Entry 0 labels the pressure; entries 1 to 3 belong to fields[0] to fields[2], hence the i + 1 in
// the constructor.
constexpr std::int32_t kLabelIds[4] = {3200, 3202, 3205, 3208};
constexpr std::uint32_t kTextFirstOption = 5238;
// This array, kSliderIds, fields and sliders share one index: 0 stretch, 1 bend, 2 refinement.
constexpr std::int32_t kFieldIds[3] = {zolSolDeformEditPage::kStretch, zolSolDeformEditPage::kBend,
                                       zolSolDeformEditPage::kRefinement};
constexpr std::int32_t kSliderIds[3] = {zolSolDeformEditPage::kStretchSlider, zolSolDeformEditPage::kBendSlider,
                                        zolSolDeformEditPage::kRefinementSlider};

SolidClass* AsDeform(EntData* e) {
  return e && e->Header.Kind == EntKind::kSolid && e->Header.SubType == kDeformSubtype ? dynamic_cast<SolidClass*>(e)
                                                                                        : nullptr;
}

// The finite test keeps NaN and infinity out of the solids. Callers use *out only after true.
bool Typed(const zolFloatControl* field, double* out) {
  return field && field->GetDoubleValue(out) && std::isfinite(*out);
}

}  // namespace

// A nonzero second short wins over the fourth. (0, 3) gives 3211 + 1 + 3 = 3215, while a fourth
// short outside 1 to 4, such as (0, 9), falls back to the first option.
std::int32_t zolSolDeformEditPage::OptionOf(std::int16_t second, std::int16_t fourth) {
  if (second != 0) return kFirstOption + 1;
  if (fourth >= 1 && fourth <= 4) return kFirstOption + 1 + fourth;
  return kFirstOption;
}

// Inverse of OptionOf for the pairs it tells apart: 3215 gives a fourth short of 3215 - 3211 - 1 =
// 3. Both outputs are written for any option, and an unknown one gives (0, 0).
void zolSolDeformEditPage::PairOf(std::int32_t option, std::int16_t* second, std::int16_t* fourth) {
  *second = option == kFirstOption + 1 ? 1 : 0;
  *fourth = option >= kFirstOption + 2 && option <= kLastOption ? static_cast<std::int16_t>(option - kFirstOption - 1)
                                                                 : 0;
}

zolSolDeformEditPage::zolSolDeformEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolidEditPage(owner, kPageId, pageName, pageFlags) {
  // Returning here leaves pressure and both arrays null, which the other methods take as a page
  // without controls.
  if (!owner || !owner->GetSysObj()) return;
  AddLabel(kLabelIds[0], kTextLabels[0], DialogRect(2, 4, 77, 17));
  pressure = AddFloat(kPressure, 0, 82, 1, 162);
  for (int i = 0; i < 3; ++i) {
    const int dy = 25 * (i + 1);
    AddLabel(kLabelIds[i + 1], kTextLabels[i + 1], DialogRect(2, 4 + dy, 77, 17 + dy));
    fields[i] = AddFloat(kFieldIds[i], kCtlTabStop, 82, 1 + dy, 132);
    sliders[i] = new zolSliderControl(owner, kSliderIds[i], kCtlTabStop, DialogRect(134, 1 + dy, 194, 24 + dy));
    AddControl(sliders[i], 0);
    // The range binds the slider alone; ApplyChanges would still accept a typed stretch of 250.
    sliders[i]->SetRange(0.0, 100.0, 100);
    sliders[i]->SetLineValue(1.0);
    sliders[i]->SetPageValue(10.0);
  }
  // Button ids and caption texts run in parallel, so the six options must keep consecutive numbers
  // in both. Their tops go from 109 to 189.
  for (int i = 0; i <= kLastOption - kFirstOption; ++i) {
    const int top = 109 + 16 * i;
    auto* button = new zolRadioBtnControl(owner, kFirstOption + i, kCtlTabStop,
                                          LanguageText(kTextFirstOption + static_cast<std::uint32_t>(i)).c_str(),
                                          DialogRect(2, top, 197, top + 13));
    AddControl(button, 0);
    options.Add(button);
  }
}

zolFloatControl* zolSolDeformEditPage::AddFloat(std::int32_t controlId, std::uint32_t flags, int left, int top,
                                                int right) {
  auto* field = new zolFloatControl(dialog, controlId, flags, 0.0, DialogRect(left, top, right, top + 23));
  AddControl(field, 0);
  return field;
}

bool zolSolDeformEditPage::AddEntity(EntData* entity) {
  // A null entity adds nothing and only reports whether the page is valid.
  if (!entity) return IsValid();
  if (!IsValid()) return false;
  SolidClass* solid = AsDeform(entity);
  // The qualified name is needed because this class's own Refuse(text) hides the inherited one.
  if (!solid || !pressure) return zolEntEditCtlPage::Refuse();
  SolidData& d = solid->data;
  pressure->SetValue(DeformHeight(d));
  fields[0]->SetValue(DeformFactor1(d));
  fields[1]->SetValue(DeformFactor2(d));
  fields[2]->SetValue(static_cast<double>(DeformSteps(d)));
  options.MergeValue(OptionOf(d.S2, d.S4));
  AppendEntity(entity);
  return IsValid();
}

bool zolSolDeformEditPage::FillControls() {
  const bool result = zolSolidEditPage::FillControls();
  if (!result || !pressure) return result;
  for (int i = 0; i < 3; ++i) {
    double v = 0;
    // A field without a usable number puts its slider at 0.
    if (!fields[i]->GetExpressionValue(&v) || !std::isfinite(v)) v = 0;
    sliders[i]->SetValue(v, nullptr);
  }
  return result;
}

void zolSolDeformEditPage::HandleControlEvent(std::int32_t controlId, zolEvent* event) {
  if (!event || !pressure) return;
  for (int i = 0; i < 3; ++i) {
    if (controlId == kFieldIds[i] && event->reason == EDIT_TEXTCHANGE) {
      // The page's own text never echoes back to the slider that set it.
      if (fields[i]->IsSettingText()) return;
      double v = 0;
      fields[i]->GetDoubleValue(&v);
      if (std::isfinite(v)) sliders[i]->SetValue(v, nullptr);
      event->handled = 1;
      return;
    }
    if (controlId == kSliderIds[i] && event->reason >= SLIDER_VALCHANGE && event->reason <= SLIDER_PAGE_RIGHTDN) {
      // A slider reason carried by another event type moves no field, yet the event still counts
      // as handled.
      const auto* moved = dynamic_cast<const zolEventSlider*>(event);
      if (moved) fields[i]->SetDouble(moved->value, 255, 255);
      event->handled = 1;
      return;
    }
  }
}

void zolSolDeformEditPage::Refuse(std::uint32_t text) const {
  ShowMessageBox(kMessageBoxInformation, LanguageText(text).c_str(), LanguageText(kTextTitle).c_str());
}

// Works in two phases: all controls are read and checked first, then the solids are written. A
// refused value drops only itself, so the other changes still go through.
void zolSolDeformEditPage::ApplyChanges() {
  if (!pressure) return;
  double newPressure = 0, weights[2] = {}, refinement = 0;
  const bool pressureChanged = Typed(pressure, &newPressure);
  bool weightChanged[2] = {};
  for (int i = 0; i < 2; ++i) {
    weightChanged[i] = Typed(fields[i], &weights[i]);
    if (weightChanged[i] && weights[i] < 0) {
      Refuse(kTextNegative);
      weightChanged[i] = false;
    }
  }
  bool refinementChanged = Typed(fields[2], &refinement);
  // The upper bound is exclusive at 32768, so 32767.9 passes and is cut to 32767. -0.5 is refused
  // although cutting would make it 0.
  if (refinementChanged && !(refinement >= 0 && refinement < kLargestRefinement + 1)) {
    Refuse(kTextRefinement);
    refinementChanged = false;
  }
  // A refused value may lie beyond 16 bits: only a taken one is converted.
  const auto steps = refinementChanged ? static_cast<std::int16_t>(std::trunc(refinement)) : std::int16_t{0};
  std::int32_t option = 0;
  const bool optionChanged = options.GetValue(&option) != 0;
  std::int16_t second = 0, fourth = 0;
  if (optionChanged) PairOf(option, &second, &fourth);
  if (!pressureChanged && !weightChanged[0] && !weightChanged[1] && !refinementChanged && !optionChanged) return;

  // The result tells WriteEachSolid whether this solid really changed; values already equal leave
  // it false.
  WriteEachSolid([&](SolidClass* solid) {
    SolidData& d = solid->data;
    bool written = false;
    auto put = [&](double& slot, double value) {
      if (!MathDiffers(slot, value)) return;
      slot = value;
      written = true;
    };
    if (pressureChanged) put(DeformHeight(d), newPressure);
    if (weightChanged[0]) put(DeformFactor1(d), weights[0]);
    if (weightChanged[1]) put(DeformFactor2(d), weights[1]);
    if (refinementChanged && DeformSteps(d) != steps) {
      DeformSteps(d) = steps;
      written = true;
    }
    // The two shorts are compared and written as a pair, because one option stands for both. With
    // the second option, a solid holding (1, 3) becomes (1, 0).
    if (optionChanged && (d.S2 != second || d.S4 != fourth)) {
      d.S2 = second;
      d.S4 = fourth;
      written = true;
    }
    return written;
  });
}
