/*
 * Cuts a solid with a plane by running the library's splitter with a finite square face as the
 * tool. The resulting solids collect in a local list that reaches the caller only on success, so a
 * failure leaves the earlier contents in place.
 */
#include "kernel/src/PlaneHalves.h"

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <Bnd_Box.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Face.hxx>

#include <cmath>
#include <utility>

#include "kernel/src/Divide.h"
#include "kernel/src/Guard.h"

namespace kern::detail {

Outcome PlaneHalves(const TopoDS_Shape& solid, const gp_Pln& plane, std::vector<TopoDS_Shape>& halves) {
  std::vector<TopoDS_Shape> made;
  const Outcome outcome = Guard([&]() -> Outcome {
    Bnd_Box box;
    BRepBndLib::Add(solid, box);
    if (box.IsVoid()) return Fail(err::NotDone);
    // The plane's face reaches past the solid whichever way the plane lies.
    const double reach = 2 * std::sqrt(box.SquareExtent());
    TopTools_ListOfShape tools;
    // The bounds are measured from the plane's own origin: a box diagonal of 13 gives a reach of
    // 26 and a square 52 wide.
    tools.Append(BRepBuilderAPI_MakeFace(plane, -reach, reach, -reach, reach).Face());
    BRepAlgoAPI_Splitter splitter;
    if (!RunSplitter(splitter, solid, tools)) return Fail(err::Interrupted);
    if (splitter.HasErrors() || splitter.Shape().IsNull()) return Fail(err::NotDone);
    for (TopExp_Explorer it(splitter.Shape(), TopAbs_SOLID); it.More(); it.Next()) made.push_back(it.Current());
    // A single solid means the plane divided nothing. More than two are accepted, as when a U is
    // cut across both arms.
    return made.size() < 2 ? Fail(err::NotDone) : Outcome{};
  });
  if (outcome.ok()) halves = std::move(made);
  return outcome;
}

}  // namespace kern::detail
