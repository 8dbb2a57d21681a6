#include "acis/EntityFacets.h"

#include <cmath>
#include <new>
#include <utility>

#include "cad_entities/core/EntKernelBody.h"
#include "acis/FacetRefinement.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/EntData.h"
#include "display/view/View.h"

bool EntityFacets::Ensure(EntData* owner) {
  if (HasFaces() || !owner) return false;
  FacetSettings settings;
  std::int16_t fine = 0;
  GetFacetRefinement(owner, &settings, &fine);
  short triangulate = fine;
  if (RetryState == kRetryDefaultTolerance) settings.surfaceTolerance = -1.0;
  if (RetryState == kRetryTriangulated) {
    settings.extra = 1.0;
    triangulate = 1;
  }
  const bool memoryShortBefore = globals && globals->ErrorCode == kErrorMemoryExhausted;
  const int polygons = FacetAcisEntityInto(owner, &settings, 0, triangulate, this, nullptr);
  if (polygons > 0) {
    RetryState = kRetryNone;
    FailureMark = 0;
    return true;
  }
  Free();
  RetryState = kRetryFailed;
  const bool memoryShort = !memoryShortBefore && globals && globals->ErrorCode == kErrorMemoryExhausted;
  if (GetAcisEntity(owner) && !memoryShort) FailureMark = kFacetingFailed;
  return false;
}

void EntityFacets::Free() {
  if (faces_) faces_->Init();
  started_ = false;
}

bool EntityFacets::CopyFaces(const FaceListClass* faces) {
  Free();
  if (!faces) return true;
  try {
    if (!faces_) faces_ = std::make_unique<FaceListClass>();
    *faces_ = *faces;
  } catch (const std::bad_alloc&) {
    Free();
    return false;
  }
  RetryState = kRetryNone;
  return true;
}

void EntityFacets::TakeFaces(std::unique_ptr<FaceListClass> faces) {
  Free();
  faces_ = std::move(faces);
  RetryState = kRetryNone;
}

bool EntityFacets::StartFaceFacets(int faceId, int vertices, int facets, int normals) {
  try {
    if (!faces_) faces_ = std::make_unique<FaceListClass>();
    record_ = faces_->AppendFace(faceId, vertices, normals, facets);
    started_ = true;
    return true;
  } catch (const std::bad_alloc&) {
    started_ = false;
    return false;
  }
}

void EntityFacets::Clear() { Free(); }

bool EntityFacets::StartFace(int /*faceKey*/, int faceId, int vertices, int facets) {
  return StartFaceFacets(faceId, vertices, facets, vertices);
}

bool EntityFacets::AddVertex(const Pt3D& p, const DPt3D& n) {
  if (!started_ || !faces_) return false;
  const float sign = ReversedNormals ? -1.0f : 1.0f;
  try {
    return faces_->AddVertexAt(record_, static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)) &&
           faces_->AddNormalAt(record_, sign * n.x, sign * n.y, sign * n.z);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool EntityFacets::AddFacet(int a, int b, int c, int d) {
  if (!started_ || !faces_) return false;
  // A vertex and its normal share an index.
  const int corners[4] = {a, b, c, d};
  try {
    return faces_->AddFacetAt(record_, corners, corners);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

EntityFacets::ViewStamp EntityFacets::CurrentViewStamp() {
  ViewStamp now;
  if (!gCurView) return now;
  const ViewClass& view = *gCurView;
  now.perspective = view.perspective;
  if (now.perspective) now.eye = view.eye;
  now.direction = Pt3D(view.target.x - view.eye.x, view.target.y - view.eye.y, view.target.z - view.eye.z);
  const double length = std::sqrt(Pt3DDot(now.direction, now.direction));
  if (length > 0) now.direction = Pt3D(now.direction.x / length, now.direction.y / length, now.direction.z / length);
  now.set = true;
  return now;
}
