#include "kernel/Heal.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepLib.hxx>
#include <BRepTools_History.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ShapeBuild_ReShape.hxx>
#include <ShapeFix_Shape.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>

#include <string>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"
#include "kernel/src/SewnShells.h"

namespace kern {

using namespace detail;

namespace {

bool HasLooseFaces(const TopoDS_Shape& shape) {
  if (shape.IsNull()) return false;
  if (shape.ShapeType() == TopAbs_SOLID || shape.ShapeType() == TopAbs_COMPSOLID) return false;
  if (shape.ShapeType() == TopAbs_SHELL || shape.ShapeType() == TopAbs_FACE) return true;
  for (TopoDS_Iterator it(shape); it.More(); it.Next())
    if (HasLooseFaces(it.Value())) return true;
  return false;
}

// Sews the faces that lie outside solids; solids pass through unchanged.
// Records what sewing changed in the history.
TopoDS_Shape Sew(const TopoDS_Shape& shape, double tolerance, BRepTools_History& history, HealReport& report) {
  BRepBuilderAPI_Sewing sewing(tolerance);
  BRep_Builder builder;
  TopoDS_Compound kept;
  builder.MakeCompound(kept);
  int faces = 0, solids = 0;
  for (TopExp_Explorer ex(shape, TopAbs_SOLID); ex.More(); ex.Next(), ++solids) builder.Add(kept, ex.Current());
  for (TopExp_Explorer ex(shape, TopAbs_FACE, TopAbs_SOLID); ex.More(); ex.Next(), ++faces) sewing.Add(ex.Current());
  for (TopExp_Explorer ex(shape, TopAbs_EDGE, TopAbs_FACE); ex.More(); ex.Next()) builder.Add(kept, ex.Current());
  if (faces == 0) return shape;
  sewing.Perform();
  const TopoDS_Shape sewn = sewing.SewedShape();
  if (sewn.IsNull()) return TopoDS_Shape();
  for (TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
    TopTools_IndexedMapOfShape items;
    for (TopExp_Explorer ex(shape, TopAbs_FACE, TopAbs_SOLID); ex.More(); ex.Next())
      TopExp::MapShapes(ex.Current(), type, items);
    for (int i = 1; i <= items.Extent(); ++i) {
      if (!sewing.IsModified(items(i))) continue;
      const TopoDS_Shape& image = sewing.Modified(items(i));
      if (!image.IsNull() && image.ShapeType() == type) history.AddModified(items(i), image);
    }
  }
  const int closed = AddSewnShells(sewn, builder, kept);
  report.freeEdges = sewing.NbFreeEdges();
  report.lines.push_back("Sewing: " + std::to_string(faces) + " faces, " + std::to_string(sewing.NbFreeEdges()) +
                         " free edges, " + std::to_string(sewing.NbMultipleEdges()) + " multiple edges, " +
                         std::to_string(closed) + " shells closed into solids; " + std::to_string(solids) +
                         " solids kept");
  return kept;
}

}  // namespace

Outcome Join(const std::vector<Body*>& bodies, BodyPtr& out) {
  std::vector<const BodyData*> inputs;
  BRep_Builder builder;
  TopoDS_Compound compound;
  builder.MakeCompound(compound);
  int lumps = 0;
  for (Body* body : bodies) {
    if (!body || Data(*body).shape.IsNull()) continue;
    inputs.push_back(&Data(*body));
    builder.Add(compound, Data(*body).shape);
    ++lumps;
  }
  if (lumps == 0) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    BodyPtr joined = MakeBody(compound);
    CarryAttributes(inputs, nullptr, Data(*joined));
    if (!inputs.empty()) Data(*joined).colour = inputs.front()->colour;
    for (Body* body : bodies) {
      if (!body) continue;
      Data(*body).SetShape(TopoDS_Shape());
      Data(*body).items.Clear();
    }
    out = std::move(joined);
    return {};
  });
}

Outcome Heal(Body& body, const HealSettings& settings, HealReport& report) {
  BodyData& data = Data(body);
  if (data.shape.IsNull()) return Fail(err::EmptyBody);
  if (settings.sewTolerance < 0 || settings.geometryTolerance < 0)
    return Fail(err::BadArgument, "Healing tolerances cannot be negative.");
  return Guard([&]() -> Outcome {
    // Work on a private copy so that nothing done in place reaches the body.
    BRepBuilderAPI_Copy copy(data.shape, Standard_True, Standard_False);
    TopTools_ListOfShape arguments;
    arguments.Append(data.shape);
    Handle(BRepTools_History) history = new BRepTools_History(arguments, copy);
    TopoDS_Shape shape = copy.Shape();

    if (settings.sewTolerance > 0 && HasLooseFaces(shape)) {
      Handle(BRepTools_History) sewHistory = new BRepTools_History;
      shape = Sew(shape, settings.sewTolerance, *sewHistory, report);
      if (shape.IsNull()) return Fail(err::NotDone, "Sewing gave no result.");
      history->Merge(sewHistory);
    }
    if (settings.geometryTolerance > 0) {
      ShapeFix_Shape fix(shape);
      fix.SetContext(new ShapeBuild_ReShape);
      fix.SetPrecision(settings.geometryTolerance);
      fix.SetMaxTolerance(settings.geometryTolerance * 10);
      fix.SetMinTolerance(std::min(ResAbs(), settings.geometryTolerance));
      fix.Perform();
      shape = fix.Shape();
      if (shape.IsNull()) return Fail(err::NotDone, "The geometry fix gave no result.");
      history->Merge(fix.Context()->History());
      report.lines.push_back(std::string("Geometry fix: ") + (fix.Status(ShapeExtend_DONE) ? "changes made" : "nothing to change"));
    }
    if (settings.makeTolerant) {
      BRepLib::UpdateTolerances(shape, Standard_False);
      report.lines.push_back("Tolerances widened where needed");
    }

    BodyData result;
    result.SetShape(shape);
    CarryAttributes({&data}, history.get(), result);
    data.SetShape(result.shape);
    data.items = std::move(result.items);
    return {};
  });
}

Outcome MakeTolerant(Body& body) {
  HealReport report;
  return Heal(body, HealSettings{0.0, 0.0, true}, report);
}

Outcome CountTolerantItems(const Body& body, int& edges, int& vertices) {
  const BodyData& data = Data(body);
  if (data.shape.IsNull()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    const double limit = ResAbs() * 10;
    int e = 0, v = 0;
    const TopTools_IndexedMapOfShape& edgeMap = data.Map(TopAbs_EDGE);
    for (int i = 1; i <= edgeMap.Extent(); ++i)
      if (BRep_Tool::Tolerance(TopoDS::Edge(edgeMap(i))) > limit) ++e;
    const TopTools_IndexedMapOfShape& vertexMap = data.Map(TopAbs_VERTEX);
    for (int i = 1; i <= vertexMap.Extent(); ++i)
      if (BRep_Tool::Tolerance(TopoDS::Vertex(vertexMap(i))) > limit) ++v;
    edges = e;
    vertices = v;
    return {};
  });
}

}  // namespace kern
