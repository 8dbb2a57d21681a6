#pragma once
// Solids swept from a profile: along a straight vector, about an axis and
// along a path; and the planar sheets the profiles are made of.
#include <vector>

#include "kernel/Body.h"
#include "kernel/Outcome.h"

namespace kern {

// The planar face bounded by the closed, flat wire of the body's edges, its
// normal turned towards `facing` (a zero vector leaves it as made).
Outcome CoverWireFacing(const Body& wire, const Pt& facing, BodyPtr& out);

// The edges of the bodies joined end to end into one wire body, in order.
Outcome JoinWires(const std::vector<const Body*>& pieces, BodyPtr& out);

// The unit normal of a planar face, its sense applied; BadArgument for a
// face that is not planar.
Outcome PlanarFaceNormal(const Ref& face, Pt& normal);

// True when a solid of the body holds the point at infinity (its volume
// measures below zero).
Outcome IsInsideOut(const Body& body, bool& insideOut);

// The start point of the path body's first edge and its tangent there (unit).
Outcome PathStart(const Body& path, Pt& point, Pt& tangent);

// The face swept along the vector into a solid. A non-zero draft (radians,
// positive narrowing) needs the vector along the face's normal (either way).
// The face and its edges keep their ids and colours at the start of the
// sweep; the sides and the end face are new. The solid comes out the right
// way out whichever way the vector runs.
Outcome ExtrudeFace(const Ref& face, const Pt& vector, double draftRadians, BodyPtr& out);

// The face swept along the direction until it meets the surface of the
// up-to face (of another body); the face's items keep their values.
Outcome ExtrudeFaceUpTo(const Ref& face, const Pt& direction, const Ref& upToFace, BodyPtr& out);
// The same with a draft (radians, positive narrowing), which needs the
// direction along the face's normal (either way).
Outcome ExtrudeFaceUpTo(const Ref& face, const Pt& direction, double draftRadians, const Ref& upToFace,
                        BodyPtr& out);

// The face turned about the axis by the angle (radians; a full turn or more
// makes a closed ring). With a draft (radians, positive narrowing) the face
// is offset in its plane as its centre travels, and the turn must stay
// below a full one; the drafted solid is lofted through sections, so its
// sides approximate the exact surfaces closely.
Outcome RevolveFace(const Ref& face, const Pt& axisPoint, const Pt& axisDirection, double angleRadians,
                    double draftRadians, BodyPtr& out);

struct SweepOptions {
  double twistRadians = 0;      // the profile turns by this much along the path
  double draftRadians = 0;      // narrowing along the path (lofted sections); not with twist or rigid
  bool rigid = false;           // the profile keeps its orientation
  bool solid = true;            // false: the swept sides only
  const Body* toBody = nullptr; // stop where the sweep meets this body
  bool portion = false;         // only the stretch of the path from `from` to `to`
  Pt from, to;
};

// The profile (the outer wire of its first face, else its wire) swept along
// the path body's wire. The profile's face and edges keep their values where
// the sweep starts.
Outcome SweepAlongPath(const Body& profile, const Body& path, const SweepOptions& options, BodyPtr& out);

}  // namespace kern
