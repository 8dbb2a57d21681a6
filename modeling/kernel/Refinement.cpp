/*
 * Keeps the links between refinements and the bodies or faces they are attached to, and tells
 * free-form faces from the elementary ones. The links live in the body's data: one for the body
 * itself and a map for its faces. Refinements are shared pointers, so several links can lead to
 * the same settings.
 */
#include "kernel/Refinement.h"

#include <BRepAdaptor_Surface.hxx>
#include <TopoDS.hxx>

#include "kernel/src/BodyData.h"
#include "kernel/src/FaceRefinement.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

RefinementPtr NewRefinement() { return std::make_shared<Refinement>(); }

void AttachRefinement(Body& body, RefinementPtr refinement, bool faces) {
  RefinementLinks& links = Data(body).refinements;
  if (faces) links.faces.clear();
  links.body = std::move(refinement);
}

Outcome AttachRefinement(const Ref& face, RefinementPtr refinement) {
  if (face.kind != RefKind::Face) return Fail(err::BadArgument, "Only faces carry refinements.");
  const TopoDS_Shape shape = Resolve(face);
  if (shape.IsNull()) return Fail(err::StaleReference);
  auto& faces = Data(*face.owner).refinements.faces;
  if (!refinement) {
    faces.erase(shape.TShape().get());
    return {};
  }
  // The key is the address of the face's underlying shape, whatever its placement or orientation.
  // The entry also holds the shape's handle, which keeps it alive so that its address cannot pass
  // to another face.
  faces[shape.TShape().get()] = {shape.TShape(), std::move(refinement)};
  return {};
}

RefinementPtr AttachedRefinement(const Body& body) { return Data(body).refinements.body; }

RefinementPtr AttachedRefinement(const Ref& face) {
  if (face.kind != RefKind::Face) return nullptr;
  const TopoDS_Shape shape = Resolve(face);
  // Only the face's own link is looked up; there is no falling back to the body's refinement.
  return shape.IsNull() ? nullptr : FaceRefinement(Data(*face.owner).refinements, shape);
}

bool IsFreeFormFace(const Ref& face) {
  if (face.kind != RefKind::Face) return false;
  const TopoDS_Shape shape = Resolve(face);
  return !shape.IsNull() && IsFreeFormSurface(TopoDS::Face(shape));
}

namespace detail {

RefinementPtr FaceRefinement(const RefinementLinks& links, const TopoDS_Shape& face) {
  const auto it = links.faces.find(face.TShape().get());
  return it == links.faces.end() ? nullptr : it->second.refinement;
}

bool IsFreeFormSurface(const TopoDS_Face& face) {
  bool freeForm = false;
  Guard([&]() -> Outcome {
    // The surface type does not depend on the face's bounds, so the adaptor is told not to work
    // them out.
    switch (BRepAdaptor_Surface(face, Standard_False).GetType()) {
      case GeomAbs_Plane:
      case GeomAbs_Cylinder:
      case GeomAbs_Cone:
      case GeomAbs_Sphere:
      case GeomAbs_Torus:
        break;
      default:
        freeForm = true;
    }
    return {};
  });
  return freeForm;
}

}  // namespace detail

}  // namespace kern
