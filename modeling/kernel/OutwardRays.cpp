#include "kernel/src/OutwardRays.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <IntCurvesFace_Intersector.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Dir.hxx>
#include <gp_Lin.hxx>
#include <gp_Pnt2d.hxx>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace kern::detail {

namespace {
// (Named: the unity build sets this file beside others' helpers.)
namespace outward_rays {

// Rays that must agree, and how many faces may be tried for them.
constexpr int kRaysAgreeing = 2;
constexpr int kRayFacesTried = 8;
// A crossing whose normal makes a smaller cosine with the ray grazes its face.
constexpr double kRayLeastCosine = 0.05;
// Of the solid's size: how near the start, or one another, crossings may
// not come, and how far the faces' boxes are grown.
constexpr double kRayClearance = 1e-6;
constexpr double kRayBoxMargin = 1e-3;

struct Side {
  TopoDS_Face face;  // oriented as the solid holds it
  Bnd_Box box;
  std::unique_ptr<BRepAdaptor_Surface> surface;
  std::unique_ptr<IntCurvesFace_Intersector> crossings;  // made when a ray first meets the box
};

// The unit normal of the face, as the solid holds it, at (u, v); false
// where the surface has none to speak of.
bool Normal(const Side& side, double u, double v, gp_Pnt& at, gp_Dir& normal) {
  gp_Vec du, dv;
  side.surface->D1(u, v, at, du, dv);
  const gp_Vec n = du.Crossed(dv);
  if (n.Magnitude() <= 1e-9 * du.Magnitude() * dv.Magnitude() || n.Magnitude() <= gp::Resolution()) return false;
  normal = n;
  if (side.face.Orientation() == TopAbs_REVERSED) normal.Reverse();
  return true;
}

// A point inside the face, away from the middle of its parameters only
// where the middle lies outside it.
bool Inner(const TopoDS_Face& face, double& u, double& v) {
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  static constexpr double kTries[][2] = {{0.5, 0.5}, {0.35, 0.6}, {0.65, 0.4}, {0.4, 0.3}, {0.6, 0.7}};
  for (const auto& at : kTries) {
    u = u0 + (u1 - u0) * at[0];
    v = v0 + (v1 - v0) * at[1];
    BRepClass_FaceClassifier where(face, gp_Pnt2d(u, v), Precision::PConfusion());
    if (where.State() == TopAbs_IN) return true;
  }
  return false;
}

enum class Ray { Doubt, Outward, Inward };

// The ray from the start on side `from` along that side's normal: where
// the faces face outward it leaves the solid there, and each crossing
// beyond enters and leaves in turn, the last one leaving along its face's
// normal.
Ray Cast(std::vector<Side>& sides, std::size_t from, const gp_Pnt& start, const gp_Dir& along, double clearance,
         double reach) {
  const gp_Lin line(start, along);
  std::vector<std::pair<double, int>> crossings;  // where along the ray, and whether along the normal
  for (std::size_t i = 0; i < sides.size(); ++i) {
    Side& side = sides[i];
    if (side.box.IsOut(line)) continue;
    if (!side.crossings) side.crossings = std::make_unique<IntCurvesFace_Intersector>(side.face, clearance);
    if (!side.surface) side.surface = std::make_unique<BRepAdaptor_Surface>(side.face);
    IntCurvesFace_Intersector& meet = *side.crossings;
    meet.Perform(line, -clearance, reach);
    if (!meet.IsDone() || meet.IsParallel()) return Ray::Doubt;
    for (int k = 1; k <= meet.NbPnt(); ++k) {
      const double w = meet.WParameter(k);
      if (w < clearance) {
        if (i == from) continue;  // the start itself
        return Ray::Doubt;
      }
      if (meet.State(k) != TopAbs_IN || meet.Transition(k) == IntCurveSurface_Tangent) return Ray::Doubt;
      gp_Pnt at;
      gp_Dir normal;
      if (!Normal(side, meet.UParameter(k), meet.VParameter(k), at, normal)) return Ray::Doubt;
      const double cosine = normal.Dot(along);
      if (std::fabs(cosine) < kRayLeastCosine) return Ray::Doubt;
      crossings.emplace_back(w, cosine > 0 ? 1 : -1);
    }
  }
  std::sort(crossings.begin(), crossings.end());
  int expected = -1;
  for (std::size_t k = 0; k < crossings.size(); ++k) {
    if (k > 0 && crossings[k].first - crossings[k - 1].first < clearance) return Ray::Doubt;
    if (crossings[k].second != expected) return Ray::Doubt;
    expected = -expected;
  }
  return crossings.empty() || crossings.back().second > 0 ? Ray::Outward : Ray::Inward;
}

std::optional<bool> InsideOut(const TopoDS_Shape& shape) {
  TopExp_Explorer solids(shape, TopAbs_SOLID);
  if (!solids.More()) return {};
  solids.Next();
  if (solids.More()) return {};
  TopExp_Explorer shells(shape, TopAbs_SHELL);
  if (!shells.More()) return {};
  shells.Next();
  if (shells.More()) return {};

  std::vector<Side> sides;
  Bnd_Box all;
  for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) {
    Side side;
    side.face = TopoDS::Face(ex.Current());
    if (side.face.Orientation() != TopAbs_FORWARD && side.face.Orientation() != TopAbs_REVERSED) return {};
    TopLoc_Location unused;
    if (BRep_Tool::Surface(side.face, unused).IsNull()) return {};
    BRepBndLib::Add(side.face, side.box, Standard_False);
    if (side.box.IsVoid()) return {};
    all.Add(side.box);
    sides.push_back(std::move(side));
  }
  if (sides.empty()) return {};
  const double size = std::sqrt(all.SquareExtent());
  if (!(size > 0) || !std::isfinite(size)) return {};
  const double clearance = std::max(kRayClearance * size, 2 * BRep_Tool::MaxTolerance(shape, TopAbs_VERTEX));
  for (Side& side : sides) side.box.Enlarge(kRayBoxMargin * size + clearance);

  // Planes first: their normals and inner points are the surest.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < sides.size(); ++i) order.push_back(i);
  std::stable_partition(order.begin(), order.end(), [&](std::size_t i) {
    return BRepAdaptor_Surface(sides[i].face, Standard_False).GetType() == GeomAbs_Plane;
  });
  std::optional<bool> inward;
  int agreed = 0, tried = 0;
  for (const std::size_t i : order) {
    if (tried++ == kRayFacesTried) break;
    Side& side = sides[i];
    double u = 0, v = 0;
    if (!Inner(side.face, u, v)) continue;
    if (!side.surface) side.surface = std::make_unique<BRepAdaptor_Surface>(side.face);
    gp_Pnt start;
    gp_Dir normal;
    if (!Normal(side, u, v, start, normal)) continue;
    const Ray ray = Cast(sides, i, start, normal, clearance, 2 * size);
    if (ray == Ray::Doubt) continue;
    if (inward && *inward != (ray == Ray::Inward)) return {};
    inward = ray == Ray::Inward;
    if (++agreed == kRaysAgreeing) return inward;
  }
  return {};
}

}  // namespace outward_rays
}  // namespace

std::optional<bool> InsideOutByRays(const TopoDS_Shape& shape) { return outward_rays::InsideOut(shape); }

}  // namespace kern::detail
