#include "kernel/Booleans.h"

#include <BOPAlgo_ArgumentAnalyzer.hxx>
#include <BOPAlgo_CellsBuilder.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <Message_Report.hxx>
#include <TopTools_ListOfShape.hxx>

#include <algorithm>
#include <sstream>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"
#include "kernel/src/Progress.h"

namespace kern {

using namespace detail;

namespace {

template <class Algorithm>
std::string AlertText(const Algorithm& op) {
  std::ostringstream text;
  op.DumpErrors(text);
  std::string s = text.str();
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s.empty() ? ErrorText(err::AlgorithmError) : s;
}

// A body of several solids that overlap one another has no inside the
// booleans could rely on: they would give a wrong result without a word.
bool LumpsOverlap(const TopoDS_Shape& shape) {
  int solids = 0;
  for (TopExp_Explorer ex(shape, TopAbs_SOLID); ex.More() && solids < 2; ex.Next()) ++solids;
  if (solids < 2) return false;
  BOPAlgo_ArgumentAnalyzer analyzer;
  analyzer.SetShape1(shape);
  analyzer.ArgumentTypeMode() = Standard_False;
  analyzer.SelfInterMode() = Standard_True;
  analyzer.SmallEdgeMode() = Standard_False;
  analyzer.RebuildFaceMode() = Standard_False;
  analyzer.TangentMode() = Standard_False;
  analyzer.MergeVertexMode() = Standard_False;
  analyzer.MergeEdgeMode() = Standard_False;
  analyzer.ContinuityMode() = Standard_False;
  analyzer.CurveOnSurfaceMode() = Standard_False;
  analyzer.Perform();
  return analyzer.HasFaulty();
}

template <class Operation>
Outcome RunBoolean(Body& tool, Body& blank) {
  if (&tool == &blank) return Fail(err::BadArgument, "A body cannot be combined with itself.");
  BodyData& toolData = Data(tool);
  BodyData& blankData = Data(blank);
  if (toolData.shape.IsNull() || blankData.shape.IsNull()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    if (LumpsOverlap(blankData.shape) || LumpsOverlap(toolData.shape))
      return Fail(err::BadArgument, "A body whose solids overlap one another cannot be combined.");
    Operation op;
    TopTools_ListOfShape arguments, tools;
    arguments.Append(blankData.shape);
    tools.Append(toolData.shape);
    op.SetArguments(arguments);
    op.SetTools(tools);
    op.SetRunParallel(Standard_False);
    if (ResAbs() > DefaultResAbs) op.SetFuzzyValue(ResAbs());
    Handle(InterruptIndicator) progress = new InterruptIndicator;
    op.Build(progress->Start());
    if (progress->Broken()) return Fail(err::Interrupted);
    if (op.HasErrors()) return Fail(err::AlgorithmError, AlertText(op));
    if (!op.IsDone()) return Fail(err::NotDone);

    BodyData result;
    result.SetShape(op.Shape());
    CarryAttributes({&blankData, &toolData}, op.History().get(), result);
    // Nothing above has changed either input; from here on nothing can fail.
    blankData.TakeFrom(result);
    toolData.SetShape(TopoDS_Shape());
    toolData.items.Clear();
    return {};
  });
}

// The top-level items of a shape, compounds opened to any depth.
void AddLumps(const TopoDS_Shape& shape, std::vector<TopoDS_Shape>& out) {
  if (shape.IsNull()) return;
  if (shape.ShapeType() != TopAbs_COMPOUND) {
    out.push_back(shape);
    return;
  }
  for (TopoDS_Iterator it(shape); it.More(); it.Next()) AddLumps(it.Value(), out);
}

BodyPtr PieceOf(const BodyData& source, const TopoDS_Shape& piece, const BRepTools_History* history,
                const BodyData* second = nullptr) {
  BodyPtr body = MakeBody(piece, source.kind);
  std::vector<const BodyData*> inputs{&source};
  if (second) inputs.push_back(second);
  CarryAttributes(inputs, history, Data(*body));
  return body;
}

}  // namespace

Outcome Unite(Body& tool, Body& blank) { return RunBoolean<BRepAlgoAPI_Fuse>(tool, blank); }
Outcome Subtract(Body& tool, Body& blank) { return RunBoolean<BRepAlgoAPI_Cut>(tool, blank); }
Outcome Intersect(Body& tool, Body& blank) { return RunBoolean<BRepAlgoAPI_Common>(tool, blank); }

