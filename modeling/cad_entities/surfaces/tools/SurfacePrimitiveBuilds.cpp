#include "cad_entities/surfaces/tools/SurfacePrimitiveBuilds.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "base/LanguageText.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/CurveNetworkSurfaces.h"
#include "cad_entities/curves/CurvesFromEdges.h"
#include "cad_entities/curves/SweptSurfaceBuilders.h"
#include "cad_entities/curves/tools/CurveUtilShared.h"
#include "cad_entities/solids/PrimitiveSolids.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "drafting/EntApiSymbols.h"
#include "kernel/FaceQueries.h"
#include "kernel/Topology.h"
#include "math/XformBuilders.h"
#include "misc/transform/LinkedCopies.h"
#include "undo/UndoAction.h"

namespace {

constexpr double kLeastSize = 1e-6;
// Points of one solid closer than this share a corner.
constexpr double kSameCorner = 1e-6;

struct Names {
  const char* group;
  std::uint32_t undo, entity;
};
constexpr Names kCylinderNames{"SurfCyl", 3709, 3710};
constexpr Names kBlockNames{"SurfBlk", 3711, 3712};
constexpr Names kSphereNames{nullptr, 3713, 3714};
constexpr Names kPyramidNames{"SurfPyr", 3715, 3716};

using Owned = std::unique_ptr<EntData>;

// An edge copy of the temporary solid and where it lies along the object's
// axis (0 at the base, 1 at the top).
struct Edge {
  Owned curve;
  Pt3D start, end;
  double startHeight = 0, endHeight = 0;
  bool closed = false;
};

bool Near(const Pt3D& a, const Pt3D& b, double scale) { return Pt3DDistance(a, b) <= kSameCorner * scale; }
bool NearHeight(double h, double target) { return std::fabs(h - target) <= 1e-6; }

Pt3D CurvePoint(EntData* curve, double t) {
  Pt3D p;
  if (auto* c = dynamic_cast<CurveClass*>(curve)) c->Evaluate(0, t, &p, nullptr);
  return p;
}

// Curves of every edge of the solid's body with their ends measured along
// base to top.
std::vector<Edge> SolidEdges(SolidClass& solid, const Pt3D& base, const Pt3D& top) {
  std::vector<Edge> edges;
  if (!solid.data.body) return edges;
  const Pt3D axis = top - base;
  const double height = axis.Length();
  for (const kern::Ref& ref : kern::Edges(*solid.data.body)) {
    EntData* curve = nullptr;
    if (!EdgeToCurveEntity(ref, nullptr, EdgeCurveMode::kBSplineOrKernelCurve, 255, &curve) || !curve) continue;
    Edge e;
    e.curve.reset(curve);
    e.start = CurvePoint(curve, 0);
    e.end = CurvePoint(curve, 1);
    e.startHeight = Pt3DDot(e.start - base, axis) / (height * height);
    e.endHeight = Pt3DDot(e.end - base, axis) / (height * height);
    e.closed = Near(e.start, e.end, std::max(1.0, height));
    edges.push_back(std::move(e));
  }
  return edges;
}

void Flip(Edge& e) {
  if (auto* c = dynamic_cast<CurveClass*>(e.curve.get())) c->ReverseDirection(0);
  std::swap(e.start, e.end);
  std::swap(e.startHeight, e.endHeight);
}

// The open edges with both ends at the height, ordered into a loop each
// starting where the one before ends (curves turned where needed). Empty
// when they do not close one loop.
std::vector<Edge> LoopAt(std::vector<Edge>& edges, double height, double scale) {
  std::vector<Edge> pool, loop;
  for (auto it = edges.begin(); it != edges.end();) {
    if (!it->closed && NearHeight(it->startHeight, height) && NearHeight(it->endHeight, height)) {
      pool.push_back(std::move(*it));
      it = edges.erase(it);
    } else {
      ++it;
    }
  }
  if (pool.empty()) return loop;
  loop.push_back(std::move(pool.front()));
  pool.erase(pool.begin());
  while (!pool.empty()) {
    const Pt3D at = loop.back().end;
    auto next = pool.begin();
    for (; next != pool.end(); ++next) {
      if (Near(next->end, at, scale)) Flip(*next);
      if (Near(next->start, at, scale)) break;
    }
    if (next == pool.end()) return {};
    loop.push_back(std::move(*next));
    pool.erase(next);
  }
  if (!Near(loop.back().end, loop.front().start, scale)) return {};
  return loop;
}

// An edge of the list that starts (or, turned, starts) at the point; moved
// out of the list.
std::optional<Edge> TakeEdgeFrom(std::vector<Edge>& edges, const Pt3D& from, double scale) {
  for (auto it = edges.begin(); it != edges.end(); ++it) {
    if (Near(it->end, from, scale)) Flip(*it);
    if (!Near(it->start, from, scale)) continue;
    Edge e = std::move(*it);
    edges.erase(it);
    return e;
  }
  return std::nullopt;
}

// Turns the surface over when its face looks towards the inside point, so
// that every face of a closed object looks out.
void FaceOutwards(ASurfClass* surface, const Pt3D& inside) {
  if (!surface || !surface->Body) return;
  const std::vector<kern::Ref> faces = kern::Faces(*surface->Body);
  kern::ParamBox box;
  if (faces.empty() || !kern::FaceParamBox(faces.front(), box).ok()) return;
  kern::Pt p, n;
  if (!kern::FacePointAndNormal(faces.front(), (box.uLow + box.uHigh) / 2, (box.vLow + box.vHigh) / 2, p, n).ok())
    return;
  if (Pt3DDot(Pt3D{n.x, n.y, n.z}, Pt3D{p.x, p.y, p.z} - inside) < 0) surface->ReverseDirection();
}

// One build's undo step, its entities and its way back.
class SurfacePrimitiveBuildsBuild {
 public:
  SurfacePrimitiveBuildsBuild(const Names& names, const Pt3D& inside)
      : names_(names), inside_(inside), step_(curveutils::BeginStep(names.undo)) {}
  ~SurfacePrimitiveBuildsBuild() {
    if (step_) curveutils::EndStep(step_);
  }
  SurfacePrimitiveBuildsBuild(const SurfacePrimitiveBuildsBuild&) = delete;
  SurfacePrimitiveBuildsBuild& operator=(const SurfacePrimitiveBuildsBuild&) = delete;

