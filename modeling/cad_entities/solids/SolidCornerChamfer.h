#pragma once
// The corner chamfer (subtype 211, mode 21): a flat cut across the corner
// where the records' edges meet, through the points at the chamfer distance
// (value 0) along each edge from the corner. A convex corner loses the piece
// beyond the cut; a concave corner is filled up to it.
#include <cstdint>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

class SolidClass;

inline constexpr std::uint32_t kCornerNoCornerText = 8830;
inline constexpr std::uint32_t kCornerEdgeOffText = 8831;
inline constexpr std::uint32_t kCornerTooFewText = 8832;
inline constexpr std::uint32_t kCornerTooLongText = 8833;
inline constexpr std::uint32_t kCornerEdgeGoneText = 8834;

// The point at the arc length from the end of the edge at the corner; false
// when the edge does not end at the corner or is shorter than the distance.
bool PointAlongEdgeFromCorner(const kern::Ref& edge, const kern::Pt& corner, double distance, kern::Pt& out,
                              bool& atCorner);

// Takes the piece from the body (convex) or adds it (concave); when the
// body's volume does not change by the piece, the other side is tried on
// the untouched body. The body is replaced on success.
kern::Outcome ApplyCornerCut(bool convex, const kern::Body& piece, kern::BodyPtr& body);

// Cuts or fills the corner on the working body (replaced on success). Fails
// with a message of its own when the records' edges are gone, meet at no
// corner, an edge does not end at the corner, or fewer than three edges
// meet there.
kern::Outcome RebuildCornerChamfer(SolidClass* feature, kern::BodyPtr& body);
