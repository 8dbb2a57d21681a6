#include "dialogs/zolSpherDupDlgC.h"

namespace {

constexpr std::uint32_t kTitle = 5547;
constexpr std::size_t kRowCount = 10;

}  // namespace

zolSpherDupDlgC::zolSpherDupDlgC(std::uint32_t value, std::uint32_t style, std::int16_t linkedAllowed)
    : DuplicateValuesDlg(kTitle, kRowCount, style, "Spherical Duplicate", linkedAllowed, kRotCenter, kAssocDups) {
  (void)value;
  namespace L = DuplicateLabel;
  SpherDupValues& v = edited_;
  Build({PointRow(L::kCentre, &v.rotCenter, kRotCenter, "RotCenter"),
         PointRow(L::kReference, &v.rotRef, kRotRef, "RotRef"),
         PointRow(L::kMeridian, &v.rotMer, kRotMer, "RotMer"),
         CountRow(L::kRows, &v.verNumCopies, kVerNumCopies, "VerNumCopies"),
         NumberRow(L::kRowAngle, &v.verAngle, kVerAngle, "VerAngle"),
         FlagRow(L::kTotal, &v.verAngleAsTotal, kVerAngleAsTotal, "VerAngleAsTotal"),
         CountRow(L::kCopies, &v.horNumCopies, kHorNumCopies, "HorNumCopies"),
         NumberRow(L::kAngle, &v.horAngle, kHorAngle, "HorAngle"),
         FlagRow(L::kTotal, &v.horAngleAsTotal, kHorAngleAsTotal, "HorAngleAsTotal"),
         FlagRow(L::kLinked, &v.assocDups, kAssocDups, "AssocDups")});
}
