#include "kernel/Lofts.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_MakeFilling.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <TopExp_Explorer.hxx>
#include <gp_Pln.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>

#include <cmath>
#include <cstddef>
#include <memory>

#include "kernel/Laws.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/OneFaceSheet.h"

namespace kern {

using namespace detail;

namespace {

constexpr int kLawSamples = 24;

bool AsksTangency(const LoftSection& section) {
  if (section.isPoint || section.weight == 0) return false;
  for (const Ref& edge : section.edges)
    if (!EdgeFaces(edge).empty()) return true;
  return false;
}

Outcome Check(const std::vector<LoftSection>& sections) {
  if (sections.size() < 2) return Fail(err::BadArgument, "A loft needs at least two sections.");
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const LoftSection& section = sections[i];
    if (section.isPoint) {
      if (i != 0 && i + 1 != sections.size())
        return Fail(err::BadArgument, "A point can only be the first or the last section of a loft.");
    } else if (section.edges.empty()) {
      return Fail(err::BadArgument, "A section of the loft has no edges.");
    }
    for (const Ref& edge : section.edges)
      if (edge.kind != RefKind::Edge || !IsValid(edge)) return Fail(err::StaleReference);
    if (!section.law.empty()) {
      std::unique_ptr<Law> law;
      if (Outcome read = ParseLaw(section.law, 1, law); !read.ok()) return read;
    }
  }
  return {};
}

bool Plain(const LoftSection& section) { return section.law.empty() && !AsksTangency(section); }

// The normal of the plane that every direction of the law over its range
// lies in; false when the directions span no plane or leave it.
bool LawPlaneNormal(const LoftSection& point, gp_Dir& normal) {
  std::unique_ptr<Law> law;
  if (!ParseLaw(point.law, 1, law).ok()) return false;
  std::vector<gp_Vec> directions;
  for (int i = 0; i <= kLawSamples; ++i) {
    const double t = point.lawLow + (point.lawHigh - point.lawLow) * i / kLawSamples;
    Pt d;
    if (!law->Evaluate(&t, d)) return false;
    const gp_Vec v(d.x, d.y, d.z);
    if (v.Magnitude() > 1e-9) directions.push_back(v.Normalized());
  }
  gp_Vec across;
  for (std::size_t i = 1; i < directions.size() && across.Magnitude() < 1e-6; ++i)
    across = directions.front().Crossed(directions[i]);
  if (across.Magnitude() < 1e-6) return false;
  normal = gp_Dir(across);
  for (const gp_Vec& v : directions)
    if (std::fabs(v.Dot(gp_Vec(normal))) > 1e-6) return false;
  return true;
}

// A point loft that leaves the point tangent to the plane of its direction
// law, and its ring tangent to the ring's faces where tangency is asked:
// a fill of the ring through the point. The weights do not shape it.
Outcome FilledPointLoft(const LoftSection& ring, const LoftSection& point, BodyPtr& out) {
  BRepOffsetAPI_MakeFilling fill;
  for (const Ref& edge : ring.edges) {
    const TopoDS_Edge e = TopoDS::Edge(Resolve(edge));
    const std::vector<Ref> faces = AsksTangency(ring) ? EdgeFaces(edge) : std::vector<Ref>{};
    if (faces.empty())
      fill.Add(e, GeomAbs_C0);
    else
      fill.Add(e, TopoDS::Face(Resolve(faces.front())), GeomAbs_G1);
  }
  const gp_Pnt apex(point.point.x, point.point.y, point.point.z);
  if (point.law.empty()) {
    fill.Add(apex);
  } else {
    gp_Dir normal;
    if (!LawPlaneNormal(point, normal))
      return Fail(err::NotDone, "Only direction laws that stay in one plane are available for lofts to a point.");
    const BRepBuilderAPI_MakeFace support(gp_Pln(apex, normal), -1, 1, -1, 1);
    fill.Add(0, 0, support.Face(), GeomAbs_G1);
  }
  fill.Build();
  if (!fill.IsDone() || fill.Shape().IsNull()) return Fail(err::AlgorithmError, "The loft to the point could not be made.");
  for (TopExp_Explorer f(fill.Shape(), TopAbs_FACE); f.More(); f.Next()) {
    out = OneFaceSheet(TopoDS::Face(f.Current()));
    return {};
  }
  return Fail(err::AlgorithmError, "The loft to the point gave no face.");
}

}  // namespace

Outcome LoftSections(const std::vector<LoftSection>& sections, BodyPtr& out) {
  if (Outcome checked = Check(sections); !checked.ok()) return checked;
  const bool toPoint = sections.size() == 2 && (sections[0].isPoint || sections[1].isPoint);
  if (toPoint && (!Plain(sections[0]) || !Plain(sections[1]))) {
    const LoftSection& point = sections[0].isPoint ? sections[0] : sections[1];
    const LoftSection& ring = sections[0].isPoint ? sections[1] : sections[0];
    if (!ring.law.empty())
      return Fail(err::NotDone, "Lofts that leave a section of edges along a direction law are not available yet.");
    return Guard([&]() -> Outcome { return FilledPointLoft(ring, point, out); });
  }
  for (const LoftSection& section : sections) {
    if (!section.law.empty())
      return Fail(err::NotDone, "Lofts that leave a section along a direction law are not available yet.");
    if (AsksTangency(section))
      return Fail(err::NotDone, "Lofts tangent to the faces of their sections are not available yet.");
  }
  return Guard([&]() -> Outcome {
    BRepOffsetAPI_ThruSections loft(Standard_False, Standard_False);
    loft.CheckCompatibility(Standard_True);
    for (const LoftSection& section : sections) {
      if (section.isPoint) {
        loft.AddVertex(BRepBuilderAPI_MakeVertex(gp_Pnt(section.point.x, section.point.y, section.point.z)));
        continue;
      }
      BRepBuilderAPI_MakeWire wire;
      for (const Ref& edge : section.edges) wire.Add(TopoDS::Edge(Resolve(edge)));
      if (!wire.IsDone()) return Fail(err::BadArgument, "The edges of a section do not join end to end.");
      loft.AddWire(wire.Wire());
    }
    loft.Build();
    if (!loft.IsDone() || loft.Shape().IsNull()) return Fail(err::AlgorithmError, "The loft could not be made.");
    out = MakeBody(loft.Shape());
    return {};
  });
}

}  // namespace kern
