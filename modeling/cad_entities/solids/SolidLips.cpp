/*
 * Turns flat section curves and a chain of the parent's edges into a swept body, then unites it
 * with a copy of the parent's body or subtracts it from that copy. RebuildLipFeature gathers the
 * inputs from the lip's links and hands them to BuildLipFeature, which covers the section,
 * collects the path, places the section at the path's start, sweeps and combines. One outcome is
 * threaded through these steps, so the first failure skips the rest and is reported at the end.
 * The lip's body is replaced only after the last check.
 */
#include "cad_entities/solids/SolidLips.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "acis/EntityWires.h"
#include "acis/AcisBinding.h"
#include "acis/AcisMeasures.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/ProfileBodies.h"
#include "acis/TopologyIds.h"
#include "base/LanguageText.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SolidFeature.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "kernel/Blends.h"
#include "kernel/Booleans.h"
#include "kernel/EdgePieces.h"
#include "kernel/Pieces.h"
#include "kernel/Pipes.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"

namespace {

// Shared by the chaining of wires, the closed-chain test and the walk along the path, so that all
// three agree on which ends touch.
constexpr double kChainTolerance = 0.0001;
constexpr double kLeastVolume = 1e-9;
constexpr int kTangentSamples = 64;

kern::Outcome Failure(std::uint32_t text) { return AcisFailure(LanguageText(text).c_str()); }

// Null when the lip has no link of this kind with number n; RebuildLipFeature relies on that to
// find the end of its curves.
EntData* SolidLipsSource(EntData* solid, std::uint8_t kind, int n) {
  EntData* source = nullptr;
  return LINK_GetPLink(solid->Links, kind, n, &source) ? source : nullptr;
}

double SolidLipsDot(const kern::Pt& a, const kern::Pt& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Distance(const kern::Pt& a, const kern::Pt& b) {
  const kern::Pt d{a.x - b.x, a.y - b.y, a.z - b.z};
  return std::sqrt(SolidLipsDot(d, d));
}
// A vector of zero length gives a default point instead of a division by zero.
kern::Pt SolidLipsUnit(const kern::Pt& a) {
  const double l = std::sqrt(SolidLipsDot(a, a));
  return l > 0 ? kern::Pt{a.x / l, a.y / l, a.z / l} : kern::Pt{};
}

// False for a null body, for a volume that can't be measured and for one of 1e-9 or less.
bool HasVolume(kern::Body* body) {
  double v = 0;
  return body && GetAcisBodyVolume(body, &v) && v > kLeastVolume;
}

// Keeps one entry per record, in record order; a record that supplies no id leaves -1. A lip
// without a record list gives an empty vector, which CollectLipPath refuses.
std::vector<std::int32_t> RecordIds(SolidClass* lip) {
  std::vector<std::int32_t> ids;
  if (const std::vector<SolidFeature>* records = lip->FeatureRecords())
    for (const SolidFeature& record : *records) {
      std::int32_t id = -1;
      record.GetParam(SolidFeature::kFeatureIdCode, &id, nullptr);
      ids.push_back(id);
    }
  return ids;
}

// Two picked edges can bring the same smooth chain, and an edge listed twice would enter the wire
// twice. First-seen order is kept.
void SolidLipsAddOnce(std::vector<kern::Ref>& edges, const kern::Ref& edge) {
  if (std::find(edges.begin(), edges.end(), edge) == edges.end()) edges.push_back(edge);
}

// The flat section the curves bound.
kern::Outcome CoverSection(const std::vector<EntData*>& curves, kern::BodyPtr& section) {
  // Owns the wire bodies while ChainPath reads them through the raw pointers below. A single null
  // or unconvertible curve fails the whole section, since the outline would have a gap.
  std::vector<kern::BodyPtr> owned;
  for (EntData* curve : curves) {
    kern::BodyPtr piece = curve ? MakeEntityWireBody(curve) : nullptr;
    if (!piece) return Failure(kLipSectionText);
    owned.push_back(std::move(piece));
  }
  if (owned.empty()) return Failure(kLipSectionText);
  std::vector<const kern::Body*> pieces;
  for (const kern::BodyPtr& piece : owned) pieces.push_back(piece.get());
  kern::BodyPtr wire;
  if (!kern::ChainPath(pieces, kChainTolerance, wire).ok()) return Failure(kLipSectionText);
  section = CoverProfileWire(wire.get(), Pt3D{0, 0, 0});
  return section ? kern::Outcome{} : Failure(kLipSectionText);
}

// Every end of the edges meets an end of another.
bool ClosedChain(const std::vector<kern::Ref>& edges) {
  std::vector<kern::Pt> ends;
  for (const kern::Ref& edge : edges) {
    kern::Pt p0, p1, t;
    if (!kern::EdgePointAndTangent(edge, 0, p0, t).ok() || !kern::EdgePointAndTangent(edge, 1, p1, t).ok())
      return false;
    ends.push_back(p0);
    ends.push_back(p1);
  }
  for (std::size_t i = 0; i < ends.size(); ++i) {
    bool met = false;
    // Ends 2k and 2k+1 belong to edge k, so equal halves mean the same edge and are passed over.
    // With three edges, end 1 is tested against ends 2 to 5 but not against end 0. A lone closed
    // edge therefore doesn't count as a closed chain.
    for (std::size_t j = 0; j < ends.size() && !met; ++j)
      met = j / 2 != i / 2 && Distance(ends[i], ends[j]) <= kChainTolerance;
    if (!met) return false;
  }
  return true;
}

}  // namespace

kern::Outcome CollectLipPath(SolidClass* lip, kern::Body& parent, kern::BodyPtr& path) {
  const std::vector<std::int32_t> ids = RecordIds(lip);
  if (ids.empty()) return Failure(kLipEdgeText);
  std::vector<kern::Ref> edges;
  if (lip->data.S3 != 0) {
    // In face mode the first record's id is read as a face id and further records are ignored.
    const kern::Ref face = FindFaceById(&parent, ids.front(), true);
    if (face.IsNull()) return Failure(kLipEdgeText);
    for (const kern::Ref& edge : kern::FaceEdges(face)) SolidLipsAddOnce(edges, edge);
  } else {
    for (std::int32_t id : ids) {
      const kern::Ref edge = FindEdgeById(&parent, id, true);
      if (edge.IsNull()) return Failure(kLipEdgeText);
      std::vector<kern::Ref> chain;
      // When the smooth chain can't be found, the picked edge still goes in alone.
      if (lip->data.S2 != 0 && kern::SmoothChain(edge, chain).ok())
        for (const kern::Ref& e : chain) SolidLipsAddOnce(edges, e);
      else
        SolidLipsAddOnce(edges, edge);
    }
  }
  std::vector<kern::BodyPtr> owned;
  for (const kern::Ref& edge : edges) {
    kern::BodyPtr piece;
    if (kern::Outcome o = kern::PieceBody(edge, piece); !o.ok()) return o;
    owned.push_back(std::move(piece));
  }
  // A closed chain starts halfway along its first edge: a sweep cannot
  // start and end on a sharp corner.
  if (edges.size() > 1 && ClosedChain(edges)) {
    kern::Pt p0, p1, middle, t;
    kern::BodyPtr first, second;
    if (kern::EdgePointAndTangent(edges[0], 0, p0, t).ok() && kern::EdgePointAndTangent(edges[0], 1, p1, t).ok() &&
        kern::EdgePointAndTangent(edges[0], 0.5, middle, t).ok() &&
        kern::EdgeOnCurveBetweenPoints(edges[0], middle, p1, first).ok() &&
        kern::EdgeOnCurveBetweenPoints(edges[0], p0, middle, second).ok()) {
      // The second half of the first edge takes its place and the first half goes to the back:
      // four edges become five pieces, beginning and ending at the middle of edge 0. If any point
      // or piece above fails, the unsplit edges are chained instead.
      owned[0] = std::move(first);
      owned.push_back(std::move(second));
    }
  }
  std::vector<const kern::Body*> pieces;
  for (const kern::BodyPtr& piece : owned) pieces.push_back(piece.get());
  if (!kern::ChainPath(pieces, kChainTolerance, path).ok()) return Failure(kLipPathText);
  return {};
}

kern::Xform LipSectionPlacement(const kern::Pt& normal, const kern::Pt& reference, const kern::Pt& from,
                                const kern::Pt& to, const kern::Pt& tangent) {
  kern::Pt a = SolidLipsUnit(normal);
  if (SolidLipsDot(a, reference) < 0) a = {-a.x, -a.y, -a.z};
  // A flat section sweeps the same whichever way its normal points: the
  // shorter turn of the two takes it across the path, so a section drawn
  // where the path starts stays where it was drawn.
  if (SolidLipsDot(a, SolidLipsUnit(tangent)) < 0) a = {-a.x, -a.y, -a.z};
  return LipSlidePlacement(a, from, to, tangent);
}

kern::Xform LipSlidePlacement(const kern::Pt& along, const kern::Pt& from, const kern::Pt& to,
                              const kern::Pt& tangent) {
  const kern::Pt a = SolidLipsUnit(along);
  const kern::Pt b = SolidLipsUnit(tangent);
  kern::Xform map;
  const double c = SolidLipsDot(a, b);
  kern::Pt v{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  // Here the cross product vanishes and 1 / (1 + c) grows without bound, so the general formula
  // can't be used.
  if (c < -1 + 1e-12) {
    // Opposite ways: half a turn about an axis across them.
    const kern::Pt other = std::abs(a.x) < 0.9 ? kern::Pt{1, 0, 0} : kern::Pt{0, 1, 0};
    // The helper axis is chosen not to be nearly parallel to a, which keeps this cross product
    // well away from zero.
    const kern::Pt axis = SolidLipsUnit({a.y * other.z - a.z * other.y, a.z * other.x - a.x * other.z,
                                a.x * other.y - a.y * other.x});
    const double u[3] = {axis.x, axis.y, axis.z};
    // Twice the outer product of the axis less the identity. For a = (0,0,1) the axis is (0,1,0)
    // and the matrix is diagonal -1, 1, -1, which sends a to (0,0,-1).
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) map.m[i][j] = 2 * u[i] * u[j] - (i == j ? 1.0 : 0.0);
  } else {
    // Rodrigues' rotation from a to b: identity + vx + k * vx squared. For a = (1,0,0) and b =
    // (0,1,0), c is 0, v is (0,0,1) and k is 1, giving a quarter turn about z.
    const double k = 1 / (1 + c);
    const double vx[3][3] = {{0, -v.z, v.y}, {v.z, 0, -v.x}, {-v.y, v.x, 0}};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        double square = 0;
        for (int m = 0; m < 3; ++m) square += vx[i][m] * vx[m][j];
        map.m[i][j] = (i == j ? 1.0 : 0.0) + vx[i][j] + k * square;
      }
  }
  const double f[3] = {from.x, from.y, from.z};
  double moved[3];
  for (int i = 0; i < 3; ++i) moved[i] = map.m[i][0] * f[0] + map.m[i][1] * f[1] + map.m[i][2] * f[2];
  // The turn is about the world origin, so the shift makes up for where it carries `from`. If
  // `from` turns to (0,1,0) and `to` is (5,5,0), the shift is (5,4,0).
  map.t = {to.x - moved[0], to.y - moved[1], to.z - moved[2]};
  return map;
}

