/*
 * Rebuilds, draws, transforms, copies and reverses curves whose shape is a kernel edge. Regenerate
 * is the hub: it updates the linked parents, lets RemakeEdge pick the source of the edge by
 * subtype, then refreshes display points and extents. The point edits here change the defining
 * points first and call Regenerate afterwards. A control-point curve holds its points twice, in
 * Pts and in nurbData, and Pts overwrites the record on regeneration, so a change to one must be
 * carried to the other. Edges change hands through BindEdge, and bit 0 of DisplayMethod carries a
 * failed rebuild over to the next attempt.
 */
#include "cad_entities/curves/ACurveClass.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "acis/AcisBinding.h"
#include "acis/AcisTransforms.h"
#include "base/Log.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/Regenerate.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/CurveEdgeBuilders.h"
#include "cad_entities/curves/CurveKernel.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "kernel/Body.h"
#include "kernel/NurbsCurve.h"

namespace {

// Lets code below the class make entities of its kind.
const bool kRegistered = [] {
  // Runs during static initialization, ahead of the registration, so the services are installed
  // before the factory can be asked for a curve.
  InstallCurveKernelServices();
  return RegisterEntityClass(EntKind::kKernelCurve, []() -> EntData* { return new (std::nothrow) ACurveClass; });
}();

constexpr double kSamePoint = 1e-6;
// An interpolated curve of five points has three through points and two slope handles, so a
// removal still leaves two through points.
constexpr int kFewestToRemoveFrom = 5;
constexpr short kMostSegments = 3998;
constexpr short kSegmentsWhenNone = 125;

// Compares each axis by itself, so points about 1.7e-6 apart along a diagonal still match. A NaN
// coordinate never matches.
bool SamePoint(const Pt3D& a, const Pt3D& b) {
  return std::fabs(a.x - b.x) <= kSamePoint && std::fabs(a.y - b.y) <= kSamePoint && std::fabs(a.z - b.z) <= kSamePoint;
}

std::string Describe(const ACurveClass& curve) {
  return "kernel curve " + std::to_string(curve.Header.EntityId) + " (subtype " +
         std::to_string(curve.Header.SubType) + ")";
}

}  // namespace

ACurveClass::ACurveClass() { Header.SetKind(EntKind::kKernelCurve); }

ACurveClass::~ACurveClass() { BindEdge(nullptr); }

// A returned curve may still lack an edge: Regenerate does nothing while regeneration is switched
// off, and a failed build only sets bit 0 of DisplayMethod.
ACurveClass* ACurveClass::ConstructFromData(const NurbData& record) {
  const std::string problem = NurbDataProblem(record);
  if (!problem.empty()) {
    Log::Warning("ACurveClass: no control-point curve made, its NURBS record is inconsistent: " + problem);
    return nullptr;
  }
  auto* curve = new (std::nothrow) ACurveClass;
  if (!curve) return nullptr;
  curve->Header.SetSubType(ACurveSubType::kControlPoints);
  curve->nurbData = record.Copy();
  // The new curve has no points yet, so this takes the branch that fills Pts from the record.
  curve->LoadControlPoints();
  curve->Regenerate();
  return curve;
}

// Takes ownership of the body and deletes the one held before. Binding the body already held must
// not delete it, hence the comparison.
void ACurveClass::BindEdge(kern::Body* body) {
  if (kernelEntity != body) DeleteAcisEntity(kernelEntity);
  kernelEntity = body;
}

// ---- regeneration

bool ACurveClass::RemakeEdge() {
  switch (Header.SubType) {
    case ACurveSubType::kControlPoints:
      // Without a record the held edge is the source: the record is read from it and nothing is
      // built.
      if (!nurbData) return LoadControlPoints() == 1;
      // Edits and transforms move Pts, so the record has to take them over before the builder
      // runs.
      SyncControlPoints();
      return RemakeByBuilder();
    case ACurveSubType::kInterpolated:
      return RemakeByBuilder();
    case ACurveSubType::kSwept:
      return RemakeFromSweptSources();
    case ACurveSubType::kHelix:
      SettleWindingStart();
      return RemakeByBuilder();
    case ACurveSubType::kSolidEdge:
      return RemakeSolidEdge();
    default:
      // A kept kernel curve is its edge.
      if (!kernelEntity && !(DisplayMethod & 1)) Log::Warning(Describe(*this) + ": no kernel edge");
      return kernelEntity != nullptr;
  }
}

