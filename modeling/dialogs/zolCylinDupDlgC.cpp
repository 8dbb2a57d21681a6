#include "dialogs/zolCylinDupDlgC.h"

namespace {

constexpr std::uint32_t kTitle = 5505;
constexpr std::size_t kRowCount = 9;

}  // namespace

zolCylinDupDlgC::zolCylinDupDlgC(std::uint32_t value, std::uint32_t style, std::int16_t linkedAllowed)
    : DuplicateValuesDlg(kTitle, kRowCount, style, "Cylindrical Duplicate", linkedAllowed, kRotCenter, kAssocDups) {
  (void)value;
  namespace L = DuplicateLabel;
  CylinDupValues& v = edited_;
  Build({CountRow(L::kCopies, &v.numCopies, kNumCopies, "NumCopies"),
         NumberRow(L::kAngle, &v.angle, kAngle, "Angle"),
         FlagRow(L::kTotal, &v.angleAsTotal, kAngleAsTotal, "AngleAsTotal"),
         PointRow(L::kCentre, &v.rotCenter, kRotCenter, "RotCenter"),
         CountRow(L::kLevels, &v.numRings, kNumRings, "NumRings"),
         NumberRow(L::kSpacing, &v.spacing, kSpacing, "Spacing"),
         NumberRow(L::kTurnPerLevel, &v.turnAngle, kTurnAngle, "TurnAngle"),
         FlagRow(L::kStagger, &v.doGrid, kDoGrid, "DoGrid"),
         FlagRow(L::kLinked, &v.assocDups, kAssocDups, "AssocDups")});
}
