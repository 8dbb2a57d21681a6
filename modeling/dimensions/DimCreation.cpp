/*
 * Creates dimensions and makes them part of the document. A new one gets its pen, plane, layer and
 * subtype, then points, text and links, and is regenerated before it is appended, recorded for
 * undo, drawn and bound to the entry bar. If regenerating or appending fails it is unlinked and
 * deleted, and the caller gets null. The picks in gDimPicks feed the links of linear dimensions,
 * while radius and diameter dimensions link to the curve passed in.
 */
#include "dimensions/DimCreation.h"

#include <cmath>
#include <cstring>
#include <new>

#include "base/LanguageText.h"
#include "cad_entities/core/ActiveContext.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SketchState.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "dimensions/DimDefaults.h"
#include "dimensions/HVPDim.h"
#include "dimensions/RadialDimen.h"
#include "dimensions/DimenClass.h"
#include "display/view/View.h"
#include "undo/UndoManager.h"

DimPickState gDimPicks;

namespace {

constexpr const char* kDimensionLayerName = "Dimension";
constexpr std::uint32_t kLinearUndoText = 463, kDiameterUndoText = 457, kRadiusUndoText = 461;
constexpr std::uint8_t kRadiusSubtype = 92, kDiameterSubtype = 94;
// A cosine: a plane counts as facing the view when its normal is within about 2.6 degrees of the
// viewing direction.
constexpr double kFacingView = 0.999;
constexpr double kSamePoint = 1e-4;
constexpr int kLayerNameSize = 256;
// Points whose distance shows less than this share of it in the work plane
// are taken as stacked along its normal.
constexpr double kStackedShare = 1e-3;

DimCreationHooks gHooks;

void BindToEntryBar(EntData* dimension) {
  if (gHooks.bindToEntryBar) gHooks.bindToEntryBar(dimension);
}

void RecordCreation(EntData* entity, std::uint32_t textId) {
  const bool grouped = gUndo && gUndo->BeginGroup(LanguageText(textId).c_str(), 1);
  entity->UndoAction(3, 0);
  // Only a group opened here is closed; when BeginGroup declines, the action is recorded without
  // one.
  if (grouped) gUndo->CloseGroup();
}

// Regeneration failed: nothing of the dimension stays behind.
DimenClass* Discard(DimenClass* dimension) {
  dimension->Relink(false, false);
  // The links must go before the delete, or the linked curves would keep referring to freed
  // memory.
  LINK_RemoveLinks(dimension, false, false);
  delete dimension;
  return nullptr;
}

std::int32_t SourceEdgeId(EntData* curve) {
  const auto* edge = dynamic_cast<const ACurveClass*>(curve);
  // 0 stands for "no source edge", which both callers test for.
  return edge && edge->Header.SubType == 1 ? edge->PId : 0;
}

// The id of the solid's edge a curve picked on the solid stands for: a
// linked edge curve names it, a curve the solid draws for its edge carries it.
std::int32_t PickedEdgeId(EntData* curve) {
  if (const std::int32_t linked = SourceEdgeId(curve); linked > 0) return linked;
  const auto* drawn = dynamic_cast<const CurveClass*>(curve);
  return drawn ? drawn->edgeId : 0;
}

bool IsLinkable(EntData* entity) {
  if (!entity) return false;
  const int kind = entity->Header.Kind;
  return dynamic_cast<CurveClass*>(entity) || kind == EntKind::kPoint || kind == EntKind::kSurface ||
         kind == EntKind::kLine || kind == EntKind::kCircle || kind == EntKind::kEllipse ||
         kind == EntKind::kSpline || kind == EntKind::kKernelCurve || kind == EntKind::kBSpline;
}

bool Near(const Pt3D& a, const Pt3D& b) { return Pt3DDistance(a, b) < kSamePoint; }

DimenClass* FinishCurveDim(DimenClass* d, EntData* curve, const Pt3D* points, bool recordUndo, std::uint8_t subtype,
                           const std::string& text, std::uint32_t undoText, bool drawFirst) {
  // Linked before Regenerate, so the dimension can already find its curve while it is computed.
  LINK_AddLink(curve, d, LINK_DIMENSION, 0, 1);
  d->Header.SetSubType(subtype);
  d->AssignPoints(points, 1);
  d->SetText(text.c_str());
  // The short circuit keeps a dimension that failed to regenerate out of the entity list.
  if (!d->Regenerate() || !AppendNewDimension(d)) return Discard(d);
  if (recordUndo) RecordCreation(d, undoText);
  if (drawFirst) d->Draw(1);
  BindToEntryBar(d);
  if (!drawFirst) d->Draw(1);
  // Last on purpose: the links of a projected edge are dropped only after the dimension has been
  // computed and drawn with them.
  DetachFromProjectedSource(d, curve);
  return d;
}

}  // namespace

