#pragma once
// The one way the kernel layer meshes shapes, so that faceting and hidden
// lines use the same settings.
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <IMeshTools_Parameters.hxx>
#include <TopoDS_Shape.hxx>

#include <vector>

namespace kern::detail {

// Meshes shapes in place, serially (so that results do not depend on
// thread timing), and takes every mesh it made off them again when it
// goes, however its user ends: a mesh left on a body would be taken up as
// it was by the next meshing with other settings (the mesher keeps any
// finer than it is asked for).
class HeldMeshes {
 public:
  HeldMeshes() = default;
  HeldMeshes(const HeldMeshes&) = delete;
  HeldMeshes& operator=(const HeldMeshes&) = delete;
  ~HeldMeshes() {
    for (const TopoDS_Shape& shape : meshed_) {
      try {
        BRepTools::Clean(shape);
      } catch (...) {
        // nothing may leave a destructor; the shape is only less tidy
      }
    }
  }

  // A shortest edge of 0 or below leaves it to the mesher (a tenth of the
  // deflection).
  void Mesh(const TopoDS_Shape& shape, double deflection, double angle, double shortestEdge = -1) {
    meshed_.push_back(shape);
    IMeshTools_Parameters parameters;
    parameters.Deflection = deflection;
    parameters.Angle = angle;
    if (shortestEdge > 0) parameters.MinSize = shortestEdge;
    parameters.InParallel = Standard_False;
    parameters.Relative = Standard_False;
    BRepMesh_IncrementalMesh mesher(shape, parameters);
  }

 private:
  std::vector<TopoDS_Shape> meshed_;
};

}  // namespace kern::detail
