/*
 * Builds a one-face sheet standing on a face along an edge. The edge is sampled along its
 * parameter, and at each sample a ruling is laid from the face's normal and the edge's tangent.
 * The rulings' far ends are interpolated into one curve, and a ruled face is spanned between that
 * curve and a copy of the edge. The result is written only at the last step, so a refusal returned
 * earlier leaves the caller's body as it was.
 */
#include "kernel/DraftSheets.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepFill.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <cmath>
#include <numbers>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/OneFaceSheet.h"

namespace kern {

using namespace detail;

namespace {

// Rulings sampled along a curved edge; a straight one needs its two ends.
constexpr int kCurvedSamples = 33;

// The edge as the face runs it when it bounds the face, else as it is.
TopoDS_Edge AsFaceRunsIt(const TopoDS_Edge& edge, const TopoDS_Face& face) {
  // IsSame ignores orientation, so the occurrence returned is the one carrying the face's own
  // orientation, which later decides the side the wall tilts to.
  for (TopExp_Explorer x(face, TopAbs_EDGE); x.More(); x.Next())
    if (x.Current().IsSame(edge)) return TopoDS::Edge(x.Current());
  return edge;
}

// The face's outward unit normal at the surface point nearest to p.
bool NormalNear(const TopoDS_Face& face, const Handle(Geom_Surface) & surface, const gp_Pnt& p, gp_Vec& normal) {
  GeomAPI_ProjectPointOnSurf projection(p, surface);
  if (projection.NbPoints() == 0) return false;
  double u = 0, v = 0;
  projection.LowerDistanceParameters(u, v);
  GeomLProp_SLProps props(surface, u, v, 1, ResAbs());
  if (!props.IsNormalDefined()) return false;
  normal = gp_Vec(props.Normal());
  // The surface knows nothing of the face's orientation, so a reversed face needs its normal
  // turned to point outward.
  if (face.Orientation() == TopAbs_REVERSED) normal.Reverse();
  return true;
}

}  // namespace

Outcome DraftSheet(const Ref& edge, const Ref& face, double length, double angleDegrees, bool otherSide, BodyPtr& out) {
  if (edge.IsNull() || face.IsNull() || !IsValid(edge) || !IsValid(face)) return Fail(err::StaleReference);
  if (edge.kind != RefKind::Edge || face.kind != RefKind::Face)
    return Fail(err::BadArgument, "A draft needs an edge and a face.");
  // A negative length passes and runs each ruling the opposite way.
  if (!std::isfinite(length) || length == 0 || !std::isfinite(angleDegrees) || std::fabs(angleDegrees) >= 90)
    return Fail(err::BadArgument, "The draft needs a length and an angle below 90 degrees.");
  return Guard([&]() -> Outcome {
    const TopoDS_Face f = TopoDS::Face(Resolve(face));
    const TopoDS_Edge e = AsFaceRunsIt(TopoDS::Edge(Resolve(edge)), f);
    if (BRep_Tool::Degenerated(e)) return Fail(err::BadArgument, "The edge has no length.");
    const BRepAdaptor_Curve curve(e);
    const double first = curve.FirstParameter(), last = curve.LastParameter();
    // Written as a negation so that a NaN range is refused too.
    if (!(last > first) || !std::isfinite(last - first)) return Fail(err::BadArgument, "The edge has no length.");
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(f);
    if (surface.IsNull()) return Fail(err::BadArgument, "The face has no surface.");
    // Traversed as the face runs it, the face lies to the left seen from its
    // normal: tangent x normal points away from it.
    const double sense = e.Orientation() == TopAbs_REVERSED ? -1 : 1;
    const double angle = angleDegrees * std::numbers::pi / 180;
    const int count = curve.GetType() == GeomAbs_Line ? 2 : kCurvedSamples;
    Handle(TColgp_HArray1OfPnt) ends = new TColgp_HArray1OfPnt(1, count);
    for (int i = 0; i < count; ++i) {
      // Both ends are hit exactly: a line takes i = 0 and 1, a curved edge steps by 1/32 of its
      // range.
      const double t = first + (last - first) * i / (count - 1);
      gp_Pnt p;
      gp_Vec tangent;
      curve.D1(t, p, tangent);
      gp_Vec normal;
      if (!NormalNear(f, surface, p, normal)) return Fail(err::NotDone, "The face has no normal near the edge.");
      // D1 follows the rising parameter whatever the edge's orientation, hence the sign. With
      // tangent +X and normal +Z this gives -Y, while the face lies towards +Y.
      gp_Vec away = (sense * tangent).Crossed(normal);
      if (away.Magnitude() < Precision::Confusion())
        return Fail(err::NotDone, "The edge runs along the face's normal.");
      away.Normalize();
      // Both directions are unit and square to each other, so the ruling is unit too. Length 10 at
      // 30 degrees goes 8.66 along the normal and 5 away; the other side flips only the 8.66.
      const gp_Vec ruling = (otherSide ? -1 : 1) * std::cos(angle) * normal + std::sin(angle) * away;
      ends->SetValue(i + 1, p.Translated(length * ruling));
    }
    GeomAPI_Interpolate interpolate(ends, Standard_False, ResAbs());
    interpolate.Perform();
    if (!interpolate.IsDone()) return Fail(err::NotDone, "The draft's far edge cannot be made.");
    const TopoDS_Edge far = BRepBuilderAPI_MakeEdge(interpolate.Curve()).Edge();
    // Copying the geometry keeps the sheet from sharing its edge with the source body. Forward
    // orientation matches the far curve, sampled by rising parameter; opposed directions would
    // cross the rulings.
    BRepBuilderAPI_Copy copy(e.Oriented(TopAbs_FORWARD), Standard_True, Standard_False);
    if (!copy.IsDone()) return Fail(err::NotDone);
    const TopoDS_Face wall = BRepFill::Face(TopoDS::Edge(copy.Shape()), far);
    if (wall.IsNull()) return Fail(err::NotDone, "The draft sheet cannot be made.");
    out = OneFaceSheet(wall);
    return {};
  });
}

}  // namespace kern
