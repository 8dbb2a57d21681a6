/*
 * Accepts solids of subtype 52 and builds their edit page, which has a single length field; the
 * base page gets the same 52.
 */
#include "cad_entities/core/EntData.h"
#include "dialogs/EntEditValuePages.h"

bool zolSolStretchEditPage::IsStretchSolid(const EntData* entity) {
  return entity && entity->Header.Kind == EntKind::kSolid && entity->Header.SubType == 52;
}

zolSolStretchEditPage::zolSolStretchEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolValuesEditPage(owner, kPageId, pageName, pageFlags, 52,
                           {{kDistance, 4322, nullptr, 8, 9, 62, 22, 68, 6, 194, 29, 1, SolidFieldUnit::kLength}}) {}
