// Content generation by kind of view: base views show their model sources,
// auxiliary views their parent's sources seen across a fold line.
#include "cad_entities/core/SheetViews.h"
#include "drafting/views/AuxViewGenerate.h"

#include <cmath>

#include "acis/AcisHiddenLine.h"
#include "base/Log.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CurveConversions.h"
#include "cad_entities/curves/LineClass.h"
#include "dimensions/DimenClass.h"
#include "display/view/View.h"
#include "drafting/views/AuxViewClass.h"
#include "drafting/views/AuxViewSection.h"
#include "hlm/d3ehl.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"
#include "preferences/ColorPrefs.h"

namespace {

constexpr double kSimplifyTolerance = 0.0001;
constexpr double kAuxiliaryEyeDistance = 300.0;

bool IsExactHiddenLineMode(int mode) { return mode == 7 || mode == 10 || mode == 11; }

void AuxViewGenerateDeleteAll(zolList& list) {
  for (int i = 0; i < list.Count(); ++i) delete static_cast<EntData*>(list.Get(i));
  list.Clear();
}

// Computes the hidden lines of the solids by mode; 1 without a computation
// for modes that make none.
short ComputeHiddenLines(AuxViewClass& view, short perspective, zolList* solids, zolList* results,
                         const std::uint8_t* pens) {
  const short mode = view.data.Mode;
  if (IsExactHiddenLineMode(mode))
    return HLM_ComputeDrawingView(view.data.Camera, mode, view.data.LineWidth, perspective, solids, results, pens,
                                  static_cast<int>(view.data.Simplify));
  if (mode == AuxMode::kKernelHiddenLines)
    return AcisHiddenLineView(view.data.Camera, mode, view.data.LineWidth, perspective, solids, results, 0);
  return 1;
}

// The kernel's view draws every piece in the pen the grouping gives it;
// the visible-edge byte restyles them.
void StyleKernelLines(zolList& results, const std::uint8_t* pens) {
  if (!pens) return;
  for (int i = 0; i < results.Count(); ++i) {
    auto* e = static_cast<EntData*>(results.Get(i));
    if (pens[0] != 0xFF) ApplyEdgePen(e, pens[0]);
  }
}

void RegeneratePolylines(zolList& content) {
  for (int i = 0; i < content.Count(); ++i) {
    auto* e = static_cast<EntData*>(content.Get(i));
    if (e->Header.Kind == EntKind::kLine && e->Header.SubType == LineSubType::kSegments) e->Regenerate();
  }
}

void FlattenResults(const AuxViewClass& view, zolList& results) {
  zolList flat;
  const Pt3D normal = view.data.Camera->ViewDirection();
  if (!ProjectCurvesToPlane(&results, &flat, Pt3D(0, 0, 0), normal, 0)) {
    AuxViewGenerateDeleteAll(flat);
    return;
  }
  AuxViewGenerateDeleteAll(results);
  for (int i = 0; i < flat.Count(); ++i) results.Add(flat.Get(i));
}

void SimplifyResults(zolList& results) {
  for (int i = 0; i < results.Count(); ++i) {
    auto* e = static_cast<EntData*>(results.Get(i));
    EntData* simpler = nullptr;
    if (SimplifyCurve(e, kSimplifyTolerance, &simpler) && simpler) {
      delete e;
      results.Set(i, simpler);
    }
  }
}

void OwnContent(const AuxViewClass& view, zolList& content) {
  for (int i = 0; i < content.Count(); ++i) static_cast<EntData*>(content.Get(i))->Header.Owner = view.Header.EntityId;
}

// A failed run keeps the content the view had; the view stays out of date.
short KeepOldContent(AuxViewClass& view, zolList& results, zolList& projected) {
  AuxViewGenerateDeleteAll(results);
  AuxViewGenerateDeleteAll(projected);
  view.Header.SetOutOfDate(1);
  Log::Warning("The drawing view keeps its content: its hidden lines could not be computed");
  return 0;
}

}  // namespace

short AuxViewClass::GenerateContent() {
  switch (Header.SubType) {
    case AuxSubType::kDrawing: return GenerateBaseViewContent(*this);
    case AuxSubType::kAuxiliary: return GenerateAuxiliaryViewContent(*this);
    case AuxSubType::kDetail: return GenerateDetailViewContent(*this);
    case AuxSubType::kSection: return GenerateSectionViewContent(*this);
    case AuxSubType::kAlignedSection: return GenerateAlignedSectionContent(*this);
    default: return 1;
  }
}

short GenerateBaseViewContent(AuxViewClass& view) {
  const EdgePens pens = GetEdgePens(view);
  zolList curves, solids;
  EntData* source = nullptr;
  for (int n = 1; LINK_GetPLink(view.Links, LINK_AUXVIEW_PARENT, n, &source); ++n) {
    if (!source || source->Header.Deleted || source->Header.Kind == EntKind::kAuxView) continue;
    (CurveClass::IsCurve(source) ? curves : solids).Add(source);
  }
  zolList out;
  if (curves.Count() > 0) ProjectSourceCurves(view, &curves, &out, pens);
  const short mode = view.data.Mode;
  if (AuxMode::IsPicture(mode)) {
    // Shaded content stands alone: the projected curves are not kept.
    AuxViewGenerateDeleteAll(out);
    MakeShadedCopies(view, &solids);
    return 1;
  }
  zolList results;
  short computed = 1;
  if (mode != AuxMode::kNone && solids.Count() > 0 && view.data.Camera) {
    const CurrentViewScope current(view.data.Camera);
    const short perspective = ViewClass::IsPerspective(view.data.Camera) ? 1 : 0;
    computed = ComputeHiddenLines(view, perspective, &solids, &results, pens.data());
    if (mode == AuxMode::kKernelHiddenLines && computed == 1) StyleKernelLines(results, pens.data());
    if (computed == 0) return KeepOldContent(view, results, out);
    if (computed == 1 && view.data.FlattenToPlane && !perspective) FlattenResults(view, results);
    if (computed == 1 && view.data.Simplify != 0.0) SimplifyResults(results);
  }
  if (out.Count() == 0 && solids.Count() == 0) return 1;
  for (int i = 0; i < results.Count(); ++i) {
    auto* e = static_cast<EntData*>(results.Get(i));
    e->Header.SetBits(EntBits::kDrawingViewMark);
    out.Add(e);
  }
  ReplaceViewContent(view, &out);
  OwnContent(view, out);
  if (mode == AuxMode::kKernelHiddenLines) RegeneratePolylines(out);
  return 1;
}

