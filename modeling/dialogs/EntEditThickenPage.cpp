#include "dialogs/EntEditFaceMovePage.h"
#include "ui/DialogParts.h"

zolSolThickenEditPage::zolSolThickenEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolSolLengthEditPage(owner, kPageId, pageName, pageFlags, 242, 0, 1054, kThickness, DialogRect(2, 4, 62, 17),
                           DialogRect(67, 1, 195, 24)) {}
