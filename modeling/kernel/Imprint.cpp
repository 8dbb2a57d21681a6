/*
 * Splits a body's faces along lines and reports the edges that lie on them. Both entry points
 * refuse an empty body first, build the split inside the guard and hand it to Finish, which makes
 * the new body, carries the attributes and picks the line's edges by distance. Imprint gets its
 * lines by intersecting two shapes; ImprintWires hands the given edges straight to a general
 * splitter. The output body is set as the last step, so a failure leaves the caller's old one in
 * place, while the list of edges is emptied at the start.
 */
#include "kernel/Imprint.h"

#include <BRepAlgoAPI_Section.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepFeat_SplitShape.hxx>
#include <BRepTools_History.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_SequenceOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

// Ten times the model's resolution and at least 1e-6: a resolution of 1e-8 gives 1e-6, one of 1e-5
// gives 1e-4.
double Tolerance() { return std::max(ResAbs(), 1e-7) * 10; }

// A measurement that did not finish counts as not near, which leaves the edge out of the line.
bool Near(const TopoDS_Shape& a, const TopoDS_Shape& b) {
  BRepExtrema_DistShapeShape distance(a, b);
  return distance.IsDone() && distance.Value() <= Tolerance();
}

// The edge lies on the shape: its middle and both ends touch it.
bool EdgeOn(const TopoDS_Edge& edge, const TopoDS_Shape& on) {
  BRepAdaptor_Curve curve(edge);
  const double first = curve.FirstParameter(), last = curve.LastParameter();
  for (double t : {first, (first + last) / 2, last}) {
    if (!Near(BRepBuilderAPI_MakeVertex(curve.Value(t)).Vertex(), on)) return false;
  }
  return true;
}

// The result as a new body with the source's attributes carried through the
// split, and the result's new edges that lie on `on`.
// A split that was never built stands for "nothing to imprint": the body as
// it is. Only edges the split made count unless old ones may too.
template <class Algorithm>
Outcome Finish(const BodyData& source, Algorithm* split, const TopoDS_Shape& on, bool oldEdgesToo,
               BodyPtr& out, std::vector<Ref>& line) {
  if (split && (!split->IsDone() || split->Shape().IsNull()))
    return Fail(err::AlgorithmError, "The line could not be imprinted.");
  // Without a split the new body holds the source's own shape; its edges are then old ones, and
  // unless those count the line stays empty.
  BodyPtr result = MakeBody(split ? split->Shape() : source.shape, source.kind);
  BodyData& data = Data(*result);
  if (split) {
    TopTools_ListOfShape arguments;
    arguments.Append(source.shape);
    BRepTools_History history(arguments, *split);
    CarryAttributes({&source}, &history, data);
  } else {
    CarryAttributes({&source}, nullptr, data);
  }
  data.tag = source.tag;
  data.colour = source.colour;
  const TopTools_IndexedMapOfShape& before = source.Map(TopAbs_EDGE);
  const TopTools_IndexedMapOfShape& edges = data.Map(TopAbs_EDGE);
  line.clear();
  for (int i = 1; i <= edges.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
    // The map compares edges by identity, not by geometry: one the split passed on untouched is
    // found in the old map, its cut pieces are not. A degenerated edge is a point in space and
    // makes no line.
    if ((!oldEdgesToo && before.Contains(edge)) || BRep_Tool::Degenerated(edge)) continue;
    if (EdgeOn(edge, on)) line.push_back(MakeRef(*result, TopAbs_EDGE, i));
  }
  out = std::move(result);
  return {};
}

}  // namespace

Outcome Imprint(const Body& body, const Body& tool, BodyPtr& out, std::vector<Ref>& line) {
  const BodyData& source = Data(body);
  const BodyData& cutter = Data(tool);
  line.clear();
  if (source.shape.IsNull() || cutter.shape.IsNull()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    // Built later, not on construction, because the options must be set before Build. The curves
    // on the body's faces are asked for since the split below places its edges by them.
    BRepAlgoAPI_Section section(source.shape, cutter.shape, Standard_False);
    section.ComputePCurveOn1(Standard_True);
    section.Approximation(Standard_True);
    section.Build();
    if (!section.IsDone()) return Fail(err::AlgorithmError, "The tool could not be intersected with the body.");
    BRepFeat_SplitShape split(source.shape);
    bool any = false;
    for (TopExp_Explorer it(section.Shape(), TopAbs_EDGE); it.More(); it.Next()) {
      TopoDS_Shape face;
      if (!section.HasAncestorFaceOn1(it.Current(), face)) continue;
      split.Add(TopoDS::Edge(it.Current()), TopoDS::Face(face));
      any = true;
    }
    if (!any) return Finish<BRepFeat_SplitShape>(source, nullptr, cutter.shape, false, out, line);  // the tool misses the body
    split.Build();
    return Finish(source, &split, cutter.shape, false, out, line);
  });
}

Outcome ImprintWires(const Body& body, const std::vector<const Body*>& wires, BodyPtr& out, std::vector<Ref>& line) {
  const BodyData& source = Data(body);
  line.clear();
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (wires.empty()) return Fail(err::BadArgument, "No curves were given to imprint.");
  return Guard([&]() -> Outcome {
    TopTools_SequenceOfShape edges;
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    for (const Body* wire : wires) {
      if (!wire || Data(*wire).shape.IsNull()) return Fail(err::EmptyBody, "A curve has no edge to imprint.");
      for (TopExp_Explorer it(Data(*wire).shape, TopAbs_EDGE); it.More(); it.Next()) {
        edges.Append(it.Current());
        // The compound is the shape against which Finish measures the result's edges.
        builder.Add(all, it.Current());
      }
    }
    if (edges.IsEmpty()) return Fail(err::BadArgument, "No curves were given to imprint.");
    // The curves split the faces they lie in; pieces of the body stay one.
    BRepAlgoAPI_Splitter splitter;
    TopTools_ListOfShape arguments, tools;
    arguments.Append(source.shape);
    for (const TopoDS_Shape& edge : edges) tools.Append(edge);
    splitter.SetArguments(arguments);
    splitter.SetTools(tools);
    // The same distance Finish uses to tell whether an edge lies on the curves, so a curve
    // slightly off its face is still taken as lying in it.
    splitter.SetFuzzyValue(Tolerance());
    splitter.Build();
    if (!splitter.IsDone() || splitter.HasErrors() || splitter.Shape().IsNull())
      return Fail(err::AlgorithmError, "The curves could not be imprinted.");
    // Old edges count here: a wire that runs along an existing edge makes no new one, yet that
    // edge is part of the line.
    return Finish(source, &splitter, all, true, out, line);
  });
}

}  // namespace kern
