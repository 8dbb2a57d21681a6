#pragma once
// Angular dimensions (subtype 83): the angle between two lines, in
// degrees, shown as an arc about the lines' meeting point with arrowheads,
// witness lines along the lines and the value on the arc. Points: 0-1 the
// first line, 2-3 the second, 4 the arc point (radius and text), 5 the
// quadrant point that keeps the measured angle when the lines are refitted.
// DimLinePts[0] records the arc: x the number of points of the main arc,
// y the extension-arc case (0 none, 1 beyond the second ray, 2 before the first).
#include <vector>

#include "dimensions/DimenClass.h"

struct DimTypeOps;

class AngularDimen : public DimenClass {
 public:
  static constexpr unsigned char kSubtype = 83;
  // DimFlags bits written by the line ordering.
  static constexpr std::int16_t kClockwise = 0x0800, kSwapped = 0x1000, kSecondReversed = 0x2000,
                                kFirstReversed = 0x4000;

  AngularDimen();
  explicit AngularDimen(const DimStyle& style);
  ~AngularDimen() override;

  // The entity operations beside the per-kind ones of the same names.
  using DimenClass::BuildDisplayPoints;
  using DimenClass::Regenerate;
  using DimenClass::Transform;

  // Where the unbounded lines p0-p1 and p2-p3 meet; false when parallel.
  static bool Vertex(const Pt3D p[4], Pt3D* out);
  static Pt3D RotationAxis(const DimenClass& dimension);
  // Degrees, 0 to 180; 0 with fewer than four points or parallel lines.
  // rays, when given, receives the points with 1 and 3 replaced by the
  // ray points (it must hold the dimension's point count).
  static double Measure(const DimenClass& dimension, Pt3D* rays = nullptr);
  // Orders the four points so that p0->p1 and p2->p3 bound the quadrant
  // holding the pick; false (points unusable) without a vertex or when
  // linked lines cannot be resolved.
  static bool SetupLines(DimenClass& dimension, EntData* first, EntData* second, const Pt3D& pick, Pt3D points[4],
                         bool updateFlags);
  // The end points of the two linked lines (solid edges by EdgeId1/EdgeId2).
  static bool ResolveLinkedLines(const DimenClass& dimension, Pt3D points[4]);
  static void CompletePoints(DimenClass& dimension);
  static int Regenerate(DimenClass& dimension, bool full);
  static void PlaceText(DimenClass& dimension);
  static void BuildDisplayPoints(DimenClass& dimension);
  static void Transform(DimenClass& dimension, const XformRequest& request);
  static void Explode(const DimenClass& dimension, std::vector<EntData*>& list);
  // Point 5 becomes the seventh point of the main arc.
  static void StoreArcPick(DimenClass& dimension);
  // The number of points of the main arc and the extension-arc case.
  static int ArcCount(const DimenClass& dimension);
  static int ExtensionCase(const DimenClass& dimension);

  static const DimTypeOps& Ops();
};

// Whether the arc segment from a to b is drawn beside the value text: both
// ends lie outside the text's box (corners LL, UL, UR, LR) in its plane.
bool AngularArcSegmentShown(const Pt3D& a, const Pt3D& b, const Pt3D box[5]);
