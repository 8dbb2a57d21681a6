/*
 * Gathers the kernel bodies a drawing view is made from, and offers helpers that flatten curves
 * along the view and cut or classify edges. CollectDrawingViewBodies either takes the visible
 * solids and kernel surfaces of the whole drawing, using their live bodies, or works from a given
 * list with copies and mesh triangles. The output's bodies are plain pointers; whatever was made
 * here is kept alive by its owned list, which must therefore last as long as they are used. For a
 * given list, a shared list of owners is filled in step with the bodies and read through
 * DrawingViewBodyOwners.
 */
#include "acis/EntityWires.h"
#include "acis/AcisViewBodies.h"

#include <algorithm>
#include <cmath>

#include "acis/AcisBinding.h"
#include "acis/AcisColor.h"
#include "acis/AcisFacetBodies.h"
#include "base/zolList.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntHeader.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/SolidHooks.h"
#include "display/view/View.h"
#include "kernel/Attributes.h"
#include "kernel/EdgePieces.h"
#include "kernel/FacetBodies.h"
#include "kernel/Picks.h"
#include "kernel/ShapeDescriptors.h"
#include "kernel/Topology.h"
#include "kernel/Transform.h"
#include "math/Pt3DGeometry.h"

namespace {

// Slightly below two pi, so that a full range of 6.283185 passes the strict comparison in
// IsFullEllipse.
constexpr double kFullTurn = 6.28318;

// Shared by the whole file and cleared at the start of each collection. The pointers do not own
// the entities.
std::vector<EntData*> gOwners;

// A view direction closer than this to an axis counts as along it.
constexpr double kAxisAligned = 0.9999;
constexpr std::uint8_t kFeatureSolidSubtype = 53;
constexpr std::uint8_t kFeatureOwnerLink = 105;

// The entity a feature solid is linked to; null for any other entity.
EntData* LinkedFeatureOwner(EntData* e) {
  if (!e || e->Header.Kind != EntKind::kSolid || e->Header.SubType != kFeatureSolidSubtype) return nullptr;
  EntData* linked = nullptr;
  return LINK_GetPLink(e->Links, kFeatureOwnerLink, 1, &linked) ? linked : nullptr;
}

bool IsKernelBacked(const EntData* e) {
  return e && (e->Header.Kind == EntKind::kSolid || e->Header.Kind == EntKind::kKernelSurface);
}

// A two-sided triangle whose normal has no component along the view
// direction.
void AddMeshTriangle(const Pt3D& direction, Pt3D p0, const Pt3D& p1, Pt3D p2, EntData* mesh,
                     DrawingViewBodies& out) {
  const Pt3D normal = Pt3DCross(p1 - p0, p2 - p0);
  // Swapping two corners reverses the winding, so the normal ends up facing against the view.
  // Looking along (0,0,-1), the corners (0,0,0), (1,0,0), (0,1,0) have the normal (0,0,1) and
  // stay; listed the other way round, they are swapped.
  if (Pt3DDot(normal, direction) > 0) std::swap(p0, p2);
  const DPt3D corners[3] = {DPt3D(float(p0.x), float(p0.y), float(p0.z)), DPt3D(float(p1.x), float(p1.y), float(p1.z)),
                            DPt3D(float(p2.x), float(p2.y), float(p2.z))};
  kern::BodyPtr triangle = MakeTriangleBody(corners);
  if (!triangle) return;
  for (const kern::Ref& face : kern::Faces(*triangle)) kern::SetSides(face, 2);
  // The plain pointers are taken before the move below, which empties the local one. The owner
  // entry goes in together with the body, so both lists grow by one.
  out.bodies.push_back(triangle.get());
  out.triangles.push_back(triangle.get());
  out.owned.push_back(std::move(triangle));
  gOwners.push_back(mesh);
}

void AddMesh(const Pt3D& direction, EntData* mesh, DrawingViewBodies& out) {
  MeshFacets facets;
  if (!GetMeshFacets(mesh, &facets) || !facets.vertices || !facets.facets) return;
  auto P = [&](int i) { return Pt3D(facets.vertices[i].x, facets.vertices[i].y, facets.vertices[i].z); };
  auto valid = [&](int i) { return i >= 0 && i < facets.vertexCount; };
  for (int f = 0; f < facets.facetCount; ++f) {
    const int* i = facets.facets[f];
    // A bad index among the first three corners skips the whole facet and the rest of the mesh
    // still goes in. A bad fourth corner costs only the second triangle.
    if (!valid(i[0]) || !valid(i[1]) || !valid(i[2])) continue;
    // Three corners on one line span no area and have no normal to turn towards the view, so they
    // are left out.
    if (!Pt3DCollinear(P(i[0]), P(i[1]), P(i[2]))) AddMeshTriangle(direction, P(i[0]), P(i[1]), P(i[2]), mesh, out);
    if (i[3] != -1 && valid(i[3]) && !Pt3DCollinear(P(i[2]), P(i[3]), P(i[0])))
      AddMeshTriangle(direction, P(i[2]), P(i[3]), P(i[0]), mesh, out);
  }
}

}  // namespace

