/*
 * Cuts faces that close on themselves, such as a full cylinder, into halves, and can later put
 * those halves back on the whole surface. SplitClosedFaces works on a copy of the body and can
 * report pairs of half and whole surface. UntrimSplitFaces takes those pairs, finds the faces
 * lying on a half and rebuilds each on the whole surface, so the faces stay separate but share one
 * surface. Both hand the new shape and its history to SetShapeCarried, which moves the attributes.
 */
#include "kernel/src/ClosedFacesSplit.h"

#include <BRepTools.hxx>
#include <BRepTools_History.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <ShapeBuild_ReShape.hxx>
#include <ShapeUpgrade_ShapeDivideClosed.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>

#include <cmath>

#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"

namespace kern::detail {

namespace {

// Whether the surfaces are one, or copies of one bounded surface (the
// booleans' joins work on copies).
bool SameSurface(const Handle(Geom_Surface)& a, const Handle(Geom_Surface)& b) {
  if (a == b) return true;
  if (a->DynamicType() != b->DynamicType()) return false;
  double a0 = 0, a1 = 0, a2 = 0, a3 = 0, b0 = 0, b1 = 0, b2 = 0, b3 = 0;
  a->Bounds(a0, a1, a2, a3);
  b->Bounds(b0, b1, b2, b3);
  const double as[] = {a0, a1, a2, a3}, bs[] = {b0, b1, b2, b3};
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(as[i]) || std::fabs(as[i] - bs[i]) > 1e-12 * (1 + std::fabs(as[i]))) return false;
  // Equal bounds do not prove equal shape, so two inner points are compared as well: with bounds 0
  // to 4 and 0 to 10 these are (1, 7.5) and (3, 2.5).
  for (const double s : {0.25, 0.75}) {
    const double u = a0 + (a1 - a0) * s, v = a2 + (a3 - a2) * (1 - s);
    if (a->Value(u, v).Distance(b->Value(u, v)) > 1e-12) return false;
  }
  return true;
}

// The whole surface of a face lying on one of the halves, or nothing.
Handle(Geom_Surface) WholeOf(const TopoDS_Face& face, const SplitHalves& halves) {
  TopLoc_Location where;
  // This form of Surface leaves the location out, so the surfaces are compared in the face's own
  // frame, as the halves were recorded.
  const Handle(Geom_Surface)& surface = BRep_Tool::Surface(face, where);
  for (const SplitHalf& split : halves)
    if (SameSurface(split.half, surface)) return split.whole;
  return {};
}

}  // namespace

Outcome SplitClosedFaces(const Body& body, BodyPtr& out, SplitHalves* halves) {
  BodyPtr copy;
  if (Outcome copied = Copy(body, copy); !copied.ok()) return copied;
  return Guard([&]() -> Outcome {
    BodyData& data = Data(*copy);
    ShapeUpgrade_ShapeDivideClosed divide(data.shape);
    divide.SetNbSplitPoints(1);
    divide.Perform();
    const TopoDS_Shape split = divide.Result();
    if (split.IsNull()) return Fail(err::NotDone);
    // The history is asked by the old faces, so data.shape must still be the shape before the
    // split in the loop below; SetShapeCarried replaces it afterwards.
    const Handle(BRepTools_History) history = divide.GetContext()->History();
    // The halves keep the whole surface's parameters: a point of each on
    // both tells.
    if (halves)
      for (TopExp_Explorer it(data.shape, TopAbs_FACE); it.More(); it.Next()) {
        TopLoc_Location where;
        const Handle(Geom_Surface) whole = BRep_Tool::Surface(TopoDS::Face(it.Current()), where);
        for (const TopoDS_Shape& image : history->Modified(it.Current())) {
          const TopoDS_Face half = TopoDS::Face(image);
          TopLoc_Location there;
          const Handle(Geom_Surface) surface = BRep_Tool::Surface(half, there);
          double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
          BRepTools::UVBounds(half, u0, u1, v0, v1);
          const double u = (u0 + u1) / 2, v = (v0 + v1) / 2;
          // A half over u from pi to 2 pi and v from 0 to 10 is tested at (1.5 pi, 5). An image
          // that fails is not recorded.
          if (surface != whole && there.IsEqual(where) && surface->Value(u, v).Distance(whole->Value(u, v)) < 1e-9)
            halves->push_back({surface, whole});
        }
      }
    SetShapeCarried(data, split, history.get());
    out = std::move(copy);
    return {};
  });
}

Outcome UntrimSplitFaces(BodyData& body, const SplitHalves& halves) {
  return Guard([&]() -> Outcome {
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
    TopExp::MapShapesAndUniqueAncestors(body.shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    BRep_Builder builder;
    BRepTools_ReShape reshape;
    bool any = false;
    for (TopExp_Explorer it(body.shape, TopAbs_FACE); it.More(); it.Next()) {
      const TopoDS_Face face = TopoDS::Face(it.Current());
      const Handle(Geom_Surface) whole = WholeOf(face, halves);
      if (whole.IsNull()) continue;
      TopLoc_Location where;
      BRep_Tool::Surface(face, where);
      // The copy keeps the location and orientation but has no wires. The old face keeps its half
      // surface, so edgeFaces and WholeOf still work when its neighbours are visited.
      TopoDS_Face remade = TopoDS::Face(face.EmptyCopied());
      builder.UpdateFace(remade, whole, where, BRep_Tool::Tolerance(face));
      for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge edge = TopoDS::Edge(e.Current());
        const double tolerance = BRep_Tool::Tolerance(edge);
        double first = 0, last = 0;
        const Handle(Geom2d_Curve) here = BRep_Tool::CurveOnSurface(edge, face, first, last);
        if (here.IsNull()) return Fail(err::NotDone);
        // Beside the other half of the same surface the edge is its seam,
        // where the two halves' curves differ by the period.
        Handle(Geom2d_Curve) there;
        const bool forward = edge.Orientation() == TopAbs_FORWARD;
        for (const TopoDS_Shape& f : edgeFaces.FindFromKey(edge)) {
          const TopoDS_Face other = TopoDS::Face(f);
          if (other.IsSame(face) || WholeOf(other, halves) != whole) continue;
          there = BRep_Tool::CurveOnSurface(edge, other, first, last);
        }
        // For halves 0 to pi and pi to 2 pi, the edge at pi has the same curve on both and needs
        // only one. The edge at 0 has its curve at 0 on one half and at 2 pi on the other, so it
        // needs the pair.
        const bool seam = !there.IsNull() && here->Value(first).Distance(there->Value(first)) > 1e-9;
        // The first curve serves the forward use of the edge and the second the reversed one.
        // Swapping by orientation gives the same pair from whichever half is visited.
        if (seam)
          builder.UpdateEdge(edge, forward ? here : there, forward ? there : here, whole, where, tolerance);
        else
          builder.UpdateEdge(edge, here, whole, where, tolerance);
        builder.Range(edge, whole, where, first, last);
      }
      for (TopoDS_Iterator w(face, Standard_False); w.More(); w.Next()) builder.Add(remade, w.Value());
      reshape.Replace(face, remade);
      any = true;
    }
    // Without a match the body keeps its shape and the call succeeds.
    if (!any) return {};
    const TopoDS_Shape reshaped = reshape.Apply(body.shape);
    SetShapeCarried(body, reshaped, reshape.History().get());
    return {};
  });
}

}  // namespace kern::detail