void SetDimCreationHooks(const DimCreationHooks& hooks) { gHooks = hooks; }

bool AppendNewDimension(EntData* dimension) {
  if (!dimension || !gEntList || !gEntList->Append(dimension)) return false;
  AttachToActiveView(dimension);
  return true;
}

// Works in two ways. In a drawing view or sketch it only searches, and creates or stores nothing,
// so the result can be the stored dimension layer or kNoLayer. Elsewhere it checks the stored
// layer, then finds or creates one by name, falls back to the current layer, and stores the
// outcome for the next call.
std::uint16_t GetDimensionLayerId() {
  if (!gLayers) return kNoLayer;
  LayerId result = gLayers->GetDimensionLayer();
  const bool inDrawingView = globals && globals->ActiveAuxView;
  if (inDrawingView || SketchModeActive()) {
    char name[kLayerNameSize] = {};
    for (LayerId id = gLayers->FirstLayer(kLayerKindUser, true, kRootLayer); id != kNoLayer;
         id = gLayers->NextLayer(id, kLayerKindUser, true, kRootLayer)) {
      if (!gLayers->IsLayerShown(id)) continue;
      const char* n = gLayers->GetLayerName(id, name, sizeof name);
      // Matches part of a name, case-sensitively, so "Dimension 2" counts too. The loop runs on
      // after a match, which lets a later layer win.
      if (n && std::strstr(n, kDimensionLayerName)) result = id;
    }
    return result;
  }
  // Asking for the name tests whether the stored id still refers to a layer.
  if (result != kNoLayer && gLayers->GetLayerName(result, nullptr, 0)) return result;
  LayerId id = gLayers->FindLayerByName(kDimensionLayerName, true, kNoLayer);
  if (id == kNoLayer) id = gLayers->CreateLayer(kDimensionLayerName, kRootLayer, false);
  if (id == kNoLayer) id = gLayers->CurrentLayerId();
  gLayers->SetDimensionLayer(id);
  return id;
}

void AssignDimensionLayer(DimenClass* dimension) {
  if (!dimension) return;
  const LayerId id = GetDimensionLayerId();
  if (dimension->Style.TextPlacement == 1 && gCurView) {
    const Pt3D viewing = (gCurView->eye - gCurView->target).Normalized();
    // The absolute value makes a plane seen from behind count as facing. A tilt of 2 degrees gives
    // 0.9994 and sets nothing; 5 degrees gives 0.9962 and sets the flag.
    if (std::fabs(Pt3DDot(dimension->Style.ZAxis, viewing)) < kFacingView)
      dimension->Style.DimFlags = static_cast<std::int16_t>(dimension->Style.DimFlags | DimFlag::kOwnOrientation);
  }
  const bool shown = gLayers && id != kNoLayer && gLayers->IsLayerShown(id);
  // A hidden layer would hide the new dimension at once, so the current layer replaces it. Without
  // a layer table the dimension keeps the layer it has.
  const LayerId layer = shown ? id : (gLayers ? gLayers->CurrentLayerId() : dimension->Header.LayerId);
  dimension->SetLayer(static_cast<short>(layer), nullptr);
}

DimenClass* NewDefaultDimension(std::uint8_t subtype) {
  // A failed allocation yields null, which SetUpNewDimension passes through.
  return SetUpNewDimension(new (std::nothrow) DimenClass(DefaultDimStyle), subtype);
}

