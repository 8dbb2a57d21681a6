#pragma once
// The point entity (kind 8): one defining point drawn as a marker whose
// style (10 plus, 11 cross, 12 circle, 13 square) is the pen's value 2.
// Owner points of the point tools carry the counts of the points they own
// (linked to them) and the subtype that says how those were made.
#include <cstdint>

#include "cad_entities/core/CurveClass.h"

namespace PointSubType {
constexpr std::uint8_t kPlain = 0;
constexpr std::uint8_t kAlongCurveOwner = 21;
constexpr std::uint8_t kHotButton = 51;
constexpr std::uint8_t kSurfaceGridOwner = 52;
}  // namespace PointSubType

namespace PointStyle {
constexpr std::uint8_t kPlus = 10;
constexpr std::uint8_t kCross = 11;
constexpr std::uint8_t kCircle = 12;
constexpr std::uint8_t kSquare = 13;
inline bool Valid(int style) { return style >= kPlus && style <= kSquare; }
}  // namespace PointStyle

// The marker style new points take; the point-style dialog edits it.
extern std::uint8_t gDefaultPointStyle;

class PointClass : public CurveClass {
 public:
  PointClass();
  ~PointClass() override = default;

  // A point at the position with the default marker style, regenerated,
  // in no list; null when memory ran out.
  static PointClass* ConstructAt(const Pt3D& position);

  void SetPosition(const Pt3D& position);
  Pt3D Position() const;
  std::uint8_t MarkerStyle() const { return Header.Pen.GetValue2(); }

  // Points carry no curve block.
  short HasCurveBlock() const override { return 0; }
  EntData* Copy(const Xform3D& xform) const override;
  bool Regenerate() override;
  short Evaluate(short mode, double t, Pt3D* outPoint, Pt3D* outTangent) override;
  short ClosestPoint(short mode, Pt3D point, Pt3D* outPoint, Pt3D* outTangent, double* ioParam) override;
  double GetLength(double, double) override { return 0; }
  EntData* ProjectToPlane(const Pt3D* planePoint, const Pt3D* planeNormal, short mode) override;

  // Owner points: the counts of the points they own (points per curve, or
  // the grid's two counts).
  std::int16_t countU = 0;
  std::int16_t countV = 0;
};
