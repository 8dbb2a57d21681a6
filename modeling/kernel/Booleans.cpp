#include "kernel/Booleans.h"

#include <BOPAlgo_CellsBuilder.hxx>
#include <BRepBndLib.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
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
#include "kernel/src/SelfInterference.h"
#include "kernel/src/ShapeBasics.h"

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

// The box of each solid of the body, enlarged by the fuzzy value when one
// is set; boxes a boolean carried over to the body are taken as they are.
std::vector<Bnd_Box> LumpBoxes(BodyData& data, double fuzzy) {
  std::vector<Bnd_Box> boxes;
  for (TopExp_Explorer ex(data.shape, TopAbs_SOLID); ex.More(); ex.Next()) {
    const Bnd_Box* known = data.lumpBoxes.Seek(ex.Current());
    Bnd_Box box;
    if (known) {
      box = *known;
    } else {
      BRepBndLib::Add(ex.Current(), box, Standard_False);
      data.lumpBoxes.Bind(ex.Current(), box);
    }
    if (box.IsVoid()) continue;
    box.Enlarge(fuzzy);
    boxes.push_back(box);
  }
  return boxes;
}

// Whether any two solids' boxes meet: only such solids can overlap. A
// sweep along x over the boxes sorted by their low x.
bool LumpBoxesMeet(BodyData& data, double fuzzy) {
  struct Extent {
    double low[3], high[3];
  };
  std::vector<Extent> boxes;
  for (const Bnd_Box& box : LumpBoxes(data, fuzzy)) {
    Extent e{};
    box.Get(e.low[0], e.low[1], e.low[2], e.high[0], e.high[1], e.high[2]);
    boxes.push_back(e);
  }
  std::sort(boxes.begin(), boxes.end(), [](const Extent& a, const Extent& b) { return a.low[0] < b.low[0]; });
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size() && boxes[j].low[0] <= boxes[i].high[0]; ++j) {
      const Extent &a = boxes[i], &b = boxes[j];
      if (a.low[1] <= b.high[1] && b.low[1] <= a.high[1] && a.low[2] <= b.high[2] && b.low[2] <= a.high[2])
        return true;
    }
  return false;
}

// The boxes of the inputs' solids that reach the result unchanged.
void CarryLumpBoxes(const BodyData& blank, const BodyData& tool, BodyData& result) {
  for (TopExp_Explorer ex(result.shape, TopAbs_SOLID); ex.More(); ex.Next()) {
    const Bnd_Box* known = blank.lumpBoxes.Seek(ex.Current());
    if (!known) known = tool.lumpBoxes.Seek(ex.Current());
    if (known) result.lumpBoxes.Bind(ex.Current(), *known);
  }
}

// A body of several solids that overlap one another has no inside the
// booleans could rely on: they would give a wrong result without a word.
bool LumpsOverlap(const TopoDS_Shape& shape) {
  int solids = 0;
  for (TopExp_Explorer ex(shape, TopAbs_SOLID); ex.More() && solids < 2; ex.Next()) ++solids;
  if (solids < 2) return false;
  return SelfInterferes(shape);
}

// The check is dear (as dear as the boolean itself): it runs only where it
// can find something, on bodies read from files, which no operation here
// has vouched for, and where two solids' boxes meet.
bool LumpsMayOverlap(BodyData& data) {
  if (data.lumpsUnchecked) return LumpsOverlap(data.shape);
  const double fuzzy = ResAbs() > DefaultResAbs ? ResAbs() : 0.0;
  return LumpBoxesMeet(data, fuzzy) && LumpsOverlap(data.shape);
}

Outcome OverlapFailure() {
  return Fail(err::BadArgument, "A body whose solids overlap one another cannot be combined.");
}

