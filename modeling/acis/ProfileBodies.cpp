/*
 * Builds kernel wires and planar faces from points and profile entities, and brings a profile to
 * the start of a path. Refusals of the kernel come back as null, false, 0 or a zero point; only
 * the covering of curves also reports them. New bodies stay in owning pointers until they are
 * returned or given to an entity.
 */
#include "acis/ProfileBodies.h"

#include "acis/AcisBinding.h"
#include "acis/AcisOperation.h"
#include "acis/AcisReport.h"
#include "acis/EntityWires.h"
#include "acis/KernelPoints.h"
#include "cad_entities/core/EntData.h"
#include "kernel/FacetBodies.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"
#include "math/CurvePlane.h"

kern::BodyPtr MakePolylineWire(const std::vector<Pt3D>& points, bool closed) {
  std::vector<kern::Pt> corners;
  corners.reserve(points.size() + 1);
  for (const Pt3D& p : points) corners.push_back(ToKernelPt(p));
  // A closed triangle goes to the kernel as four corners, the first one repeated.
  if (closed && !corners.empty()) corners.push_back(corners.front());
  kern::BodyPtr out;
  return kern::PolylineWire(corners, out).ok() ? std::move(out) : nullptr;
}

kern::BodyPtr CoverProfileWire(const kern::Body* wire, const Pt3D& normal) {
  kern::BodyPtr out;
  return wire && kern::CoverWireFacing(*wire, ToKernelPt(normal), out).ok() ? std::move(out) : nullptr;
}

bool PathStartFrame(const kern::Body* path, Pt3D* point, Pt3D* tangent) {
  kern::Pt p, t;
  if (!path || !kern::PathStart(*path, p, t).ok()) return false;
  if (point) *point = {p.x, p.y, p.z};
  if (tangent) *tangent = {t.x, t.y, t.z};
  return true;
}

bool ProfilePlaneNormal(EntData* profile, Pt3D* normal) {
  kern::BodyPtr wire = MakeEntityWireBody(profile);
  if (!wire) return false;
  std::vector<Pt3D> corners;
  // A vertex without a readable position is passed over, and the plane is judged from the others.
  for (const kern::Ref& vertex : kern::Vertices(*wire)) {
    kern::Pt p;
    if (kern::VertexPosition(vertex, p).ok()) corners.push_back({p.x, p.y, p.z});
  }
  return CurvePlaneNormal(corners.data(), static_cast<int>(corners.size()), normal);
}

short CoverCurvesToSheet(const std::vector<EntData*>& curves, EntData* target) {
  if (!target) return 0;
  // These own the wires; the list made from them only points, so they must live until the join is
  // done.
  std::vector<kern::BodyPtr> pieces;
  for (EntData* curve : curves)
    if (kern::BodyPtr piece = MakeEntityWireBody(curve)) pieces.push_back(std::move(piece));
  std::vector<const kern::Body*> parts;
  for (const kern::BodyPtr& piece : pieces) parts.push_back(piece.get());
  kern::BodyPtr outline, sheet;
  kern::Outcome covered = kern::JoinWires(parts, outline);
  if (covered.ok()) covered = kern::CoverWireFacing(*outline, {}, sheet);
  if (!covered.ok()) {
    AcisReportOutcome(AcisAsFailure(covered), nullptr, nullptr);
    return 0;
  }
  // Counted before release() empties the pointer that is read here.
  const auto edges = static_cast<short>(kern::Edges(*sheet).size());
  ReplaceAcisEntity(target, sheet.release(), 1);
  return edges;
}

bool PlaceProfileOnPath(kern::Body& profile, const Pt3D& normal, bool planar, const Pt3D& start, const Pt3D& tangent,
                        const Pt3D& reference) {
  Pt3D n = normal.Normalized();
  const Pt3D t = tangent.Normalized();
  // With the normal flipped to the tangent's side the turn is at most 90 degrees, and opposite
  // vectors, which would have no single axis, cannot occur.
  if (Pt3DDot(t, n) < 0) n = n.Negated();
  // The shortest rotation turning n onto t (Rodrigues).
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  if (planar) {
    const Pt3D axis = Pt3DCross(n, t);
    const double s = axis.Length(), c = Pt3DDot(n, t);
    // Parallel vectors give no axis to divide by, and the matrix stays the identity.
    if (s > 1e-12) {
      const Pt3D k = (1 / s) * axis;
      const double kk[3] = {k.x, k.y, k.z};
      const double cross[3][3] = {{0, -k.z, k.y}, {k.z, 0, -k.x}, {-k.y, k.x, 0}};
      // For n = (1,0,0) and t = (0,1,0) the axis is (0,0,1), s is 1 and c is 0; the first column
      // becomes (0,1,0), which is t.
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          m[i][j] = (i == j ? c : 0) + s * cross[i][j] + (1 - c) * kk[i] * kk[j];
    }
  }
  kern::Xform map;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) map.m[i][j] = m[i][j];
  const double r[3] = {reference.x, reference.y, reference.z};
  // The shift is the start less the turned reference point: without a turn, start (5,0,0) and
  // reference (1,0,0) give (4,0,0).
  double moved[3] = {start.x, start.y, start.z};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) moved[i] -= m[i][j] * r[j];
  map.t = {moved[0], moved[1], moved[2]};
  return kern::Transform(profile, map).ok() && kern::FoldTransform(profile).ok();
}

Pt3D BodyBoxCentre(const kern::Body& body) {
  kern::Box box;
  if (!kern::BodyBox(body, false, box).ok()) return {};
  return 0.5 * (Pt3D{box.low.x, box.low.y, box.low.z} + Pt3D{box.high.x, box.high.y, box.high.z});
}
