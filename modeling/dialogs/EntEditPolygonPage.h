#pragma once
// The polygon page of the Edit Object dialog: outline and fill of any
// polygons, the construction values of regular polygons, rectangles and
// stars, and for one polygon through points each vertex in turn.
#include <cstdint>

#include "dialogs/EntEditPage.h"
#include "dialogs/EntEditPageControls.h"
#include "dialogs/EntEditPointList.h"

class PolyClass;

class zolPolygonEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 17;
  static constexpr std::uint8_t kMixedSubtype = 255;
  enum ControlId : std::int32_t {
    kOutline = 550, kFill = 551, kDiameter = 552, kSides = 553, kInscribed = 554, kDiameterLabel = 555,
    kSidesLabel = 556, kInscribedLabel = 557, kSizeX = 558, kSizeY = 559, kSizeXLabel = 560, kSizeYLabel = 561,
    kFrame = 562, kX = 563, kY = 564, kZ = 565, kLabelX = 566, kLabelY = 567, kLabelZ = 568, kList = 569,
    kStarOuter = 570, kStarInner = 571, kStarPoints = 572, kStarOuterLabel = 573, kStarInnerLabel = 574,
    kStarPointsLabel = 575
  };

  zolPolygonEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);
  void Activate(std::int16_t show, std::int16_t focus) override;
  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

  bool Accepts(const EntData* entity) const;
  std::uint8_t SubType() const { return subType; }
  EditPointList& Points() { return points; }

 private:
  // A short folded over the polygons; -1 or 99 once FillControls showed it
  // mixed.
  struct FoldedShort {
    std::int16_t value = 0;
    bool mixed = false;
    void Fold(bool first, std::int16_t v);
  };
  void AddValues(PolyClass& polygon, bool first);
  bool EditsPoints() const;
  // An on/off drop list: whether its item differs from the stored value
  // (then stored).
  bool ReadOnOff(std::int32_t id, FoldedShort& folded);
  // A count field: taken when readable, different and inside the range.
  bool ReadCount(std::int32_t id, FoldedShort& folded, int least, int most);
  void ShowCount(std::int32_t id, FoldedShort& folded);
  void ShowOnOff(std::int32_t id, FoldedShort& folded);

  std::uint8_t subType = 0;
  FoldedShort outline, fill, sides, starPoints;
  FoldedValue diameter, starOuter, starInner, sizeX, sizeY;
  EditPointList points;
};
