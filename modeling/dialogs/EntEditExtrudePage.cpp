#include "dialogs/EntEditExtrudePage.h"

#include <cmath>

#include "base/LanguageText.h"
#include "base/LengthUnits.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/solids/ExtrudeParams.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDlg.h"
#include "math/MathUtil.h"
#include "ui/DialogParts.h"
#include "ui/DialogWindows.h"
#include "ui/zolDropDownControl.h"
#include "ui/zolEditControl.h"

namespace {

constexpr std::uint8_t kExtrusion = 4, kThinWall = 241;
constexpr std::int32_t kKeyThinWall = kThinWall * 65536;
constexpr std::uint32_t kTextDepth = 236, kTextAngle = 1030, kTextDirX = 2469, kTextDirY = 151, kTextDirZ = 152,
                        kEntEditExtrudePageTextSecond = 1054, kTextMode = 1809, kTextFirstMode = 5044;
constexpr int kModes = 3;
constexpr double kAngleTolerance = 0.0001;
// Row tops of the labels; a field starts 3 pixels higher and is 21 high.
constexpr int kRowTop[7] = {6, 32, 58, 80, 102, 128, 154};

zolRect EntEditExtrudePageLabelRect(int row) { return DialogRect(2, kRowTop[row], 72, kRowTop[row] + 13); }
zolRect EntEditExtrudePageFieldRect(int row) { return DialogRect(77, kRowTop[row] - 3, 195, kRowTop[row] + 18); }

SolidClass* EntEditExtrudePageAsSolid(EntData* e) {
  return e && e->Header.Kind == EntKind::kSolid ? dynamic_cast<SolidClass*>(e) : nullptr;
}

}  // namespace

zolSolExtrudeEditPage::Rows zolSolExtrudeEditPage::RowsOfKey(std::int32_t key) {
  Rows rows;
  rows.depth = true;
  switch (key) {
    case kExtrusion * 65536 + 1:
    case kExtrusion * 65536 + 2:
    case kExtrusion * 65536 + 3:
      rows.angle = rows.direction = true;
      break;
    case kExtrusion * 65536 + 4: rows.angle = true; break;
    case kKeyThinWall: rows.direction = rows.second = rows.mode = true; break;
    default: break;
  }
  return rows;
}

std::int32_t zolSolExtrudeEditPage::KeyOf(const SolidClass* solid) {
  return solid ? static_cast<std::int32_t>(solid->Header.SubType) * 65536 + solid->data.S2 : 0;
}

bool zolSolExtrudeEditPage::AngleRefused(double degrees) {
  const double a = std::fabs(degrees);
  const double n = std::trunc(a / 180);
  return std::fabs(a - 180 * n - 90) < kAngleTolerance;
}

zolSolExtrudeEditPage::zolSolExtrudeEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolidEditPage(owner, kPageId, pageName, pageFlags) {
  if (!owner || !owner->GetSysObj()) return;
  labels[0] = AddLabel(kDepthLabel, kTextDepth, EntEditExtrudePageLabelRect(0));
  depth = AddFloat(kDepth, 0);
  labels[1] = AddLabel(kAngleLabel, kTextAngle, EntEditExtrudePageLabelRect(1));
  angle = AddFloat(kAngle, 1);
  angle->SetAngleMode(1);
  zolEditControl* axes[3] = {};
  const std::int32_t labelIds[3] = {kDirXLabel, kDirYLabel, kDirZLabel};
  const std::int32_t fieldIds[3] = {kDirX, kDirY, kDirZ};
  const std::uint32_t texts[3] = {kTextDirX, kTextDirY, kTextDirZ};
  for (int i = 0; i < 3; ++i) {
    labels[2 + i] = AddLabel(labelIds[i], texts[i], EntEditExtrudePageLabelRect(2 + i));
    axes[i] = new zolEditControl(owner, fieldIds[i], 0, "", EntEditExtrudePageFieldRect(2 + i));
    AddControl(axes[i], 0);
  }
  direction.SetControls(axes[0], axes[1], axes[2]);
  labels[5] = AddLabel(kSecondLabel, kEntEditExtrudePageTextSecond, EntEditExtrudePageLabelRect(5));
  second = AddFloat(kSecond, 5);
  labels[6] = AddLabel(kModeLabel, kTextMode, EntEditExtrudePageLabelRect(6));
  // The toolkit's drop list opens its own list below the field: the field
  // keeps the row's height.
  modeList = new zolDropDownControl(owner, kMode, kCtlTabStop | kCtlItemData, EntEditExtrudePageFieldRect(6));
  AddControl(modeList, 0);
  for (int m = 1; m <= kModes; ++m)
    modeList->AddItem(LanguageText(kTextFirstMode + static_cast<std::uint32_t>(m - 1)).c_str(), m);
}

zolFloatControl* zolSolExtrudeEditPage::AddFloat(std::int32_t controlId, int row) {
  auto* field = new zolFloatControl(dialog, controlId, 0, 0.0, EntEditExtrudePageFieldRect(row));
  AddControl(field, 0);
  return field;
}

