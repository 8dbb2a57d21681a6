/*
 * Shows a mirror as a point and a normal, taken from the origin and the x axis of the working
 * transform. LoadFields fills the six fields from it, and EditedXform builds a new transform from
 * the edited ones.
 */
#include "dialogs/EntEditInstancePages.h"
#include "math/XformBuilders.h"

namespace {

constexpr std::uint32_t kTextPointX = 2230, kEntEditInstMirrorPageTextY = 135, kEntEditInstMirrorPageTextZ = 136,
                        kTextNormalX = 2231, kTextDY = 151, kTextDZ = 152;
using MirrorPage = zolInstMirrorEditPage;
// In x, y, z order, as the fields of one point are shown and read together.
constexpr std::int32_t kPoint[3] = {MirrorPage::kPointX, MirrorPage::kPointY, MirrorPage::kPointZ};
constexpr std::int32_t kNormal[3] = {MirrorPage::kNormalX, MirrorPage::kNormalY, MirrorPage::kNormalZ};

}  // namespace

zolInstMirrorEditPage::zolInstMirrorEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolInstEditPage(owner, kPageId, pageName, pageFlags, XformType::kMirror) {
  AddRow(2250, kTextPointX, 8, 15, 28, kPointX, 11, 34);
  AddRow(2252, kEntEditInstMirrorPageTextY, 8, 37, 50, kPointY, 34, 57);
  AddRow(2254, kEntEditInstMirrorPageTextZ, 8, 60, 73, kPointZ, 57, 79);
  AddRow(2256, kTextNormalX, 8, 100, 113, kNormalX, 97, 120);
  AddRow(2258, kTextDY, 8, 123, 136, kNormalY, 120, 143);
  AddRow(2260, kTextDZ, 8, 146, 159, kNormalZ, 143, 165);
}

void zolInstMirrorEditPage::LoadFields() {
  ShowPoint(kPoint, working.GetOrigin());
  ShowDirection(kNormal, working.GetXAxis());
}

bool zolInstMirrorEditPage::EditedXform(Xform3D* out) {
  // Starting from the working values lets an edit of the point alone keep the normal, and the
  // reverse.
  Pt3D point = working.GetOrigin();
  Pt3D normal = working.GetXAxis();
  const bool pointChanged = ReadPoint(kPoint, &point);
  const bool normalChanged = ReadDirection(kNormal, &normal);
  if (!pointChanged && !normalChanged) return false;
  // A normal that gives no direction ends the edit with false, before out is written.
  if (!UnitDirection(&normal)) return false;
  Xform3DMirrorAbout(point, normal, out);
  return true;
}
