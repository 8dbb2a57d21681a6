/*
 * Counts a body's faces by surface type, and simplifies a body by healing it and then merging its
 * faces. SimplifyBody builds the new shape and its attributes in separate data and writes them to
 * the body only as its last step. CountShape serves both the public count and the before and after
 * figures.
 */
#include "kernel/Simplify.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepTools_History.hxx>
#include <ShapeBuild_ReShape.hxx>
#include <ShapeFix_Shape.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "kernel/Kernel.h"
#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

bool IsAnalytic(GeomAbs_SurfaceType type) {
  switch (type) {
    case GeomAbs_Plane:
    case GeomAbs_Cylinder:
    case GeomAbs_Cone:
    case GeomAbs_Sphere:
    case GeomAbs_Torus: return true;
    default: return false;
  }
}

FaceTypeCounts CountShape(const TopoDS_Shape& shape) {
  FaceTypeCounts counts;
  if (shape.IsNull()) return counts;
  for (TopExp_Explorer it(shape, TopAbs_FACE); it.More(); it.Next()) {
    // Only the surface type is needed, so the adaptor is told not to restrict itself to the face's
    // parameter bounds.
    const BRepAdaptor_Surface surface(TopoDS::Face(it.Current()), Standard_False);
    if (IsAnalytic(surface.GetType()))
      ++counts.analytic;
    else
      ++counts.freeForm;
  }
  return counts;
}

}  // namespace

FaceTypeCounts CountFaceTypes(const Body& body) {
  FaceTypeCounts counts;
  // The outcome is dropped: counts is assigned only after CountShape returns, so a count that
  // breaks off leaves zeros.
  Guard([&]() -> Outcome {
    counts = CountShape(Data(body).shape);
    return {};
  });
  return counts;
}

Outcome SimplifyBody(Body& body, double tolerance, FaceTypeCounts& before, FaceTypeCounts& after) {
  BodyData& data = Data(body);
  before = after = {};
  if (data.shape.IsNull()) return Fail(err::EmptyBody);
  // The negated test refuses NaN as well as zero and negative values.
  if (!(tolerance > 0)) return Fail(err::BadArgument, "The tolerance must be positive.");
  const Outcome counted = Guard([&]() -> Outcome {
    before = CountShape(data.shape);
    return {};
  });
  // Set this early, each failure return below already has after equal to before.
  after = before;
  if (!counted.ok()) return counted;
  const ResAbsScope scope(tolerance);
  return Guard([&]() -> Outcome {
    Handle(ShapeFix_Shape) fix = new ShapeFix_Shape(data.shape);
    fix->SetPrecision(tolerance);
    fix->SetMaxTolerance(tolerance * 10);
    fix->Perform();
    const TopoDS_Shape healed = fix->Shape();
    if (healed.IsNull()) return Fail(err::NotDone, "Healing gave no shape.");

    ShapeUpgrade_UnifySameDomain unify(healed, Standard_True, Standard_True, Standard_True);
    unify.SetLinearTolerance(tolerance);
    unify.Build();
    const TopoDS_Shape merged = unify.Shape();
    if (merged.IsNull()) return Fail(err::NotDone, "Merging faces gave no shape.");

    // Each history covers one step only, so attributes travel in two hops, from the body to the
    // healed shape and from there to the merged one.
    BodyData healedData;
    healedData.SetShape(healed);
    const Handle(BRepTools_History) healHistory = fix->Context()->History();
    CarryAttributes({&data}, healHistory.get(), healedData);
    BodyData result;
    result.SetShape(merged);
    CarryAttributes({&healedData}, unify.History().get(), result);
    // Counted before the body is touched, since a failure here must still leave it unchanged.
    const FaceTypeCounts counts = CountShape(merged);
    // Nothing above has changed the body; from here on nothing can fail.
    data.SetShape(result.shape);
    data.items = std::move(result.items);
    after = counts;
    return {};
  });
}

}  // namespace kern