bool PathTangentNear(kern::Body& path, const kern::Pt& start, const kern::Pt& point, kern::Pt& tangent) {
  std::vector<kern::Ref> edges = kern::Edges(path);
  kern::Pt end = start;
  double best = std::numeric_limits<double>::infinity();
  bool found = false;
  // The edges in the order the path runs through them, each its own way.
  while (!edges.empty()) {
    // One past the last edge stands for "none found yet" and is tested after the scan.
    std::size_t next = edges.size();
    bool forward = true;
    double nearest = std::numeric_limits<double>::infinity();
    kern::Pt far;
    for (std::size_t i = 0; i < edges.size(); ++i) {
      kern::Pt p0, p1, t;
      if (!kern::EdgePointAndTangent(edges[i], 0, p0, t).ok() || !kern::EdgePointAndTangent(edges[i], 1, p1, t).ok())
        return false;
      // Either end of an edge may continue the path. The strict comparison keeps the earlier edge,
      // and its forward way, on a tie.
      for (const bool fw : {true, false}) {
        const double d = Distance(fw ? p0 : p1, end);
        if (d < nearest) {
          nearest = d;
          next = i;
          forward = fw;
          far = fw ? p1 : p0;
        }
      }
    }
    // The walk ends at the first gap, so edges beyond it aren't sampled. If no edge touches
    // `start`, nothing is found and the result is false.
    if (next == edges.size() || nearest > kChainTolerance) break;
    // Takes 65 evenly spaced parameters, both ends included, so the nearest point is approximate.
    // At a corner shared by two edges the one walked first wins the tie.
    for (int i = 0; i <= kTangentSamples; ++i) {
      kern::Pt p, t;
      if (!kern::EdgePointAndTangent(edges[next], static_cast<double>(i) / kTangentSamples, p, t).ok()) continue;
      const double d = Distance(p, point);
      if (d < best) {
        best = d;
        // An edge walked from its end to its start has its tangent reversed to follow the path.
        tangent = forward ? t : kern::Pt{-t.x, -t.y, -t.z};
        found = true;
      }
    }
    end = far;
    edges.erase(edges.begin() + static_cast<std::ptrdiff_t>(next));
  }
  return found;
}

