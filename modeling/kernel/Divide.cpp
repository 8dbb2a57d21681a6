#include "kernel/src/Divide.h"

#include <BRepAlgoAPI_Splitter.hxx>

#include <utility>

#include "kernel/src/Carry.h"
#include "kernel/src/Progress.h"

namespace kern::detail {

Outcome DivideByTools(const BodyData& source, const TopTools_ListOfShape& tools, const char* failure, BodyPtr& out) {
  BRepAlgoAPI_Splitter splitter;
  TopTools_ListOfShape arguments;
  arguments.Append(source.shape);
  splitter.SetArguments(arguments);
  splitter.SetTools(tools);
  splitter.SetRunParallel(Standard_False);
  if (ResAbs() > DefaultResAbs) splitter.SetFuzzyValue(ResAbs());
  Handle(InterruptIndicator) progress = new InterruptIndicator;
  splitter.Build(progress->Start());
  if (progress->Broken()) return Fail(err::Interrupted);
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