void zolSolExtrudeEditPage::ResetValues() {
  zolSolidEditPage::ResetValues();
  direction.Reset();
  if (modeList) modeList->SetSelection(-1);
  mergedMode = kNoMode;
}

bool zolSolExtrudeEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  SolidClass* solid = EntEditExtrudePageAsSolid(entity);
  if (!solid || (entity->Header.SubType != kExtrusion && entity->Header.SubType != kThinWall) || !depth)
    return Refuse();
  const auto& p = solid->data.params;
  depth->SetValue(InchesToUnit(ExtrudeGetDepth(solid), kDocumentUnit));
  const std::int32_t key = KeyOf(solid);
  const Rows rows = RowsOfKey(key);
  if (rows.angle) angle->SetValue(p[1]);
  if (rows.direction) direction.AddPoint(ExtrudeGetDirection(solid));
  if (rows.second) second->SetValue(InchesToUnit(p[1], kDocumentUnit));
  if (rows.mode) {
    if (mergedMode == kNoMode)
      mergedMode = solid->data.S1;
    else if (mergedMode != solid->data.S1)
      mergedMode = kMixedMode;
  }
  AppendEntity(entity);
  return IsValid();
}

bool zolSolExtrudeEditPage::FillControls() {
  const bool result = zolSolidEditPage::FillControls();
  direction.Fill();
  if (modeList) {
    std::int32_t index = -1;
    if (mergedMode == kNoMode || mergedMode == kMixedMode || !modeList->FindItemData(mergedMode, &index))
      modeList->SetSelection(-1);
  }
  return result;
}

void zolSolExtrudeEditPage::Activate(std::int16_t show, std::int16_t focus) {
  zolSolidEditPage::Activate(show, focus);
  if (!show || !depth) return;
  auto shown = [](zolControl* c, bool on) {
    if (c) c->SetShown(on ? 1 : 0);
  };
  shown(labels[0], depth->GetValueCount() > 0);
  shown(labels[1], angle->GetValueCount() > 0);
  const bool directions = direction.Show(1, 0, 0, 0) != 0;
  for (int i = 2; i < 5; ++i) shown(labels[i], directions);
  const bool thinWall = second->GetValueCount() > 0;
  shown(labels[5], thinWall);
  shown(labels[6], thinWall);
  shown(modeList, thinWall);
}

void zolSolExtrudeEditPage::ApplyChanges() {
  if (!depth) return;
  double newDepth = 0, newAngle = 0, newSecond = 0;
  const bool depthChanged = depth->GetDoubleValue(&newDepth) && std::isfinite(newDepth);
  if (depthChanged) newDepth = UnitToInches(newDepth, kDocumentUnit);
  const bool angleChanged = angle->GetDoubleValue(&newAngle) && std::isfinite(newAngle);
  if (angleChanged && AngleRefused(newAngle)) {
    ShowMessageBox(kMessageBoxInformation, LanguageText(kTextBadAngle).c_str(),
                   LanguageText(kTextBadAngleTitle).c_str());
    return;
  }
  Pt3D typed;
  std::int16_t keep[3] = {1, 1, 1};
  const bool directionChanged = direction.ReadBack(&typed, &keep[0], &keep[1], &keep[2]);
  const bool secondChanged = second->GetDoubleValue(&newSecond) && std::isfinite(newSecond);
  if (secondChanged) newSecond = UnitToInches(newSecond, kDocumentUnit);
  std::int32_t newMode = 0;
  const bool modeChanged = modeList && modeList->GetSelectedData(&newMode, nullptr) && newMode != mergedMode;
  if (!depthChanged && !angleChanged && !directionChanged && !secondChanged && !modeChanged) return;

  const double typedAxes[3] = {typed.x, typed.y, typed.z};
  WriteEachSolid([&](SolidClass* solid) {
    auto& p = solid->data.params;
    const Rows rows = RowsOfKey(KeyOf(solid));
    // A solid counts as written even where a zero depth or direction kept
    // the old value.
    bool written = false;
    if (rows.depth && depthChanged && MathDiffers(newDepth, ExtrudeGetDepth(solid))) {
      ExtrudeSetDepth(solid, newDepth);
      written = true;
    }
    if (rows.angle && angleChanged && MathDiffers(newAngle, p[1])) {
      p[1] = newAngle;
      written = true;
    }
    if (rows.direction && directionChanged) {
      // Each solid is compared against its own direction.
      const Pt3D own = ExtrudeGetDirection(solid);
      double axes[3] = {own.x, own.y, own.z};
      bool replaced = false;
      for (int i = 0; i < 3; ++i)
        if (!keep[i] && MathDiffers(typedAxes[i], axes[i])) {
          axes[i] = typedAxes[i];
          replaced = true;
        }
      if (replaced) {
        ExtrudeSetDirection(solid, {axes[0], axes[1], axes[2]});
        written = true;
      }
    }
    if (rows.second && secondChanged && MathDiffers(newSecond, p[1])) {
      p[1] = newSecond;
      written = true;
    }
    if (rows.mode && modeChanged && solid->data.S1 != newMode) {
      if (newMode >= 1 && newMode <= kModes) solid->data.S1 = static_cast<std::int16_t>(newMode);
      written = true;
    }
    return written;
  });
}
