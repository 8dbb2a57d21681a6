#pragma once
// The Edit Object page of how solids, kernel surfaces and meshes are shown:
// the transparency, the U and V isoline counts, the resolution mode and the
// three analysis displays with their levels. Groups are edited through their
// members (nested groups included, each walked once). Other entities are
// skipped rather than refused, so the page stands beside a solid's or
// surface's own page.
#include <cstdint>

#include "cad_entities/core/AnalysisDisplay.h"
#include "dialogs/EntEditPage.h"

class zolCheckBtnControl;
class zolDropDownControl;
class zolSliderControl;

// What a walk over a group's members met: per kind a count, and per field
// the members' common value (value -99 while none was seen, flag set once
// two differ). Mode 1 stops the walk once all three kinds were met.
struct DisplayScanRecord {
  static constexpr std::int16_t kNotSeen = -99;
  struct Pair {
    std::int16_t flag = 0;
    std::int16_t value = kNotSeen;
    void Merge(std::int16_t v);
  };
  std::int16_t mode = 1;
  int solids = 0, meshes = 0, surfaces = 0;
  Pair isoU, isoV, resolution, transparency;

  bool MetBodies() const { return solids > 0 || surfaces > 0; }
  bool MetAny() const { return solids > 0 || surfaces > 0 || meshes > 0; }
};

// Walks the members of a group; each group is entered once, so a damaged
// file's cyclic group ends.
DisplayScanRecord ScanGroupMembers(EntData* group);

class zolDisplayEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 24;
  enum ControlId : std::int32_t {
    kULabel = 900, kU = 901, kVLabel = 902, kV = 903, kResolutionLabel = 904, kResolution = 905,
    kTransparency = 906, kCurvatureCheck = 907, kDraftCheck = 908, kEnvMapCheck = 909, kCurvatureLevel = 910,
    kDraftLevel = 911, kEnvMapLevel = 912, kCurvatureSlider = 913, kDraftSlider = 914, kEnvMapSlider = 915,
    kEnvMapEdit = 916, kCurvatureEdit = 917, kDraftEdit = 918
  };
  static constexpr std::uint32_t kTextNotAvailable = 6752, kTextTitle = 3499;
  // A check whose entities differ; applying leaves each entity's own flag.
  static constexpr std::uint8_t kMixedCheck = 255;

  // The plot refresh after an Apply that left a plot switched on: the
  // default colours the bodies through the plot's dialog, not shown.
  using PlotApplyFn = void (*)(int analysis, const std::vector<EntData*>& entities);
  static void SetPlotApply(PlotApplyFn fn);
  // The plot settings of the Edit buttons: the default runs the plot's
  // dialog over the page's bodies until it is closed. Null restores it.
  static void SetPlotSettings(PlotApplyFn fn);
  // The environment map of the current window, edited and applied by its
  // Edit button; none (the default) tells that it is not available.
  using EnvMapEditFn = void (*)();
  static void SetEnvMapEditor(EnvMapEditFn fn);

  zolDisplayEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  void Activate(std::int16_t show, std::int16_t focus) override;
  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

  bool HoldsSolids() const { return hasSolids; }
  bool HoldsSurfaces() const { return hasSurfaces; }
  bool HoldsMeshes() const { return hasMeshes; }
  bool HoldsGroups() const { return hasGroups; }

 private:
  struct Pair {
    std::int16_t value = 0;
    std::int16_t flag = 0;
  };
  struct Check {
    std::uint8_t value = 0;
    std::uint8_t flag = 0;
  };
  void TakeBody(EntData* entity, bool first);
  void TakeScan(const DisplayScanRecord& scan, bool first);
  void EditAction(std::int32_t button);

  bool hasSolids = false, hasSurfaces = false, hasMeshes = false, hasGroups = false;
  Pair isoU, isoV, resolution, transparency;
  Check checks[AnalysisDisplay::kCount];
  double levels[AnalysisDisplay::kCount] = {100.0, 100.0, 100.0};
  // Set once a solid or surface gave the levels; then set when the user
  // moved the level's slider.
  bool levelsTaken = false;
  bool levelMoved[AnalysisDisplay::kCount] = {false, false, false};

  zolCheckBtnControl* transparencyBox = nullptr;
  zolCheckBtnControl* checkBoxes[AnalysisDisplay::kCount] = {};
  zolSliderControl* sliders[AnalysisDisplay::kCount] = {};
  zolDropDownControl* resolutionList = nullptr;
};
