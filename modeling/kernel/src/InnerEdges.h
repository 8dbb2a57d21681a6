#pragma once
// Edges a boolean leaves inside a face. Where a region meets a face's edge
// tangentially (a blend's arc reaching the end face's edge on a wall), the
// booleans may keep the piece of that edge lying within their fuzzy value
// of the region as an edge inside the face beside it: it bounds nothing,
// but the face's edges no longer pair off, and the body reads as open.
#include <TopoDS_Face.hxx>

#include <functional>

#include "kernel/src/BodyData.h"

namespace kern::detail {

// The face (taken forward) rebuilt without the edges `drop` names; a wire
// left with no edges goes too.
TopoDS_Face FaceWithoutEdges(const TopoDS_Face& face, const std::function<bool(const TopoDS_Shape&)>& drop);

// Drops the edges that bound nothing from the body's faces: each held
// INTERNAL, once, by one face and by no other face of the body (the face
// lies on both sides of it, nothing ends on it). Kept only where the
// faces so rebuilt bound the volume they did (to the measure's error and
// rounding) and no faces of the body cross; the attributes are carried.
// Returns how many were dropped.
int DropLooseInnerEdges(BodyData& body);

}  // namespace kern::detail
