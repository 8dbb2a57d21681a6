#pragma once
// Why a plain bevel or rounding the library could not make is too large for
// the body: a distance that reaches past a face beside its edge, or to or
// past the centre of a bend of the edge on that face.
#include <BRepFilletAPI_LocalOperation.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern::detail {

inline constexpr const char* kBevelPastFace =
    "A bevel distance reaches past the face beside the edge: it must stay within the face's width across the edge.";
inline constexpr const char* kBevelPastBend =
    "A bevel distance reaches past the centre of a bend of the edge on the face beside it: the bevel would fold over "
    "itself there.";
inline constexpr const char* kRoundingPastFace =
    "The rounding radius reaches past the face beside the edge: it must stay within the face's width across the edge.";
inline constexpr const char* kRoundingPastBend =
    "The rounding radius reaches past the centre of a bend of the edge on the face beside it: the rounding would "
    "fold over itself there.";
// A distance reaching the centre of a bend exactly (to a millionth of the
// bend's radius) does not fold, but the sections meet in a line there.
inline constexpr const char* kBevelAtBend =
    "A bevel distance reaches the centre of a bend of the edge on the face beside it: the bevel's sections would "
    "all meet there.";
inline constexpr const char* kRoundingAtBend =
    "The rounding radius reaches the centre of a bend of the edge on the face beside it: the rounding's sections "
    "would all meet there.";

// One edge as the bevel or rounding asked it: its two faces and the chord
// from the edge to where the blend meets each. A rounding gives its radius
// for both; its contacts lie the radius times the cotangent of half the
// faces' angle from the edge.
struct BlendReach {
  Ref ref;
  TopoDS_Edge edge;
  TopoDS_Face left, right;
  double toLeft = 0, toRight = 0;
};

// Adds the edges the blend's contours carry the asked edges on to (their
// chains of tangent edges), each measured at the smaller of its asked edge's
// distances on both sides: what that does not fit, the blend cannot. The
// body is the one the edges' references name.
void AddContourEdges(const BRepFilletAPI_LocalOperation& blend, const Body& body,
                     const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces, std::vector<BlendReach>& edges);

// The first reason, over the edges, that the blend is too large (faces
// first, then bends reached past, then bends reached), naming the edge; an
// empty outcome where the distances fit. Only for a blend the library
// failed to make: a distance may run on onto a face next to the face beside
// the edge, which the check follows only where that face continues it
// smoothly.
Outcome BlendReachFault(const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces,
                        const std::vector<BlendReach>& edges, bool rounding);

}  // namespace kern::detail
