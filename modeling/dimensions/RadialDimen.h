#pragma once
// Radius and diameter dimensions (subtypes 92 to 95) on circles, arcs,
// ellipses and drawing-view lines of circular edges: a leader from the
// curve to the text with one or two arrowheads. Points: 0 the centre, 1 the
// arrow point on the curve, 2 the leader end where the text is anchored.
// A dimension read from a file is a plain DimenClass of its subtype; every
// operation here works on any dimension of these subtypes.
#include <vector>

#include "dimensions/DimenClass.h"

struct DimTypeOps;

class RadialDimen : public DimenClass {
 public:
  static constexpr unsigned char kRadialIn = 92, kRadialOut = 93, kDiameterIn = 94, kDiameterOut = 95;

  RadialDimen();
  explicit RadialDimen(const DimStyle& style);
  ~RadialDimen() override;

  // The entity operations beside the per-kind ones of the same names.
  using DimenClass::BuildDisplayPoints;
  using DimenClass::Regenerate;
  using DimenClass::Transform;

  static bool IsRadialSubtype(int subtype) { return subtype >= kRadialIn && subtype <= kDiameterOut; }

  // Radius (92, 93) or diameter (94, 95); 0 with fewer than two points.
  static double Measure(const DimenClass& dimension);
  // 1 on success, 0 when the linked curve could not be fitted (nothing
  // then changes). Not full: only the texts are laid out again.
  static int Regenerate(DimenClass& dimension, bool full);
  // None with fewer than three points.
  static void BuildDisplayPoints(DimenClass& dimension);
  static void Transform(DimenClass& dimension, const XformRequest& request);
  static void Explode(const DimenClass& dimension, std::vector<EntData*>& list);

  // Centre and radius of the curve; the point may be moved onto it.
  static bool FitCurve(EntData* curve, Pt3D* centre, Pt3D* point, double* radius);
  static void CompletePoints(DimenClass& dimension);
  static void KeepOnArc(DimenClass& dimension);
  static Pt3D LeaderElbow(const DimenClass& dimension);
  // purpose 1 places the text, 2 ends the leader.
  static Pt3D TextAnchor(const DimenClass& dimension, int purpose);
  static void BuildText(DimenClass& dimension);
  static void MovePoint(DimenClass& dimension, int index, const Pt3D& offset);

  static const DimTypeOps& Ops();
};
