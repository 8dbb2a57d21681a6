/*
 * Runs one knot insertion or degree elevation through Open CASCADE. The plain form is checked,
 * turned into a library spline, changed in place and read back as a plain form. The check has to
 * come first, because the surface conversion indexes poles and weights by the form's counts. The
 * output is assigned after the library's step, so a refused form leaves it as it was.
 */
#include "kernel/NurbsReference.h"

#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>

#include "kernel/src/Guard.h"
#include "kernel/src/SplineForms.h"

namespace kern {

using namespace detail;

namespace {

// The form is judged before the direction, so a call wrong in both reports the form.
Outcome Checked(const NurbsSurface& surface, int direction) {
  const std::string problem = NurbsSurfaceProblem(surface);
  if (!problem.empty()) return Fail(err::BadArgument, "The NURBS surface is inconsistent: " + problem + ".");
  if (direction != 0 && direction != 1) return Fail(err::BadArgument, "The direction is neither u nor v.");
  return {};
}

}  // namespace

Outcome ReferenceInsertKnot(const NurbsCurve& curve, double t, NurbsCurve& out) {
  const std::string problem = NurbsProblem(curve);
  if (!problem.empty()) return Fail(err::BadArgument, "The NURBS curve is inconsistent: " + problem + ".");
  return Guard([&]() -> Outcome {
    Handle(Geom_BSplineCurve) spline = SplineOfForm(curve);
    // With the last argument true, a t that is already a knot is repeated once more instead of
    // being left alone.
    spline->InsertKnot(t, 1, 0.0, true);
    out = FormOfSpline(*spline);
    return {};
  });
}

Outcome ReferenceInsertSurfaceKnot(const NurbsSurface& surface, int direction, double t, NurbsSurface& out) {
  if (Outcome checked = Checked(surface, direction); !checked.ok()) return checked;
  return Guard([&]() -> Outcome {
    Handle(Geom_BSplineSurface) spline = SplineOfSurfaceForm(surface);
    if (direction == 0)
      spline->InsertUKnot(t, 1, 0.0, true);
    else
      spline->InsertVKnot(t, 1, 0.0, true);
    out = FormOfSurface(*spline);
    return {};
  });
}

Outcome ReferenceElevateSurface(const NurbsSurface& surface, int direction, NurbsSurface& out) {
  if (Outcome checked = Checked(surface, direction); !checked.ok()) return checked;
  return Guard([&]() -> Outcome {
    Handle(Geom_BSplineSurface) spline = SplineOfSurfaceForm(surface);
    // The library takes target degrees, not increments: a 3 x 2 surface raised in direction 0 asks
    // for 4 x 2.
    spline->IncreaseDegree(surface.uDegree + (direction == 0 ? 1 : 0), surface.vDegree + (direction == 1 ? 1 : 0));
    out = FormOfSurface(*spline);
    return {};
  });
}

}  // namespace kern
