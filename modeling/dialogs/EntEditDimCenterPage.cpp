/*
 * Edits the size of the selected centre marks through one length field. AddEntity refuses anything
 * else and passes each mark's size to the field; ApplyChanges gives a typed length to every mark,
 * or leaves all of them alone if none was typed.
 */
#include "dialogs/EntEditDimCenterPage.h"

#include "cad_entities/core/LinkMgr.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDimPageParts.h"
#include "dimensions/CenterMark.h"
#include "ui/DialogParts.h"
#include "ui/zolEditControl.h"

namespace {

constexpr std::uint32_t kEntEditDimCenterPageTextSize = 2197;

}  // namespace

zolDimCenterEditPage::zolDimCenterEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  dimpage::AddLabel(*this, kSizeLabel, DialogRect(8, 9, 92, 22), kEntEditDimCenterPageTextSize);
  dimpage::AddFloat(*this, kSize, DialogRect(98, 6, 194, 29));
}

bool zolDimCenterEditPage::AddEntity(EntData* entity) {
  DimenClass* d = dimpage::AsDimension(entity);
  if (!valid || !d || entity->Header.IsSubType(255) != CenterMark::kSubtype) return Refuse();
  if (auto* size = dynamic_cast<zolFloatControl*>(FindControlById(kSize))) {
    const double shown = dimpage::ShownLength(CenterMark::GetSize(*d, true));
    // Tested before AppendEntity, so only the first mark sets the initial value; later ones go
    // through SetValue.
    if (Entities().empty())
      size->SetInitialValue(shown);
    else
      size->SetValue(shown);
  }
  AppendEntity(entity);
  return true;
}

void zolDimCenterEditPage::ApplyChanges() {
  double size = 0;
  if (!dimpage::TypedLength(dynamic_cast<zolFloatControl*>(FindControlById(kSize)), &size)) return;
  for (EntData* e : Entities()) {
    auto* d = dimpage::AsDimension(e);
    if (!d) continue;
    // The old size must be recorded before SetSize replaces it.
    d->UndoAction(kUndoStyle, 0);
    CenterMark::SetSize(*d, size, true);
    LINK_MarkOutOfDate(1, d);
  }
}
