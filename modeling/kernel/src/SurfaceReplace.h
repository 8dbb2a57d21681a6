#pragma once
// Giving one face of a body a surface worked out here rather than taken from
// another face: its own surface moved, offset or made anew.
#include <Geom_Surface.hxx>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern::detail {

// ReplaceFace with the face named by its index in the body's face map and
// the new surface given (see kernel/FaceReplace.h).
Outcome ReplaceFaceSurface(const Body& body, int faceIndex, const Handle(Geom_Surface)& surface, BodyPtr& out);

}  // namespace kern::detail
