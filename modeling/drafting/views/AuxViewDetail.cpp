// Detail views: what the parent shows inside the detail circle, seen
// through the detail's own camera; in shaded modes the parent's solids cut
// by a cylinder through the circle.
#include <algorithm>
#include <cmath>
#include <vector>

#include "acis/AcisBinding.h"
#include "base/Log.h"
#include "base/zolList.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkEdit.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SheetViews.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurveClip.h"
#include "cad_entities/curves/CurveConversions.h"
#include "cad_entities/curves/EntityBooleans.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "display/view/View.h"
#include "drafting/HatchClass.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/AuxViewGenerate.h"
#include "drafting/views/AuxViewSection.h"
#include "hlm/d3ehl.h"
#include "math/XformBuilders.h"
#include "preferences/ColorPrefs.h"

namespace {

constexpr std::int16_t kShadedCopiesMode = 17;
constexpr std::int16_t kRenderedParentMode = 18;
constexpr double kCylinderHalfLength = 100.0;

bool IsHiddenLineMode(int mode) { return mode == 7 || mode == 10 || mode == 11 || mode == AuxMode::kKernelHiddenLines; }

bool Contains(const zolList& list, const void* e) {
  for (int i = 0; i < list.Count(); ++i)
    if (list.Get(i) == e) return true;
  return false;
}

void DeleteAll(zolList& list) {
  for (int i = 0; i < list.Count(); ++i) delete static_cast<EntData*>(list.Get(i));
  list.Clear();
}

bool IsDetailBody(const EntData* e) {
  const auto* surface = dynamic_cast<const ASurfClass*>(e);
  return surface && e->Header.SubType == ASURF_BODY && surface->Options[0] == kDetailBodyConstruction;
}

// The parent's content the detail shows, not hidden; each hatch adds its
// lines, which are temporaries.
void CollectParentContent(const AuxViewClass& parent, zolList* content, zolList* temporaries) {
  zolList linked;
  parent.ForEachLink(LINK_AUXVIEW_CHILD, &linked);
  parent.ForEachLink(LINK_AUXVIEW_COPY, &linked);
  parent.ForEachLink(LINK_AUXVIEW_VIEWDEPEND, &linked);
  for (int i = 0; i < linked.Count(); ++i) {
    auto* e = static_cast<EntData*>(linked.Get(i));
    if (!e->Header.Shown) continue;
    content->Add(e);
    auto* hatch = dynamic_cast<HatchClass*>(e);
    if (!hatch) continue;
    std::vector<EntData*> lines;
    hatch->ToLines(&lines);
    for (EntData* line : lines) {
      content->Add(line);
      temporaries->Add(line);
    }
  }
}

// The parent in the mode the detail needs while it is generated; the
// parent's own mode comes back with a second generation.
class ParentModeScope {
 public:
  ParentModeScope(AuxViewClass& view, AuxViewClass& parent)
      : parent_(parent), active_(view.data.Mode == kRenderedParentMode), saved_(parent.data.Mode) {
    if (!active_) return;
    parent_.data.Mode = kShadedCopiesMode;
    parent_.GenerateContent();
  }
  ~ParentModeScope() {
    if (!active_) return;
    if (saved_ == kRenderedParentMode) {
      if (parent_.data.Camera) parent_.data.Camera->hiddenLineKit = 1;
      parent_.data.Mode = 7;
    } else {
      parent_.data.Mode = saved_;
    }
    parent_.GenerateContent();
    if (saved_ == kRenderedParentMode) parent_.data.Mode = saved_;
  }
  ParentModeScope(const ParentModeScope&) = delete;
  ParentModeScope& operator=(const ParentModeScope&) = delete;

 private:
  AuxViewClass& parent_;
  bool active_;
  std::int16_t saved_;
};

void TakeAnnotation(AuxViewClass& view, const AuxViewClass& parent, const EntData* annotation) {
  if (annotation->Pts && annotation->NumDefPts >= 2 && view.Pts && view.NumDefPts >= 2) {
    const Pt3D points[4] = {view.Pts[0], view.Pts[1], annotation->Pts[0], annotation->Pts[1]};
    view.AssignPoints(points, 4);
  }
  view.Header.Pen.SetPattern(annotation->Header.Pen.GetPattern());
  view.Header.Pen.SetWidth(annotation->Header.Pen.GetWidth());
  view.data.FlattenToPlane = parent.data.FlattenToPlane;
  view.data.Simplify = parent.data.Simplify;
  view.data.LineStyles = parent.data.LineStyles;
}

void ReportFailedBoolean() {
  Log::Warning("The detail view shows no solids: the solids could not be cut by the detail circle");
}

}  // namespace

