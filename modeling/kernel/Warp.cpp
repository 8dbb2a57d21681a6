#include "kernel/Warp.h"

#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <gp_GTrsf.hxx>

#include <cmath>

#include "kernel/Transform.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

namespace {

double Sign(double v) { return v < 0 ? -1.0 : 1.0; }

// x -> c + f (x - c) on each axis.
gp_GTrsf ScaleAbout(const Pt& c, double fx, double fy, double fz) {
  gp_GTrsf map;
  map.SetValue(1, 1, fx);
  map.SetValue(2, 2, fy);
  map.SetValue(3, 3, fz);
  map.SetTranslationPart(gp_XYZ(c.x - fx * c.x, c.y - fy * c.y, c.z - fz * c.z));
  return map;
}

}  // namespace

Outcome Warp(const Body& body, const Pt& centre, const Pt& factors, BodyPtr& out) {
  const BodyData& source = Data(body);
  if (source.shape.IsNull()) return Fail(err::EmptyBody);
  if (!Finite(centre) || !Finite(factors)) return Fail(err::BadArgument, "A warp factor or its centre is not a number.");
  if (factors.x == 0 || factors.y == 0 || factors.z == 0)
    return Fail(err::BadArgument, "A warp factor of 0 would flatten the body.");
  BodyPtr result;
  Outcome outcome = Guard([&]() -> Outcome {
    const TopoDS_Shape unplaced = source.shape.Located(TopLoc_Location());
    BRepBuilderAPI_NurbsConvert converter(unplaced, Standard_True);
    if (!converter.IsDone()) return Fail(err::NotDone, "The body could not be turned into splines.");
    BodyData splines;
    CarryModified(source, unplaced, converter, splines);
    // The placement first, then the unequal scale of its size.
    gp_GTrsf total = ScaleAbout(centre, std::fabs(factors.x), std::fabs(factors.y), std::fabs(factors.z));
    total.Multiply(gp_GTrsf(source.shape.Location().Transformation()));
    BRepBuilderAPI_GTransform warp(splines.shape, total, Standard_True);
    if (!warp.IsDone()) return Fail(err::NotDone, "The body could not be warped.");
    result = MakeBody(TopoDS_Shape(), source.kind);
    BodyData& target = Data(*result);
    CarryModified(splines, splines.shape, warp, target);
    target.tag = source.tag;
    target.colour = source.colour;
    return {};
  });
  if (!outcome.ok()) return outcome;
  // Negative factors mirror: done as a mirror so the faces keep facing out.
  if (factors.x < 0 || factors.y < 0 || factors.z < 0) {
    Xform mirror;
    mirror.m = {{{Sign(factors.x), 0, 0}, {0, Sign(factors.y), 0}, {0, 0, Sign(factors.z)}}};
    mirror.t = {centre.x - mirror.m[0][0] * centre.x, centre.y - mirror.m[1][1] * centre.y,
                centre.z - mirror.m[2][2] * centre.z};
    if (Outcome mirrored = Transform(*result, mirror); !mirrored.ok()) return mirrored;
  }
  out = std::move(result);
  return {};
}

}  // namespace kern
