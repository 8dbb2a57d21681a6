#pragma once
// The bodies a drawing view's hidden-line computation works on, the table of
// the entities behind them, and edges rebuilt on model curves afterwards.
#include <vector>

#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;
class ViewClass;
class zolList;

struct DrawingViewBodies {
  // Copies and triangle bodies made for the view; the computation's driver
  // owns them through this record.
  std::vector<kern::BodyPtr> owned;
  // Every body to compute on, in order; entry i belongs to owner i when an
  // entity list was given.
  std::vector<kern::Body*> bodies;
  // The triangle bodies made from mesh facets (also in bodies).
  std::vector<kern::Body*> triangles;
};

// Empties the owner table, then gathers the bodies: with a list, copies of
// the bodies of its solids and kernel surfaces (each entity once, placement
// folded into the geometry) and two-sided triangles of its meshes facing
// against the view direction, then, as a list of their own, copies of the
// bodies of the solids and kernel surfaces inside its groups (groups within
// groups too); without one, the bodies of the drawn solids (rebuilt first
// when out of date) and kernel surfaces themselves, placement folded, each
// solid followed by wires of its attached curves, with no owners. 1.
short CollectDrawingViewBodies(ViewClass* view, zolList* entities, DrawingViewBodies& out);
// Entry i names the entity body i came from.
const std::vector<EntData*>& DrawingViewBodyOwners();
// The entity a body collected for the entity is credited to: for a feature
// solid linked to the solid it belongs to, the latest state of that solid;
// otherwise the entity itself.
EntData* BodyOwnerEntity(EntData* entity);

// For a view along an axis, the curve flattened onto the plane through the
// origin across the view: a line has its two points projected in place
// (out is the curve itself); any other curve gives a new unlisted curve in
// out (a line or an ellipse where the image is one, else a fitted B-spline)
// with the curve's pen, layer and edge id, which the caller owns and puts in
// the curve's place. 1 when done or when
// the view is along no axis (nothing to do); 0 when the curve has no image
// (not a curve, or one standing on the plane as a point) or without a view;
// out is then the curve itself.
short FlattenCurveToViewPlane(EntData* curve, const ViewClass* view, EntData** out);

// An edge on the model edge's curve between two of its points; null when the
// points coincide or the kernel fails.
kern::BodyPtr MakeEdgeOnCurveBetweenPoints(const kern::Ref& edge, Pt3D start, Pt3D end);
kern::BodyPtr MakeEdgeOnCurveBetweenParams(const kern::Ref& edge, double t0, double t1);
// 1 for a closed circle or ellipse edge, or for a cone face bounded by one.
short IsFullEllipseEdge(const kern::Ref& edge, const kern::Ref& face);
