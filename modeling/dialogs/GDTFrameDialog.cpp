#include "dialogs/GDTFrameDialog.h"

namespace {

GDTFrameDialogMaker gMaker = nullptr;

}  // namespace

void SetGDTFrameDialogMaker(GDTFrameDialogMaker maker) { gMaker = maker; }

std::unique_ptr<GDTFrameDialog> CreateGDTFrameDialog(const GDTFrameData& record, std::int32_t mode,
                                                     std::uint32_t flags) {
  if (!gMaker) return nullptr;
  return gMaker(record, mode, flags);
}
