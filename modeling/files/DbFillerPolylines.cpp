// The DXF export of groups made of a drawing's planar polyline: one
// polyline again, with its arcs and widths, while its segments still chain
// end to end in one plane in one style.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "base/msglog.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "files/DbFiller.h"
#include "files/DxfPolylineShape.h"

namespace {

struct Segment {
  Pt3D start, end;
  // Arcs only: the sweep in degrees about the normal.
  const CircleClass* arc = nullptr;
  double sweep = 0;
  Pt3D normal;
};

std::optional<Segment> SegmentOf(EntData* member) {
  Segment s;
  if (member->Header.Kind == EntKind::kLine && member->NumDefPts == 2) {
    s.start = member->Pts[0];
    s.end = member->Pts[1];
    return s;
  }
  auto* arc = dynamic_cast<CircleClass*>(member);
  if (!arc || arc->IsFull() || !(arc->GetRadius() > 0)) return std::nullopt;
  if (arc->Evaluate(0, 0.0, &s.start, nullptr) != 1 || arc->Evaluate(0, 1.0, &s.end, nullptr) != 1) return std::nullopt;
  arc->GetNormal(&s.normal);
  if (!(s.normal.Length() > 0)) return std::nullopt;
  s.normal = s.normal.Normalized();
  s.arc = arc;
  s.sweep = arc->GetAngle();
  return s;
}

bool SameStyle(const DxfEntityStyle& a, const DxfEntityStyle& b) {
  return a.layer == b.layer && a.linetype == b.linetype && a.hasColor == b.hasColor && (!a.hasColor || a.rgb == b.rgb) &&
         a.lineWeight == b.lineWeight;
}

// The plane's normal: the one the polyline had, its arcs', the world's z or
// the one its vertices turn about, the first in which every vertex lies
// and about which every arc turns.
std::optional<Pt3D> PlaneNormal(const std::vector<Pt3D>& points, const std::vector<Segment>& segments,
                                const Pt3D& kept) {
  double size = 1;
  for (const Pt3D& p : points) size = std::max({size, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
  std::vector<Pt3D> candidates{kept};
  for (const Segment& s : segments)
    if (s.arc) {
      candidates.push_back(s.normal);
      break;
    }
  candidates.push_back({0, 0, 1});
  Pt3D newell{0, 0, 0};
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Pt3D& a = points[i];
    const Pt3D& b = points[(i + 1) % points.size()];
    newell = newell + Pt3D{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
  }
  candidates.push_back(newell);
  for (Pt3D n : candidates) {
    if (!(n.Length() > 0)) continue;
    n = n.Normalized();
    const double level = Pt3DDot(points.front(), n);
    const bool flat = std::all_of(points.begin(), points.end(),
                                  [&](const Pt3D& p) { return std::fabs(Pt3DDot(p, n) - level) <= 1e-10 * size; });
    const bool turns = std::all_of(segments.begin(), segments.end(), [&](const Segment& s) {
      return !s.arc || std::fabs(std::fabs(Pt3DDot(s.normal, n)) - 1) <= 1e-9;
    });
    if (flat && turns) return n;
  }
  return std::nullopt;
}

}  // namespace

bool DbFiller::PlanarPolylineOf(EntData* group, PlanarPolyline& out) {
  const std::optional<DxfPolylineShape> shape = DxfPolylineShapeOf(group);
  auto* g = dynamic_cast<GroupClass*>(group);
  if (!shape || !g) return false;
  const std::vector<EntData*> members = g->LiveMembers();
  if (members.empty()) return false;
  std::vector<Segment> segments;
  const DxfEntityStyle style = SetCommonProperties(members.front());
  for (EntData* member : members) {
    std::optional<Segment> s = SegmentOf(member);
    if (!s || !SameStyle(SetCommonProperties(member), style)) return false;
    segments.push_back(*s);
  }
  double size = 1;
  for (const Segment& s : segments)
    for (const Pt3D& p : {s.start, s.end}) size = std::max({size, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
  const double tolerance = 1e-9 * size;
  for (std::size_t i = 1; i < segments.size(); ++i)
    if (Pt3DDistance(segments[i - 1].end, segments[i].start) > tolerance) return false;
  const bool closed = shape->closed && segments.size() > 1 &&
                      Pt3DDistance(segments.back().end, segments.front().start) <= tolerance;
  // The vertices: a line's ends where a line meets the vertex, an arc's
  // otherwise.
  std::vector<Pt3D> points;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const Segment* before = i > 0 ? &segments[i - 1] : closed ? &segments.back() : nullptr;
    points.push_back(!segments[i].arc || !before || before->arc ? segments[i].start : before->end);
  }
  if (!closed) points.push_back(segments.back().end);
  const std::optional<Pt3D> normal = PlaneNormal(points, segments, shape->normal);
  if (!normal) return false;
  // The widths scale with the chords: against the file's lengths they
  // were taken in, and against the scales the group took since.
  double chords = 0;
  for (const Segment& s : segments) chords += Pt3DDistance(s.start, s.end);
  const std::size_t pairs = segments.size() + (closed ? 0 : 1);
  const bool widths = shape->widths.size() == pairs && shape->chords > 0;
  const double scale = widths ? chords / shape->chords * unitFactor_ : 0;
  if (!widths && std::any_of(shape->widths.begin(), shape->widths.end(),
                             [](const auto& w) { return w.first != 0 || w.second != 0; }))
    LOGGER_Write("group " + std::to_string(group->Header.EntityId) +
                 ": the polyline's segments changed since it was read; its widths are not written.\n");
  std::vector<DxfPolylineVertex> vertices;
  for (std::size_t i = 0; i < points.size(); ++i) {
    DxfPolylineVertex v;
    v.point = {points[i].x * unitFactor_, points[i].y * unitFactor_, points[i].z * unitFactor_};
    if (i < segments.size() && segments[i].arc) {
      const double sweep = Pt3DDot(segments[i].normal, *normal) > 0 ? segments[i].sweep : -segments[i].sweep;
      v.bulge = std::tan(sweep * std::numbers::pi / 180.0 / 4.0);
    }
    if (widths) {
      v.startWidth = shape->widths[i].first * scale;
      v.endWidth = shape->widths[i].second * scale;
    }
    vertices.push_back(v);
  }
  out.style = style;
  out.vertices = std::move(vertices);
  out.normal = {normal->x, normal->y, normal->z};
  out.closed = closed;
  return true;
}

bool DbFiller::WritePlanarPolyline(EntData* group) {
  PlanarPolyline p;
  if (!PlanarPolylineOf(group, p)) return false;
  std::string reason;
  if (writer_.addPlanarPolyline(p.style, p.vertices, p.normal, p.closed, reason)) return true;
  LOGGER_Write("group " + std::to_string(group->Header.EntityId) + " not exported as a polyline: " + reason +
               "; its segments are written one by one.\n");
  return false;
}
