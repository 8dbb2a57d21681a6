// Copies and transforms of kernel surfaces: the body moves with the
// transform, and the display made from it (facets, display points and
// curves) moves along instead of being made again, but for mirrors and
// scales that are not the same along every axis.
#include <algorithm>
#include <cmath>
#include <new>

#include "acis/AcisBinding.h"
#include "acis/AcisTransforms.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "cad_entities/surfaces/NurbSurfData.h"
#include "kernel/Body.h"

namespace {

bool Interrupted() { return globals && globals->KernelInterrupt == kErrorInterrupted; }

// True when the transform keeps angles and the facets' shape: no mirror,
// and the same scale along every axis.
bool KeepsDisplay(const Xform3D& xform) {
  if (xform.GetType() == XformType::kMirror) return false;
  double length[3];
  for (int c = 0; c < 3; ++c)
    length[c] = std::sqrt(xform.m[0][c] * xform.m[0][c] + xform.m[1][c] * xform.m[1][c] + xform.m[2][c] * xform.m[2][c]);
  const double tolerance = 1e-9 * std::max({length[0], length[1], length[2], 1.0});
  return std::abs(length[0] - length[1]) <= tolerance && std::abs(length[0] - length[2]) <= tolerance;
}

bool TransformCurves(std::vector<std::unique_ptr<EntData>>& curves, const Xform3D& xform) {
  for (auto& curve : curves) {
    XformRequest request;
    request.mode = kXformAllPoints;
    request.xform = xform;
    curve->Transform(request);
    if (Interrupted()) return false;
  }
  return true;
}

}  // namespace

bool ASurfClass::TransformDisplayData(const Xform3D& xform, bool withCurves, const BodyState& bodyBefore) {
  if (Interrupted() || !KeepsDisplay(xform)) return false;
  if (FaceListClass* faces = Facets.Faces()) faces->TransformFacets(xform);
  if (DispPts && NumDispPts > 0) Xform3D::TransformPointsF(NumDispPts, DispPts, xform);
  if (withCurves) {
    const bool edgesCurrent = EdgeCurvesSource == bodyBefore && bodyBefore.body;
    if (!TransformCurves(EdgeCurves, xform) || !TransformCurves(SilhouetteCurves, xform) ||
        !TransformCurves(IsoCurves, xform))
      return false;
    const BodyState moved{Body, Body ? Body->Generation() : 0};
    if (edgesCurrent) EdgeCurvesSource = moved;
    if (DisplaySource == bodyBefore && bodyBefore.body) DisplaySource = moved;
  }
  delete Extents;
  Extents = nullptr;
  return true;
}

EntData* ASurfClass::Copy(const Xform3D& xform) const {
  auto* copy = new (std::nothrow) ASurfClass;
  if (!copy) return nullptr;
  if (!CopyCommonData(*this, copy, xform)) {
    delete copy;
    return nullptr;
  }
  // A copy keeps only the body: it has no inputs of its own.
  copy->Header.SetSubType(ASURF_BODY);
  copy->Silhouette = Silhouette;
  copy->IsoU = IsoU;
  copy->IsoV = IsoV;
  copy->Features = Features;
  copy->Reversed = Reversed;
  copy->IntParams = IntParams;
  copy->Options = Options;
  copy->RealParams = RealParams;
  copy->XAxis = XAxis;
  copy->YAxis = YAxis;
  Xform3D::TransformDirections(1, &copy->XAxis, xform);
  Xform3D::TransformDirections(1, &copy->YAxis, xform);
  if (Body) {
    CopyAcisEntity(const_cast<ASurfClass*>(this), copy, 1);
    if (!copy->Body || (!IsIdentityXform(xform) && !TransformAcisEntity(copy->Body, xform))) {
      delete copy;
      return nullptr;
    }
  }
  if (KeepsDisplay(xform) && Facets.HasFaces() && copy->Facets.CopyFaces(Facets.Faces()) &&
      !copy->TransformDisplayData(xform, false, {}))
    copy->FreeData();
  return copy;
}

// Moves the referenced defining points (control points of a body-only
// surface with NURBS data) and builds the body from them.
bool ASurfClass::MoveReferencedPoints(const Xform3D& xform) {
  if (!PointRefs || NumPointRefs <= 0 || !Pts || !NurbData) return false;
  for (int i = 0; i < NumPointRefs; ++i) {
    const std::int32_t at = PointRefs[i].index;
    if (at < 0 || at >= NumDefPts) break;
    Xform3D::TransformPoints(1, &Pts[at], xform);
  }
  return ApplyControlPoints();
}

void ASurfClass::Transform(XformRequest request) {
  const Xform3D& xform = request.xform;
  if (request.mode == kXformReferencedPoints && PointRefs && NumPointRefs > 0) {
    if (MoveReferencedPoints(xform)) {
      FreeData();
      EntData::Regenerate();
    }
    return;
  }
  const BodyState before{Body, Body ? Body->Generation() : 0};
  // A surface has no points to move one by one: it always moves whole.
  if (Body && !TransformAcisEntity(Body, xform)) return;
  if (Pts && NumDefPts > 0) Xform3D::TransformPoints(NumDefPts, Pts, xform);
  Xform3D::TransformDirections(1, &XAxis, xform);
  Xform3D::TransformDirections(1, &YAxis, xform);
  // A stopped transform may have moved the body: its old display is wrong.
  if (Interrupted()) {
    FreeData();
    return;
  }
  if (TransformDisplayData(xform, true, before)) {
    if (request.mode != kXformQuiet) LINK_MarkOutOfDate(0, this);
    return;
  }
  FreeData();
  delete Extents;
  Extents = nullptr;
  // A mirror or an uneven scale builds the surface again (from its inputs
  // where it has them).
  Regenerate();
  if (request.mode != kXformQuiet) LINK_MarkOutOfDate(0, this);
}