short GenerateDetailViewContent(AuxViewClass& view) {
  AuxViewClass* parent = ViewParent(view);
  // A pass without a content mode makes nothing (and replaces nothing).
  if (!parent || view.data.Mode == AuxMode::kNone) return 1;
  const EntData* annotation = ViewAnnotation(view);
  if (annotation) TakeAnnotation(view, *parent, annotation);
  const ParentModeScope parentMode(view, *parent);
  if (!annotation || !annotation->Pts || annotation->NumDefPts < 2 || !view.data.Camera) return 1;
  const CurrentViewScope current(view.data.Camera);
  zolList content, temporaries;
  CollectParentContent(*parent, &content, &temporaries);
  const Pt3D centre = annotation->Pts[0];
  const double radius = Pt3DDistance(annotation->Pts[1], centre);
  const Pt3D normal = view.data.Camera->ViewDirection();
  CircleClass* circle = CircleClass::ConstructCenterRadius(centre, radius, normal);
  if (!circle) {
    DeleteAll(temporaries);
    return 0;
  }
  const RGBColor foreground = gColorPrefs ? *gColorPrefs->GetForegroundColor() : RGBColor{0, 0, 0};
  circle->Header.Pen.SetColor(foreground);
  if (IsHiddenLineMode(view.data.Mode) && AuxMode::IsPicture(parent->data.Mode)) {
    zolList results;
    if (HLM_ComputeDrawingView(parent->data.Camera, 7, 0.0, 0, &content, &results, view.data.LineStyles.data(), 0) ==
        1)
      for (int i = 0; i < results.Count(); ++i) {
        content.Add(results.Get(i));
        temporaries.Add(results.Get(i));
      }
    else
      DeleteAll(results);
  }
  zolList projected, kept;
  ProjectCurvesToPlane(&content, &projected, centre, normal, 0);
  ClipCurvesByCircle(projected, &kept, *circle);
  BuildDetailSolids(view, *parent, &content, &kept, *circle);
  delete circle;
  for (int i = 0; i < projected.Count(); ++i)
    if (!Contains(kept, projected.Get(i))) delete static_cast<EntData*>(projected.Get(i));
  DeleteAll(temporaries);

  std::vector<EntData*> old, fresh;
  zolList linked;
  view.ForEachLink(LINK_AUXVIEW_CHILD, &linked);
  for (int i = 0; i < linked.Count(); ++i) old.push_back(static_cast<EntData*>(linked.Get(i)));
  for (int i = 0; i < kept.Count(); ++i) {
    auto* e = static_cast<EntData*>(kept.Get(i));
    e->Header.Deleted = 0;
    if (e->Header.Kind != EntKind::kKernelSurface) e->Header.SetBits(EntBits::kDrawingViewMark);
    fresh.push_back(e);
  }
  ReplaceEntities(old, fresh, &view, 2, LINK_AUXVIEW_CHILD);
  // What ReplaceEntities does not take, being no curve, goes as well.
  for (EntData* o : old)
    if (!o->Header.Deleted && !CurveClass::IsCurve(o)) {
      LINK_RemoveLinks(o, false, false);
      o->Header.Deleted = IsDetailBody(o) ? 2 : 1;
    }
  for (EntData* e : fresh) e->Header.Owner = view.Header.EntityId;
  LinkViewDimensions(view);
  return 1;
}

bool BuildDetailSolids(AuxViewClass& view, const AuxViewClass& parent, zolList* parentContent, zolList* kept,
                       const CircleClass& circle) {
  if (!AuxMode::IsPicture(view.data.Mode) || !kept) return true;
  std::vector<EntData*> solids;
  const auto bodyKind = [](const EntData* e) {
    return e->Header.Kind == EntKind::kSolid || e->Header.Kind == EntKind::kKernelSurface;
  };
  if (parentContent)
    for (int i = 0; i < parentContent->Count(); ++i) {
      auto* e = static_cast<EntData*>(parentContent->Get(i));
      if (bodyKind(e)) solids.push_back(e);
    }
  if (solids.empty() && !AuxMode::IsPicture(parent.data.Mode)) {
    zolList sources;
    parent.ForEachSourceLink(LINK_AUXVIEW_PARENT, &sources);
    for (int i = 0; i < sources.Count() && solids.empty(); ++i)
      if (bodyKind(static_cast<EntData*>(sources.Get(i)))) solids.push_back(static_cast<EntData*>(sources.Get(i)));
  }
  for (int i = 0; i < parent.Content.Count(); ++i) solids.push_back(static_cast<EntData*>(parent.Content.Get(i)));
  if (solids.empty()) return true;

  auto body = std::make_unique<ASurfClass>();
  body->Header.SetSubType(ASURF_BODY);
  body->Options[0] = kDetailBodyConstruction;
  CopyAcisEntity(solids[0], body.get(), 1);
  if (!GetAcisEntity(body.get())) {
    ReportFailedBoolean();
    return false;
  }
  CopyRenderProps(solids[0], body.get(), 0);
  for (std::size_t i = 1; i < solids.size(); ++i)
    if (AcisBooleanEntities(body.get(), solids[i], RegionBoolean::kUnite, body.get()) != 1) {
      ReportFailedBoolean();
      return false;
    }
  Pt3D centre;
  circle.GetCenter(&centre);
  Pt3D normal;
  circle.GetNormal(&normal);
  const double r = circle.GetRadius();
  Pt3D reach;
  Pt3DScaleTo(&reach, normal, kCylinderHalfLength);
  const Pt3D bottom = centre - reach, top = centre + reach;
  CylinderClass cylinder(&bottom, &top, r, r);
  Pt3D axes[2];
  Pt3DAxesFromDirection(normal, &axes[0], &axes[1]);
  cylinder.SetAxes(axes);
  cylinder.data.params[0] = r;
  cylinder.data.params[1] = 1.0;
  cylinder.data.params[2] = r;
  cylinder.data.params[3] = 2 * kCylinderHalfLength;
  if (cylinder.Rebuild() <= 0 || !GetAcisEntity(&cylinder) ||
      AcisBooleanEntities(body.get(), &cylinder, RegionBoolean::kIntersect, body.get()) != 1) {
    ReportFailedBoolean();
    return false;
  }
  kept->Add(body.release());
  return true;
}
