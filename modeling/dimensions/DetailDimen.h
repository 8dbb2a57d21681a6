#pragma once
// Detail labels (subtype 102): a circle about P0 through P1 with the
// detail's name (item 0) centred below it. Point 2 is the text's place;
// once the user has moved the text (DimFlags bits 0 and 1) it stays there.
// The circle's point count follows the display-resolution level.
#include <vector>

#include "dimensions/DimenClass.h"

struct DimTypeOps;

class DetailDimen : public DimenClass {
 public:
  static constexpr unsigned char kSubtype = 102;
  static constexpr std::int16_t kTextMoved = 0x03;

  DetailDimen();
  explicit DetailDimen(const DimStyle& style);
  ~DetailDimen() override;

  using DimenClass::BuildDisplayPoints;
  using DimenClass::Regenerate;
  using DimenClass::Transform;

  // Rebuilds the circle at the new level at once.
  void SetDisplayLevel(short level) override;

  // The number of circle points at a display level.
  static int CirclePointCount(int level);

  static int Regenerate(DimenClass& dimension);
  static void BuildDisplayPoints(DimenClass& dimension);
  static void Transform(DimenClass& dimension, const XformRequest& request);
  static void Explode(const DimenClass& dimension, std::vector<EntData*>& list);

  static const DimTypeOps& Ops();
};
