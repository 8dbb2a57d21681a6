/*
 * Walks the current entity list from its head and answers with the first entity that is selected,
 * visible and passes a test, so list order decides which of several wins. The finders differ only
 * in that test and share one template. GetCurrentPen and GetFillState build on them and fall back
 * to the defaults when nothing fits. SetDefaultFillPattern is the one writer here and keeps the
 * palette in step with the default.
 */
#include "cad_entities/core/commands/PenTargets.h"

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "drafting/PolyClass.h"
#include "ui/commands/PopUpClass.h"

namespace {

constexpr short kFillPatternPalette = 252;

// IsShownSelected runs before pred and rejects null, so a pred may dereference its argument
// unchecked.
template <class Pred>
EntData* FirstShownSelected(Pred pred) {
  if (!gEntList) return nullptr;
  for (EntListElement* e = gEntList->Head(); e; e = e->Next())
    if (EntData* x = e->GetEnt(); IsShownSelected(x) && pred(x)) return x;
  return nullptr;
}

}  // namespace

void SetDefaultFillPattern(std::uint8_t pattern) {
  SetPolygonFillDefault(pattern);
  PopUpClass* palette = nullptr;
  if (PopUpClass::Find(kFillPatternPalette, &palette) && palette) {
    const short cell = PopUpClass::FindItemByValue(kFillPatternPalette, pattern);
    // A negative cell means the palette has no item for this pattern; its selection then stays as
    // it was.
    if (cell >= 0) palette->SetSelection(cell);
    if (palette->IsShown) palette->Draw(2, -1, -1);
  }
}

bool IsShownSelected(const EntData* entity) { return entity && entity->Header.Selected && entity->IsVisible(); }

EntData* FirstSelectedShownEntity() {
  return FirstShownSelected([](const EntData*) { return true; });
}

// The result points into the entity or the application context, not to a copy, so writing through
// it changes that pen at once.
Pen* GetCurrentPen(short* isDefault) {
  if (EntData* x = FirstSelectedShownEntity()) {
    if (isDefault) *isDefault = 0;
    return &x->Header.Pen;
  }
  if (isDefault) *isDefault = 1;
  return globals ? &globals->DefaultPen : nullptr;
}

EntData* FirstSelectedEntity(bool curvesOnly) {
  return FirstShownSelected([curvesOnly](const EntData* x) { return !curvesOnly || IsCurveEntity(x); });
}

short IsCurveEntity(const EntData* entity) { return entity && entity->HasCurveBlock() == 1 ? 1 : 0; }

short TakesPenWeight(const EntData* entity) {
  if (!entity) return 0;
  if (IsCurveEntity(entity)) return 1;
  switch (entity->Header.Kind) {
    case EntKind::kGroup:
    case EntKind::kPolygon:
    case EntKind::kKernelSurface:
    case EntKind::kHatch:
    case EntKind::kSolid: return 1;
    default: return 0;
  }
}

EntData* FirstSelectedWeightEntity() {
  return FirstShownSelected([](const EntData* x) { return TakesPenWeight(x) != 0; });
}

short IsPolygonEntity(const EntData* entity) { return entity && entity->Header.Kind == EntKind::kPolygon ? 1 : 0; }

EntData* FirstSelectedPolygon() {
  return FirstShownSelected([](const EntData* x) { return IsPolygonEntity(x) != 0; });
}

void GetFillState(RGBColor* color, std::uint8_t* pattern, short* isDefault, std::uint32_t* mixed) {
  const auto* first = dynamic_cast<const PolyClass*>(FirstSelectedPolygon());
  if (!first) {
    if (color && globals) *color = globals->GetDefaultFillColor();
    if (pattern) *pattern = gDefaultFillPattern;
    if (isDefault) *isDefault = 1;
    return;
  }
  if (color) *color = first->FillColor();
  if (pattern) *pattern = first->FillPattern();
  if (isDefault) *isDefault = 0;
  if (!mixed || !gEntList) return;
  // Bits are only added, so the caller must clear mixed beforehand. Patterns 3, 3 and 5 in one
  // colour add just kFillPattern (0x40); the first polygon meets itself here and adds nothing.
  for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
    const auto* x = dynamic_cast<const PolyClass*>(e->GetEnt());
    if (!x || !IsShownSelected(x) || !IsPolygonEntity(x)) continue;
    if (x->FillColor() != first->FillColor()) *mixed |= PenMixed::kFillColor;
    if (x->FillPattern() != first->FillPattern()) *mixed |= PenMixed::kFillPattern;
  }
}