  // Appends and records an entity the build made.
  EntData* Add(Owned entity) {
    EntData* e = entity.get();
    if (!e || !gEntList || !gEntList->Append(e)) return nullptr;
    entity.release();
    e->UndoAction(UNDO_REMOVE, 0);
    return e;
  }
  // A construction surface of the type over the inputs by the link kind;
  // null (nothing kept) when it does not build.
  ASurfClass* Surface(std::uint8_t type, std::uint8_t link, const std::vector<EntData*>& inputs) {
    auto surface = std::unique_ptr<ASurfClass>(new (std::nothrow) ASurfClass);
    if (!surface) return nullptr;
    surface->Header.SetSubType(type);
    if (type == ASURF_SKIN) {
      surface->RealParams[0] = surface->RealParams[1] = surface->RealParams[2] = 1.0;
      surface->RealParams[3] = 0.0;
      surface->Options[1] = 0;
    }
    for (EntData* input : inputs) LINK_AddLink(input, surface.get(), link, 0, 1);
    if (!surface->Regenerate() || !surface->Body) {
      surface->Relink(false, false);
      return nullptr;
    }
    FaceOutwards(surface.get(), inside_);
    auto* made = static_cast<ASurfClass*>(Add(Owned(surface.release())));
    if (made) made->Draw(1);
    return made;
  }
  // The linked copies of the surfaces gathered in the named group.
  EntData* Group(const std::vector<ASurfClass*>& surfaces) {
    EntData* group = nullptr;
    if (EntApi::NewGroup(names_.group, &group) != EntApi::kDone || !group) return nullptr;
    Owned owned(group);
    group->SetName(LanguageText(names_.entity).c_str());
    const Xform3D identity;
    for (ASurfClass* surface : surfaces) {
      EntData* copy = nullptr;
      if (MakeLinkedCopy(surface, &copy, identity, true, true, 0) != 1 || !copy) {
        group->Relink(false, false);
        return nullptr;
      }
      EntApi::LinkToParent(copy, group);
    }
    // Measuring the group gives it its box.
    Pt3D low, high;
    group->GetOwnExtents(0, &low, &high);
    return Add(std::move(owned));
  }
  // Appends and records the edge curves; false when any could not be.
  bool AddCurves(std::vector<Edge>& edges, std::vector<EntData*>& out) {
    for (Edge& e : edges) out.push_back(Add(std::move(e.curve)));
    return std::find(out.begin(), out.end(), nullptr) == out.end();
  }
  // The group of the surfaces when every one of them was built.
  SurfPrimOutcome Finish(const std::vector<ASurfClass*>& surfaces) {
    if (std::find(surfaces.begin(), surfaces.end(), nullptr) != surfaces.end()) return Fail(SurfPrimRefusal::kNotBuilt);
    return Done(Group(surfaces));
  }
  // Takes everything back.
  SurfPrimOutcome Fail(SurfPrimRefusal why) {
    const std::int32_t step = curveutils::EndStep(step_);
    step_ = 0;
    curveutils::UndoOwnStep(step);
    return {{}, why};
  }
  SurfPrimOutcome Done(EntData* object) {
    if (!object) return Fail(SurfPrimRefusal::kNotBuilt);
    const std::int32_t step = curveutils::EndStep(step_);
    step_ = 0;
    return {{object, step}, SurfPrimRefusal::kNone};
  }

