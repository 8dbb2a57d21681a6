#include "kernel/Skins.h"

#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Wire.hxx>

#include <cmath>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

constexpr double kNoMagnitude = 1e-9;

// The wire a section body stands for; false when it has none.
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
    if (!made.IsDone()) return false;
  }
  if (!made.IsDone()) return false;
  wire = made.Wire();
  return true;
}

// The skin's solids turned outward (a skin may come out inside out).
TopoDS_Shape Outward(const TopoDS_Shape& shape) {
  TopoDS_Shape result = shape;
  for (TopExp_Explorer ex(result, TopAbs_SOLID); ex.More(); ex.Next()) {
    TopoDS_Solid solid = TopoDS::Solid(ex.Current());
    BRepLib::OrientClosedSolid(solid);
  }
  GProp_GProps props;
  BRepGProp::VolumeProperties(result, props);
  if (props.Mass() < 0) result.Reverse();
  return result;
}

Outcome Skin(const std::vector<TopoDS_Wire>& wires, const SkinOptions& options, BodyPtr& out) {
  BRepOffsetAPI_ThruSections skin(options.solid && !options.closed, options.ruled);
  skin.CheckCompatibility(options.align);
  for (const TopoDS_Wire& wire : wires) skin.AddWire(wire);
  // The same wire again at the end makes the loft run back into the first.
  if (options.closed) skin.AddWire(wires.front());
  skin.Build();
  if (!skin.IsDone() || skin.Shape().IsNull()) return Fail(err::NotDone, "The skin could not be made through the sections.");
  TopoDS_Shape result = skin.Shape();
  if (options.solid && options.closed) {
    TopExp_Explorer shells(result, TopAbs_SHELL);
    if (!shells.More()) return Fail(err::NotDone, "The closed skin gave no shell.");
    BRep_Builder builder;
    TopoDS_Solid solid;
    builder.MakeSolid(solid);
    builder.Add(solid, shells.Current());
    result = solid;
  }
  if (options.solid) result = Outward(result);
  if (!BRepCheck_Analyzer(result).IsValid()) return Fail(err::AlgorithmError, "The skin fails the body check.");
  out = MakeBody(result);
  return {};
}

}  // namespace

Outcome SkinWires(const std::vector<const Body*>& sections, const SkinOptions& options, BodyPtr& out) {
  if (sections.size() < 2) return Fail(err::BadArgument, "A skin needs at least two sections.");
  if (options.closed && sections.size() < 3) return Fail(err::BadArgument, "A closed skin needs at least three sections.");
  return Guard([&]() -> Outcome {
    std::vector<TopoDS_Wire> wires;
    wires.reserve(sections.size());
    for (const Body* section : sections) {
      TopoDS_Wire wire;
      if (!section || !SectionWire(Data(*section).shape, wire)) return Fail(err::BadArgument, "A section has no wire.");
      if (options.solid && !wire.Closed() && !BRep_Tool::IsClosed(wire))
        return Fail(err::BadArgument, "A solid skin needs closed sections.");
      wires.push_back(wire);
    }
    return Skin(wires, options, out);
  });
}

Outcome IsClosedSection(const Body& section, bool& closed) {
  return Guard([&]() -> Outcome {
    TopoDS_Wire wire;
    closed = SectionWire(Data(section).shape, wire) && (wire.Closed() || BRep_Tool::IsClosed(wire));
    return {};
  });
}

Outcome LoftFaces(const Ref& first, double firstMagnitude, const Ref& second, double secondMagnitude,
                  BodyPtr& out) {
  if (first.IsNull() || first.kind != RefKind::Face || second.IsNull() || second.kind != RefKind::Face)
    return Fail(err::BadArgument, "A loft needs two faces.");
  if (!std::isfinite(firstMagnitude) || !std::isfinite(secondMagnitude))
    return Fail(err::BadArgument, "The loft's tangent magnitudes must be numbers.");
  if (std::fabs(firstMagnitude) > kNoMagnitude || std::fabs(secondMagnitude) > kNoMagnitude)
    return Fail(err::Failed, "Lofts that leave their faces with a tangent magnitude are not available.");
  const TopoDS_Shape a = Resolve(first), b = Resolve(second);
  if (a.IsNull() || b.IsNull()) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    const TopoDS_Wire wa = BRepTools::OuterWire(TopoDS::Face(a)), wb = BRepTools::OuterWire(TopoDS::Face(b));
    if (wa.IsNull() || wb.IsNull()) return Fail(err::BadArgument, "A face of the loft has no boundary.");
    return Skin({wa, wb}, SkinOptions{}, out);
  });
}

}  // namespace kern
