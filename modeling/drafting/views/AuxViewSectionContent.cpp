// A section view's content: the new profiles and hidden lines in place of
// the old ones, and the section hatches inside the profiles.
#include <cmath>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "drafting/HatchClass.h"
#include "drafting/HatchCommands.h"
#include "drafting/HatchLibrary.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/AuxViewGenerate.h"
#include "drafting/views/AuxViewSection.h"
#include "preferences/ColorPrefs.h"

namespace {

constexpr double kHatchTurn = 45.0;

// The raw scale at which the default pattern's lines stand as far apart on
// the sheet as the pattern says, whatever the view's scale: the hatch's lines
// are made in the view's model units.
double SectionHatchScale(const AuxViewClass& view) {
  HatchLib_EnsureDefault(nullptr);
  const double sheet = gDefaultHatchPattern.Scale > 0 ? gDefaultHatchPattern.Scale : 1.0;
  const double viewScale = std::fabs(view.data.Scale) > 1e-6 ? std::fabs(view.data.Scale) : 1.0;
  return sheet / viewScale;
}

RGBColor Foreground() { return gColorPrefs ? *gColorPrefs->GetForegroundColor() : RGBColor{0, 0, 0}; }

bool CurveOrPoint(const EntData* e) { return CurveClass::IsCurve(e) || e->Header.Kind == EntKind::kPoint; }

// The content of the pass: shown in the first, hidden in the second.
std::vector<EntData*> PassContent(const AuxViewClass& view) {
  const std::uint8_t shown = view.data.PassIndex == 1 ? 0 : 1;
  std::vector<EntData*> out;
  for (const LinkRecord* r = view.Links; r; r = r->next) {
    EntData* e = r->other;
    if (r->direction != LinkDirection::kToChild || r->kind != LINK_AUXVIEW_CHILD || !e || e->Header.Deleted ||
        e->Header.Kind == EntKind::kAuxView || e->Header.Shown != shown)
      continue;
    out.push_back(e);
  }
  return out;
}

std::vector<HatchClass*> SectionHatches(const AuxViewClass& view) {
  zolList linked;
  view.ForEachLink(LINK_AUXVIEW_VIEWDEPEND, &linked);
  std::vector<HatchClass*> out;
  for (int i = 0; i < linked.Count(); ++i) {
    auto* e = static_cast<EntData*>(linked.Get(i));
    if (e->Header.Kind != EntKind::kHatch || e->Header.SubType != HatchClass::kSubtypeSection) continue;
    if (auto* hatch = dynamic_cast<HatchClass*>(e)) out.push_back(hatch);
  }
  return out;
}

// Unlinks the entity from everything but the hatches it bounds: dropping a
// boundary link would take the hatch's own links with it, and the hatches
// are reused (their boundaries are replaced when they are).
void UnlinkKeepingHatches(EntData* e) {
  std::vector<EntData*> partners;
  for (const LinkRecord* r = e->Links; r; r = r->next)
    if (r->other && r->kind != LINK_HATCH) partners.push_back(r->other);
  for (EntData* other : partners) LINK_Unlink(e, other);
}

}  // namespace

void ReplaceSectionContent(AuxViewClass& view, zolList* fresh) {
  const std::vector<EntData*> old = PassContent(view);
  const int count = fresh ? fresh->Count() : 0;
  const bool firstPass = view.data.PassIndex != 1;
  for (std::size_t i = 0; i < old.size(); ++i) {
    EntData* o = old[i];
    if (!CurveOrPoint(o)) continue;
    UnlinkKeepingHatches(o);
    if (firstPass && static_cast<int>(i) < count) {
      // Only what the user may have restyled carries over: the old
      // entity's own data would bring back its old geometry.
      auto* n = static_cast<EntData*>(fresh->Get(static_cast<int>(i)));
      if (n->Header.Kind == o->Header.Kind) {
        n->Header.Pen = o->Header.Pen;
        n->Header.LayerId = o->Header.LayerId;
      }
    }
    o->Header.Deleted = 1;
  }
  for (int i = 0; i < count; ++i) {
    auto* n = static_cast<EntData*>(fresh->Get(i));
    if (gEntList && !gEntList->Find(n)) gEntList->Append(n);
    if (!LINK_FindLinkTo(&view, n)) LINK_AddLink(&view, n, LINK_AUXVIEW_CHILD, 0, 1);
    if (!firstPass || i >= static_cast<int>(old.size())) {
      n->Header.Pen.SetColor(Foreground());
      n->Header.LayerId = view.Header.LayerId;
    }
  }
  LinkViewDimensions(view);
}

void HatchSectionProfiles(AuxViewClass& view, const ProfileLists& profiles) {
  const std::vector<HatchClass*> hatches = SectionHatches(view);
  const bool firstPass = view.data.PassIndex != 1;
  const std::uint8_t shown = firstPass ? 1 : 0;
  std::size_t i = 0;
  for (; i < profiles.size() && i < hatches.size(); ++i) {
    HatchClass* hatch = hatches[i];
    hatch->Header.Shown = 1;
    if (firstPass) hatch->ReplaceBoundaries(profiles[i], LINK_HATCH);
    for (EntData* curve : profiles[i]) curve->Header.Shown = shown;
    hatch->Regenerate();
  }
  HatchClass* previous = nullptr;
  const float viewWidth = view.Header.Pen.GetWidth();
  for (; i < profiles.size(); ++i) {
    HatchClass* hatch =
        CrossHatch_CreateHatchFromCurves(profiles[i], HatchClass::kSubtypeSection, SectionHatchScale(view));
    if (!hatch) continue;
    if (viewWidth > 0) hatch->Header.Pen.SetWidth(hatch->Header.Pen.GetWidth() * viewWidth);
    if (previous) {
      hatch->SetAngle(previous->GetAngle() + kHatchTurn);
      hatch->Regenerate();
    }
    hatch->Header.Owner = view.Header.EntityId;
    LINK_AddLink(&view, hatch, LINK_AUXVIEW_VIEWDEPEND, 0, 1);
    previous = hatch;
  }
  for (std::size_t j = profiles.size(); j < hatches.size(); ++j) {
    LINK_RemoveLinks(hatches[j], false, false);
    hatches[j]->Header.Deleted = 2;
  }
}