namespace {

// Copies of the bodies of the entities (each once) and triangles of their
// meshes, with an owner entry for each.
void AddListedBodies(const Pt3D& direction, const std::vector<EntData*>& entities, DrawingViewBodies& out) {
  std::vector<EntData*> seen;
  for (EntData* e : entities) {
    if (!e) continue;
    if (e->Header.Kind == EntKind::kMesh) {
      AddMesh(direction, e, out);
      continue;
    }
    kern::Body* body = GetAcisEntity(e);
    // A feature solid shows in the colour of the solid it belongs to.
    EntData* feature = LinkedFeatureOwner(e);
    EntData* colourSource = feature ? SolidTopState(feature) : nullptr;
    // Without a linked owner the colour goes onto the entity's own body, before the copy is taken.
    // With one, only the copy is coloured, further down, and the feature's own body keeps its
    // colour.
    if (!colourSource && body) CopyEntityColorToBody(e, body);
    if (std::find(seen.begin(), seen.end(), e) != seen.end()) continue;
    seen.push_back(e);
    if (!IsKernelBacked(e) || !body || kern::KindOf(*body) != kern::BodyKind::Body) continue;
    kern::BodyPtr copy;
    // The placement is folded into the copy, so the entity's body keeps its own. An entity whose
    // copy or fold fails is passed over without a message.
    if (!kern::Copy(*body, copy).ok() || !kern::FoldTransform(*copy).ok()) continue;
    if (colourSource) CopyEntityColorToBody(colourSource, copy.get());
    out.bodies.push_back(copy.get());
    out.owned.push_back(std::move(copy));
    // The owner recorded for a feature solid is the top state of the solid it is linked to, not
    // the feature itself.
    gOwners.push_back(BodyOwnerEntity(e));
  }
}

// The solids and kernel surfaces among a group's members, and among the
// members of groups inside it; a group met again adds nothing.
void GatherGroupMembers(EntData* group, std::vector<EntData*>& groups, std::vector<EntData*>& members) {
  auto* g = dynamic_cast<GroupClass*>(group);
  if (!g || std::find(groups.begin(), groups.end(), group) != groups.end()) return;
  // Noted before its members are visited, so that groups containing each other end the recursion.
  groups.push_back(group);
  for (EntData* member : g->Members()) {
    if (!member || member->Header.Deleted) continue;
    if (member->Header.Kind == EntKind::kGroup)
      GatherGroupMembers(member, groups, members);
    else if (IsKernelBacked(member))
      members.push_back(member);
  }
}

}  // namespace

short CollectDrawingViewBodies(ViewClass* view, zolList* entities, DrawingViewBodies& out) {
  gOwners.clear();
  // Runs from the eye to the target and is not scaled to unit length; the mesh code uses only the
  // sign of its dot product. Without a view it looks straight down z.
  const Pt3D direction = view ? Pt3D(view->target.x - view->eye.x, view->target.y - view->eye.y,
                                     view->target.z - view->eye.z)
                              : Pt3D(0, 0, -1);
  if (!entities) {
    if (!gEntList) return 1;
    for (EntListElement* element = gEntList->Head(); element; element = element->Next()) {
      EntData* e = element->GetEnt();
      if (!IsKernelBacked(e) || !e->Header.Drawn || e->Header.Deleted || !e->IsVisible()) continue;
      // An out-of-date solid is rebuilt first; one that fails keeps the body
      // it has.
      if (e->Header.Kind == EntKind::kSolid) SolidEnsureBuilt(e);
      // Fetched after the rebuild, so that it is the body the rebuild left behind.
      kern::Body* body = GetAcisEntity(e);
      if (!body) continue;
      kern::FoldTransform(*body);
      // This is the entity's live body and not a copy, so the pointer is good only while the
      // entity keeps that body. Only the wires made below go into the owned list.
      out.bodies.push_back(body);
      if (e->Header.Kind == EntKind::kSolid)
        for (EntData* curve : SolidAttachedCurves(e))
          if (kern::BodyPtr wire = MakeEntityWireBody(curve)) {
            out.bodies.push_back(wire.get());
            out.owned.push_back(std::move(wire));
          }
    }
    return 1;
  }
  std::vector<EntData*> listed;
  for (int i = 0; i < entities->Count(); ++i) listed.push_back(static_cast<EntData*>(entities->Get(i)));
  AddListedBodies(direction, listed, out);
  // The solids and surfaces inside the listed groups come after, as one
  // list of their own.
  std::vector<EntData*> groups, members;
  for (EntData* e : listed)
    if (e && e->Header.Kind == EntKind::kGroup) GatherGroupMembers(e, groups, members);
  // A separate call keeps these bodies after all the directly listed ones; a member reached
  // through two groups is still copied once.
  if (!members.empty()) AddListedBodies(direction, members, out);
  return 1;
}

