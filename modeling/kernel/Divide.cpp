#include "kernel/src/Divide.h"

#include <utility>

#include "kernel/src/Carry.h"
#include "kernel/src/Progress.h"

namespace kern::detail {

bool RunSplitter(BRepAlgoAPI_Splitter& splitter, const TopoDS_Shape& argument, const TopTools_ListOfShape& tools) {
  TopTools_ListOfShape arguments;
  arguments.Append(argument);
  splitter.SetArguments(arguments);
  splitter.SetTools(tools);
  splitter.SetRunParallel(Standard_False);
  // The body divided is left as it was: in place the algorithm widens the
  // tolerances of its vertices and edges it finds near the tools.
  splitter.SetNonDestructive(Standard_True);
  if (ResAbs() > DefaultResAbs) splitter.SetFuzzyValue(ResAbs());
  Handle(InterruptIndicator) progress = new InterruptIndicator;
  splitter.Build(progress->Start());
  return !progress->Broken();
}

Outcome DivideByTools(const BodyData& source, const TopTools_ListOfShape& tools, const char* failure, BodyPtr& out) {
  BRepAlgoAPI_Splitter splitter;
  if (!RunSplitter(splitter, source.shape, tools)) return Fail(err::Interrupted);
  if (splitter.HasErrors() || splitter.Shape().IsNull()) return Fail(err::AlgorithmError, failure);
  BodyPtr result = MakeBody(splitter.Shape(), source.kind);
  BodyData& data = Data(*result);
  CarryAttributes({&source}, splitter.History().get(), data);
  data.tag = source.tag;
  data.colour = source.colour;
  out = std::move(result);
  return {};
}

}  // namespace kern::detail
