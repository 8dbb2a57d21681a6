#include "kernel/Imprints.h"

#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepProj_Projection.hxx>
#include <BRepTools_History.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Dir.hxx>

#include <cmath>
#include <utility>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"
#include "kernel/src/Progress.h"

namespace kern {

using namespace detail;

Outcome ImprintCurves(const Body& body, const std::vector<const Body*>& wires, const Pt& direction, BodyPtr& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  const double length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  if (!(length > 0) || !std::isfinite(length)) return Fail(err::BadArgument, "The imprint has no direction.");
  return Guard([&]() -> Outcome {
    const gp_Dir along(direction.x, direction.y, direction.z);
    TopTools_ListOfShape tools;
    for (const Body* wire : wires) {
      if (!wire || Data(*wire).shape.IsNull()) continue;
      for (TopExp_Explorer edges(Data(*wire).shape, TopAbs_EDGE); edges.More(); edges.Next()) {
        BRepProj_Projection projection(edges.Current(), source.shape, along);
        for (; projection.More(); projection.Next()) tools.Append(projection.Current());
      }
    }
    if (tools.IsEmpty()) return Copy(body, out);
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
    if (splitter.HasErrors() || splitter.Shape().IsNull())
      return Fail(err::AlgorithmError, "The curves could not be imprinted.");
    BodyPtr result = MakeBody(splitter.Shape(), source.kind);
    BodyData& data = Data(*result);
    CarryAttributes({&source}, splitter.History().get(), data);
    data.tag = source.tag;
    data.colour = source.colour;
    out = std::move(result);
    return {};
  });
}

}  // namespace kern
