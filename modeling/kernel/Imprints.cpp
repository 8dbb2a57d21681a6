/*
 * Projects the wires' edges onto a body along one direction, gathers the projections as tools and
 * divides the faces by them. Null or empty wires are skipped, and with no projection at all the
 * result is a copy of the body.
 */
#include "kernel/Imprints.h"

#include <BRepProj_Projection.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Dir.hxx>

#include <cmath>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/Divide.h"

namespace kern {

using namespace detail;

Outcome ImprintCurves(const Body& body, const std::vector<const Body*>& wires, const Pt& direction, BodyPtr& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  const double length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
  // Written as a negation so that NaN is refused too. Components so large that their squares
  // overflow, such as 1e200, count as non-finite.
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
    return DivideByTools(source, tools, "The curves could not be imprinted.", out);
  });
}

}  // namespace kern
