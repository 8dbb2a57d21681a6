/*
 * Intersects a body with a plane or with another body and hands back the resulting curves as free
 * edge bodies. Both functions clear the output, refuse null shapes, and run the kernel's section
 * algorithm inside Guard. PlaneSection returns the edges as they come, while BodySection can chain
 * them into wires and merge each chain into a single NURBS edge. An empty output with a good
 * outcome means nothing meets.
 */
#include "kernel/Sections.h"

#include <BRepAlgoAPI_Section.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <ShapeAnalysis_FreeBounds.hxx>
#include <TopTools_HSequenceOfShape.hxx>
#include <TopoDS.hxx>
#include <TopExp_Explorer.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>
#include <utility>

#include "kernel/CurveJoin.h"
#include "kernel/Kernel.h"
#include "kernel/NurbsCurve.h"
#include "kernel/Topology.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

Outcome PlaneSection(const Body& body, const Pt& planePoint, const Pt& planeNormal, std::vector<BodyPtr>& out) {
  out.clear();
  const TopoDS_Shape& shape = Data(body).shape;
  if (shape.IsNull()) return Fail(err::EmptyBody);
  const double length = std::sqrt(planeNormal.x * planeNormal.x + planeNormal.y * planeNormal.y +
                                  planeNormal.z * planeNormal.z);
  // Written as a negated comparison so that a NaN length is refused too; one NaN or infinite
  // coordinate makes the point's sum non-finite.
  if (!(length > 1e-12) || !std::isfinite(planePoint.x + planePoint.y + planePoint.z))
    return Fail(err::BadArgument, "The plane has no normal.");
  return Guard([&]() -> Outcome {
    const gp_Pln plane(gp_Pnt(planePoint.x, planePoint.y, planePoint.z),
                       gp_Dir(planeNormal.x, planeNormal.y, planeNormal.z));
    // Standard_False puts off the computation until Build, so that the options set in between take
    // effect.
    BRepAlgoAPI_Section section(shape, plane, Standard_False);
    section.SetRunParallel(Standard_False);
    // The body is left as it was: in place the algorithm widens the
    // tolerances of its vertices and edges it finds near the plane.
    section.SetNonDestructive(Standard_True);
    section.ComputePCurveOn1(Standard_False);
    section.Approximation(Standard_True);
    section.Build();
    if (section.HasErrors() || !section.IsDone()) return Fail(err::NotDone);
    for (TopExp_Explorer ex(section.Shape(), TopAbs_EDGE); ex.More(); ex.Next())
      out.push_back(MakeBody(ex.Current(), BodyKind::Edge));
    return {};
  });
}

Outcome BodySection(const Body& a, const Body& b, std::vector<BodyPtr>& out, bool join) {
  out.clear();
  const TopoDS_Shape& first = Data(a).shape;
  const TopoDS_Shape& second = Data(b).shape;
  if (first.IsNull() || second.IsNull()) return Fail(err::EmptyBody);
  return Guard([&]() -> Outcome {
    BRepAlgoAPI_Section section(first, second, Standard_False);
    section.SetRunParallel(Standard_False);
    section.SetNonDestructive(Standard_True);
    section.ComputePCurveOn1(Standard_False);
    section.Approximation(Standard_True);
    section.Build();
    if (section.HasErrors() || !section.IsDone()) return Fail(err::NotDone);
    // The section comes in pieces split where the faces' own edges cross
    // it; pieces that run on from one another are joined into one edge.
    Handle(TopTools_HSequenceOfShape) edges = new TopTools_HSequenceOfShape;
    for (TopExp_Explorer ex(section.Shape(), TopAbs_EDGE); ex.More(); ex.Next()) {
      if (!join) out.push_back(MakeBody(ex.Current(), BodyKind::Edge));
      edges->Append(ex.Current());
    }
    // Without join the pieces are already in the output; with it nothing has been added yet.
    if (edges->IsEmpty() || !join) return {};
    Handle(TopTools_HSequenceOfShape) wires;
    // Ten times the resolution, and never below 1e-6; the same gap serves to chain the edges and
    // to join their curves.
    const double gap = std::max(ResAbs(), 1e-7) * 10;
    // Standard_False matches ends by distance instead of asking for a shared vertex.
    ShapeAnalysis_FreeBounds::ConnectEdgesToWires(edges, gap, Standard_False, wires);
    if (wires.IsNull()) return Fail(err::NotDone);
    for (int i = 1; i <= wires->Length(); ++i) {
      std::vector<BodyPtr> pieces;
      for (BRepTools_WireExplorer ex(TopoDS::Wire(wires->Value(i))); ex.More(); ex.Next())
        pieces.push_back(MakeBody(ex.Current(), BodyKind::Edge));
      NurbsCurve chain, piece, joined;
      bool whole = !pieces.empty();
      // The first piece starts the chain and each later one is joined to its end result; the first
      // failure clears whole and stops the loop.
      for (std::size_t k = 0; whole && k < pieces.size(); ++k) {
        whole = NurbsOfEdge(Edges(*pieces[k]).front(), k == 0 ? chain : piece).ok();
        if (whole && k > 0) whole = JoinNurbs(chain, piece, gap, 0, joined).ok();
        if (whole && k > 0) chain = std::move(joined);
      }
      BodyPtr edge;
      // A lone piece keeps its own curve instead of being rebuilt as NURBS.
      if (whole && pieces.size() > 1 && EdgeFromNurbs(chain, edge).ok()) {
        out.push_back(std::move(edge));
        continue;
      }
      // Reached by lone pieces and by chains that could not be merged: three pieces that fail to
      // join come out as three edges, so no part of the section is lost.
      for (BodyPtr& p : pieces) out.push_back(std::move(p));
    }
    return {};
  });
}

}  // namespace kern