// The old edge is replaced only after the builder has delivered a new one, so a failure leaves the
// curve with its previous shape. The warning is held back while bit 0 of DisplayMethod is set.
bool ACurveClass::RemakeByBuilder() {
  kern::BodyPtr edge, unused;
  if (!MakeAcisKernelCurveEdge(this, 0, edge, unused) || !edge) {
    if (!(DisplayMethod & 1)) Log::Warning(Describe(*this) + ": the kernel made no curve from its data");
    return false;
  }
  BindEdge(edge.release());
  return true;
}

// With six defining points, 0 to 3 are through points, 4 is the start handle and 5 the end handle.
// The tangents come from the edge, so it must be remade first. A start point (5,0,0) with tangent
// along x and R1 = 2 puts the handle at (7,0,0). Fixed slopes and zero tangents leave the handle
// alone.
void ACurveClass::DeriveSlopeHandles() {
  const int n = NumDefPts;
  if (!Pts || n < 4) return;
  Pt3D point, tangent;
  if (S1 != 1 && Evaluate(0, 0.0, &point, &tangent) && tangent.Length() > 0)
    Pts[n - 2] = point + R1 * tangent.Normalized();
  if (S2 != 1 && Evaluate(0, 1.0, &point, &tangent) && tangent.Length() > 0)
    Pts[n - 1] = point + R1 * tangent.Normalized();
}

bool ACurveClass::Regenerate() {
  // The cached primitive goes even if regeneration is off or fails.
  LiPrimitiveDestroyChecked(&renderPrimitive);
  // True here means only that nothing failed; the edge may be stale.
  if (globals && !globals->RegenerateEnabled) return true;
  if (!LINK_UpdateParents(this)) {
    if (globals) globals->OutOfDateNotice = 0;
    return false;
  }
  if (!RemakeEdge()) {
    // Remembered, so that the failure is reported once and drawing does not
    // keep retrying; the curve stays as it was.
    DisplayMethod |= 1;
    return false;
  }
  DisplayMethod &= static_cast<std::uint8_t>(~1u);
  if (Header.SubType == ACurveSubType::kInterpolated) DeriveSlopeHandles();
  BuildDisplayPoints(1, 0, 0);
  ComputeExtents(17);
  // Dependents are marked only after this curve has its new edge, as they would be rebuilt from
  // it.
  LINK_MarkOutOfDate(0, this);
  Header.OutOfDate = 0;
  return true;
}

// ---- control points

short ACurveClass::LoadControlPoints() {
  if (Header.SubType != ACurveSubType::kControlPoints) return 0;
  if (!nurbData) {
    // Filled apart from the member, so a failed conversion leaves nurbData null and a later call
    // can try again.
    auto filled = std::make_unique<NurbData>();
    if (!CurveEntityToNurbData(this, filled.get(), 1)) return 0;
    nurbData = std::move(filled);
    AssignPoints(nurbData->controlPoints.data(), static_cast<int>(nurbData->controlPoints.size()));
  } else if (NumDefPts <= 0 || !Pts) {
    AssignPoints(nurbData->controlPoints.data(), static_cast<int>(nurbData->controlPoints.size()));
  } else {
    // Both forms exist already. Loading would overwrite defining points that may have been edited
    // since the last synchronization.
    return 0;
  }
  ComputeExtents(17);
  return 1;
}

short ACurveClass::SyncControlPoints() {
  if (Header.SubType != ACurveSubType::kControlPoints || !nurbData || !Pts) return 0;
  // The smaller count limits the copy: with six record points and four defining points, the last
  // two record points stay as they are. A change in the number of points therefore needs
  // RebuildNurbData.
  const std::size_t n = std::min(nurbData->controlPoints.size(), static_cast<std::size_t>(std::max(NumDefPts, 0)));
  std::copy(Pts, Pts + n, nurbData->controlPoints.begin());
  return 1;
}

short ACurveClass::RemovePoint(Pt3D point) {
  const std::uint8_t sub = Header.SubType;
  if ((sub != ACurveSubType::kInterpolated && sub != ACurveSubType::kControlPoints) || !Pts ||
      NumDefPts < kFewestToRemoveFrom)
    return 0;
  // Slope handles are never removed.
  const int searched = sub == ACurveSubType::kInterpolated ? NumDefPts - 2 : NumDefPts;
  // Of several matching points only the first goes.
  int found = -1;
  for (int i = 0; i < searched && found < 0; ++i)
    if (SamePoint(Pts[i], point)) found = i;
  if (found < 0) return 0;
  std::vector<Pt3D> kept(Pts, Pts + NumDefPts);
  kept.erase(kept.begin() + found);
  AssignPoints(kept.data(), static_cast<int>(kept.size()));
  // SyncControlPoints never changes the length of the record, so without this the removed point's
  // slot would survive in it.
  if (sub == ACurveSubType::kControlPoints) RebuildNurbData(kept);
  Regenerate();
  return 1;
}

