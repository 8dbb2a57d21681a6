#pragma once
// The solid pieces a hole is cut with: the inner piece into the material,
// the outer piece away from it and the counterbore or countersink.
#include "kernel/Body.h"
#include "kernel/Outcome.h"

class SolidClass;

enum class HolePass { kOuter, kInner };

// One placement of a hole on the body being cut.
struct HolePlacement {
  kern::Ref face;        // the face the hole sits on
  kern::Pt start;        // where both pieces start
  kern::Pt axis;         // unit, out of the material
  double diagonal = 0;   // of the parent's box
  bool fromFace = true;  // starts on the face: rays pass that face by
};

// The frame of the hole at the point projected onto the face with (u, v):
// the face point (placement mode 1: the point itself) moved by the start
// offset into the material, and the feature's axis there.
bool HoleFrame(const SolidClass* hole, const kern::Ref& face, double u, double v, const kern::Pt& foot,
               const kern::Pt& point, HolePlacement& out);

// The piece, or null when it cannot be made.
kern::BodyPtr BuildHolePiece(kern::Body& parent, const SolidClass* hole, const HolePlacement& at, HolePass pass);

// The counterbore cylinder or countersink cone at the start; BadArgument
// without a text for sizes that make no piece.
kern::Outcome BuildCounterPiece(const SolidClass* hole, const HolePlacement& at, kern::BodyPtr& out);

kern::BodyPtr CopyBody(const kern::Body& body);
double BodyDiagonal(const kern::Body& body);
