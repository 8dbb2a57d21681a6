#pragma once
// How wireframe geometry looks in photorealistic renders of the current
// model: curves entered as wires (their own width and colour, shadows) and
// the edge lines drawn over the picture (colour, kinds, thickness). The
// dialog edits a copy of the model's record; OK writes it back.
#include <cstdint>

#include "dialogs/ColourList.h"
#include "rurarivadev/WireframeGeometrySettings.h"
#include "ui/zolDialog.h"

class zolBaseListControl;

class zolWireframeGeometrySettingsDlgC : public zolDialog {
 public:
  static constexpr std::int32_t kCurveGroup = 101, kCurvesAsWire = 102, kOwnWidth = 103, kWidth = 105,
                                kOwnColour = 106, kColour = 108, kCastShadows = 109, kReceiveShadows = 110,
                                kEdgeGroup = 111, kEdgeLines = 112, kEdgeColourLabel = 113, kEdgeColour = 114,
                                kKind8 = 115, kKind4 = 116, kKind1 = 117, kEdgeWidthLabel = 118, kEdgeWidth = 119;
  static constexpr int kWidths = 19;

  explicit zolWireframeGeometrySettingsDlgC(std::uint32_t flags);
  ~zolWireframeGeometrySettingsDlgC() override;

  void DoDialog(std::int32_t controlId, zolEvent* event) override;
  void HandleEvent(std::int32_t controlId, zolEvent* event);

  void SetRecord(const WireframeGeometrySettings& record);
  // The edited fields into the record; its master switch is not this
  // dialog's.
  void CopyInto(WireframeGeometrySettings& record) const;
  RGBColor GetCurveColour() const { return curveColour_; }
  RGBColor GetEdgeColour() const { return edgeColour_; }

  void _EnableCurveControls(bool on);
  void _EnableEdgeControls(bool on);
  void _FillWidthList(zolBaseListControl* dropDown);

 private:
  struct ColourChoice {
    ColourList list;
    std::int32_t remembered = -1;
  };
  void Open();
  void ChooseColour(std::int32_t id, ColourChoice& choice, RGBColor& colour);
  bool Checked(std::int32_t id) const;
  void Check(std::int32_t id, bool on);
  void SelectWidth(std::int32_t id, float width);
  float ChosenWidth(std::int32_t id, float current) const;

  bool curvesAsWire_ = true, ownWidth_ = false, ownColour_ = false, castShadows_ = false, receiveShadows_ = false;
  bool edgeLines_ = true, kind8_ = true, kind4_ = false, kind1_ = false;
  float curveWidth_ = 1.0f, edgeWidth_ = 1.0f;
  RGBColor curveColour_{}, edgeColour_{};
  ColourChoice curveColours_, edgeColours_;
};

// The dialog on the current model's record; on OK the record takes the
// edited fields and the drawing is marked modified. 1.
std::int16_t RunWireframeGeometrySettings();
