#include "kernel/src/BrepGeometry.h"

#include <GeomFill.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <GeomConvert.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Elips.hxx>

#include <cmath>
#include <numbers>

#include "kernel/src/PointConvert.h"
#include "kernel/src/SplineForms.h"

namespace kern::detail {

namespace {

constexpr double kTiny = 1e-12;

Pt FromXyz(const gp_XYZ& p) { return {p.X(), p.Y(), p.Z()}; }

// The unit direction of v; false when it has no length.
bool Unit(const Pt& v, gp_Dir& out) {
  if (!Finite(v)) return false;
  const gp_Vec w = ToVec(v);
  if (w.Magnitude() < kTiny) return false;
  out = gp_Dir(w);
  return true;
}

// A frame whose main direction is axis and whose x direction is reference
// made square to it (any square direction when reference runs along axis).
bool FrameOf(const Pt& origin, const Pt& axis, const Pt& reference, gp_Ax3& out) {
  gp_Dir z;
  if (!Finite(origin) || !Unit(axis, z)) return false;
  gp_Vec x = ToVec(reference);
  if (!Finite(reference)) return false;
  x -= gp_Vec(z) * x.Dot(gp_Vec(z));
  if (x.Magnitude() < kTiny) {
    out = gp_Ax3(ToPnt(origin), z);
    return true;
  }
  out = gp_Ax3(ToPnt(origin), z, gp_Dir(x));
  return true;
}

Handle(Geom_Surface) EllipticalCone(const gp_Ax3& frame, double major, double minor, double slope, double extent) {
  // Sections at two heights, scaled from the one through the origin; a
  // section would turn inside out past the apex, so the far one stops short
  // of it.
  double low = -extent, high = extent;
  if (std::abs(slope) > kTiny) {
    const double apex = -major / slope;
    if (apex > 0)
      high = std::min(high, apex * (1 - 1e-9));
    else
      low = std::max(low, apex * (1 - 1e-9));
  }
  auto section = [&](double h) {
    const double k = 1 + h * slope / major;
    gp_Ax2 place(frame.Location().Translated(gp_Vec(frame.Direction()) * h), frame.Direction(), frame.XDirection());
    Handle(Geom_Curve) ellipse = new Geom_Ellipse(gp_Elips(place, major * k, minor * k));
    return GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(ellipse, 0, 2 * std::numbers::pi));
  };
  return GeomFill::Surface(section(low), section(high));
}

}  // namespace

Handle(Geom_Curve) CurveOfBrep(const BrepCurve& curve, double& scale, double& shift, std::string& why) {
  scale = 1;
  shift = 0;
  switch (curve.kind) {
    case BrepCurveKind::Line: {
      gp_Dir d;
      if (!Finite(curve.origin) || !Unit(curve.direction, d)) {
        why = "a straight line without a direction";
        return nullptr;
      }
      scale = ToVec(curve.direction).Magnitude();
      return new Geom_Line(ToPnt(curve.origin), d);
    }
    case BrepCurveKind::Ellipse: {
      gp_Ax3 frame;
      const double radius = ToVec(curve.major).Magnitude();
      if (!FrameOf(curve.origin, curve.axis, curve.major, frame) || !std::isfinite(radius) || radius < kTiny ||
          !std::isfinite(curve.ratio) || curve.ratio <= kTiny) {
        why = "an ellipse without a size or plane";
        return nullptr;
      }
      if (std::abs(curve.ratio - 1) < 1e-12) return new Geom_Circle(frame.Ax2(), radius);
      if (curve.ratio < 1) return new Geom_Ellipse(gp_Elips(frame.Ax2(), radius, radius * curve.ratio));
      // The minor axis is the longer one: the library's ellipse starts a
      // quarter turn on, at that axis.
      gp_Ax2 turned(frame.Location(), frame.Direction(), frame.YDirection());
      shift = -std::numbers::pi / 2;
      return new Geom_Ellipse(gp_Elips(turned, radius * curve.ratio, radius));
    }
    case BrepCurveKind::Spline: {
      why = NurbsProblem(curve.spline);
      if (!why.empty()) return nullptr;
      return SplineOfForm(curve.spline);
    }
  }
  why = "a curve of no known kind";
  return nullptr;
}

