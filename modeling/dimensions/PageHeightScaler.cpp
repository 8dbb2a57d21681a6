/*
 * Multiplies the text heights of one kind of entity throughout the current document's list, and
 * registers that routine with the page setup.
 */
#include "dimensions/PageHeightScaler.h"

#include <cmath>

#include "cad_entities/core/EntList.h"
#include "dimensions/DimenClass.h"
#include "display/view/PageSetup.h"
#include "drafting/TextClass.h"

void ScalePageHeights(short kind, double factor) {
  // Written as !(factor > 0) so that NaN is refused together with zero and negatives; isfinite
  // refuses infinity.
  if (!gEntList || !(factor > 0) || !std::isfinite(factor)) return;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    EntData* entity = e->GetEnt();
    if (!entity || entity->Header.Deleted || !entity->IsVisible()) continue;
    if (kind == PageSetup::kTextKind) {
      if (auto* text = dynamic_cast<TextClass*>(entity)) {
        text->Draw(0);
        text->SetSize(text->GetSize(true) * factor, true);
        text->Draw(1);
      }
    } else if (kind == PageSetup::kDimensionKind) {
      if (auto* dimension = dynamic_cast<DimenClass*>(entity)) {
        dimension->Draw(0);
        // The new height must be set before Regenerate, which rebuilds the dimension from it.
        dimension->SetTextHeight(dimension->GetLength(&DimStyle::FontHeight, true) * factor, true);
        dimension->Regenerate();
        dimension->Draw(1);
      }
    }
  }
}

void InstallPageHeightScaler() { SetPageTextScaler(ScalePageHeights); }
