#pragma once
// The point entity (kind 8): one defining point drawn as a marker whose
// style (10 plus, 11 cross, 12 circle, 13 square) is the pen's value 2.
// Owner points of the point tools carry the counts of the points they own
// (linked to them) and the subtype that says how those were made.
#include <cstdint>

#include "cad_entities/core/CurveClass.h"

namespace PointSubType {
constexpr std::uint8_t kPlain = 0;
constexpr std::uint8_t kCurvePlaneOwner = 20;
constexpr std::uint8_t kAlongCurveOwner = 21;
constexpr std::uint8_t kNextLayerButton = 50;
constexpr std::uint8_t kHotButton = 51;
constexpr std::uint8_t kPrevLayerButton = kHotButton;
constexpr std::uint8_t kSurfaceGridOwner = 52;
constexpr std::uint8_t kGLPlain = 53;
}  // namespace PointSubType

// Links from an owner point to the points it owns (and from its parents to it).
constexpr std::uint8_t LINK_PLNCURVE_ISECT = 24;
constexpr std::uint8_t LINK_PT_ALONG_CURVE = 42;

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
  // Owner points keep their counts in stored header bytes the record
  // already has: the first in the work byte, the second in the layer's low
  // byte (an owner is never shown, so its layer is not used).
  short Save(ModelStream* stream, short mode, short fileVersion) override;
  short Load(ModelStream* stream, short mode) override;
  // Three screen pixels each way round the point in the current view.
  void GetExtents(short flags, Pt3D* min, Pt3D* max) override;
  // Owner points remake the points they own from their parent.
  bool Regenerate() override;
  short Evaluate(short mode, double t, Pt3D* outPoint, Pt3D* outTangent) override;
  short ClosestPoint(short mode, Pt3D point, Pt3D* outPoint, Pt3D* outTangent, double* ioParam) override;
  double GetLength(double, double) override { return 0; }
  EntData* ProjectToPlane(const Pt3D* planePoint, const Pt3D* planeNormal, short mode) override;

  // Brings the owner's points, in link order, to the given positions:
  // the first ones move, missing ones are made and linked, surplus ones are
  // deleted (their links stay, so a later larger count takes them back).
  static void SyncChildPoints(PointClass* owner, const Pt3D* points, int count, std::uint8_t linkKind, bool draw);
  bool RegenCurvePlaneSet();
  bool RegenAlongCurveSet();
  bool RegenSurfaceGridSet();

  // Owner points: the counts of the points they own (points per curve, or
  // the grid's two counts).
  std::int16_t countU = 0;
  std::int16_t countV = 0;
};

// The plane of a plane surface entity (its point and unit normal); the
// surfaces install it, without it curve-plane owners keep their points.
using PointPlaneQuery = bool (*)(EntData* entity, Pt3D* point, Pt3D* normal);
void SetPointPlaneQuery(PointPlaneQuery query);
