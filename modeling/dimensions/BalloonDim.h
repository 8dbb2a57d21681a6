#pragma once
// Balloons (subtypes 84 to 91 and 103): an item text in a small shape at
// the end of a leader with a horizontal landing. Points: 0 the arrow tip,
// 1 the elbow where the balloon hangs. FirstOffset holds the balloon's
// size (raw), ArrowLeader the landing's length. A balloon linked to a curve
// (kind 11) slides with it and keeps its leader.
#include <vector>

#include "dimensions/DimenClass.h"

struct DimTypeOps;

class BalloonDim : public DimenClass {
 public:
  static constexpr unsigned char kCircle = 84, kSquare = 85, kTriangleUp = 86, kTriangleDown = 87, kOctagon = 88,
                                 kObround = 89, kSplitCircle = 90, kSplitSquare = 91, kTextOnly = 103;
  static constexpr int kDisplayPoints = 5;

  BalloonDim();
  explicit BalloonDim(const DimStyle& style);
  ~BalloonDim() override;

  using DimenClass::BuildDisplayPoints;
  using DimenClass::Regenerate;
  using DimenClass::Transform;

  // The shape's size (FirstOffset), never scaled by the owner.
  static double GetSize(const DimenClass& dimension) { return dimension.GetBalloonSize(); }
  static void SetSize(DimenClass& dimension, double size) { dimension.SetBalloonSize(size); }
  static bool IsTwoLineSubtype(int subtype) { return subtype == kSplitCircle || subtype == kSplitSquare; }

  static bool IsBalloonSubtype(int subtype) { return (subtype >= kCircle && subtype <= kSplitSquare) || subtype == kTextOnly; }
  // The subtype of a shape option of the balloon command.
  static unsigned char SubtypeOfShape(int option) {
    return option >= 0 && option <= 7 ? static_cast<unsigned char>(kCircle + option) : kTextOnly;
  }

  struct Box {
    Pt3D upperLeft, lowerRight, landing;
    double side = 1;  // the sign of the leader along XAxis
  };
  static Box ComputeBox(const DimenClass& dimension);
  static int Regenerate(DimenClass& dimension);
  static void LayoutTexts(DimenClass& dimension);
  static void BuildDisplayPoints(DimenClass& dimension);
  static void Transform(DimenClass& dimension, const XformRequest& request);
  static void MovePoint(DimenClass& dimension, int index, const Pt3D& offset);
  static void Explode(const DimenClass& dimension, std::vector<EntData*>& list);

  // The shape from the display points: open or closed polylines (closed
  // ones end on their first point) and, for the round balloons, a circle.
  struct Shape {
    std::vector<std::vector<Pt3D>> lines;
    bool hasCircle = false;
    Pt3D centre;
    double radius = 0;
  };
  static Shape ShapeOf(const DimenClass& dimension);

  static const DimTypeOps& Ops();
};
