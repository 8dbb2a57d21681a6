// The flattened export's writers for entities drawn through other entities:
// solids and kernel surfaces by their display curves, dimensions facing the
// viewer laid into the XY plane, symbol instances by their placed members,
// drawing views by what the sheet shows; and the dimension kinds without a
// record of their own, written as their pieces.
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "dimensions/DimenClass.h"
#include "drafting/SymbolClass.h"
#include "drafting/TextClass.h"
#include "display/view/View.h"
#include "drafting/views/AuxViewClass.h"
#include "files/tarvexread/OldRecordWriters.h"
#include "math/Pt3DGeometry.h"

namespace tarvex {
namespace {

constexpr double kFacingTolerance = 1e-9;

using CurveList = std::vector<std::unique_ptr<EntData>>;

void PlanCurveList(const CurveList& curves, EntData* source, RecordPlan& plan) {
  for (const std::unique_ptr<EntData>& curve : curves)
    if (curve) PlanFlatCurve(curve.get(), plan, source);
}

// The dimension kinds whose records the format lacks: their texts, lines and
// arrows stand for them.
bool WrittenAsPieces(int subtype) {
  return subtype == 80 || (subtype >= 82 && subtype <= 91) || (subtype >= 96 && subtype <= 104) || subtype == 106;
}

// While it lives the sheet is seen from above: a view's content flattened
// lies on the sheet's plane (z = 0) whatever view the window shows. The
// window's screen and model windows are kept, for the view's frame and its
// label are placed through them; the view's camera, fitted to its frame on
// the way, is given back as it was.
class SheetSeenFromAbove {
 public:
  explicit SheetSeenFromAbove(AuxViewClass& view) : view_(view), saved_(gWinView) {
    if (view.data.Camera) camera_ = *view.data.Camera;
    ViewClass top;
    top.LookAt({0, 0, 1}, {0, 0, 0}, {0, 1, 0});
    if (saved_) above_ = *saved_;
    if (!saved_ || Pt3DDot(saved_->ViewDirection(), top.ViewDirection()) < 1 - kFacingTolerance ||
        Pt3DDot(saved_->up, top.up) < 1 - kFacingTolerance)
      above_.LookAt({0, 0, 1}, {0, 0, 0}, {0, 1, 0});
    gWinView = &above_;
  }
  ~SheetSeenFromAbove() {
    gWinView = saved_;
    if (view_.data.Camera && camera_) *view_.data.Camera = *camera_;
  }
  SheetSeenFromAbove(const SheetSeenFromAbove&) = delete;
  SheetSeenFromAbove& operator=(const SheetSeenFromAbove&) = delete;