// Any entity that is not a linked feature solid, null included, answers itself.
EntData* BodyOwnerEntity(EntData* entity) {
  EntData* feature = LinkedFeatureOwner(entity);
  return feature ? SolidTopState(feature) : entity;
}

short FlattenCurveToViewPlane(EntData* curve, const ViewClass* view, EntData** out) {
  // Set first, so that every early return leaves the caller with the original curve. After a
  // result of 1, the same pointer means the curve was left alone or changed in place; a different
  // one is a new curve.
  if (out) *out = curve;
  if (!curve || !view) return 0;
  Pt3D d(view->target.x - view->eye.x, view->target.y - view->eye.y, view->target.z - view->eye.z);
  const double length = std::sqrt(Pt3DDot(d, d));
  if (!(length > 0)) return 0;
  d = Pt3D(d.x / length, d.y / length, d.z / length);
  // With a unit direction, 0.9999 is about 0.8 degrees off an axis. The direction (0,0,-1) leaves
  // the curve as it is, while (0.6,0,0.8) goes on to the projection.
  if (std::abs(d.x) <= kAxisAligned && std::abs(d.y) <= kAxisAligned && std::abs(d.z) <= kAxisAligned) return 1;
  if (curve->Header.Kind == EntKind::kLine) {
    if (!curve->Pts || curve->NumDefPts < 2) return 0;
    // A line is changed in place: both of its end points are moved onto the plane through the
    // origin, and no new entity is made.
    for (int i = 0; i < 2; ++i) Pt3DProjectToPlane(&curve->Pts[i], curve->Pts[i], d, Pt3D(0, 0, 0));
    return 1;
  }
  // Every other curve answers a new curve for its image: an exact one where
  // the image is a line or an ellipse, a fitted B-spline otherwise.
  const Pt3D origin(0, 0, 0);
  EntData* flat = nullptr;
  // A CurveClass projects itself; other curve kinds depend on the projection hook. With no hook
  // set, flat stays null and the result is 0.
  if (auto* own = dynamic_cast<CurveClass*>(curve))
    flat = own->ProjectToPlane(&origin, &d, 0);
  else if (CurveClass::IsCurve(curve) && CurveKernelHooksTable().project)
    flat = CurveKernelHooksTable().project(curve, origin, d, 0);
  if (!flat) return 0;
  // The flat curve stands in for the curve: same pen, layer and edge.
  CopyEntityData(curve, flat);
  auto* from = dynamic_cast<CurveClass*>(curve);
  auto* to = dynamic_cast<CurveClass*>(flat);
  if (from && to) to->edgeId = from->edgeId;
  if (out) *out = flat;
  return 1;
}

// Returns the shared list itself, so the next collection changes what the caller sees; copy it to
// keep it.
const std::vector<EntData*>& DrawingViewBodyOwners() { return gOwners; }

// A kernel failure gives a null body and no report, as in the variant by parameters below.
kern::BodyPtr MakeEdgeOnCurveBetweenPoints(const kern::Ref& edge, Pt3D start, Pt3D end) {
  kern::BodyPtr out;
  if (!kern::EdgeOnCurveBetweenPoints(edge, {start.x, start.y, start.z}, {end.x, end.y, end.z}, out).ok())
    return nullptr;
  return out;
}

kern::BodyPtr MakeEdgeOnCurveBetweenParams(const kern::Ref& edge, double t0, double t1) {
  kern::BodyPtr out;
  if (!kern::EdgeOnCurve(edge, t0, t1, out).ok()) return nullptr;
  return out;
}

namespace {

bool IsFullEllipse(const kern::Ref& edge) {
  if (kern::EdgeCurveKind(edge) != 2) return false;
  double first = 0, last = 0;
  if (!kern::EdgeParamRange(edge, first, last).ok()) return false;
  // The absolute value lets a range that runs backwards count too. A half ellipse spans about 3.14
  // and is refused.
  return std::abs(last - first) > kFullTurn;
}

}  // namespace

short IsFullEllipseEdge(const kern::Ref& edge, const kern::Ref& face) {
  // When a face is given, the edge argument is ignored and one full ellipse among the face's edges
  // is enough.
  if (!face.IsNull()) {
    if (kern::FaceSurfaceKind(face) != 2 || !face.owner) return 0;
    for (const kern::Ref& e : kern::FaceEdges(face))
      if (IsFullEllipse(e)) return 1;
    return 0;
  }
  if (edge.IsNull()) return 0;
  return IsFullEllipse(edge) ? 1 : 0;
}
