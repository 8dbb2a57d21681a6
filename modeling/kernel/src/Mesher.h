#pragma once
// The one way the kernel layer meshes shapes, so that faceting and hidden
// lines use the same settings.
#include <BRepMesh_IncrementalMesh.hxx>
#include <IMeshTools_Parameters.hxx>
#include <TopoDS_Shape.hxx>

namespace kern::detail {

// Meshes the shape in place (kept on its faces until cleaned); serial, so
// that results do not depend on thread timing. A shortest edge of 0 or
// below leaves it to the mesher (a tenth of the deflection).
inline void MeshShape(const TopoDS_Shape& shape, double deflection, double angle, double shortestEdge = -1) {
  IMeshTools_Parameters parameters;
  parameters.Deflection = deflection;
  parameters.Angle = angle;
  if (shortestEdge > 0) parameters.MinSize = shortestEdge;
  parameters.InParallel = Standard_False;
  parameters.Relative = Standard_False;
  BRepMesh_IncrementalMesh mesher(shape, parameters);
}

}  // namespace kern::detail
