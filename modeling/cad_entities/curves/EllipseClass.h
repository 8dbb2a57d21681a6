#pragma once
// Ellipses and elliptic arcs (kind 13). The entity keeps an explicit
// description (centre, two unit axes, two radii, start and end angle) beside
// its defining points; the subtype says how regeneration derives the
// description from the points. Angles are parametric angles in degrees about
// XAxis x YAxis: the point at p is
// Center + MajorRadius cos p XAxis + MinorRadius sin p YAxis.
// MajorRadius belongs to XAxis and may be the smaller radius.
#include <cstdint>

#include "cad_entities/core/CurveClass.h"

namespace EllipseSubType {
// Two opposite corners of the bounding rectangle.
constexpr std::uint8_t kDiagonal = 1;
// Centre, a side midpoint of the circumscribed parallelogram, a corner at
// an end of that side.
constexpr std::uint8_t kCentreSideCorner = 2;
// The description as stored; nothing is derived.
constexpr std::uint8_t kStored = 3;
// Three consecutive corners of the circumscribed parallelogram.
constexpr std::uint8_t kThreeCorners = 4;
// The centre only.
constexpr std::uint8_t kCentreOnly = 5;
// Centre and a corner of the bounding rectangle.
constexpr std::uint8_t kCentreCorner = 6;
}  // namespace EllipseSubType

// The description, copied, recorded for undo and taken over by a copy as
// one block.
struct EllipseData {
  double MajorRadius = 0;
  double MinorRadius = 0;
  double StartAngle = 0;
  double EndAngle = 360;
  Pt3D Center{0, 0, 0};
  Pt3D XAxis{1, 0, 0};
  Pt3D YAxis{0, 1, 0};
  std::uint8_t ReverseNormals = 0;
};

// A sweep above this many degrees is the whole ellipse, from the X axis.
constexpr double kEllipseWholeSweep = 359.9999;

class EllipseClass : public CurveClass {
 public:
  // Axes from the work plane when there is one.
  EllipseClass();
  // From kernel data (subtype 5, the centre its one defining point): the
  // major radius is the length of majorAxis, the minor radius that times
  // ratio. Regenerated.
  EllipseClass(Pt3D centre, Pt3D majorAxis, Pt3D normal, double ratio, double startAngle, double endAngle,
               char level);
  // The same with the major radius given.
  EllipseClass(Pt3D centre, Pt3D xDirection, Pt3D normal, double majorRadius, double ratio, double startAngle,
               double endAngle, char level);
  // The constructor above for values from outside (drawing files): null
  // unless the radius is above 0, the ratio above 0 and at most 1 (as the
  // files store it), the direction and the normal are neither zero nor
  // parallel, and every value is a number. Angles in degrees.
  static EllipseClass* ConstructFromAxes(const Pt3D& centre, const Pt3D& xDirection, const Pt3D& normal,
                                         double radius, double ratio, double startAngle, double endAngle,
                                         char level = 0);

  // --- entity operations
  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  void UndoAction(int command, long data) override;
  void BuildDisplayPoints(short mode, short a, short b) override;
  void Transform(XformRequest request) override;
  // Null for an ellipse without defining points.
  EntData* Copy(const Xform3D& xform) const override;
  short Pick(const SelectRequest* request, const double rect[4], PickRecord* record) override;
  bool Regenerate() override;
  // The ellipse's edge by its builder when it holds none: a regeneration
  // drops it, and an ellipse read from a file has none, until first asked.
  bool MakeKernelEdge() override { return kernelEntity || RemakeEdge(); }
  void DrawGeometry(short mode) override;

