#pragma once
// Three more rounded-edge features, each rounding edges of a fresh copy of
// its parent's body with one radius (value 0): every sharp edge of one face
// (subtype 221), the records' edges with blended corners where they meet
// (subtype 222; a bulge below 1 makes the corners flatter), and one edge found by its id or its two faces (subtype 210,
// written by older versions).
#include <cstdint>

#include "kernel/Body.h"

class SolidClass;

inline constexpr std::uint32_t kVertexFilletNoCornerText = 8826;
inline constexpr std::uint32_t kVertexFilletEdgeGoneText = 8828;
inline constexpr std::uint32_t kFaceFilletNoEdgesText = 8829;

// Each gives 1 when the feature got a new body, 0 otherwise: without a
// parent or its body, or with the face or edge gone, silently (the vertex
// fillet reports a gone edge); a kernel failure is reported once naming the
// feature, which keeps its old body; the user's interrupt ends it silently.
short RebuildFaceEdgesFillet(SolidClass* feature);
short RebuildVertexFillet(SolidClass* feature);
short RebuildSingleEdgeFillet(SolidClass* feature);
// Subtypes 221 and 222 by their subtype.
short RebuildFaceOrVertexFillet(SolidClass* feature);

// The edge between the faces with the ids value 5 and value 6 (in that
// order): the edge itself when its faces match, else the only such edge of
// the body; null when none or several.
kern::Ref FindEdgeByFacePair(SolidClass* feature, kern::Body* body, const kern::Ref& edge);
