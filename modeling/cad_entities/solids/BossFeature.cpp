/*
 * Builds a boss by uniting a post for each placement with a copy of the parent's body.
 * RebuildBossFeature finds the parent and the placements through the links and hands them to
 * AddBossFeature. That works on the one copy throughout, so a later placement is projected onto a
 * body that already carries the earlier posts. The axis comes from the face normal, PostBody makes
 * the post and FilletFoot rounds the edges it brought. The feature's body and data are written
 * only after the last post has succeeded.
 */
#include "cad_entities/solids/BossFeature.h"

#include <cmath>
#include <numbers>

#include "acis/AcisBinding.h"
#include "acis/AcisReport.h"
#include "acis/TopologyIds.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/solids/FeaturePlacements.h"
#include "cad_entities/solids/HolePieces.h"
#include "cad_entities/solids/SolidClass.h"
#include "cad_entities/solids/SolidLinkKinds.h"
#include "kernel/Blends.h"
#include "kernel/Booleans.h"
#include "kernel/Discs.h"
#include "kernel/FaceQueries.h"
#include "kernel/Picks.h"
#include "kernel/Primitives.h"
#include "kernel/Sweeps.h"
#include "kernel/Topology.h"
#include "math/MathUtil.h"

namespace {

// Just short of 90 degrees, so that the tangent of the draft stays finite.
constexpr double kRightAngle = std::numbers::pi / 2 - 1e-6;
// The post starts this far below the placement point, so that it overlaps the parent instead of
// only touching it.
constexpr double kFootSink = 0.01;
constexpr double kSamePoint = 1e-6;
constexpr int kPlaneSurface = 1;

kern::Pt Add(const kern::Pt& a, const kern::Pt& b, double s) { return {a.x + b.x * s, a.y + b.y * s, a.z + b.z * s}; }
double Dot(const kern::Pt& a, const kern::Pt& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
kern::Pt Sub(const kern::Pt& a, const kern::Pt& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Len(const kern::Pt& a) { return std::sqrt(Dot(a, a)); }

// Middle points serve to recognise edges: those taken before the union are compared with those
// found after it. An edge whose middle cannot be evaluated is left out.
std::vector<kern::Pt> EdgeMiddles(kern::Body& body) {
  std::vector<kern::Pt> out;
  for (const kern::Ref& edge : kern::Edges(body)) {
    kern::Pt p;
    if (kern::EdgePointAt(edge, 0.5, p).ok()) out.push_back(p);
  }
  return out;
}

bool Among(const std::vector<kern::Pt>& points, const kern::Pt& p) {
  for (const kern::Pt& q : points)
    if (Len(Sub(p, q)) < kSamePoint) return true;
  return false;
}

// The post itself: from the top down to the placement face, drafted wider
// towards its foot.
kern::BodyPtr PostBody(const kern::Ref& face, const kern::Pt& foot, const kern::Pt& axis, double radius,
                       double height, double draft) {
  const kern::Pt top = Add(foot, axis, height);
  const kern::Pt base = Add(foot, axis, -kFootSink);
  kern::BodyPtr out;
  // On a curved face a straight post is made by extruding a disc from the top down to the face, so
  // that its foot follows the surface. If that fails, the plain cylinder below is used.
  if (draft == 0 && kern::FaceSurfaceKind(face) != kPlaneSurface) {
    kern::BodyPtr disc;
    if (kern::Disc(top, axis, radius, disc).ok() && disc) {
      const std::vector<kern::Ref> faces = kern::Faces(*disc);
      if (!faces.empty() && kern::ExtrudeFaceUpTo(faces.front(), {-axis.x, -axis.y, -axis.z}, face, out).ok() && out)
        return out;
    }
    out.reset();
  }
  // The radius grows from the top to the sunken base: radius 5, height 9.99 and a draft of 45
  // degrees give 5 + 1 * 10 = 15. A negative draft narrows the foot, and one that brings the
  // radius to zero or less yields no post.
  const double baseRadius = radius + std::tan(draft) * (height + kFootSink);
  if (!(baseRadius > 0) || !kern::CylinderCone(base, top, baseRadius, 1, radius, nullptr, out).ok()) return nullptr;
  return out;
}

// Rounds the edges the post brought, its top rim and seams apart.
kern::Outcome FilletFoot(kern::BodyPtr& body, double radius, const kern::Pt& top, const kern::Pt& axis,
                         const std::vector<kern::Pt>& oldEdges) {
  // No fillet wanted counts as success, and so does finding no edge to round.
  if (radius <= 0) return {};
  std::vector<kern::FilletEdge> specs;
  for (const kern::Ref& edge : kern::Edges(*body)) {
    kern::Pt middle;
    if (!kern::EdgePointAt(edge, 0.5, middle).ok() || Among(oldEdges, middle)) continue;
    // The top rim's middle lies in the plane through the top square to the axis, so its distance
    // along the axis is zero.
    if (std::fabs(Dot(Sub(middle, top), axis)) < kSamePoint) continue;
    const std::vector<kern::Ref> faces = kern::EdgeFaces(edge);
    // A seam has the same face on both sides, and a fillet needs two different faces to run
    // between.
    if (faces.size() != 2 || faces[0] == faces[1]) continue;
    specs.push_back({edge, radius, radius});
  }
  if (specs.empty()) return {};
  kern::BodyPtr out;
  kern::Outcome made = kern::Fillet(*body, specs, out);
  if (made.ok() && out) body = std::move(out);
  if (made.ok() && !body) return kern::Fail(kern::err::EmptyBody);
  return made;
}

}  // namespace

short AddBossFeature(EntData* parent, SolidClass* boss, const std::vector<EntData*>& placements) {
  kern::Body* parentBody = parent ? GetAcisEntity(parent) : nullptr;
  if (!parentBody || !boss) return 0;
  // params[0] is the radius, params[1] the height, params[2] the fillet radius and params[3] the
  // draft in degrees. The tests written as !(x > 0) also refuse NaN.
  const SolidData& d = boss->data;
  const double draft = d.params[3] * kDegToRad;
  if (std::fabs(draft) > kRightAngle || !(d.params[0] > 0) || !(d.params[1] > 0)) return 0;
  kern::BodyPtr current = CopyBody(*parentBody);
  if (!current) return 0;
  std::vector<Pt3D> points;
  int lastFace = -1;
  double lastU = 0, lastV = 0;
  for (EntData* placement : placements) {
    const Pt3D p = PlacementLocation(placement);
    kern::Ref face;
    kern::Pt foot, normal;
    double u = 0, v = 0;
    if (!ProjectOntoFaces(*current, {p.x, p.y, p.z}, face, foot, u, v)) return 0;
    if (!kern::FaceNormalAt(face, u, v, normal).ok()) return 0;
    kern::Pt axis = FeatureAxis(boss, normal);
    const double length = Len(axis);
    if (!(length > 0)) return 0;
    // The height and the foot's sink are measured along the axis, so it must have unit length.
    axis = {axis.x / length, axis.y / length, axis.z / length};
    lastFace = GetTopologyId(face);
    kern::BodyPtr post = PostBody(face, foot, axis, d.params[0], d.params[1], draft);
    if (!post) return 0;
    // Taken before the union; afterwards the post's edges could no longer be told from the old
    // ones.
    const std::vector<kern::Pt> oldEdges = EdgeMiddles(*current);
    if (const kern::Outcome united = kern::Unite(*post, *current); !united.ok()) {
      AcisReportOutcome(united, nullptr, nullptr);
      return 0;
    }
    if (const kern::Outcome rounded = FilletFoot(current, d.params[2], Add(foot, axis, d.params[1]), axis, oldEdges);
        !rounded.ok()) {
      AcisReportOutcome(rounded, nullptr, nullptr);
      return 0;
    }
    points.push_back(Pt3D(foot.x, foot.y, foot.z));
    lastU = u;
    lastV = v;
  }
  // Without placements the feature's data stay as they were, and its body becomes a plain copy of
  // the parent's.
  if (!points.empty()) {
    boss->AssignPoints(points.data(), static_cast<int>(points.size()));
    boss->data.auxIndex = lastFace;
    boss->data.params[5] = lastU;
    boss->data.params[6] = lastV;
  }
  ReplaceAcisEntity(boss, current.release(), 0);
  return 1;
}

short RebuildBossFeature(SolidClass* solid) {
  if (!solid) return 0;
  EntData* base = nullptr;
  if (!LINK_GetPLink(solid->Links, LINK_SOLID_BOSS, 1, &base) || !base) return 0;
  std::vector<EntData*> placements = FeaturePlacements(solid, LINK_SOLID_BOSS);
  if (placements.size() > kMostBossPlacements) placements.resize(kMostBossPlacements);
  return AddBossFeature(base, solid, placements);
}
