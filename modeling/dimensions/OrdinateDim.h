#pragma once
// Ordinate dimensions (subtypes 96 to 98): how far a point lies from the
// origin of a run along one axis of the dimension plane, written at the end
// of a leader that jogs between the point and the text. Points: 0 the
// origin, 1 the measured point, 2 the leader end where the text goes. A base
// ordinate (DimFlags 0x10) measures 0; the others of its run follow its
// origin through link kind 46. A dimension read from a file is a plain
// DimenClass of its subtype: it measures, lays out and draws the same but
// transforms and copies through the common operations.
#include <vector>

#include "dimensions/DimenClass.h"

struct DimTypeOps;

constexpr std::uint8_t LINK_DIM_ORD_BASE = 46;

class OrdinateDim : public DimenClass {
 public:
  static constexpr unsigned char kHorizontal = 96, kVertical = 97, kTextOnly = 98;
  static constexpr std::int16_t kBaseFlag = 0x10;
  static constexpr int kDisplayPoints = 4;

  OrdinateDim();
  explicit OrdinateDim(const DimStyle& style);
  ~OrdinateDim() override;

  static bool IsOrdinateSubtype(int subtype) { return subtype >= kHorizontal && subtype <= kTextOnly; }

  using DimenClass::BuildDisplayPoints;
  using DimenClass::Regenerate;
  void Transform(XformRequest request) override;
  EntData* Copy(const Xform3D& xform) const override;

  // Follows the base (or, for a base, pins the measured point on the
  // origin) and gives the distance along the measured axis, never negative.
  static double Measure(DimenClass& dimension);
  static int Regenerate(DimenClass& dimension);
  static void TextDirection(const DimenClass& dimension, Pt3D* direction, double* degrees);
  static void Layout(DimenClass& dimension);
  // None with fewer than three points.
  static void BuildDisplayPoints(DimenClass& dimension);
  static void Explode(const DimenClass& dimension, std::vector<EntData*>& list);

  static const DimTypeOps& Ops();
};
