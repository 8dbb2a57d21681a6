/*
 * Reduces a section to one wire, taking the first face's outer wire, else the first wire, else a
 * chain of its loose edges.
 */
#include "kernel/src/SectionWire.h"

#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepTools.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include "kernel/src/BodyData.h"

namespace kern::detail {

bool SectionWire(const TopoDS_Shape& shape, TopoDS_Wire& wire) {
  TopExp_Explorer faces(shape, TopAbs_FACE);
  if (faces.More()) {
    wire = BRepTools::OuterWire(TopoDS::Face(faces.Current()));
    return !wire.IsNull();
  }
  TopExp_Explorer wires(shape, TopAbs_WIRE);
  if (wires.More()) {
    wire = TopoDS::Wire(wires.Current());
    return true;
  }
  BRepBuilderAPI_MakeWire made;
  for (TopExp_Explorer edges(shape, TopAbs_EDGE); edges.More(); edges.Next()) {
    made.Add(TopoDS::Edge(edges.Current()));
    // Each edge must touch the chain built so far, so the order of the edges matters.
    if (!made.IsDone()) return false;
  }
  if (!made.IsDone()) return false;
  wire = made.Wire();
  return true;
}

// Wires follow the order of the sections; on false, those found before the failing one stay in the
// list.
bool SectionWires(const std::vector<const Body*>& sections, std::vector<TopoDS_Wire>& wires) {
  wires.reserve(sections.size());
  for (const Body* section : sections) {
    TopoDS_Wire wire;
    if (!section || !SectionWire(Data(*section).shape, wire)) return false;
    wires.push_back(wire);
  }
  return true;
}

}  // namespace kern::detail
