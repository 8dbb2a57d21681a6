/*
 * Offsets curves by turning them into kernel wires, offsetting each wire in a plane and turning
 * the resulting pieces back into entities. The chain form samples its curves to find that plane
 * and then hands over to the general wire form; the single-curve form is given its normal and
 * joins several pieces into one curve. Both end in the same wire offset, where a positive distance
 * lies to the left about the normal. Callers get new entities only after the whole result has been
 * made.
 */
#include "cad_entities/curves/KernelChainOffset.h"

#include <cmath>
#include <memory>

#include "acis/EntityWires.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/CircleFactories.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/OffsetLineChain.h"
#include "kernel/CurveJoin.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "kernel/WireOffsets.h"

namespace {

// Eight steps give nine samples per curve, at 0, 0.125 and so on up to 1, so both ends are
// included.
constexpr int kPlaneSamples = 8;

// Offset pieces of one curve meet exactly; their joints need no knots.
constexpr double kKernelChainOffsetJoinGap = 1e-6;
// Kept far below the join gap, so that joining hardly alters the shape of the pieces.
constexpr double kKernelChainOffsetJoinKnots = 1e-9;

Pt3D KernelChainOffsetToPt3D(const kern::Pt& p) { return Pt3D{p.x, p.y, p.z}; }
kern::Pt KernelChainOffsetToKern(const Pt3D& p) { return kern::Pt{p.x, p.y, p.z}; }

// Points along every curve of the chain, for the plane they span.
bool SamplePoints(const std::vector<EntData*>& chain, std::vector<Pt3D>* points) {
  for (EntData* curve : chain)
    for (int i = 0; i <= kPlaneSamples; ++i) {
      Pt3D p, tangent;
      // One curve that cannot be evaluated fails the whole chain. Points gathered before it stay
      // in the list, so the list is of use only after a true result.
      if (!CurveClass::Evaluate(curve, i / static_cast<double>(kPlaneSamples), 2, &p, &tangent)) return false;
      points->push_back(p);
    }
  return true;
}

// The wire offset in its plane, a positive distance to the left about the
// normal: a wire of one edge by that edge's own offset (a single curve
// spans no plane of its own), others as one.
kern::Outcome OffsetWire(kern::Body& wire, const Pt3D& normal, double distance, kern::WireGap gap,
                         std::vector<kern::WireOffsetPiece>& pieces) {
  const std::vector<kern::Ref> edges = kern::Edges(wire);
  if (edges.size() != 1) return kern::OffsetPlanarWire(wire, KernelChainOffsetToKern(normal), distance, gap, pieces);
  // The single-edge offset fills one piece by reference, so the piece has to exist before the
  // call.
  pieces.resize(1);
  return kern::OffsetEdgeInPlane(edges.front(), KernelChainOffsetToKern(normal), distance, pieces.front());
}

// The curve entity that stands for a spline edge (the edge is copied): a
// B-spline when it is polynomial, else a kernel curve.
EntData* CurveOfEdge(kern::Body& edge, std::uint8_t level) {
  EntData* curve = nullptr;
  // The edge given here stays the caller's.
  return EdgeToCurveEntity(kern::FirstEdge(edge), nullptr, EdgeCurveMode::kBSplineOrKernelCurve, level, &curve)
             ? curve
             : nullptr;
}

// The entity of an offset piece: a line or an arc when the piece is
// straight or round, else the curve of its edge; at the display level.
EntData* KernelChainOffsetEntityOf(kern::WireOffsetPiece& piece, const Pt3D& normal, std::uint8_t level) {
  const Pt3D start = KernelChainOffsetToPt3D(piece.start), middle = KernelChainOffsetToPt3D(piece.middle), end = KernelChainOffsetToPt3D(piece.end);
  EntData* made = nullptr;
  switch (piece.shape) {
    case kern::PieceShape::Line: made = LineClass::ConstructFromTwoPoints(start, end); break;
    case kern::PieceShape::Arc: {
      const Pt3D points[3] = {start, middle, end};
      // The middle point settles which of the two arcs between start and end is meant; two ends
      // and a radius would leave that open.
      made = CreateCircleThroughPoints(points, CircleThroughMode::kArc, nullptr, &normal);
      break;
    }
    case kern::PieceShape::Curve: break;
  }
  // Also reached when a line or arc could not be constructed, so the piece's edge then serves as
  // the fallback. A piece without an edge gives null.
  if (!made) return piece.edge ? CurveOfEdge(*piece.edge, level) : nullptr;
  made->Header.DisplayLevel = level;
  // A line or arc that was made but does not regenerate is dropped for good; the edge is not tried
  // after it.
  if (!made->Regenerate()) {
    delete made;
    return nullptr;
  }
  return made;
}

}  // namespace

