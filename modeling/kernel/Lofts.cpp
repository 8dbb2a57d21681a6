#include "kernel/Lofts.h"

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>

#include <cstddef>
#include <memory>

#include "kernel/Laws.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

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
  for (const LoftSection& section : sections) {
    if (!section.law.empty())
      return Fail(err::NotDone, "Lofts that leave a section along a direction law are not available yet.");
    if (AsksTangency(section))
      return Fail(err::NotDone, "Lofts tangent to the faces of their sections are not available yet.");
  }
  return {};
}

}  // namespace

Outcome LoftSections(const std::vector<LoftSection>& sections, BodyPtr& out) {
  if (Outcome checked = Check(sections); !checked.ok()) return checked;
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