  // --- curve operations
  using CurveClass::Evaluate;
  using CurveClass::ReverseDirection;
  short Evaluate(short mode, double t, Pt3D* outPoint, Pt3D* outTangent) override;
  // The parameter answered is Evaluate's.
  short ClosestPoint(short mode, Pt3D point, Pt3D* outPoint, Pt3D* outTangent, double* ioParam) override;
  void BreakAtPoint(int unused, double t, const Pt3D* point) override;
  // Ellipses are not extended: 0.
  short ExtendToPoint(const Pt3D* point, short end) override;
  void ReverseDirection(short mode) override;
  EntData* ProjectToPlane(const Pt3D* planePoint, const Pt3D* planeNormal, short mode) override;
  short TangentFromPoint(Pt3D point, Pt3D* outPoints, short* outCount) override;
  void SplitAtPoints(const Pt3D* points, short count, zolList* outPieces) override;

  // --- plain accessors (none regenerates)
  double GetMajorRadius() const { return Data.MajorRadius; }
  double GetMinorRadius() const { return Data.MinorRadius; }
  double GetStartAngle() const { return Data.StartAngle; }
  double GetEndAngle() const { return Data.EndAngle; }
  void SetStartAngle(double a) { Data.StartAngle = a; }
  void SetEndAngle(double a) { Data.EndAngle = a; }
  Pt3D* GetCenter(Pt3D* out) const;
  Pt3D* GetXAxis(Pt3D* out) const;
  Pt3D* GetYAxis(Pt3D* out) const;
  void SetXAxis(const Pt3D* axis);
  void SetYAxis(const Pt3D* axis);
  // pair[0] the X axis, pair[1] the Y axis.
  void SetAxes(const Pt3D* pair);
  // XAxis x YAxis, as it stands.
  Pt3D* GetNormal(Pt3D* out) const;
  std::uint8_t GetReverseNormals() const { return Data.ReverseNormals; }
  void SetReverseNormals(std::uint8_t v) { Data.ReverseNormals = v; }
  // Each output that is not null: centre, unit normal, X axis, radii.
  short GetGeometry(Pt3D* centre, Pt3D* normal, Pt3D* xAxis, double* major, double* minor) const;
  Pt3D* GetMajorAxisEnd(Pt3D* out) const;
  Pt3D* GetEndPoint(Pt3D* out);
  void CopyDataFrom(const EllipseClass* other);
  void SetData(const void* block);
  const EllipseData& GetData() const { return Data; }
  bool IsWhole() const { return Data.EndAngle - Data.StartAngle > kEllipseWholeSweep; }
  // Whether a regeneration has made the ellipse (and its display) from a
  // sound description.
  bool HasShape() const { return DispPts && NumDispPts > 0; }

  // --- setters that keep the defining points in step (no regeneration);
  // a radius within 1e-8 of zero is ignored
  void SetMajorRadius(double a);
  void SetMinorRadius(double b);
  void SetCenter(const Pt3D* centre);

  // Derives the description from the defining points by subtype; reset
  // clears the parallelogram subtypes' description first. 0 when a
  // degenerate parallelogram stopped the fit.
  char UpdateFromPoints(char reset);

  // The axis ends on the curve (nearer arc ends for points beyond an arc);
  // out must hold 5 points.
  void GetQuadrantPoints(Pt3D* out, short* count);
  // The parametric angle of a point of the ellipse, in [0, 360).
  double ParametricAngleOf(const Pt3D& point) const;
  // The point at a parametric angle.
  Pt3D PointAtAngle(double degrees) const;

  // Restores a block recorded by UndoAction; 0 for a wrong entity.
  static short RestoreData(EntData* entity, const void* block);
  // A subtype-5 piece of the ellipse from a to b (nothing when they are
  // 0.0001 or less apart), regenerated, added to the list.
  static void MakeArcPiece(EllipseClass* ellipse, const Pt3D& a, const Pt3D& b, zolList* list);

 private:
  bool RemakeEdge();
  // The parallelogram subtypes (2 and 4): the inscribed ellipse touching
  // the side midpoints.
  char FitParallelogram(const Pt3D& o, const Pt3D& ob, const Pt3D& oc);
  // The angles a piece from a to b takes: a's angle unwrapped from the
  // start, b's after it.
  void PieceAngles(const Pt3D& a, const Pt3D& b, double* start, double* end) const;
  EllipseData Data;
};
