/*
 * Makes tolerance dialogs through a replaceable function pointer, which is never null, so creating
 * one needs no check.
 */
#include "dialogs/GDTFrameDialog.h"

namespace {

GDTFrameDialogMaker gMaker = &MakeGDTDialog;

}  // namespace

void SetGDTFrameDialogMaker(GDTFrameDialogMaker maker) { gMaker = maker ? maker : &MakeGDTDialog; }

std::unique_ptr<GDTFrameDialog> CreateGDTFrameDialog(const GDTFrameData& record, std::int32_t mode,
                                                     std::uint32_t flags) {
  return gMaker(record, mode, flags);
}