Outcome Combine(Body& moving, Body& receiving) {
  if (&moving == &receiving) return Fail(err::BadArgument, "A body cannot be combined with itself.");
  BodyData& movingData = Data(moving);
  BodyData& receivingData = Data(receiving);
  if (movingData.shape.IsNull() && receivingData.shape.IsNull()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    std::vector<TopoDS_Shape> lumps;
    AddLumps(receivingData.shape, lumps);
    AddLumps(movingData.shape, lumps);
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (const TopoDS_Shape& lump : lumps) builder.Add(compound, lump);
    BodyData result;
    result.SetShape(compound);
    CarryAttributes({&receivingData, &movingData}, nullptr, result);
    receivingData.TakeFrom(result);
    movingData.SetShape(TopoDS_Shape());
    movingData.items.Clear();
    return {};
  });
}

Outcome Cells(const Body& a, const Body& b, std::vector<BodyPtr>& pieces) {
  const BodyData& aData = Data(a);
  const BodyData& bData = Data(b);
  if (aData.shape.IsNull() || bData.shape.IsNull()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    BOPAlgo_CellsBuilder cells;
    TopTools_ListOfShape arguments;
    arguments.Append(aData.shape);
    arguments.Append(bData.shape);
    cells.SetArguments(arguments);
    cells.SetRunParallel(Standard_False);
    if (ResAbs() > DefaultResAbs) cells.SetFuzzyValue(ResAbs());
    Handle(InterruptIndicator) progress = new InterruptIndicator;
    cells.Perform(progress->Start());
    if (progress->Broken()) return Fail(err::Interrupted);
    if (cells.HasErrors()) return Fail(err::AlgorithmError, AlertText(cells));
    // Every cell in the result, none merged, so that the history names the
    // images of the inputs' items in every cell.
    cells.AddAllToResult(0, Standard_False);
    const Handle(BRepTools_History) history = cells.History();
    std::vector<TopoDS_Shape> parts;
    AddLumps(cells.GetAllParts(), parts);
    std::vector<BodyPtr> made;
    for (const TopoDS_Shape& part : parts) made.push_back(PieceOf(aData, part, history.get(), &bData));
    for (BodyPtr& piece : made) pieces.push_back(std::move(piece));
    return {};
  });
}

Outcome SliceEdgeCount(const Body& a, const Body& b, int& count) {
  const BodyData& aData = Data(a);
  const BodyData& bData = Data(b);
  if (aData.shape.IsNull() || bData.shape.IsNull()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    BRepAlgoAPI_Section section(aData.shape, bData.shape, Standard_False);
    section.SetRunParallel(Standard_False);
    if (ResAbs() > DefaultResAbs) section.SetFuzzyValue(ResAbs());
    section.Build();
    if (section.HasErrors()) return Fail(err::AlgorithmError, AlertText(section));
    int edges = 0;
    for (TopExp_Explorer ex(section.Shape(), TopAbs_EDGE); ex.More(); ex.Next()) ++edges;
    count = edges;
    return {};
  });
}

Outcome SeparateLumps(const Body& body, std::vector<BodyPtr>& pieces) {
  const BodyData& data = Data(body);
  if (data.shape.IsNull()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    std::vector<TopoDS_Shape> lumps;
    AddLumps(data.shape, lumps);
    std::vector<BodyPtr> made;
    for (const TopoDS_Shape& lump : lumps) made.push_back(PieceOf(data, lump, nullptr));
    for (BodyPtr& piece : made) pieces.push_back(std::move(piece));
    return {};
  });
}

Outcome EdgeMeetsBody(const Ref& edge, const Body& body, bool& meets) {
  if (edge.IsNull() || edge.kind != RefKind::Edge) return Fail(err::BadArgument);
  const TopoDS_Shape item = Resolve(edge);
  if (item.IsNull()) return Fail(err::StaleReference);
  const BodyData& data = Data(body);
  if (data.shape.IsNull()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    BRepExtrema_DistShapeShape distance(item, data.shape);
    if (!distance.IsDone()) return Fail(err::NotDone);
    meets = distance.Value() <= std::max(ResAbs(), 1e-7) * 10;
    return {};
  });
}

}  // namespace kern
