/*
 * Cuts or fills a corner of a body where at least three recorded edges meet. RebuildCornerChamfer
 * finds the edges again from the feature's records, picks their common vertex, measures the same
 * distance along each edge and has the kernel make a piece from the corner and those points.
 * ApplyCornerCut then subtracts or unites that piece, judging the result by its volume. The
 * caller's body is replaced only on success.
 */
#include "cad_entities/solids/SolidCornerChamfer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "acis/AcisOperation.h"
#include "base/LanguageText.h"
#include "cad_entities/solids/BlendFaceCodes.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidFillet.h"
#include "kernel/Booleans.h"
#include "kernel/CornerPiece.h"
#include "kernel/CurveEval.h"
#include "kernel/Kernel.h"
#include "kernel/MassProps.h"
#include "kernel/Topology.h"

namespace {

constexpr double kSolidCornerChamferSamePoint = 1e-6;
// Sixty halvings narrow the range 0 to 1 to about 1e-18, finer than a double resolves near 1.
constexpr int kBisections = 60;
constexpr double kSolidCornerChamferVolumeAccuracy = 1e-6;
constexpr double kSideChange = 0.5;  // of the piece's volume

kern::Outcome SolidCornerChamferUnavailable(std::uint32_t text) { return AcisFailure(LanguageText(text).c_str()); }

// Compares each coordinate by itself, so points 9e-7 apart along all three axes still count as the
// same.
bool Same(const kern::Pt& a, const kern::Pt& b) {
  return std::fabs(a.x - b.x) < kSolidCornerChamferSamePoint && std::fabs(a.y - b.y) < kSolidCornerChamferSamePoint && std::fabs(a.z - b.z) < kSolidCornerChamferSamePoint;
}

// The records' edges in list order; false when one is gone.
bool RecordEdges(SolidClass* feature, kern::Body* body, std::vector<kern::Ref>& edges) {
  const std::vector<SolidFeature>* records = feature->FeatureRecords();
  // No record list counts as no edges; the caller then reports that there is no corner.
  if (!records) return true;
  for (const SolidFeature& record : *records) {
    std::int32_t id = -1, f1 = -1, f2 = -1;
    record.GetParam(SolidFeature::kFeatureIdCode, &id, nullptr);
    record.GetParam(kFaceId1Code, &f1, nullptr);
    record.GetParam(kFaceId2Code, &f2, nullptr);
    const kern::Ref edge = FindRecordEdge(body, id, f1, f2);
    if (edge.IsNull()) return false;
    // Two records can lead to the same edge. Counting it twice would distort the test for three
    // edges and the average of the points.
    if (std::find(edges.begin(), edges.end(), edge) == edges.end()) edges.push_back(edge);
  }
  return true;
}


}  // namespace

// On false, out is not to be used and atCorner tells the cases apart: false when neither end was
// found at the corner, true when the edge is too short or could not be measured. The caller
// chooses its message by it.
bool PointAlongEdgeFromCorner(const kern::Ref& edge, const kern::Pt& corner, double distance, kern::Pt& out,
                              bool& atCorner) {
  atCorner = false;
  kern::Pt start, end, d, k;
  if (!kern::EdgeDerivatives(edge, 0, start, d, k).ok() || !kern::EdgeDerivatives(edge, 1, end, d, k).ok())
    return false;
  const bool fromStart = Same(start, corner);
  if (!fromStart && !Same(end, corner)) return false;
  atCorner = true;
  double length = 0;
  // The distance must be strictly less than the length; written this way, the test also turns down
  // a NaN.
  if (!kern::EdgeLengthBetween(edge, 0, 1, length).ok() || !(distance < length)) return false;
  // The t whose arc length from the corner end is the distance.
  double low = 0, high = 1;
  for (int i = 0; i < kBisections; ++i) {
    const double mid = (low + high) / 2;
    double s = 0;
    if (!kern::EdgeLengthBetween(edge, fromStart ? 0 : mid, fromStart ? mid : 1, s).ok()) return false;
    // From the start the measured length grows with mid, from the end it shrinks, hence the
    // comparison with fromStart. On an evenly parametrised edge of length 10 with distance 3 from
    // the end, mid 0.5 measures 5 and raises low, mid 0.75 measures 2.5 and lowers high, closing
    // in on 0.7.
    if ((s < distance) == fromStart)
      low = mid;
    else
      high = mid;
  }
  return kern::EdgeDerivatives(edge, (low + high) / 2, out, d, k).ok();
}