// ---- display

short ACurveClass::GetDisplayResolution() const {
  int segments = 10;
  switch (Header.DisplayLevel) {
    case 1: segments = 25; break;
    case 2: segments = 50; break;
    case 3: segments = 85; break;
    case 4: segments = 250; break;
    case 5: segments = 125; break;
    default: break;
  }
  if (Header.SubType == ACurveSubType::kHelix) {
    // Turns along the axis; a winding without a pitch counts as none.
    const double turns = R1 != 0 && std::isfinite(R4 / R1) ? std::trunc(R4 / R1) : 0;
    // Thresholds count whole turns. R4 = 30 and R1 = 4 give 7.5, cut to 7, so the factor is 5; at
    // level 1 that makes 25 * 5 = 125 segments per defining point. Between 15 and 19 turns the
    // factor is 7.
    const int factor = turns <= 4 ? 2 : turns <= 9 ? 5 : turns <= 14 ? 6 : turns >= 20 ? 8 : 7;
    segments *= factor;
  }
  // Worked out as a long so that the limit is tested before narrowing to short. Level 4 with 16
  // points gives 4000 and returns 3998; no points gives 125.
  const long product = static_cast<long>(segments) * NumDefPts;
  if (product >= 4000) return kMostSegments;
  if (product <= 0) return kSegmentsWhenNone;
  return static_cast<short>(product);
}

void ACurveClass::DrawGeometry(short mode) {
  EntData::DrawGeometry(mode);
  const EntityDrawing& draw = GetEntityDrawing();
  if ((Header.DisplayFlags & 0x01) && Pts && NumDefPts > 0) {
    const int n = NumDefPts;
    if (Header.SubType == ACurveSubType::kInterpolated && n >= 4 && draw.polyline) {
      // Each handle is joined to its own end: the last through point is n - 3, because the handles
      // fill the last two slots.
      const Pt3D start[2] = {Pts[0], Pts[n - 2]};
      const Pt3D end[2] = {Pts[n - 3], Pts[n - 1]};
      draw.polyline(2, start);
      draw.polyline(2, end);
    } else if (Header.SubType == ACurveSubType::kKept && draw.marker) {
      draw.marker(Pts[0], mode);
      draw.marker(Pts[n - 1], mode);
    } else if (Header.SubType == ACurveSubType::kControlPoints && draw.polyline) {
      LoadControlPoints();
      if (nurbData && nurbData->controlPoints.size() >= 2)
        draw.polyline(static_cast<int>(nurbData->controlPoints.size()), nurbData->controlPoints.data());
    }
  }
  if (Header.DisplayFlags & 0x02) DrawCurvatureComb(mode);
  if (Header.DisplayFlags & 0x04) DrawDirectionArrows(mode);
}

// ---- transforms, copies, reversal

void ACurveClass::Transform(XformRequest request) {
  LiPrimitiveDestroyChecked(&renderPrimitive);
  const std::uint8_t sub = Header.SubType;
  // In this mode only the referenced points move, so the edge must not be transformed as a whole.
  const bool byReference = request.mode == kXformReferencedPoints && NumPointRefs > 0 && Pts && NumDefPts > 0;
  if (byReference && sub == ACurveSubType::kInterpolated) {
    // A dragged slope handle fixes its slope.
    for (int i = 0; i < NumPointRefs; ++i) {
      if (PointRefs[i].index == NumDefPts - 2) S1 = 1;
      if (PointRefs[i].index == NumDefPts - 1) S2 = 1;
    }
  }
  // RemakeEdge builds these two subtypes from their points, so their edge is not transformed here.
  const bool fromOwnData = sub == ACurveSubType::kInterpolated || sub == ACurveSubType::kControlPoints;
  // The kernel goes first: if it refuses, the points have not moved and still agree with the edge.
  if (!byReference && !fromOwnData && kernelEntity && !TransformAcisEntity(kernelEntity, request.xform)) {
    Log::Warning(Describe(*this) + ": the kernel could not transform the curve");
    return;
  }
  EntData::Transform(request);
  // Takes the axis length from the moved axis ends, so a scaling reaches R4 as well. A length of
  // zero or less is left as it is.
  if (sub == ACurveSubType::kHelix && Pts && NumDefPts >= 2 && R4 > 0) R4 = Pt3DDistance(Pts[0], Pts[1]);
}

