// Polylines become groups of their segments (lines and bulge arcs), 3D
// polylines one multi-point line. Planar polylines hold their vertices in
// object coordinates: they are brought to world coordinates here.
#include <algorithm>
#include <vector>

#include "base/msglog.h"
#include "base/zolList.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntData.h"
#include "drafting/EntApiSymbols.h"
#include "files/DxfCurveDumpers.h"
#include "files/DxfPolylineShape.h"
#include "files/DxfProperties.h"
#include "math/pt3d.h"

namespace {

constexpr const char* kDxfPolylineDumpersModule = "modeling/files/ExProtocolExtension";
// Vertices of spline frames are the control polygon, not the curve.
constexpr int kSplineFrameVertex = 16;
// The most points one multi-point line holds.
constexpr std::size_t kMostLinePoints = 32767;

Pt3D DxfPolylineDumpersToPt(const OdGePoint3d& p) { return Pt3D(p.x, p.y, p.z); }

bool DxfPolylineDumpersSame(const Pt3D& a, const Pt3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

std::vector<OdDbPolylineVertex> CurveVertices(std::vector<OdDbPolylineVertex> vertices) {
  std::erase_if(vertices, [](const OdDbPolylineVertex& v) { return (v.flags & kSplineFrameVertex) != 0; });
  return vertices;
}

// Links the pieces into a group, each appended to the target; the group
// is returned (a lone piece itself, unless always). Without a group every
// piece but the last goes to the target and the last is returned, so that
// none is lost.
EntData* GroupPieces(const OdDbEntity& source, std::vector<EntData*> pieces, zolList* target,
                     DumperContext& context, bool always = false) {
  if (pieces.empty()) return nullptr;
  if (pieces.size() == 1 && !always) return pieces.front();
  EntData* group = nullptr;
  if (EntApi::NewGroup(nullptr, &group) != EntApi::kDone || !group) {
    AssertFailed("Cannot create a group object", kDxfPolylineDumpersModule, __LINE__);
    group = nullptr;
  }
  if (!group) {
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) EntApi::AddToList(target, pieces[i]);
    return pieces.back();
  }
  // The pieces already have the source's colour: the group takes it before
  // it holds them, so that it does not give it to each once more.
  ApplyEntityProperties(source, *context.database, group, &context.pens);
  if (EntApi::LinkMembersToParent(pieces, group) != EntApi::kDone)
    AssertFailed("Error in adding an element in group", kDxfPolylineDumpersModule, __LINE__);
  for (EntData* piece : pieces) EntApi::AddToList(target, piece);
  return group;
}

// The segments of a planar polyline: vertex points in the object
// coordinates of the normal, each segment a line or the arc of the bulge
// of its first vertex. They make a group, even a segment alone, which
// keeps the polyline's shape and widths so that it goes out as one again.
// The caller has refused a source with an unsound real.
EntData* PlanarPolyline(const OdDbEntity& source, const std::vector<OdDbPolylineVertex>& vertices, bool closed,
                        const Pt3D& normal, bool widths, zolList* target, DumperContext& context) {
  if (!(Pt3DDot(normal, normal) > 0) || vertices.size() < 2) return RefuseEntity(source, context);
  const ObjectFrame frame(normal);
  std::vector<Pt3D> world;
  world.reserve(vertices.size());
  for (const OdDbPolylineVertex& v : vertices) world.push_back(frame.ToWorld(DxfPolylineDumpersToPt(v.point)));
  SourcePen pen(source, *context.database, &context.pens);
  const std::size_t segments = closed ? vertices.size() : vertices.size() - 1;
  std::vector<EntData*> pieces;
  pieces.reserve(segments);
  DxfPolylineShape shape;
  shape.closed = closed;
  shape.normal = normal;
  for (std::size_t i = 0; i < segments; ++i) {
    const Pt3D& a = world[i];
    const Pt3D& b = world[(i + 1) % world.size()];
    // A segment of no length draws nothing.
    if (DxfPolylineDumpersSame(a, b)) continue;
    EntData* piece = nullptr;
    if (vertices[i].bulge != 0) piece = BulgeArc(vertices[i].bulge, a, b, normal);
    if (!piece && EntApi::NewLineTwoPoints(&a, &b, &piece) != EntApi::kDone) piece = nullptr;
    if (!piece) continue;
    pen.Apply(piece);
    // Widths are not drawn; such a polyline draws with the thin pen.
    if (widths) piece->Header.Pen.SetWeight(1.0f);
    pieces.push_back(piece);
    shape.chords += Pt3DDistance(a, b);
    shape.widths.emplace_back(std::max(0.0, vertices[i].startWidth), std::max(0.0, vertices[i].endWidth));
  }
  if (pieces.empty()) return RefuseEntity(source, context);
  if (!closed) shape.widths.emplace_back(std::max(0.0, vertices.back().startWidth), std::max(0.0, vertices.back().endWidth));
  EntData* group = GroupPieces(source, std::move(pieces), target, context, true);
  if (group && group->Header.IsType(EntKind::kGroup)) KeepDxfPolylineShape(group, shape);
  return group;
}

}  // namespace

