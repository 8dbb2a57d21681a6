#pragma once
// Straight-line curves (kind 9): single segments, polylines, sets of
// separate segments, construction lines and midpoint lines, told apart by
// the subtype. All geometry lives in the defining points; the record is the
// common entity record with the curve block.
#include "cad_entities/core/CurveClass.h"

namespace LineSubType {
constexpr std::uint8_t kPolyline = 1;
// Each consecutive pair (0,1), (2,3), ... is a segment of its own.
constexpr std::uint8_t kSegments = 2;
constexpr std::uint8_t kConstruction = 3;
// End, end and the centre, which regeneration keeps at the middle.
constexpr std::uint8_t kMidpoint = 7;
}  // namespace LineSubType

class LineClass : public CurveClass {
 public:
  LineClass(const Pt3D* points, int count);
  static LineClass* ConstructFromTwoPoints(const Pt3D& a, const Pt3D& b);
  // No points, no regeneration: the caller assigns and regenerates.
  static LineClass* ConstructEmpty();

  int GetNumDefPoints() const override;
  void GetExtents(short flags, Pt3D* min, Pt3D* max) override;
  void Transform(XformRequest request) override;
  EntData* Copy(const Xform3D& xform) const override;
  short Pick(const SelectRequest* request, short hit, PickResult* result) override;
  bool Regenerate() override;
  void DrawGeometry(short mode) override;

  using CurveClass::Evaluate;
  using CurveClass::GetLength;
  using CurveClass::PointAtDistance;
  using CurveClass::ReverseDirection;
  short Evaluate(short mode, double t, Pt3D* outPoint, Pt3D* outTangent) override;
  void BreakAtPoint(int unused, double t, const Pt3D* point) override;
  double GetLength(double t0, double t1) override;
  EntData* MakeOffset(short mode, int a, int b, double distance, const Pt3D* normal, const Pt3D* pickPoint) override;
  short ExtendToPoint(const Pt3D* point, short end) override;
  EntData* ProjectToPlane(const Pt3D* planePoint, const Pt3D* planeNormal, short mode) override;
  void SplitAtPoints(const Pt3D* points, short count, zolList* outPieces) override;

  double GetTotalLength() const;
  // Both leave regeneration to the caller.
  void SetLength(double length);
  double GetAngle() const;
  void SetAngle(double degrees);
  // Drops points equal to their predecessor within 1e-6 per coordinate.
  void RemoveDuplicatePoints();

 private:
  LineClass() = default;
};

// A new line in the current entity list, which owns it; null when the count
// is below 2 or above 32767, or the list refuses it.
LineClass* CreateLineEntity(const Pt3D* points, int count);

// Offsets the n points by d in the plane of the normal; out has room for n.
void OffsetPolylinePoints(const Pt3D* points, int n, const Pt3D& normal, double d, Pt3D* out);
