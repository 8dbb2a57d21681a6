#pragma once
// Circles and circular arcs (kind 10). The defining points are what the user
// gave; the subtype names the construction method and regeneration derives
// the centre, radius, plane and angles from the points. Angles are degrees,
// counter-clockwise about Normal; the curve runs from its start point
// through Angle degrees.
#include <cstdint>

#include "cad_entities/core/CurveClass.h"

namespace CircleSubType {
constexpr std::uint8_t kCentreOnly = 1;
constexpr std::uint8_t kCentrePoint = 2;
constexpr std::uint8_t kThreePoint = 3;
constexpr std::uint8_t kThreePointArc = 4;
// Centre and start; the sweep is Angle itself.
constexpr std::uint8_t kCentreStartSweep = 5;
// Centre, start, and a point giving the end direction.
constexpr std::uint8_t kCentreStartEnd = 6;
constexpr std::uint8_t kDiameter = 7;
constexpr std::uint8_t kThreePointArcB = 8;
constexpr std::uint8_t kCentreStartEndB = 9;
// Start, a point whose offset from the start is the tangent there, end.
constexpr std::uint8_t kStartTangentEnd = 10;
}  // namespace CircleSubType

// Whether the sweep is a full turn (within 360 x 1e-7).
bool IsFullSweep(double angle);

// The derived geometry, copied and stored as one block (undo keeps it).
struct CircleData {
  double Angle = 360;
  Pt3D XAxis{1, 0, 0};
  Pt3D Normal{0, 0, 1};
  double Radius = 1;
  Pt3D Center{0, 0, 0};
  std::uint8_t ReverseNormals = 0;
  double StartAngle = 0;
  double EndAngle = 360;
};

// The arc an importer describes: centre, normal, x axis, radius and angles.
struct CircleArcSpec {
  Pt3D Center;
  Pt3D Normal{0, 0, 1};
  Pt3D XAxis{1, 0, 0};
  double Radius = 1;
  double StartAngle = 0;
  double EndAngle = 360;
};

class CircleClass : public CurveClass {
 public:
  CircleClass();

  static CircleClass* ConstructCenterRadiusXY(const Pt3D& centre, double radius);
  static CircleClass* ConstructCenterRadius(const Pt3D& centre, double radius, const Pt3D& normal);
  static CircleClass* ConstructFromArcSpec(CircleArcSpec spec);
  static CircleClass* ConstructFromCenterPoint(char subType, const Pt3D& p1, const Pt3D& centre, const Pt3D& p2,
                                               const Pt3D& p3, const Pt3D& normal);

  // --- entity operations
  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  short LoadData(ModelStream* stream, short mode) override;
  void UndoAction(int command, long data) override;
  void BuildDisplayPoints(short mode, short a, short b) override;
  void GetExtents(short flags, Pt3D* min, Pt3D* max) override;
  void Transform(XformRequest request) override;
  EntData* Copy(const Xform3D& xform) const override;
  short Pick(const SelectRequest* request, const double rect[4], PickRecord* record) override;
  // An arc also counts as under the pick square when its centre is.
  bool PickScreenRect(short x, short y, short size) override;
  bool Regenerate() override;
  void DrawGeometry(short mode) override;

  // The kernel's circle or arc, running as the curve does.
  bool MakeKernelEdge() override;
  // Whether the circle goes to the PostScript output as one arc: a whole
  // turn facing the view, drawn with a plain pen.
  bool DrawsAsPostScriptArc() const;

  // --- curve operations answered from the circle itself
  using CurveClass::Evaluate;
  using CurveClass::GetLength;
  using CurveClass::PointAtDistance;
  using CurveClass::ReverseDirection;
  short Evaluate(short mode, double t, Pt3D* outPoint, Pt3D* outTangent) override;
  double GetLength(double t0, double t1) override;
  short PointAtDistance(double distance, Pt3D* outPoint, Pt3D* outTangent, double* outParam) override;
  short ClosestPoint(short mode, Pt3D point, Pt3D* outPoint, Pt3D* outTangent, double* ioParam) override;
  void BreakAtPoint(int unused, double t, const Pt3D* point) override;
  EntData* MakeOffset(short mode, int a, int b, double distance, const Pt3D* normal, const Pt3D* pickPoint) override;
  short ExtendToPoint(const Pt3D* point, short end) override;
  void ReverseDirection(short mode) override;
  EntData* ProjectToPlane(const Pt3D* planePoint, const Pt3D* planeNormal, short mode) override;
  short TangentFromPoint(Pt3D point, Pt3D* outPoints, short* outCount) override;
  void SplitAtPoints(const Pt3D* points, short count, zolList* outPieces) override;