Handle(Geom_Surface) SurfaceOfBrep(const BrepSurface& surface, double extent, bool& flipped, std::string& why) {
  flipped = false;
  gp_Ax3 frame;
  switch (surface.kind) {
    case BrepSurfaceKind::Plane:
      if (!FrameOf(surface.origin, surface.axis, surface.reference, frame)) break;
      return new Geom_Plane(frame);
    case BrepSurfaceKind::Cone: {
      const double major = ToVec(surface.major).Magnitude();
      const double length = std::hypot(surface.sinAngle, surface.cosAngle);
      if (!FrameOf(surface.origin, surface.axis, surface.major, frame) || !std::isfinite(major) || major < kTiny ||
          !std::isfinite(surface.ratio) || surface.ratio <= kTiny || !std::isfinite(length) || length < kTiny ||
          std::abs(surface.cosAngle) < kTiny)
        break;
      flipped = surface.cosAngle < 0;
      const double slope = surface.sinAngle / surface.cosAngle;
      if (std::abs(surface.ratio - 1) < 1e-12) {
        if (std::abs(slope) < 1e-12) return new Geom_CylindricalSurface(frame, major);
        return new Geom_ConicalSurface(frame, std::atan(slope), major);
      }
      const double minor = major * surface.ratio;
      if (std::abs(slope) < 1e-12) {
        Handle(Geom_Curve) section = new Geom_Ellipse(
            surface.ratio < 1 ? gp_Elips(frame.Ax2(), major, minor)
                              : gp_Elips(gp_Ax2(frame.Location(), frame.Direction(), frame.YDirection()), minor, major));
        return new Geom_SurfaceOfLinearExtrusion(section, frame.Direction());
      }
      if (!(extent > 0) || !std::isfinite(extent)) break;
      return EllipticalCone(frame, major, minor, slope, extent);
    }
    case BrepSurfaceKind::Sphere:
      if (!FrameOf(surface.origin, surface.axis, surface.reference, frame) || !std::isfinite(surface.radius) ||
          std::abs(surface.radius) < kTiny)
        break;
      flipped = surface.radius < 0;
      return new Geom_SphericalSurface(frame, std::abs(surface.radius));
    case BrepSurfaceKind::Torus:
      if (!FrameOf(surface.origin, surface.axis, surface.reference, frame) || !std::isfinite(surface.radius) ||
          !std::isfinite(surface.minorRadius) || surface.radius < 0 || std::abs(surface.minorRadius) < kTiny)
        break;
      flipped = surface.minorRadius < 0;
      return new Geom_ToroidalSurface(frame, surface.radius, std::abs(surface.minorRadius));
    case BrepSurfaceKind::Spline:
      why = NurbsSurfaceProblem(surface.spline);
      if (!why.empty()) return nullptr;
      flipped = surface.reversed;
      return SplineOfSurfaceForm(surface.spline);
  }
  why = "a surface whose values make none";
  return nullptr;
}

bool BrepOfCurve(const Handle(Geom_Curve)& curve, BrepCurve& out) {
  if (Handle(Geom_Line) line = Handle(Geom_Line)::DownCast(curve); !line.IsNull()) {
    out.kind = BrepCurveKind::Line;
    out.origin = FromXyz(line->Position().Location().XYZ());
    out.direction = FromXyz(line->Position().Direction().XYZ());
    return true;
  }
  if (Handle(Geom_Circle) circle = Handle(Geom_Circle)::DownCast(curve); !circle.IsNull()) {
    const gp_Ax2& place = circle->Position();
    out.kind = BrepCurveKind::Ellipse;
    out.origin = FromXyz(place.Location().XYZ());
    out.axis = FromXyz(place.Direction().XYZ());
    out.major = FromXyz(place.XDirection().XYZ() * circle->Radius());
    out.ratio = 1;
    return true;
  }
  if (Handle(Geom_Ellipse) ellipse = Handle(Geom_Ellipse)::DownCast(curve); !ellipse.IsNull()) {
    const gp_Ax2& place = ellipse->Position();
    out.kind = BrepCurveKind::Ellipse;
    out.origin = FromXyz(place.Location().XYZ());
    out.axis = FromXyz(place.Direction().XYZ());
    out.major = FromXyz(place.XDirection().XYZ() * ellipse->MajorRadius());
    out.ratio = ellipse->MinorRadius() / ellipse->MajorRadius();
    return true;
  }
  Handle(Geom_BSplineCurve) spline = Handle(Geom_BSplineCurve)::DownCast(curve);
  if (Handle(Geom_BezierCurve) bezier = Handle(Geom_BezierCurve)::DownCast(curve); !bezier.IsNull())
    spline = GeomConvert::CurveToBSplineCurve(bezier);
  if (spline.IsNull()) return false;
  if (spline->IsPeriodic()) {
    spline = Handle(Geom_BSplineCurve)::DownCast(spline->Copy());
    spline->SetNotPeriodic();
  }
  out.kind = BrepCurveKind::Spline;
  out.spline = FormOfSpline(*spline);
  return true;
}

