#include "dialogs/EntEditValuePages.h"

// Both tolerances are lengths: the heal tolerance is shown and typed in the
// document unit like the stitch tolerance.
zolSolStitchEditPage::zolSolStitchEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolValuesEditPage(owner, kPageId, pageName, pageFlags, 223,
                           {{kStitchTol, 0, "Stitch Tol", 8, 9, 62, 22, 68, 6, 194, 29, 0, SolidFieldUnit::kLength},
                            {kHealTol, 0, "Heal Tol", 8, 34, 62, 46, 68, 30, 194, 53, 2, SolidFieldUnit::kLength}}) {}