EntData* OdDbPolyline_Dumper::convert(const OdDbEntity* entity, zolList* target, DumperContext& context) const {
  const OdDbPolyline* polyline = OdDbSafeCast<OdDbPolyline>(entity);
  std::vector<OdDbPolylineVertex> vertices;
  bool widths = false;
  // Each real is read once, for the soundness check and the vertices.
  if (!polyline->readVertices(vertices, widths, RealIsSound)) return RefuseEntity(*entity, context);
  return PlanarPolyline(*entity, vertices, polyline->isClosed(), DxfPolylineDumpersToPt(polyline->normal()), widths,
                        target, context);
}

EntData* OdDb2dPolyline_Dumper::convert(const OdDbEntity* entity, zolList* target, DumperContext& context) const {
  const OdDb2dPolyline* polyline = OdDbSafeCast<OdDb2dPolyline>(entity);
  std::vector<OdDbPolylineVertex> vertices = CurveVertices(polyline->vertices());
  const double elevation = polyline->elevation();
  for (OdDbPolylineVertex& v : vertices) v.point.z = elevation;
  if (!RealsAreSound(*entity)) return RefuseEntity(*entity, context);
  for (const auto& sub : entity->subEntities())
    if (!RealsAreSound(*sub)) return RefuseEntity(*entity, context);
  return PlanarPolyline(*entity, vertices, polyline->isClosed(), DxfPolylineDumpersToPt(polyline->normal()), false,
                        target, context);
}

EntData* OdDb3dPolyline_Dumper::convert(const OdDbEntity* entity, zolList* target, DumperContext& context) const {
  const OdDb3dPolyline* polyline = OdDbSafeCast<OdDb3dPolyline>(entity);
  for (const auto& sub : entity->subEntities())
    if (!RealsAreSound(*sub)) return RefuseEntity(*entity, context);
  std::vector<Pt3D> points;
  for (const OdDbPolylineVertex& v : CurveVertices(polyline->vertices()))
    if (points.empty() || !DxfPolylineDumpersSame(points.back(), DxfPolylineDumpersToPt(v.point)))
      points.push_back(DxfPolylineDumpersToPt(v.point));
  if (polyline->isClosed() && points.size() > 2 && !DxfPolylineDumpersSame(points.front(), points.back()))
    points.push_back(points.front());
  if (points.size() < 2) return RefuseEntity(*entity, context);
  // One multi-point line, or a group of lines that share their ends when
  // one line cannot hold every point.
  std::vector<EntData*> pieces;
  for (std::size_t first = 0; first + 1 < points.size(); first += kMostLinePoints - 1) {
    const std::size_t count = std::min(kMostLinePoints, points.size() - first);
    EntData* piece = nullptr;
    if (EntApi::NewLine(points.data() + first, static_cast<int>(count), &piece) != EntApi::kDone || !piece) continue;
    ApplyEntityProperties(*entity, *context.database, piece, &context.pens);
    pieces.push_back(piece);
  }
  if (pieces.empty()) return RefuseEntity(*entity, context);
  return GroupPieces(*entity, std::move(pieces), target, context);
}
