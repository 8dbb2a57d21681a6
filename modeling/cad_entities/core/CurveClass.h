#pragma once
// What the entity core asks of curve entities: a point and tangent at a
// parameter, the length, and the point at a distance along the curve. The
// curve classes install their answers; an entity whose class installed none
// is not a curve here and every question answers false (or 0).
class EntData;
struct Pt3D;

struct CurveHooks {
  // The point and tangent at t in 0 .. 1 along the curve.
  bool (*evaluate)(EntData* curve, double t, Pt3D* point, Pt3D* tangent) = nullptr;
  // The length from parameter 0 to 1; false when it cannot be measured.
  bool (*length)(EntData* curve, double* out) = nullptr;
  // The point and tangent at an arc length from the start.
  bool (*pointAtDistance)(EntData* curve, double distance, Pt3D* point, Pt3D* tangent) = nullptr;
};

class CurveClass {
 public:
  // Installs the answers for the curves of one entity kind.
  static void Install(int kind, const CurveHooks& hooks);
  // Whether the entity's kind has installed answers.
  static bool IsCurve(const EntData* entity);
  // Mode 2: the point and the tangent (unit length when it has one).
  static bool Evaluate(EntData* curve, double t, short mode, Pt3D* point, Pt3D* tangent);
  static double GetLength(EntData* curve);
  static bool PointAtDistance(EntData* curve, double distance, Pt3D* point, Pt3D* tangent);
};
