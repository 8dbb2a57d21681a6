#pragma once
// The rounded strip between two faces that need not share an edge: the
// surface a ball of the radius sweeps while it touches both faces.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// A new one-face sheet body: the strip of the given radius between the two
// faces (which may belong to different bodies), from where the ball leaves
// one face's boundary to where it leaves the other's. The ball rolls on the
// side of each face where `help` lies; without a help point, on the side
// each face's normal points to. The strip's cross-sections are exact
// circular arcs; where they only move on along a line (planes meeting along
// a line) the strip is a piece of a cylinder, else it is fitted through
// them (rational interpolation of their poles). Fails when the ball cannot
// touch both faces (faces too far apart or parallel). The faces are
// unchanged.
Outcome BlendSheet(const Ref& first, const Ref& second, double radius, const Pt* help, BodyPtr& out);

// The same strip sewn to both faces cut back along it: the parts of the
// faces between the lines the ball touches and the corner are dropped. A
// new body of sheets; the faces are unchanged.
Outcome BlendWithFaces(const Ref& first, const Ref& second, double radius, const Pt* help, BodyPtr& out);

// The same with every other face of both faces' bodies sewn on as well:
// one body of sheets holding the faces' bodies, cut back and joined by the
// strip, their attributes carried (the cut-back faces' to their pieces).
// Refused when a face cannot be cut back or the sewn sheets fail the
// check; the bodies are unchanged.
Outcome BlendWithBodies(const Ref& first, const Ref& second, double radius, const Pt* help, BodyPtr& out);

}  // namespace kern
