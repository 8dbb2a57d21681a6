#include "dialogs/EntEditSymbolPage.h"

#include <cmath>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "cad_entities/core/LinkMgr.h"
#include "dialogs/DialogConstants.h"
#include "dialogs/EntEditDimPageParts.h"
#include "drafting/SymbolClass.h"
#include "ui/DialogParts.h"
#include "ui/zolEditControl.h"

namespace {

constexpr std::uint32_t kEntEditSymbolPageTextScale = 873, kEntEditSymbolPageTextAngle = 623, kTextScaleTooSmall = 2387,
                        kTextTitle = 2388;

}  // namespace

zolSymbolEditPage::zolSymbolEditPage(zolEntEditDlgC* owner, const char* pageName, std::int32_t pageFlags)
    : zolEntEditCtlPage(owner, kPageId, pageName, pageFlags) {
  using namespace dimpage;
  AddLabel(*this, -1, DialogRect(4, 29, 61, 42), kEntEditSymbolPageTextScale);
  AddFloat(*this, kScale, DialogRect(67, 25, 195, 48));
  AddLabel(*this, -1, DialogRect(8, 61, 62, 74), kEntEditSymbolPageTextAngle);
  if (zolFloatControl* angle = AddFloat(*this, kAngle, DialogRect(68, 58, 194, 81))) angle->SetAngleMode(1);
}

bool zolSymbolEditPage::IsSymbol(const EntData* entity) {
  return entity && entity->Header.IsType(EntKind::kSymbol) && dynamic_cast<const SymbolClass*>(entity) != nullptr;
}

zolFloatControl* zolSymbolEditPage::Float(std::int32_t id) const {
  return dynamic_cast<zolFloatControl*>(FindControlById(id));
}

bool zolSymbolEditPage::AddEntity(EntData* entity) {
  if (!valid || !IsSymbol(entity)) return Refuse();
  const auto* symbol = static_cast<const SymbolClass*>(entity);
  zolFloatControl* scale = Float(kScale);
  zolFloatControl* angle = Float(kAngle);
  if (Entities().empty()) {
    if (scale) scale->SetInitialValue(symbol->GetScale());
    if (angle) angle->SetInitialValue(symbol->GetRotation());
  } else {
    if (scale) scale->SetValue(symbol->GetScale());
    if (angle) angle->SetValue(symbol->GetRotation());
  }
  AppendEntity(entity);
  return true;
}

void zolSymbolEditPage::ApplyChanges() {
  double scale = 0, angle = 0;
  bool scaleTyped = dimpage::TypedValue(Float(kScale), &scale);
  const bool angleTyped = dimpage::TypedValue(Float(kAngle), &angle);
  if (scaleTyped && !(std::fabs(scale) >= kLeastScale)) {
    // A vanishing scale would collapse the symbol beyond recovery.
    ShowMessageBox(kMessageBoxInformation, LanguageText(kTextScaleTooSmall).c_str(), LanguageText(kTextTitle).c_str());
    scaleTyped = false;
  }
  if (!scaleTyped && !angleTyped) return;
  for (EntData* e : Entities()) {
    auto* symbol = dynamic_cast<SymbolClass*>(e);
    if (!symbol) continue;
    symbol->UndoAction(kUndoSnapshot, 0);
    if (scaleTyped) symbol->SetScale(scale);
    if (angleTyped) symbol->SetRotation(angle);
    LINK_MarkOutOfDate(1, symbol);
  }
}
