#pragma once
// The constraint entity (kind 39): one geometric constraint of a constraint
// sketch. It owns no geometry: the one to three entities it ties are its
// sources by LINK_CONSTRAINTS links. It keeps the constraint code, a value,
// the contact parameters and key points on its first two geometries, a
// direction and up to two feature references. It is never hit by a pick and
// never moved by a transform.
#include <cstdint>
#include <memory>

#include "cad_entities/core/EntData.h"
#include "cad_entities/core/FeatureRef.h"

// Constraint codes the sketch code acts on by number.
namespace ConstraintCode {
constexpr std::int16_t kTangent = 18;
constexpr std::int16_t kFixed = 19;
constexpr std::int16_t kCoincident = 20;
constexpr std::int16_t kParallel = 21;
constexpr std::int16_t kPerpendicularLines = 22;
constexpr std::int16_t kOffset = 23;
constexpr std::int16_t kConcentric = 27;
constexpr std::int16_t kHorizontal = 28;
constexpr std::int16_t kVertical = 29;
constexpr std::int16_t kSymmetric = 30;
constexpr std::int16_t kEqualLength = 31;
constexpr std::int16_t kColinear = 32;
constexpr std::int16_t kEqualRadius = 33;
constexpr std::int16_t kPerpendicular = 34;
}  // namespace ConstraintCode

class DCMClass : public EntData {
 public:
  static constexpr std::int16_t kRecordVersion = 1;

  DCMClass();
  explicit DCMClass(std::int16_t code);

  // 0 until a record is loaded into a constraint made without a code.
  std::int16_t ConstraintCode = 0;
  // The offset distance of an offset; for a fixed curve the part held: -1
  // the whole curve, 0 its start point, 1 its end point.
  double Value = 0.0;
  // Contact parameters (0..1) on the first and second geometry.
  double ParamA = 0.0;
  double ParamB = 0.0;
  // The work plane's axis a horizontal or vertical constraint follows.
  Pt3D DcmPoint;
  std::int16_t Reserved1 = 1;
  std::int32_t Reserved2 = 0;
  // The pick's first hit index on each geometry; on a solid, the id of the
  // picked edge.
  std::int32_t GeomIdA = 0;
  std::int32_t GeomIdB = 0;
  // Where the constraint touches each geometry: -1 start, -2 midpoint, -3
  // end, -4 centre, -10 elsewhere, else a defining-point index.
  std::int32_t KeyPointA = 0;
  std::int32_t KeyPointB = 0;
  std::unique_ptr<FeatureRef> FeatureRefA;
  std::unique_ptr<FeatureRef> FeatureRefB;
  // The view subtype the display points were made for; never stored.
  std::int16_t DisplayViewSubtype = 0;

  short SaveData(ModelStream* stream, short mode, short fileVersion) override;
  // Version 1 is read; a record of any other version, or one cut short, is
  // skipped by its length and answers 100.
  short LoadData(ModelStream* stream, short mode) override;
  // Records a deletion or hiding (5) and a creation (3); nothing else of a
  // constraint changes through undo.
  void UndoAction(int command, long data) override;
  // A constraint has no display points of its own.
  void BuildDisplayPoints(short, short, short) override {}
  // The symbol's circle about the first defining point, two percent of the
  // view's width across; an offset's arrow between its first two points.
  void GetExtents(short flags, Pt3D* min, Pt3D* max) override;
  void Transform(XformRequest) override {}
  EntData* Copy(const Xform3D& xform) const override;
  short Pick(const SelectRequest*, const double[4], PickRecord*) override { return 0; }
  bool Regenerate() override { return true; }
  // The name by code; "Object <subtype>" for a code without one.
  const char* GetDefaultName(char* buffer, int size, short withId) const override;

  // The language text of the code's name; 0 for a code without one.
  static std::uint32_t NameTextId(std::int16_t code);
};
