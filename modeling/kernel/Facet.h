#pragma once
// Triangles of a body's faces, for display, export and hidden lines.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

struct FacetParams {
  // Largest distance of a triangle from its surface; 0 or below picks one
  // from the body's size (a thousandth of its box diagonal) unless
  // normalToleranceAlone is set.
  double surfaceTolerance = 0;
  // With no surface tolerance given, no distance from the surface bounds
  // the triangles: the normal tolerance alone decides how finely curved
  // faces are divided.
  bool normalToleranceAlone = false;
  // Largest angle between the normals of neighbouring triangles, in degrees;
  // 0 or below picks 20.
  double normalTolerance = 0;
  // Longest triangle edge; 0 or below sets none. Longer triangles are split
  // into smaller ones in their own plane.
  double maxEdgeLength = 0;
  // Longest triangle edge on faces of free-form surfaces (neither plane,
  // cylinder, cone, sphere nor torus); 0 or below: maxEdgeLength there too.
  double splineMaxEdgeLength = 0;
  // Two triangles that together cover one cell of the surface's parameter
  // grid and lie flat to within the surface tolerance become one
  // quadrilateral; the rest stay triangles. Faces whose triangles are split
  // for their length stay triangles.
  bool quads = false;
  // Largest ratio of a grid cell's long side to its short side; cells
  // beyond it are divided across their long side. Below 1: no limit.
  double gridAspectRatio = 0;
};

// Receives the polygons face by face in kernel order. Node indices count
// from 0 within each face; positions and normals are in model space and the
// normals point out of the material.
class FacetSink {
 public:
  virtual ~FacetSink() = default;
  virtual void BeginFace(const Ref& face) = 0;
  // Announces the face's counts (triangles and quadrilaterals together);
  // answering false skips its nodes and polygons (counting only).
  virtual bool Counts(int polygons, int nodes) = 0;
  virtual void Node(int index, const Pt& position, const Pt& normal) = 0;
  virtual void Triangle(int a, int b, int c) = 0;
  // Only when quadrilaterals were asked for. Unless overridden, two triangles.
  virtual void Quad(int a, int b, int c, int d) {
    Triangle(a, b, c);
    Triangle(c, d, a);
  }
};

// Meshes the body and hands every face's polygons to the sink. The body
// keeps no mesh afterwards. Faces that cannot be meshed announce no counts.
// A refinement attached to the body (kernel/Refinement.h) takes the place
// of the parameters; one attached to a face decides that face's edge
// length, quadrilaterals and cell aspect (its tolerances come from the
// body's).
Outcome Facet(Body& body, const FacetParams& params, FacetSink& sink);

// The mesh settings the faceting uses for the body (the defaults filled in),
// in model units and radians.
void ResolveFacetParams(const Body& body, const FacetParams& params, double& deflection, double& angle);

}  // namespace kern
