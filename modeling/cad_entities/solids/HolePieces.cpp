/*
 * Builds the solid bodies a hole is cut with, for one placement at a time. HoleFrame turns a face
 * and a point on it into a start and a unit axis; the caller still has to fill in the box diagonal
 * before BuildHolePiece reads it. BuildHolePiece then chooses a length by the end type: a stored
 * depth, one sized to the body, the next face a ray meets, or a given face. Failures come back as
 * null, false or an outcome, and no cutting happens here.
 */
#include "cad_entities/solids/HolePieces.h"

#include <algorithm>
#include <cmath>

#include "cad_entities/solids/FeaturePlacements.h"
#include "cad_entities/solids/SolidClass.h"
#include "acis/TopologyIds.h"
#include "kernel/Discs.h"
#include "kernel/Picks.h"
#include "kernel/Primitives.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "math/MathUtil.h"

namespace {

constexpr double kThroughDepth = 500;
constexpr double kTaperLimit = 89.999999;
constexpr double kFlatTaper = 1e-6;
constexpr double kConeTip = 0.001;
constexpr double kRayRadius = 1e-5;
constexpr int kRayHits = 40;
constexpr double kNoDistance = 1e-6;
constexpr double kBeyondBody = 30;
constexpr std::uint8_t kPlainHole = 212;
constexpr std::uint8_t kHolePiecesCounterbored = 213;

// How a piece ends, as stored in S3 for the outer and S4 for the inner piece. A value outside this
// list is built like kBlind, through the default branch in BuildHolePiece.
enum End : std::int16_t { kBlind = 0, kThroughAll = 1, kUpToNext = 2, kUpToFace = 3 };

kern::Pt HolePiecesAdd(const kern::Pt& a, const kern::Pt& b, double s) { return {a.x + b.x * s, a.y + b.y * s, a.z + b.z * s}; }
kern::Pt Neg(const kern::Pt& a) { return {-a.x, -a.y, -a.z}; }

kern::BodyPtr Cone(const kern::Pt& from, const kern::Pt& to, double r0, double r1) {
  kern::BodyPtr out;
  if (!kern::CylinderCone(from, to, r0, 1, r1, nullptr, out).ok()) return nullptr;
  return out;
}

// A blind piece from the start along d; the inner piece may narrow.
kern::BodyPtr Blind(const kern::Pt& start, const kern::Pt& d, double radius, double depth, double taperDegrees) {
  // The comparisons are negated so that a NaN depth or radius is refused along with zero and
  // negative ones.
  if (!(depth > 0) || !(radius > 0)) return nullptr;
  if (std::fabs(taperDegrees) <= kFlatTaper) return Cone(start, HolePiecesAdd(start, d, depth), radius, radius);
  const double t = std::tan(taperDegrees * kDegToRad);
  const double apex = radius / t;
  // The taper closes the hole at radius / tan(taper). With radius 5 and 45 degrees that is 5 deep:
  // a depth of 10 gives a cone only 5 long that ends at kConeTip, while a depth of 3 leaves an end
  // radius of 2.
  if (depth + 1e-7 >= apex) return Cone(start, HolePiecesAdd(start, d, apex), radius, kConeTip);
  double end = radius - t * depth;
  if (end < 1e-7) end = radius;
  return Cone(start, HolePiecesAdd(start, d, depth), radius, end);
}

// The piece swept from the start along d until it meets the stop face.
kern::BodyPtr UpToFace(const kern::Pt& start, const kern::Pt& a, const kern::Pt& d, double radius, double taper,
                       const kern::Ref& stop, double hitDistance) {
  if (std::fabs(taper) > kFlatTaper) {
    // The drafted form ends where the axis meets the face.
    return hitDistance > 0 ? Blind(start, d, radius, hitDistance, taper) : nullptr;
  }
  kern::BodyPtr disc;
  if (!kern::Disc(start, a, radius, disc).ok() || !disc) return nullptr;
  const std::vector<kern::Ref> faces = kern::Faces(*disc);
  if (faces.empty()) return nullptr;
  kern::BodyPtr out;
  if (!kern::ExtrudeFaceUpTo(faces.front(), d, stop, out).ok() || !out) return nullptr;
  return out;
}

// The hit of the ray along d nearest the start, the placement face apart.
bool NextFace(kern::Body& parent, const HolePlacement& at, const kern::Pt& d, kern::Ref& face, double& distance) {
  std::vector<kern::RayHit> hits;
  if (!kern::RayTest(parent, at.start, d, kRayRadius, kRayHits, hits).ok()) return false;
  // Zero means that nothing was found yet. It cannot be mistaken for a hit, because hits at
  // kNoDistance or nearer are skipped below.
  distance = 0;
  for (const kern::RayHit& hit : hits) {
    // The hole's own face is passed by only when the piece starts on it. A start moved off the
    // face may have that face ahead, and there it counts as a stop.
    if ((at.fromFace && hit.face == at.face) || !(hit.param > kNoDistance)) continue;
    if (distance == 0 || hit.param < distance) {
      distance = hit.param;
      face = hit.face;
    }
  }
  return distance > kNoDistance;
}

}  // namespace

