#pragma once
// Centre marks (subtype 82): a small cross at the centre of a circle or arc
// and four centre-line dashes along its axes reaching the extension beyond
// the circle. FirstOffset holds the circle's radius, NextOffset the
// extension; the one defining point is the centre. A linked mark follows
// its circle (link kind 11) and ignores transforms.
#include <vector>

#include "dimensions/DimenClass.h"

struct DimTypeOps;

class CenterMark : public DimenClass {
 public:
  static constexpr unsigned char kSubtype = 82;
  static constexpr int kDisplayPoints = 13;
  // The six segments by display-point index, in drawing and export order.
  static constexpr int kSegments[6][2] = {{1, 3}, {2, 4}, {5, 9}, {7, 11}, {8, 12}, {6, 10}};

  CenterMark();
  explicit CenterMark(const DimStyle& style);
  ~CenterMark() override;

  // The entity operations beside the per-kind ones of the same names.
  using DimenClass::BuildDisplayPoints;
  using DimenClass::Transform;

  // The mark's size (FirstOffset), kept as a magnitude; scaled by the owner unless raw.
  static double GetSize(const DimenClass& dimension, bool raw) {
    return dimension.GetLength(&DimStyle::FirstOffset, raw);
  }
  static void SetSize(DimenClass& dimension, double size, bool raw) {
    dimension.SetLength(&DimStyle::FirstOffset, size < 0 ? -size : size, raw);
  }

  // The extension is kept as a magnitude, divided by the owner scale unless raw.
  void SetExtension(double length, bool raw) { SetExtension(*this, length, raw); }
  double GetExtension(bool raw) const { return GetExtension(*this, raw); }
  static void SetExtension(DimenClass& dimension, double length, bool raw);
  static double GetExtension(const DimenClass& dimension, bool raw);

  // Takes centre, radius and axes from the linked circle; 1.
  static int Reattach(DimenClass& dimension);
  static void BuildDisplayPoints(DimenClass& dimension);
  static void Transform(DimenClass& dimension, const XformRequest& request);
  static void Explode(const DimenClass& dimension, std::vector<EntData*>& list);

  static const DimTypeOps& Ops();
};
