/*
 * Applies a map to a body by one of two routes. A rigid map changes only the location of the
 * shape, while a scale, mirror or general affine map rebuilds the geometry through Fold. Fold
 * takes in the placement the body already had, so the two never apply twice, and TakeResult
 * carries the items over to the rebuilt shape.
 */
#include "kernel/Transform.h"

#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepTools_History.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Trsf.hxx>

#include <cmath>

#include "kernel/src/BodyData.h"
#include "kernel/src/Carry.h"
#include "kernel/src/Guard.h"

namespace kern {

using namespace detail;

namespace {

constexpr double kXformTolerance = 1e-12;

// The squared scale when the linear part is orthogonal up to a common
// factor, else a negative value.
double SimilarityScale(const Xform& map) {
  // Negative means not yet set; the first column's squared length fills it, and the other columns
  // are held to that. Doubling all axes gives 4. Stretching only the third gives 1, 1 and then 4,
  // so the answer is -1. A mirror also gives 1, so the sign has to come from the determinant.
  double scale = -1;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double dot = 0;
      for (int k = 0; k < 3; ++k) dot += map.m[k][i] * map.m[k][j];
      if (i == j) {
        if (scale < 0) scale = dot;
        if (std::abs(dot - scale) > kXformTolerance * scale) return -1;
      } else if (std::abs(dot) > kXformTolerance * std::max(scale, 1.0)) {
        return -1;
      }
    }
  return scale;
}

double Determinant(const Xform& map) {
  const auto& m = map.m;
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// A gp_Trsf holds only a uniformly scaled orthogonal matrix and orthogonalizes what it is given,
// so a shear would be altered here. Call it only for maps that SimilarityScale accepts.
gp_Trsf ToTrsf(const Xform& map) {
  gp_Trsf trsf;
  const auto& m = map.m;
  trsf.SetValues(m[0][0], m[0][1], m[0][2], map.t.x, m[1][0], m[1][1], m[1][2], map.t.y, m[2][0], m[2][1],
                 m[2][2], map.t.z);
  return trsf;
}

// Replaces the body's shape by the algorithm's result, carrying attributes
// through its history.
template <class Algorithm>
void TakeResult(BodyData& data, const TopoDS_Shape& unplaced, Algorithm& algorithm) {
  BodyData result;
  CarryModified(data, unplaced, algorithm, result);
  data.SetShape(result.shape);
  data.items = std::move(result.items);
}

// Folds the placement and then the map into the geometry: a similarity
// keeps the geometry's kind, a general affine map turns it into splines.
Outcome Fold(BodyData& data, const gp_Trsf* similarity, const gp_GTrsf* affine) {
  // The algorithm gets the shape without its location, because the placement is multiplied into
  // the total instead.
  const TopoDS_Shape unplaced = data.shape.Located(TopLoc_Location());
  const gp_Trsf placement = data.shape.Location().Transformation();
  if (affine == nullptr) {
    gp_Trsf total = similarity ? *similarity : gp_Trsf();
    // The placement acts first and the map second. With a placement of 1 along x and a scale of 2,
    // the origin ends at 2. With no similarity given, the placement alone is folded.
    total.Multiply(placement);
    BRepBuilderAPI_Transform algorithm(unplaced, total, Standard_True);
    if (!algorithm.IsDone()) return Fail(err::NotDone);
    TakeResult(data, unplaced, algorithm);
  } else {
    gp_GTrsf total = *affine;
    total.Multiply(gp_GTrsf(placement));
    BRepBuilderAPI_GTransform algorithm(unplaced, total, Standard_True);
    if (!algorithm.IsDone()) return Fail(err::NotDone);
    TakeResult(data, unplaced, algorithm);
  }
  return {};
}

}  // namespace

Outcome Transform(Body& body, const Xform& map) {
  BodyData& data = Data(body);
  if (data.shape.IsNull()) return Fail(err::EmptyBody);
  const double det = Determinant(map);
  // Written as a negation so that a NaN determinant is refused too. The bound is absolute: a
  // uniform scale of 0.00001 has determinant 1e-15 and counts as singular.
  if (!(std::abs(det) > kXformTolerance)) return Fail(err::BadArgument, "The transform is singular.");
  return Guard([&]() -> Outcome {
    const double scale = SimilarityScale(map);
    // A mirror has scale 1 as well; the determinant test sends it on to Fold.
    if (scale > 0 && std::abs(scale - 1) <= kXformTolerance && det > 0) {
      data.SetShape(data.shape.Moved(TopLoc_Location(ToTrsf(map))));
      return {};
    }
    if (scale > 0) {
      const gp_Trsf similarity = ToTrsf(map);
      return Fold(data, &similarity, nullptr);
    }
    gp_GTrsf general;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) general.SetValue(i + 1, j + 1, map.m[i][j]);
    general.SetTranslationPart(gp_XYZ(map.t.x, map.t.y, map.t.z));
    return Fold(data, nullptr, &general);
  });
}

Outcome FoldTransform(Body& body) {
  BodyData& data = Data(body);
  if (data.shape.IsNull()) return Fail(err::EmptyBody);
  // An unplaced body returns early, with its shape and items untouched.
  if (data.shape.Location().IsIdentity()) return {};
  return Guard([&] { return Fold(data, nullptr, nullptr); });
}

Xform TransformOf(const Body& body) {
  Xform map;
  const BodyData& data = Data(body);
  if (data.shape.IsNull()) return map;
  const gp_Trsf trsf = data.shape.Location().Transformation();
  // gp_Trsf counts rows and columns from 1, and its fourth column is the translation.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) map.m[i][j] = trsf.Value(i + 1, j + 1);
  map.t = Pt{trsf.Value(1, 4), trsf.Value(2, 4), trsf.Value(3, 4)};
  return map;
}

}  // namespace kern
