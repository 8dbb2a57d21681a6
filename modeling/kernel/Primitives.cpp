/*
 * Builds solid bodies from sizes and points, in two ways. Round shapes come from the library's
 * primitive makers, with a non-uniform scaling where a circle must become an ellipse. Prisms,
 * pyramids and slabs are reduced to a base outline and a top outline or apex, which PolygonSolid
 * turns into planar faces, sews together and closes into a solid. Sizes are mostly checked before
 * any geometry is made, and out is set only once a shape exists.
 */
#include "kernel/Primitives.h"

#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepLib.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Guard.h"
#include "kernel/src/PointArithmetic.h"
#include "kernel/src/PointConvert.h"

namespace kern {

using namespace detail;

namespace {

Outcome Done(BRepBuilderAPI_MakeShape& maker, BodyPtr& out) {
  maker.Build();
  if (!maker.IsDone()) return Fail(err::NotDone);
  out = MakeBody(maker.Shape());
  return {};
}

// The placement of a cylinder or cone: z along the axis, x towards xPoint.
gp_Ax2 AxisFrame(const gp_Pnt& base, const gp_Vec& axis, const Pt* xPoint) {
  // gp_Dir raises an exception for a zero vector, so the axis must have a length; CylinderCone
  // checks this before calling.
  const gp_Dir z(axis);
  if (xPoint != nullptr) {
    gp_Vec x(base, ToPnt(*xPoint));
    // Taking away the part along z leaves the direction within the base plane. With the base at
    // the origin, the axis along +z and xPoint (3, 0, 5), x becomes (3, 0, 0). A point on the axis
    // leaves nothing, and the library then picks the x direction.
    x -= gp_Vec(z) * x.Dot(gp_Vec(z));
    if (x.Magnitude() > gp::Resolution()) return gp_Ax2(base, z, gp_Dir(x));
  }
  return gp_Ax2(base, z);
}

Pt Mul(const Pt& a, double f) { return {a.x * f, a.y * f, a.z * f}; }
Pt Cross(const Pt& a, const Pt& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Len(const Pt& a) { return std::sqrt(Dot(a, a)); }

// Adds the planar face bounded by the corners to the sewing.
bool AddPolygonFace(BRepBuilderAPI_Sewing& sewing, const std::vector<Pt>& corners) {
  BRepBuilderAPI_MakePolygon polygon;
  for (const Pt& p : corners) polygon.Add(ToPnt(p));
  polygon.Close();
  if (!polygon.IsDone()) return false;
  // The flag asks for a plane only, so corners that do not lie in one plane make this fail instead
  // of giving a curved face.
  BRepBuilderAPI_MakeFace face(polygon.Wire(), Standard_True);
  if (!face.IsDone()) return false;
  sewing.Add(face.Face());
  return true;
}

// The closed solid between a base outline and either a top outline of as
// many corners (each side a planar quadrilateral) or a single apex.
Outcome PolygonSolid(const std::vector<Pt>& base, const std::vector<Pt>& top, BodyPtr& out) {
  const std::size_t n = base.size();
  // The top must match the base corner for corner, or be a single apex; the loop below indexes top
  // by the base's corners.
  if (n < 3 || (top.size() != n && top.size() != 1)) return Fail(err::BadArgument, "The outline has too few corners.");
  // The tolerance grows with the distance between the first corners but never drops below 1e-7: a
  // distance of 50 gives 5e-6.
  BRepBuilderAPI_Sewing sewing(1e-7 * std::max(1.0, Len(Sub(base[0], top[0]))));
  if (!AddPolygonFace(sewing, base)) return Fail(err::NotDone);
  if (top.size() == n && !AddPolygonFace(sewing, top)) return Fail(err::NotDone);
  for (std::size_t i = 0; i < n; ++i) {
    // The last side wraps round to corner 0 and so closes the ring.
    const std::size_t j = (i + 1) % n;
    const std::vector<Pt> side =
        top.size() == 1 ? std::vector<Pt>{base[i], base[j], top[0]} : std::vector<Pt>{base[i], base[j], top[j], top[i]};
    if (!AddPolygonFace(sewing, side)) return Fail(err::NotDone);
  }
  sewing.Perform();
  const TopoDS_Shape sewn = sewing.SewedShape();
  TopExp_Explorer shells(sewn, TopAbs_SHELL);
  if (!shells.More()) return Fail(err::NotDone, "The sides do not close up.");
  const TopoDS_Shell& shell = TopoDS::Shell(shells.Current());
  // Sewing can return a shell that still has gaps, and a solid made from it would not enclose a
  // volume.
  if (!BRep_Tool::IsClosed(shell)) return Fail(err::NotDone, "The sides do not close up.");
  BRepBuilderAPI_MakeSolid solid(shell);
  if (!solid.IsDone()) return Fail(err::NotDone);
  TopoDS_Solid made = solid.Solid();
  // The outlines may run either way round, so the shell may face inwards; this turns the solid so
  // that its material lies inside.
  BRepLib::OrientClosedSolid(made);
  out = MakeBody(made);
  return {};
}

// The corners of a regular polygon at height z.
std::vector<Pt> RegularPolygon(int sides, double radius, double ratio, double z) {
  std::vector<Pt> corners;
  corners.reserve(static_cast<std::size_t>(sides));
  for (int i = 0; i < sides; ++i) {
    // With 4 sides, radius 2 and ratio 0.5 the corners are (2, 0), (0, 1), (-2, 0) and (0, -1):
    // counter-clockwise seen from +z, without repeating the first.
    const double a = 2 * std::numbers::pi * i / sides;
    corners.push_back({radius * std::cos(a), radius * ratio * std::sin(a), z});
  }
  return corners;
}

// The comparisons are negated so that NaN fails them. The product is tested as well, since a tiny
// ratio can flatten the polygon although the radius itself is large enough.
Outcome CheckPolygonSizes(int sides, double radius, double ratio, double height) {
  if (sides < 3 || sides > 1000) return Fail(err::BadArgument, "A polygon needs 3 to 1000 sides.");
  if (!(radius > ResAbs()) || !(ratio > 0) || !std::isfinite(radius) || !std::isfinite(ratio) ||
      !(radius * ratio > ResAbs()))
    return Fail(err::BadArgument, "The radius and ratio must be positive.");
  if (!(height > ResAbs()) || !std::isfinite(height)) return Fail(err::BadArgument, "The height must be positive.");
  return {};
}

// The corner where the lines through a and b, each moved inwards by d, meet;
// false when the two edges are parallel.
bool OffsetCorner(const Pt& prev, const Pt& at, const Pt& next, const Pt& normal, double d, Pt& corner) {
  const Pt e1 = Sub(at, prev), e2 = Sub(next, at);
  const double l1 = Len(e1), l2 = Len(e2);
  if (l1 <= 0 || l2 <= 0) return false;
  // With a unit normal at right angles to the edges, and the outline counter-clockwise about it,
  // these are unit vectors pointing into the outline. Another sense of rotation would turn them
  // outwards.
  const Pt in1 = Mul(Cross(normal, e1), 1 / l1), in2 = Mul(Cross(normal, e2), 1 / l2);
  const double s = 1 + Dot(in1, in2);  // bisector length factor
  // Here s is 1 for a right angle and 2 where the outline runs straight on; it nears 0 only where
  // the second edge doubles back on the first, and the division would then blow up.
  if (s < 1e-9) return false;
  // This moves the corner by exactly d along each of the two inward directions. For a square's
  // corner at (0, 0) with inward directions (1, 0) and (0, 1) and d = 1, s is 1 and the corner
  // goes to (1, 1).
  corner = Add(at, Mul(Add(in1, in2), d / s));
  return true;
}

}  // namespace

Outcome Block(double sizeX, double sizeY, double sizeZ, BodyPtr& out) {
  return Block(Pt{-sizeX / 2, -sizeY / 2, -sizeZ / 2}, Pt{sizeX / 2, sizeY / 2, sizeZ / 2}, out);
}

Outcome Block(const Pt& corner1, const Pt& corner2, BodyPtr& out) {
  return Guard([&]() -> Outcome {
    // Any two opposite corners will do: (3, 0, 0) and (1, 2, 5) give low (1, 0, 0) and high (3, 2,
    // 5).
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
    const gp_Vec axis(ToPnt(base), ToPnt(top));
    const double height = axis.Magnitude();
    if (height <= gp::Resolution()) return Fail(err::BadArgument, "The axis has no length.");
    // A round base is built in place: its surfaces carry the frame, so that
    // the booleans need not carry a placement through every query. An
    // elliptic one is built upright at the origin, squeezed, then placed.
    const bool round = std::abs(ratio - 1.0) <= ResAbs();
    const gp_Ax2 frame = round ? AxisFrame(ToPnt(base), axis, xPoint) : gp_Ax2();
    TopoDS_Shape shape;
    // The cone maker refuses a half-angle that is practically zero, so radii that agree within the
    // resolution must go to the cylinder maker.
    if (std::abs(majorRadius - topRadius) <= ResAbs()) {
      BRepPrimAPI_MakeCylinder maker(frame, majorRadius, height);
      maker.Build();
      if (!maker.IsDone()) return Fail(err::NotDone);
      shape = maker.Shape();
    } else {
      BRepPrimAPI_MakeCone maker(frame, majorRadius, topRadius, height);
      maker.Build();
      if (!maker.IsDone()) return Fail(err::NotDone);
      shape = maker.Shape();
    }
    if (round) {
      out = MakeBody(shape);
      return {};
    }
    gp_GTrsf squeeze;
    // Only y is scaled, so x keeps the major radius and z the height. A major radius of 10 with
    // ratio 0.5 gives semi-axes 10 and 5, and the top radius is squeezed alike. The factor acts
    // along the global y axis, which is why the shape has to be placed afterwards.
    squeeze.SetValue(2, 2, ratio);
    BRepBuilderAPI_GTransform maker(shape, squeeze, Standard_True);
    if (!maker.IsDone()) return Fail(err::NotDone);
    gp_Trsf place;
    // The transformation reads coordinates as given in the axis frame and returns them in the
    // global one, so the origin lands on the base centre and z runs along the axis.
    place.SetTransformation(gp_Ax3(AxisFrame(ToPnt(base), axis, xPoint)), gp_Ax3());
    out = MakeBody(maker.Shape().Moved(TopLoc_Location(place)));
    return {};
  });
}

Outcome Sphere(const Pt& centre, double radius, BodyPtr& out) {
  if (!(radius > ResAbs())) return Fail(err::BadArgument, "The radius must be positive.");
  return Guard([&]() -> Outcome {
    BRepPrimAPI_MakeSphere maker(ToPnt(centre), radius);
    return Done(maker, out);
  });
}

Outcome Torus(const Pt& centre, double majorRadius, double minorRadius, BodyPtr& out) {
  // The library builds tori without thickness; they are no solids.
  if (!(majorRadius > ResAbs()) || !(minorRadius > ResAbs()))
    return Fail(err::BadArgument, "The radii must be positive.");
  return Guard([&]() -> Outcome {
    BRepPrimAPI_MakeTorus maker(gp_Ax2(ToPnt(centre), gp::DZ()), majorRadius, minorRadius);
    return Done(maker, out);
  });
}

Outcome Prism(int sides, double radius, double ratio, double height, BodyPtr& out) {
  if (Outcome bad = CheckPolygonSizes(sides, radius, ratio, height); !bad.ok()) return bad;
  return Guard([&]() -> Outcome {
    return PolygonSolid(RegularPolygon(sides, radius, ratio, -height / 2),
                        RegularPolygon(sides, radius, ratio, height / 2), out);
  });
}

Outcome Pyramid(int sides, double radius, double ratio, double height, double topRadius, BodyPtr& out) {
  if (Outcome bad = CheckPolygonSizes(sides, radius, ratio, height); !bad.ok()) return bad;
  if (!(topRadius >= 0) || !std::isfinite(topRadius))
    return Fail(err::BadArgument, "The top radius must not be negative.");
  return Guard([&]() -> Outcome {
    // A top radius within the resolution becomes a single apex, as its polygon would have edges
    // too short to use. Otherwise the top uses the same ratio and angles as the base, which keeps
    // each side flat.
    const std::vector<Pt> top = topRadius > ResAbs() ? RegularPolygon(sides, topRadius, ratio, height / 2)
                                                     : std::vector<Pt>{Pt{0, 0, height / 2}};
    return PolygonSolid(RegularPolygon(sides, radius, ratio, -height / 2), top, out);
  });
}

Outcome Ellipsoid(double a, double b, double c, BodyPtr& out) {
  for (double r : {a, b, c})
    if (!(r > ResAbs()) || !std::isfinite(r)) return Fail(err::BadArgument, "The radii must be positive.");
  return Guard([&]() -> Outcome {
    // A unit sphere scaled by a, b and c along the axes has just these semi-axes. It takes a
    // general transformation, because gp_Trsf scales all directions alike.
    BRepPrimAPI_MakeSphere maker(1.0);
    maker.Build();
    if (!maker.IsDone()) return Fail(err::NotDone);
    gp_GTrsf stretch;
    stretch.SetValue(1, 1, a);
    stretch.SetValue(2, 2, b);
    stretch.SetValue(3, 3, c);
    BRepBuilderAPI_GTransform scaled(maker.Shape(), stretch, Standard_True);
    if (!scaled.IsDone()) return Fail(err::NotDone);
    out = MakeBody(scaled.Shape());
    return {};
  });
}

Outcome Slab(const std::vector<Pt>& outline, const Pt& direction, double thickness, double draftDegrees,
             BodyPtr& out) {
  std::vector<Pt> base = outline;
  // A closing point within 1e-3 of the first is dropped; kept, it would leave a tiny or empty last
  // edge.
  if (base.size() >= 2 && Len(Sub(base.front(), base.back())) <= 1e-3) base.pop_back();
  if (base.size() < 3) return Fail(err::BadArgument, "The outline needs at least three corners.");
  for (const Pt& p : base)
    if (!Finite(p)) return Fail(err::BadArgument, "The outline has a point that is not a number.");
  const double dl = Len(direction);
  if (!(dl > 1e-12) || !Finite(direction)) return Fail(err::BadArgument, "The sweep direction has no length.");
  if (!(thickness > ResAbs()) || !std::isfinite(thickness))
    return Fail(err::BadArgument, "The thickness must be positive.");
  if (!std::isfinite(draftDegrees) || std::abs(draftDegrees) >= 89)
    return Fail(err::BadArgument, "The draft angle must lie between -89 and 89 degrees.");
  const Pt up = Mul(direction, 1 / dl);
  // Orient the outline counter-clockwise about the sweep direction, so that
  // "inwards" is the same side for every edge.
  Pt area{};
  // The sum is twice the outline's area as a vector, wherever the origin lies. A unit square
  // running counter-clockwise in the xy plane gives (0, 0, 2); run clockwise it gives (0, 0, -2),
  // which points against an upward sweep and gets the order reversed.
  for (std::size_t i = 0; i < base.size(); ++i) area = Add(area, Cross(base[i], base[(i + 1) % base.size()]));
  if (Dot(area, up) < 0) std::reverse(base.begin(), base.end());
  // A thickness of 10 at 45 degrees insets each side by 10. A negative angle gives a negative
  // inset, which widens the top.
  const double inset = thickness * std::tan(draftDegrees * std::numbers::pi / 180);
  std::vector<Pt> top;
  top.reserve(base.size());
  for (std::size_t i = 0; i < base.size(); ++i) {
    // The neighbours are read from base and not from top, so corners that have already moved do
    // not affect the later ones.
    const Pt& prev = base[(i + base.size() - 1) % base.size()];
    const Pt& next = base[(i + 1) % base.size()];
    Pt corner = base[i];
    // Without draft the corner goes straight up, and OffsetCorner gets no chance to refuse the
    // outline.
    if (inset != 0 && !OffsetCorner(prev, base[i], next, up, inset, corner))
      return Fail(err::BadArgument, "The draft cannot be applied to this outline.");
    top.push_back(Add(corner, Mul(up, thickness)));
  }
  // An inset that turns an edge round would make the sides cross.
  for (std::size_t i = 0; i < base.size(); ++i) {
    const std::size_t j = (i + 1) % base.size();
    // A top edge must still point the way of its base edge. On a square of side 10, an inset of 4
    // leaves 2 and passes; an inset of 6 gives -2, so the product is -20 and the slab is refused.
    // An edge shrunk to nothing gives 0 and is refused as well.
    if (Dot(Sub(base[j], base[i]), Sub(top[j], top[i])) <= 0)
      return Fail(err::BadArgument, "The draft is too large for this outline.");
  }
  return Guard([&]() -> Outcome { return PolygonSolid(base, top, out); });
}

}  // namespace kern