 private:
  Names names_;
  Pt3D inside_;
  std::int32_t step_;
};

// The caps and sides of a solid with two end loops of matching edges.
SurfPrimOutcome CoverEnds(const Names& names, const Pt3D& inside, std::vector<Edge> bottom, std::vector<Edge> top) {
  SurfacePrimitiveBuildsBuild build(names, inside);
  std::vector<EntData*> low, high;
  if (!build.AddCurves(bottom, low) || !build.AddCurves(top, high)) return build.Fail(SurfPrimRefusal::kNotBuilt);
  std::vector<ASurfClass*> surfaces;
  surfaces.push_back(build.Surface(ASURF_NSIDED, LINK_COONS_SURF, low));
  surfaces.push_back(build.Surface(ASURF_NSIDED, LINK_COONS_SURF, high));
  for (std::size_t i = 0; i < low.size(); ++i)
    surfaces.push_back(build.Surface(ASURF_SKIN, LINK_SURFACE_SKIN, {high[i], low[i]}));
  return build.Finish(surfaces);
}

}  // namespace

std::uint32_t SurfPrimRefusalText(SurfPrimRefusal refusal) {
  switch (refusal) {
    case SurfPrimRefusal::kNoSize: return 6582;
    case SurfPrimRefusal::kNoSolid:
    case SurfPrimRefusal::kNotBuilt: return 6581;
    case SurfPrimRefusal::kSides: return 6583;
    case SurfPrimRefusal::kNone: break;
  }
  return 0;
}

SurfPrimOutcome BuildSurfCylinder(const Pt3D& base, const Pt3D& top, double radius) {
  const double height = Pt3DDistance(base, top);
  if (!(height >= kLeastSize) || !(std::fabs(radius) >= kLeastSize)) return {{}, SurfPrimRefusal::kNoSize};
  const std::unique_ptr<CylinderClass> solid(new (std::nothrow) CylinderClass(&base, &top, radius, radius));
  if (!solid || !solid->data.body) return {{}, SurfPrimRefusal::kNoSolid};
  std::vector<Edge> edges = SolidEdges(*solid, base, top);
  std::vector<Edge> ends[2];
  for (Edge& e : edges)
    for (int end = 0; end < 2; ++end)
      if (e.curve && e.closed && NearHeight(e.startHeight, end) && NearHeight(e.endHeight, end))
        ends[end].push_back(std::move(e));
  if (ends[0].size() != 1 || ends[1].size() != 1) return {{}, SurfPrimRefusal::kNoSolid};
  return CoverEnds(kCylinderNames, 0.5 * (base + top), std::move(ends[0]), std::move(ends[1]));
}

SurfPrimOutcome BuildSurfBlock(const Pt3D& bottom, const Pt3D& top, double width, double length) {
  const double height = Pt3DDistance(bottom, top);
  if (!(height >= kLeastSize) || !(std::fabs(width) >= kLeastSize) || !(std::fabs(length) >= kLeastSize))
    return {{}, SurfPrimRefusal::kNoSize};
  const std::unique_ptr<BlockClass> solid(new (std::nothrow) BlockClass(&bottom, &top, length, width));
  if (!solid || !solid->data.body) return {{}, SurfPrimRefusal::kNoSolid};
  const double scale = std::max({1.0, height, std::fabs(width), std::fabs(length)});
  std::vector<Edge> edges = SolidEdges(*solid, bottom, top);
  if (edges.size() != 12) return {{}, SurfPrimRefusal::kNoSolid};
  std::vector<Edge> low = LoopAt(edges, 0, scale);
  std::vector<Edge> topEdges = LoopAt(edges, 1, scale);
  if (low.size() != 4 || topEdges.size() != 4) return {{}, SurfPrimRefusal::kNoSolid};
  // Each side pairs a bottom edge with the top edge straight above it,
  // running the same way.
  const Pt3D lift = top - bottom;
  std::vector<Edge> high;
  for (const Edge& e : low) {
    std::optional<Edge> above = TakeEdgeFrom(topEdges, e.start + lift, scale);
    if (!above || !Near(above->end, e.end + lift, scale)) return {{}, SurfPrimRefusal::kNoSolid};
    high.push_back(std::move(*above));
  }
  return CoverEnds(kBlockNames, 0.5 * (bottom + top), std::move(low), std::move(high));
}

