// The dimension's texts as a whole: orientation, rotation, font and moves.
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/misc/FontTable.h"
#include "dimensions/DimenClass.h"

namespace {

bool StacksTolerances(int type) { return type == 3 || type == 4 || type == 13; }

}  // namespace

void DimenClass::RefreshTextItems() {
  const TextClass* first = nullptr;
  for (const auto& item : items_)
    if (item && !first) first = item.get();
  const float angle = first ? first->GetAngle() : 0.0f;
  for (auto& item : items_) {
    if (!item) continue;
    item->Own.Style.angle = angle;
    item->Header.SetSubType(TextSubtype());
    item->SetFontId(Style.FontName);
    item->SetStyleBits(Style.FontStyle);
    item->SetSize(Style.FontHeight, true);
  }
  if (Style.TolTextSizePct != 1 && StacksTolerances(Style.ToleranceType) && GetItem(kSlotValue) &&
      GetItem(kSlotUpper) && GetItem(kSlotLower)) {
    GetItem(kSlotUpper)->SetSize(Style.FontHeight * Style.TolTextSizePct, true);
    GetItem(kSlotLower)->SetSize(Style.FontHeight * Style.TolTextSizePct, true);
  }
}

void DimenClass::SetTextAngle(float degrees) {
  for (auto& item : items_) {
    if (!item) continue;
    item->SetAngle(degrees);
    item->Header.SetSubType(TextSubtype());
    if (!item->IsStrokeFont() && FontTable::IsTrueType(item->GetFontIndex()) != 0)
      item->Header.SetBits(EntBits::kTextBox);
  }
}

void DimenClass::MoveItems(int index, double dx, double dy, double dz) {
  if (index < -1 || index >= kSlots) return;
  const Pt3D shift{dx, dy, dz};
  for (int i = index < 0 ? 0 : index; i < (index < 0 ? kSlots : index + 1); ++i) {
    TextClass* item = GetItem(i);
    if (!item || !item->HasPoints()) continue;
    item->Pts[0] = item->Pts[0] + shift;
    item->Regenerate();
  }
}

void DimenClass::SetFont(short fontId) {
  Style.FontName = fontId;
  for (auto& item : items_)
    if (item) item->SetFontId(fontId);
}

void DimenClass::SetFontStyle(std::uint8_t style) {
  Style.FontStyle = style;
  for (auto& item : items_)
    if (item) item->SetStyleBits(style);
}
