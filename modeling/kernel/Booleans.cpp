#include "kernel/Booleans.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <Message_Report.hxx>
#include <TopTools_ListOfShape.hxx>

#include <sstream>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

std::string AlertText(const BRepAlgoAPI_BooleanOperation& op) {
  std::ostringstream text;
  op.DumpErrors(text);
  std::string s = text.str();
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s.empty() ? ErrorText(err::AlgorithmError) : s;
}

template <class Operation>
Outcome RunBoolean(Body& tool, Body& blank) {
  if (&tool == &blank) return Fail(err::BadArgument, "A body cannot be combined with itself.");
  BodyData& toolData = Data(tool);
  BodyData& blankData = Data(blank);
  if (toolData.shape.IsNull() || blankData.shape.IsNull()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    Operation op;
    TopTools_ListOfShape arguments, tools;
    arguments.Append(blankData.shape);
    tools.Append(toolData.shape);
    op.SetArguments(arguments);
    op.SetTools(tools);
    op.SetRunParallel(Standard_False);
    if (ResAbs() > DefaultResAbs) op.SetFuzzyValue(ResAbs());
    op.Build();
    if (op.HasErrors()) return Fail(err::AlgorithmError, AlertText(op));
    if (!op.IsDone()) return Fail(err::NotDone);

    BodyData result;
    result.SetShape(op.Shape());
    CarryAttributes({&blankData, &toolData}, op.History().get(), result);
    // Nothing above has changed either input; from here on nothing can fail.
    blankData.SetShape(result.shape);
    blankData.items = std::move(result.items);
    toolData.SetShape(TopoDS_Shape());
    toolData.items.Clear();
    return {};
  });
}

}  // namespace

Outcome Unite(Body& tool, Body& blank) { return RunBoolean<BRepAlgoAPI_Fuse>(tool, blank); }
Outcome Subtract(Body& tool, Body& blank) { return RunBoolean<BRepAlgoAPI_Cut>(tool, blank); }
Outcome Intersect(Body& tool, Body& blank) { return RunBoolean<BRepAlgoAPI_Common>(tool, blank); }

}  // namespace kern