// Leaves out points, subtype and edge, which the callers handle. The record is copied deeply, so
// two curves never share one.
void ACurveClass::CopyFieldsTo(ACurveClass* target) const {
  target->PId = PId;
  target->S1 = S1, target->S2 = S2, target->S3 = S3, target->S4 = S4;
  target->R1 = R1, target->R2 = R2, target->R3 = R3, target->R4 = R4;
  target->R5 = R5, target->R6 = R6, target->R7 = R7;
  target->ReverseNormals = ReverseNormals;
  target->DisplayMethod = DisplayMethod;
  target->bodyState = bodyState;
  target->nurbData = nurbData ? nurbData->Copy() : nullptr;
  target->edgeId = edgeId;
}

EntData* ACurveClass::Copy(const Xform3D& xform) const {
  auto* copy = new (std::nothrow) ACurveClass;
  if (!copy) return nullptr;
  if (!CopyCommonData(*this, copy, xform)) {
    delete copy;
    return nullptr;
  }
  CopyFieldsTo(copy);
  const std::uint8_t sub = Header.SubType;
  // The two subtypes left out get their edge from their points in Regenerate. Others need a
  // transformed copy of the body, and without it no copy is returned.
  if (sub != ACurveSubType::kInterpolated && sub != ACurveSubType::kControlPoints && kernelEntity) {
    kern::BodyPtr body;
    if (!kern::Copy(*kernelEntity, body).ok() || !TransformAcisEntity(body.get(), xform)) {
      delete copy;
      return nullptr;
    }
    copy->BindEdge(body.release());
  }
  copy->Regenerate();
  return copy;
}

void ACurveClass::UndoAction(int command, long data) {
  // The copy holds the points too: keeping them apart as well would let one
  // replay undo what the other did.
  if ((command == 1 || command == 6) && gUndoRecorder && gUndoRecorder->RecordCurveCopy(this)) return;
  CurveClass::UndoAction(command, data);
}

short ACurveClass::ClearCurveCache(EntData* other) {
  auto* source = dynamic_cast<ACurveClass*>(other);
  // The null test also covers a null argument. Taking over from itself would mean assigning the
  // curve's points and record from themselves.
  if (!source || source == this) return 0;
  LiPrimitiveDestroyChecked(&renderPrimitive);
  AssignPoints(source->Pts, source->NumDefPts);
  Header.SetSubType(source->Header.SubType);
  source->CopyFieldsTo(this);
  kern::BodyPtr body;
  // If the kernel copy fails, the old edge is dropped too, since it belongs to the replaced data.
  if (source->kernelEntity && kern::Copy(*source->kernelEntity, body).ok())
    BindEdge(body.release());
  else
    BindEdge(nullptr);
  Regenerate();
  return 1;
}

void ACurveClass::ReverseDirection(short mode) {
  if (mode != 0) {
    if (mode == 1) CurveClass::ReverseDirection(mode);
    return;
  }
  const std::uint8_t sub = Header.SubType;
  const int n = NumDefPts;
  if (sub == ACurveSubType::kInterpolated) {
    if (!Pts || n < 4) return;
    // The points run the other way; each handle moves to the other end,
    // pointing the way the curve now leaves or arrives.
    const Pt3D startHandle = Pts[n - 2], endHandle = Pts[n - 1];
    std::reverse(Pts, Pts + n - 2);
    // Mirrors each handle about its end point. Along x, through points 0 and 10 with handles 2 and
    // 12 become 10 and 0 with handles 2 * 10 - 12 = 8 and 2 * 0 - 2 = -2.
    Pts[n - 2] = 2.0 * Pts[0] - endHandle;
    Pts[n - 1] = 2.0 * Pts[n - 3] - startHandle;
    // The fixed-slope flags follow their handles to the other end.
    std::swap(S1, S2);
    Regenerate();
    return;
  }
  if (sub == ACurveSubType::kControlPoints && nurbData) {
    nurbData->Reverse();
    // Pts must turn as well: the next synchronization copies it over the record and would
    // otherwise undo the reversal.
    if (Pts && n > 0) std::reverse(Pts, Pts + n);
    Regenerate();
    return;
  }
  // A kept edge is turned round through its NURBS form.
  NurbData form;
  kern::BodyPtr reversed;
  if (!CurveEntityToNurbData(this, &form, 1)) return;
  form.Reverse();
  if (!MakeNurbDataEdge(form, reversed)) return;
  // Reached only when both conversions worked, so a failure leaves edge and points in their old
  // direction.
  BindEdge(reversed.release());
  if (Pts && n > 0) std::reverse(Pts, Pts + n);
  Regenerate();
}