kern::Outcome RebuildCornerChamfer(SolidClass* feature, kern::BodyPtr& body) {
  if (!feature || !body) return AcisFailure();
  std::vector<kern::Ref> edges;
  if (!RecordEdges(feature, body.get(), edges)) return SolidCornerChamferUnavailable(kCornerEdgeGoneText);
  // The corner: the last vertex where two of the edges meet.
  kern::Ref corner;
  for (const kern::Ref& vertex : kern::Vertices(*body)) {
    int touching = 0;
    for (const kern::Ref& edge : kern::VertexEdges(vertex))
      if (std::find(edges.begin(), edges.end(), edge) != edges.end()) ++touching;
    if (touching > 1) corner = vertex;
  }
  kern::Pt c;
  if (corner.IsNull() || !kern::VertexPosition(corner, c).ok()) return SolidCornerChamferUnavailable(kCornerNoCornerText);
  // Tested after the corner, so two edges that meet are reported as too few, while edges that do
  // not meet are reported as having no corner.
  if (edges.size() < 3) return SolidCornerChamferUnavailable(kCornerTooFewText);
  const double distance = std::fabs(feature->data.params[0]);
  std::vector<kern::Pt> points;
  for (const kern::Ref& edge : edges) {
    kern::Pt p;
    bool atCorner = false;
    if (!PointAlongEdgeFromCorner(edge, c, distance, p, atCorner))
      return SolidCornerChamferUnavailable(atCorner ? kCornerTooLongText : kCornerEdgeOffText);
    points.push_back(p);
  }
  kern::BodyPtr piece;
  kern::Outcome outcome = kern::CornerPiece(c, points, piece);
  if (!outcome.ok()) return outcome;

  // A convex corner holds the piece inside the body; a concave one outside.
  kern::Pt mid{0, 0, 0};
  for (const kern::Pt& p : points) mid = kern::Pt{mid.x + p.x, mid.y + p.y, mid.z + p.z};
  const double n = static_cast<double>(points.size());
  // Halfway between the corner and the average of the points, which lies within the piece. For a
  // corner at the origin and points 3 along each axis, the average is (1, 1, 1) and mid is (0.5,
  // 0.5, 0.5).
  mid = kern::Pt{(c.x + mid.x / n) / 2, (c.y + mid.y / n) / 2, (c.z + mid.z / n) / 2};
  kern::PointRelation where = kern::PointRelation::Outside;
  if (!(outcome = kern::Classify(*body, mid, kSolidCornerChamferSamePoint, where)).ok()) return outcome;
  // Only a first guess: a point classified as on the boundary starts as concave, and
  // ApplyCornerCut tries the other side if that changes too little.
  bool convex = where == kern::PointRelation::Inside;

  return ApplyCornerCut(convex, *piece, body);
}

kern::Outcome ApplyCornerCut(bool convex, const kern::Body& piece, kern::BodyPtr& body) {
  if (!body) return AcisFailure();
  double before = 0, pieceVolume = 0;
  if (!kern::Volume(*body, kSolidCornerChamferVolumeAccuracy, before).ok() || !kern::Volume(piece, kSolidCornerChamferVolumeAccuracy, pieceVolume).ok())
    return AcisFailure();
  kern::Outcome outcome;
  for (int attempt = 0; attempt < 2; ++attempt, convex = !convex) {
    kern::BodyPtr work, tool;
    // Each attempt works on fresh copies, so a failed boolean spoils neither the body nor the
    // piece for the next one.
    if (!kern::Copy(*body, work).ok() || !kern::Copy(piece, tool).ok()) return AcisFailure();
    outcome = convex ? kern::Subtract(*tool, *work) : kern::Unite(*tool, *work);
    // An interruption ends the work at once instead of starting the second attempt.
    if (AcisInterrupted(outcome)) return outcome;
    // The cut takes material away or the fill adds it; a result whose volume
    // did not change took the wrong side.
    double after = before;
    // With a piece of volume 4.5 the change must exceed 2.25. Subtracting it at a convex corner
    // removes about 4.5, while uniting it there changes nothing and leads to the other attempt.
    if (outcome.ok() && kern::Volume(*work, kSolidCornerChamferVolumeAccuracy, after).ok() &&
        std::fabs(after - before) > kSideChange * pieceVolume) {
      body = std::move(work);
      return outcome;
    }
  }
  // A last boolean that succeeded but hardly changed the volume is still a failure; otherwise its
  // own error is passed on.
  return outcome.ok() ? AcisFailure() : outcome;
}
