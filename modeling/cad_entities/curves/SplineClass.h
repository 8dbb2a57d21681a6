#pragma once
// Interpolating splines (kind 12): a chain of cubic Bezier segments through
// N points, with a handle at every point. The defining points are the N
// through points followed by N slope points; slope point i is the end of
// the outgoing handle at point i (its direction is the tangent there), and
// the point's record keeps the length of the incoming handle. A slope is
// set (kept as placed) or automatic (derived from the neighbouring points
// at every regeneration of subtype 3).
#include <cstdint>
#include <vector>

#include "cad_entities/core/CurveClass.h"
#include "cad_entities/curves/NurbData.h"

struct SplineSlope {
  static constexpr std::uint8_t kSet = 1;
  static constexpr std::uint8_t kAutomatic = 2;
  std::uint8_t slopeKind = kAutomatic;
  double inLength = 1.0;
};

class SplineClass : public CurveClass {
 public:
  static constexpr std::uint8_t kUsual = 3;

  SplineClass();
  ~SplineClass() override;

  // A spline of subtype 3 through the points with automatic slopes,
  // regenerated, not listed.
  static SplineClass* ConstructFromPoints(const Pt3D* points, int count);

  // With points: the defining points become the N points and N slope slots
  // (the slope half left for regeneration or the caller); the records are
  // copied from the given ones, or all automatic.
  void SetPoints(int count, const Pt3D* throughPoints, const SplineSlope* records);
  // Through the points with set slopes along the vectors, both handles of a
  // point 25/64 of the shorter neighbouring chord long.
  void SetFromVectors(int count, const Pt3D* points, const Pt3D* vectors);
  // Mode 1 re-derives the automatic slopes; mode 2 copies the records.
  void ComputeSlopes(short mode, const SplineSlope* records);
  void SetAllSlopesAutomatic();
  // The end of the incoming handle at the point: P - unit(S - P) * length.
  static Pt3D SlopeVector(const Pt3D& point, const Pt3D& slopePoint, double length);
  int ThroughCount() const { return NumDefPts / 2; }
  // The slope point of through point i: 1, or 0 (out untouched) for an
  // index outside the spline.
  short GetDefPoint(Pt3D* out, int i) const;
  // The unit normal (S_0 - P_0) x (P_1 - P_0) of the plane the first span
  // starts in: 1; 0 with the work plane's normal when that is shorter than
  // 0.0001 or the spline has no span.
  short GetPlaneNormal(Pt3D* out) const;

  // Undo keeps the slope records with all the defining points in one block.
  std::vector<std::uint8_t> SnapshotSlopes() const;
  // The spline takes the records and points of a whole snapshot and is
  // rebuilt; 0 for other entities and for a block that is not a whole
  // snapshot.
  static short RestoreSlopes(EntData* entity, const void* block, int length);

  // Adds a through point at the foot of the point, the shape unchanged; 1
  // when added.
  short InsertPoint(const Pt3D* point);
  // Removes the first through point equal to the point (within 1e-6 per
  // coordinate) with its slope and record; never below two points.
  short RemovePoint(const Pt3D* point);

  // The curve as a cubic B-spline whose spans are the Bezier segments.
  bool BuildNurbData(NurbData* out) const;

  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  // Codes 1 and 6 keep the slope snapshot (points included); others as the
  // curve base.
  void UndoAction(int command, long data) override;
  void Transform(XformRequest request) override;
  EntData* Copy(const Xform3D& xform) const override;
  bool Regenerate() override;
  void DrawGeometry(short mode) override;
  using CurveClass::ReverseDirection;
  void ReverseDirection(short mode) override;
  void BreakAtPoint(int unused, double t, const Pt3D* point) override;
  short ExtendToPoint(const Pt3D* point, short end) override;
  void ParamToSegment(double t, double* outLocal, short* outSpan) override;
  EntData* ProjectToPlane(const Pt3D* planePoint, const Pt3D* planeNormal, short mode) override;

  std::vector<SplineSlope> slopes;

 private:
  struct Piece {
    std::vector<Pt3D> through, slopePoints;
    std::vector<SplineSlope> records;
  };
  // The spline divided at t into the part before and the part after; false
  // when the point lies at a span's end or the spline has no span.
  bool SplitAt(double t, Piece* first, Piece* second) const;
  void TakePiece(const Piece& piece);
};
