// Geometry through the entity-building interface: points of any entity, mesh
// faces, grids and extrusions, and the orientation of planar entities.
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

#include "base/IString.h"
#include "base/Log.h"
#include "cad_entities/core/ConstructionLayer.h"
#include "cad_entities/core/EntApi.h"
#include "cad_entities/core/EntClasses.h"
#include "cad_entities/core/EntTypeName.h"
#include "cad_entities/core/LightClass.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/MeshClass.h"
#include "display/view/View.h"
#include "math/Pt3DGeometry.h"
#include "math/XformBuilders.h"

namespace {

constexpr double kExtrusionSamples = 20.0;
constexpr std::uint32_t kTextKindUnavailable = 6251;

Pt3D UnitNormal(const Pt3D& a, const Pt3D& b, const Pt3D& c) {
  Pt3D n;
  Pt3DPlaneNormal(&n, a, b, c);
  return n;
}

// Points closer than 0.0001 count as one: x values 0 and 0.00005 match, 0 and 0.001 differ.
// NewFace, NewLine and NewLight all judge coincident points by this.
bool Differ(const Pt3D& a, const Pt3D& b) { return Pt3DDistance(a, b) >= 0.0001; }

// Common exit for a kind that has no class or builder: nulls the out entity, logs the kind's name
// and answers refused. Bad arguments are refused earlier without a log entry.
EntApiStatus Unavailable(int kind, EntData** out) {
  if (out) *out = nullptr;
  char name[64] = {};
  EntTypeName(kind, 0, name, static_cast<int>(sizeof name), 0);
  const LocalString format(kTextKindUnavailable);
  // The built-in English format is used when the language text is null or empty. Either format
  // receives the kind's name as its one argument.
  const char* text = format.c_str() && *format.c_str() ? format.c_str() : "%s: this kind of entity cannot be built yet.";
  char message[256];
  std::snprintf(message, sizeof message, text, name);
  Log::Warning(message);
  return EntApi::kRefused;
}

// The function pointers start null and stay so until the setters below run. Each constructor that
// uses one tests it first and answers Unavailable when it is missing. Null is a constant initial
// value, so a setter called during another file's start-up is not undone later.
EntApiEllipseBuilders gEllipseBuilders;
EntApiBSplineBuilders gBSplineBuilders;
EntApiPolygonBuilders gPolygonBuilders;

bool Finite(const Pt3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

void SetEntApiEllipseBuilders(const EntApiEllipseBuilders& builders) { gEllipseBuilders = builders; }
void SetEntApiBSplineBuilders(const EntApiBSplineBuilders& builders) { gBSplineBuilders = builders; }
void SetEntApiPolygonBuilders(const EntApiPolygonBuilders& builders) { gPolygonBuilders = builders; }

namespace EntApi {

EntApiStatus SetPoint(const Pt3D* position, EntData* entity) {
  if (!position || !entity) return kRefused;
  entity->AssignPoints(position, 1);
  entity->Regenerate();
  return kDone;
}

EntApiStatus GetPoint(EntData* entity, Pt3D* out) {
  if (!out) return kRefused;
  // On refusal the caller's point is zeroed, so it does not keep a stale position.
  if (!entity || !entity->Pts || entity->NumDefPts < 1) {
    *out = Pt3D{};
    return kRefused;
  }
  *out = entity->Pts[0];
  return kDone;
}

EntApiStatus SetEndPoints(const Pt3D* start, const Pt3D* end, EntData* entity) {
  if (!start || !end || !entity) return kRefused;
  const Pt3D pts[2] = {*start, *end};
  entity->AssignPoints(pts, 2);
  entity->Regenerate();
  return kDone;
}

EntApiStatus GetEndPoints(EntData* entity, Pt3D* start, Pt3D* end) {
  // Needs two defining points and reads the pair SetEndPoints stores. Either output may be null;
  // on refusal those given are zeroed.
  const bool ok = entity && entity->Pts && entity->NumDefPts >= 2;
  if (start) *start = ok ? entity->Pts[0] : Pt3D{};
  if (end) *end = ok ? entity->Pts[1] : Pt3D{};
  return ok ? kDone : kRefused;
}

EntApiStatus SetPoints(const Pt3D* points, int count, EntData* entity) {
  if (!points || count <= 0 || !entity) return kRefused;
  entity->AssignPoints(points, count);
  entity->Regenerate();
  return kDone;
}

// The count is set even for a null entity, to 0. An entity without points still answers done, with
// firstPoint left as it was, so callers should look at the count before using the point.
EntApiStatus GetPoints(EntData* entity, Pt3D* firstPoint, int* count) {
  if (count) *count = entity ? entity->GetNumDefPoints() : 0;
  if (!entity) return kRefused;
  if (firstPoint && entity->Pts && entity->NumDefPts > 0) *firstPoint = entity->Pts[0];
  return kDone;
}

EntApiStatus GetQuad(EntData* entity, Pt3D* corners, int* count) {
  if (!entity || !corners || !count || entity->Header.SubType != kQuadSubtype) return kRefused;
  *count = entity->GetNumDefPoints();
  // The count has already been handed out here, so a caller refused for, say, six points still
  // learns the number; the corners remain unwritten.
  if (*count != 4 || !entity->Pts || entity->NumDefPts < 4) return kRefused;
  for (int i = 0; i < 4; ++i) corners[i] = entity->Pts[i];
  return kDone;
}

EntApiStatus NewFace(const Pt3D* p1, const Pt3D* p2, const Pt3D* p3, const Pt3D* p4, EntData** out) {
  if (out) *out = nullptr;
  if (!p1 || !p2 || !p3 || !p4 || !out) return kRefused;
  Pt3D n;
  // Picks three corners whose neighbours do not coincide, because two equal points span no plane.
  // If P1 equals P2 the normal comes from P2, P3, P4; if P2 equals P3 it comes from P3, P4, P1.
  if (Differ(*p2, *p3) && Differ(*p1, *p2))
    n = UnitNormal(*p1, *p2, *p3);
  else if (Differ(*p2, *p3) && Differ(*p3, *p4))
    n = UnitNormal(*p2, *p3, *p4);
  else
    n = UnitNormal(*p3, *p4, *p1);
  // Catches corners that lie on one line or in one point and so give no usable normal. With P4 on
  // P1, as in (0,0,0), (1,0,0), (1,1,0), (0,0,0), the first branch supplies the normal and the
  // mesh is made with three corners.
  if (n.Length() <= 0.0001) return kRefused;
  const Pt3D corners[4] = {*p1, *p2, *p3, *p4};
  *out = new (std::nothrow) MeshClass(corners, Differ(*p4, *p1) ? 4 : 3, n);
  return *out ? kDone : kRefused;
}

EntApiStatus NewExtrudedMesh(EntData* profile, const Pt3D* vector, EntData** out) {
  if (out) *out = nullptr;
  if (!profile || !vector || !out) return kRefused;
  if (vector->Length() <= 0) return kRefused;
  auto* mesh = new (std::nothrow) MeshClass;
  if (!mesh) return kRefused;
  // The vector, subtype, profile link and sample count are all in place before BuildExtrusion is
  // called on the mesh.
  mesh->Data.ExtrudeVector = *vector;
  mesh->Header.SetSubType(MeshSubtype::kExtrusion);
  LINK_AddLink(profile, mesh, LINK_MESH_PROFILE, 0, 1);
  mesh->Data.SampleCount = kExtrusionSamples;
  MeshClass::BuildExtrusion(mesh, profile);
  *out = mesh;
  return kDone;
}

EntApiStatus NewMeshGrid(const Pt3D* points, int count, int rows, int columns, std::int16_t closedRows,
                         std::int16_t closedColumns, EntData** out) {
  if (out) *out = nullptr;
  // The product is taken in 64 bits, so large row and column counts cannot overflow into a value
  // that happens to equal count.
  if (!points || !out || rows < 2 || columns < 2 || static_cast<long long>(rows) * columns != count) return kRefused;
  auto mesh = std::make_unique<MeshClass>();
  mesh->AssignPoints(points, count);
  mesh->SetVertices(points, count);
  // One flat normal serves the whole grid, taken from the first cell: in a grid of 3 rows and 4
  // columns, from points 0, 1 and 5. Every face corner therefore refers to normal 0.
  const Pt3D normal = UnitNormal(points[0], points[1], points[columns + 1 < count ? columns + 1 : count - 1]);
  mesh->SetNormals(&normal, 1);
  // Closing the rows adds one more band of faces. With 3 rows, j = 2 then wraps to next = 0, and
  // with 4 columns its first face is 8, 9, 1, 0.
  const int looped = closedRows ? rows : rows - 1;
  std::vector<MeshFace> faces;
  try {
    // Room for the largest case: columns - 1 faces in each band and one more when the columns are
    // closed.
    faces.reserve(static_cast<std::size_t>(looped) * static_cast<std::size_t>(columns));
    for (int j = 0; j < looped; ++j) {
      const int next = (j + 1) % rows;
      auto add = [&](int a, int b, int c, int d) {
        MeshFace face;
        face.vertex[0] = a;
        face.vertex[1] = b;
        face.vertex[2] = c;
        face.vertex[3] = d;
        for (int& n : face.normal) n = 0;
        faces.push_back(face);
      };
      for (int k = 0; k + 1 < columns; ++k)
        add(columns * j + k, columns * j + k + 1, columns * next + k + 1, columns * next + k);
      // Joins the last column to the first within the band: with 4 columns, band 0 gets the face
      // 0, 3, 7, 4.
      if (closedColumns)
        add(columns * j, columns * j + columns - 1, columns * next + columns - 1, columns * next);
    }
  } catch (const std::bad_alloc&) {
    faces.clear();
  }
  if (!faces.empty()) mesh->SetFaces(faces.data(), static_cast<int>(faces.size()));
  mesh->Regenerate();
  *out = mesh.release();
  return kDone;
}

// There is no count to check against, so the caller must supply rows x columns points. Unlike
// NewMeshGrid, this computes one normal for each point.
EntApiStatus NewSmoothMeshGrid(const Pt3D* points, int rows, int columns, EntData** out) {
  if (out) *out = nullptr;
  if (!points || !out || rows < 2 || columns < 2) return kRefused;
  const auto at = [&](int i, int j) -> const Pt3D& { return points[columns * i + j]; };
  std::vector<Pt3D> normals(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      Pt3D& n = normals[static_cast<std::size_t>(columns * i + j)];
      // A normal needs two neighbours, and the last row and column lack one side. Their cases look
      // back instead and order the three points so that, on a flat grid, all normals point to the
      // same side as the inner ones.
      if (i < rows - 1 && j < columns - 1)
        n = UnitNormal(at(i, j), at(i, j + 1), at(i + 1, j));
      else if (i < rows - 1)
        n = UnitNormal(at(i, columns - 1), at(i + 1, columns - 2), at(i, columns - 2));
      else if (j < columns - 1)
        n = UnitNormal(at(rows - 1, j), at(rows - 2, j), at(rows - 1, j + 1));
      else
        n = UnitNormal(at(rows - 1, columns - 1), at(rows - 1, columns - 2), at(rows - 2, columns - 1));
    }
  }
  auto* mesh = new (std::nothrow) MeshClass;
  if (!mesh) return kRefused;
  // BuildGrid is given cells, not points: 4 rows of 5 points make 3 by 4 cells.
  MeshClass::BuildGrid(mesh, rows - 1, columns - 1, points, normals.data(), 1, true);
  mesh->Regenerate();
  *out = mesh;
  return kDone;
}

// Both frames have their origin at the world origin, so the entity turns about that point and not
// about its own centre; one drawn elsewhere swings to a new place.
EntApiStatus OrientToNormal(EntData* entity, const Pt3D* normal) {
  if (!entity || !normal) return kRefused;
  Pt3D n = normal->Normalized();
  if (n.Length() <= 0) return kRefused;
  Pt3D x, y;
  Pt3DAxesFromDirection(n, &x, &y);
  const Pt3D world[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const Pt3D plane[3] = {x, y, n};
  XformRequest request;
  request.mode = kXformAllPoints;
  Xform3DAlignFrames(Pt3D{}, world, Pt3D{}, plane, &request.xform);
  entity->Transform(request);
  return kDone;
}

EntApiStatus NewPoint(const Pt3D* position, EntData** out) {
  // A position this far out is refused before anything else, and the out
  // pointer is left as it was.
  if (position && std::fabs(position->x) + std::fabs(position->y) + std::fabs(position->z) >= 1e9) return kRefused;
  if (out) *out = nullptr;
  if (!position || !out) return kRefused;
  std::unique_ptr<EntData> point(NewEntityOfKind(EntKind::kPoint));
  if (!point) return Unavailable(EntKind::kPoint, out);
  point->AssignPoints(position, 1);
  // A count other than 1 means the position was not stored; the unique_ptr then frees the entity
  // and out stays null.
  if (point->NumDefPts != 1) return kRefused;
  point->Regenerate();
  *out = point.release();
  return kDone;
}
EntApiStatus NewLine(const Pt3D* points, int count, EntData** out) {
  if (out) *out = nullptr;
  // The count is kept as a 16-bit value; a line of no length is refused.
  if (!points || !out || count < 2 || count > 32767) return kRefused;
  bool spans = false;
  // Only one point has to lie away from the first, so a closed path such as (0,0,0), (5,0,0),
  // (0,0,0) is accepted, while points that all coincide are refused.
  for (int i = 1; i < count && !spans; ++i) spans = Differ(points[0], points[i]);
  if (!spans) return kRefused;
  std::unique_ptr<EntData> line(NewEntityOfKind(EntKind::kLine));
  if (!line) return Unavailable(EntKind::kLine, out);
  line->AssignPoints(points, count);
  if (line->NumDefPts != count) return kRefused;
  line->Regenerate();
  *out = line.release();
  return kDone;
}
EntApiStatus NewLineFromPoints(const Pt3D* points, int count, EntData** out) { return NewLine(points, count, out); }
EntApiStatus NewLineTwoPoints(const Pt3D* start, const Pt3D* end, EntData** out) {
  // Passing no points lets NewLine null the out pointer and refuse, as it does for any bad input.
  if (!start || !end) return NewLine(nullptr, 0, out);
  const Pt3D points[2] = {*start, *end};
  return NewLine(points, 2, out);
}
EntApiStatus NewConstructionLine(const Pt3D* a, const Pt3D* b, EntData** out) {
  if (out) *out = nullptr;
  if (!a || !b || !out) return kRefused;
  // Twice the view's width beyond either point, so the line crosses the
  // view wherever it is panned to.
  const double reach = 2 * (gCurView ? std::fabs(gCurView->ModelWindowWidth()) : 0.0);
  const Pt3D along = *b - *a;
  const double length = along.Length();
  // With a view 100 wide, a at x = 0 and b at x = 10, reach is 200 and v is 200 along x, so the
  // line runs from -200 to 210. Without a view the reach is 0 and the line ends at a and b
  // themselves; coincident points are then refused by NewLine.
  const Pt3D v = length > 0 ? (reach / length) * along : Pt3D{0, 0, reach};
  const Pt3D ends[2] = {*a - v, *b + v};
  const EntApiStatus made = NewLine(ends, 2, out);
  if (made != kDone) return made;
  // NewLine has already regenerated the line, but before its layer was set, so it is regenerated
  // once more afterwards.
  SetConstructionLayer(*out);
  (*out)->Regenerate();
  return kDone;
}
namespace {

// A circle of the registered class from its subtype and defining points, in
// the XY plane; unavailable while circles have no class.
EntApiStatus NewCircleFromPoints(std::uint8_t subType, const Pt3D* points, int count, EntData** out) {
  std::unique_ptr<EntData> circle(NewEntityOfKind(EntKind::kCircle));
  if (!circle) return Unavailable(EntKind::kCircle, out);
  // The subtype determines what the points mean: the callers pass centre and rim point for 2, and
  // centre, start and end for 9. It is set before Regenerate works on them.
  circle->Header.SetSubType(subType);
  circle->AssignPoints(points, count);
  if (circle->NumDefPts != count || !circle->Regenerate()) return kRefused;
  *out = circle.release();
  return kDone;
}

// Both bounds are exclusive. A NaN fails the comparisons and is refused along with zero, negative
// and infinite radii.
bool RadiusInRange(double radius) { return radius > 1e-14 && radius < 1e16; }

}  // namespace

EntApiStatus NewCircleCenterRadius(const Pt3D* centre, double radius, EntData** out) {
  if (out) *out = nullptr;
  if (!centre || !out || !RadiusInRange(radius)) return kRefused;
  // The second point fixes the radius along +x: centre (1, 2, 0) and radius 3 give (4, 2, 0).
  const Pt3D points[2] = {*centre, *centre + Pt3D{radius, 0, 0}};
  return NewCircleFromPoints(2, points, 2, out);
}
EntApiStatus NewCircleWithNormal(const Pt3D* centre, double radius, const Pt3D* normal, EntData** out) {
  if (out) *out = nullptr;
  if (!centre || !normal || !out || !RadiusInRange(radius) || normal->Length() <= 0) return kRefused;
  // Made about the origin in the XY plane, then turned into the normal's
  // plane and moved onto the centre.
  const Pt3D origin{0, 0, 0};
  // OrientToNormal turns about the world origin, so the circle must be centred there first;
  // turning it after the move would carry its centre away.
  const EntApiStatus made = NewCircleCenterRadius(&origin, radius, out);
  if (made != kDone) return made;
  OrientToNormal(*out, normal);
  XformRequest move;
  move.xform.Translate(centre->x, centre->y, centre->z);
  (*out)->Transform(move);
  return kDone;
}
EntApiStatus NewArc(const Pt3D* centre, double radius, double start, double end, EntData** out) {
  if (out) *out = nullptr;
  if (!centre || !out || !RadiusInRange(radius) || !std::isfinite(start) || !std::isfinite(end)) return kRefused;
  // The angles come in radians.
  const Pt3D points[3] = {*centre, *centre + Pt3D{radius * std::cos(start), radius * std::sin(start), 0},
                          *centre + Pt3D{radius * std::cos(end), radius * std::sin(end), 0}};
  return NewCircleFromPoints(9, points, 3, out);
}
EntApiStatus NewEllipse(std::int16_t arc, const Pt3D* first, const Pt3D* second, double start, double end,
                        Pt3D xAxis, Pt3D yAxis, EntData** out) {
  if (out) *out = nullptr;
  if (!first || !second || !out) return kRefused;
  if (!gEllipseBuilders.fromCorners) return Unavailable(EntKind::kEllipse, out);
  // Only when both angles are exactly 0 does the end become 360, which asks the builder for the
  // whole ellipse instead of an empty arc.
  if (start == 0 && end == 0) end = 360;
  *out = gEllipseBuilders.fromCorners(arc, *first, *second, start, end, xAxis, yAxis);
  return *out ? kDone : kRefused;
}
EntApiStatus NewEllipseFromAxis(const Pt3D* centre, const Pt3D* axisEnd, double d1, double d2, double d3,
                                EntData** out) {
  if (out) *out = nullptr;
  if (!centre || !axisEnd || !out) return kRefused;
  // The ratio and angles go to the builder as given; the 0 and 0 rule of NewEllipse is not applied
  // here.
  if (!gEllipseBuilders.fromAxis) return Unavailable(EntKind::kEllipse, out);
  *out = gEllipseBuilders.fromAxis(*centre, *axisEnd, d1, d2, d3);
  return *out ? kDone : kRefused;
}
EntApiStatus NewBSplineFromPoints(std::uint8_t subtype, const Pt3D* points, int count, EntData** out) {
  if (out) *out = nullptr;
  // Through points (1), Bezier chains (2) and control points (3); the
  // quintic form needs a slope for every point and is not made here.
  if (!points || !out || subtype < 1 || subtype > 3 || count < 2 || count > 32765) return kRefused;
  for (int i = 0; i < count; ++i)
    if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y) || !std::isfinite(points[i].z)) return kRefused;
  std::unique_ptr<EntData> curve(NewEntityOfKind(EntKind::kBSpline));
  if (!curve) return Unavailable(EntKind::kBSpline, out);
  curve->Header.SetSubType(subtype);
  // The other forms end with their two slope slots, which the curve fills.
  std::vector<Pt3D> all(points, points + count);
  // Five points of subtype 1 or 2 become seven. The limit of 32765 leaves room for these two
  // within the largest 16-bit count, 32767.
  if (subtype != 3) all.insert(all.end(), {points[0], points[count - 1]});
  curve->AssignPoints(all.data(), static_cast<int>(all.size()));
  // Covers both points that were not stored and a curve that cannot be made; either way the entity
  // is freed and out stays null.
  if (curve->NumDefPts != static_cast<int>(all.size()) || !curve->Regenerate()) return kRefused;
  *out = curve.release();
  return kDone;
}
EntApiStatus NewBSplineWithSlopes(const Pt3D* points, int count, const Pt3D* start, const Pt3D* end,
                                  EntData** out) {
  if (out) *out = nullptr;
  if (!points || !start || !end || !out || count < 2 || count > 32765) return kRefused;
  for (int i = 0; i < count; ++i)
    if (!Finite(points[i])) return kRefused;
  // A zero vector passes this test on purpose of the builder's rule that it leaves that end's
  // slope automatic.
  if (!Finite(*start) || !Finite(*end)) return kRefused;
  if (!gBSplineBuilders.withSlopes) return Unavailable(EntKind::kBSpline, out);
  *out = gBSplineBuilders.withSlopes(points, count, *start, *end);
  return *out ? kDone : kRefused;
}
EntApiStatus NewBSpline(const Pt3D* points, int count, EntData** out) {
  return NewBSplineFromPoints(1, points, count, out);
}
EntApiStatus NewPolygon(const Pt3D* points, int count, EntData** out) {
  if (out) *out = nullptr;
  if (!points || !out || count < 3 || count > 32767) return kRefused;
  for (int i = 0; i < count; ++i)
    if (!Finite(points[i])) return kRefused;
  // Tested after the arguments, so the missing-class warning appears only for input that would
  // otherwise be built.
  if (!gPolygonBuilders.throughPoints) return Unavailable(EntKind::kPolygon, out);
  *out = gPolygonBuilders.throughPoints(points, count);
  return *out ? kDone : kRefused;
}
// The text is handed over with its one point set and without a Regenerate call, unlike NewPoint.
EntApiStatus NewText(const Pt3D* position, EntData** out) {
  if (out) *out = nullptr;
  if (!position || !out) return kRefused;
  std::unique_ptr<EntData> text(NewEntityOfKind(EntKind::kText));
  if (!text) return Unavailable(EntKind::kText, out);
  text->AssignPoints(position, 1);
  if (text->NumDefPts != 1) return kRefused;
  *out = text.release();
  return kDone;
}
EntApiStatus NewLight(const Pt3D* position, const Pt3D* target, std::uint8_t kind, double red, double green,
                      double blue, double intensity, std::int32_t value1, std::int32_t value2, EntData** out) {
  if (out) *out = nullptr;
  // Written as a negated comparison so that a NaN intensity is refused too; the colour test below
  // does the same.
  if (!position || !target || !out || !IsLightKind(kind) || !(intensity >= 0) || !std::isfinite(intensity))
    return kRefused;
  for (double c : {red, green, blue})
    if (!(c >= 0 && c <= 1)) return kRefused;
  // A distant or spot light shines along the line to its target.
  const bool aimed = kind == LightKind::kDistant || kind == LightKind::kSpot;
  // With both points in one place there is no direction to shine along. Other kinds may have the
  // target on the position.
  if (aimed && !Differ(*position, *target)) return kRefused;
  auto* light = new (std::nothrow) LightClass(kind, *position, *target - *position, intensity);
  if (!light) return kRefused;
  // The line that stores the target writes Pts[1], so a light without its two points must be given
  // up before that.
  if (light->NumDefPts != 2) {
    delete light;
    return kRefused;
  }
  // The target stays where the caller put it, not only its direction.
  if (Differ(*position, *target)) light->Pts[1] = *target;
  light->Block.AuxValue = value1;
  light->Block.AuxCount = value2;
  RGBColor colour;
  colour.SetFromDoubles(red, green, blue);
  light->SetColor(colour);
  *out = light;
  return kDone;
}

}  // namespace EntApi