  // --- accessors (none regenerates)
  double GetAngle() const { return Data.Angle; }
  // Sweeps below 0.0001 in size are ignored.
  void SetAngle(double degrees);
  double GetRadius() const { return Data.Radius; }
  void SetRadiusValue(double r) { Data.Radius = r; }
  Pt3D* GetCenter(Pt3D* out) const;
  void SetCenter(const Pt3D* centre);
  Pt3D* GetNormal(Pt3D* out) const;
  void SetNormal(const Pt3D* normal);
  Pt3D* GetXAxis(Pt3D* out) const;
  void SetXAxis(const Pt3D* axis);
  // frame: x axis, y axis, normal.
  void SetAxes(const Pt3D* frame);
  void SetNormalWithAxis(Pt3D normal);
  double GetStartAngle() const { return Data.StartAngle; }
  void SetStartAngleValue(double a) { Data.StartAngle = a; }
  double GetEndAngle() const { return Data.EndAngle; }
  void SetEndAngleValue(double a) { Data.EndAngle = a; }
  std::uint8_t GetReverseNormals() const { return Data.ReverseNormals; }
  void SetReverseNormals(std::uint8_t v) { Data.ReverseNormals = v; }
  // Moves every defining point with the centre.
  void MoveCenter(const Pt3D* centre);
  void GetArcData(Pt3D* centre, Pt3D* normal, double* radius, double* startAngle, double* endAngle) const;
  const CircleData* CopyCircleData(const CircleClass* other);
  void SetCircleData(const void* record);
  const CircleData& GetCircleData() const { return Data; }
  bool IsFull() const { return IsFullSweep(Data.Angle); }

  // The point at an angle from XAxis.
  Pt3D PointAtAngle(double degrees) const;
  // The angle of a point from XAxis, 0 .. 360.
  double AngleOfPoint(const Pt3D& p) const;
  Pt3D* KeyPointBySubtype(Pt3D* out) const;
  Pt3D* KeyPoint2BySubtype(Pt3D* out) const;

  // --- editing by subtype: moves the defining points, the caller regenerates
  void SetRadius(double r);
  void SetStartPoint(const Pt3D* p);
  void SetEndPoint(const Pt3D* p);
  void SetStartAngle(double a);
  void SetEndAngle(double a);
  // The quadrant points on the curve; out has room for 5.
  void GetQuadrantPoints(Pt3D* out, short* count) const;

  // Restores a block recorded by UndoAction; 0 for a wrong entity.
  static short RestoreData(EntData* entity, const void* block);
  static void SetRadiusConcentric(CircleClass* circle, double radius);
  static void OffsetByPickSide(CircleClass* circle, const Pt3D* pick, double distance);
  static void MakeArcPiece(CircleClass* circle, Pt3D from, Pt3D to, zolList* list);

  // Set once a tool has given the circle its axes from a plane of points;
  // never stored.
  std::uint8_t AxesSet = 0;

 private:
  bool DeriveGeometry();
  CircleData Data;
};

void CircleEndPoints(CircleClass* circle, Pt3D* start, Pt3D* end);
short CircleGetArcAngles(CircleClass* circle, double* start, double* end);
// Whether the point lies on the curve (checkOnCircle also asks it to lie on
// the circle within 1e-5); the parameter from start to end, when written.
short CircleArcParamOfPoint(CircleClass* circle, const Pt3D* point, double* outParam, short checkOnCircle);
// v, or the coordinate axis it lies within 0.00001 of.
Pt3D SnapAxisVector(Pt3D v);

