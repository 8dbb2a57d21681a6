#include "cad_entities/core/EntData.h"
#include "dialogs/EntEditValuePages.h"

bool zolSolTwistEditPage::IsTwistSolid(const EntData* entity) {
  return entity && entity->Header.Kind == EntKind::kSolid && entity->Header.SubType == 51;
}

zolSolTwistEditPage::zolSolTwistEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolValuesEditPage(owner, kPageId, pageName, pageFlags, 51,
                           {{kFirstAngle, 2117, nullptr, 8, 9, 62, 22, 68, 6, 194, 29, 0, SolidFieldUnit::kPlain},
                            {kSecondAngle, 2118, nullptr, 8, 34, 62, 47, 68, 30, 194, 53, 1, SolidFieldUnit::kPlain}}) {
}
