/*
 * Supplies the offset distance page on top of the shared length page and stores the distance, in
 * inches, in the solid and its features.
 */
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/EntEditFaceMovePage.h"
#include "ui/DialogParts.h"

zolSolOffsetFacePage::zolSolOffsetFacePage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolLengthEditPage(owner, kPageId, pageName, pageFlags, 239, 0, 2453, kOffset, DialogRect(2, 4, 62, 17),
                           DialogRect(67, 1, 195, 24)) {}

// Every feature record of the solid carries the distance too.
bool zolSolOffsetFacePage::Write(SolidClass* solid, double inches) const {
  solid->data.params[0] = inches;
  // Ids are collected first, so the loop that calls into the solid does not depend on its feature
  // list staying unchanged.
  std::vector<std::int32_t> ids;
  for (const SolidFeature& f : solid->data.features) ids.push_back(f.featureId);
  for (std::int32_t id : ids) solid->SetTaperParams(id, -1, inches);
  return true;
}
