#pragma once
// Listing the parts of a body in kernel order, and topology queries.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// Kernel order is stable: unchanged by copies and by save and restore.
std::vector<Ref> Faces(Body& body);
std::vector<Ref> Edges(Body& body);
std::vector<Ref> Vertices(Body& body);
std::vector<Ref> Wires(Body& body);   // wires that bound no face
std::vector<Ref> Shells(Body& body);
std::vector<Ref> Lumps(Body& body);   // solids
// The first of Edges(body) without listing the others; null when the body
// has none.
Ref FirstEdge(Body& body);

// The faces at an edge, in kernel order.
std::vector<Ref> EdgeFaces(const Ref& edge);
// The edges at a vertex, in kernel order.
std::vector<Ref> VertexEdges(const Ref& vertex);

// The body has faces and every edge lies on at least two face uses (a seam
// counts twice).
bool IsClosed(Body& body);

// Box of the body in model space; with tight, fitted to the geometry rather
// than to control points.
Outcome BodyBox(const Body& body, bool tight, Box& out);

// Position of a vertex in model space.
Outcome VertexPosition(const Ref& vertex, Pt& out);

// How far the edge's geometry may lie from where its curve runs (its
// tolerance: healing widens it); 0 for what is no edge.
double EdgeTolerance(const Ref& edge);

}  // namespace kern
