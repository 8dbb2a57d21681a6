/*
 * Joins bodies into one and repairs a body's shape by sewing, fixing geometry and widening
 * tolerances. Heal runs those stages in that order on a copy, and each one that replaces items
 * adds its changes to a single history, which at the end leads the attributes from the old items
 * to the new. The body takes its new shape only after the last stage, so a failure on the way
 * leaves it as it was. Sewing splits the shape first: solids pass through, closed loose shells
 * become solids directly, and only the remaining faces are sewn.
 */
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

#include <algorithm>
#include <charconv>
#include <string>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"
#include "kernel/src/SewingGaps.h"
#include "kernel/src/SewnShells.h"

namespace kern {

using namespace detail;

namespace {

// The search stops at a solid, whose faces are not loose, and goes down through compounds. A loose
// shell counts even when it is closed: it needs no sewing, but Sew still has to make a solid of
// it.
bool HasLooseFaces(const TopoDS_Shape& shape) {
  if (shape.IsNull()) return false;
  if (shape.ShapeType() == TopAbs_SOLID || shape.ShapeType() == TopAbs_COMPSOLID) return false;
  if (shape.ShapeType() == TopAbs_SHELL || shape.ShapeType() == TopAbs_FACE) return true;
  for (TopoDS_Iterator it(shape); it.More(); it.Next())
    if (HasLooseFaces(it.Value())) return true;
  return false;
}

// The faces outside solids that sewing has to join: those of loose shells
// that are closed already share all their edges and are left out.
struct LooseFaces {
  TopoDS_Compound toSew;
  TopoDS_Compound closedShells;
  // Counts the faces in toSew only; zero tells Sew that there is nothing to join.
  int faces = 0;
};

LooseFaces LooseFacesOf(const TopoDS_Shape& shape) {
  LooseFaces loose;
  BRep_Builder builder;
  builder.MakeCompound(loose.toSew);
  builder.MakeCompound(loose.closedShells);
  // The map compares items without their orientation, so a face of a closed shell is recognised
  // below even when it is met again the other way round.
  TopTools_IndexedMapOfShape inClosed;
  // The third argument makes the explorer pass over everything inside solids.
  for (TopExp_Explorer ex(shape, TopAbs_SHELL, TopAbs_SOLID); ex.More(); ex.Next()) {
    if (!BRep_Tool::IsClosed(ex.Current())) continue;
    builder.Add(loose.closedShells, ex.Current());
    TopExp::MapShapes(ex.Current(), TopAbs_FACE, inClosed);
  }
  for (TopExp_Explorer ex(shape, TopAbs_FACE, TopAbs_SOLID); ex.More(); ex.Next()) {
    if (inClosed.Contains(ex.Current())) continue;
    builder.Add(loose.toSew, ex.Current());
    ++loose.faces;
  }
  return loose;
}

// Sews the faces that lie outside solids; solids pass through unchanged.
// Records what sewing changed in the history.
TopoDS_Shape Sew(const TopoDS_Shape& shape, const LooseFaces& loose, double tolerance, BRepTools_History& history,
                 HealReport& report) {
  BRepBuilderAPI_Sewing sewing(tolerance);
  BRep_Builder builder;
  TopoDS_Compound kept;
  builder.MakeCompound(kept);
  int solids = 0;
  const int faces = loose.faces;
  for (TopExp_Explorer ex(shape, TopAbs_SOLID); ex.More(); ex.Next(), ++solids) builder.Add(kept, ex.Current());
  for (TopExp_Explorer ex(loose.toSew, TopAbs_FACE); ex.More(); ex.Next()) sewing.Add(ex.Current());
  // Edges that belong to no face, such as those of a loose wire, cannot be sewn and are carried
  // over as they are.
  for (TopExp_Explorer ex(shape, TopAbs_EDGE, TopAbs_FACE); ex.More(); ex.Next()) builder.Add(kept, ex.Current());
  const int closedBefore = AddSewnShells(loose.closedShells, builder, kept, &report.solidsTurnedByVolume);
  if (faces == 0) {
    // Without loose faces or closed shells the input itself is returned, so its grouping is not
    // replaced by the new compound.
    if (closedBefore == 0) return shape;
    report.lines.push_back("Sewing: nothing to sew; " + std::to_string(closedBefore) + " closed shells made solids");
    return kept;
  }
  sewing.Perform();
  const TopoDS_Shape sewn = sewing.SewedShape();
  // Heal turns the null shape into a NotDone failure.
  if (sewn.IsNull()) return TopoDS_Shape();
  for (TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
    TopTools_IndexedMapOfShape items;
    TopExp::MapShapes(loose.toSew, type, items);
    for (int i = 1; i <= items.Extent(); ++i) {
      if (!sewing.IsModified(items(i))) continue;
      const TopoDS_Shape& image = sewing.Modified(items(i));
      // Only an image of the same type is recorded, so a face is never led to an edge or an edge
      // to a wire.
      if (!image.IsNull() && image.ShapeType() == type) history.AddModified(items(i), image);
    }
  }
  const int closed = AddSewnShells(sewn, builder, kept, &report.solidsTurnedByVolume) + closedBefore;
  // Set only when sewing has run; the returns above leave the caller's value alone.
  report.freeEdges = sewing.NbFreeEdges();
  report.lines.push_back("Sewing: " + std::to_string(faces) + " faces, " + std::to_string(sewing.NbFreeEdges()) +
                         " free edges, " + std::to_string(sewing.NbMultipleEdges()) + " multiple edges, " +
                         std::to_string(closed) + " shells closed into solids; " + std::to_string(solids) +
                         " solids kept");
  return kept;
}

// Whether sewing and the geometry fix the settings ask for would leave the
// loose faces open for certain.
bool LeavesGap(const TopoDS_Shape& shape, const HealSettings& settings) {
  if (settings.sewTolerance <= 0 || !HasLooseFaces(shape)) return false;
  const LooseFaces loose = LooseFacesOf(shape);
  // The fix may drop edges up to its largest tolerance, ten times its own.
  const double shortest = 2 * std::max(settings.sewTolerance, 10 * settings.geometryTolerance);
  // Edges up to the length given here are treated as ones that may vanish. With a sewing tolerance
  // of 0.01 and a geometry tolerance of 0.002, the larger of 0.01 and 0.02 is doubled to 0.04. If
  // all loose faces sit in closed shells, there is no gap to look for.
  return loose.faces > 0 && LeavesUnsewableGap(loose.toSew, settings.sewTolerance, shortest);
}

// Gives the shortest text that reads back as the same number, so a tolerance of 1e-7 shows as
// 1e-07, where std::to_string would print 0.000000.
std::string LengthText(double length) {
  char text[32] = {};
  const auto [end, ec] = std::to_chars(text, text + sizeof text - 1, length);
  return ec == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace

Outcome Join(const std::vector<Body*>& bodies, BodyPtr& out) {
  std::vector<const BodyData*> inputs;
  BRep_Builder builder;
  TopoDS_Compound compound;
  builder.MakeCompound(compound);
  int lumps = 0;
  for (Body* body : bodies) {
    // Null pointers and empty bodies are passed over; only when nothing is left does the call
    // fail.
    if (!body || Data(*body).shape.IsNull()) continue;
    inputs.push_back(&Data(*body));
    builder.Add(compound, Data(*body).shape);
    ++lumps;
  }
  if (lumps == 0) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    BodyPtr joined = MakeBody(compound);
    // The compound holds the bodies' own shapes, not copies, so no item has changed and there is
    // no history to pass.
    CarryAttributes(inputs, nullptr, Data(*joined));
    if (!inputs.empty()) Data(*joined).colour = inputs.front()->colour;
    // The sources are emptied last, because inputs points into their data and both the attributes
    // and the colour are read from there. A throw before this loop leaves them whole.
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
  // Zero is allowed and means that the stage is skipped.
  if (settings.sewTolerance < 0 || settings.geometryTolerance < 0)
    return Fail(err::BadArgument, "Healing tolerances cannot be negative.");
  return Guard([&]() -> Outcome {
    // Tested before any copying. The call still succeeds, with the body untouched, and leftOpen
    // tells the caller why nothing was healed.
    if (settings.closedOnly && LeavesGap(data.shape, settings)) {
      report.leftOpen = true;
      report.lines.push_back("Sewing: the faces leave a gap wider than " + LengthText(settings.sewTolerance) +
                             "; nothing healed");
      return {};
    }
    // Work on a private copy so that nothing done in place reaches the body.
    BRepBuilderAPI_Copy copy(data.shape, Standard_True, Standard_False);
    TopTools_ListOfShape arguments;
    arguments.Append(data.shape);
    // The history starts with the copying itself, so that it leads from the body's own items and
    // not from those of the copy.
    Handle(BRepTools_History) history = new BRepTools_History(arguments, copy);
    TopoDS_Shape shape = copy.Shape();

    if (settings.sewTolerance > 0 && HasLooseFaces(shape)) {
      const LooseFaces loose = LooseFacesOf(shape);
      Handle(BRepTools_History) sewHistory = new BRepTools_History;
      shape = Sew(shape, loose, settings.sewTolerance, *sewHistory, report);
      if (shape.IsNull()) return Fail(err::NotDone, "Sewing gave no result.");
      // Merging chains the steps: a face A copied to B and sewn into C is then known as A to C.
      // Each stage must therefore be merged in the order it ran.
      history->Merge(sewHistory);
    }
    if (settings.geometryTolerance > 0 && settings.fixGeometry) {
      ShapeFix_Shape fix(shape);
      // The context records the replacements made by the fix; its history is merged below.
      fix.SetContext(new ShapeBuild_ReShape);
      fix.SetPrecision(settings.geometryTolerance);
      fix.SetMaxTolerance(settings.geometryTolerance * 10);
      // The smaller value is taken so that the minimum never exceeds the precision. A geometry
      // tolerance of 0.001 allows tolerances to grow to 0.01.
      fix.SetMinTolerance(std::min(ResAbs(), settings.geometryTolerance));
      fix.Perform();
      shape = fix.Shape();
      if (shape.IsNull()) return Fail(err::NotDone, "The geometry fix gave no result.");
      history->Merge(fix.Context()->History());
      report.lines.push_back(std::string("Geometry fix: ") + (fix.Status(ShapeExtend_DONE) ? "changes made" : "nothing to change"));
    }
    if (settings.makeTolerant) {
      // Runs last so that it covers the geometry the earlier stages leave. It changes tolerances
      // in place and replaces no items, so there is nothing to merge.
      BRepLib::UpdateTolerances(shape, Standard_False);
      report.lines.push_back("Tolerances widened where needed");
    }

    // The result is built aside because the attributes are read from the body's old items, which
    // must last until they are carried. Only the shape and the items are then taken over from it.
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
  // With both tolerances at zero, sewing and the geometry fix are skipped; the report is dropped.
  return Heal(body, HealSettings{0.0, 0.0, true}, report);
}

Outcome CountTolerantItems(const Body& body, int& edges, int& vertices) {
  const BodyData& data = Data(body);
  if (data.shape.IsNull()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    // An item exactly at the limit is not counted. The indexed maps hold each item once, so an
    // edge shared by two faces adds one.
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
