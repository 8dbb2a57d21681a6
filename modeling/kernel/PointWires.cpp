/*
 * Removes inner wires that have shrunk to a point from the faces of a body. Each face holding such
 * a wire is rebuilt without it, the replacements are gathered in one reshape, and the body takes
 * the new shape together with the reshape's history. A body without such wires is left untouched
 * and gives false.
 */
#include "kernel/src/PointWires.h"

#include <BRepTools.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>

#include "kernel/src/Carry.h"

namespace kern::detail {

namespace {

// One ordinary edge is enough to keep the wire, and a wire without edges also counts as no point.
bool AtAPoint(const TopoDS_Shape& wire) {
  bool any = false;
  for (TopoDS_Iterator edge(wire); edge.More(); edge.Next()) {
    if (edge.Value().ShapeType() != TopAbs_EDGE || !BRep_Tool::Degenerated(TopoDS::Edge(edge.Value()))) return false;
    any = true;
  }
  return any;
}

}  // namespace

bool DropPointWires(BodyData& body) {
  BRepTools_ReShape reshape;
  BRep_Builder builder;
  bool changed = false;
  for (TopExp_Explorer it(body.shape, TopAbs_FACE); it.More(); it.Next()) {
    const TopoDS_Face face = TopoDS::Face(it.Current().Oriented(TopAbs_FORWARD));
    const TopoDS_Wire outer = BRepTools::OuterWire(face);
    bool point = false;
    for (TopoDS_Iterator wire(face); wire.More() && !point; wire.Next())
      point = !wire.Value().IsSame(outer) && AtAPoint(wire.Value());
    if (!point) continue;
    // The empty copy keeps the surface and tolerance but has no wires, so those to be kept are
    // added again. The outer wire goes in untested.
    TopoDS_Face rebuilt = TopoDS::Face(face.EmptyCopied());
    for (TopoDS_Iterator wire(face); wire.More(); wire.Next())
      if (wire.Value().IsSame(outer) || !AtAPoint(wire.Value())) builder.Add(rebuilt, wire.Value());
    reshape.Replace(face, rebuilt);
    changed = true;
  }
  if (!changed) return false;
  const TopoDS_Shape reshaped = reshape.Apply(body.shape);
  SetShapeCarried(body, reshaped, reshape.History().get());
  return true;
}

}  // namespace kern::detail