DimenClass* SetUpNewDimension(DimenClass* d, std::uint8_t subtype) {
  if (!d) return nullptr;
  if (globals) d->Header.Pen = globals->DimensionPen;
  // The plane comes before the layer, because AssignDimensionLayer compares the style's Z axis
  // with the view.
  if (gWorkPlane) d->SetTextPlane(gWorkPlane->GetXAxis(), gWorkPlane->GetYAxis());
  AssignDimensionLayer(d);
  d->Header.SetSubType(subtype);
  return d;
}

void LinearDimPlane(const Pt3D& p0, const Pt3D& p1, Pt3D* x, Pt3D* y) {
  *x = gWorkPlane ? gWorkPlane->GetXAxis() : Pt3D{1, 0, 0};
  *y = gWorkPlane ? gWorkPlane->GetYAxis() : Pt3D{0, 1, 0};
  const Pt3D normal = Pt3DCross(*x, *y).Normalized();
  const Pt3D d = p1 - p0;
  const double length = d.Length();
  const double across = Pt3DDot(d, normal);
  // Points too close together have no usable direction and keep the work plane. In an XY plane,
  // (0,0,0) to (0,0,5) leaves nothing in the plane and counts as stacked; (0,0,0) to (1,0,5)
  // leaves 1 against a limit of about 0.005 and does not.
  if (length < kSamePoint || (d - across * normal).Length() > kStackedShare * length) return;
  // Dividing by the signed length gives a unit vector on the normal's side: (0,0,-5) becomes
  // (0,0,1).
  const Pt3D up = (across < 0 ? -1.0 / length : 1.0 / length) * d;
  const Pt3D toward = gCurView ? (gCurView->eye - gCurView->target).Normalized() : normal;
  // The cross product is the normal of each candidate plane; the one more in line with the view
  // wins, and a tie goes to X.
  const bool xFaces = std::fabs(Pt3DDot(Pt3DCross(*x, up), toward)) >= std::fabs(Pt3DDot(Pt3DCross(*y, up), toward));
  Pt3D side = xFaces ? *x : *y;
  // Reversing the side turns the plane's normal toward the viewer, so that the text does not read
  // mirrored.
  if (Pt3DDot(Pt3DCross(side, up), toward) < 0) side = side.Negated();
  *x = side;
  *y = up;
}

DimenClass* CreateLinearDim(std::uint8_t subtype, bool recordUndo, const Pt3D* points, int count, double offset) {
  if (!points || count < 2) return nullptr;
  DimenClass* d = SetUpNewDimension(new (std::nothrow) HVPDim(DefaultDimStyle), subtype);
  if (!d) return nullptr;
  Pt3D x, y;
  LinearDimPlane(points[0], points[1], &x, &y);
  if (!Near(x, d->Style.XAxis) || !Near(y, d->Style.YAxis)) {
    d->SetTextPlane(x, y);
    // Repeated because the own-orientation test depends on the plane that has just been replaced.
    AssignDimensionLayer(d);
  }
  d->AssignPoints(points, count > 3 ? 3 : count);
  d->SetText(gDimDefaultTexts.Linear.c_str());
  if (offset != 0) d->SetLength(&DimStyle::FirstOffset, offset, true);
  // This uses up the picked curves even if regenerating fails afterwards.
  LinkPickedToDimension(d, LINK_DIM_TEXT);
  if (!d->Regenerate() || !AppendNewDimension(d)) return Discard(d);
  if (recordUndo) RecordCreation(d, kLinearUndoText);
  d->Draw(1);
  BindToEntryBar(d);
  return d;
}

DimenClass* CreateDiameterDim(EntData* curve, const Pt3D* points, bool recordUndo) {
  if (!curve || !points) return nullptr;
  DimenClass* d = SetUpNewDimension(new (std::nothrow) RadialDimen(DefaultDimStyle), kDiameterSubtype);
  if (!d) return nullptr;
  return FinishCurveDim(d, curve, points, recordUndo, kDiameterSubtype, gDimDefaultTexts.Diameter, kDiameterUndoText,
                        false);
}

DimenClass* CreateRadiusDim(EntData* curve, const Pt3D* points, bool recordUndo) {
  if (!curve || !points) return nullptr;
  DimenClass* d = SetUpNewDimension(new (std::nothrow) RadialDimen(DefaultDimStyle), kRadiusSubtype);
  if (!d) return nullptr;
  return FinishCurveDim(d, curve, points, recordUndo, kRadiusSubtype, gDimDefaultTexts.Radius, kRadiusUndoText, true);
}

