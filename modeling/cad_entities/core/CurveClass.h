#pragma once
// The base of every curve entity (points, lines, circles, conics, splines,
// ellipses, kernel curves, B-splines) and the curve questions that code below
// the curve classes asks of any entity.
//
// A curve answers sixteen curve operations on a parameter t in 0 .. 1 from
// its start to its end. The base answers points and lines exactly and asks
// the kernel bridge (through CurveKernelHooks) for every other kind; the
// concrete classes override what they can do exactly. Results are 1 (done)
// and 0 (not done) unless said otherwise.
#include <cstdint>
#include <memory>
#include <vector>

#include "cad_entities/core/EntData.h"

class zolList;
struct Pt3D;

// Answers for entities that are curves without deriving from CurveClass
// (kernel curves): installed per kind.
struct CurveHooks {
  // The point and tangent at t in 0 .. 1 along the curve.
  bool (*evaluate)(EntData* curve, double t, Pt3D* point, Pt3D* tangent) = nullptr;
  // The length from parameter 0 to 1; false when it cannot be measured.
  bool (*length)(EntData* curve, double* out) = nullptr;
  // The point and tangent at an arc length from the start.
  bool (*pointAtDistance)(EntData* curve, double distance, Pt3D* point, Pt3D* tangent) = nullptr;
};

// What the kernel bridge does for curves whose answers the base class takes
// from the curve's kernel edge. Unset entries answer "not done".
struct CurveKernelHooks {
  // Point, first derivative and curvature vector at t; any output may be null.
  bool (*evaluate)(EntData* curve, double t, Pt3D* point, Pt3D* derivative, Pt3D* curvature) = nullptr;
  // The foot of the point on the unbounded curve, its tangent and parameter.
  bool (*closestPoint)(EntData* curve, const Pt3D& point, Pt3D* foot, Pt3D* tangent, double* t) = nullptr;
  bool (*length)(EntData* curve, double t0, double t1, double* out) = nullptr;
  // The parameter at an arc length from the start.
  bool (*paramAtLength)(EntData* curve, double distance, double* t) = nullptr;
  // The parameters at rising arc lengths from the start, in one pass.
  bool (*paramsAtLengths)(EntData* curve, const std::vector<double>& distances, std::vector<double>* t) = nullptr;
  // Up to two new unlisted curves, the pieces on either side of the point.
  bool (*split)(EntData* curve, const Pt3D& point, EntData** first, EntData** second) = nullptr;
  // A new unlisted curve offset by the distance in the plane of the normal.
  EntData* (*offset)(EntData* curve, const Pt3D& normal, double distance) = nullptr;
  // A new unlisted curve projected onto the plane.
  EntData* (*project)(EntData* curve, const Pt3D& planePoint, const Pt3D& normal, short mode) = nullptr;
  // Points whose tangent line passes through the point, in the plane of the
  // normal; at most `room` of them.
  int (*tangentPoints)(EntData* curve, const Pt3D& point, const Pt3D& normal, Pt3D* out, int room) = nullptr;
  // Fills the curve's display points.
  bool (*facet)(EntData* curve) = nullptr;
  // Frees the curve's kernel edge and unbinds it.
  void (*release)(EntData* curve) = nullptr;
};
CurveKernelHooks& CurveKernelHooksTable();

// Room for the points that TangentFromPoint may report.
constexpr int kMaxTangentPoints = 16;

class CurveClass : public EntData {
 public:
  CurveClass();
  ~CurveClass() override;

  // --- entity operations
  void UndoAction(int command, long data) override;
  void SetDisplayLevel(short level) override;
  void BuildDisplayPoints(short mode, short a, short b) override;
  void Transform(XformRequest request) override;
  bool Regenerate() override;
  void ReverseDirection() override { ReverseDirection(0); }
  short WriteCurveBlock(ModelStream* stream, short mode, short fileVersion) const override;
  short ReadCurveBlock(ModelStream* stream, short mode) override;

  // --- the curve operations
  // Point and tangent (first derivative) at t; either output may be null.
  virtual short Evaluate(short mode, double t, Pt3D* outPoint, Pt3D* outTangent);
  // Mode 0 clamps the foot to the curve; *ioParam == -10 on entry also
  // unclamps. 1 when the foot lies on the curve.
  virtual short ClosestPoint(short mode, Pt3D point, Pt3D* outPoint, Pt3D* outTangent, double* ioParam);
  // Makes up to two pieces, published in gBreakPiece1 and gBreakPiece2 and
  // appended to the current list; the curve itself is left as it is.
  virtual void BreakAtPoint(int unused, double t, const Pt3D* point);
  virtual double GetLength(double t0, double t1);
  virtual short PointAtDistance(double distance, Pt3D* outPoint, Pt3D* outTangent, double* outParam);
  virtual EntData* MakeOffset(short mode, int a, int b, double distance, const Pt3D* normal, const Pt3D* pickPoint);
  // end 1 moves the start, 2 the end.
  virtual short ExtendToPoint(const Pt3D* point, short end);
  virtual void ParamToSegment(double t, double* outLocal, short* outSpan);
  // Mode 0 reverses the direction, 1 draws the direction arrows.
  virtual void ReverseDirection(short mode);
  virtual EntData* ProjectToPlane(const Pt3D* planePoint, const Pt3D* planeNormal, short mode);
  // outPoints must hold kMaxTangentPoints.
  virtual short TangentFromPoint(Pt3D point, Pt3D* outPoints, short* outCount);
  virtual void SplitAtPoints(const Pt3D* points, short count, zolList* outPieces);
  virtual void DrawCurvatureComb(int unused);
  virtual void DrawDirectionArrows(short markerMode);

