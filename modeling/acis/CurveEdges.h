#pragma once
// Kernel edges of curve entities, made and bound on demand, and their
// evaluation. A fraction t in [0, 1] addresses the edge's working range
// (kern::EdgeWorkingRange): the parameter start + t (end - start).
// Derivatives are taken with respect to that parameter. Results are in
// model space.
#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;

// A free edge made for the entity by the curve-edge builders the curve
// library installs (acis/CurveEdgeHook.h), bound to nothing; 0 without
// builders, when they make none, or while the entity's own edge is being
// made.
short MakeFreeCurveEdge(EntData* entity, kern::BodyPtr& out);
// The same for the entity's whole wire (a group's members joined), made by
// the builders as a wire; 0 when they make none.
short MakeFreeCurveWire(EntData* entity, kern::BodyPtr& out);

// The entity's bound kernel body; when it has none, an edge made by the
// installed maker and bound to it (with no ids assigned). Null when nothing
// could be made.
kern::Body* GetOrMakeAcisEntity(EntData* entity);

// The edge of the entity's kernel body (its first edge when the body has
// several), made and bound on demand; null when there is none.
kern::Ref GetCurveEdge(EntData* curve);

// The point and first derivative at t (either out may be null). 1 done; 0
// (the given outs set to (0,0,0)) when the edge has no curve or the kernel
// cannot evaluate there.
short EvaluateEdgeAt(const kern::Ref& edge, double t, Pt3D* point, Pt3D* derivative);
// EvaluateEdgeAt on the curve's edge, with the user's interrupt held off
// for the call and restored afterwards.
short EvaluateCurveEntityAt(EntData* curve, double t, Pt3D* point, Pt3D* derivative);
// The point and curvature vector (towards the centre of curvature, its
// length the curvature; zero where straight). 0 with the outs untouched
// when the curve has no edge; 0 with the outs (0,0,0) when the kernel
// cannot evaluate there.
short EvaluateCurveEntity(EntData* curve, double t, Pt3D* point, Pt3D* curvature);
// The point, first and second derivatives. 0 with all three outs (0,0,0)
// when there is no edge or no answer.
short EvaluateCurveEntityDerivs(EntData* curve, double t, Pt3D* point, Pt3D* first, Pt3D* second);

// The length of the edge over its working range; 0 for a null edge or an
// edge without a curve.
double AcisEdgeLength(const kern::Ref& edge);
// The length of the entity's edge with the persistent id (derived ids not
// counted); 0 when the entity has no body or no such edge.
double EdgeLengthById(EntData* entity, int edgeId);

// The point and first derivative at the start of the first edge of a; b is
// taken when a is null or has no edge. 1 done; 0 when there is no edge or
// no answer (outs untouched).
short GetWireStartTangent(kern::Body* a, const kern::Ref& b, Pt3D* point, Pt3D* derivative);
