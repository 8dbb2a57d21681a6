/*
 * Samples each curve of a surface at evenly spaced parameters, asks the kernel for curvature and
 * normals at those points, and draws teeth and a tip line through the polyline callback.
 */
#include "cad_entities/core/draw/SurfaceCombs.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "acis/SurfaceCurvature.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

// Samples that fail to evaluate are dropped, so later arrays are sized by the points found, not by
// the parameters.
void DrawCurveComb(ASurfClass& surface, CurveClass& curve, const std::vector<double>& parameters, double scale,
                   void (*polyline)(int, const Pt3D*)) {
  std::vector<Pt3D> points;
  points.reserve(parameters.size());
  for (const double t : parameters) {
    Pt3D p;
    if (curve.Evaluate(0, t, &p, nullptr)) points.push_back(p);
  }
  if (points.size() < 2) return;
  const int count = static_cast<int>(points.size());
  // Two values are reserved per point, and the tooth uses the first, at index 2 * i.
  std::vector<double> curvatures(2 * points.size());
  std::vector<Pt3D> normals(points.size());
  SurfaceCurvatureAtPoints(&surface, count, curvatures.data(), points.data(), nullptr, normals.data());
  std::vector<Pt3D> tips;
  tips.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double k = curvatures[2 * i];
    // A skipped sample has no tooth, and the tip line runs straight from the tip before it to the
    // next.
    if (k == kCurvatureNotComputed) continue;
    const Pt3D tip = points[i] + (k * scale) * normals[i];
    const Pt3D tooth[2] = {points[i], tip};
    polyline(2, tooth);
    tips.push_back(tip);
  }
  if (tips.size() >= 2) polyline(static_cast<int>(tips.size()), tips.data());
}

}  // namespace

std::vector<double> CombParameters(double density) {
  // Written as a negated comparison so that a NaN density also gives an empty list. It guarantees
  // n >= 2, which keeps the division by n - 1 below valid.
  if (!(density >= 2)) return {};
  // The cap is applied while the value is still a double, so a huge density cannot overflow the
  // int. A density of 5.7 gives n = 5 and the parameters 0, 0.25, 0.5, 0.75, 1.
  const int n = static_cast<int>(std::min(std::floor(density), static_cast<double>(kCombMostSamples)));
  std::vector<double> parameters(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) parameters[static_cast<std::size_t>(i)] = static_cast<double>(i) / (n - 1);
  return parameters;
}

void DrawSurfaceCombs(ASurfClass& surface) {
  const auto polyline = GetEntityDrawing().polyline;
  if (!globals || !surface.Body || !polyline) return;
  const std::vector<double> parameters = CombParameters(globals->CurvatureDensity);
  if (parameters.empty()) return;
  for (const auto* list : {&surface.EdgeCurves, &surface.IsoCurves})
    for (const std::unique_ptr<EntData>& entity : *list)
      if (auto* curve = dynamic_cast<CurveClass*>(entity.get()))
        DrawCurveComb(surface, *curve, parameters, globals->CurvatureScale, polyline);
}