 private:
  AuxViewClass& view_;
  std::optional<ViewClass> camera_;
  ViewClass above_;
  ViewClass* saved_;
};

// A piece of a dimension that does not face its view, as the sheet shows it
// from above: a curve projected on the sheet's plane (z = 0), a text laid
// flat on it along the direction it is seen to run. The piece given is
// deleted when another stands for it.
EntData* LaidOnSheet(EntData* piece) {
  const Pt3D origin(0, 0, 0), up(0, 0, 1);
  if (auto* text = dynamic_cast<TextClass*>(piece)) {
    if (text->Pts && text->NumDefPts > 0) text->Pts[0].z = 0;
    Pt3D x(text->Own.XAxis.x, text->Own.XAxis.y, 0);
    if (x.Length() <= kFacingTolerance) x = Pt3D(text->Own.YAxis.y, -text->Own.YAxis.x, 0);
    x = x.Length() > kFacingTolerance ? x.Normalized() : Pt3D(1, 0, 0);
    text->Own.XAxis = x;
    text->Own.YAxis = Pt3DCross(up, x);
    text->Own.Normal = up;
    text->Regenerate();
    return piece;
  }
  auto* curve = dynamic_cast<CurveClass*>(piece);
  if (!curve) return piece;
  bool flat = true;
  for (int i = 0; i < piece->GetNumDefPoints(); ++i)
    if (const Pt3D* p = piece->AccessPts(i); p && std::fabs(p->z) > kFacingTolerance) flat = false;
  if (flat) return piece;
  EntData* projected = curve->ProjectToPlane(&origin, &up, 0);
  if (!projected) return piece;
  projected->Header.Pen = piece->Header.Pen;
  delete piece;
  return projected;
}

}  // namespace

void PlanFlatBodyCurves(EntData* entity, RecordPlan& plan) {
  if (auto* solid = dynamic_cast<SolidClass*>(entity)) {
    if (solid->data.edgeCurves.empty()) solid->BuildDisplayPoints(1, 0, 0);
    for (const CurveList* list : {&solid->data.edgeCurves, &solid->data.isoCurves, &solid->data.silhouetteCurves})
      PlanCurveList(*list, entity, plan);
  } else if (auto* surface = dynamic_cast<ASurfClass*>(entity)) {
    if (surface->EdgeCurves.empty()) surface->EnsureRegenerated();
    for (const CurveList* list : {&surface->EdgeCurves, &surface->IsoCurves, &surface->SilhouetteCurves})
      PlanCurveList(*list, entity, plan);
  }
}

void PlanFlatDimension(EntData* entity, RecordPlan& plan) {
  auto* dimension = dynamic_cast<DimenClass*>(entity);
  if (!dimension) return;
  const ExportState& state = CurrentExport();
  const Pt3D normal = dimension->Style.ZAxis;
  if (normal.Length() <= 0 || Pt3DDot(normal.Normalized(), state.viewZ) < 1 - kFacingTolerance) return;
  std::unique_ptr<EntData> copy(dimension->Copy(Xform3D()));
  auto* flat = dynamic_cast<DimenClass*>(copy.get());
  if (!flat) return;
  for (int i = 0; i < flat->GetNumDefPoints(); ++i)
    if (Pt3D* p = flat->AccessPts(i)) *p = state.Flat(*p);
  const Pt3D o = state.Flat(Pt3D());
  flat->Style.XAxis = state.Flat(dimension->Style.XAxis) - o;
  flat->Style.YAxis = state.Flat(dimension->Style.YAxis) - o;
  flat->Style.ZAxis = Pt3D(0, 0, 1);
  flat->Regenerate();
  PlanDimensionOrPieces(flat, plan);
}

bool DimensionGoesAsPieces(EntData* entity) {
  auto* dimension = dynamic_cast<DimenClass*>(entity);
  if (!dimension || !WrittenAsPieces(dimension->Header.SubType)) return false;
  RecordPlan records;
  PlanDimensionRecords(entity, records);
  return records.empty();
}

DimensionPlan PlanDimensionOrPieces(EntData* entity, RecordPlan& plan, bool onSheet) {
  const std::size_t before = plan.size();
  PlanDimensionRecords(entity, plan);
  if (plan.size() != before) return DimensionPlan::kRecords;
  auto* dimension = dynamic_cast<DimenClass*>(entity);
  if (!dimension || !WrittenAsPieces(dimension->Header.SubType)) return DimensionPlan::kNothing;
  std::vector<EntData*> pieces;
  dimension->CopyItems(pieces);
  if (onSheet)
    for (EntData*& piece : pieces) piece = LaidOnSheet(piece);
  for (EntData* piece : pieces) {
    // The pieces are lines and texts: a polyline among them (a frame's box)
    // goes as its segments, not as a group the dimension never had; an
    // empty text (a cell left blank) shows nothing and goes with nothing.
    const auto* text = dynamic_cast<const TextClass*>(piece);
    if (text && text->GetText().empty()) {
      delete piece;
      continue;
    }
    if (piece->Header.Kind == EntKind::kLine && piece->GetNumDefPoints() > 2)
      PlanLineSegments(piece, plan);
    else
      PlanEntityRecords(piece, true, plan);
    delete piece;
  }
  return plan.size() != before ? DimensionPlan::kPieces : DimensionPlan::kNothing;
}

// The members placed through the instance, and those of the instances among
// them at any depth, in one walk.
void PlanFlatSymbolInstance(EntData* entity, RecordPlan& plan) {
  auto* instance = dynamic_cast<SymbolClass*>(entity);
  SymbolClass* definition = nullptr;
  if (!instance || !instance->IsInstance() || !instance->GetDefinition(&definition) || !definition) {
    LeaveOut(entity);
    return;
  }
  SymbolTreeWalk walk(*instance);
  SymbolTreeWalk::Step step;
  while (walk.Next(&step)) {
    if (const SymbolClass* nested = SymbolTreeWalk::InstanceAt(step)) {
      // One that holds itself (a damaged file) is left out where it would
      // begin again.
      SymbolClass* inner = nullptr;
      if (nested->GetDefinition(&inner) && !walk.Enter(*nested, step)) ++CurrentExport().leftOut;
      continue;
    }
    const PlacedCopy placed(*step.member, *step.toModel);
    if (!placed.get()) continue;
    placed.get()->Header.Member = 0;
    PlanEntityRecords(placed.get(), true, plan);
  }
}

void PlanSheetPiecesOf(EntData* entity, RecordPlan& plan) {
  auto* view = dynamic_cast<AuxViewClass*>(entity);
  if (!view) return;
  zolList flat;
  {
    const SheetSeenFromAbove above(*view);
    view->FlattenToSheet(&flat, 0);
  }
  for (int i = 0; i < flat.Count(); ++i) {
    auto* e = static_cast<EntData*>(flat.Get(i));
    if (e && DimensionGoesAsPieces(e) && PlanDimensionOrPieces(e, plan, true) == DimensionPlan::kPieces)
      ++CurrentExport().writtenAsPieces[ExportKindName(e)];
    delete e;
  }
}

void PlanFlatAuxView(EntData* entity, RecordPlan& plan) {
  auto* view = dynamic_cast<AuxViewClass*>(entity);
  if (!view) return;
  // Its hatches go as their lines with it.
  zolList content;
  view->ForEachLink(LINK_AUXVIEW_CHILD, &content);
  view->ForEachLink(LINK_AUXVIEW_VIEWDEPEND, &content);
  view->ForEachLink(LINK_AUXVIEW_COPY, &content);
  for (int i = 0; i < content.Count(); ++i)
    if (auto* e = static_cast<EntData*>(content.Get(i)); e && e->Header.Kind == EntKind::kHatch && !e->Header.Deleted &&
                                                          e->Header.Shown)
      ++CurrentExport().writtenAsPieces[ExportKindName(e)];
  zolList flat;
  {
    const SheetSeenFromAbove above(*view);
    view->FlattenToSheet(&flat, 1);
  }
  // The dimensions and texts placed in the view go with its curves, as the
  // sheet shows them.
  for (int i = 0; i < flat.Count(); ++i) {
    auto* e = static_cast<EntData*>(flat.Get(i));
    if (!e) continue;
    if (e->HasCurveBlock() == 1)
      PlanLaidCurve(e, e, plan);
    else if (e->Header.Kind == EntKind::kDimension && PlanDimensionOrPieces(e, plan, true) == DimensionPlan::kPieces)
      ++CurrentExport().writtenAsPieces[ExportKindName(e)];
    else if (e->Header.Kind == EntKind::kText)
      PlanTextRecord(e, plan);
    delete e;
  }
}

}  // namespace tarvex
