#include "cad_entities/core/NamedViewEntity.h"

#include <new>

#include "cad_entities/core/EntApi.h"
#include "display/view/StoredViews.h"
#include "display/view/View.h"
#include "math/Xform3D.h"

NamedViewEntity::NamedViewEntity(const ViewData& camera) : view(camera) {
  Header.SetKind(EntKind::kView);
  Header.SetSubType(ViewData::kUserView);
  // A view is never drawn on its own.
  Header.Member = 1;
}

void NamedViewEntity::Transform(XformRequest request) {
  Pt3D eye, reference, upPoint;
  Xform3D::TransformPoint(&eye, view.eye, request.xform);
  Xform3D::TransformPoint(&reference, view.reference, request.xform);
  Xform3D::TransformPoint(&upPoint, view.reference + view.up, request.xform);
  view.eye = eye;
  view.reference = reference;
  // Up stays a unit direction; one the transform flattens is kept.
  Pt3D up = upPoint - reference;
  if (up.Normalize()) view.up = up;
}

bool HandOverNamedView(EntData* entity) {
  auto* named = dynamic_cast<NamedViewEntity*>(entity);
  if (!named) return false;
  // A camera that cannot be listed is dropped with its entity all the same.
  AddUserView(named->view);
  delete named;
  return true;
}

namespace EntApi {

EntApiStatus NewView(const char* name, const Pt3D* eye, const Pt3D* target, const Pt3D* up, EntData** out) {
  if (out) *out = nullptr;
  if (!eye || !target || !up || !out) return kRefused;
  ViewClass camera;
  if (!camera.LookAt(*eye, *target, *up)) return kRefused;
  // The name keeps what a stored view keeps (254 bytes).
  ViewData data = CaptureView(camera, name ? name : "");
  data.subType = ViewData::kUserView;
  *out = new (std::nothrow) NamedViewEntity(data);
  return *out ? kDone : kRefused;
}

}  // namespace EntApi
