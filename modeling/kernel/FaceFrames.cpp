/*
 * Reduces a face to a type code, a point and a direction, chosen by the surface type the adaptor
 * reports. The adaptor applies the face's location, so the results are in model space. The output
 * is cleared before the reference is checked, so a refused reference leaves code 0.
 */
#include "kernel/FaceFrames.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepTools.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Pln.hxx>
#include <gp_Sphere.hxx>
#include <gp_Torus.hxx>

#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

Outcome DescribeFaceFrame(const Ref& face, FaceFrame& out) {
  out = FaceFrame{};
  const TopoDS_Shape shape = Resolve(face);
  if (shape.IsNull()) return Fail(err::StaleReference);
  if (face.kind != RefKind::Face) return Fail(err::BadArgument);
  return Guard([&]() -> Outcome {
    const TopoDS_Face& f = TopoDS::Face(shape);
    const BRepAdaptor_Surface surface(f);
    switch (surface.GetType()) {
      case GeomAbs_Plane: {
        double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        BRepTools::UVBounds(f, u0, u1, v0, v1);
        // The plane's axis ignores the face's orientation, so a reversed face flips it: (0,0,1)
        // becomes (0,0,-1).
        gp_Dir normal = surface.Plane().Axis().Direction();
        if (f.Orientation() == TopAbs_REVERSED) normal.Reverse();
        out.code = 1;
        // The corner belongs to the parameter box and may lie off the face: a disc of radius 5
        // around the origin gives about (-5,-5).
        out.point = ToPt(surface.Value(u0, v0).XYZ());
        out.direction = ToPt(normal.XYZ());
        break;
      }
      case GeomAbs_Cylinder:
      case GeomAbs_Cone: {
        // This axis is the surface's own and is not flipped for a reversed face.
        const gp_Ax1 axis =
            surface.GetType() == GeomAbs_Cylinder ? surface.Cylinder().Axis() : surface.Cone().Axis();
        out.code = 2;
        out.point = ToPt(axis.Location().XYZ());
        out.direction = ToPt(axis.Direction().XYZ());
        break;
      }
      case GeomAbs_Sphere:
        out.code = 3;
        out.point = ToPt(surface.Sphere().Location().XYZ());
        break;
      case GeomAbs_Torus:
        out.code = 4;
        out.point = ToPt(surface.Torus().Location().XYZ());
        break;
      default: out.code = 5; break;
    }
    return Outcome{};
  });
}

}  // namespace kern