void LinkPickedToDimension(DimenClass* dimension, std::uint8_t linkKind) {
  if (!dimension) return;
  if (!gDimPicks.Curve[0] && !gDimPicks.Curve[1]) return;
  // With one pick the dimension measures that curve from end to end. If only the second curve is
  // set, the other branch links side 2 alone, as IsLinkable refuses null.
  if (!gDimPicks.Curve[1]) {
    LinkPickedSide(dimension, 3, linkKind);
  } else {
    if (IsLinkable(gDimPicks.Curve[0])) LinkPickedSide(dimension, 1, linkKind);
    if (IsLinkable(gDimPicks.Curve[1])) LinkPickedSide(dimension, 2, linkKind);
  }
  // Only the curves are cleared; they alone decide whether picks are pending, while the entities
  // and points keep their values.
  gDimPicks.ClearCurves();
}

void LinkPickedSide(DimenClass* dimension, int side, std::uint8_t linkKind) {
  if (!dimension || side < 1 || side > 3) return;
  const int i = side == 2 ? 1 : 0;
  EntData* entity = gDimPicks.Entity[i];
  if (side != 3 && !entity) entity = gDimPicks.Curve[i];
  EntData* curve = gDimPicks.Curve[i];
  const Pt3D point = side == 3 ? Pt3D{} : gDimPicks.Point[i];
  if (!entity) entity = curve;
  if (!entity) return;
  // An edge id is kept just for picks on a solid, where the link names the whole body and cannot
  // tell which edge was meant.
  const std::int32_t reference = entity->Header.Kind == EntKind::kSolid ? PickedEdgeId(curve) : 0;
  LINK_AddLink(entity, dimension, linkKind, 0, 1);
  if (side == 1) {
    dimension->EdgeId1 = reference;
    dimension->AttachCode1 = AttachCodeOf(curve, point);
  } else if (side == 2) {
    dimension->EdgeId2 = reference;
    dimension->AttachCode2 = AttachCodeOf(curve, point);
  } else {
    dimension->EdgeId1 = dimension->EdgeId2 = reference;
    // The start and end codes of AttachCodeOf: both ends of the one curve.
    dimension->AttachCode1 = -1;
    dimension->AttachCode2 = -3;
  }
}

void DetachFromProjectedSource(DimenClass* dimension, EntData* measured) {
  if (!dimension || !measured) return;
  const std::int32_t edge = SourceEdgeId(measured);
  if (edge == 0 || edge == -1) return;
  EntData* view = nullptr;
  // A curve that belongs to a drawing view keeps its dimension linked.
  if (LINK_GetPLink(measured->Links, LINK_AUXVIEW_CHILD, 1, &view) && view) return;
  LINK_RemoveLinks(dimension, false, false);
}

// The order of the tests decides between codes that fit the same point. Ends come before defining
// points, so the end of a line gives -3 and not its index, and a closed curve whose ends meet
// gives -1. On a line from (0,0,0) to (10,0,0) a pick at (5,0,0) gives -2.
std::int32_t AttachCodeOf(EntData* curve, const Pt3D& point) {
  if (!curve) return -10;
  if (auto* circle = dynamic_cast<CircleClass*>(curve)) {
    Pt3D centre;
    if (circle->GetCenter(&centre) && Near(centre, point)) return -4;
  }
  Pt3D start, end;
  const bool haveEnds =
      CurveClass::Evaluate(curve, 0, 1, &start, nullptr) && CurveClass::Evaluate(curve, 1, 1, &end, nullptr);
  if (haveEnds && Near(start, point)) return -1;
  if (haveEnds && Near(end, point)) return -3;
  if (haveEnds && curve->Header.Kind == EntKind::kLine) {
    Pt3D middle;
    Pt3DLerp(0.5, start, end, &middle);
    if (Near(middle, point)) return -2;
  }
  for (int i = 0; curve->Pts && i < curve->NumDefPts; ++i)
    if (Near(curve->Pts[i], point)) return i;
  return -10;
}
