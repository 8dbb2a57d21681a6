#include "dialogs/zolPolarDupDlgC.h"

namespace {

constexpr std::uint32_t kTitle = 2579;
constexpr std::size_t kRowCount = 10;

}  // namespace

zolPolarDupDlgC::zolPolarDupDlgC(std::uint32_t value, std::uint32_t style, std::int16_t linkedAllowed)
    : DuplicateValuesDlg(kTitle, kRowCount, style, "Polar Duplicate", linkedAllowed, kRotCenter, kAssocDups) {
  (void)value;
  namespace L = DuplicateLabel;
  PolarDupValues& v = edited_;
  Build({CountRow(L::kCopies, &v.numCopies, kNumCopies, "NumCopies"),
         NumberRow(L::kAngle, &v.angle, kAngle, "Angle"),
         FlagRow(L::kTotal, &v.angleAsTotal, kAngleAsTotal, "AngleAsTotal"),
         PointRow(L::kCentre, &v.rotCenter, kRotCenter, "RotCenter"),
         PointRow(L::kReference, &v.rotRef, kRotRef, "RotRef"),
         FlagRow(L::kTurn, &v.rotateDups, kRotateDups, "RotateDups"),
         CountRow(L::kRings, &v.numRings, kNumRings, "NumRings"),
         NumberRow(L::kSpacing, &v.spacing, kSpacing, "Spacing"),
         FlagRow(L::kDisc, &v.doGrid, kDoGrid, "DoGrid"),
         FlagRow(L::kLinked, &v.assocDups, kAssocDups, "AssocDups")});
}
