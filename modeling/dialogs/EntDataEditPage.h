#pragma once
// The common data page of the Edit Object dialog: it takes every entity and
// edits what all entities share (name, display level, display points,
// layer, lock, colour), the line pen of curves and polygons (pattern,
// weight, arrow ends), whether owned annotations follow the drawing scale,
// and, while only planes are selected, the plane's size, clip and cap
// colour settings.
#include <cstdint>
#include <string>
#include <vector>

#include "cad_entities/core/EntEditValues.h"
#include "dialogs/EntEditPage.h"
#include "math/RGBColor.h"

class zolBaseListControl;
class zolCheckBtnControl;

class zolEntDataEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 10;
  static constexpr int kNameChars = 80;
  enum ControlId : std::int32_t {
    kName = 200, kLevel = 201, kColor = 202, kPoints = 203, kLayer = 204, kLocked = 206, kScaled = 207,
    kPattern = 208, kWeight = 209, kStartArrow = 210, kEndArrow = 211, kSizeMode = 212, kCapColor = 213,
    kPatternLabel = 215, kWeightLabel = 216, kStartArrowLabel = 217, kEndArrowLabel = 218, kSizeModeLabel = 219,
    kCapColorLabel = 220, kClip = 223, kSelectedOnly = 224
  };
  struct ColorChoice {
    RGBColor color;
    int paletteIndex = -1;
  };

  zolEntDataEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  void Activate(std::int16_t show, std::int16_t focus) override;
  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  bool AddEntity(EntData* entity) override;
  void RefreshLists() override;
  void ApplyChanges() override;

  void AddLinePatternItem(const char* text);

  // The folded values, for the dialog's tests and the benchmark.
  bool PenSeen() const { return penSeen; }
  bool PlanesOnly() const { return surfaceMode != 0; }
  bool ViewGenerated() const { return viewGenerated != 0; }
  const std::vector<PenWeightChoice>& WeightChoices() const { return weights; }
  const std::vector<ColorChoice>& ColorChoices() const { return colors; }

 private:
  // A value folded over the page's entities.
  template <class T>
  struct Folded {
    T value{};
    bool differs = false;
    // Folds one entity's value in: the first sets it, later ones may only
    // make it differ.
    void Fold(bool first, const T& v) {
      if (first)
        value = v, differs = false;
      else if (!differs && !(v == value))
        differs = true;
    }
  };

  void BuildControls();
  zolBaseListControl* List(std::int32_t id) const;
  zolCheckBtnControl* Box(std::int32_t id) const;
  int Selection(std::int32_t id) const;
  // The check state shown: 0, 1 or -1 (indeterminate).
  int BoxState(std::int32_t id) const;
  void FillLayers(std::uint16_t parent, int depth);
  void FillColorList(std::int32_t id, const std::vector<ColorChoice>& list, int selected, int firstItem);
  void FillWeightList();
  void AddColorChoice(std::vector<ColorChoice>& list, RGBColor color);
  int FindColorChoice(const std::vector<ColorChoice>& list, RGBColor color) const;
  void ChooseOtherColor(std::int32_t id, std::vector<ColorChoice>& list, RGBColor& color, bool& differs,
                        int& current, int firstItem);
  void ShowBox(std::int32_t id, bool mixed, int value);

  Folded<std::string> name;
  Folded<std::uint8_t> level;
  Folded<std::uint8_t> points;
  Folded<std::uint16_t> layer;
  Folded<std::int16_t> locked;
  Folded<std::uint8_t> pattern;
  Folded<int> startArrow, endArrow;
  Folded<float> weight;
  Folded<RGBColor> color;
  Folded<std::int16_t> followsScale;
  bool penSeen = false;
  bool scaleSeen = false;
  std::int16_t viewGenerated = 0;

  std::uint8_t surfaceMode = 0;
  Folded<int> sizeMode;
  Folded<std::uint8_t> clipOn;
  Folded<std::uint8_t> selectedOnly;
  int capColorMode = 0;
  Folded<RGBColor> capColor;

  std::vector<PenWeightChoice> weights;
  std::vector<ColorChoice> colors;
  std::vector<ColorChoice> capColors;
  int colorIndex = -1, colorIndexFilled = -1;
  int capIndex = -1, capIndexFilled = -1;
  // What FillControls showed: a list item or a box state counts as changed
  // only when the user moved it away from that.
  int levelShown = -1, pointsShown = -1, sizeModeShown = -1;
  int lockedShown = 0, scaledShown = 0, clipShown = 0, selectedOnlyShown = 0;
};
