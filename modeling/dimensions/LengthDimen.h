#pragma once
// Length dimensions (subtype 105): the length of a curve between two points
// measured along it. The dimension line copies that stretch of the curve,
// offset sideways by FirstOffset, with an arrowhead at each end and two
// witness lines; the text is centred at point 2 of the line. The curve is
// the first entity linked with kind 78; AttachParam1 and AttachParam2 hold
// the parameters of the ends. Once the curve is gone the last geometry is
// kept as the defining points and drawn from them.
#include <vector>

#include "dimensions/DimenClass.h"

struct DimTypeOps;
class CurveClass;

class LengthDimen : public DimenClass {
 public:
  static constexpr unsigned char kSubtype = 105;

  LengthDimen();
  explicit LengthDimen(const DimStyle& style);
  ~LengthDimen() override;

  using DimenClass::BuildDisplayPoints;
  using DimenClass::Regenerate;
  using DimenClass::Transform;

  // Rebuilds the display points at the new level at once.
  void SetDisplayLevel(short level) override;

  static CurveClass* MeasuredCurve(const DimenClass& dimension);
  static double StartParam(const DimenClass& dimension, CurveClass* curve);
  static double EndParam(const DimenClass& dimension, CurveClass* curve);
  // The unit sideways direction at t (reversed by DimFlags 0x01) and the curve point.
  static Pt3D SideDirection(const DimenClass& dimension, CurveClass* curve, double t, Pt3D* point);
  // The number of samples of the dimension line at a display level.
  static int SampleCount(int level);

  static double Measure(const DimenClass& dimension);
  static int Regenerate(DimenClass& dimension);
  static void BuildDisplayPoints(DimenClass& dimension);
  static void Transform(DimenClass& dimension, const XformRequest& request);
  static void Explode(const DimenClass& dimension, std::vector<EntData*>& list);
  static void FreezeGeometry(DimenClass& dimension);
  // Line point i: a display point until the geometry is frozen, then a
  // defining point. False out of range.
  static bool GetLinePoint(const DimenClass& dimension, int index, Pt3D* out);
  // The lower-left corner of a text block of width w and height h centred
  // at p on a line of tangent t and side direction s; turns the texts.
  static Pt3D TextPosition(DimenClass& dimension, const Pt3D& p, const Pt3D& t, const Pt3D& s, double w, double h);

  struct Segment {
    Pt3D a, b;
  };
  // The pieces of the dimension line drawn apart from its last segment:
  // all of it for "Over" and "Under", broken round the text box for
  // "Horizontal" and "Break In", none for other placements.
  static std::vector<Segment> BrokenLine(const DimenClass& dimension);
  // Whether the witness line at the start (first) or end is shown.
  static bool ShowsWitness(const DimenClass& dimension, bool first);

  static const DimTypeOps& Ops();
};