short BuildLipFeature(EntData* parent, SolidClass* lip, const std::vector<EntData*>& curves,
                      const Pt3D& reference) {
  if (!parent || !lip) return 0;
  AcisClearInterrupt();
  Pt3D origin = reference;
  // A marker overrides the caller's reference point and is stored as the lip's own point, which
  // RebuildLipFeature reads back as its reference.
  if (EntData* marker = SolidLipsSource(lip, LINK_ORIGIN_MARKER, 1); marker && marker->HasPoints()) {
    marker->GetPts(&origin, 0);
    lip->AssignPoints(&origin, 1);
  }
  // All changes are made to this copy, so the parent's own body stays as it is.
  kern::BodyPtr body;
  if (!CopyAcisBody(parent, body)) return 0;
  kern::BodyPtr section, path, swept;
  kern::Outcome outcome = CoverSection(curves, section);
  if (outcome.ok()) outcome = CollectLipPath(lip, *body, path);
  Pt3D start, tangent;
  if (outcome.ok() && !PathStartFrame(path.get(), &start, &tangent)) outcome = Failure(kLipPathText);
  kern::Pt normal;
  if (outcome.ok()) {
    const std::vector<kern::Ref> faces = kern::Faces(*section);
    outcome = faces.empty() ? Failure(kLipSectionText) : kern::PlanarFaceNormal(faces.front(), normal);
  }
  if (outcome.ok()) {
    // A section drawn beside the path slides along it to the start, turning
    // with the path, so it keeps its side of the edges; one drawn away from
    // the path turns across the start by its own normal.
    const Pt3D& x = lip->data.xDir;
    const kern::Pt from{origin.x, origin.y, origin.z}, to{start.x, start.y, start.z};
    const kern::Pt across{tangent.x, tangent.y, tangent.z};
    kern::Pt along;
    const kern::Xform place = PathTangentNear(*path, to, from, along)
                                  ? LipSlidePlacement(along, from, to, across)
                                  : LipSectionPlacement(normal, {x.x, x.y, x.z}, from, to, across);
    outcome = kern::Transform(*section, place);
  }
  if (outcome.ok()) {
    // Edges of a solid meet at sharp corners, which the sweep mitres.
    const kern::SweepOptions options;
    outcome = kern::SweepAlongPath(*section, *path, options, swept);
  }
  // A sweep that folds over itself at a sharp turn of the path encloses
  // nothing; neither it nor a result without volume is a lip.
  if (outcome.ok() && !HasVolume(swept.get())) outcome = Failure(kLipSweepText);
  // The combined result stays in `body`. Any S1 other than kLipGroove unites.
  if (outcome.ok())
    outcome = lip->data.S1 != kLipGroove ? kern::Unite(*swept, *body) : kern::Subtract(*swept, *body);
  // A groove that cuts away the whole parent ends here.
  if (outcome.ok() && !HasVolume(body.get())) outcome = Failure(kLipEmptyText);
  if (!outcome.ok()) {
    AcisReportOutcome(AcisAsFailure(outcome), nullptr, nullptr);
    return 0;
  }
  ReplaceAcisEntity(lip, body.release(), 0);
  return 1;
}

short RebuildLipFeature(SolidClass* lip) {
  if (!lip) return 0;
  EntData* parent = SolidLipsSource(lip, LINK_SOLID_LIP, 1);
  if (!parent) return 0;
  std::vector<EntData*> curves;
  // Link 1 is the parent and the curves follow from 2. The first absent number ends the list: with
  // links 1, 2, 3 and 5, only 2 and 3 are used.
  for (int n = 2;; ++n) {
    EntData* curve = SolidLipsSource(lip, LINK_SOLID_LIP, n);
    if (!curve) break;
    curves.push_back(curve);
  }
  if (curves.empty()) return 0;
  Pt3D reference{0, 0, 0};
  if (lip->HasPoints()) lip->GetPts(&reference, 0);
  return BuildLipFeature(parent, lip, curves, reference);
}