bool OffsetCurveChainInKernel(const std::vector<EntData*>& chain, const Pt3D& normalHint, double distance,
                              std::int16_t gapMode, std::vector<EntData*>* out) {
  if (!out || chain.empty()) return false;
  std::vector<Pt3D> points;
  Pt3D normal;
  // The hint only reaches the plane search; the offset itself runs about the normal found there.
  if (!SamplePoints(chain, &points) || !ChainPlaneNormal(points, normalHint, &normal)) return false;
  std::vector<EntData*> made;
  // The pieces go into a local list first, so a failure leaves the caller's list as it was. The
  // first curve's display level is used for the whole result.
  if (!OffsetCurveWires(chain, normal, distance, gapMode, chain.front()->Header.DisplayLevel, &made).ok()) return false;
  *out = std::move(made);
  return true;
}

kern::Outcome OffsetCurveWires(const std::vector<EntData*>& curves, const Pt3D& normal, double distance,
                               std::int16_t gapMode, std::uint8_t displayLevel, std::vector<EntData*>* out) {
  if (!out) return kern::Fail(kern::err::BadArgument);
  std::vector<kern::BodyPtr> wires;
  for (EntData* curve : curves) {
    kern::BodyPtr wire = MakeEntityWireBody(curve);
    // A curve without a wire is skipped, not refused, so the curves on either side of it are then
    // tried against each other.
    if (!wire) continue;
    kern::BodyPtr united;
    // Only the last wire is tried, which makes the list's order matter. If C meets A but the list
    // runs A, B, C with B apart, three wires result. A failed join leaves the new wire intact, to
    // be kept on its own.
    if (!wires.empty() && kern::JoinWires({wires.back().get(), wire.get()}, united).ok() && united)
      wires.back() = std::move(united);
    else
      wires.push_back(std::move(wire));
  }
  if (wires.empty()) return kern::Fail(kern::err::BadArgument, "No curve gives a wire.");
  const kern::WireGap gap = gapMode == kChainGapRound ? kern::WireGap::Round : kern::WireGap::Extend;
  // The pieces are owned here until every wire has been offset, so each early return below deletes
  // what was made so far.
  std::vector<std::unique_ptr<EntData>> made;
  for (const kern::BodyPtr& wire : wires) {
    std::vector<kern::WireOffsetPiece> pieces;
    if (kern::Outcome offset = OffsetWire(*wire, normal, distance, gap, pieces); !offset.ok()) return offset;
    for (kern::WireOffsetPiece& piece : pieces) {
      EntData* entity = KernelChainOffsetEntityOf(piece, normal, displayLevel);
      if (!entity) return kern::Fail(kern::err::NotDone, "An offset piece gives no curve.");
      made.emplace_back(entity);
    }
  }
  // Clearing drops the pointers the list held without deleting their entities. From the loop below
  // on, the caller owns the new ones.
  out->clear();
  for (std::unique_ptr<EntData>& entity : made) out->push_back(entity.release());
  return {};
}

short OffsetCurveEntity(EntData* curve, Pt3D normal, double distance, double /*tolerance*/, EntData** out) {
  if (!out) return 0;
  *out = nullptr;
  const double size = normal.Length();
  // Written as a negated comparison so that a length that is not a number is refused along with
  // zero.
  if (!curve || !(size > 0) || !std::isfinite(size)) return 0;
  const kern::BodyPtr wire = MakeEntityWireBody(curve);
  if (!wire) return 0;
  const Pt3D unit = (1 / size) * normal;
  std::vector<kern::WireOffsetPiece> pieces;
  // The sign turns because this service counts to the right and the wire offset to the left: a
  // distance of 2 is passed on as -2.
  if (!OffsetWire(*wire, unit, -distance, kern::WireGap::Extend, pieces).ok() || pieces.empty()) return 0;
  if (pieces.size() == 1) {
    *out = KernelChainOffsetEntityOf(pieces.front(), unit, curve->Header.DisplayLevel);
    return *out ? 1 : 0;
  }
  // Several pieces are folded into one edge from first to last, so their order has to follow the
  // curve. The first edge is moved out of its piece, which no longer holds it.
  kern::BodyPtr joined = std::move(pieces.front().edge);
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    // The join writes to a body of its own because it still reads from the joined one; only after
    // it succeeds does the new body replace the old.
    kern::BodyPtr next;
    if (!joined || !pieces[i].edge ||
        !kern::JoinEdgeCurves(kern::FirstEdge(*joined), kern::FirstEdge(*pieces[i].edge), kKernelChainOffsetJoinGap, kKernelChainOffsetJoinKnots, next)
             .ok())
      return 0;
    joined = std::move(next);
  }
  if (!joined) return 0;
  *out = CurveOfEdge(*joined, curve->Header.DisplayLevel);
  return *out ? 1 : 0;
}
