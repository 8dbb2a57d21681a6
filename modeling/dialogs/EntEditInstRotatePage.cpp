/*
 * Edits the rotation that a linked copy keeps, as an angle, a pivot point and an axis direction.
 * LoadFields fills the rows from the working transform. EditedXform starts from that same
 * transform, lays the typed values over it and builds a whole new rotation, which the base class
 * checks and stores.
 */
#include "dialogs/EntEditDimPageParts.h"
#include "dialogs/EntEditInstancePages.h"
#include "math/XformBuilders.h"
#include "ui/zolEditControl.h"

namespace {

constexpr std::uint32_t kEntEditInstRotatePageTextAngle = 623, kTextPivotX = 2230, kEntEditInstRotatePageTextY = 135,
                        kEntEditInstRotatePageTextZ = 136, kTextAxisX = 2232, kEntEditInstRotatePageTextDY = 151,
                        kEntEditInstRotatePageTextDZ = 152;
using RotatePage = zolInstRotateEditPage;
constexpr std::int32_t kPivot[3] = {RotatePage::kPivotX, RotatePage::kPivotY, RotatePage::kPivotZ};
constexpr std::int32_t kAxis[3] = {RotatePage::kAxisX, RotatePage::kAxisY, RotatePage::kAxisZ};

}  // namespace

zolInstRotateEditPage::zolInstRotateEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolInstEditPage(owner, kPageId, pageName, pageFlags, XformType::kRotation) {
  AddRow(2300, kEntEditInstRotatePageTextAngle, 5, 16, 29, kAngle, 11, 34);
  if (zolFloatControl* angle = Float(kAngle)) angle->SetAngleMode(1);
  AddRow(2302, kTextPivotX, 8, 55, 68, kPivotX, 51, 74);
  AddRow(2304, kEntEditInstRotatePageTextY, 8, 77, 90, kPivotY, 74, 97);
  AddRow(2306, kEntEditInstRotatePageTextZ, 8, 100, 113, kPivotZ, 97, 119);
  AddRow(2308, kTextAxisX, 8, 140, 153, kAxisX, 137, 160);
  AddRow(2310, kEntEditInstRotatePageTextDY, 8, 163, 176, kAxisY, 160, 183);
  AddRow(2312, kEntEditInstRotatePageTextDZ, 8, 186, 199, kAxisZ, 183, 205);
}

void zolInstRotateEditPage::LoadFields() {
  ShowNumber(kAngle, working.GetAngle());
  ShowPoint(kPivot, working.GetOrigin());
  ShowDirection(kAxis, working.GetXAxis());
}

bool zolInstRotateEditPage::EditedXform(Xform3D* out) {
  double angle = working.GetAngle();
  Pt3D pivot = working.GetOrigin();
  Pt3D axis = working.GetXAxis();
  // All three reads run before the test below, so an edited angle does not stop the pivot or axis
  // from being read.
  const bool angleChanged = dimpage::TypedValue(Float(kAngle), &angle);
  const bool pivotChanged = ReadPoint(kPivot, &pivot);
  const bool axisChanged = ReadDirection(kAxis, &axis);
  if (!angleChanged && !pivotChanged && !axisChanged) return false;
  // The axis is checked even when only the angle was typed. Components 0, 0, 2 become 0, 0, 1; 0,
  // 0, 0 is refused with a message and nothing is built.
  if (!UnitDirection(&axis)) return false;
  Xform3DRotation(pivot, axis, angle, out);
  return true;
}
