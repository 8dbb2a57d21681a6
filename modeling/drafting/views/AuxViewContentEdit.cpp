// The shared steps of content generation: edge pens, projected copies of
// model curves, shaded copies of solids, and putting new content in place
// of the old.
#include <vector>

#include "base/Log.h"
#include "base/msglog.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/LinkEdit.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/PenStyles.h"
#include "cad_entities/curves/CurveConversions.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/solids/SolidHistory.h"
#include "display/view/View.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/AuxViewGenerate.h"
#include "math/Xform3D.h"

namespace {

constexpr std::uint8_t kFeatureSolidSubtype = 53;
// The predefined style whose weight a 0xFF pen byte asks for.
constexpr int kDefaultEdgeStyle = 2;
constexpr RGBColor kViewDimensionColour{255, 0, 0};

bool FlattensResults(const AuxViewClass& view) {
  return view.data.FlattenToPlane && !ViewClass::IsPerspective(view.data.Camera);
}

Pt3D ViewingDirection(const AuxViewClass& view) {
  return view.data.Camera ? view.data.Camera->ViewDirection() : Pt3D(0, 0, 1);
}

EntData* CopyForContent(EntData* source) {
  if (source->Header.Kind == EntKind::kSolid && source->Header.SubType == kFeatureSolidSubtype) {
    EntData* history = nullptr;
    EntData* top = nullptr;
    if (LINK_GetPLink(source->Links, LINK_SOLID_HISTORY, 1, &history) && history)
      top = FindTopSolid(history, 0, 0);
    if (top)
      source = top;
    else
      AssertFailed("error", __FILE__, __LINE__);
  }
  EntData* copy = source->Copy(Xform3D());
  if (!copy) return nullptr;
  CopyEntityData(source, copy);
  // The material assignment and the linked render properties go with it.
  CopyRenderProps(source, copy, 1);
  return copy;
}

}  // namespace

EdgePens GetEdgePens(const AuxViewClass& view) { return view.data.LineStyles; }

void ApplyEdgePen(EntData* curve, std::uint8_t pen) {
  if (!curve || pen == 0) return;
  if (pen == 0xFF) {
    if (const PenStyle* style = gPenStyles ? gPenStyles->GetStyle(kDefaultEdgeStyle) : nullptr)
      curve->Header.Pen.SetWeight(style->weight);
    return;
  }
  curve->Header.Pen.SetStyle(curve, pen);
}

void ProjectSourceCurves(const AuxViewClass& view, zolList* sources, zolList* out, const EdgePens& pens) {
  if (!sources || !out) return;
  zolList made;
  if (FlattensResults(view)) {
    ProjectCurvesToPlane(sources, &made, Pt3D(0, 0, 0), ViewingDirection(view), 0);
  } else {
    for (int i = 0; i < sources->Count(); ++i)
      if (EntData* copy = static_cast<EntData*>(sources->Get(i))->Copy(Xform3D())) made.Add(copy);
  }
  for (int i = 0; i < made.Count(); ++i) {
    auto* curve = static_cast<EntData*>(made.Get(i));
    curve->Header.SetBits(EntBits::kDrawingViewMark);
    curve->Header.LayerId = view.Header.LayerId;
    ApplyEdgePen(curve, pens[0]);
    out->Add(curve);
  }
}

bool MakeShadedCopies(AuxViewClass& view, zolList* solids) {
  if (!solids) return false;
  zolList copies;
  for (int i = 0; i < solids->Count(); ++i) {
    EntData* copy = CopyForContent(static_cast<EntData*>(solids->Get(i)));
    if (!copy) continue;
    copy->Header.LayerId = view.Header.LayerId;
    copy->Header.Selected = 0;
    copy->Header.Owner = view.Header.EntityId;
    copies.Add(copy);
  }
  if (copies.Count() == 0) return false;
  ReplaceViewContent(view, &copies);
  return true;
}

void ReplaceViewContent(AuxViewClass& view, zolList* fresh) {
  std::vector<EntData*> old, made;
  for (const LinkRecord* r = view.Links; r; r = r->next)
    if (r->direction == LinkDirection::kToChild && r->kind == LINK_AUXVIEW_CHILD && r->other &&
        r->other->Header.Kind != EntKind::kAuxView)
      old.push_back(r->other);
  if (fresh)
    for (int i = 0; i < fresh->Count(); ++i) made.push_back(static_cast<EntData*>(fresh->Get(i)));
  const bool secondPass = view.data.PassIndex == 1;
  std::vector<EntData*> replaced;
  for (EntData* o : old) {
    if (!CurveClass::IsCurve(o)) {
      // Curves are matched by their geometry; anything else is made anew.
      if (!secondPass) {
        LINK_RemoveLinks(o, false, false);
        o->Header.Deleted = 1;
      }
      continue;
    }
    if (!secondPass) {
      replaced.push_back(o);
      continue;
    }
    for (EntData* n : made)
      if (CurvesMatch(o, n)) {
        replaced.push_back(o);
        break;
      }
  }
  ReplaceEntities(replaced, made, &view, 2, LINK_AUXVIEW_CHILD);
  LinkViewDimensions(view);
}

void LinkViewDimensions(AuxViewClass& view) {
  if (!gEntList) return;
  for (EntListElement* el = gEntList->Head(); el; el = el->Next()) {
    EntData* e = el->GetEnt();
    if (!e || e->Header.Kind != EntKind::kDimension || e->Header.Owner != view.Header.EntityId) continue;
    if (e->Header.Deleted == 2 || LINK_FindLinkTo(&view, e)) continue;
    LINK_AddLink(&view, e, LINK_AUXVIEW_VIEWDEPEND, 0, 1);
    e->Header.Pen.SetColor(kViewDimensionColour);
  }
}