  // --- helpers
  short IsClosed();
  // on 1 stores a copy of the direction (without one, the current view's
  // target minus its eye) as the curve's direction arrow; 0 removes it. The
  // curve draws the arrow's marks while it is stored.
  void SetDirectionArrow(short on, const Pt3D* direction);
  void DrawTrimArrows();
  void SetSampledDisplay(bool on);
  bool IsSampledDisplay() const;
  // A point and the unit normal of the curve's plane: 1 when the curve's
  // own plane was found, 2 when the work plane's normal stands in for it.
  short GetPlane(Pt3D* point, Pt3D* normal);
  // 1 when the unit tangents at t = i/9 all lie within 0.999 of the start's.
  static short IsStraight(EntData* curve);
  // 1 when the curve lies in a plane: lines, circles, conics, ellipses,
  // straight curves, and curves whose samples lie within 0.001 of a plane.
  static short IsPlanarKind(EntData* curve);
  // Drops the kernel edge made for the curve; the next kernel-backed
  // operation makes it again.
  void ReleaseKernelEntity();
  // Makes the curve's kernel edge from its own data into kernelEntity when
  // it has none; false when the kind makes none of its own this way.
  virtual bool MakeKernelEdge() { return false; }

  // --- questions any entity may be asked (kernel curves answer through
  // their installed hooks, other entities are no curves)
  static void Install(int kind, const CurveHooks& hooks);
  static bool IsCurve(const EntData* entity);
  // Mode 2: the point and the tangent (unit length when it has one).
  static bool Evaluate(EntData* curve, double t, short mode, Pt3D* point, Pt3D* tangent);
  static double GetLength(EntData* curve);
  static bool PointAtDistance(EntData* curve, double distance, Pt3D* point, Pt3D* tangent);
  // The points at rising arc lengths from the start, as PointAtDistance
  // finds them one by one, for a whole list at the cost of one pass.
  static bool PointsAtDistances(EntData* curve, const std::vector<double>& distances, std::vector<Pt3D>* points);

  kern::Body* kernelEntity = nullptr;
  // The persistent id of the kernel edge the curve was made from (written
  // as the curve's "Edge Id"), and of the faces beside it, which are kept
  // for the run only; 0 unset, -1 for an item without an id.
  std::int32_t edgeId = 0;
  std::int32_t firstFaceId = 0, secondFaceId = 0;
  void* renderPrimitive = nullptr;
  void** RenderPrimitiveSlot() override { return &renderPrimitive; }
  // The chord tolerance the display polyline was made with from the curve's
  // evaluation; 0 while it was made otherwise.
  double displayChordTolerance = 0;
  // The chord height the display points were faceted with from the curve's
  // kernel edge; 0 while they were made otherwise.
  double displayFacetTolerance = 0;
  std::int16_t trimArrowsOn = 0;
  std::unique_ptr<Pt3D> trimArrowDirection;

 protected:
  // The line routine of ClosestPoint.
  short LineClosestPoint(short mode, const Pt3D& point, Pt3D* outFoot, Pt3D* outDirection, double* outParam);
  // Runs a kernel call with the Esc polling switched off.
  template <typename F>
  auto WithoutEscPolling(F call) -> decltype(call());
};

// The pieces of the last BreakAtPoint; null when absent.
extern EntData* gBreakPiece1;
extern EntData* gBreakPiece2;

// The side the solid trim tool keeps (0 or 1); the trim-arrow marks stand
// on the other side when it is set, and so do the normals of the kernel
// surface gTrimArrowSurface, the cutter whose direction display shows the
// kept side (null while no such cutter is shown).
extern std::int16_t gTrimFlip;
extern EntData* gTrimArrowSurface;
// Ten marks along the curve (t = i / 9), each across the curve, square to
// its tangent and to the direction, 4% of the current view's width long.
void DrawTrimArrowMarks(CurveClass* curve, const Pt3D* direction);

// Destroys the renderer's primitive, when there is one, and clears the slot.
void LiPrimitiveDestroyChecked(void** primitive);
// Destroys every primitive of the list and empties it.
void LiPrimitiveListDestroy(std::vector<void*>& primitives);