bool BrepOfSurface(const Handle(Geom_Surface)& surface, BrepSurface& out) {
  auto frame = [&](const gp_Ax3& place) {
    out.origin = FromXyz(place.Location().XYZ());
    out.axis = FromXyz(place.Direction().XYZ());
    out.reference = FromXyz(place.XDirection().XYZ());
  };
  if (Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(surface); !plane.IsNull()) {
    const gp_Ax3& place = plane->Position();
    out.kind = BrepSurfaceKind::Plane;
    frame(place);
    // The plane's own normal is its x direction crossed with its y.
    out.axis = FromXyz(place.XDirection().Crossed(place.YDirection()).XYZ());
    return true;
  }
  if (Handle(Geom_CylindricalSurface) c = Handle(Geom_CylindricalSurface)::DownCast(surface); !c.IsNull()) {
    const gp_Ax3& place = c->Position();
    out.kind = BrepSurfaceKind::Cone;
    frame(place);
    out.major = FromXyz(place.XDirection().XYZ() * c->Radius());
    out.sinAngle = 0;
    out.cosAngle = place.Direct() ? 1 : -1;
    return true;
  }
  if (Handle(Geom_ConicalSurface) c = Handle(Geom_ConicalSurface)::DownCast(surface); !c.IsNull()) {
    const gp_Ax3& place = c->Position();
    out.kind = BrepSurfaceKind::Cone;
    frame(place);
    out.major = FromXyz(place.XDirection().XYZ() * c->RefRadius());
    const double sign = place.Direct() ? 1 : -1;
    out.sinAngle = sign * std::sin(c->SemiAngle());
    out.cosAngle = sign * std::cos(c->SemiAngle());
    return true;
  }
  if (Handle(Geom_SphericalSurface) s = Handle(Geom_SphericalSurface)::DownCast(surface); !s.IsNull()) {
    out.kind = BrepSurfaceKind::Sphere;
    frame(s->Position());
    out.radius = (s->Position().Direct() ? 1 : -1) * s->Radius();
    return true;
  }
  if (Handle(Geom_ToroidalSurface) t = Handle(Geom_ToroidalSurface)::DownCast(surface); !t.IsNull()) {
    out.kind = BrepSurfaceKind::Torus;
    frame(t->Position());
    out.radius = t->MajorRadius();
    out.minorRadius = (t->Position().Direct() ? 1 : -1) * t->MinorRadius();
    return true;
  }
  if (Handle(Geom_SurfaceOfLinearExtrusion) x = Handle(Geom_SurfaceOfLinearExtrusion)::DownCast(surface);
      !x.IsNull()) {
    // A cylinder of elliptical section, as elliptical cylinders are made.
    Handle(Geom_Curve) basis = x->BasisCurve();
    if (Handle(Geom_TrimmedCurve) trimmed = Handle(Geom_TrimmedCurve)::DownCast(basis); !trimmed.IsNull())
      basis = trimmed->BasisCurve();
    Handle(Geom_Ellipse) e = Handle(Geom_Ellipse)::DownCast(basis);
    if (!e.IsNull() && e->Position().Direction().IsParallel(x->Direction(), 1e-12)) {
      const gp_Ax2& place = e->Position();
      out.kind = BrepSurfaceKind::Cone;
      out.origin = FromXyz(place.Location().XYZ());
      out.axis = FromXyz(x->Direction().XYZ());
      out.major = FromXyz(place.XDirection().XYZ() * e->MajorRadius());
      out.ratio = e->MinorRadius() / e->MajorRadius();
      out.sinAngle = 0;
      // The extrusion's normal is the section's tangent crossed with the
      // direction: outward when the section turns about the direction.
      out.cosAngle = place.Direction().Dot(x->Direction()) > 0 ? 1 : -1;
      return true;
    }
  }
  Handle(Geom_BSplineSurface) spline = Handle(Geom_BSplineSurface)::DownCast(surface);
  if (Handle(Geom_BezierSurface) bezier = Handle(Geom_BezierSurface)::DownCast(surface); !bezier.IsNull())
    spline = GeomConvert::SurfaceToBSplineSurface(bezier);
  if (spline.IsNull()) return false;
  if (spline->IsUPeriodic() || spline->IsVPeriodic()) {
    spline = Handle(Geom_BSplineSurface)::DownCast(spline->Copy());
    if (spline->IsUPeriodic()) spline->SetUNotPeriodic();
    if (spline->IsVPeriodic()) spline->SetVNotPeriodic();
  }
  out.kind = BrepSurfaceKind::Spline;
  out.spline = FormOfSurface(*spline);
  out.reversed = false;
  return true;
}

}  // namespace kern::detail