short GenerateAuxiliaryViewContent(AuxViewClass& view) {
  const EdgePens pens = GetEdgePens(view);
  EntData* first = nullptr;
  if (!LINK_GetPLink(view.Links, LINK_AUXVIEW_PARENT, 1, &first)) return 1;
  auto* parent = dynamic_cast<AuxViewClass*>(first);
  if (!parent || !view.data.Camera) return 1;
  ComputeAuxiliaryCamera(view, *parent);
  zolList sources;
  parent->ForEachSourceLink(LINK_AUXVIEW_PARENT, &sources);
  if (sources.Count() == 0) return 1;
  const CurrentViewScope current(view.data.Camera);
  const short mode = view.data.Mode;
  if (AuxMode::IsPicture(mode)) {
    MakeShadedCopies(view, &sources);
    return 1;
  }
  if (!IsExactHiddenLineMode(mode) && mode != AuxMode::kKernelHiddenLines) return 1;
  zolList results, none;
  const short computed =
      ComputeHiddenLines(view, 0, &sources, &results, mode == AuxMode::kKernelHiddenLines ? nullptr : pens.data());
  if (computed == 0) return KeepOldContent(view, results, none);
  if (computed != 1) return 1;
  ReplaceViewContent(view, &results);
  const RGBColor foreground = gColorPrefs ? *gColorPrefs->GetForegroundColor() : RGBColor{0, 0, 0};
  for (int i = 0; i < results.Count(); ++i) {
    auto* e = static_cast<EntData*>(results.Get(i));
    e->Header.Owner = view.Header.EntityId;
    e->Header.Pen.SetColor(foreground);
  }
  if (mode == AuxMode::kKernelHiddenLines) RegeneratePolylines(results);
  return 1;
}

// The fold line's annotation, brought up to date first, gives a view that
// has only its frame corners its fold line. Answers the annotation's flip.
bool TakeFoldLineFromAnnotation(AuxViewClass& view) {
  EntData* annotation = nullptr;
  for (const LinkRecord* r = view.Links; r && !annotation; r = r->next)
    if (r->kind == LINK_AUXVIEW_DIMENSION && r->other && !r->other->Header.Deleted) annotation = r->other;
  if (!annotation) return false;
  if (annotation->Header.OutOfDate && annotation->Regenerate()) annotation->Header.SetOutOfDate(0);
  const auto* label = dynamic_cast<const DimenClass*>(annotation);
  const bool flip = label && label->Style.ToleranceType != 0;
  if (!view.Pts || view.NumDefPts != 2 || !annotation->Pts || annotation->NumDefPts < 2) return flip;
  const Pt3D points[4] = {view.Pts[0], view.Pts[1], annotation->Pts[0], annotation->Pts[1]};
  view.AssignPoints(points, 4);
  return flip;
}

bool ComputeAuxiliaryCamera(AuxViewClass& view, const AuxViewClass& parent) {
  const bool flip = TakeFoldLineFromAnnotation(view);
  if (!view.data.Camera || !parent.data.Camera || !view.Pts || view.NumDefPts < 4) return false;
  const Pt3D p2 = view.Pts[2], p3 = view.Pts[3];
  const Pt3D fold = p3 - p2;
  Pt3D n;
  Pt3DScaleTo(&n, Pt3DCross(parent.data.Camera->ViewDirection(), fold), 1.0);
  if (Pt3DDot(n, n) < 1e-24 || Pt3DDot(fold, fold) < 1e-24) return false;
  if (view.data.ReverseDirection) n = -1.0 * n;
  const Pt3D target = p2;
  Pt3D eye;
  Pt3DScaleTo(&eye, n, kAuxiliaryEyeDistance);
  eye = p2 + eye;
  if (flip) eye = 2.0 * target - eye;
  return view.data.Camera->LookAt(eye, target, FoldLineUp(*parent.data.Camera, p2, p3, -1.0 * n));
}

Pt3D FoldLineUp(const ViewClass& parentCamera, const Pt3D& p2, const Pt3D& p3, const Pt3D& axis) {
  Pt3D up;
  Pt3DScaleTo(&up, p3 - p2, 1.0);
  // The fold line as the parent shows it, against the parent's vertical.
  Pt3D seen[2] = {p2, p3};
  ViewClass::Project(&parentCamera, 2, seen, 0);
  Pt3D shown = seen[1] - seen[0];
  shown.z = 0;
  if (Pt3DDot(shown, shown) > 1e-24) {
    const double angle = Pt3DAngleDegrees(Pt3D(0, 1, 0), Pt3D(0, 0, 0), shown, Pt3D(0, 0, 1));
    Xform3D turn;
    Xform3DRotation(Pt3D(0, 0, 0), axis, angle, &turn);
    Xform3D::TransformDirections(1, &up, turn);
  }
  return up;
}
