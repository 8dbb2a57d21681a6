#include "dialogs/EntEditTwoValuePages.h"

#include <cmath>

#include "cad_entities/solids/SolidClass.h"
#include "dialogs/EntEditDlg.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/zolEditControl.h"

namespace {

constexpr TwoValuePageLayout kLathe{zolSolLatheEditPage::kPageId, 1, zolSolLatheEditPage::kFirst,
                                    zolSolLatheEditPage::kSecond, 2471, 1555, 25, 48, true, false};
constexpr TwoValuePageLayout kSweep{zolSolSweepEditPage::kPageId, 3, zolSolSweepEditPage::kFirst,
                                    zolSolSweepEditPage::kSecond, 1023, 1030, 26, 49, true, false};
constexpr TwoValuePageLayout kParting{zolSolPartingEditPage::kPageId, 232, zolSolPartingEditPage::kFirst,
                                      zolSolPartingEditPage::kSecond, 2465, 2466, 25, 48, true, true};
constexpr TwoValuePageLayout kLoft{zolSolLoftEditPage::kPageId, 226, zolSolLoftEditPage::kFirst,
                                   zolSolLoftEditPage::kSecond, 2467, 2468, 25, 48, false, true};

// The typed value of a field the user changed; a value that does not parse
// or is not finite counts as unchanged.
bool EntEditTwoValuePagesChanged(const zolFloatControl* field, double* out) {
  return field && field->GetDoubleValue(out) && std::isfinite(*out);
}

}  // namespace

zolSolTwoValueEditPage::zolSolTwoValueEditPage(zolEntEditDlgC* owner, const TwoValuePageLayout& pageLayout,
                                               const char* pageName, std::int32_t pageFlags)
    : zolSolidEditPage(owner, pageLayout.pageId, pageName, pageFlags), layout(pageLayout) {
  if (!owner || !owner->GetSysObj()) return;
  AddLabel(-1, layout.firstText, DialogRect(2, 4, 62, 17));
  first = new zolFloatControl(owner, layout.firstId, 0, 0.0, DialogRect(67, 1, 195, 24));
  AddControl(first, 0);
  AddLabel(-1, layout.secondText, DialogRect(2, 29, 62, 42));
  second = new zolFloatControl(owner, layout.secondId, 0, 0.0,
                               DialogRect(67, layout.secondTop, 195, layout.secondBottom));
  AddControl(second, 0);
  if (layout.angles) {
    first->SetAngleMode(1);
    second->SetAngleMode(1);
  }
}

bool zolSolTwoValueEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  auto* solid = entity->Header.Kind == EntKind::kSolid ? dynamic_cast<SolidClass*>(entity) : nullptr;
  if (!IsValid() || !solid || entity->Header.SubType != layout.subtype || !first) return Refuse();
  first->SetValue(solid->data.params[0]);
  second->SetValue(solid->data.params[1]);
  AppendEntity(entity);
  return IsValid();
}

void zolSolTwoValueEditPage::ApplyChanges() {
  double values[2] = {};
  const bool changed[2] = {EntEditTwoValuePagesChanged(first, &values[0]),
                           EntEditTwoValuePagesChanged(second, &values[1])};
  if (!changed[0] && !changed[1]) return;
  WriteEachSolid([&](SolidClass* solid) {
    bool stored = false;
    for (int i = 0; i < 2; ++i) {
      double& param = solid->data.params[static_cast<std::size_t>(i)];
      if (!changed[i] || (!layout.overwrite && !MathDiffers(values[i], param))) continue;
      param = values[i];
      stored = true;
    }
    return stored;
  });
}

zolSolLatheEditPage::zolSolLatheEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolTwoValueEditPage(owner, kLathe, pageName, pageFlags) {}

zolSolSweepEditPage::zolSolSweepEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolTwoValueEditPage(owner, kSweep, pageName, pageFlags) {}

zolSolPartingEditPage::zolSolPartingEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolTwoValueEditPage(owner, kParting, pageName, pageFlags) {}

zolSolLoftEditPage::zolSolLoftEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolTwoValueEditPage(owner, kLoft, pageName, pageFlags) {}