SurfPrimOutcome BuildSurfSphere(const Pt3D& centre, const Pt3D& onSphere) {
  const Pt3D d = onSphere - centre;
  const double r = d.Length();
  if (!(r >= kLeastSize)) return {{}, SurfPrimRefusal::kNoSize};
  Pt3D u, v;
  Pt3DAxesFromDirection(d, &u, &v);
  const Pt3D a = centre + r * u, b = centre - r * u;
  Pt3D normal = Pt3DCross(u, d);
  normal = (1.0 / normal.Length()) * normal;
  SurfacePrimitiveBuildsBuild build(kSphereNames, centre);
  EntData* arc = build.Add(Owned(CircleClass::ConstructFromCenterPoint(8, onSphere, centre, a, b, normal)));
  if (!arc) return build.Fail(SurfPrimRefusal::kNotBuilt);
  auto surface = std::unique_ptr<ASurfClass>(new (std::nothrow) ASurfClass);
  if (!surface) return build.Fail(SurfPrimRefusal::kNotBuilt);
  const Pt3D axis[2] = {a, b};
  surface->AssignPoints(axis, 2);
  surface->RealParams[0] = 360.0;
  surface->Header.SetSubType(ASURF_REVOLUTION);
  LINK_AddLink(arc, surface.get(), LINK_SOR_SURF, 0, 1);
  if (!surface->Regenerate() || !surface->Body) {
    surface->Relink(false, false);
    return build.Fail(SurfPrimRefusal::kNotBuilt);
  }
  FaceOutwards(surface.get(), centre);
  surface->SetName(LanguageText(kSphereNames.entity).c_str());
  EntData* made = build.Add(Owned(surface.release()));
  if (made) made->Draw(1);
  return build.Done(made);
}

SurfPrimOutcome BuildSurfPyramid(const Pt3D& base, const Pt3D& apex, double radius, int sides) {
  if (sides < kLeastPyramidSides || sides > kMostPyramidSides) return {{}, SurfPrimRefusal::kSides};
  const double height = Pt3DDistance(base, apex);
  if (!(height >= kLeastSize) || !(std::fabs(radius) >= kLeastSize)) return {{}, SurfPrimRefusal::kNoSize};
  const std::unique_ptr<PyramidClass> solid(
      new (std::nothrow) PyramidClass(&base, &apex, radius, static_cast<std::int16_t>(sides)));
  if (!solid || !solid->data.body) return {{}, SurfPrimRefusal::kNoSolid};
  const double scale = std::max({1.0, height, std::fabs(radius)});
  std::vector<Edge> edges = SolidEdges(*solid, base, apex);
  if (edges.size() != static_cast<std::size_t>(2 * sides)) return {{}, SurfPrimRefusal::kNoSolid};
  std::vector<Edge> loop = LoopAt(edges, 0, scale);
  if (loop.size() != static_cast<std::size_t>(sides)) return {{}, SurfPrimRefusal::kNoSolid};
  // The lateral edges run from each base corner to the apex.
  std::vector<Edge> lateral;
  for (const Edge& e : loop) {
    std::optional<Edge> up = TakeEdgeFrom(edges, e.start, scale);
    if (!up || !Near(up->end, apex, scale)) return {{}, SurfPrimRefusal::kNoSolid};
    lateral.push_back(std::move(*up));
  }
  SurfacePrimitiveBuildsBuild build(kPyramidNames, base + 0.25 * (apex - base));
  std::vector<EntData*> rim, ribs;
  if (!build.AddCurves(loop, rim) || !build.AddCurves(lateral, ribs)) return build.Fail(SurfPrimRefusal::kNotBuilt);
  std::vector<ASurfClass*> surfaces;
  surfaces.push_back(build.Surface(ASURF_NSIDED, LINK_COONS_SURF, rim));
  for (std::size_t i = 0; i < ribs.size(); ++i)
    surfaces.push_back(
        build.Surface(ASURF_SKIN, LINK_SURFACE_SKIN, {ribs[(i + 1) % ribs.size()], ribs[i]}));
  return build.Finish(surfaces);
}