kern::BodyPtr CopyBody(const kern::Body& body) {
  kern::BodyPtr out;
  if (!kern::Copy(body, out).ok()) return nullptr;
  return out;
}

// Zero when the box cannot be computed or is empty. A placement with that diagonal still gets
// kThroughDepth for a through-all hole.
double BodyDiagonal(const kern::Body& body) {
  kern::Box box;
  if (!kern::BodyBox(body, false, box).ok() || box.empty) return 0;
  return std::hypot(box.high.x - box.low.x, box.high.y - box.low.y, box.high.z - box.low.z);
}

bool HoleFrame(const SolidClass* hole, const kern::Ref& face, double u, double v, const kern::Pt& foot,
               const kern::Pt& point, HolePlacement& out) {
  kern::Pt normal;
  if (!kern::FaceNormalAt(face, u, v, normal).ok()) return false;
  kern::Pt axis = FeatureAxis(hole, normal);
  const double length = std::hypot(axis.x, axis.y, axis.z);
  // Refuses a zero or NaN axis before the division, so a placement that is handed out has a unit
  // axis.
  if (!(length > 0)) return false;
  axis = {axis.x / length, axis.y / length, axis.z / length};
  out.face = face;
  out.axis = axis;
  out.start = foot;
  // With S6 equal to 1 the hole starts from the given point, moved against the axis by params[7];
  // otherwise it starts at the foot on the face and the offset is not read.
  out.fromFace = hole->data.S6 != 1;
  if (!out.fromFace) out.start = HolePiecesAdd(point, axis, -hole->data.params[7]);
  return true;
}

kern::BodyPtr BuildHolePiece(kern::Body& parent, const SolidClass* hole, const HolePlacement& at, HolePass pass) {
  const SolidData& d0 = hole->data;
  const bool inner = pass == HolePass::kInner;
  // The axis points out of the material, so the inner piece runs against it and the outer piece
  // along it. The start disc for a sweep faces a, away from the sweep direction d.
  const kern::Pt a = inner ? at.axis : Neg(at.axis);
  const kern::Pt d = Neg(a);
  const std::int16_t end = inner ? d0.S4 : d0.S3;
  double depth = inner ? d0.params[1] : d0.params[8];
  const double taper = inner ? d0.params[2] : 0;
  if (inner && (taper < 0 || taper > kTaperLimit)) return nullptr;
  // The outer piece of a counterbored or countersunk hole has to clear the wider mouth, so it
  // takes params[3]; a plain hole uses params[0] both ways.
  const double radius = inner || hole->Header.SubType == kPlainHole ? d0.params[0] : d0.params[3];
  switch (end) {
    case kThroughAll:
      return Blind(at.start, d, radius, std::max(kThroughDepth, at.diagonal), taper);
    case kUpToNext: {
      kern::Ref stop;
      double distance = 0;
      if (NextFace(parent, at, d, stop, distance)) return UpToFace(at.start, a, d, radius, taper, stop, distance);
      // Nothing beyond: through the whole body.
      return Blind(at.start, d, radius, at.diagonal + kBeyondBody, taper);
    }
    case kUpToFace: {
      const int target = inner ? d0.auxValue : d0.auxId1;
      if (target == GetTopologyId(at.face)) return nullptr;
      const kern::Ref stop = FindFaceById(&parent, target, false);
      // A target id that is no longer on the parent falls back to the stored depth below.
      if (stop.IsNull()) break;
      std::vector<kern::RayHit> hits;
      // Stays 0 when the axis misses the stop face. A straight piece is swept to the face
      // regardless, but a tapered one needs the distance and then comes back null.
      double distance = 0;
      if (kern::RayTest(parent, at.start, d, kRayRadius, kRayHits, hits).ok())
        for (const kern::RayHit& h : hits)
          if (h.face == stop) {
            distance = h.param;
            break;
          }
      return UpToFace(at.start, a, d, radius, taper, stop, distance);
    }
    default:
      break;
  }
  return Blind(at.start, d, radius, depth, taper);
}

kern::Outcome BuildCounterPiece(const SolidClass* hole, const HolePlacement& at, kern::BodyPtr& out) {
  const SolidData& d0 = hole->data;
  const double r1 = d0.params[0], r2 = d0.params[3];
  double h = d0.params[4];
  if (hole->Header.SubType != kHolePiecesCounterbored) {
    const double angle = d0.params[4];
    if (!(angle > 0 && angle < 90)) return kern::Fail(kern::err::BadArgument);
    // Here params[4] is an angle in degrees, not a depth. Radii 5 and 10 with 45 degrees give a
    // cone 5 deep, from 10 at the start down to 5; a mouth no wider than the hole gives no
    // positive depth and is refused below.
    h = (r2 - r1) * std::tan(angle * kDegToRad);
  }
  if (!(h > 0) || !(r2 > 0)) return kern::Fail(kern::err::BadArgument);
  const double top = hole->Header.SubType == kHolePiecesCounterbored ? r2 : r1;
  return kern::CylinderCone(at.start, HolePiecesAdd(at.start, at.axis, -h), r2, 1, top, nullptr, out);
}
