/*
 * Cuts a body out of the pieces of a bevel's fill and sorts the solids that remain: those
 * connected to the edge become the fill, the others are handed back as apart. RegionLessApart then
 * takes those others out of a region, using the boxes from LumpsBox to choose between one cut and
 * many.
 */
#include "kernel/src/BevelFill.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Bnd_Box.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "kernel/Booleans.h"
#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern::detail {

namespace {

bool Touch(const TopoDS_Shape& a, const TopoDS_Shape& b) {
  BRepExtrema_DistShapeShape distance(a, b);
  return distance.IsDone() && distance.Value() < std::max(ResAbs(), 1e-6);
}

// The fill at the corner has the edge on its boundary.
bool AtEdge(const TopoDS_Shape& lump, const TopoDS_Edge& edge) {
  // Samples at 0.1, 0.3, 0.5, 0.7 and 0.9 of the edge's range, and one hit is enough. The ends are
  // left out, since a lump may meet the edge at a vertex only.
  const BRepAdaptor_Curve curve(edge);
  constexpr int kPoints = 5;
  for (int k = 0; k < kPoints; ++k) {
    const double t = curve.FirstParameter() + (curve.LastParameter() - curve.FirstParameter()) * (k + 0.5) / kPoints;
    BRepClass3d_SolidClassifier where(lump, curve.Value(t), std::max(ResAbs(), 1e-6));
    if (where.State() == TopAbs_ON) return true;
  }
  return false;
}

}  // namespace

Outcome CornerFill(std::vector<BodyPtr>& pieces, const Body& body, const TopoDS_Edge& edge,
                   std::vector<BodyPtr>* apart) {
  return Guard([&]() -> Outcome {
    const char* const failed = "The bevel's fill could not be made.";
    // Each lump outside the body, and the piece it came from.
    std::vector<TopoDS_Shape> lumps;
    for (const BodyPtr& piece : pieces) {
      BRepAlgoAPI_Cut outside;
      TopTools_ListOfShape arguments, tools;
      arguments.Append(Data(*piece).shape);
      tools.Append(Data(body).shape);
      outside.SetArguments(arguments);
      outside.SetTools(tools);
      outside.SetRunParallel(Standard_False);
      if (ResAbs() > DefaultResAbs) outside.SetFuzzyValue(ResAbs());
      outside.Build();
      if (!outside.IsDone() || outside.HasErrors()) return Fail(err::NotDone, failed);
      for (TopExp_Explorer it(outside.Shape(), TopAbs_SOLID); it.More(); it.Next()) lumps.push_back(it.Current());
    }
    std::vector<bool> kept(lumps.size(), false);
    // Repeats until a pass adds nothing, because a lump may touch the edge only through later
    // ones. If lump 2 is at the edge, 1 touches 2 and 0 touches 1, the passes keep 2, then 1, then
    // 0, and a fourth ends the loop.
    for (bool grown = true; grown;) {
      grown = false;
      for (std::size_t i = 0; i < lumps.size(); ++i) {
        if (kept[i]) continue;
        bool touches = AtEdge(lumps[i], edge);
        // Testing kept[j] first spares the costly distance computation for lumps that could not
        // connect this one.
        for (std::size_t j = 0; j < lumps.size() && !touches; ++j) touches = kept[j] && Touch(lumps[i], lumps[j]);
        if (touches) kept[i] = grown = true;
      }
    }
    std::vector<BodyPtr> fills, left;
    for (std::size_t i = 0; i < lumps.size(); ++i) (kept[i] ? fills : left).push_back(MakeBody(lumps[i]));
    // Up to here neither pieces nor apart has been changed, so a failure leaves the caller's lists
    // as they were.
    if (fills.empty()) return Fail(err::NotDone, failed);
    if (apart) *apart = std::move(left);
    pieces = std::move(fills);
    return {};
  });
}

Bnd_Box LumpsBox(const std::vector<BodyPtr>& lumps) {
  Bnd_Box box;
  // The two false flags take the box from the exact geometry, without triangulation or tolerance
  // padding, so the gap measured from it is not understated by them.
  for (const BodyPtr& lump : lumps) BRepBndLib::AddOptimal(Data(*lump).shape, box, Standard_False, Standard_False);
  return box;
}

Outcome RegionLessApart(Body& region, const std::vector<BodyPtr>& apart, const Bnd_Box& fill) {
  return Guard([&]() -> Outcome {
    Bnd_Box lumps = LumpsBox(apart);
    if (lumps.IsVoid()) return {};
    // With no fill box there is nothing to keep clear of, so a single box will do.
    const double gap = fill.IsVoid() ? HUGE_VAL : lumps.Distance(fill);
    if (gap > 0) {
      // The margin is 1% of the box's diagonal but at most a quarter of the gap, so the box cannot
      // reach the fill: diagonal 10 and gap 0.2 give 0.05, not 0.1.
      lumps.Enlarge(std::min(1e-2 * std::sqrt(lumps.SquareExtent()), gap / 4));
      double xmin, ymin, zmin, xmax, ymax, zmax;
      lumps.Get(xmin, ymin, zmin, xmax, ymax, zmax);
      BRepPrimAPI_MakeBox box(gp_Pnt(xmin, ymin, zmin), gp_Pnt(xmax, ymax, zmax));
      const BodyPtr tool = MakeBody(box.Shape());
      return Subtract(*tool, region);
    }
    // The boxes meet, so one box could cut into the fill's space; the lumps' own shapes are
    // subtracted instead.
    for (const BodyPtr& lump : apart)
      if (Outcome cut = Subtract(*lump, region); !cut.ok()) return cut;
    return {};
  });
}

}  // namespace kern::detail
