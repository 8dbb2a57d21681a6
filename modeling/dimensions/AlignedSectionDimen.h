#pragma once
// Aligned section labels (subtype 106): the cutting path P0 .. P(n-3)
// through the defining points (n at least 4; the last two are not used),
// a leg with an arrowhead at each end and the section's name (items 0 and
// 1) at both ends. Files carry them; the constructors make subtype 100 with
// the reversed flag set, a section label until the subtype is changed.
// A label with fewer than four points keeps its texts and has no geometry.
#include <vector>

#include "dimensions/DimenClass.h"

struct DimTypeOps;

class AlignedSectionDimen : public DimenClass {
 public:
  static constexpr unsigned char kSubtype = 106;
  static constexpr int kLeastPoints = 4;
  static constexpr int kDisplayPoints = 4;

  AlignedSectionDimen();
  explicit AlignedSectionDimen(const DimStyle& style);
  ~AlignedSectionDimen() override;

  using DimenClass::BuildDisplayPoints;
  using DimenClass::Regenerate;
  using DimenClass::Transform;

  short IsReversed() const { return Style.ToleranceType != 0 ? 1 : 0; }
  void SetReversed(short on) { Style.ToleranceType = on != 0 ? 1 : 0; }

  static int Regenerate(DimenClass& dimension);
  static void PlaceTexts(DimenClass& dimension);
  static bool ComputeDisplayPoints(const DimenClass& dimension, Pt3D out[kDisplayPoints]);
  static void BuildDisplayPoints(DimenClass& dimension);
  static void Transform(DimenClass& dimension, const XformRequest& request);
  static void Explode(const DimenClass& dimension, std::vector<EntData*>& list);
  // The number of points of the cutting path: n - 2, or 0 without a path.
  static int PathCount(const DimenClass& dimension);

  static const DimTypeOps& Ops();
};
