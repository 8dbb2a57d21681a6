/*
 * Describes the bend page as two value rows, one length and one plain value, and hands them to the
 * zolSolValuesEditPage constructor.
 */
#include "dialogs/EntEditValuePages.h"

zolSolBendEditPage::zolSolBendEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolValuesEditPage(owner, kPageId, pageName, pageFlags, 50,
                           {{kRadius, 67, nullptr, 8, 9, 62, 22, 68, 6, 194, 29, 0, SolidFieldUnit::kLength},
                            {kAngle, 623, nullptr, 8, 34, 62, 46, 68, 30, 194, 53, 1, SolidFieldUnit::kPlain}}) {}
