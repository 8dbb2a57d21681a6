/*
 * Edits the offset that a linked copy keeps, through three length fields filled from the working
 * transform's origin and read back over it into a new translation.
 */
#include "dialogs/EntEditInstancePages.h"
#include "math/XformBuilders.h"

namespace {

constexpr std::uint32_t kTextDX = 2233, kEntEditInstTransPageTextDY = 151, kEntEditInstTransPageTextDZ = 152;
constexpr std::int32_t kFields[3] = {zolInstTransEditPage::kX, zolInstTransEditPage::kY, zolInstTransEditPage::kZ};

}  // namespace

zolInstTransEditPage::zolInstTransEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolInstEditPage(owner, kPageId, pageName, pageFlags, XformType::kTranslation) {
  AddRow(2150, kTextDX, 8, 14, 27, kX, 11, 34);
  AddRow(2152, kEntEditInstTransPageTextDY, 8, 37, 50, kY, 34, 57);
  AddRow(2154, kEntEditInstTransPageTextDZ, 8, 60, 73, kZ, 57, 79);
}

void zolInstTransEditPage::LoadFields() { ShowPoint(kFields, working.GetOrigin()); }

bool zolInstTransEditPage::EditedXform(Xform3D* out) {
  Pt3D offset = working.GetOrigin();
  // Fields left alone keep their stored part: an offset of 1, 2, 3 with Y typed as 5 gives 1, 5, 3
  // in inches.
  if (!ReadPoint(kFields, &offset)) return false;
  Xform3DTranslationBy(offset, out);
  return true;
}
