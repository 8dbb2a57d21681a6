#include "dialogs/EntEditValuePages.h"

#include "base/LanguageText.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/solids/SolidClass.h"
#include "dialogs/EntEditDlg.h"
#include "ui/DialogParts.h"
#include "ui/zolEditControl.h"

namespace {

constexpr std::uint32_t kEntEditValuePagesRightAligned = 0x4;

}  // namespace

zolSolValuesEditPage::zolSolValuesEditPage(zolEntEditDlgC* owner, std::int32_t pageId, const char* pageName,
                                           std::int32_t pageFlags, std::uint8_t solidSubtype,
                                           const std::vector<SolidValueField>& pageFields)
    : zolSolidEditPage(owner, pageId, pageName, pageFlags),
      subtype(solidSubtype),
      fields(pageFields),
      edits(pageFields.size(), nullptr),
      slots(pageFields.size()) {
  if (!owner || !owner->GetSysObj()) return;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const SolidValueField& f = fields[i];
    const zolRect labelRect = DialogRect(f.labelLeft, f.labelTop, f.labelRight, f.labelBottom);
    const std::string caption = f.captionText ? LanguageText(f.captionText) : std::string(f.literal ? f.literal : "");
    if (zolControl* label = AddStaticText(dialog, -1, labelRect, caption.c_str(), kEntEditValuePagesRightAligned))
      AddControl(label, 0);
    edits[i] = new zolEditControl(owner, f.id, 0, "", DialogRect(f.left, f.top, f.right, f.bottom));
    AddControl(edits[i], 0);
  }
}

bool zolSolValuesEditPage::Accepts(const EntData* entity) const {
  return entity && entity->Header.Kind == EntKind::kSolid && entity->Header.SubType == subtype &&
         dynamic_cast<const SolidClass*>(entity) != nullptr;
}

void zolSolValuesEditPage::ResetValues() {
  zolSolidEditPage::ResetValues();
  for (SolidParamSlot& s : slots) s = SolidParamSlot{};
}

bool zolSolValuesEditPage::AddEntity(EntData* entity) {
  if (!entity) return IsValid();
  if (!IsValid()) return false;
  if (!Accepts(entity)) return Refuse();
  const auto* solid = static_cast<const SolidClass*>(entity);
  const bool first = Entities().empty();
  for (std::size_t i = 0; i < fields.size(); ++i)
    slots[i].Merge(solid->data.params[static_cast<std::size_t>(fields[i].param)], first);
  AppendEntity(entity);
  return IsValid();
}

bool zolSolValuesEditPage::FillControls() {
  const bool result = zolSolidEditPage::FillControls();
  if (!result) return result;
  for (std::size_t i = 0; i < fields.size(); ++i) ShowSlot(edits[i], slots[i], fields[i].unit);
  return result;
}

void zolSolValuesEditPage::ApplyChanges() {
  std::vector<double> typed(fields.size(), 0.0);
  std::vector<bool> write(fields.size(), false);
  bool any = false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    write[i] = ReadSlot(edits[i], slots[i], fields[i].unit, false, &typed[i]);
    any = any || write[i];
  }
  if (!any) return;
  WriteEachSolid([&](SolidClass* solid) {
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (write[i]) solid->data.params[static_cast<std::size_t>(fields[i].param)] = typed[i];
    return true;
  });
}
