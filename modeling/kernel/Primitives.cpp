#include "kernel/Primitives.h"

#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Trsf.hxx>

#include <cmath>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

gp_Pnt P(const Pt& p) { return gp_Pnt(p.x, p.y, p.z); }

Outcome Done(BRepBuilderAPI_MakeShape& maker, BodyPtr& out) {
  maker.Build();
  if (!maker.IsDone()) return Fail(err::NotDone);
  out = MakeBody(maker.Shape());
  return {};
}

// The placement of a cylinder or cone: z along the axis, x towards xPoint.
gp_Ax2 AxisFrame(const gp_Pnt& base, const gp_Vec& axis, const Pt* xPoint) {
  const gp_Dir z(axis);
  if (xPoint != nullptr) {
    gp_Vec x(base, P(*xPoint));
    x -= gp_Vec(z) * x.Dot(gp_Vec(z));
    if (x.Magnitude() > gp::Resolution()) return gp_Ax2(base, z, gp_Dir(x));
  }
  return gp_Ax2(base, z);
}

}  // namespace

Outcome Block(double sizeX, double sizeY, double sizeZ, BodyPtr& out) {
  return Block(Pt{-sizeX / 2, -sizeY / 2, -sizeZ / 2}, Pt{sizeX / 2, sizeY / 2, sizeZ / 2}, out);
}

Outcome Block(const Pt& corner1, const Pt& corner2, BodyPtr& out) {
  return Guard([&]() -> Outcome {
    const gp_Pnt low(std::min(corner1.x, corner2.x), std::min(corner1.y, corner2.y),
                     std::min(corner1.z, corner2.z));
    const gp_Pnt high(std::max(corner1.x, corner2.x), std::max(corner1.y, corner2.y),
                      std::max(corner1.z, corner2.z));
    BRepPrimAPI_MakeBox maker(low, high);
    return Done(maker, out);
  });
}

Outcome CylinderCone(const Pt& base, const Pt& top, double majorRadius, double ratio,
                     double topRadius, const Pt* xPoint, BodyPtr& out) {
  return Guard([&]() -> Outcome {
    if (!(ratio > 0) || !(majorRadius > ResAbs()) || !(topRadius >= 0))
      return Fail(err::BadArgument, "Radii and ratio must be positive.");
    const gp_Vec axis(P(base), P(top));
    const double height = axis.Magnitude();
    if (height <= gp::Resolution()) return Fail(err::BadArgument, "The axis has no length.");
    // Built upright at the origin, squeezed for an elliptic base, then placed.
    TopoDS_Shape shape;
    if (std::abs(majorRadius - topRadius) <= ResAbs()) {
      BRepPrimAPI_MakeCylinder maker(majorRadius, height);
      maker.Build();
      if (!maker.IsDone()) return Fail(err::NotDone);
      shape = maker.Shape();
    } else {
      BRepPrimAPI_MakeCone maker(majorRadius, topRadius, height);
      maker.Build();
      if (!maker.IsDone()) return Fail(err::NotDone);
      shape = maker.Shape();
    }
    if (std::abs(ratio - 1.0) > ResAbs()) {
      gp_GTrsf squeeze;
      squeeze.SetValue(2, 2, ratio);
      BRepBuilderAPI_GTransform maker(shape, squeeze, Standard_True);
      if (!maker.IsDone()) return Fail(err::NotDone);
      shape = maker.Shape();
    }
    gp_Trsf place;
    place.SetTransformation(gp_Ax3(AxisFrame(P(base), axis, xPoint)), gp_Ax3());
    out = MakeBody(shape.Moved(TopLoc_Location(place)));
    return {};
  });
}

Outcome Sphere(const Pt& centre, double radius, BodyPtr& out) {
  if (!(radius > ResAbs())) return Fail(err::BadArgument, "The radius must be positive.");
  return Guard([&]() -> Outcome {
    BRepPrimAPI_MakeSphere maker(P(centre), radius);
    return Done(maker, out);
  });
}

Outcome Torus(const Pt& centre, double majorRadius, double minorRadius, BodyPtr& out) {
  // The library builds tori without thickness; they are no solids.
  if (!(majorRadius > ResAbs()) || !(minorRadius > ResAbs()))
    return Fail(err::BadArgument, "The radii must be positive.");
  return Guard([&]() -> Outcome {
    BRepPrimAPI_MakeTorus maker(gp_Ax2(P(centre), gp::DZ()), majorRadius, minorRadius);
    return Done(maker, out);
  });
}

}  // namespace kern
