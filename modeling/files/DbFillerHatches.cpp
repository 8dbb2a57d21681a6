// The DXF export of groups made of a drawing's hatch: from 2000 on one
// hatch again, its paths taken from the boundary members as they are now
// and its pattern from what the group kept; in R12, which has no hatches,
// the boundary and pattern lines as they are and a solid fill as the
// filled quadrilaterals R12 holds.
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
#include "files/DxfHatchShape.h"
#include "files/DxfPolylineShape.h"
#include "files/dxf/DxfSolidFill.h"

namespace {

double Degrees(double radians) {
  double d = radians * 180.0 / std::numbers::pi;
  if (d < 0) d += 360;
  // A point on the x axis is read back at 0, not a hair below 360.
  return d >= 360 - 1e-9 ? 0 : d;
}

// An edge in the hatch's object coordinates, before its run is known:
// a line runs from a to b; an arc covers lo to hi counter-clockwise.
struct EdgeDraft {
  DxfHatchEdge edge;
  OdGePoint3d atLo, atHi;
};

bool Near(const OdGePoint3d& a, const OdGePoint3d& b, double tolerance) {
  return std::hypot(a.x - b.x, a.y - b.y) <= tolerance;
}

}  // namespace

bool DbFiller::WriteDxfHatch(EntData* group) {
  const std::optional<DxfHatchShape> shape = DxfHatchShapeOf(group);
  auto* g = dynamic_cast<GroupClass*>(group);
  if (!shape || !g) return false;
  const std::vector<EntData*> members = g->LiveMembers();
  const auto note = [&](const std::string& why) {
    LOGGER_Write("group " + std::to_string(group->Header.EntityId) + " not exported as a hatch: " + why +
                 "; its members are written one by one.\n");
    return false;
  };
  if (members.size() != shape->MemberCount()) return note("its members changed since it was read");
  std::size_t boundaryCount = 0;
  for (const DxfHatchShape::Path& p : shape->paths) boundaryCount += p.members;
  if (boundaryCount == 0) return note("it has no boundary");
  const std::size_t fillAt = boundaryCount + shape->patternMembers;
  if (writer_.isR12()) {
    for (std::size_t i = 0; i < members.size(); ++i)
      if (i < fillAt)
        WriteEntity(members[i]);
      else
        WriteFillAsSolids(members[i], shape->normal);
    return true;
  }
  DxfHatch hatch;
  hatch.solid = shape->solid;
  hatch.pattern = shape->solid ? std::string("SOLID") : shape->pattern;
  hatch.patternType = shape->patternType;
  hatch.style = shape->style;
  hatch.angle = shape->angle;
  hatch.doubled = shape->doubled;
  const OdGePoint3d normal{shape->normal.x, shape->normal.y, shape->normal.z};
  hatch.normal = normal;
  double size = 1;
  bool elevationSet = false;
  auto object = [&](const Pt3D& world) {
    const OdGePoint3d p = DxfToObject({world.x * unitFactor_, world.y * unitFactor_, world.z * unitFactor_}, normal);
    if (!elevationSet) hatch.elevation = p.z;
    elevationSet = true;
    size = std::max({size, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    return p;
  };
  std::size_t at = 0;
  for (const DxfHatchShape::Path& kept : shape->paths) {
    DxfHatchPath path;
    path.flags = kept.flags;
    const std::vector<EntData*> own(members.begin() + static_cast<std::ptrdiff_t>(at),
                                    members.begin() + static_cast<std::ptrdiff_t>(at + kept.members));
    at += kept.members;
    if (own.empty()) continue;
    PlanarPolyline polyline;
    if (own.size() == 1 && DxfPolylineShapeOf(own[0]) && PlanarPolylineOf(own[0], polyline)) {
      // The vertices are in the file's lengths already.
      const bool flipped =
          polyline.normal.x * normal.x + polyline.normal.y * normal.y + polyline.normal.z * normal.z < 0;
      path.polyline = true;
      for (DxfPolylineVertex v : polyline.vertices) {
        const OdGePoint3d p = DxfToObject(v.point, normal);
        if (!elevationSet) hatch.elevation = p.z;
        elevationSet = true;
        v.point = p;
        if (flipped) v.bulge = -v.bulge;
        v.startWidth = v.endWidth = 0;
        path.vertices.push_back(v);
      }
      hatch.paths.push_back(std::move(path));
      continue;
    }
    std::vector<EdgeDraft> drafts;
    for (EntData* member : own) {
      EdgeDraft d;
      if (member->Header.Kind == EntKind::kLine && member->NumDefPts == 2) {
        d.edge.a = d.atLo = object(member->Pts[0]);
        d.edge.b = d.atHi = object(member->Pts[1]);
      } else if (auto* arc = dynamic_cast<CircleClass*>(member); arc && arc->GetRadius() > 0) {
        Pt3D centre, axis, start, end;
        arc->GetCenter(&centre);
        arc->GetNormal(&axis);
        if (arc->Evaluate(0, 0.0, &start, nullptr) != 1 || arc->Evaluate(0, 1.0, &end, nullptr) != 1)
          return note("an arc of its boundary cannot be evaluated");
        const double turn = axis.x * normal.x + axis.y * normal.y + axis.z * normal.z;
        if (std::fabs(std::fabs(turn) - axis.Length()) > 1e-9 * std::max(1.0, axis.Length()))
          return note("an arc of its boundary lies out of its plane");
        d.edge.arc = true;
        d.edge.centre = object(centre);
        d.edge.radius = arc->GetRadius() * unitFactor_;
        // About the hatch's normal the arc covers its start to its end, or
        // the other way when it turns about the opposite one.
        const OdGePoint3d s = object(start), e = object(end);
        d.atLo = turn > 0 ? s : e;
        d.atHi = turn > 0 ? e : s;
        d.edge.startDegrees = Degrees(std::atan2(d.atLo.y - d.edge.centre.y, d.atLo.x - d.edge.centre.x));
        d.edge.endDegrees = arc->IsFull() ? d.edge.startDegrees + 360
                                          : Degrees(std::atan2(d.atHi.y - d.edge.centre.y, d.atHi.x - d.edge.centre.x));
      } else {
        return note("its boundary holds a curve other than lines and arcs");
      }
      drafts.push_back(d);
    }
    // An arc runs clockwise when the edge before it ends where the arc's
    // counter-clockwise run would end.
    const double tolerance = 1e-9 * size;
    for (std::size_t i = 0; i < drafts.size(); ++i) {
      EdgeDraft& d = drafts[i];
      if (!d.edge.arc || drafts.size() == 1) {
        path.edges.push_back(d.edge);
        continue;
      }
      const EdgeDraft& before = drafts[(i + drafts.size() - 1) % drafts.size()];
      const DxfHatchEdge* done = i > 0 ? &path.edges.back() : nullptr;
      OdGePoint3d from;
      bool known = true;
      if (!before.edge.arc)
        from = before.edge.b;
      else if (done)
        from = done->ccw ? before.atHi : before.atLo;
      else
        known = false;
      const bool backwards = known ? !Near(from, d.atLo, tolerance) && Near(from, d.atHi, tolerance)
                                   : std::min(std::hypot(d.atHi.x - before.atLo.x, d.atHi.y - before.atLo.y),
                                              std::hypot(d.atHi.x - before.atHi.x, d.atHi.y - before.atHi.y)) <
                                         std::min(std::hypot(d.atLo.x - before.atLo.x, d.atLo.y - before.atLo.y),
                                                  std::hypot(d.atLo.x - before.atHi.x, d.atLo.y - before.atHi.y));
      if (backwards) {
        d.edge.ccw = false;
        std::swap(d.edge.startDegrees, d.edge.endDegrees);
      }
      path.edges.push_back(d.edge);
    }
    hatch.paths.push_back(std::move(path));
  }
  // The pattern scales with the boundary since it was read, and to the unit.
  const std::vector<EntData*> boundary(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(boundaryCount));
  const double now = DxfHatchBoundaryMeasure(boundary);
  const double factor = shape->chords > 0 && now > 0 ? now / shape->chords * unitFactor_ : unitFactor_;
  hatch.scale = shape->scale * factor;
  for (const HatchPatternFamily& f : shape->families) {
    DxfHatchPatternLine line;
    line.angle = f.angle;
    line.base = {f.base.x * factor, f.base.y * factor, 0};
    line.offset = {f.offset.x * factor, f.offset.y * factor, 0};
    for (double dash : f.dashes) line.dashes.push_back(dash * factor);
    hatch.lines.push_back(std::move(line));
  }
  std::string reason;
  if (!writer_.addHatch(SetCommonProperties(members.front()), hatch, reason)) return note(reason);
  return true;
}

// The fill polygon holds the loops as one outline that reaches each hole
// and comes back along the same line: by the odd rule the pair cancels.
void DbFiller::WriteFillAsSolids(EntData* fill, const Pt3D& normal) {
  if (!fill->Pts || fill->NumDefPts < 3) {
    WriteEntity(fill);
    return;
  }
  const OdGePoint3d n{normal.x, normal.y, normal.z};
  std::vector<std::vector<HatchVec2>> loops(1);
  double elevation = 0;
  for (int i = 0; i < fill->NumDefPts; ++i) {
    const Pt3D& p = fill->Pts[i];
    const OdGePoint3d o = DxfToObject({p.x * unitFactor_, p.y * unitFactor_, p.z * unitFactor_}, n);
    if (i == 0) elevation = o.z;
    loops[0].push_back({o.x, o.y});
  }
  std::vector<DxfFillQuad> quads;
  if (!OddRuleTrapezoids(loops, quads)) {
    LOGGER_Write("group fill " + std::to_string(fill->Header.EntityId) +
                 " has too many corners to be cut into filled quadrilaterals; it is written as its outline.\n");
    WriteEntity(fill);
    return;
  }
  const DxfEntityStyle style = SetCommonProperties(fill);
  for (const DxfFillQuad& q : quads) {
    OdGePoint3d corners[4];
    for (int k = 0; k < 4; ++k) corners[k] = DxfToWorld({q[static_cast<std::size_t>(k)].x, q[static_cast<std::size_t>(k)].y, elevation}, n);
    std::string reason;
    if (!writer_.addSolid(style, corners, n, reason)) {
      Skipped(fill, reason);
      return;
    }
  }
}
