#pragma once
// B-spline curves (kind 17), whose shape the kernel computes from the
// defining points. The subtype chooses the form:
//   1 a cubic through N points, then the start and end slope points
//     (N + 2 points);
//   2 a chain of cubic Bezier segments (points 3k .. 3k+3 make segment k),
//     then two slope slots the shape does not use (3m + 3 points);
//   3 a B-spline on its control points: a clamped uniform cubic, or with S4
//     10 the stored degree, knots and weights;
//   4 a quintic through N points with a slope point for each (2N points;
//     the tangent at point i is twice the way to its slope point).
// A slope point is an absolute position: the tangent at its point runs from
// the point towards it.
#include <cstdint>
#include <vector>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/NurbData.h"

namespace BSplSubType {
constexpr std::uint8_t kThrough = 1;
constexpr std::uint8_t kBezierChain = 2;
constexpr std::uint8_t kControlPoints = 3;
constexpr std::uint8_t kThroughWithSlopes = 4;
}  // namespace BSplSubType

class BSplClass : public CurveClass {
 public:
  // S4: the stored degree, knots and weights define a subtype-3 curve.
  static constexpr std::int16_t kStoredKnots = 10;
  // S4 while drawing rebuilds the curve: its dependants stay as they are.
  static constexpr std::int16_t kDrawRebuild = 12;

  BSplClass();
  ~BSplClass() override;

  // Subtype 3 takes the points as its control points; the other subtypes
  // get two more defining points, the slope slots, which regeneration fills.
  // Not regenerated, not listed.
  static BSplClass* ConstructFromPoints(const Pt3D* points, int count, std::uint8_t subType);
  // A subtype-3 curve of the stored form (S4 10): control points, knots
  // (full or short form) and weights (empty: a polynomial curve). Not
  // regenerated, not listed.
  static BSplClass* ConstructFromControlData(short degree, const std::vector<Pt3D>& controlPoints,
                                             const std::vector<double>* weights, const std::vector<double>& knots);

  // A through-points curve (subtype 1) through the points, consecutive
  // repeats dropped: a new one in *inOut when it is null, else the curve
  // there takes the points and keeps its two slope points and statuses.
  // Regenerated; 1 when its kernel curve was built (a new curve that could
  // not be built is deleted and *inOut left null).
  static short ToBSpline(const Pt3D* points, int count, BSplClass** inOut);
  // A new through-points curve as ToBSpline makes it, not regenerated (null
  // for fewer than two distinct points): for a caller that sets its slopes
  // before the one regeneration.
  static BSplClass* ThroughPoints(const Pt3D* points, int count);

  // A control-point B-spline of the stored form holding the NURBS form of
  // the curve's kernel curve (trimmed to it), regenerated, not listed; null
  // when the curve has none.
  static BSplClass* FromKernelCurve(EntData* curve);

  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  // Codes 1 and 6 keep the points, then the fields below (a snapshot the
  // replay puts back onto the restored points); others as the curve base.
  void UndoAction(int command, long data) override;
  short GetDisplayResolution() const override;
  void GetExtents(short flags, Pt3D* min, Pt3D* max) override;
  void Transform(XformRequest request) override;
  EntData* Copy(const Xform3D& xform) const override;
  short Pick(const SelectRequest* request, const double rect[4], PickRecord* record) override;
  bool Regenerate() override;
  void DrawGeometry(short mode) override;
  using CurveClass::ReverseDirection;
  void ReverseDirection(short mode) override;

  // --- editing
  // Subtype 1: a new through point where the point's foot falls; subtype 3:
  // a new control point on the nearest leg; subtype 4: a new through point
  // with its slope. Regenerates.
  void AddPoint(const Pt3D* point);
  // Removes a through point (subtype 1, at least 5 points), every equal
  // control point (subtype 3) or a point and its slope (subtype 4, at least
  // 6 points). Regenerates.
  void RemovePoint(const Pt3D* point);
  // Makes the slope at SlopeStart (start) or SlopeStart + 1 (end) automatic.
  void FreeSlope(short slopeIndex, short regenerate);
  double NearestChordLength(int index) const;
  void InitSlopeStatus();
  void UpdateAutoSlopes();

  // Rebuilds only the kernel curve from the defining points; false when the
  // kernel could not.
  bool RefreshCurveBody() { return RemakeEdge(); }
  // The kernel edge the curve keeps, made from its points when it has none.
  bool MakeKernelEdge() override { return kernelEntity || RemakeEdge(); }

  // The NURBS form the kernel builds for the curve's subtype; false when the
  // subtype builds by interpolation (1) or the points do not make a curve.
  bool BuildNurbData(NurbData* out) const;

  // --- slope angles, in degrees about the work plane's normal from its X
  // axis: the direction from the first (last) through point to the start
  // (end) slope point. Setting one keeps the slope's length, makes it set
  // by the user and leaves the regeneration to the caller; an index other
  // than SlopeStart (start) or SlopeStart + 1 (end) does nothing.
  double GetStartSlopeAngle() const;
  double GetEndSlopeAngle() const;
  void SetStartSlopeAngle(double degrees) { SetSlopeAngle(SlopeStart, degrees); }
  void SetEndSlopeAngle(double degrees) { SetSlopeAngle(static_cast<short>(SlopeStart + 1), degrees); }
  void SetSlopeAngle(short slopeIndex, double degrees);

  // --- undo: every field below but the kernel edge, packed in one block.
  std::vector<std::uint8_t> MakeSnapshot() const;
  // The B-spline takes the fields of a whole snapshot, keeps its kernel
  // edge and is rebuilt from its points; 0 for other entities and for a
  // block that is not a whole snapshot.
  static short RestoreSnapshot(EntData* entity, const void* block, int length);

  std::int16_t SlopeStart = 0;
  // [0] the start slope, [1] the end slope: 0 automatic, 1 set by the user.
  // Empty for subtype 3.
  std::vector<std::uint8_t> slopeStatus;
  std::int16_t S1 = 0, S2 = 0, S3 = 0, S4 = 0;
  double R1 = 0, R2 = 0, R3 = 0, R4 = 0, R5 = 0, R6 = 0;
  // Fit tolerance of the subtype-1 interpolation.
  double R7 = 0.0005;
  std::uint8_t ReverseNormals = 0;
  // Bit 0: the last kernel build failed; drawing does not retry it.
  std::uint8_t DisplayMethod = 0;
  std::int16_t degree = 3;
  std::vector<double> knots;
  std::vector<double> weights;

 private:
  bool RemakeEdge();
  void CopyFieldsTo(BSplClass* target) const;
  void RemoveThroughPoint(const Pt3D& point);
  void RemoveControlPoint(const Pt3D& point);
  void RemovePointWithSlope(const Pt3D& point);
  void AddThroughPoint(const Pt3D& point);
  void AddControlPoint(const Pt3D& point);
  void AddPointWithSlope(const Pt3D& point);
  std::uint8_t Status(int which) const { return which < static_cast<int>(slopeStatus.size()) ? slopeStatus[which] : 0; }
  void SetStatus(int which, std::uint8_t value);
};