template <class Operation>
Outcome RunBoolean(Body& tool, Body& blank, BOPAlgo_GlueEnum glue = BOPAlgo_GlueOff) {
  if (&tool == &blank) return Fail(err::BadArgument, "A body cannot be combined with itself.");
  BodyData& toolData = Data(tool);
  BodyData& blankData = Data(blank);
  if (toolData.shape.IsNull() || blankData.shape.IsNull()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    if (LumpsMayOverlap(blankData) || LumpsMayOverlap(toolData)) return OverlapFailure();
    Operation op;
    TopTools_ListOfShape arguments, tools;
    arguments.Append(blankData.shape);
    tools.Append(toolData.shape);
    op.SetArguments(arguments);
    op.SetTools(tools);
    op.SetRunParallel(Standard_False);
    if (ResAbs() > DefaultResAbs) op.SetFuzzyValue(ResAbs());
    op.SetGlue(glue);
    Handle(InterruptIndicator) progress = new InterruptIndicator;
    op.Build(progress->Start());
    if (progress->Broken()) return Fail(err::Interrupted);
    if (op.HasErrors() || !op.IsDone()) {
      // Solids the sweep above let through may still meet: they name the
      // failure better than the algorithm's alert.
      if (LumpsOverlap(blankData.shape) || LumpsOverlap(toolData.shape)) return OverlapFailure();
      return op.HasErrors() ? Fail(err::AlgorithmError, AlertText(op)) : Fail(err::NotDone);
    }

    BodyData result;
    result.SetShape(op.Shape());
    CarryLumpBoxes(blankData, toolData, result);
    CarryAttributes({&blankData, &toolData}, op.History().get(), result);
    // Nothing above has changed either input; from here on nothing can fail.
    blankData.TakeFrom(result);
    blankData.lumpsUnchecked = false;
    toolData.SetShape(TopoDS_Shape());
    toolData.items.Clear();
    toolData.lumpsUnchecked = false;
    return {};
  });
}

BodyPtr PieceOf(const BodyData& source, const TopoDS_Shape& piece, const BRepTools_History* history,
                const BodyData* second = nullptr) {
  BodyPtr body = MakeBody(piece, source.kind);
  std::vector<const BodyData*> inputs{&source};
  if (second) inputs.push_back(second);
  CarryAttributes(inputs, history, Data(*body));
  return body;
}

// The piece made over again of its own vertices, edges and faces, kept: as
// made it shares them with the bodies it came from, and an operation on it
// that widens their tolerances in place would change those bodies too.
Outcome OwnPiece(const BodyPtr& piece, std::vector<BodyPtr>& made) {
  BodyPtr own;
  if (Outcome copied = Copy(*piece, own); !copied.ok()) return copied;
  made.push_back(std::move(own));
  return {};
}

}  // namespace

Outcome Unite(Body& tool, Body& blank) { return RunBoolean<BRepAlgoAPI_Fuse>(tool, blank); }
Outcome UniteTouching(Body& tool, Body& blank, bool shared) {
  return RunBoolean<BRepAlgoAPI_Fuse>(tool, blank, shared ? BOPAlgo_GlueFull : BOPAlgo_GlueShift);
}
Outcome Subtract(Body& tool, Body& blank) { return RunBoolean<BRepAlgoAPI_Cut>(tool, blank); }
Outcome SubtractTouching(Body& tool, Body& blank) {
  return RunBoolean<BRepAlgoAPI_Cut>(tool, blank, BOPAlgo_GlueShift);
}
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
    result.lumpsUnchecked = movingData.lumpsUnchecked;
    CarryAttributes({&receivingData, &movingData}, nullptr, result);
    receivingData.TakeFrom(result);
    movingData.SetShape(TopoDS_Shape());
    movingData.items.Clear();
    movingData.lumpsUnchecked = false;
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
    // The inputs are left as they were: in place the algorithm widens the
    // tolerances of their vertices and edges it finds near the other's.
    cells.SetNonDestructive(Standard_True);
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
    for (const TopoDS_Shape& part : parts)
      if (Outcome owned = OwnPiece(PieceOf(aData, part, history.get(), &bData), made); !owned.ok()) return owned;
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
    section.SetNonDestructive(Standard_True);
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
    for (const TopoDS_Shape& lump : lumps)
      if (Outcome owned = OwnPiece(PieceOf(data, lump, nullptr), made); !owned.ok()) return owned;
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
