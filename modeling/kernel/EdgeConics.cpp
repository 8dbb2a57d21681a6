/*
 * Reads the circle or ellipse under an edge into a centre, a scaled major axis, a normal and a
 * radius ratio, with one helper filling the form for both curve types.
 */
#include "kernel/EdgeConics.h"

#include <BRepAdaptor_Curve.hxx>
#include <TopoDS.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

namespace {

void Fill(const gp_Ax2& frame, double major, double minor, EllipseForm& out) {
  out.centre = ToPt(frame.Location().XYZ());
  // The frame's X direction is unit, so scaling makes the vector carry the radius. Radii 5 and 2
  // give a length of 5 and a ratio of 0.4.
  out.majorAxis = ToPt(frame.XDirection().XYZ() * major);
  out.normal = ToPt(frame.Direction().XYZ());
  out.ratio = minor / major;
}

}  // namespace

Outcome EdgeEllipse(const Ref& edge, EllipseForm& out) {
  const TopoDS_Shape shape = Resolve(edge);
  if (shape.IsNull() || edge.kind != RefKind::Edge) return Fail(err::StaleReference);
  return Guard([&]() -> Outcome {
    const BRepAdaptor_Curve curve(TopoDS::Edge(shape));
    switch (curve.GetType()) {
      case GeomAbs_Circle: {
        const gp_Circ c = curve.Circle();
        Fill(c.Position(), c.Radius(), c.Radius(), out);
        return {};
      }
      case GeomAbs_Ellipse: {
        const gp_Elips e = curve.Ellipse();
        Fill(e.Position(), e.MajorRadius(), e.MinorRadius(), out);
        return {};
      }
      // The curve's type decides, not its shape: a spline tracing a circle also ends here.
      default: return Fail(err::NotDone, "The edge's curve is no circle or ellipse.");
    }
  });
}

}  // namespace kern
