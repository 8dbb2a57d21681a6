/*
 * Unites a list of sheets with a single fuse and carries their attributes over to the result. The
 * fuse's history goes to CarryAttributes with the inputs, which keep the order of the list.
 */
#include "kernel/SheetUnion.h"

#include <BRepAlgoAPI_Fuse.hxx>
#include <TopTools_ListOfShape.hxx>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"
#include "kernel/src/Progress.h"

namespace kern {

using namespace detail;

Outcome UniteSheets(const std::vector<const Body*>& sheets, BodyPtr& out) {
  if (sheets.empty()) return Fail(err::BadArgument, "There are no sheets to unite.");
  std::vector<const BodyData*> inputs;
  for (const Body* sheet : sheets) {
    if (!sheet || Data(*sheet).shape.IsNull()) return Fail(err::EmptyBody);
    inputs.push_back(&Data(*sheet));
  }
  // A fuse needs both an argument and a tool, so a lone sheet is rebuilt from its shape and kind,
  // with no history to pass on.
  if (sheets.size() == 1) {
    BodyPtr copy = MakeBody(inputs.front()->shape, inputs.front()->kind);
    CarryAttributes(inputs, nullptr, Data(*copy));
    out = std::move(copy);
    return {};
  }
  return Guard([&]() -> Outcome {
    TopTools_ListOfShape arguments, tools;
    arguments.Append(inputs.front()->shape);
    for (std::size_t i = 1; i < inputs.size(); ++i) tools.Append(inputs[i]->shape);
    BRepAlgoAPI_Fuse fuse;
    fuse.SetArguments(arguments);
    fuse.SetTools(tools);
    fuse.SetRunParallel(Standard_False);
    if (ResAbs() > DefaultResAbs) fuse.SetFuzzyValue(ResAbs());
    Handle(InterruptIndicator) progress = new InterruptIndicator;
    fuse.Build(progress->Start());
    // Asked before the error check, so that a stopped build is reported as Interrupted and not as
    // a failed union.
    if (progress->Broken()) return Fail(err::Interrupted);
    if (fuse.HasErrors() || !fuse.IsDone()) return Fail(err::AlgorithmError, "The sheets could not be united.");
    BodyPtr result = MakeBody(fuse.Shape());
    CarryAttributes(inputs, fuse.History().get(), Data(*result));
    out = std::move(result);
    return {};
  });
}

}  // namespace kern
