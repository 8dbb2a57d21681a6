#pragma once
// The display page of the preferences dialog: per object type (curves,
// surfaces, solids) the display level, the isolines, the silhouettes, how
// shaded edges are coloured and whether new entities are transparent.
#include <cstdint>

#include "dialogs/zolPrefsCtlPage.h"
#include "preferences/DisplayPrefs.h"

class zolDisplayPrefsPage : public zolPrefsCtlPage {
 public:
  static constexpr std::int32_t kResolutionList = 800, kTypeList = 801, kIsoULabel = 802, kIsoU = 803,
                                kIsoVLabel = 804, kIsoV = 805, kSilhouetteLabel = 806, kSilhouetteList = 807,
                                kEdgeModeLabel = 808, kEdgeModeList = 809, kEdgeColorButton = 810,
                                kEdgeColorName = 811, kTransparentCheck = 812, kPercentLabel = 813, kPercentSlider = 814,
                                kEdgeSwatch = 815;
  static constexpr const char* kLastTypeKey = "LastObjType";

  struct Choice {
    std::uint32_t text;
    int value;
  };
  static constexpr Choice kResolutions[] = {{2106, 4}, {2107, 5}, {2108, 3}, {2109, 2}, {2110, 1}};
  static constexpr Choice kSilhouettes[] = {{2413, 0}, {2414, 1}, {2415, 2}};
  static constexpr Choice kEdgeModes[] = {{4067, 0}, {4068, 1}, {4069, 2}, {4070, 3}};
  static constexpr Choice kTypes[] = {{4071, 0}, {1579, 1}, {2176, 2}};

  zolDisplayPrefsPage(zolDisplayPrefsGroup* group, zolDialog* dialog);

  void Activate(std::int16_t show, std::int16_t focus) override;
  void HandleEvent(std::int32_t controlId, zolEvent* event) override;
  void SaveSettings() override;
  void RevertSettings() override;
  void FactorySettings() override;

  int ShownType() const { return shown_; }
  const zolDisplayPrefsGroup::KindRecord& PageRecord(int type) const { return records_[type < 0 || type > 2 ? 0 : type]; }
  // The colour the swatch shows for an edge mode; grey for the entity's own.
  RGBColor SwatchColor(int edgeMode) const;

 private:
  void SynchControls();
  void ReadControls(int type);
  void ShowTypeControls();
  void ShowEdgeColorControls();
  void SynchEdgeMode();
  void UpdateEdgeColorName();
  void PaintSwatch(int width, int height);
  int SelectedValue(std::int32_t listId, const Choice* choices, int count, int fallback) const;
  void SelectValue(std::int32_t listId, const Choice* choices, int count, int value);

  zolDisplayPrefsGroup* group_;
  int shown_ = 0;
  zolDisplayPrefsGroup::KindRecord records_[zolDisplayPrefsGroup::kTypeCount];
  std::int32_t percent_ = 0;
  bool percentEdited_ = false;
};

void InstallDisplayPrefsPage();
